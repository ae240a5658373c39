/*
 * Defines the main menu and its modem and terminal sub-menus as constant tables. Each item text
 * pairs by position with a MenuAction that gives the help topic and says whether the item opens an
 * option page, a sub-menu, the port screen, the colour screen, or saves.
 */
#include "menus.h"
#include "option_pages.h"

#include <array>

namespace vintrel::menus {

namespace {

using Kind = MenuAction::Kind;

constexpr std::array<const char*, 3> kModemItems = {"GENERAL OPTIONS", "RESULT MESSAGES",
                                                    "PORT ASSIGNMENTS"};
// PortPage actions carry no page table; only Page actions point at one.
const std::array<MenuAction, 3> kModemActions = {{
    {Kind::Page, 23, &pages::kModem},
    {Kind::Page, 24, &pages::kModemResults},
    {Kind::PortPage, 25},
}};

constexpr std::array<const char*, 2> kTerminalItems = {"GENERAL OPTIONS", "COLOR OPTIONS"};
const std::array<MenuAction, 2> kTerminalActions = {{
    {Kind::Page, 26, &pages::kTerminal},
    {Kind::Page, 35, &pages::kTerminalColour},
}};

constexpr std::array<const char*, 10> kMainItems = {
    "MODEM OPTIONS",     "TERMINAL OPTIONS",       "KERMIT OPTIONS",    "GENERAL OPTIONS",
    "HOST MODE OPTIONS", "ASCII TRANSFER OPTIONS", "FILE/PATH OPTIONS", "COLOR OPTIONS",
    "PROTOCOL OPTIONS",  "SAVE SETUP OPTIONS"};

} // namespace

// Each width is the length of the menu's longest item, used for centring: 16 for PORT ASSIGNMENTS
// here, 15 for GENERAL OPTIONS below, and 22 for ASCII TRANSFER OPTIONS in kMain.
const MenuTable kModem{"MODEM OPTIONS", 16, 1, kModemItems, kModemActions};
const MenuTable kTerminal{"TERMINAL OPTIONS", 15, 1, kTerminalItems, kTerminalActions};

namespace {
// Both sub-menu entries use help topic 22. SaveNow carries 0 because it leaves the help topic
// unchanged, and ColourPage has no page table.
const std::array<MenuAction, 10> kMainActions = {{
    {Kind::SubMenu, 22, nullptr, &kModem},
    {Kind::SubMenu, 22, nullptr, &kTerminal},
    {Kind::Page, 27, &pages::kKermit},
    {Kind::Page, 28, &pages::kGeneral},
    {Kind::Page, 29, &pages::kHostMode},
    {Kind::Page, 30, &pages::kAsciiTransfer},
    {Kind::Page, 31, &pages::kFilePath},
    {Kind::ColourPage, 32},
    {Kind::Page, 33, &pages::kProtocol},
    {Kind::SaveNow, 0},
}};
} // namespace

const MenuTable kMain{"MAIN MENU", 22, 1, kMainItems, kMainActions};

} // namespace vintrel::menus
