// The short lists of one employee-list definition: ids and names three across (every data box off), or
// ids and names with the mobile and home phones two across ("Phone Number" the only box on), read down
// the columns of each page.
#include <string>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/EmployeeSelection.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

using namespace employeelists;
using report::Align;
using report::BandKind;

struct NameEntry {
    UShort id = 0;
    std::string name, mobile, home;
};

void printNameList(Session& s, bool phones)
{
    const char* procedure = phones ? "PrintEmployeeListPhone" : "PrintEmployeeListNameandNumber";
    const int across = phones ? 2 : 3, rows = phones ? 58 : 63, rowHeight = phones ? 135 : 125;
    constexpr int width = 7500;
    const int column = width / across;
    report::Report r(report::Paper::letter(), report::Rect{500, 500, width, 10000});
    r.defaultFont = report::Font{"Arial Narrow", 8};
    const std::string company = companyName(s);
    std::vector<NameEntry> entries;
    NameEntry shown;

    auto& header = r.addBand("HEADER", BandKind::PageHeader, 900);
    header.box(report::Rect{0, 600, width, 220}, std::nullopt, false).name = "?HEADERSHADING";
    const int top = headerTitles(s, header, width, company, "Employee List");
    for (int c = 0; c < across; ++c) {
        const int x = c * column;
        const std::string n = std::to_string(c);
        header.text("?HEAD:ID" + n, report::Rect{x, top + 80, 400, kLine}, std::string("ID"), Align::Right);
        header.text("?HEAD:NAME" + n, report::Rect{x + 450, top + 80, 1600, kLine}, std::string("Name"));
        if (phones) {
            header.text("?HEAD:MOBILE" + n, report::Rect{x + 2100, top + 80, 800, kLine}, std::string("Mobile"));
            header.text("?HEAD:HOME" + n, report::Rect{x + 2950, top + 80, 800, kLine}, std::string("Home"));
        }
    }
    header.line(0, top + 280, width, top + 280);

    auto& detail = r.addBand("DETAIL", BandKind::Detail, rowHeight);
    detail.width = column;
    detail.text("?RQ:EMPLOYEEID", report::Rect{0, 0, 400, kLine}, [&] { return format(static_cast<long long>(shown.id), "@n_5"); }, Align::Right);
    detail.text("?RQ:FULLNAME", report::Rect{450, 0, phones ? 1600 : column - 480, kLine}, [&] { return shown.name; });
    if (phones) {
        detail.text("?RQ:PHONE2", report::Rect{2100, 0, 800, kLine}, [&] { return shown.mobile; });
        detail.text("?RQ:PHONE", report::Rect{2950, 0, 800, kLine}, [&] { return shown.home; });
    }
    pageFooter(s, r, width);

    runDefinition(s, r, procedure, [&](report::ReportFrame& f) {
        const PRLIMITS d = s.buffer<PRLIMITS>();
        f.exportLine({companyName(s)});
        f.exportLine({"Employee List"});
        f.exportLine({});
        if (phones)
            f.exportLine({"ID", "Name", "Mobile", "Home"});
        else
            f.exportLine({"ID", "Name"});
        setListLimitLines(s, d);
        for (const PREMP& e : chooseEmployees(s, d, {.tick = [&f] { f.record(); return !f.cancelled(); }}))
            entries.push_back({e.EmployeeID, shownName(d, e), cutTo(clip(e.Phone2.view()), 14), cutTo(clip(e.Phone.view()), 14)});
        ShortList list{.across = across, .rows = rows};
        list.show = [&](std::size_t k) { shown = entries[k]; };
        list.exportEntry = [&](report::ReportFrame& x, std::size_t k) {
            const NameEntry& e = entries[k];
            if (phones)
                x.exportLine({std::to_string(e.id), clip(e.name), clip(e.mobile), clip(e.home)});
            else
                x.exportLine({std::to_string(e.id), clip(e.name)});
        };
        printShortList(f, list, entries.size());
    });
}

} // namespace

void PrintEmployeeListPhone(Session& s) { printNameList(s, true); }
void PrintEmployeeListNameandNumber(Session& s) { printNameList(s, false); }

} // namespace tespr
