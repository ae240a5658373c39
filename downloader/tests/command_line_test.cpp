/*
 * Checks DecideCommand against a table of argument lists, each with the action and port it must
 * give. Rows that end in help or in kNothing expect port 0. The operator<< lets gtest name a
 * failing row by its arguments.
 */
#include "command_line.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace morvelin {
namespace {

struct Row {
    std::vector<std::string> arguments;
    Action action;
    int port;
};

// Prints a row the way gtest shows it when a case fails, e.g. [ 'FILE.S19' '/2' ].
std::ostream& operator<<(std::ostream& out, const Row& row) {
    out << "[";
    for (const std::string& argument : row.arguments) {
        out << " '" << argument << "'";
    }
    return out << " ]";
}

class DecisionTable : public ::testing::TestWithParam<Row> {};

TEST_P(DecisionTable, ChoosesActionAndPort) {
    const Row& row = GetParam();
    const Command command = DecideCommand(row.arguments);
    EXPECT_EQ(command.action, row.action);
    EXPECT_EQ(command.port, row.port);
}

// The rows show these rules. A lone file, /D or /E uses port 1. Only the character after the slash
// counts, so /Dxyz disables and /2COM selects port 2. /1 alone, /3 or /9 gives help. A second
// argument that is not a switch gives kNothing, and so does any switch other than /D or /E in
// first place. Three or more arguments give help. An argument with another slash after its first
// character is a file name, even /D/x.s19.
INSTANTIATE_TEST_SUITE_P(
    EveryRow, DecisionTable,
    ::testing::Values(
        // none
        Row{{}, Action::kHelp, 0},
        // one argument
        Row{{"/?"}, Action::kHelp, 0}, Row{{"/D"}, Action::kDisableEeprom, 1},
        Row{{"/d"}, Action::kDisableEeprom, 1}, Row{{"/Dxyz"}, Action::kDisableEeprom, 1},
        Row{{"/E"}, Action::kEnableEeprom, 1}, Row{{"/e"}, Action::kEnableEeprom, 1},
        Row{{"/x"}, Action::kHelp, 0}, Row{{"/"}, Action::kHelp, 0}, Row{{"/1"}, Action::kHelp, 0},
        Row{{"FILE.S19"}, Action::kDownload, 1},
        // two arguments, a file first
        Row{{"FILE.S19", "/?"}, Action::kHelp, 0}, Row{{"FILE.S19", "/1"}, Action::kDownload, 1},
        Row{{"FILE.S19", "/2"}, Action::kDownload, 2},
        Row{{"FILE.S19", "/2COM"}, Action::kDownload, 2}, Row{{"FILE.S19", "/3"}, Action::kHelp, 0},
        Row{{"FILE.S19", "/"}, Action::kHelp, 0}, Row{{"FILE.S19", "COM2"}, Action::kNothing, 0},
        // two arguments, an action first
        Row{{"/e", "/2"}, Action::kEnableEeprom, 2}, Row{{"/E", "/1"}, Action::kEnableEeprom, 1},
        Row{{"/E", "/?"}, Action::kHelp, 0}, Row{{"/E", "/x"}, Action::kHelp, 0},
        Row{{"/E", "COM2"}, Action::kNothing, 0}, Row{{"/D", "/2"}, Action::kDisableEeprom, 2},
        Row{{"/d", "/1"}, Action::kDisableEeprom, 1}, Row{{"/D", "/?"}, Action::kHelp, 0},
        Row{{"/D", "/9"}, Action::kHelp, 0}, Row{{"/D", "x"}, Action::kNothing, 0},
        // two arguments, any other switch first
        Row{{"/2", "FILE.S19"}, Action::kNothing, 0}, Row{{"/?", "/2"}, Action::kNothing, 0},
        Row{{"/x", "/1"}, Action::kNothing, 0},
        // three and more
        Row{{"FILE.S19", "/1", "extra"}, Action::kHelp, 0},
        Row{{"/D", "/1", "/2", "/E"}, Action::kHelp, 0},
        // a path with a further "/" is a file, never a switch
        Row{{"/home/me/prog.s19"}, Action::kDownload, 1},
        Row{{"/home/me/prog.s19", "/2"}, Action::kDownload, 2},
        Row{{"/D/x.s19"}, Action::kDownload, 1},
        Row{{"FILE.S19", "/dev/ttyS1"}, Action::kNothing, 0},
        Row{{"/E", "/tmp/2"}, Action::kNothing, 0}));

} // namespace
} // namespace morvelin
