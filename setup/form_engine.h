// Runs any option page table: draws it, selects fields by letter and edits them with the
// editor of their kind. Values change in the editing form at once; nothing is written to disk.
#pragma once

#include "page_table.h"
#include "run_state.h"

namespace vintrel {

// Until Esc. The caller has set the help topic.
void run_page(RunState& run, const PageTable& page);

// The editor of one field's kind, ending with the letter prompt shown again.
void edit_field(RunState& run, const FieldDescriptor& field);
void edit_string(RunState& run, const StringField& f);
void edit_number(RunState& run, const NumberField& f);
void edit_toggle(RunState& run, const ToggleField& f);
void edit_list(RunState& run, const ListField& f);
void edit_character(RunState& run, const CharField& f);

// The key that answers the letter prompt: read with the cursor at the prompt's end, folded
// to upper case, the cursor hidden again.
KeyCode read_letter_key(RunState& run);

// The value at its position in the reverse attribute.
void show_value(RunState& run, const FieldDescriptor& field);

} // namespace vintrel
