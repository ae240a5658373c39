// The port assignments page in the running application.
#include "app_harness.h"
#include "param_layout.h"
#include "screen_lines.h"

#include <gtest/gtest.h>

namespace vintrel {
namespace {

using screen::HeadlessBackend;
using testing::row_of;
using testing::run_app;
using testing::trimmed_row;
using testing::word_at;

// Row 23 with the frame around the prompt.
constexpr const char* kLetterPrompt =
    "║ Alt-Z: Help │     Press the letter of the option to change:      │ Esc: Exit ║";
constexpr const char* kAddressPrompt =
    "║ Alt-Z: Help │ Enter a 3-4 digit hexadecimal value and press ◄─┘  │ Esc: Exit ║";
constexpr const char* kIrqPrompt =
    "║ Alt-Z: Help │  Enter a number from     0 to     7 and press ◄─┘  │ Esc: Exit ║";

struct Port {
    int base;
    int irq;
    const char* shown; // columns 2-29 of the port's row
};

// Eight ports with values that show every width of the address.
constexpr Port kPorts[] = {
    {0x3F8, 4, "A- COM1 ...... 0x3F8    IRQ4"},  {0x2F8, 3, "B- COM2 ...... 0x2F8    IRQ3"},
    {0x0, 0, "C- COM3 ...... 0x0      IRQ0"},    {0xFFFF, 7, "D- COM4 ...... 0xFFFF   IRQ7"},
    {0x1A, 5, "E- COM5 ...... 0x1A     IRQ5"},   {0x100, 2, "F- COM6 ...... 0x100    IRQ2"},
    {0xABCD, 6, "G- COM7 ...... 0xABCD   IRQ6"}, {0x3E8, 1, "H- COM8 ...... 0x3E8    IRQ1"},
};

std::vector<std::uint8_t> prm_with_ports() {
    auto prm = testing::sample_prm();
    for (int i = 0; i < 8; ++i) {
        testing::set_word(prm, off::kPortBases + 2 * i, kPorts[i].base);
        testing::set_word(prm, off::kPortIrqs + 2 * i, kPorts[i].irq);
    }
    return prm;
}

// Into the page from the title screen, then the test's keys, then out without saving changes
// unless the test answers the exit question itself.
testing::AppResult on_port_page(const std::function<void(HeadlessBackend&)>& keys,
                                bool save = true) {
    return run_app(prm_with_ports(), [&](HeadlessBackend& hb) {
        hb.press("Space").type("MP");
        keys(hb);
        hb.press("Esc").press("Esc").press("Esc").type(save ? "y" : "n");
    });
}

TEST(PortPage, ShowsAllEightPorts) {
    const auto r = on_port_page([](HeadlessBackend& hb) { hb.snapshot(true); });
    ASSERT_EQ(r.snapshots.size(), 1u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(row_of(r.snapshots[0], 6 + 2 * i).substr(4, 28), kPorts[i].shown) << i;
        EXPECT_EQ(testing::attr_of(r.snapshots[0], 6 + 2 * i, 17), 0x71)
            << i; // the sample's reverse colour
        EXPECT_EQ(testing::attr_of(r.snapshots[0], 6 + 2 * i, 29), 0x71) << i;
    }
    testing::expect_golden("port_page", r.snapshots[0]);
    EXPECT_EQ(r.file, prm_with_ports()); // nothing changed, nothing asked
}

TEST(PortPage, NewAddressThenEscAtTheIrqKeepsTheIrq) {
    const auto r = on_port_page([](HeadlessBackend& hb) {
        hb.type("c").snapshot().type("3E8").press("Enter").snapshot().press("Esc").snapshot();
    });
    ASSERT_EQ(r.snapshots.size(), 3u);
    EXPECT_EQ(trimmed_row(r.snapshots[0], 23), kAddressPrompt);
    EXPECT_EQ(row_of(r.snapshots[1], 10).substr(4, 28), "C- COM3 ...... 0x3E8    IRQ0");
    EXPECT_EQ(trimmed_row(r.snapshots[1], 23), kIrqPrompt);
    EXPECT_EQ(trimmed_row(r.snapshots[2], 23), kLetterPrompt);
    EXPECT_EQ(word_at(r.file, off::kPortBases + 4), 0x3E8);
    EXPECT_EQ(word_at(r.file, off::kPortIrqs + 4), 0);
}

TEST(PortPage, TabThenEnterStoresZero) {
    const auto r = on_port_page([](HeadlessBackend& hb) {
        hb.type("A").press("Tab").press("Enter").snapshot().type("5").press("Enter");
    });
    ASSERT_EQ(r.snapshots.size(), 1u);
    EXPECT_EQ(row_of(r.snapshots[0], 6).substr(4, 28), "A- COM1 ...... 0x0      IRQ4");
    EXPECT_EQ(word_at(r.file, off::kPortBases), 0);
    EXPECT_EQ(word_at(r.file, off::kPortIrqs), 5);
}

TEST(PortPage, EscAtTheAddressSkipsTheIrq) {
    const auto r = on_port_page(
        [](HeadlessBackend& hb) { hb.type("A").type("12").press("Esc").snapshot(); }, false);
    ASSERT_EQ(r.snapshots.size(), 1u);
    EXPECT_EQ(row_of(r.snapshots[0], 6).substr(4, 28), kPorts[0].shown);
    EXPECT_EQ(trimmed_row(r.snapshots[0], 23), kLetterPrompt);
    EXPECT_EQ(r.file, prm_with_ports());
    EXPECT_EQ(r.keys_left, 1u); // the "n": nothing changed, so no question
}

TEST(PortPage, LastPortsAndRefusedKeys) {
    // I and 1 are no port; 8 and 9 are no IRQ line and start the entry again.
    const auto r = on_port_page([](HeadlessBackend& hb) {
        hb.type("I1h").press("Tab").type("2e8").press("Enter").type("8").press("Enter");
        hb.type("9").press("Enter").type("3").press("Enter").snapshot();
        hb.type("g").press("Tab").type("12345").press("Enter").press("Enter");
    });
    ASSERT_EQ(r.snapshots.size(), 1u);
    EXPECT_EQ(row_of(r.snapshots[0], 20).substr(4, 28), "H- COM8 ...... 0x2E8    IRQ3");
    EXPECT_EQ(word_at(r.file, off::kPortBases + 14), 0x2E8);
    EXPECT_EQ(word_at(r.file, off::kPortIrqs + 14), 3);
    // A fifth digit does not fit the field.
    EXPECT_EQ(word_at(r.file, off::kPortBases + 12), 0x1234);
    EXPECT_EQ(word_at(r.file, off::kPortIrqs + 12), 6);
    EXPECT_EQ(r.beeps(), 5); // I, 1, 8, 9, the fifth digit
}

} // namespace
} // namespace vintrel
