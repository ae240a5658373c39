// Pass 2 repeats pass 1's bytes for lines that cannot come out differently; a listing or a
// cross-reference makes it assemble every line again. Both ways must give the same run.
#include "test_support.h"

#include <gtest/gtest.h>
#include <regex>

namespace okra {
namespace {

struct Observed {
    int exit_status;
    std::string object;
    std::vector<std::string> messages; // "line: text", listing lines left out
    std::string tables;                // everything after the last form feed
};

Observed observe(const std::map<std::string, std::string>& sources,
                 const std::vector<std::string>& options) {
    std::vector<std::string> args;
    for (const auto& [name, text] : sources)
        args.push_back(name);
    args.insert(args.end(), options.begin(), options.end());
    RunResult result = run_in_memory(args, sources);
    Observed observed{result.exit_status, result.object, {}, {}};
    static const std::regex message("^([a-z]+\\.asm,)?[0-9]+: .*");
    for (const std::string& line : test::output_lines(result.output))
        if (std::regex_match(line, message))
            observed.messages.push_back(line);
    std::size_t form_feed = result.output.rfind('\f');
    if (form_feed != std::string::npos)
        observed.tables = result.output.substr(form_feed);
    return observed;
}

// Each source has lines whose bytes, or whether they print a message, change in pass 2.
const std::map<std::string, std::string> sources[] = {
    // rmb grows in pass 2 and moves every later line: '*', branches and labels follow it.
    {{"a.asm", " org $20\nback nop\n rmb fwd\n ldaa *\n bne back\n ldx #back\nfwd nop\n"
               " ldaa fwd\n bra back\n"}},
    // A backward branch out of range is an error of pass 2 only.
    {{"a.asm", "far nop\n rmb 200\n ldaa #1\n bra far\n brset 0,x $01 far\n inca\n"}},
    // Warnings print in both passes; equ and zmb of a forward symbol shift the rest.
    {{"a.asm", "top fcb 300,1\n zmb later\n ldaa top\nlater ldab #2\nsym equ later+1\n"
               " ldaa sym\n fdb *,top\n fcc /ab/\n"}},
    // Line numbers restart in the second file, which is shifted by the first.
    {{"a.asm", "one nop\n rmb two\n ldaa one\n"},
     {"b.asm", "two nop\n beq one\n bra two\n ldaa 2,x\n"}},
    // Carriage returns, lines cut after 126 characters, and a Ctrl-Z that ends the file
    // early: pass 2 must read exactly the lines pass 1 read.
    {{"a.asm", "top nop\r\n bra top\r\n fcc /" + std::string(130, 'x') +
                   "/\n"
                   " ldaa #1\n\x1a"
                   " ldaa #2\n"},
     {"b.asm", " rmb 2\n ldab #3\nend2 rts\n bra top\n"}},
    // A clean program: every instruction line replays, labels included.
    {{"a.asm", "start ldaa #1\nloop deca\n bne loop\n ldx #start\n jsr start\nend rts\n"
               " ldd end\n"}},
};

// A source large enough for pass 1 to read it on a second thread, with carriage returns and a
// shift in the middle: from there on pass 2 assembles every run again.
std::map<std::string, std::string> large_source() {
    std::string text = " org $100\n";
    for (int i = 0; i < 12000; ++i) {
        std::string label = "L" + std::to_string(i);
        std::string next = "L" + std::to_string(i + 1);
        text += label + "\tldaa\t#" + std::to_string(i % 256) + "\t; a comment\n\tbne\t" + next +
                "\r\n\tldx\t#" + next + "\n";
        if (i == 6000)
            text += "\trmb\tfwd\n";
    }
    text += "L12000 nop\nfwd nop\n";
    return {{"a.asm", text}};
}

TEST(Replay, SameRunAsAssemblingEveryLineAgain) {
    std::vector<std::map<std::string, std::string>> all(std::begin(sources), std::end(sources));
    all.push_back(large_source());
    for (const auto& files : all) {
        std::string first = files.begin()->second.substr(0, 200);
        Observed replayed = observe(files, {"-s"});
        for (const auto& options : std::vector<std::vector<std::string>>{{"-l", "s"}, {"-cre"}}) {
            Observed full = observe(files, options);
            EXPECT_EQ(replayed.exit_status, full.exit_status) << first;
            EXPECT_EQ(replayed.object, full.object) << first;
            EXPECT_EQ(replayed.messages, full.messages) << first;
            if (options.front() == "-l") {
                EXPECT_EQ(replayed.tables, full.tables) << first;
            }
        }
    }
}

TEST(Replay, PassTwoMessagesOfLinesThatLookClean) {
    EXPECT_EQ(observe(sources[1], {}).messages,
              (std::vector<std::string>{"4: Branch out of Range", "5: Branch out of Range"}));
    EXPECT_EQ(observe(sources[0], {}).messages, (std::vector<std::string>{"7: Phasing Error"}));
    // rmb reserves pass 1's value of fwd, $28: from there on every line has pass 2's address.
    EXPECT_EQ(test::decode_object(observe(sources[0], {}).object).bytes,
              test::hex_bytes("01 96 49 26 d3 ce 00 20 01 96 28 20 cb"));
}

// Pass 2 starts with the options pass 1 left: an opt line that turns the listing on in pass 2
// must list every line after it, repeated or not.
TEST(Replay, ListingTurnedOnByAnOptLineListsEveryLineAfterIt) {
    const std::string source = " nop\n opt l\n nop\nx ldaa #1\n opt nol\n nop\n";
    const std::vector<std::string> listed = {
        "0002                          opt l",
        "0003 0001 01                  nop",
        "0004 0002 86 01              x ldaa #1",
    };
    for (const auto& options : std::vector<std::vector<std::string>>{{}, {"-l"}})
        EXPECT_EQ(test::output_lines(test::assemble(source, options).output), listed);
}

} // namespace
} // namespace okra
