// The deduction report of the posted company: each employee's figures against sums made here in SQL over the
// posted checks and their deductions (one deduction and several combined, by check dates and by pay-period
// end dates), the year's figures from the per-year records, the export lines against the layout the
// report's lines follow, the selections and their parameter lines, and the printed page and its PDF.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "tests/reports/earnings/DeductionFixture.h"

namespace tespr::deductiontests {
namespace {

// The export's report lines, as the report lays them out: the company, the title, the period with the
// included deductions, a blank line, two caption rows, a line per employee, the totals, and the parameters.
struct ExportedReport {
    std::vector<std::string> heading, captions1, captions2;
    std::map<std::string, std::vector<std::string>> employees;   // by name
    std::vector<std::string> order, totals, parameters;
};

ExportedReport readExport(const Rows& rows, bool qualifying)
{
    ExportedReport r;
    const std::size_t fields = qualifying ? 11 : 10;
    std::size_t i = 0;
    auto next = [&]() -> const std::vector<std::string>& {
        static const std::vector<std::string> none;
        return i < rows.size() ? rows[i++] : none;
    };
    r.heading = next();
    for (const std::string& cell : next())
        r.heading.push_back(cell);
    for (const std::string& cell : next())
        r.heading.push_back(cell);
    EXPECT_EQ(next(), std::vector<std::string>{}) << "the blank line after the heading";
    r.captions1 = next();
    r.captions2 = next();
    while (i < rows.size() && rows[i].size() == fields && !rows[i][0].empty()) {
        r.order.push_back(rows[i][0]);
        r.employees[rows[i][0]] = rows[i];
        ++i;
    }
    r.totals = next();
    EXPECT_EQ(r.totals.size(), fields - 1) << "the totals line: five blanks and the totals";
    EXPECT_EQ(next(), std::vector<std::string>{}) << "the blank line before the parameters";
    EXPECT_EQ(next(), std::vector<std::string>{"Report Parameters:"});
    while (i < rows.size())
        r.parameters.push_back(next().at(0));
    return r;
}

struct ReportTest : ::testing::Test, DeductionCompany {
    // Runs the report of definition `id` to its previewer's export; the exported lines as csv reads them.
    Rows exported(ULong id)
    {
        const auto file = c.folder() / "deductions.txt";
        std::filesystem::remove(file);
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PrintDeductionReport(s);
        ui.done();
        return csvRows(file.string(), '\t');
    }
    // The deduction's SQL: checks of the employee in the definition's range.
    std::string checksIn(UShort employee, const std::string& dateField, const std::string& from, const std::string& to)
    {
        return "FROM PRTRANS t WHERE t.EmployeeID = " + std::to_string(employee) + " AND t." + dateField +
               " BETWEEN " + from + " AND " + to;
    }
};

std::string numbers(const std::vector<UShort>& deductions)
{
    std::string out;
    for (UShort n : deductions)
        out += (out.empty() ? "" : ",") + std::to_string(n);
    return out;
}

TEST_F(ReportTest, EachEmployeesFiguresAreTheSumsOfHisPostedChecks)
{
    struct Case {
        const char* name;
        int type;
        std::vector<UShort> deductions;
        int mode;
        bool qualifying;
        const char* title;
    } cases[] = {
        {"the 401(k) alone by check dates", SingleDeduction, {plan401k}, CheckDateRange, true,
         "Deduction Report - 401(k) Plan"},
        {"three deductions by check dates", CombinedDeductions, {unionDues, plan401k, charity}, CheckDateRange, true,
         "Deduction Report - Combined Deductions"},
        {"two deductions by period end dates", CombinedDeductions, {plan401k, unionDues}, PeriodEndRange, true,
         "Deduction Report - Combined Deductions"},
        {"union dues without qualifying wages", SingleDeduction, {unionDues}, CheckDateRange, false,
         "Deduction Report - Union Dues"},
    };
    const std::string from = day(2025, 1, 1), to = day(2025, 1, 31);
    // The carpenter's handwritten check of the range was voided: the reversal is among her checks.
    ASSERT_EQ(sql("SELECT COUNT(*) * 100 FROM PRTRANS WHERE EmployeeID = 101 AND Voided <> 0"), Decimal(2));
    // The carpenter's checks carry two or three of the combined deductions each: hours counted once a
    // deduction row would come out larger than once a check.
    ASSERT_GT(sql("SELECT COUNT(*) * 100 FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.EmployeeID = 101"),
              sql("SELECT COUNT(*) * 100 FROM PRTRANS WHERE EmployeeID = 101"));
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const ULong id = definition(k.type, k.deductions, [&](PRLIMITS& d) {
            d.QUARTER = static_cast<Byte>(k.mode);
            d.DATEFROM = Date::fromYmd(2025, 1, 1);
            d.DATETO = Date::fromYmd(2025, 1, 31);
            d.INCLUDEEARNINGSSUMMARY = k.qualifying ? 1 : 0;
        });
        const ExportedReport r = readExport(exported(id), k.qualifying);
        EXPECT_EQ(r.heading.at(0), "Tessaro Demo Builders");
        EXPECT_EQ(r.heading.at(1), k.title);
        EXPECT_EQ(r.heading.at(2), k.mode == CheckDateRange ? "Check Dates from 01/01/2025 to 01/31/2025"
                                                            : "Pay Period Ending Dates from 01/01/2025 to 01/31/2025");
        const std::string field = k.mode == CheckDateRange ? "CheckDate" : "PeriodEndDate";
        const std::string list = numbers(k.deductions);

        // Listed: the employees with a per-year record of a reported deduction, in name order.
        std::vector<std::string> expected;
        for (UShort e : {carpenter, laborer, manager})
            if (!sql("SELECT COUNT(*) * 100 FROM PRPRIORD WHERE EmployeeID = " + std::to_string(e) +
                     " AND EARNINGSYEAR = 2025 AND DedNumber IN (" + list + ")").isZero())
                expected.push_back(clip(employeeRow(s, e).LastName.view()) + ", " + clip(employeeRow(s, e).FirstName.view()));
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(r.order, expected);

        Decimal gross, qualifying, deducted, match, hours;
        for (UShort e : {carpenter, laborer, manager}) {
            const std::string name = clip(employeeRow(s, e).LastName.view()) + ", " + clip(employeeRow(s, e).FirstName.view());
            if (!r.employees.count(name))
                continue;
            SCOPED_TRACE(name);
            const auto& line = r.employees.at(name);
            const std::string checks = checksIn(e, field, from, to);
            const std::string carrying = " AND EXISTS (SELECT 1 FROM PRTDED d WHERE d.TransID = t.TransID AND d.DedNumber IN (" + list + "))";
            const Decimal g = sql("SELECT COALESCE(SUM(t.GrossPay - t.NonTaxPay), 0) " + checks);
            const Decimal amount = sql("SELECT COALESCE(SUM(d.AMOUNT), 0) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                                       "WHERE d.DedNumber IN (" + list + ") AND " + checks.substr(checks.find("t.EmployeeID")));
            const Decimal matched = sql("SELECT COALESCE(SUM(d.MatchAmount), 0) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                                        "WHERE d.DedNumber IN (" + list + ") AND " + checks.substr(checks.find("t.EmployeeID")));
            // A check's hours once, however many of the reported deductions it carries.
            const Decimal h = sql("SELECT COALESCE(SUM(t.RegHours + t.OvtHours + t.PremiumHours), 0) " + checks + carrying);
            // Qualifying wages: the larger of each deduction's checks' gross.
            Decimal q;
            for (UShort n : k.deductions)
                q = std::max(q, sql("SELECT COALESCE(SUM(t.GrossPay - t.NonTaxPay), 0) " + checks +
                                    " AND EXISTS (SELECT 1 FROM PRTDED d WHERE d.TransID = t.TransID AND d.DedNumber = " +
                                    std::to_string(n) + ")"));
            std::size_t at = 5;
            if (k.qualifying) {
                EXPECT_EQ(line[at++], amountText(q));
            }
            EXPECT_EQ(line[at++], amountText(g));
            EXPECT_EQ(line[at++], amountText(amount));
            EXPECT_EQ(line[at++], amountText(matched));
            EXPECT_EQ(line[at++], amountText(h));
            EXPECT_EQ(line[1], "000-00-0000");
            EXPECT_EQ(line[3], trim(format(employeeRow(s, e).HireDate, "@d1b")));
            gross += g, qualifying += q, deducted += amount, match += matched, hours += h;
        }
        // The void of the carpenter's handwritten check: the check and its reversal together add nothing, so
        // her figures are those of her other checks.
        if (r.employees.count("Alvarez, Rosa")) {
            const auto& rosa = r.employees.at("Alvarez, Rosa");
            const std::string kept = checksIn(carpenter, field, from, to) + " AND t.Voided = 0";
            EXPECT_EQ(rosa[k.qualifying ? 6 : 5], amountText(sql("SELECT SUM(t.GrossPay - t.NonTaxPay) " + kept)));
            EXPECT_EQ(rosa[k.qualifying ? 7 : 6],
                      amountText(sql("SELECT COALESCE(SUM(d.AMOUNT), 0) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                                "WHERE d.DedNumber IN (" + list + ") AND " + kept.substr(kept.find("t.EmployeeID")))));
        }
        std::vector<std::string> totals(5, "");
        if (k.qualifying)
            totals.push_back(amountText(qualifying));
        totals.insert(totals.end(), {amountText(gross), amountText(deducted), amountText(match), amountText(hours)});
        EXPECT_EQ(r.totals, totals);
    }
}

// The caption rows and the heading of a combined report as the layout gives them; with qualifying wages off
// their column is gone from every line.
TEST_F(ReportTest, TheExportLinesFollowTheLayout)
{
    for (bool qualifying : {true, false}) {
        SCOPED_TRACE(qualifying);
        const ULong id = definition(CombinedDeductions, {plan401k, unionDues}, [&](PRLIMITS& d) {
            d.INCLUDEEARNINGSSUMMARY = qualifying ? 1 : 0;
        });
        const ExportedReport r = readExport(exported(id), qualifying);
        EXPECT_EQ(r.heading, (std::vector<std::string>{"Tessaro Demo Builders", "Deduction Report - Combined Deductions",
                                                       "Report for Entire Year 2025", "",
                                                       "Included Deductions: 401(k) Plan, Union Dues"}));
        std::vector<std::string> first{"", "", "", "", "Termination", "Gross", "Employee", "Employer", "Hours"};
        std::vector<std::string> second{"Employee Name", "SSN", "Birth Date", "Hire Date", "Date", "Wages",
                                        "Deduction", "Match", "Worked", "Notes"};
        if (qualifying) {
            first.insert(first.begin() + 5, "Qualifying");
            second.insert(second.begin() + 5, "Wages");
        }
        EXPECT_EQ(r.captions1, first);
        EXPECT_EQ(r.captions2, second);
        EXPECT_EQ(r.parameters, (std::vector<std::string>{"Payroll > Reports > Deduction Report",
                                                          "Report Title: Plan deductions", "Includes Inactive Employees",
                                                          "Executive Payroll Records Excluded"}));
    }
}

// The year and its quarters come from the per-year records; qualifying wages from the checks paid in the
// quarter's fiscal periods. The second quarter has no pay: its employees are listed with nothing.
TEST_F(ReportTest, TheYearsAndQuartersFiguresComeFromThePerYearRecords)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        const ULong id = definition(SingleDeduction, {plan401k}, [&](PRLIMITS& d) { d.QUARTER = static_cast<Byte>(mode); });
        const ExportedReport r = readExport(exported(id), true);
        ASSERT_EQ(r.order, (std::vector<std::string>{"Alvarez, Rosa", "Whitfield, Dana"}));
        const char* deducted = mode == 0 ? "YEARUSER" : mode == 1 ? "QUARTER1USER" : "QUARTER2USER";
        const char* matched = mode == 0 ? "MATCHYEARUSER" : mode == 1 ? "MATCHQUARTER1USER" : "MATCHQUARTER2USER";
        const std::string gross = mode == 0 ? "YTDFedGrossUser" : mode == 1 ? "Q1FedGrossUser" : "Q2FedGrossUser";
        const std::string q = mode == 0 ? "YTD" : mode == 1 ? "Q1" : "Q2";
        for (UShort e : {carpenter, manager}) {
            const auto& line = r.employees.at(clip(employeeRow(s, e).LastName.view()) + ", " +
                                              clip(employeeRow(s, e).FirstName.view()));
            const std::string who = " WHERE EmployeeID = " + std::to_string(e) + " AND ";
            const Decimal paid = mode == 2 ? Decimal() : sql("SELECT SUM(GrossPay - NonTaxPay) FROM PRTRANS" + who + "FPPaid = 1");
            const Decimal carrying = mode == 2 ? Decimal() : sql("SELECT SUM(t.GrossPay - t.NonTaxPay) FROM PRTRANS t WHERE t.EmployeeID = " +
                                                              std::to_string(e) + " AND EXISTS (SELECT 1 FROM PRTDED d WHERE "
                                                              "d.TransID = t.TransID AND d.DedNumber = 2)");
            EXPECT_EQ(line[5], amountText(carrying));
            EXPECT_EQ(line[6], amountText(std::max(paid, sql("SELECT " + gross + " FROM PRPRIOR" + who + "EarningsYear = 2025"))));
            EXPECT_EQ(line[7], amountText(sql(std::string("SELECT ") + deducted + " FROM PRPRIORD" + who + "DedNumber = 2 AND EARNINGSYEAR = 2025")));
            EXPECT_EQ(line[8], amountText(sql(std::string("SELECT ") + matched + " FROM PRPRIORD" + who + "DedNumber = 2 AND EARNINGSYEAR = 2025")));
            EXPECT_EQ(line[9], amountText(sql("SELECT " + q + "RegHoursUser + " + q + "OvertimeHoursUser + " + q +
                                         "PremiumHoursUser FROM PRPRIOR" + who + "EarningsYear = 2025")));
        }
    }
}

TEST_F(ReportTest, TheDefinitionsSelectionsChooseTheEmployeesAndSaySoInTheParameterLines)
{
    // The laborer is given a note (master data, not posted pay).
    changeEmployee(laborer, [](PREMP& e) { e.UD2 = "Crew B, second shift, hill"; });
    struct Case {
        const char* name;
        int execpr;
        std::function<void(DeductionCompany&, ULong)> lists;
        std::function<void(PRLIMITS&)> limits;
        std::vector<std::string> listed;
        std::vector<std::string> parameters;
    } cases[] = {
        {"executives left out for a clerk without the right", 0, {}, {},
         {"Alvarez, Rosa", "Haddad, Omar", "Park, June", "Whitfield, Dana"},
         {"Payroll > Reports > Deduction Report", "Report Title: Plan deductions", "Includes Inactive Employees",
          "Executive Payroll Records Excluded"}},
        {"executives in for a clerk with the right", 1, {}, {},
         {"Alvarez, Rosa", "Haddad, Omar", "Okafor, Helen", "Park, June", "Whitfield, Dana"},
         {"Payroll > Reports > Deduction Report", "Report Title: Plan deductions", "Includes Inactive Employees"}},
        {"executives out when the definition leaves them out", 1, {}, [](PRLIMITS& d) { d.OTHERINCOME = 0; },
         {"Alvarez, Rosa", "Haddad, Omar", "Park, June", "Whitfield, Dana"},
         {"Payroll > Reports > Deduction Report", "Report Title: Plan deductions", "Includes Inactive Employees"}},
        {"an employee list", 1,
         [](DeductionCompany& k, ULong id) {
             k.member(id, "EmployeeID", laborer);
             k.member(id, "EmployeeID", manager);
         },
         [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; d.PRINTINACTIVE = 0; }, {"Haddad, Omar", "Whitfield, Dana"},
         {"Payroll > Reports > Deduction Report", "Report Title: Plan deductions",
          "Employees: (103) Omar Haddad (102) Dana Whitfield"}},
        {"a range of numbers", 1, {},
         [](PRLIMITS& d) {
             d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = carpenter, d.EMPLOYEETO = manager;
             d.PRINTORDER = "N", d.NameFrom = "Alvarez, Rosa", d.NameTo = "Whitfield, Dana";
         },
         {"Alvarez, Rosa", "Whitfield, Dana"},
         {"Payroll > Reports > Deduction Report", "Report Title: Plan deductions", "Includes Inactive Employees",
          "Employees: Alvarez, Rosa to Whitfield, Dana"}},
        {"a range of names whose last employee is gone runs to the end", 1, {},
         [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = laborer, d.EMPLOYEETO = 999; },
         {"Haddad, Omar", "Okafor, Helen", "Park, June", "Whitfield, Dana"}, {}},
        {"a user field selection", 1,
         [](DeductionCompany& k, ULong id) { k.member(id, "PREmpUD", 2, "Crew B, second shift, hill"); }, {},
         {"Haddad, Omar"}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        userRights(s).EXECPR = k.execpr;
        const ULong id = definition(CombinedDeductions, {unionDues, plan401k}, [&](PRLIMITS& d) {
            d.LOCALTAX = 1;     // every employee selected is listed, with or without the deductions
            d.PRIORYEAR = 2;
            if (k.limits)
                k.limits(d);
        });
        if (k.lists)
            k.lists(*this, id);
        const ExportedReport r = readExport(exported(id), true);
        EXPECT_EQ(r.order, k.listed);
        if (!k.parameters.empty()) {
            EXPECT_EQ(r.parameters, k.parameters);
        }
        if (r.employees.count("Haddad, Omar")) {
            EXPECT_EQ(r.employees.at("Haddad, Omar").back(), "Crew B, second shift") << "the note: 20 characters";
        }
    }
    // The inactive employee with no pay is listed only when the definition takes inactive employees in.
    userRights(s).EXECPR = 1;
    for (Byte inactive : {Byte(0), Byte(1)}) {
        const ULong id = definition(SingleDeduction, {unionDues}, [&](PRLIMITS& d) {
            d.LOCALTAX = 1;
            d.PRINTINACTIVE = inactive;
        });
        const ExportedReport r = readExport(exported(id), true);
        EXPECT_EQ(r.employees.count("Park, June"), inactive) << int(inactive);
        if (inactive) {
            EXPECT_EQ(r.employees.at("Park, June")[6], "0.00");
        }
    }
}

// The page straight to the printer: landscape when the definition says so, the first three lines on the
// readability bars' colour and the next not; the PDF of the preview is a sound file showing the figures.
TEST_F(ReportTest, ThePrintedPageAndItsPdf)
{
    const ULong landscape = definition(CombinedDeductions, {plan401k, unionDues}, [](PRLIMITS& d) {
        d.LOCALTAX = 1;     // the four employees this clerk may see, and the totals
        d.ORIENTATION = "L";
        d.COLORBARS = 1;
        d.BarColor = kLightGreenBars;
    });
    definitionPrinting(s).PRINTPREVIEW = 0;
    s.REPORTFILTER = std::to_string(landscape);
    PrintDeductionReport(s);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    ASSERT_EQ(printer->jobs[0].pages.size(), 1u);
    const auto& page = printer->jobs[0].pages[0];
    EXPECT_EQ(page.width, 11000);
    int barred = 0;
    for (const auto& item : page.items)
        if (const auto* box = std::get_if<report::BoxItem>(&item); box && box->fill == report::Color::fromRef(kLightGreenBars))
            ++barred;
    EXPECT_EQ(barred, 3) << "the first three employees on the bars, the fourth and the totals not";
    EXPECT_NE(page.findText("Deduction Report - Combined Deductions"), nullptr);
    // The first line prints below the caption rows, not over them.
    const auto* caption = page.findText("Employee Name");
    const report::TextItem* first = nullptr;
    for (const auto* t : page.texts())
        if (!first && t->text.starts_with("Alvarez, Rosa"))
            first = t;
    ASSERT_TRUE(caption && first);
    EXPECT_GE(first->y, caption->y + 167);
    EXPECT_NE(page.findText("Executive Payroll Records Excluded"), nullptr);

    definitionPrinting(s).PRINTPREVIEW = 1;
    const ULong id = definition(SingleDeduction, {plan401k});
    const auto pdf = c.folder() / "Deductions.pdf";
    s.REPORTFILTER = std::to_string(id);
    ui.answerPreview(false, {.pdf = true});
    ui.answerFile(pdf.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    PrintDeductionReport(s);
    ui.done();
    EXPECT_EQ(runTool({"qpdf", "--check", pdf.string()}).exit, 0);
    const std::string text = pdfText(pdf.string());
    const Decimal deducted = sql("SELECT SUM(YEARUSER) FROM PRPRIORD WHERE DedNumber = 2 AND EARNINGSYEAR = 2025");
    for (const std::string& shown : {std::string("Deduction Report - 401(k) Plan"), std::string("Alvarez, Rosa"),
                                     std::string("Whitfield, Dana"), trim(format(deducted, "@n14.2")),
                                     std::string("Report for Entire Year 2025")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
}

TEST_F(ReportTest, NoDefinitionOrNoEmployeeIsNothingToPreview)
{
    for (ULong id : {ULong(9999), definition(SingleDeduction, {50})}) {
        SCOPED_TRACE(id);
        s.REPORTFILTER = std::to_string(id);
        ui.expectMessage("NOTE...", "Nothing to Preview.");
        PrintDeductionReport(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    }
}

TEST_F(ReportTest, AClerkWhoMayNotSeePayIsRefused)
{
    seePay(clerkUser, false);
    s.REPORTFILTER = std::to_string(definition(SingleDeduction, {plan401k}));
    ui.expectMessage("Insufficient Access", "User DEM is not allowed to view employee wage information.");
    PrintDeductionReport(s);
    ui.done();
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
}

} // namespace
} // namespace tespr::deductiontests
