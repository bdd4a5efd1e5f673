// The certified payroll report of the job company, job by job and week by week: the contractor's report read
// back from its export lines and Form WH-347 from its printed pages, each line against sums made here in SQL
// over the posted lines (hours per day, rate, gross, the check's withholding and net pay), each job total
// against the sums of its checks (a check counted once however many crafts it pays), the void, the week
// without work, the statement rows the run gathers, and the run's refusals and stops.
#include "tests/reports/certified/CertifiedRun.h"

#include <algorithm>
#include <optional>

#include "reports/certified/CertifiedPages.h"
#include "reports/certified/CraftLines.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr::certifiedtests {
namespace {

// A number as the report writes it, thousands grouped by commas.
Decimal number(const std::string& text)
{
    std::string digits;
    for (char ch : text)
        if (ch != ',')
            digits += ch;
    return digits.empty() ? Decimal() : Decimal(digits);
}

// One job and week of the contractor report's export.
struct ExportedWeek {
    std::string job, periodEnd;
    std::map<std::pair<std::string, std::string>, Cells> regular, overtime;   // by employee name and craft
    // The items under each craft line: text (C15) and amount (C17), the deduction heading with no amount.
    std::map<std::pair<std::string, std::string>, std::vector<std::pair<std::string, std::string>>> items;
    Cells totalsHeading, totals, totalsOvertime;
    bool noWork = false;
};

std::vector<ExportedWeek> readWeeks(const std::vector<Cells>& lines)
{
    std::vector<ExportedWeek> weeks;
    std::string employee;
    const std::string title = "Certification Report for Period Ending ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Cells& l = lines[i];
        auto cell = [&](std::size_t n) { return n <= l.size() ? l[n - 1] : std::string(); };
        if (l.size() == 1 && l[0].starts_with(title)) {
            weeks.push_back({});
            weeks.back().periodEnd = l[0].substr(title.size());
        } else if (cell(7).starts_with("Job: (") && !weeks.empty()) {
            weeks.back().job = cell(7).substr(6, cell(7).find(')') - 6);
        } else if (l.size() == 5 && !l[0].empty()) {
            employee = l[0];
        } else if (cell(1) == "Craft:" && cell(3) == "Regular:") {
            weeks.back().regular[{employee, cell(2)}] = l;
            weeks.back().overtime[{employee, cell(2)}] = lines.at(i + 1);
            auto& items = weeks.back().items[{employee, cell(2)}];
            for (std::size_t j = i + 2; j < lines.size() && lines[j].size() >= 15 && !lines[j][14].empty(); ++j)
                items.emplace_back(lines[j][14], lines[j].size() >= 17 ? lines[j][16] : std::string());
        } else if (l.size() == 1 && l[0] == "Totals this Job") {
            // A week without work prints its (zero) totals before its note, after the previous week's page.
            if (weeks.empty() || !weeks.back().totals.empty())
                weeks.push_back({});
            weeks.back().totalsHeading = lines.at(i + 1);
            weeks.back().totals = lines.at(i + 2);
            weeks.back().totalsOvertime = lines.at(i + 3);
        } else if (cell(11) == "No Work Performed") {
            weeks.back().noWork = true;
        }
    }
    return weeks;
}

struct ReportRun : CertifiedRun {
    // The names the report prints by employee number.
    std::map<std::string, std::string> names()
    {
        std::map<std::string, std::string> out;
        for (auto& r : rows("SELECT EmployeeID, FullName FROM PREMP"))
            out[r[0]] = r[1];
        return out;
    }
    // The checks that have qualifying lines on the job in the week, each once.
    std::string checksOf(const std::string& job, Date end)
    {
        return "FROM PRTRANS WHERE TransID IN (SELECT d.TransID " + postedLines(job, end) + ")";
    }
};

TEST_F(ReportRun, ContractorLinesAndTotalsAreThePostedLinesOfEachJobWeek)
{
    const ULong id = definition("C", day(1, 18), day(2, 8));
    run(id);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto weeks = readWeeks(exported());
    const auto name = names();

    struct Week {
        const char* job;
        Date end;
    };
    std::vector<Week> expected;
    // Every week of the range of both jobs, in job order: each gets its page (a week without work too).
    for (const char* job : {californiaJob, nevadaJob})
        for (Date end : {day(1, 18), day(1, 25), day(2, 1), day(2, 8)})
            expected.push_back({job, end});
    ASSERT_EQ(weeks.size(), expected.size());
    int worked = 0, idle = 0;
    Decimal cashFringes;
    for (std::size_t w = 0; w < weeks.size(); ++w) {
        const ExportedWeek& got = weeks[w];
        const Week want = expected[w];
        SCOPED_TRACE(std::string(want.job) + " week ending " + format(want.end, "@d1"));
        const std::string lines = postedLines(want.job, want.end);
        const auto crafts = rows("SELECT d.EmployeeID, d.CertID, COUNT(DISTINCT d.TransID) " + lines +
                                 " GROUP BY d.EmployeeID, d.CertID");
        EXPECT_EQ(got.noWork, crafts.empty());
        if (crafts.empty()) {
            ++idle;
            EXPECT_TRUE(got.regular.empty());
            continue;
        }
        ++worked;
        EXPECT_EQ(got.job, want.job);
        EXPECT_EQ(got.periodEnd, trim(format(want.end, "@d1")));
        EXPECT_EQ(got.regular.size(), crafts.size()) << "one craft line per employee, check and craft";
        for (const auto& k : crafts) {
            ASSERT_EQ(k[2], "1") << "each employee has one check a week on the job";
            const std::string who = " AND d.EmployeeID = " + k[0] + " AND d.CertID = '" + k[1] + "'";
            const auto at = got.regular.find({name.at(k[0]), k[1]});
            ASSERT_NE(at, got.regular.end()) << name.at(k[0]) << " " << k[1];
            const Cells& line = at->second;
            const Cells& ot = got.overtime.at({name.at(k[0]), k[1]});
            for (int i = 0; i < 7; ++i) {
                const std::string on = " AND d.Date = " + dayNumber(want.end - 6 + i);
                EXPECT_EQ(line.at(3 + i), amount(sql("SELECT SUM(d.RegHours) " + lines + who + on))) << "day " << i + 1;
                EXPECT_EQ(ot.at(3 + i), amount(sql("SELECT SUM(d.OvtHours + d.PremiumHours) " + lines + who + on)));
            }
            const Decimal hours = sql("SELECT SUM(d.RegHours) " + lines + who);
            const Decimal regular = sql("SELECT SUM(CASE WHEN d.RecordType = 6 THEN d.Amount ELSE d.RegEarnings END) " + lines + who);
            const Decimal gross = regular + sql("SELECT SUM(d.OvtEarnings + d.PremiumEarnings) " + lines + who) +
                                  sql("SELECT SUM(CASE WHEN d.RecordType = 3 THEN d.Amount ELSE 0 END) " + lines + who);
            EXPECT_EQ(line.at(10), amount(hours));
            EXPECT_EQ(line.at(11), amount(hours.isZero() ? Decimal() : (regular / hours).round(4)));
            EXPECT_EQ(line.at(12), amount(gross));
            const std::string check = "FROM PRTRANS WHERE TransID = (SELECT d.TransID " + lines + who + " LIMIT 1)";
            // The gross is what the check paid: its pay and the fringes paid to the employee in cash.
            EXPECT_EQ(line.at(13), amount(sql("SELECT GrossPay + FREmpleTotal " + check)));
            EXPECT_EQ(line.at(14), amount(sql("SELECT Federal " + check)));
            EXPECT_EQ(line.at(15), amount(sql("SELECT State " + check)));
            EXPECT_EQ(line.at(16), amount(sql("SELECT Local + SDIWithheld " + check)));
            EXPECT_EQ(line.at(17), amount(sql("SELECT SSWithheld + MCWithheld " + check)));
            EXPECT_EQ(line.at(19), amount(sql("SELECT NetPay " + check)));
            // Other deductions: gross, cash fringes and non-taxable pay less net pay and the withholdings,
            // never below nought.
            EXPECT_EQ(line.at(18), amount(sql("SELECT GrossPay + FREmpleTotal + NonTaxPay - NetPay - SSWithheld - "
                                              "MCWithheld - State - Federal - Local - SDIWithheld " + check)));
            EXPECT_GE(number(line.at(18)), Decimal());
            cashFringes += sql("SELECT FREmpleTotal " + check);
        }
        // The totals: every line's hours and gross, every check's amounts once.
        const std::string checks = checksOf(want.job, want.end);
        EXPECT_EQ(got.totalsHeading.at(0), std::to_string(rows("SELECT DISTINCT d.EmployeeID " + lines).size()) + " Employees");
        EXPECT_EQ(got.totals.at(10), amount(sql("SELECT SUM(d.RegHours) " + lines)));
        EXPECT_EQ(got.totalsOvertime.at(10), amount(sql("SELECT SUM(d.OvtHours + d.PremiumHours) " + lines)));
        EXPECT_EQ(got.totals.at(13), amount(sql("SELECT SUM(GrossPay + FREmpleTotal) " + checks)));
        EXPECT_EQ(got.totals.at(14), amount(sql("SELECT SUM(Federal) " + checks)));
        EXPECT_EQ(got.totals.at(15), amount(sql("SELECT SUM(State) " + checks)));
        EXPECT_EQ(got.totals.at(17), amount(sql("SELECT SUM(SSWithheld + MCWithheld) " + checks)));
        EXPECT_EQ(got.totals.at(18), amount(sql("SELECT SUM(GrossPay + FREmpleTotal - NetPay) " + checks)));
        EXPECT_EQ(got.totals.at(19), amount(sql("SELECT SUM(NetPay) " + checks)));
        EXPECT_EQ(number(got.totals.at(13)) - number(got.totals.at(18)), number(got.totals.at(19)))
            << "net pay = gross - deductions";
    }
    EXPECT_EQ(worked, 5);
    EXPECT_GT(cashFringes, Decimal()) << "the laborer's vacation, paid in cash on LAKEPS";
    EXPECT_EQ(idle, 3);

    // The void: the laborer's check of 5 February and its reversal add nothing; he has no line that week.
    const auto voided = rows("SELECT COUNT(*) FROM PRTRANS WHERE EmployeeID = " + std::to_string(voidedEmployee) +
                             " AND Voided <> 0");
    ASSERT_EQ(voided.at(0).at(0), "2");
    for (const ExportedWeek& w : weeks)
        if (w.periodEnd == trim(format(day(2, 1), "@d1"))) {
            for (const auto& [key, line] : w.regular)
                EXPECT_NE(key.first, name.at(std::to_string(voidedEmployee))) << w.job;
        }

    // The jobs reported for the first time got their first payroll number; the statement rows of the run:
    // one per job and week, the weeks without work marked.
    EXPECT_EQ(rows("SELECT PayrollNumber FROM JCHEADER ORDER BY JOBID"), (std::vector<std::vector<std::string>>{{"1"}, {"1"}}));
    const auto& scq = certified::statementData(s).SCQ;
    EXPECT_EQ(scq.size(), 8u);
    EXPECT_EQ(std::count_if(scq.begin(), scq.end(), [](const auto& r) { return r.NOWORK == 1; }), 3);
    EXPECT_EQ(certifiedRunJobs(s).NWQ.size(), 3u);
    EXPECT_TRUE(prompts.empty()) << "a range of weeks without a statement asks for no payroll number";
}

// Column (x) bounds and row (y) bounds of the WH-347 pages, from the form's own rules.
struct FormPage {
    std::vector<int> columns;   // the left edges of the 21 columns, then the right edge of the last
    std::vector<int> rows;      // the rules under the heading, from the first employee row down
    const report::PageMetafile* page;

    explicit FormPage(const report::PageMetafile& p) : page(&p)
    {
        int right = 0, left = 1 << 30, top = 0;
        for (const auto& item : p.items)
            if (const auto* l = std::get_if<report::LineItem>(&item); l && l->y1 == l->y2 && l->x2 - l->x1 > 10000) {
                rows.push_back(l->y1);
                left = std::min(left, l->x1), right = std::max(right, l->x2);
            }
        std::sort(rows.begin(), rows.end());
        top = rows.front();
        columns.push_back(left);
        for (const auto& item : p.items)
            if (const auto* l = std::get_if<report::LineItem>(&item); l && l->x1 == l->x2 && l->y1 < top && l->y2 >= rows.back())
                columns.push_back(l->x1);
        columns.push_back(right);
        std::sort(columns.begin(), columns.end());
        columns.erase(std::unique(columns.begin(), columns.end()), columns.end());
    }
    // The texts of a row's cell: 0 the upper (straight time) part, 1 the lower (overtime) part.
    std::string cell(std::size_t row, std::size_t column, int part = -1) const
    {
        std::string out;
        for (const report::TextItem* t : page->texts()) {
            const int x = t->align == report::Align::Right ? t->x - 1 : t->x + 1;
            if (x < columns[column] || x >= columns[column + 1] || t->y < rows[row] || t->y >= rows[row + 1])
                continue;
            const bool upper = t->y < (rows[row] + rows[row + 1]) / 2 - 60;
            if (part >= 0 && upper != (part == 0))
                continue;
            if (!out.empty())
                out += ' ';
            out += trim(t->text);
        }
        return out;
    }
    static Decimal number(const std::string& text) { return certifiedtests::number(text); }
};

enum Column347 {
    Name, Exemptions, Classification, OtSt, Day1, Total = Day1 + 7, Rate, Gross, Fica, Withholding, Deduction3,
    Deduction4, Other, TotalDeductions, Net
};

TEST_F(ReportRun, Wh347RowsAreThePostedLinesAndAddUpToTheJobTotals)
{
    const ULong id = definition("W", day(2, 1), day(2, 8), [](PRLIMITS& d) { d.PRINTINACTIVE = 0; });
    run(id);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& pages = printer->jobs[0].pages;
    // CIVIC's month-end week, then LAKEPS's two weeks; CIVIC's week without work gets no page.
    const std::vector<std::pair<const char*, Date>> weeks = {{californiaJob, day(2, 1)}, {nevadaJob, day(2, 1)}, {nevadaJob, day(2, 8)}};
    ASSERT_EQ(pages.size(), weeks.size());
    Decimal cashFringes;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        const auto& [job, end] = weeks[p];
        SCOPED_TRACE(std::string(job) + " week ending " + format(end, "@d1"));
        const FormPage form(pages[p]);
        ASSERT_EQ(form.columns.size(), 22u);
        ASSERT_EQ(form.rows.size(), 9u);
        const std::string lines = postedLines(job, end);
        std::map<int, Decimal> sums;
        std::size_t found = 0;
        std::size_t totalsRow = form.rows.size();
        for (std::size_t r = 0; r + 1 < form.rows.size(); ++r) {
            const std::string who = form.cell(r, Name);
            if (who.starts_with("Job Totals")) {
                totalsRow = r;
                break;
            }
            if (who.empty())
                continue;
            ++found;
            const std::string number = who.substr(who.find('(') + 1, who.find(')') - who.find('(') - 1);
            const std::string craft = form.cell(r, Classification).substr(form.cell(r, Classification).rfind(' ') + 1);
            const std::string of = " AND d.EmployeeID = " + number + " AND d.CertID = '" + craft + "'";
            for (int i = 0; i < 7; ++i) {
                const std::string on = " AND d.Date = " + dayNumber(end - 6 + i);
                EXPECT_EQ(FormPage::number(form.cell(r, Day1 + i, 0)), sql("SELECT SUM(d.RegHours) " + lines + of + on));
                EXPECT_EQ(FormPage::number(form.cell(r, Day1 + i, 1)),
                          sql("SELECT SUM(d.OvtHours + d.PremiumHours) " + lines + of + on));
            }
            const Decimal hours = sql("SELECT SUM(d.RegHours) " + lines + of);
            EXPECT_EQ(FormPage::number(form.cell(r, Total, 0)), hours);
            if (!hours.isZero()) {
                EXPECT_EQ(FormPage::number(form.cell(r, Rate, 0)),
                          (sql("SELECT SUM(d.RegEarnings) " + lines + of) / hours).round(3));
            }
            EXPECT_EQ(FormPage::number(form.cell(r, Gross, 0)),
                      sql("SELECT SUM(d.RegEarnings + d.OvtEarnings + d.PremiumEarnings) " + lines + of)) << "this project";
            const std::string check = "FROM PRTRANS WHERE TransID = (SELECT d.TransID " + lines + of + " LIMIT 1)";
            const Decimal allWork = FormPage::number(form.cell(r, Gross, 1));
            EXPECT_EQ(allWork, sql("SELECT GrossPay + FREmpleTotal + NonTaxPay " + check)) << "all work";
            EXPECT_GE(FormPage::number(form.cell(r, Other)), Decimal()) << "a cash fringe is no negative deduction";
            cashFringes += sql("SELECT FREmpleTotal " + check);
            EXPECT_EQ(FormPage::number(form.cell(r, Fica)), sql("SELECT SSWithheld + MCWithheld " + check));
            EXPECT_EQ(FormPage::number(form.cell(r, Withholding)), sql("SELECT Federal + State + Local " + check));
            EXPECT_EQ(FormPage::number(form.cell(r, Net)), sql("SELECT NetPay " + check));
            Decimal deductions;
            for (int col : {Fica, Withholding, Deduction3, Deduction4, Other})
                deductions += FormPage::number(form.cell(r, col));
            EXPECT_EQ(deductions, FormPage::number(form.cell(r, TotalDeductions))) << "the deductions add up";
            EXPECT_EQ(allWork - FormPage::number(form.cell(r, TotalDeductions)), FormPage::number(form.cell(r, Net)))
                << "net = gross - deductions";
            for (int col = Day1; col <= Net; ++col)
                for (int part : {0, 1})
                    if (col != Rate)
                        sums[col * 2 + part] += FormPage::number(form.cell(r, col, part));
        }
        EXPECT_EQ(found, rows("SELECT DISTINCT d.EmployeeID, d.CertID " + lines).size());
        ASSERT_LT(totalsRow, form.rows.size()) << "the job totals row";
        for (int col = Day1; col <= Net; ++col)
            for (int part : {0, 1})
                if (col != Rate) {
                    EXPECT_EQ(FormPage::number(form.cell(totalsRow, col, part)), sums[col * 2 + part])
                        << "column " << col << " part " << part;
                }
        const std::string checks = "FROM PRTRANS WHERE TransID IN (SELECT d.TransID " + lines + ")";
        EXPECT_EQ(FormPage::number(form.cell(totalsRow, Net)), sql("SELECT SUM(NetPay) " + checks));
        EXPECT_EQ(FormPage::number(form.cell(totalsRow, Gross, 1)),
                  sql("SELECT SUM(GrossPay + FREmpleTotal + NonTaxPay) " + checks));
    }
    EXPECT_GT(cashFringes, Decimal()) << "the laborer's vacation, paid in cash on LAKEPS";
}

TEST(CertifiedDayLabels, DatesOrWeekdayLettersWithTheMonthAndDay)
{
    const std::pair<Date, const char*> days[] = {{day(1, 26), "S 01/26"}, {day(1, 27), "M 01/27"}, {day(1, 28), "T 01/28"},
                                                 {day(1, 29), "W 01/29"}, {day(1, 30), "T 01/30"}, {day(1, 31), "F 01/31"},
                                                 {day(2, 1), "S 02/01"}};
    for (const auto& [d, label] : days) {
        EXPECT_EQ(certified::dayLabel(d, true), label);
        EXPECT_EQ(certified::dayLabel(d, false), format(d, "@d01"));
    }
    EXPECT_EQ(certified::dayLabel(day(2, 1), false), "02/01/25");
    EXPECT_EQ(certified::weekdayName(day(1, 26)), "Sun");
    EXPECT_EQ(certified::weekdayName(day(2, 1)), "Sat");
    const std::array<std::string, 8> named{"White label", "", "", "", "", "", "", ""}, blank{};
    EXPECT_EQ(certified::ethnicityText("Caucasian", named), "White");
    EXPECT_EQ(certified::ethnicityText("Caucasian", blank), "Caucasian");
    EXPECT_EQ(certified::ethnicityText("Martian", named), "Martian");
    EXPECT_EQ(certified::ethnicityText("", named), "");
}

// A check that pays two crafts on one job: its taxes, net pay and deductions are the job's once, on the
// contractor report, on the WH-347 and in the statement rows.
TEST_F(ReportRun, ACheckSplitOverTwoCraftsCountsOnceInTheTotalsAndTheStatement)
{
    splitCarpentersCheck();
    const std::string lines = postedLines(californiaJob, day(2, 1));
    ASSERT_EQ(rows("SELECT DISTINCT d.CertID " + lines).size(), 2u);
    const auto checks = rows("SELECT DISTINCT d.TransID " + lines);
    ASSERT_EQ(checks.size(), 1u) << "the laborer's check of the week is void: the carpenter's alone is left";
    const std::string check = "FROM PRTRANS WHERE TransID = " + checks[0][0];

    for (const char* type : {"C", "W"}) {
        SCOPED_TRACE(type);
        const ULong id = definition(type, day(2, 1), day(2, 1), [](PRLIMITS& d) {
            onlyJob(d, californiaJob);
        });
        printer->jobs.clear();
        prompts.clear();
        run(id);
        ui.done();
        EXPECT_EQ(prompts, std::vector<std::string>{"UPDATEPAYROLLNUMBER@F"}) << "a one-week run offers the next number";
        const auto& scq = certified::statementData(s).SCQ;
        ASSERT_EQ(scq.size(), 1u);
        EXPECT_EQ(scq[0].FED, sql("SELECT Federal " + check));
        EXPECT_EQ(scq[0].FICA, sql("SELECT SSWithheld + MCWithheld " + check));
        EXPECT_EQ(scq[0].STATE, sql("SELECT State " + check));
        const auto& dq = certified::statementData(s).DQ;
        EXPECT_EQ(dq.size(), rows("SELECT DedNumber FROM PRTDED WHERE TransID = " + checks[0][0]).size());
        for (const auto& d : dq)
            EXPECT_EQ(d.DQAMOUNT, sql("SELECT SUM(AMOUNT) FROM PRTDED WHERE TransID = " + checks[0][0] +
                                      " AND DedNumber = " + std::to_string(d.DQDEDUCTIONID)));
        if (std::string(type) == "C") {
            const auto weeks = readWeeks(exported());
            ASSERT_EQ(weeks.size(), 1u);
            const ExportedWeek& w = weeks[0];
            ASSERT_EQ(w.regular.size(), 2u);
            // The check's gross and net show on both lines, its FICA and other deductions on the first.
            Decimal fica;
            for (const auto& [key, line] : w.regular) {
                EXPECT_EQ(line.at(13), amount(sql("SELECT GrossPay " + check)));
                EXPECT_EQ(line.at(19), amount(sql("SELECT NetPay " + check)));
                fica += number(line.at(17));
            }
            EXPECT_EQ(fica, sql("SELECT SSWithheld + MCWithheld " + check));
            EXPECT_EQ(w.totals.at(13), amount(sql("SELECT GrossPay " + check)));
            EXPECT_EQ(w.totals.at(14), amount(sql("SELECT Federal " + check)));
            EXPECT_EQ(w.totals.at(18), amount(sql("SELECT GrossPay - NetPay " + check)));
            EXPECT_EQ(w.totals.at(19), amount(sql("SELECT NetPay " + check)));
        } else {
            ASSERT_EQ(printer->jobs.size(), 1u);
            const FormPage form(printer->jobs[0].pages.at(0));
            EXPECT_EQ(FormPage::number(form.cell(0, Net)) + FormPage::number(form.cell(1, Net)), sql("SELECT NetPay " + check));
            EXPECT_TRUE(form.cell(1, Net).empty()) << "the check's columns are on its first line";
            EXPECT_EQ(form.cell(2, Name), "Job Totals");
            EXPECT_EQ(FormPage::number(form.cell(2, Net)), sql("SELECT NetPay " + check));
            EXPECT_EQ(FormPage::number(form.cell(2, Withholding)), sql("SELECT Federal + State + Local " + check));
        }
    }
}

TEST_F(ReportRun, ADefinitionWithoutAFirstDateIsRefused)
{
    const ULong id = definition("C", Date(), Date());
    s.REPORTFILTER = std::to_string(id);
    ui.expectMessage("Certification Report",
                     "This report has no first Pay Period End Date.|Enter the date it starts from and print it again.");
    PrintCertifiedReportLand(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(ui.previews.empty());
}

// An employee numbered above 57599 is in a range whose end was left open.
TEST_F(ReportRun, AnOpenEmployeeRangeReachesTheLastEmployeeNumber)
{
    constexpr UShort renumbered = 60000;
    {
        auto& e = s.buffer<PREMP>();
        e.EmployeeID = apprentice;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        e.EmployeeID = renumbered;
        ASSERT_EQ(put(On<PREMP>(s)), err::None);
        auto& d = s.buffer<PRDETAIL>();
        for (auto& line : walk(s, PRDET::KEYTRANSID).where(&PRDETAIL::EmployeeID, Condition::Eq, apprentice)) {
            (void)line;
            d.EmployeeID = renumbered;
            ASSERT_EQ(put(On<PRDETAIL>(s)), err::None);
        }
    }
    const ULong id = definition("C", day(2, 8), day(2, 8), [](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = 100;
        d.EMPLOYEETO = 0;
        onlyJob(d, nevadaJob);
    });
    run(id);
    ui.done();
    const auto weeks = readWeeks(exported());
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_TRUE(weeks[0].regular.contains({"Eli Navarro", apprenticeCraft}));
    EXPECT_EQ(weeks[0].totalsHeading.at(0), "3 Employees");
}

// A selection on an employee's user-defined field is tested on each of his lines, his later lines of the
// week too (read between other employees' lines): every day of the one employee it keeps is there.
TEST_F(ReportRun, AnEmployeeUserFieldSelectionKeepsEveryLineOfTheEmployeesItPasses)
{
    {
        Alias<PREMP> e(s);
        e.EmployeeID = apprentice;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.UD1 = "Crew A";
        ASSERT_EQ(put(e), err::None);
    }
    const ULong id = definition("C", day(2, 8), day(2, 8), [](PRLIMITS& d) { onlyJob(d, nevadaJob); });
    c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "PREmpUD", .StringValue = "crew a", .NumericValue = 1});
    run(id);
    ui.done();
    const auto weeks = readWeeks(exported());
    ASSERT_EQ(weeks.size(), 1u);
    EXPECT_EQ(weeks[0].totalsHeading.at(0), "1 Employees");
    const std::string lines = postedLines(nevadaJob, day(2, 8));
    ASSERT_GT(rows("SELECT DISTINCT d.EmployeeID " + lines).size(), 1u) << "the week has others' lines between his";
    const auto crafts = rows("SELECT DISTINCT d.CertID " + lines + " AND d.EmployeeID = " + std::to_string(apprentice));
    ASSERT_EQ(crafts.size(), 1u);
    const auto at = weeks[0].regular.find({names().at(std::to_string(apprentice)), crafts[0][0]});
    ASSERT_NE(at, weeks[0].regular.end());
    const std::string his = " AND d.EmployeeID = " + std::to_string(apprentice);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(at->second.at(3 + i),
                  amount(sql("SELECT SUM(d.RegHours) " + lines + his + " AND d.Date = " + dayNumber(day(2, 8) - 6 + i))))
            << "day " << i + 1;
    EXPECT_EQ(weeks[0].totals.at(10), amount(sql("SELECT SUM(d.RegHours) " + lines + his)));
}

// Fringes in the rate, itemized fringes, deductions and the employer's accruals under each line.
TEST_F(ReportRun, ItemizedFringesDeductionsAndAccrualsAreTheChecksOwn)
{
    const ULong id = definition("C", day(2, 8), day(2, 8), [](PRLIMITS& d) {
        onlyJob(d, nevadaJob);
        d.INCLUDEUNIONFRINGES = 1;
        d.INCLUDEFRINGES = 1;
        d.INCLUDEDEDUCTIONSUMMARY = 1;
    });
    run(id);
    ui.done();
    const auto weeks = readWeeks(exported());
    ASSERT_EQ(weeks.size(), 1u);
    const auto name = names();
    const std::string lines = postedLines(nevadaJob, day(2, 8));
    const auto crafts = rows("SELECT d.EmployeeID, d.CertID, d.TransID " + lines + " GROUP BY d.EmployeeID, d.CertID");
    ASSERT_EQ(crafts.size(), 3u);
    for (const auto& k : crafts) {
        SCOPED_TRACE(name.at(k[0]));
        const std::string of = lines + " AND d.EmployeeID = " + k[0] + " AND d.CertID = '" + k[1] + "'";
        const Cells& line = weeks[0].regular.at({name.at(k[0]), k[1]});
        const Decimal earned = sql("SELECT SUM(d.RegEarnings + d.OvtEarnings + d.PremiumEarnings) " + of);
        const Decimal fringes = sql("SELECT SUM(d.FRTotal + d.TaxableFRTotal) " + of);
        EXPECT_EQ(line.at(12), amount(earned + fringes)) << "the gross takes the fringes in";
        if (sql("SELECT SUM(d.OvtHours + d.PremiumHours) " + of).isZero()) {
            const Decimal hours = sql("SELECT SUM(d.RegHours) " + of);
            EXPECT_EQ(line.at(11), amount(((earned + fringes) / hours).round(4))) << "the rate too";
        }
        std::vector<std::pair<std::string, std::string>> want;
        // The employer's fringes of the union tables the check's lines on the job and week were paid on.
        for (auto& f : rows("SELECT f.Description, u.AMOUNT FROM PRUNTRAN u JOIN PRFRINGE f ON f.FRINGEID = u.FringeID "
                            "WHERE u.TRANSID = " + k[2] + " AND u.PAIDBY = 'Employer' AND u.UnionID IN (SELECT d.FRTable " +
                            lines + " AND d.TransID = " + k[2] + ") ORDER BY u.RECORDID"))
            want.emplace_back(f[0], amount(Decimal::fromParts(std::stoll(f[1]), 2)));
        ASSERT_FALSE(want.empty());
        // The deductions and accruals, under their heading when there are any.
        std::vector<std::pair<std::string, std::string>> deductions;
        for (auto& d : rows("SELECT p.DESCRIPTION, x.AMOUNT FROM PRTDED x JOIN PRDED p ON p.DEDNUMBER = x.DedNumber "
                            "WHERE x.TransID = " + k[2] + " ORDER BY x.rowid"))
            deductions.emplace_back(d[0], amount(Decimal::fromParts(std::stoll(d[1]), 2)));
        const Decimal comp = sql("SELECT SUM(WCEmplr + AddWCEmplr) FROM PRDETAIL WHERE TransID = " + k[2]);
        if (!comp.isZero())
            deductions.emplace_back("Workers Comp", amount(comp));
        if (!deductions.empty())
            want.emplace_back("----------- DEDUCTIONS -----------", "");
        want.insert(want.end(), deductions.begin(), deductions.end());
        EXPECT_EQ(weeks[0].items.at({name.at(k[0]), k[1]}), want);
    }
}

// An executive's lines are left out, with the frame's parameter line, for a clerk without the executive
// right; a clerk who may not see pay amounts gets no report.
TEST_F(ReportRun, ExecutivesAndPayAmountsFollowTheClerksRights)
{
    {
        auto& e = s.buffer<PREMP>();
        e.EmployeeID = apprentice;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        e.Executive = 1;
        ASSERT_EQ(put(On<PREMP>(s)), err::None);
    }
    const ULong id = definition("C", day(2, 8), day(2, 8), [](PRLIMITS& d) {
        onlyJob(d, nevadaJob);
    });
    for (int right : {0, 1}) {
        SCOPED_TRACE(right);
        userRights(s).EXECPR = right;
        printer->jobs.clear();
        run(id);
        ui.done();
        const auto weeks = readWeeks(exported());
        ASSERT_EQ(weeks.size(), 1u);
        EXPECT_EQ(weeks[0].regular.contains({"Eli Navarro", apprenticeCraft}), right == 1);
        ASSERT_EQ(printer->jobs.size(), 1u);
        EXPECT_EQ(printer->jobs[0].pages.at(0).findText("Executive Payroll Records Excluded") != nullptr, right == 0);
    }
    Alias<USERFILE> u(s);
    u.USERID = clerkUser;
    ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
    u.ViewPayAmounts = 0;
    ASSERT_EQ(put(u), err::None);
    printer->jobs.clear();
    s.REPORTFILTER = std::to_string(id);
    ui.expectMessage("Insufficient Access", "User DEM is not allowed to view employee wage information.");
    PrintCertifiedReportLand(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(ReportRun, TheRunCanBeCancelledAndThenClosesWithoutItsStatement)
{
    const ULong id = definition("C", day(1, 18), day(2, 8), [](PRLIMITS& d) { d.PRINTSTATEMENTOFCOMPLIANCE = 1; });
    s.REPORTFILTER = std::to_string(id);
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    ui.cancelProgressAt(50);
    ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    PrintCertifiedReportLand(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(prompts.empty());
}

// Every printed line with gross reaches the definition's export once, in the order of the run's steps; an
// export that fails ends the run with nothing shown and no statement.
struct RecordingWriter : certified::CraftLineWriter {
    std::vector<std::string>* log;
    int failAt = -1;
    explicit RecordingWriter(std::vector<std::string>* l) : log(l) {}
    int open(Session&) override { return note("open"); }
    int weekHeader(Session&, const certified::CertifiedWeek& w) override
    {
        return note("header " + clip(w.job.JOBID.view()) + " " + trim(format(w.periodEnd(), "@d1")));
    }
    int employeesOpen(Session&, const certified::CertifiedWeek&) override { return note("employees"); }
    int craftLine(Session&, const certified::CertifiedWeek&, const certified::CraftLine& l) override
    {
        return note("line " + std::to_string(l.employee.EmployeeID) + " " + clip(l.craftId.view()) + " " +
                    trim(format(l.CRAFTGROSS, "@n-12.2")));
    }
    int employeesClose(Session&, const certified::CertifiedWeek&) override { return note("close employees"); }
    int weekFooter(Session&, const certified::CertifiedWeek&) override { return note("footer"); }
    void close(Session&) override { note("close"); }
    int note(std::string what)
    {
        log->push_back(std::move(what));
        return int(log->size()) == failAt ? 1 : 0;
    }
};

TEST_F(ReportRun, EveryPrintedCraftLineGoesToTheExportAndAFailedExportEndsTheRun)
{
    std::vector<std::string> log;
    int failAt = -1;
    certified::setSessionCraftLineWriter(s, [&](Session&, const PRLIMITS&) {
        auto w = std::make_unique<RecordingWriter>(&log);
        w->failAt = failAt;
        return w;
    });
    const ULong id = definition("C", day(2, 8), day(2, 8), [](PRLIMITS& d) {
        d.MATERIAL = 1;
        onlyJob(d, nevadaJob);
    });
    run(id);
    ui.done();
    const std::string lines = postedLines(nevadaJob, day(2, 8));
    std::vector<std::string> want = {"open", "header LAKEPS 2/08/25", "employees"};
    // In print order: by last, first and middle name.
    for (auto& r : rows("SELECT d.EmployeeID, d.CertID, SUM(d.RegEarnings + d.OvtEarnings + d.PremiumEarnings) " + lines +
                        " GROUP BY d.EmployeeID, d.CertID ORDER BY (SELECT LastName || FirstName FROM PREMP e WHERE "
                        "e.EmployeeID = d.EmployeeID)"))
        want.push_back("line " + r[0] + " " + r[1] + " " + amount(Decimal::fromParts(std::stoll(r[2]), 2)));
    for (const char* step : {"close employees", "footer", "close"})
        want.push_back(step);
    EXPECT_EQ(log, want);

    // The second craft line fails: no pages shown, no payroll number prompt.
    log.clear();
    failAt = 5;
    printer->jobs.clear();
    prompts.clear();
    s.REPORTFILTER = std::to_string(id);
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    PrintCertifiedReportLand(s);
    ui.done();
    EXPECT_EQ(log.size(), 6u) << "the run stops at the failure and closes its export";
    EXPECT_EQ(log.back(), "close");
    EXPECT_TRUE(ui.previews.size() == 1u) << "only the first run's previewer";
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(prompts.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

} // namespace
} // namespace tespr::certifiedtests
