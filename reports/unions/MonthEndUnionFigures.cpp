// The month-end union reports' shared rules: the rows of a union transaction, the selection, the rates and
// table wages of a check, the parameter lines.
#include "reports/unions/MonthEndUnionFigures.h"

#include "core/definitions/Definitions.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

long unionOfTable(const PRUNTABL& t)
{
    const std::string digits = trim(t.UNIONID.view());
    return numeric(digits) ? long(val(digits).toInt()) : 0;
}

UnionTransactionRows rowsOfUnionTransaction(Session& s, const PRUNTRAN& u)
{
    UnionTransactionRows out;
    Alias<PRTRANS> check(s);
    check.TransID = static_cast<Long>(u.TRANSID);
    if ((out.checkFound = get(check, PRTR::KEYTRANSID) == err::None))
        out.check = check;
    Alias<PRUNTABL> table(s);
    table.TABLEID = u.UnionID;
    if ((out.tableFound = get(table, PRUT::KEYTABLEID) == err::None)) {
        out.table = table;
        out.unionNumber = unionOfTable(out.table);
    } else {
        out.table.TABLEID = u.UnionID;
    }
    Alias<PREMP> employee(s);
    employee.EmployeeID = u.EMPLOYEEID;
    if ((out.employeeFound = get(employee, PRE::KEYEMPLOYEEID) == err::None))
        out.employee = employee;
    else
        out.employee.EmployeeID = u.EMPLOYEEID;
    return out;
}

MonthEndSelection::MonthEndSelection(Session& s, const PRLIMITS& d, MonthEndReport report)
    : s_(s), d_(d), excludeExecutives_(executivesExcluded(s))
{
    const std::string basis = clip(d.Groups.view());
    checkDates_ = report == MonthEndReport::Detail ? !(basis.empty() || basis == "Period End Date") : basis == "Check Date";
    tableTo_ = d.REFTO.value().toInt();
    dateTo_ = d.DATETO;
    // The summary reads an upper bound of 0 as none.
    if (report == MonthEndReport::Summary) {
        if (tableTo_ == 0)
            tableTo_ = 9999999999LL;
        if (dateTo_.dayNumber() == 0)
            dateTo_ = Date(99999);
    }
}

bool MonthEndSelection::passes(const PRUNTRAN& u, const UnionTransactionRows& rows) const
{
    if (excludeExecutives_ && rows.employeeFound && rows.employee.Executive == 1)
        return false;
    if (d_.SELECTEDFP == 1 || d_.SELECTEDFP == 2) {
        if (!rows.tableFound)
            return false;
        if (d_.SELECTEDFP == 1 && (rows.unionNumber < d_.FPFROM || rows.unionNumber > d_.FPTO))
            return false;
        if (d_.SELECTEDFP == 2 && !inDefinitionList(s_, d_.LimitID, "UnionID", rows.unionNumber))
            return false;
    }
    if (d_.SELECTEDREF == 1 && (u.UnionID < d_.REFFROM.value().toInt() || u.UnionID > tableTo_))
        return false;
    if (d_.SELECTEDEMPLOYEES == 1 && (u.EMPLOYEEID < d_.EMPLOYEEFROM || u.EMPLOYEEID > d_.EMPLOYEETO))
        return false;
    if (d_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, d_.LimitID, "EmployeeID", long(u.EMPLOYEEID)))
        return false;
    if (d_.SELECTEDDATES == 1) {
        if (!rows.checkFound)
            return false;
        const PRTRANS dated = selectionCheck(s_, rows.check);
        const Date day = checkDates_ ? dated.CheckDate : dated.PeriodEndDate;
        if (day < d_.DATEFROM || day > dateTo_)
            return false;
    }
    return true;
}

CheckRates checkRates(const PRTRANS& t)
{
    auto rate = [](const Decimal& earnings, const Decimal& hours) {
        return hours.isZero() ? 0.0 : (earnings / hours).abs().toDouble();
    };
    CheckRates r{rate(t.RegEarnings, t.RegHours), rate(t.OvtEarnings, t.OvtHours),
                 rate(t.PremiumEarnings, t.PremiumHours)};
    if (r.regular == 0 && r.overtime == 0 && r.premium == 0)
        r.regular = rate(t.GrossPay, t.RegHours);
    return r;
}

TableWages tableWages(Session& s, ULong trans, UShort table, bool premium, bool amountLineHours)
{
    TableWages w;
    for (auto& line : walk(s, PRDET::KEYTRANSID).where(&PRDETAIL::TransID, Condition::Eq, static_cast<Long>(trans))) {
        if (line.FRTable != table)
            continue;
        const bool wages = !line.RegEarnings.isZero() || !line.OvtEarnings.isZero() || !line.PremiumEarnings.isZero();
        const LineHours worked = hoursWorked(line);
        if (!wages) {
            w.regEarnings += line.Amount;
            if (amountLineHours)
                w.regHours += worked.reg;
            continue;
        }
        w.regEarnings += line.RegEarnings;
        w.regHours += worked.reg;
        if (premium) {
            w.ovtEarnings += line.OvtEarnings;
            w.ovtHours += worked.ovt;
            w.premEarnings += line.PremiumEarnings;
            w.premHours += worked.prem;
        } else {
            w.ovtEarnings += Decimal(line.OvtEarnings) + line.PremiumEarnings;
            w.ovtHours += worked.ovt + worked.prem;
        }
    }
    return w;
}

bool tracksPremium(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    return next(sys) == err::None && sys.TRACKPREMIUM != 0;
}

std::string cutListLine(const std::string& text)
{
    std::string held = clip(cutTo(text, 100));
    if (len(held) <= 99)
        return held;
    for (long at = 90; at <= 100; ++at)
        if (sub(held, at, 1) == " ")
            return cutTo(sub(held, 1, at - 1) + "...", 100);
    return held;
}

std::vector<std::string> monthEndParameterLines(Session& s, const PRLIMITS& d, MonthEndReport report)
{
    std::vector<std::string> lines{"Payroll > Unions > Print Month-End Union Reports",
                                   "Report Title: " + clip(d.ReportTitle.view())};
    auto number = [](long n) { return std::to_string(n); };
    if (d.SELECTEDEMPLOYEES == 1)
        lines.push_back("Employees: " + number(d.EMPLOYEEFROM) + " TO " + number(d.EMPLOYEETO));
    if (d.SELECTEDREF == 1)
        lines.push_back("Tables: " + plain(d.REFFROM.value()) + " TO " + plain(d.REFTO.value()));
    if (d.SELECTEDFP == 1)
        lines.push_back("Unions: " + number(d.FPFROM) + " TO " + number(d.FPTO));
    if (d.SELECTEDDATES == 1) {
        const std::string basis = clip(d.Groups.view());
        const bool checkDates = report == MonthEndReport::Detail ? !(basis.empty() || basis == "Period End Date")
                                                                 : basis == "Check Date";
        lines.push_back(std::string(checkDates ? "Check Dates: " : "Period End Dates: ") + format(d.DATEFROM, "@d01") +
                        " TO " + format(d.DATETO, "@d01"));
    }
    if (report == MonthEndReport::Summary && d.INCLUDEFRINGES == 1)
        lines.push_back("Include Taxable Fringes");
    const std::string order = clip(d.PRINTORDER.view());
    if (order == "E" || (order == "F" && clip(d.REPORTTYPE.view()) != "D"))
        lines.push_back("Grouping by Employee");
    else if (order == "F")
        lines.push_back("Grouping by Fringe");
    if (executivesExcluded(s))
        lines.emplace_back(kExecutivesExcluded);
    auto members = [&](const char* kind, auto describe) {
        std::string text;
        for (auto& m : walk(s, LL::KEYLIMIT)
                           .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                           .where(&LIMLIST::LimitID, Condition::Eq, d.LimitID)
                           .where(&LIMLIST::ListName, Condition::Eq, std::string(kind)))
            text = cutTo(text + " (" + number(m.NumericValue) + ") " + describe(long(m.NumericValue)), 100);
        return text;
    };
    if (d.SELECTEDEMPLOYEES == 2)
        lines.push_back(cutListLine("Employees:" + members("EmployeeID", [&s](long n) {
                                        Alias<PREMP> e(s);
                                        e.EmployeeID = UShort(n);
                                        if (n <= 0 || n > 65535 || get(e, PRE::KEYEMPLOYEEID) != err::None)
                                            return std::string();
                                        return clip(e.FirstName.view()) + " " + clip(e.LastName.view());
                                    })));
    if (d.SELECTEDFP == 2)
        lines.push_back(cutListLine("Unions:" + members("UnionID", [&s](long n) {
                                        Alias<PRUNHD> u(s);
                                        u.UNIONID = UShort(n);
                                        if (n <= 0 || n > 65535 || get(u, PRUH::KEYUNIONID) != err::None)
                                            return std::string();
                                        return clip(u.Description.view());
                                    })));
    for (auto& l : lines)
        l = cutTo(l, 100);
    return lines;
}

void runMonthEndReport(Session& s, report::Report& r, const std::string& title,
                       const std::function<void(report::ReportFrame&, PRLIMITS&)>& work)
{
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s.REPORTFILTER)).value_or(0));
    auto& PRLIM = s.buffer<PRLIMITS>();
    const bool preview = definitionPrinting(s).PRINTPREVIEW != 0;
    report::runReport(
        s, r,
        {.title = title, .askPreview = preview, .preview = preview, .progressLine = "Calculating Totals",
         .emptyCheck = [&s] { return static_cast<long long>(records<PRUNTRAN>(s)); }},
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        [&](report::ReportFrame& f) {
            PRLIMITS d = PRLIM;
            work(f, d);
        });
}

std::string startMonthEndExport(Session& s, report::ReportFrame& f, const PRLIMITS& d, MonthEndReport report,
                                const std::string& title, const std::vector<std::vector<std::string>>& headings)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    const std::string company = next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
    s.EXPORTME = 0;
    report::reportState(s).RXQUEUE.clear();
    f.exportLine({company});
    f.exportLine({title});
    f.exportLine({});
    for (const auto& line : headings)
        f.exportLine(line);
    auto& limits = report::reportState(s).LIMIT;
    limits.fill({});
    const auto lines = monthEndParameterLines(s, d, report);
    for (std::size_t i = 0; i < lines.size() && i < limits.size(); ++i)
        limits[i] = lines[i];
    return company;
}

void monthEndPageTop(report::Band& header, const std::string& title, const std::string& company, const Date& runDate,
                     const Time& runTime, const std::string& unionName)
{
    using report::Align;
    using report::Rect;
    header.text("?COMPANYNAME", Rect{0, 20, 5500, 250}, [&company] { return company; }).font.size = 12;
    // The title right under the company's name, the union's name under the title: none over another.
    header.text("?REPORTTITLE", Rect{0, 205, 5500, 250}, title).font.size = 12;
    header.text("?REPORTRUNDATE", Rect{6500, 20, 1500, kMonthEndLine}, runDate, "@d1", Align::Right);
    header.text("?REPORTRUNTIME", Rect{6500, 20 + kMonthEndLine, 1500, kMonthEndLine}, runTime, "@t3", Align::Right);
    header.text("?UNIONNAME", Rect{0, 400, 8000, kMonthEndLine}, [&unionName] { return unionName; });
}

void monthEndFooter(Session& s, report::Report& r)
{
    using report::Align;
    using report::Rect;
    constexpr int line = kMonthEndLine;
    auto& footer = r.addBand("FOOTER", report::BandKind::PageFooter, 6 * line + 40);
    footer.line(0, 20, 8000, 20);
    footer.text("?PAGEPROMPT", Rect{6900, 40, 450, line}, std::string("Page:"), Align::Right);
    footer.pageNumberText("?REPORTPAGENO", Rect{7400, 40, 600, line}, [](int page) { return format(page, "@n4"); });
    for (int i = 0; i < 12; ++i)
        footer.text("?LIMIT" + std::to_string(i + 1), Rect{(i / 4) * 2680, 40 + line + (i % 4) * line, 2640, line},
                    [&s, i] { return report::reportState(s).LIMIT[std::size_t(i)]; })
            .fit = true;
    footer.text("?REPORTFOOTERMESSAGE", Rect{0, 40 + 5 * line, 8000, line}, std::string(), Align::Center);
}

} // namespace tespr
