// The health-coverage windows and forms, as the procedure table enters them.
#pragma once

namespace tespr {

class ExportTable;

// The reporting window, the providers list and form, the group-member form, the coverage detail window,
// the two form prints and the transmission window.
void registerHealthCoverageExports(ExportTable& table);

} // namespace tespr
