// The main menu and its two sub-menus as data, and the selector that runs any of them.
#pragma once

#include "page_table.h"
#include "run_state.h"

#include <span>

namespace vintrel {

struct MenuTable;

// What a menu item opens, and the help topic current while it is open.
struct MenuAction {
    enum class Kind { SubMenu, Page, PortPage, ColourPage, SaveNow } kind;
    int help_topic; // SaveNow leaves the topic as it is
    const PageTable* page = nullptr;
    const MenuTable* sub_menu = nullptr;
};

struct MenuTable {
    const char* title; // shown at row 1
    int width;         // of the widest item, for centring
    int spacing;
    std::span<const char* const> items;
    std::span<const MenuAction> actions; // one per item
};

namespace menus {
extern const MenuTable kMain;
extern const MenuTable kModem;
extern const MenuTable kTerminal;
} // namespace menus

// The chosen item, 1 to n, or 0 for Esc; `first` (1-based) is highlighted at the start.
int select_from_menu(RunState& run, const MenuTable& menu, int first);

} // namespace vintrel
