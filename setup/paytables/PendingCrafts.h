// Procedures the union windows open that are built elsewhere in the library.
#pragma once

#include <string>

#include "suite/tesmisc/Training.h"

namespace tespr {

class Session;

// The form of one union fringe benefit table.
void UpdatePRUnTabl(Session& s);
// Raises the pay rates of the employees of a union table.
void GlobalPayIncrease(Session& s);

} // namespace tespr
