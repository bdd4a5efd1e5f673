// The employer identification number a federal return needs before it is printed for filing.
#pragma once

#include <string>
#include <string_view>

namespace tespr {

class WindowManager;

// True when `ein` is one a return can be filed with; else the clerk is told why, on the field `use` with
// its tab brought forward, and the return is not printed.
bool einReadyForFiling(WindowManager& w, std::string_view ein, const std::string& use = "?MODEMPLOYERID");

} // namespace tespr
