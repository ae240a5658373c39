// Parameter files of odd sizes and blocks full of garbage: every page and every editor is
// opened, nothing crashes or reads out of bounds (sanitizer build), and only bytes 10-1189
// of the existing file are ever written.
#include "app_harness.h"
#include "option_pages.h"

#include <gtest/gtest.h>
#include <random>

namespace vintrel {
namespace {

using testing::run_app;

struct PageRoute {
    const char* menu;
    int fields;
};

constexpr PageRoute kRoutes[] = {
    {"MG", 10}, {"MR", 10}, {"TG", 10}, {"TC", 5}, {"K", 9},
    {"G", 15},  {"H", 6},   {"A", 11},  {"F", 7},  {"P", 8},
};

// Opens every field of every page and leaves it with Esc (a number or character field that
// refuses its garbage value is left the same way).
void visit_everything(screen::HeadlessBackend& hb) {
    for (const auto& route : kRoutes) {
        const std::string menu = route.menu;
        hb.type(menu);
        for (int f = 0; f < route.fields; ++f) {
            hb.key(static_cast<screen::KeyCode>('A' + f)).press("Esc");
        }
        hb.snapshot();
        for (std::size_t i = 0; i < menu.size(); ++i) {
            hb.press("Esc");
        }
    }
}

void expect_only_the_block_written(const std::vector<std::uint8_t>& before,
                                   const std::vector<std::uint8_t>& after) {
    ASSERT_EQ(after.size(), std::max<std::size_t>(before.size(), kBlockSize));
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i < kHeaderSize || i >= kBlockSize) {
            ASSERT_EQ(after[i], i < before.size() ? before[i] : 0) << "byte " << i;
        }
    }
}

TEST(BadInput, FilesOfOddSizes) {
    for (std::size_t size : {0u, 1u, 1189u, 1u << 20}) {
        const auto prm = testing::pattern(size, 11);
        const auto r = run_app(prm, [](auto& hb) {
            hb.press("Space");
            visit_everything(hb);
            hb.type("S").press("Esc");
        });
        EXPECT_EQ(r.status, 0) << size;
        EXPECT_EQ(r.keys_left, 0u) << size;
        EXPECT_EQ(r.snapshots.size(), std::size(kRoutes)) << size;
        expect_only_the_block_written(prm, r.file);
        if (size < kBlockSize) {
            // Block bytes the file did not supply read as zero and are written as such,
            // except where a page keeps a value in another form.
            EXPECT_EQ(r.file.size(), kBlockSize);
        }
    }
}

TEST(BadInput, GarbageInEveryField) {
    std::mt19937 rng(1190);
    std::vector<std::vector<std::uint8_t>> blocks;
    for (int fill : {0x00, 0x7F, 0x80, 0xFF}) {
        blocks.emplace_back(kBlockSize, static_cast<std::uint8_t>(fill));
    }
    for (int i = 0; i < 3; ++i) {
        std::vector<std::uint8_t> b(kBlockSize);
        for (auto& x : b) {
            x = static_cast<std::uint8_t>(rng());
        }
        blocks.push_back(b);
    }
    for (const auto& block : blocks) {
        auto file = block;
        file.resize(kBlockSize + 100, 0xA5);
        const auto r = run_app(file, [](auto& hb) {
            hb.press("Space");
            visit_everything(hb);
            hb.press("Esc").type("y");
        });
        EXPECT_EQ(r.status, 0);
        expect_only_the_block_written(file, r.file);
    }
}

TEST(BadInput, ChoicesOutsideTheirListShowTheFirstAndStayUnchanged) {
    auto prm = testing::sample_prm();
    prm[38] = 200; // terminal emulation
    prm[46] = 7;   // duplex
    prm[70] = 9;   // block check type (stored plus one)
    const auto r = run_app(prm, [](auto& hb) {
        hb.press("Space").type("TG").snapshot().type("A").press("Esc").type("B").press("Esc");
        hb.press("Esc").press("Esc").type("K").snapshot().type("I").press("Esc").press("Esc");
        hb.press("Esc");
    });
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.keys_left, 0u); // nothing changed, so no question
    ASSERT_EQ(r.snapshots.size(), 2u);
    EXPECT_NE(r.snapshots[0].find("Terminal emulation ................ VT52"), std::string::npos);
    EXPECT_NE(r.snapshots[0].find("Duplex ............................ FULL"), std::string::npos);
    EXPECT_NE(r.snapshots[1].find("Block check type .......... 1 BYTE CHECKSUM"),
              std::string::npos);
    EXPECT_EQ(r.file, prm);
}

} // namespace
} // namespace vintrel
