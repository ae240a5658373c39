// What the whole run shares: the services, the parameter block in editing form and its
// reference copy, the mode, the three setup attributes and the current help topic.
#pragma once

#include "page_table.h"
#include "param_block.h"
#include "screen/services.h"

#include <string>

namespace vintrel {

using screen::Attr;
using screen::KeyCode;

// Help topics the setup utility opens itself.
namespace topic {
inline constexpr int kTitle = 0;
inline constexpr int kMenus = 22;
inline constexpr int kTerminalColour = 35;
} // namespace topic

struct RunState {
    explicit RunState(screen::Services& services) : svc(services) {}
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    screen::Services& svc;
    ParamBlock block;
    BlockBytes reference{};
    bool by_terminal = false;
    std::string param_file;
    Attr normal = 0x07;
    Attr highlight = 0x0F;
    Attr reverse = 0x70;
    int help_topic = topic::kTitle;

    Attr role(AttrRole r) const;
    // The error beep of every refused key (sounds only when Alarm sound is on).
    void error_beep();
    // Makes the services call back into this run: help on Alt-Z, the beep, the screen reset.
    void install_hooks();
};

// The work area rows 3-21, columns 1-78, cleared in the normal attribute.
void clear_work_area(RunState& run);
// The title of the current menu or page at row 1, right-aligned in columns 48-77.
void show_title(RunState& run, const char* title);
// A 78-character prompt at (23,1) in the reverse attribute.
void show_prompt(RunState& run, const char* prompt);

} // namespace vintrel
