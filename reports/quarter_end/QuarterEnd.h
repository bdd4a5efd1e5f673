// The quarter-end definitions and the federal and local quarter-end reports, as the procedure table
// enters them: other subsystems call them through the table.
#pragma once

namespace tespr {

class ExportTable;

// The quarter-end definition list, its form and the dispatcher.
void registerQuarterEndDefinitionExports(ExportTable& table);
// The federal quarter-end report with its FICA section.
void registerFederalQuarterEndExports(ExportTable& table);
// The FUTA over-limit list.
void registerFutaOverLimitExports(ExportTable& table);
// The local quarter-end report.
void registerLocalQuarterEndExports(ExportTable& table);

} // namespace tespr
