// What the family's two definition forms share.
#pragma once

#include <functional>

#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

// The colour box beside "Readability Bars" and its region: a click asks the suite's colour chooser (or,
// without it, the colour dialog); a colour below 1 shows no fill. Answers the box's repaint.
std::function<void()> barColourBox(DefinitionForm& f, PRLIMITS& definition);

} // namespace tespr
