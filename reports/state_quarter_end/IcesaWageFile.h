// The ICESA state unemployment wage file of one state and quarter, which the state unemployment quarterly
// tax report (state format 3) writes after its run when its definition asks for it.
#pragma once

#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class Session;

// Writes the file of `definition` (its state, PRLIM:W2YEAR and quarter 1 to 4) to the file the clerk names
// in a save dialog, through the wage files' delivery. `reportCancelled`: the report's run was cancelled,
// and then nothing is written or asked.
// 0: written. 1: not written; the clerk was told why, or chose not to. 2: the run was cancelled.
int IcesaWageFile(Session& s, const PRLIMITS& definition, bool reportCancelled);

} // namespace tespr
