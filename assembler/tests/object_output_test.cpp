// The object file's S1 records, byte for byte, against a plain reference formatter.
#include "test_support.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace okra {
namespace {

std::string s1_record(unsigned address, const std::vector<unsigned>& bytes) {
    char text[8];
    unsigned sum = static_cast<unsigned>(bytes.size()) + 3 + (address >> 8) + (address & 0xFF);
    std::snprintf(text, sizeof text, "%02X%04X", static_cast<unsigned>(bytes.size()) + 3, address);
    std::string record = std::string("S1") + text;
    for (unsigned byte : bytes) {
        std::snprintf(text, sizeof text, "%02X", byte);
        record += text;
        sum += byte;
    }
    std::snprintf(text, sizeof text, "%02X", ~sum & 0xFF);
    return record + text + "\r\n";
}

// Every byte value, in records cut at 32 bytes and at every shorter length an origin makes.
TEST(ObjectFile, RecordsHoldEveryByteValueWithItsChecksum) {
    std::string source;
    std::string expected;
    unsigned next = 0;
    for (unsigned length = 1; next < 256; ++length) {
        unsigned address = 0x1000 + 0x100 * length;
        char org[32];
        std::snprintf(org, sizeof org, " org $%X\n", address);
        source += org;
        std::vector<unsigned> record;
        for (unsigned i = 0; i < length && next < 256; ++i) {
            source += " fcb " + std::to_string(next) + "\n";
            record.push_back(next++);
        }
        expected += s1_record(address, record);
    }
    // One run of 40 bytes: a full record, then the rest.
    source += " org $E000\n";
    std::vector<unsigned> full;
    std::vector<unsigned> rest;
    for (unsigned i = 0; i < 40; ++i) {
        source += " fcb " + std::to_string(255 - i) + "\n";
        (i < 32 ? full : rest).push_back(255 - i);
    }
    expected += s1_record(0xE000, full) + s1_record(0xE020, rest) + "S9030000FC\r\n";

    RunResult result = test::assemble(source);
    ASSERT_EQ(result.exit_status, 0) << result.output;
    EXPECT_EQ(result.object, expected);
}

} // namespace
} // namespace okra
