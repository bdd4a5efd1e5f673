// Keys and help of a form whose sheet holds its lists: what a tab's Delete, Insert and Help do depends on
// the tab showing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/window/Form.h"

namespace tespr {

// Tab on a list's Delete button goes on to the next tab, at the field named.
struct TabHop {
    const char* button;
    int tab;
    const char* focus;
};
void tabHops(FormWindow& w, Control& sheet, std::vector<TabHop> hops);

// The tabbed forms' keys and help: Insert and Alt+I press the add button of the list on the tab showing
// (`adds` pairs a tab's number with that button), and the Help button opens `page` at the anchor of the
// tab showing.
void addKeysByTab(FormWindow& w, Control& sheet, std::vector<std::pair<int, std::string>> adds);
void helpByTab(FormWindow& w, Control& sheet, std::string page, const char* (*anchor)(int tab));

} // namespace tespr
