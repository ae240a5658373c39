/*
 * Checks reading and writing the parameter file and the search for data files. Loading takes at
 * most kBlockSize bytes and zeroes the rest. Saving writes only bytes kHeaderSize to kBlockSize
 * into an existing regular file, keeping its other bytes. find_data_file tries the current
 * directory, then LUMERA's directory, then the plain name.
 */
#include "file_search.h"
#include "param_file.h"
#include "temp_dir.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace vintrel {
namespace {

using testing::InDir;
using testing::pattern;
using testing::read_file;
using testing::TempDir;
using testing::write_file;

TEST(LoadParameterFile, TakesAtMostOneBlockAndLeavesTheRestZero) {
    TempDir dir;
    // Sizes just under, at and over one block; a 1 MiB file still yields only the first kBlockSize
    // bytes. An empty file loads as success with all bytes zero.
    for (std::size_t size : {0u, 1u, 1189u, 1190u, 1191u, 1u << 20}) {
        const auto content = pattern(size, 3);
        write_file(dir.file("p"), content);
        BlockBytes bytes{};
        ASSERT_TRUE(load_parameter_file(dir.file("p"), bytes)) << size;
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            ASSERT_EQ(bytes[i], i < size ? content[i] : 0) << size << " at " << i;
        }
    }
}

TEST(LoadParameterFile, RefusesWhatIsNotARegularFile) {
    TempDir dir;
    BlockBytes bytes{};
    EXPECT_FALSE(load_parameter_file(dir.file("missing"), bytes));
    EXPECT_FALSE(load_parameter_file(dir.path().string(), bytes));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(load_parameter_file(dir.file("fifo"), bytes)); // and does not hang
}

// Expected bytes: offsets 10 to 1189 come from the block, and every other offset keeps the old
// file's byte. For a file of size 1, bytes 1 to 9 read back as zero and the length grows to 1190.
// A 5000-byte file keeps its length and its tail.
TEST(SaveParameterFile, WritesOnlyBytes10To1189) {
    TempDir dir;
    const BlockBytes block = [] {
        BlockBytes b;
        const auto p = pattern(kBlockSize, 101);
        std::copy(p.begin(), p.end(), b.begin());
        return b;
    }();
    for (std::size_t size : {0u, 1u, 9u, 10u, 600u, 1189u, 1190u, 5000u}) {
        const auto before = pattern(size, 17);
        write_file(dir.file("p"), before);
        ASSERT_TRUE(save_parameter_file(dir.file("p"), block)) << size;
        const auto after = read_file(dir.file("p"));
        ASSERT_EQ(after.size(), std::max<std::size_t>(size, kBlockSize)) << size;
        for (std::size_t i = 0; i < after.size(); ++i) {
            std::uint8_t want = 0; // a hole below offset 10 in a file shorter than that
            if (i >= kHeaderSize && i < kBlockSize) {
                want = block[i];
            } else if (i < size) {
                want = before[i];
            }
            ASSERT_EQ(after[i], want) << size << " at " << i;
        }
    }
}

// A missing file, a directory and a FIFO are all refused, and the missing file is not created.
TEST(SaveParameterFile, NeverCreatesAndLeavesUnwritableFilesAlone) {
    TempDir dir;
    const BlockBytes block{};
    EXPECT_FALSE(save_parameter_file(dir.file("missing"), block));
    EXPECT_FALSE(std::filesystem::exists(dir.file("missing")));
    EXPECT_FALSE(save_parameter_file(dir.path().string(), block));
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    EXPECT_FALSE(save_parameter_file(dir.file("fifo"), block));

    if (::geteuid() != 0) { // root writes through permissions
        const auto before = pattern(1190, 5);
        write_file(dir.file("ro"), before);
        ::chmod(dir.file("ro").c_str(), 0400);
        EXPECT_FALSE(save_parameter_file(dir.file("ro"), block));
        EXPECT_EQ(read_file(dir.file("ro")), before);
    }
}

// Records whether LUMERA was set at all, so that an originally unset variable is unset again
// rather than set to an empty string.
class FileSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        const char* old = std::getenv("LUMERA");
        had_ = old != nullptr;
        if (had_) {
            old_ = old;
        }
    }
    void TearDown() override {
        if (had_) {
            ::setenv("LUMERA", old_.c_str(), 1);
        } else {
            ::unsetenv("LUMERA");
        }
    }

  private:
    bool had_ = false;
    std::string old_;
};

// With LUMERA unset, the plain name comes back. With LUMERA set, with or without a trailing slash,
// exactly one slash joins it to the name. A file in the current directory wins over both.
TEST_F(FileSearch, CurrentDirectoryThenLumeraThenPlainName) {
    TempDir here;
    TempDir there;
    InDir in(here.path());
    const std::string dir = there.path().string();

    ::unsetenv("LUMERA");
    EXPECT_EQ(find_data_file("LUMERA.PRM"), "LUMERA.PRM");

    ::setenv("LUMERA", dir.c_str(), 1);
    EXPECT_EQ(find_data_file("LUMERA.PRM"), dir + "/LUMERA.PRM");
    ::setenv("LUMERA", (dir + "/").c_str(), 1);
    EXPECT_EQ(find_data_file("LUMERA.PRM"), dir + "/LUMERA.PRM");

    write_file("LUMERA.PRM", {1});
    EXPECT_EQ(find_data_file("LUMERA.PRM"), "LUMERA.PRM");
}

// 102 characters, plus "/" and the 10-character name, make 113. One more character, or a
// 10,000-character value, falls back to the plain name.
TEST_F(FileSearch, DirectoryTooLongForThePathBufferIsSkipped) {
    TempDir here;
    InDir in(here.path());
    // 113 characters is the most the 114-byte buffer holds.
    const std::string fits(113 - 1 - 10, 'd');
    ::setenv("LUMERA", fits.c_str(), 1);
    EXPECT_EQ(find_data_file("LUMERA.PRM"), fits + "/LUMERA.PRM");
    ::setenv("LUMERA", (fits + "d").c_str(), 1);
    EXPECT_EQ(find_data_file("LUMERA.PRM"), "LUMERA.PRM");
    ::setenv("LUMERA", std::string(10000, 'x').c_str(), 1);
    EXPECT_EQ(find_data_file("LUMERA.PRM"), "LUMERA.PRM");
}

} // namespace
} // namespace vintrel
