// The state quarter-end reports and the state wage-file export, as the procedure table enters them:
// the quarter-end dispatcher and form call them through the table.
#pragma once

namespace tespr {

class ExportTable;

// State formats 1 (standard) and 3 (unemployment quarterly tax, with the ICESA file).
void registerStateQuarterEndExports(ExportTable& table);
// State formats 2 (withholding earnings register), 4 (employer's quarterly wage report) and 5 (health
// insurance contribution).
void registerStateFormatExports(ExportTable& table);
// The state wage-file export window.
void registerStateWageFileExports(ExportTable& table);

} // namespace tespr
