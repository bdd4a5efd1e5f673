// The W-2 reports and the electronic-file error list, as the procedure table enters them.
#pragma once

namespace tespr {

class ExportTable;

// The electronic-file error list and its report.
void registerW2ErrorExports(ExportTable& table);

} // namespace tespr
