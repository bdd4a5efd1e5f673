// The address-only list of one employee-list definition ("Employee Address" the only data box on): each
// chosen employee's name over up to five address lines, closed up, three across and read down the columns.
#include <array>
#include <string>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/EmployeeSelection.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

std::array<std::string, 5> addressLines(const PREMP& e)
{
    const std::string city = clip(cutTo(e.City.view(), 20)), state = clip(e.State.view()), zip = clip(e.Zip.view());
    std::string place;
    if (!city.empty())
        place = city + ", " + state + " " + zip;
    else if (!state.empty() || !zip.empty())
        place = state + " " + zip;
    const std::array<std::string, 5> raw{cutTo(e.Address1.view(), 30), cutTo(e.Address2.view(), 30), place,
                                         std::string(e.Province.view()), std::string(e.Country.view())};
    std::array<std::string, 5> lines{};
    std::size_t n = 0;
    for (const std::string& l : raw)
        if (!trim(l).empty())
            lines[n++] = clip(l);
    return lines;
}

using namespace employeelists;
using report::BandKind;

struct AddressEntry {
    std::string name;
    std::array<std::string, 5> lines;
};

} // namespace

void PrintEmployeeListAddressOnly(Session& s)
{
    constexpr int width = 7500, column = width / 3, across = 3, rows = 11;
    report::Report r(report::Paper::letter(), report::Rect{500, 500, width, 10000});
    r.defaultFont = report::Font{"Arial Narrow", 8};
    const std::string company = companyName(s);
    std::vector<AddressEntry> entries;
    AddressEntry shown;

    auto& header = r.addBand("HEADER", BandKind::PageHeader, 700);
    const int top = headerTitles(s, header, width, company, "Employee List");
    header.line(0, top + 60, width, top + 60);

    auto& detail = r.addBand("DETAIL", BandKind::Detail, 7 * 100);
    detail.width = column;
    detail.text("?RQ:FULLNAME", report::Rect{0, 0, column - 60, kLine}, [&] { return shown.name; }).font.bold = true;
    static const char* uses[] = {"?LINEONE", "?LINETWO", "?LINETHREE", "?LINEFOUR", "?LINEFIVE"};
    for (int k = 0; k < 5; ++k)
        detail.text(uses[k], report::Rect{0, 100 * (k + 1), column - 60, kLine}, [&, k] { return shown.lines[std::size_t(k)]; })
            .fit = true;
    pageFooter(s, r, width);

    runDefinition(s, r, "PrintEmployeeListAddressOnly", [&](report::ReportFrame& f) {
        const PRLIMITS d = s.buffer<PRLIMITS>();
        f.exportLine({companyName(s)});
        f.exportLine({"Employee List"});
        f.exportLine({});
        setListLimitLines(s, d);
        for (const PREMP& e : chooseEmployees(s, d, {.tick = [&f] { f.record(); return !f.cancelled(); }}))
            entries.push_back({shownName(d, e), addressLines(e)});
        ShortList list{.across = across, .rows = rows};
        list.show = [&](std::size_t k) { shown = entries[k]; };
        list.exportEntry = [&](report::ReportFrame& x, std::size_t k) {
            x.exportLine({clip(entries[k].name)});
            for (const std::string& l : entries[k].lines)
                if (!l.empty())
                    x.exportLine({l});
            x.exportLine({});
        };
        printShortList(f, list, entries.size());
    });
}

} // namespace tespr
