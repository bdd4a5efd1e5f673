// Where the payroll setup window meets the federal values and the other pay types of this subsystem. Their
// own headers declare these once they are in the tree; until then the window declares them here.
#pragma once

#include <memory>

#if __has_include("setup/company/FederalValues.h")
#include "setup/company/FederalValues.h"
#else
namespace tespr {
class Session;
class FormWindow;
// Posted to the window when the federal update has rebuilt the federal tables.
constexpr int federalTablesChangedEvent = 17110;
// Adds the Federal Taxes tab's own work to the window (the update button, the hidden keys, the railroad
// captions, the fetch and comparison at opening); the window keeps the answer alive while it is open.
std::shared_ptr<void> attachFederalTab(Session& s, FormWindow& w);
} // namespace tespr
#endif

#if __has_include("setup/company/PayTypes.h")
#include "setup/company/PayTypes.h"
#else
namespace tespr {
class Session;
// Adds the built-in other pay types that the PROTHER file lacks.
void EnsureBuiltInOtherPayTypes(Session& s);
} // namespace tespr
#endif
