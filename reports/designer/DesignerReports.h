// The earnings reports printed through layouts the clerk designs, as the procedure table enters them and
// the menu opens them.
#pragma once

#include <string_view>

namespace tespr {

class ExportTable;
class Session;

void registerDesignerReportExports(ExportTable& table);

// One of them (by its export name) as the menu opens it: its form in the company's folder ("Federal
// Earnings.frm" ...) printed, or, while the company has no such form, the form designer on a new one.
void OpenDesignedEarnings(Session& s, std::string_view exportName);

} // namespace tespr
