// The earnings reports printed through designed layouts, as the procedure table enters them.
#pragma once

namespace tespr {

class ExportTable;

void registerDesignerReportExports(ExportTable& table);

} // namespace tespr
