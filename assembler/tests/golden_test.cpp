// Whole-program cases, one folder each under golden/: the source files, `args` (one
// argument per line), and the expected stdout, object file and exit status. Every case runs
// in memory and through the real executable in a scratch directory.
#include "okra.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawn so that okra runs with the test's own environment.
extern char** environ;

namespace okra {
namespace {

namespace fs = std::filesystem;

// Reads in binary so CRLF record endings are kept byte for byte. A file that cannot be opened
// reads as the empty string.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// expects_object is kept apart from expected_object so a case can tell "no object file at all"
// from an empty one.
struct GoldenCase {
    std::string name;
    std::vector<std::string> args;
    std::map<std::string, std::string> sources;
    std::string expected_stdout;
    bool expects_object = false;
    std::string expected_object;
    int expected_status = 0;
};

GoldenCase load_case(const fs::path& folder) {
    GoldenCase c;
    c.name = folder.filename().string();
    std::istringstream args(read_file(folder / "args"));
    // Each line is one argument. A final newline adds no empty argument, but a blank line inside
    // the file does.
    for (std::string arg; std::getline(args, arg);)
        c.args.push_back(arg);
    // Every file other than args and the expected.* files is a source, keyed by its bare file
    // name.
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::string file = entry.path().filename().string();
        if (file != "args" && file.rfind("expected.", 0) != 0)
            c.sources[file] = read_file(entry.path());
    }
    c.expected_stdout = read_file(folder / "expected.stdout");
    c.expects_object = fs::exists(folder / "expected.object");
    if (c.expects_object)
        c.expected_object = read_file(folder / "expected.object");
    // std::stoi throws if expected.status is empty or does not start with a number, so every case
    // folder needs that file.
    c.expected_status = std::stoi(read_file(folder / "expected.status"));
    return c;
}

// directory_iterator order is unspecified, so the names are sorted to keep test order and names
// stable.
std::vector<std::string> case_names() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(OKRA_GOLDEN_DIR))
        if (entry.is_directory())
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

struct ProcessResult {
    int status = -1;
    std::string output;
};

// Runs okra (as argv[0] "okra") in `directory`, collecting stdout.
ProcessResult run_okra(const std::vector<std::string>& args, const fs::path& directory) {
    // The child's stdout becomes the pipe's write end, and its read end is closed in the child so
    // only the parent reads it. addchdir_np, a non-portable extension, starts the child in the
    // given directory.
    int pipe_ends[2];
    if (pipe(pipe_ends) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
    posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
    std::vector<std::string> argv_text{"okra"};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers point into argv_text, which stays alive until posix_spawn has returned.
    for (std::string& arg : argv_text)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, OKRA_BINARY, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its copy of the write end so read sees end of file once the child exits.
    // Reading to the end before waitpid keeps a child whose output exceeds the pipe's capacity
    // from blocking.
    close(pipe_ends[1]);
    ProcessResult result;
    char buffer[65536];
    for (ssize_t got; (got = read(pipe_ends[0], buffer, sizeof buffer)) > 0;)
        result.output.append(buffer, static_cast<std::size_t>(got));
    close(pipe_ends[0]);
    // If the spawn failed there is no child to wait for, and status stays -1.
    if (spawned != 0)
        return result;
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by a signal also reports -1.
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// Each instance is one case folder, named by the parameter.
class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, InMemory) {
    GoldenCase c = load_case(fs::path(OKRA_GOLDEN_DIR) / GetParam());
    RunResult result = run_in_memory(c.args, c.sources);
    EXPECT_EQ(result.output, c.expected_stdout);
    EXPECT_EQ(result.exit_status, c.expected_status);
    // object_name is non-empty exactly when the case expects an object file.
    EXPECT_EQ(!result.object_name.empty(), c.expects_object);
    EXPECT_EQ(result.object, c.expected_object);
}

TEST_P(Golden, RealExecutable) {
    GoldenCase c = load_case(fs::path(OKRA_GOLDEN_DIR) / GetParam());
    // The process id keeps the scratch folders of concurrent runs apart, and any leftover folder
    // of the same name is removed first.
    fs::path scratch =
        fs::temp_directory_path() / ("okra-golden-" + c.name + "-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    for (const auto& [name, text] : c.sources)
        std::ofstream(scratch / name, std::ios::binary) << text;
    ProcessResult result = run_okra(c.args, scratch);
    EXPECT_EQ(result.output, c.expected_stdout);
    EXPECT_EQ(result.status, c.expected_status);
    // The object file is the only file okra leaves behind.
    std::vector<std::string> left;
    std::string object_text;
    // Every regular file that is not a source counts as left behind. object_text keeps the last
    // one read, which is the object file when exactly one is left.
    for (const auto& entry : fs::recursive_directory_iterator(scratch)) {
        std::string name = fs::relative(entry.path(), scratch).string();
        if (entry.is_regular_file() && !c.sources.count(name)) {
            left.push_back(name);
            object_text = read_file(entry.path());
        }
    }
    EXPECT_EQ(left.size(), c.expects_object ? 1u : 0u);
    EXPECT_EQ(object_text, c.expected_object);
    fs::remove_all(scratch);
}

TEST(RealExecutable, ObjectFileThatCannotBeCreatedIsFatal) {
    // The object file would go into a folder that does not exist. The run must stop with status
    // 255 after the banner, printing no error count.
    ProcessResult result = run_okra({"no/such/folder/x.asm", "-l"}, fs::temp_directory_path());
    EXPECT_EQ(result.output, "Freeware assember OKRA.EXE Ver 1.03.\nCan't create object file\n");
    EXPECT_EQ(result.status, 255);
}

TEST(RealExecutable, SourcesAreNeverOverwrittenAndFoldersAreNotSources) {
    fs::path scratch = fs::temp_directory_path() / ("okra-real-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch / "dir.asm");
    std::ofstream(scratch / "prog.s19") << " nop\n";
    // A run on prog.s19 must fail with status 255 and leave that file's text unchanged.
    ProcessResult over = run_okra({"prog.s19"}, scratch);
    EXPECT_EQ(over.status, 255);
    EXPECT_EQ(read_file(scratch / "prog.s19"), " nop\n");
    // A folder named like a source is reported as unopenable, counts as one error, and ends with
    // status 1.
    ProcessResult folder = run_okra({"dir.asm"}, scratch);
    EXPECT_EQ(folder.output, "Freeware assember OKRA.EXE Ver 1.03.\nokra: can't open dir.asm\n"
                             "\n\nNumber of errors 1\n");
    EXPECT_EQ(folder.status, 1);
    fs::remove_all(scratch);
}

// An object file left by an earlier run, large or small, holds only the new run's records
// afterwards, and nothing after a run that failed in pass 1.
TEST(RealExecutable, OldObjectFileIsReplacedWhole) {
    fs::path scratch = fs::temp_directory_path() / ("okra-old-" + std::to_string(getpid()));
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::ofstream(scratch / "good.asm") << " nop\n";
    std::ofstream(scratch / "bad.asm") << " bad\n";
    // 3u << 20 is 3,145,728 bytes, so an old file far larger than the new object must also end up
    // holding only the new content.
    for (std::size_t old_size : {100u, 3u << 20}) {
        for (const char* name : {"good", "bad"}) {
            std::ofstream(scratch / (std::string(name) + ".s19")) << std::string(old_size, 'S');
            ProcessResult result = run_okra({std::string(name) + ".asm"}, scratch);
            std::string object = read_file(scratch / (std::string(name) + ".s19"));
            if (std::string(name) == "good") {
                EXPECT_EQ(result.status, 0);
                EXPECT_EQ(object, "S104000001FA\r\nS9030000FC\r\n") << old_size;
            } else {
                EXPECT_EQ(result.status, 1);
                // read_file gives "" both for an empty file and for a missing one, so this check
                // holds either way.
                EXPECT_EQ(object, "") << old_size;
            }
        }
    }
    fs::remove_all(scratch);
}

// The folder name becomes the test name, so folder names may hold only letters, digits and
// underscores, as gtest requires of parameter names.
INSTANTIATE_TEST_SUITE_P(Cases, Golden, ::testing::ValuesIn(case_names()),
                         [](const auto& info) { return info.param; });

} // namespace
} // namespace okra
