// The browser's menu: the exports that open a window, with the captions the clerk picks them by. Only
// these may be opened from a browser; the rest of the export table stays out of its reach.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tespr::serve {

struct MenuItem {
    std::string exportName;     // "BROWSEPRSTATE@F"
    std::string caption;
};

const std::vector<MenuItem>& menu();
// The item of that export; null when the menu has none.
const MenuItem* menuItem(std::string_view exportName);

} // namespace tespr::serve
