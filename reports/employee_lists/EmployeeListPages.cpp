// What the employee lists share (EmployeeListPages.h).
#include "reports/employee_lists/EmployeeListPages.h"

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/LimitLines.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "reports/employee_lists/EmployeeListDefinition.h"
#include "reports/employee_lists/EmployeeSelection.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::employeelists {

using report::Align;
using report::Rect;

report::FrameResult runDefinition(Session& s, report::Report& r, std::string procedure,
                                  const std::function<void(report::ReportFrame&)>& work)
{
    report::FrameOptions options;
    // The previewer, the print job and the PDF carry the list's title as its header prints it.
    options.title = std::move(procedure);
    for (report::Band* band : r.bands())
        if (const report::Control* c = band->control("?REPORTTITLE"))
            if (std::string t = clip(c->currentText()); !t.empty())
                options.title = t;
    // The lists ask nothing: the print-preview switch of the browse's right click decides.
    options.askPreview = false;
    options.preview = definitionPrinting(s).PRINTPREVIEW != 0;
    options.emptyCheck = [&s] { return static_cast<long long>(records<PREMP>(s)); };
    return tespr::runDefinition(
        s, r, std::move(options),
        [&s, &work](report::ReportFrame& f) {
            s.EXPORTME = 0;
            report::reportState(s).RXQUEUE.clear();
            work(f);
        });
}

std::string companyName(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    return next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
}

void setListLimitLines(Session& s, const PRLIMITS& d)
{
    std::vector<std::string> lines{"Payroll > Reports > Employee Lists", "Report Title: " + clip(d.ReportTitle.view())};
    for (std::string& line : selectionLimitLines(s, d))
        lines.push_back(std::move(line));
    report::setLimitLines(s, lines);
}

int headerTitles(Session& s, report::Band& header, int width, const std::string& company, const std::string& title)
{
    const Date runDate = s.clock().today();
    const Time runTime = s.clock().clock();
    header.text("?COMPANYNAME", Rect{0, 20, width - 1600, 250}, cutTo(company, 40)).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 270, width - 1600, 250}, title).font.size = 12;
    header.text("?REPORTRUNDATE", Rect{width - 1500, 20, 1500, kLine}, format(runDate, "@d1"), Align::Right);
    header.text("?REPORTRUNTIME", Rect{width - 1500, 20 + kLine, 1500, kLine}, format(runTime, "@t3"), Align::Right);
    return 560;
}

report::Band& pageFooter(Session& s, report::Report& r, int width)
{
    return report::limitLinesFooter(s, r, width, 12, kLine);
}

std::vector<std::size_t> columnOrder(std::size_t n, int across, int rows)
{
    const std::size_t k = std::size_t(across), h = std::size_t(rows), page = k * h;
    std::vector<std::size_t> order;
    order.reserve(n);
    std::size_t start = 0;
    for (; n - start >= page; start += page)
        for (std::size_t r = 0; r < h; ++r)
            for (std::size_t c = 0; c < k; ++c)
                order.push_back(start + r + c * h);
    const std::size_t m = n - start;
    if (m == 0)
        return order;
    const std::size_t R = (m + k - 1) / k;
    // The columns' lengths: the first R, the middle one shorter when three across leave one over.
    std::vector<std::size_t> length(k, 0);
    std::size_t left = m;
    for (std::size_t c = 0; c < k; ++c) {
        std::size_t want = R;
        if (k == 3 && c == 1 && m % 3 == 1)
            want = R - 1;
        if (c == k - 1)
            want = left;
        length[c] = std::min(want, left);
        left -= length[c];
    }
    std::vector<std::size_t> first(k, start);
    for (std::size_t c = 1; c < k; ++c)
        first[c] = first[c - 1] + length[c - 1];
    for (std::size_t r = 0; r < R; ++r)
        for (std::size_t c = 0; c < k; ++c)
            if (r < length[c])
                order.push_back(first[c] + r);
    return order;
}

void printShortList(report::ReportFrame& f, const ShortList& list, std::size_t entries)
{
    const std::size_t page = std::size_t(list.across) * std::size_t(list.rows);
    const bool exportFirst = entries >= page;
    if (exportFirst)
        for (std::size_t k = 0; k < entries; ++k)
            list.exportEntry(f, k);
    const auto order = columnOrder(entries, list.across, list.rows);
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (f.cancelled())
            return;
        if (i > 0 && i % page == 0)
            f.newPage();
        list.show(order[i]);
        f.print(list.band);
        if (!exportFirst)
            list.exportEntry(f, order[i]);
    }
}

} // namespace tespr::employeelists
