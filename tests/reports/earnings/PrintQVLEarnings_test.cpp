// The payroll summary by hour class on a copy of the reporting company (a void and its reversal, an
// executive), with a week of unposted timesheets entered through the timesheet form: every column of every
// line checked against sums made here with SQL over PRTRANS, PRDETAIL, PRTDED and the unposted
// PRTIMHD/PRTIMDET, under several rate settings; the export lines read back against the report's column
// list; the selections; and the PDF read back.
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <gtest/gtest.h>

#include "core/definitions/Definitions.h"
#include "platform/report/Report.h"
#include "reports/earnings/EarningsDefinitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/checks/register/RegisterFixture.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/ReportingCompany.h"
#include "time/lines/TimesheetLines.h"
#include "time/timesheet/Timesheet.h"
#include "tests/support/SqlText.h"

namespace tespr {
namespace {

using namespace testing::posted;
using testing::reporting::executive;

const Date kFrom = Date::fromYmd(2025, 1, 1);
const Date kUnpostedWeek = Date::fromYmd(2025, 1, 26);
const Date kTo = Date::fromYmd(2025, 2, 1);      // the executive's week, posted in the third run
constexpr int kHours = 8, kDeductions = 10;
const std::vector<std::string> kHoursColumns{"Regular", "Overtime", "Swing", "Swing OT", "Vacation", "Holiday",
                                             "Special", "Total"};

// The export written from the report's column list: twenty fields to a line from the headings on, the
// name, eight hours, an empty field and ten deductions; numbers with two places, a leading minus, grouped.
struct ExportLayout {
    static void expectNumber(const std::string& cell)
    {
        bool ok = !cell.empty();
        std::size_t i = cell[0] == '-' ? 1 : 0;
        const auto point = cell.find('.');
        ok = ok && point != std::string::npos && cell.size() == point + 3;
        for (std::size_t j = i; ok && j < point; ++j)
            ok = std::isdigit(static_cast<unsigned char>(cell[j])) || (cell[j] == ',' && (point - j) % 4 == 0);
        EXPECT_TRUE(ok) << "not a number of the report: \"" << cell << "\"";
    }
    // Checks the whole export; answers the lines of the employees (H6, H7) by name and the totals line.
    static std::map<std::string, std::vector<std::string>> check(const Rows& rows, const std::string& company,
                                                                std::vector<std::string>& totals)
    {
        std::map<std::string, std::vector<std::string>> employees;
        EXPECT_GE(rows.size(), 8u);
        if (rows.size() < 8)
            return employees;
        EXPECT_EQ(rows[0], std::vector<std::string>{company});
        EXPECT_EQ(rows[1], std::vector<std::string>{"Payroll Summary Report"});
        EXPECT_EQ(rows[2], std::vector<std::string>{""});
        std::vector<std::string> groups(11);
        groups[1] = "Hours:";
        groups[10] = "Deductions:";
        EXPECT_EQ(rows[3], groups);
        EXPECT_EQ(rows[4].size(), 20u);
        EXPECT_EQ(rows[4][0], "Employee Name");
        EXPECT_EQ(std::vector<std::string>(rows[4].begin() + 1, rows[4].begin() + 9), kHoursColumns);
        EXPECT_EQ(rows[4][9], "");
        std::size_t i = 5;
        for (; i < rows.size() && !rows[i].empty() && rows[i][0] != "Totals:"; ++i) {
            const auto& r = rows[i];
            EXPECT_EQ(r.size(), 20u) << r[0];
            if (r.size() != 20)
                continue;
            EXPECT_EQ(r[9], "");
            if (r[1] == "(Salary)") {
                EXPECT_EQ(r[8], "(Salary)");
                for (int c = 2; c < 8; ++c)
                    EXPECT_EQ(r[std::size_t(c)], "");
            } else {
                for (int c = 1; c < 9; ++c)
                    expectNumber(r[std::size_t(c)]);
            }
            for (int c = 10; c < 20; ++c)
                expectNumber(r[std::size_t(c)]);
            employees[r[0]] = r;
        }
        EXPECT_LT(i, rows.size());
        if (i < rows.size()) {
            totals = rows[i];
            EXPECT_EQ(totals.size(), 20u);
            for (std::size_t c = 1; c < totals.size(); ++c)
                if (c != 9)
                    expectNumber(totals[c]);
        }
        return employees;
    }
};

// The check register's company gives the posted company with the report's own pages as the PDF, and the
// reading of an export with Python's csv module.
struct PayrollSummary : ::testing::Test, RegisterCompany {
    PayrollSummary() : RegisterCompany(testing::reporting::copyOfReportingCompany())
    {
        userRights(s).EXECPR = 1;
        timesheet(laborer, {1, 2, 3});
        timesheet(carpenter, {1, 2});
    }

    // An unposted week of the employee (in the next week's batch unless told), through the timesheet form:
    // eight hours on each of the given days in the shop.
    void timesheet(std::uint16_t employee, std::vector<int> days, Date weekEnd = kUnpostedWeek, UShort batchId = 2)
    {
        timesheetModule(s).PERIODENDDATE = weekEnd;
        auto& form = ui.on("UpdatePRTimHd").type("?ENTEREDEMPLOYEE", std::to_string(employee)).choose("?CURRENTTAB", "&Single Day");
        for (int day : days) {
            form.press("?INSERT");
            ui.on("UpdatePRTimDetDaily")
                .type("?PRTD:Date", format(weekEnd - 7 + day, "@d1"))
                .choose("?PRTD:DETAILTYPE", "G/L Account")
                .type("?PRTD:GLAccount", "5100")
                .type("?PRTD:REGHOURS", "8")
                .press("?OK");
        }
        form.press("?OK");
        // The carpenter's crew package is offered for her new timesheet; she enters her hours herself.
        if (employee == carpenter)
            ui.on("SelectPayPak").close();
        if (employee == carpenter)
            ui.expectMessage("Expired Document",
                             "Rosa Alvarez has a Forklift Certificate which expires in 13 days.  Are you sure you want "
                             "to enter this timesheet?", 1);
        auto& PRB = s.buffer<PRBATCH>();
        PRB.BatchID = batchId;
        ASSERT_EQ(get(s, PRB::KEYBATCHID), err::None);
        clear(On<PRTIMHD>(s));
        s.GLOBALREQUEST = InsertRecord;
        UpdatePRTimHd(s);
        ui.done();
    }

    ULong definition(std::function<void(PRLIMITS&)> limits = {})
    {
        PRLIMITS d{};
        d.USERID = clerkUser;
        d.Report = "Earnings Detail";
        d.ReportTitle = "Hour classes";
        d.LABELFORMAT = "M";
        d.PRINTORDER = "A";
        d.DATEFROM = kFrom;
        d.DATETO = kTo;
        d.CHECKDATETO = Date::fromYmd(2025, 1, 31);
        if (limits)
            limits(d);
        return company.add(d).LimitID;
    }

    // The summary of definition `id` through the previewer's export, as Python's csv module reads it.
    Rows exported(ULong id)
    {
        const auto file = company.folder() / "summary.txt";
        std::filesystem::remove(file);
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PrintQVLEarnings(s);
        ui.done();
        return csvRows(file.string());
    }

    std::string companyName() { return sqlRows(folder(), "SELECT COMPANYNAME FROM SYSTEMS LIMIT 1")[0][0]; }
    const std::filesystem::path& folder() const { return company.folder(); }
    PRLIMITS row(ULong id)
    {
        Alias<PRLIMITS> a(s);
        a.LimitID = id;
        EXPECT_EQ(get(a, PRLIM::KEYLIMITID), err::None);
        return a;
    }

    // Every figure of every active employee, summed here with SQL: the eight hours columns (by the class of
    // each line's rate against the employee's current rates, or of its ledger account) and the ten
    // deductions of the posted checks and unposted timesheets of the period.
    std::map<std::string, std::vector<Decimal>> expected(const PRLIMITS& d)
    {
        const std::string from = std::to_string(d.DATEFROM.dayNumber()), to = std::to_string(d.DATETO.dayNumber());
        std::map<std::string, std::vector<Decimal>> out;
        for (auto& e : sqlRows(folder(), "SELECT FullName FROM PREMP WHERE Status <> 0"))
            out[e[0]] = std::vector<Decimal>(kHours + kDeductions, Decimal::fromParts(0, 2));
        const std::string checks =
            "SELECT TransID, EmployeeID FROM PRTRANS WHERE PeriodEndDate BETWEEN " + from + " AND " + to +
            " AND NOT (FedWages = 0 AND NetPay >= 0)";
        // A repeating batch's timesheet whose period the batch posted is in that check.
        const std::string sheets =
            "SELECT h.TimesheetID, h.EmployeeID FROM PRTIMHD h WHERE h.ENDDATE BETWEEN " + from + " AND " + to +
            " AND NOT EXISTS (SELECT 1 FROM PRTRANS c JOIN PRBATCH b ON b.BatchID = CAST(h.BatchID AS INTEGER)"
            " WHERE b.REPEATING <> 0 AND c.EmployeeID = h.EmployeeID AND c.BatchID = h.BatchID"
            " AND c.PeriodEndDate = h.ENDDATE AND c.Voided = 0)";
        auto pairs = [](const char* file, const char* join, const char* h1, const char* r1, const char* h2,
                        const char* r2, const char* h3, const char* r3, const char* type, const char* account,
                        const char* where) {
            std::string sql;
            for (auto [h, r] : {std::pair{h1, r1}, {h2, r2}, {h3, r3}}) {
                if (!sql.empty())
                    sql += " UNION ALL ";
                sql += std::string("SELECT k.EmployeeID emp, l.") + type + " dt, l." + account + " acct, l." + h +
                       " h, l." + r + " r FROM " + file + " l JOIN k ON " + join + where;
            }
            return sql;
        };
        const std::string classes =
            "WITH k AS (" + checks + "), t AS (" + sheets + "), sys AS (SELECT VacationPay v, PensionPay p FROM SYSTEMS LIMIT 1), "
            "lines AS (" +
            pairs("PRDETAIL", "k.TransID = l.TransID", "RegHours", "RegRate", "OvtHours", "OvtRate", "PremiumHours",
                  "PremiumRate", "DetailType", "GLAccount", "") +
            " UNION ALL " +
            [&] {
                std::string s = pairs("PRTIMDET", "k.TimesheetID = l.TIMESHEETID", "REGHOURS", "REGRATE", "OVTHOURS",
                                      "OVTRATE", "PREMIUMHOURS", "PREMIUMRATE", "DETAILTYPE", "GLAccount",
                                      " WHERE l.RecordType = 1");
                // The timesheets' part reads the headers, not the checks.
                for (std::size_t at; (at = s.find("JOIN k ON k.TimesheetID")) != std::string::npos;)
                    s.replace(at, 23, "JOIN t k ON k.TimesheetID");
                return s;
            }() +
            ") SELECT e.FullName, CASE "
            "WHEN l.dt = 'G/L Account' AND l.acct <> '' AND l.acct = sys.v THEN 4 "
            "WHEN l.dt = 'G/L Account' AND l.acct <> '' AND l.acct = sys.p THEN 5 "
            "WHEN abs(l.r - e.RegularRate) <= 0.0100001 THEN 0 "
            "WHEN abs(l.r - e.OvertimeRate) <= 0.0100001 THEN 1 "
            "WHEN abs(l.r - 1.05 * e.RegularRate) <= 0.0100001 THEN 2 "
            "WHEN abs(l.r - 1.575 * e.RegularRate) <= 0.0100001 THEN 3 "
            "ELSE 6 END, SUM(l.h) FROM lines l JOIN PREMP e ON e.EmployeeID = l.emp, sys "
            "WHERE e.PayType = 'Hourly' AND e.Status <> 0 GROUP BY 1, 2";
        for (auto& r : sqlRows(folder(), classes)) {
            auto& line = out.at(r[0]);
            const Decimal h = Decimal::fromParts(std::stoll(r[2]), 2);
            line[std::size_t(std::stoi(r[1]))] += h;
            line[7] += h;
        }
        const std::string deductions =
            "WITH k AS (" + checks + "), t AS (" + sheets + "), "
            "g AS (SELECT t.TimesheetID id, t.EmployeeID emp, "
            "  COALESCE(SUM(CASE WHEN d.RecordType IN (1, 2) THEN ROUND(d.REGHOURS * d.REGRATE) + ROUND(d.OVTHOURS * d.OVTRATE)"
            "   + ROUND(d.PREMIUMHOURS * d.PREMIUMRATE) ELSE d.AMOUNT END), 0) gross, "
            "  COALESCE(SUM(CASE WHEN d.RecordType IN (1, 2) THEN d.REGHOURS + d.OVTHOURS + d.PREMIUMHOURS ELSE 0 END), 0) hours "
            "  FROM t LEFT JOIN PRTIMDET d ON d.TIMESHEETID = t.TimesheetID AND d.RecordType <> 5 AND d.NOSTANDARDDEDUCTIONS = 0 "
            "  GROUP BY t.TimesheetID) "
            "SELECT e.FullName, x.n, SUM(x.cents) FROM ("
            "  SELECT k.EmployeeID emp, d.DedNumber n, d.AMOUNT cents FROM PRTDED d JOIN k ON k.TransID = d.TransID "
            "  UNION ALL SELECT t.EmployeeID, d.DEDNUMBER, d.AMOUNT FROM PRTIMDET d JOIN t ON t.TimesheetID = d.TIMESHEETID"
            "   WHERE d.RecordType = 5 "
            "  UNION ALL SELECT g.emp, ed.DedNumber, CASE p.TYPE WHEN 'Percent of Gross' THEN ROUND(ed.RATE * g.gross / 100) "
            "   WHEN 'Amount per Hour' THEN ROUND(ed.RATE * g.hours) ELSE ROUND(ed.RATE * 100) END "
            "   FROM g JOIN PREMPD ed ON ed.EmployeeID = g.emp LEFT JOIN PRDED p ON p.DEDNUMBER = ed.DedNumber"
            ") x JOIN PREMP e ON e.EmployeeID = x.emp WHERE x.n BETWEEN 1 AND 10 AND e.Status <> 0 GROUP BY 1, 2";
        for (auto& r : sqlRows(folder(), deductions))
            out.at(r[0])[std::size_t(kHours + std::stoi(r[1]) - 1)] += Decimal::fromParts(std::llround(std::stod(r[2])), 2);
        return out;
    }

    void setRates(std::uint16_t employee, double regular, double overtime)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = employee;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.RegularRate = regular;
        e.OvertimeRate = overtime;
        ASSERT_EQ(put(e), err::None);
    }
    void setTimeOffAccounts(const char* vacation, const char* pension)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.VacationPay = vacation;
        sys.PensionPay = pension;
        ASSERT_EQ(put(sys), err::None);
    }
};

TEST_F(PayrollSummary, EveryColumnAgreesWithTheRowsSummedBySql)
{
    // The posted and unposted rates of the carpenter fall into other classes as her current rates change;
    // the shop and the handwritten check's accounts become the company's vacation and holiday pay.
    struct Case {
        const char* name;
        double regular, overtime;
        const char* vacation;
        const char* pension;
    } cases[] = {
        {"as entered", 40.25, 60.375, "", ""},
        {"job rates as swing and overtime", 44.29, 69.75, "", ""},
        {"job rates as swing and swing overtime", 44.29, 0, "", ""},
        {"time-off accounts", 46.5, 69.75, "5100", "6000"},
    };
    const ULong id = definition();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        setRates(carpenter, k.regular, k.overtime);
        setTimeOffAccounts(k.vacation, k.pension);
        std::vector<std::string> totals;
        const auto lines = ExportLayout::check(exported(id), companyName(), totals);
        const auto want = expected(row(id));
        ASSERT_EQ(lines.size(), want.size());
        std::vector<Decimal> sum(kHours + kDeductions, Decimal());
        for (const auto& [name, figures] : want) {
            SCOPED_TRACE(name);
            ASSERT_EQ(lines.count(name), 1u);
            const auto& line = lines.at(name);
            const bool salaried = line[1] == "(Salary)";
            EXPECT_EQ(salaried, sqlRows(folder(), "SELECT PayType FROM PREMP WHERE FullName = " + sqlText(name))[0][0] != "Hourly");
            for (int c = 0; c < kHours + kDeductions; ++c) {
                if (!salaried || c >= kHours) {
                    EXPECT_EQ(line[std::size_t(c < kHours ? c + 1 : c + 2)], money(figures[std::size_t(c)]))
                        << "column " << c;
                }
                sum[std::size_t(c)] += figures[std::size_t(c)];
            }
        }
        for (int c = 0; c < kHours + kDeductions; ++c)
            EXPECT_EQ(totals.at(std::size_t(c < kHours ? c + 1 : c + 2)), money(sum[std::size_t(c)])) << "total " << c;
        // The run counted something of each kind: posted and unposted hours, and standard deductions.
        EXPECT_FALSE(sum[7].isZero());
    }
}

TEST_F(PayrollSummary, TheUnpostedWeeksStandardDeductionsAreTakenAsThePostingWould)
{
    // The carpenter's unposted week: 16 hours at her rate. Her dues are 1.5 per cent of its gross, not 1.50;
    // the 401(k) is its flat 150.00; the deduction on net pay stays at its rate, the net being unknown.
    const auto sheet = sqlRows(folder(),
                               "SELECT SUM(ROUND(d.REGHOURS * d.REGRATE)) FROM PRTIMDET d JOIN PRTIMHD h ON h.TimesheetID = "
                               "d.TIMESHEETID WHERE h.EmployeeID = 101 AND d.RecordType = 1");
    const Decimal gross = Decimal::fromParts(std::llround(std::stod(sheet[0][0])), 2);
    ASSERT_FALSE(gross.isZero());
    const ULong id = definition([](PRLIMITS& d) { d.DATEFROM = kUnpostedWeek; });
    std::vector<std::string> totals;
    const auto lines = ExportLayout::check(exported(id), companyName(), totals);
    const auto& rosa = lines.at(fullName(s, carpenter));
    EXPECT_EQ(rosa[10], money((gross * Decimal("1.5") / Decimal(100)).round(2)));
    EXPECT_EQ(rosa[11], "150.00");
    EXPECT_EQ(rosa[12], "2.00");
    // The manager has no timesheet in that week: a line of zeros, shown as a salaried one.
    const auto& dana = lines.at(fullName(s, manager));
    EXPECT_EQ(dana[1], "(Salary)");
    for (std::size_t c = 10; c < 20; ++c)
        EXPECT_EQ(dana[c], "0.00");
}

TEST_F(PayrollSummary, ARepeatingBatchsTimesheetItAlreadyPostedIsNotCountedAgain)
{
    // A timesheet of the carpenter for the week the first run paid her from batch 1.
    const Date posted = Date::fromYmd(2025, 1, 18);
    timesheet(carpenter, {1}, posted, 1);
    const ULong id = definition([&](PRLIMITS& d) {
        d.DATEFROM = posted;
        d.DATETO = posted;
    });
    const std::string rosa = fullName(s, carpenter);
    const Decimal checkHours = sqlAmount(folder(), "SELECT SUM(d.RegHours + d.OvtHours + d.PremiumHours) FROM PRDETAIL d "
                                                   "JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.EmployeeID = 101 AND "
                                                   "t.PeriodEndDate = " + std::to_string(posted.dayNumber()));
    ASSERT_FALSE(checkHours.isZero());
    for (Byte repeating : {0, 1}) {
        SCOPED_TRACE(repeating ? "repeating" : "not repeating");
        Alias<PRBATCH> b(s);
        b.BatchID = 1;
        ASSERT_EQ(get(b, PRB::KEYBATCHID), err::None);
        b.REPEATING = repeating;
        ASSERT_EQ(put(b), err::None);
        std::vector<std::string> totals;
        const auto lines = ExportLayout::check(exported(id), companyName(), totals);
        EXPECT_EQ(lines.at(rosa)[8], money(repeating ? checkHours : checkHours + Decimal(8)));
        EXPECT_EQ(lines.at(rosa)[8], money(expected(row(id)).at(rosa)[7]));
    }
}

TEST_F(PayrollSummary, HeadingsNotesAndParametersFollowTheLayout)
{
    const std::string notes = "Paid early for the holiday; see the crew lead.";
    const ULong id = definition([&](PRLIMITS& d) { d.FieldList = notes; });
    const Rows rows = exported(id);
    std::vector<std::string> totals;
    ExportLayout::check(rows, companyName(), totals);
    // Heading k is deduction number k's abbreviation: 4 to 10 are not set up, so the fiftieth does not
    // stand in for the fourth.
    std::vector<std::string> headings{"DUES", "401K", "GIVE", "", "", "", "", "", "", ""};
    EXPECT_EQ(std::vector<std::string>(rows.at(4).begin() + 10, rows.at(4).end()), headings);
    EXPECT_EQ(totals.at(0), "Totals:");
    const auto at = std::find(rows.begin(), rows.end(), totals);
    ASSERT_NE(at, rows.end());
    const std::vector<std::vector<std::string>> rest(at + 1, rows.end());
    EXPECT_EQ(rest, (Rows{{"Notes:", notes}, {""}, {"Report Parameters:"}, {"Pay Period Ending: 2/01/25"},
                         {"Payroll Paid: 1/31/25"}}));
}

TEST_F(PayrollSummary, SelectionsChooseTheEmployees)
{
    const std::string rosa = fullName(s, carpenter), dana = fullName(s, manager), omar = fullName(s, laborer),
                      helen = fullName(s, executive);
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> limits;
        std::vector<std::string> listed;   // in print order, by sort name
        bool executivesHidden = false;
    };
    const std::vector<Case> cases{
        {"all active employees", {}, {rosa, omar, helen, dana}},
        {"a range by number", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.PRINTORDER = "N"; d.EMPLOYEEFROM = 102; d.EMPLOYEETO = 103; },
         {omar, dana}},
        // By name the range runs Haddad, Okafor, Park (inactive, never listed), Whitfield.
        {"a range by name, from the laborer to the manager",
         [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1; d.EMPLOYEEFROM = laborer; d.EMPLOYEETO = manager; }, {omar, helen, dana}},
        {"a list", [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; }, {rosa}},
        {"without the executive right", {}, {rosa, omar, dana}, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ULong id = definition(k.limits);
        company.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = carpenter});
        userRights(s).EXECPR = k.executivesHidden ? 0 : 1;
        const Rows rows = exported(id);
        std::vector<std::string> names;
        for (std::size_t i = 5; i < rows.size() && !rows[i].empty() && rows[i][0] != "Totals:"; ++i)
            names.push_back(rows[i][0]);
        EXPECT_EQ(names, k.listed);
        const bool excludedLine = std::find(rows.begin(), rows.end(), std::vector<std::string>{std::string(kExecutivesExcluded)}) != rows.end();
        EXPECT_EQ(excludedLine, k.executivesHidden);
    }
}

TEST_F(PayrollSummary, ThePdfShowsTheSummary)
{
    const ULong id = definition();
    const auto file = folder() / "Payroll Summary.pdf";
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(file.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    PrintQVLEarnings(s);
    ui.done();
    EXPECT_EQ(s.PDFFILENAME, file.string());
    EXPECT_EQ(runTool({"qpdf", "--check", file.string()}).exit, 0);
    const std::string text = pdfText(file.string());
    for (const std::string& shown : {std::string("Payroll Summary Report"), fullName(s, carpenter), fullName(s, laborer),
                                     std::string("(Salary)"), std::string("DUES"), std::string("Totals"),
                                     std::string("Pay Period Ending: 2/01/25")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    // The laborer's unposted 24 hours and his posted 40 are his total.
    const auto want = expected(row(id));
    EXPECT_NE(text.find(money(want.at(fullName(s, laborer))[7])), std::string::npos);
}

} // namespace
} // namespace tespr
