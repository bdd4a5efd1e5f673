// The browser's menu: the exports that open a window, with the captions the clerk picks them by. Only
// these may be opened from a browser; the rest of the export table is reached through the windows they
// open, as in the suite's menu. Each item opened runs on a thread of its own.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {
class Session;
}

namespace tespr::serve {

struct MenuItem {
    std::string exportName;     // "BROWSEPRSTATE@F"
    std::string caption;
    std::function<void(Session&)> run{};   // the menu's own procedure; none: the export is called
    std::string group{};        // the heading it stands under: "Payroll", "Setup", "Reports"
};

// The demo's state listing through the report frame (the menu's own: the library exports no such report).
void StateListing(Session& s);

// The items in the order the clerk sees them, each group's items together.
const std::vector<MenuItem>& menu();
// The item of that export; null when the menu has none.
const MenuItem* menuItem(std::string_view exportName);

} // namespace tespr::serve
