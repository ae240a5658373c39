// The decoder's lengths and mnemonics against GNU objdump for the 68HC11, every opcode of
// every page, disassembled in one run.
#include "opcode_table.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace hc11::test {
namespace {

namespace fs = std::filesystem;

// Where objdump spells an opcode differently by design.
const std::map<std::string, std::string> kSpelling = {
    {"TEST", "bgnd"}, // objdump shows $00 as the 68HC12's BGND
};

struct Expected {
    unsigned offset;
    unsigned length;
    std::string mnemonic; // ".byte" for an undefined opcode
    std::string label;
};

struct Decoded {
    unsigned length;
    std::string mnemonic;
};

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string hex(unsigned v) {
    char text[4];
    std::snprintf(text, sizeof text, "%02X", v);
    return text;
}

struct PipeCloser {
    void operator()(FILE* f) const { pclose(f); }
};

std::string run_capture(const std::string& command) {
    std::unique_ptr<FILE, PipeCloser> pipe(popen(command.c_str(), "r"));
    if (!pipe)
        return {};
    std::string out;
    std::array<char, 4096> chunk{};
    while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get()))
        out.append(chunk.data(), n);
    return out;
}

TEST(DecoderAgainstObjdump, LengthAndMnemonicOfEveryOpcode) {
    ASSERT_STRNE(M68HC11_OBJDUMP, "") << "m68hc11-objdump not found (binutils-m68hc1x)";

    // Each opcode with zero operand bytes, as long as our table says; undefined second
    // bytes as the two-byte sequence, undefined first-page opcodes as one byte.
    std::vector<std::uint8_t> image;
    std::vector<Expected> expected;
    for (int prebyte : {0x00, 0x18, 0x1A, 0xCD})
        for (int opcode = 0; opcode < 256; ++opcode) {
            const auto p = static_cast<std::uint8_t>(prebyte);
            const auto o = static_cast<std::uint8_t>(opcode);
            if (p == 0 && is_prebyte(o))
                continue;
            const OpcodeRow* row = find_opcode(p, o);
            Expected e{static_cast<unsigned>(image.size()), p ? 2u : 1u, ".byte",
                       (p ? hex(p) + " " : "") + hex(o)};
            if (row) {
                e.length = row->length;
                const auto spelled = kSpelling.find(row->mnemonic);
                e.mnemonic = spelled != kSpelling.end() ? spelled->second : lower(row->mnemonic);
                e.label += std::string(" ") + row->mnemonic;
            }
            if (p)
                image.push_back(p);
            image.push_back(o);
            image.resize(e.offset + e.length, 0x00);
            expected.push_back(e);
        }

    const fs::path file =
        fs::temp_directory_path() / ("hc11-decoder-" + std::to_string(getpid()) + ".bin");
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    const std::string out = run_capture(std::string("'") + M68HC11_OBJDUMP +
                                        "' -D -b binary -m m68hc11 '" + file.string() + "'");
    fs::remove(file);

    // "  1a:\t18 3a       \taby" -- address, bytes, mnemonic; more than four bytes go on
    // into a continuation line "  1e:\t00 " without a mnemonic.
    const std::regex line_re(R"(^\s*([0-9a-f]+):\t((?:[0-9a-f]{2} )+) *(?:\t(\S+))?)");
    std::map<unsigned, Decoded> decoded;
    Decoded* last = nullptr;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_search(line, m, line_re))
            continue;
        const auto bytes = static_cast<unsigned>(m[2].length() / 3);
        if (!m[3].matched && last) {
            last->length += bytes;
            continue;
        }
        last = &decoded[static_cast<unsigned>(std::stoul(m[1], nullptr, 16))];
        *last = {bytes, m[3]};
    }
    ASSERT_FALSE(decoded.empty()) << out;

    for (const Expected& e : expected) {
        const auto it = decoded.find(e.offset);
        ASSERT_NE(it, decoded.end()) << e.label << ": objdump decoded no instruction at offset "
                                     << e.offset << " (the previous length differs)";
        EXPECT_EQ(it->second.length, e.length) << e.label;
        EXPECT_EQ(it->second.mnemonic, e.mnemonic) << e.label;
    }
    EXPECT_EQ(decoded.size(), expected.size());
}

} // namespace
} // namespace hc11::test
