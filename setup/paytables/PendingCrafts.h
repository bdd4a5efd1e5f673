// Procedures the union windows open that are built elsewhere in the library.
#pragma once

#include <string>

#include "suite/tesmisc/Training.h"

namespace tespr {

class Session;

// Raises the pay rates of the employees of a union table.
void GlobalPayIncrease(Session& s);

} // namespace tespr
