// What the employee lists share: the run on the frame for the definition REPORTFILTER names, the
// parameter lines, the page header and footer, and the short lists' filling of the page down its
// columns.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/report/Report.h"

namespace tespr {
class Session;
struct PRLIMITS;
struct PREMP;
}

namespace tespr::employeelists {

inline constexpr int kLine = 167;

using tespr::wantedDefinition;
// A list's run on the frame: the saved definitions are read in id order and `work` runs once, with the
// definition REPORTFILTER names in the PRLIMITS buffer; the note when nothing printed counts PREMP.
report::FrameResult runDefinition(Session& s, report::Report& r, std::string procedure,
                                  const std::function<void(report::ReportFrame&)>& work);
// The company's name (the first company record's; blank without one).
std::string companyName(Session& s);
// The parameter lines of a list: "Payroll > Reports > Employee Lists", the title and the choice's lines,
// put into the session's LIMIT lines.
void setListLimitLines(Session& s, const PRLIMITS& d);

// The page header's common part (shading, company name, title, run date and time) on a band `width` wide;
// answers the height it takes.
int headerTitles(Session& s, report::Band& header, int width, const std::string& company, const std::string& title);
// The page footer: a rule, "Page:" and the page number, the twelve parameter lines and the footer message.
report::Band& pageFooter(Session& s, report::Report& r, int width);

// The order in which `n` entries print, `across` to a row and `rows` rows to a full page, so that the
// page's left-to-right filling puts them down its columns: full pages first, then the rest in
// ceil(m / across) rows (for three across, the middle column one shorter when m leaves 1 over).
std::vector<std::size_t> columnOrder(std::size_t n, int across, int rows);

// A short list: `across` entries of `band` to a row, `rows` rows to a page. Entries print in column order;
// a list shorter than a page exports each entry as it prints, a longer one exports every entry once, in
// list order, before its first page.
struct ShortList {
    int across = 2, rows = 58;
    std::string band = "DETAIL";
    std::function<void(std::size_t)> show;                       // make entry k the band's
    std::function<void(report::ReportFrame&, std::size_t)> exportEntry;
};
void printShortList(report::ReportFrame& f, const ShortList& list, std::size_t entries);

} // namespace tespr::employeelists
