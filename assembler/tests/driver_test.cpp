// The command line, the object file name, exit statuses and the run's messages.
#include "test_support.h"

#include <gtest/gtest.h>

namespace okra {
namespace {

// Runs whole assemblies in memory and checks what the driver shows. The tests cover the object
// name taken from the first argument, refusal to overwrite a source, usage, exit statuses, and how
// arguments split into sources and options. They also check message positions across files and
// passes, and that a large source assembles the same as its parts.
const std::string banner = "Freeware assember OKRA.EXE Ver 1.03.\n";

TEST(Driver, ObjectFileNameCutsTheLastComponentAtItsFirstDot) {
    // Only the last path component is cut at its first dot: "a.b.c" gives "a", while "a.d/b.asm"
    // keeps its directory's dot. The first argument names the object even when it looks like an
    // option.
    const std::pair<const char*, const char*> cases[] = {
        {"prog.asm", "prog.s19"},
        {"prog", "prog.s19"},
        {"a.b.c", "a.s19"},
        {"-l", "-l.s19"},
        {"src/prog.asm", "src/prog.s19"},
        {"./prog.asm", "./prog.s19"},
        {"a.d/b.asm", "a.d/b.s19"},
        {"x.", "x.s19"},
    };
    for (const auto& [argument, object] : cases)
        EXPECT_EQ(run_in_memory({argument}, {}).object_name, object) << argument;
}

TEST(Driver, ObjectFileNeverOverwritesASource) {
    RunResult result = run_in_memory({"prog.s19"}, {{"prog.s19", " nop\n"}});
    EXPECT_EQ(result.output, banner + "Can't create object file over source file prog.s19\n");
    EXPECT_EQ(result.exit_status, 255);
    EXPECT_EQ(result.object_name, "");
    // The object name a.s19 is also the second source, so the run stops with the fatal status 255.
    RunResult second = run_in_memory({"a.asm", "a.s19"}, {{"a.asm", ""}, {"a.s19", ""}});
    EXPECT_EQ(second.exit_status, 255);
}

TEST(Driver, NoArgumentPrintsUsage) {
    RunResult result = run_in_memory({}, {});
    EXPECT_EQ(result.output, banner + "Usage: okra [files]\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.object_name, "");
}

TEST(Driver, OptionAloneAssemblesNothing) {
    // No source is read, yet the end record is still written and the run counts zero errors.
    RunResult result = run_in_memory({"-l"}, {});
    EXPECT_EQ(result.output, banner + "\n\nNumber of errors 0\n");
    EXPECT_EQ(result.exit_status, 0);
    EXPECT_EQ(result.object, "S9030000FC\r\n");
}

TEST(Driver, MissingFileIsAnErrorAndLeavesTheObjectEmpty) {
    // The missing file counts as one error, so no object is written even though here.asm assembles
    // cleanly.
    RunResult result = run_in_memory({"missing.asm", "here.asm"}, {{"here.asm", " nop\n"}});
    EXPECT_EQ(result.output, banner + "okra: can't open missing.asm\n\n\nNumber of errors 1\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.object, "");
}

TEST(Driver, ErrorCountIsTheStatusButNeverWrapsToSuccess) {
    // The status is the error count capped at 254: 255 and 300 errors both give 254. The status
    // stays apart from the fatal 255 and never wraps to 0 at 256, while the printed count stays
    // exact.
    for (int errors : {1, 3, 254, 255, 256, 300}) {
        std::string source;
        for (int i = 0; i < errors; ++i)
            source += " bad\n";
        RunResult result = test::assemble(source);
        EXPECT_EQ(result.exit_status, std::min(errors, 254)) << errors;
        EXPECT_NE(result.output.find("Number of errors " + std::to_string(errors) + "\n"),
                  std::string::npos);
        EXPECT_EQ(result.object, "");
    }
}

TEST(Driver, OptionsAfterTheFirstDashKeepTheirText) {
    struct Case {
        std::vector<std::string> options;
        bool listing;
        bool cycles;
        bool symbols;
    };
    // "-c" as a second argument keeps its dash and turns nothing on. Upper case works ("-L", "C").
    // An unknown "x" does not stop a later "l", and "-list" is no keyword at all.
    const Case cases[] = {
        {{"-l", "c", "s"}, true, true, true},     {{"-l", "-c"}, true, false, false},
        {{"-L", "C"}, true, true, false},         {{"-l", "nol"}, false, false, false},
        {{"-c", "noc", "l"}, true, false, false}, {{"-x", "l"}, true, false, false},
        {{"-list"}, false, false, false},         {{"-", "s"}, false, false, true},
    };
    for (const Case& c : cases) {
        RunResult result = test::assemble("x nop\n", c.options);
        std::string trace = c.options.front();
        EXPECT_EQ(result.output.find("0001 0000 01") != std::string::npos, c.listing) << trace;
        EXPECT_EQ(result.output.find("[ 2 ] ") != std::string::npos, c.cycles) << trace;
        EXPECT_EQ(result.output.find("\fx                0000\n") != std::string::npos, c.symbols)
            << trace;
    }
}

TEST(Driver, EverythingBeforeTheFirstDashIsASourceFile) {
    RunResult result =
        run_in_memory({"a.asm", "b.asm", "-l", "c.asm"},
                      {{"a.asm", " nop\n bad\n"}, {"b.asm", "\n\n\n\n\n\n bad\n"}, {"c.asm", ""}});
    EXPECT_EQ(result.output, banner + "a.asm,2: Unrecognized Mnemonic\n"
                                      "b.asm,7: Unrecognized Mnemonic\n\n\nNumber of errors 2\n");
    EXPECT_EQ(result.exit_status, 2);
}

TEST(Driver, MoreThan65535SourceFiles) {
    std::vector<std::string> args;
    std::map<std::string, std::string> sources;
    // 65537 sources push the file index past 16 bits. The message must still name f65536, and its
    // forward reference must resolve as it does in a single file.
    for (int i = 0; i < 65537; ++i) {
        args.push_back("f" + std::to_string(i));
        sources[args.back()] = "";
    }
    sources["f65536"] = " ldaa later\n bad\nlater nop\n";
    RunResult result = run_in_memory(args, sources);
    EXPECT_EQ(result.output, banner + "f65536,2: Unrecognized Mnemonic\n\n\nNumber of errors 1\n");
    sources["f65536"] = " ldaa later\nlater nop\n";
    RunResult good = run_in_memory(args, sources);
    EXPECT_EQ(test::decode_object(good.object).bytes, test::hex_bytes("b6 00 03 01"));
}

TEST(Driver, LinesAfterEndAreAssembled) {
    // end is an ignored directive, so the nop after it still produces a byte.
    RunResult result = test::assemble(" nop\n end\n nop\n");
    EXPECT_EQ(test::decode_object(result.object).bytes, test::hex_bytes("01 01"));
}

TEST(Driver, WarningsArePrintedInBothPassesErrorsOnlyInPassTwoAfterACleanPassOne) {
    // The warning comes from both passes, hence two copies. The branch error comes only from pass
    // 2, between the listing lines. Pass 1 was clean, so the object is still written despite the
    // error.
    RunResult result = test::assemble(" fcb 300\n bra *+200\n", {"-l"});
    EXPECT_EQ(result.output, banner + "1: Warning --- Value truncated\n"
                                      "1: Warning --- Value truncated\n"
                                      "0001 0000 2c                  fcb 300\n"
                                      "2: Branch out of Range\n"
                                      "0002 0001 20 fe               bra *+200\n"
                                      "\n\nNumber of errors 1\n");
    EXPECT_EQ(result.exit_status, 1);
    EXPECT_EQ(result.object, "S10600002C20FEAF\r\nS9030000FC\r\n");
}

// A source large enough to be read on a second thread assembles as its parts do alone: each
// part starts again at the same address, so its records repeat, and its messages come at the
// same lines moved on by the lines before it.
TEST(Driver, LargeSourceAssemblesAsEachOfItsPartsAlone) {
    auto part = [](int n) {
        std::string p = "* part " + std::to_string(n) + "\n org $8000\n";
        for (int i = 0; i < 100; ++i) {
            std::string label = "P" + std::to_string(n) + "_" + std::to_string(i);
            std::string next = "P" + std::to_string(n) + "_" + std::to_string(i + 1);
            p += label + "\tldaa\t#" + std::to_string(i) + "\t; the count\n\tbne\t" + next +
                 "\n\tldx\t#" + next + "\n\tfcc\t/part text/\n";
        }
        p += "P" + std::to_string(n) + "_100 fcb 300\n\trts\n";
        return p;
    };
    const int parts = 200;
    std::string whole;
    for (int n = 0; n < parts; ++n)
        whole += part(n);
    // Guards that the whole source is over 256 KiB.
    ASSERT_GT(whole.size(), 256u * 1024);
    RunResult alone = test::assemble(part(0));
    RunResult large = test::assemble(whole);
    ASSERT_EQ(alone.exit_status, 0);
    EXPECT_EQ(large.exit_status, 0);

    const std::string end_record = "S9030000FC\r\n";
    // Each part's records without the end record, repeated once per part, then a single end
    // record.
    std::string records = alone.object.substr(0, alone.object.size() - end_record.size());
    std::string expected_object;
    for (int n = 0; n < parts; ++n)
        expected_object += records;
    EXPECT_EQ(large.object, expected_object + end_record);

    const int part_lines = 2 + 4 * 100 + 2;
    std::string warning = ": Warning --- Value truncated\n";
    ASSERT_EQ(alone.output, banner + std::to_string(part_lines - 1) + warning +
                                std::to_string(part_lines - 1) + warning +
                                "\n\nNumber of errors 0\n");
    std::string pass;
    for (int n = 0; n < parts; ++n)
        pass += std::to_string(n * part_lines + part_lines - 1) + warning;
    // Both passes print every part's warning in order, so the sequence appears twice.
    EXPECT_EQ(large.output, banner + pass + pass + "\n\nNumber of errors 0\n");
}

} // namespace
} // namespace okra
