// Procedures the fringe windows open that are built elsewhere in the library.
#pragma once

namespace tespr {

class Session;

// The standard deductions and employer accruals; as a picker it leaves the choice in the PRDED buffer.
void BrowsePRDed(Session& s);

} // namespace tespr
