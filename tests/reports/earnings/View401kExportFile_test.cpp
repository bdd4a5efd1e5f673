// The 401(k) export of the posted company: the file read back by Python's csv module (42 columns, the header
// the plan's administrator reads, a name holding a comma and quotes, nine-digit Social Security numbers)
// with each employee's year and period figures against sums made here in SQL over the posted checks, their
// deductions and fringes; the window's rows; and the export's questions and failures.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/runtime/Shell.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRDED.h"
#include "tests/reports/earnings/DeductionFixture.h"

namespace tespr::deductiontests {
namespace {

// The header of the file, column by column, as the administrator's layout names them.
const std::vector<std::string> kHeader = {
    "Plan Number", "Social Security Number", "Pay Date", "Employee Last Name", "Employee First Name", "Gender",
    "Birth Date", "Original Hire Date", "Termination Date", "Rehire Date", "Address Line 1", "Address Line 2", "City",
    "State Code", "Zip Code", "Marital Status", "Division", "Statement Language Indicator", "Excluded Class",
    "Excluded Class Effective Date", "Union Member", "Union Member Effective Date", "Home/Cellular Telephone Number",
    "Work Telephone Number", "Email Address", "Worksite Web Access Indicator", "Period Plan Compensation",
    "Period Gross Compensation", "Period Taxable Compensation", "Period Plan Hours", "YTD Plan Compensation",
    "YTD Gross Compensation", "YTD Taxable Compensation", "YTD Plan Hours", "EE Pre-tax Deferral Rate",
    "EE Pre-tax Deferral Amount", "EE Roth(k) After-tax Deferral Rate", "EE Roth(k) After-tax Deferral Amount",
    "ER Safe Harbor Match", "ER Profit Sharing Amount", "Loan Number", "Loan Repayments"};
// Columns by their place in the file, from 1.
enum Col {
    PlanNo = 1, Ssn, PayDate, LastName, FirstName, Gender, Hire = 8, Marital = 16, Division, Phone = 23, WorkPhone,
    Email, Web, PeriodComp, PeriodGross, PeriodTaxable, PeriodHours, YtdComp, YtdGross, YtdTaxable, YtdHours,
    Rate401k, Amount401k, RothRate, RothAmount, Match, ProfitSharing, LoanNumber, Loan
};
const std::string kBig = "Haddad, \"Big\"";

struct K401Export : ::testing::Test, DeductionCompany {
    std::filesystem::path file = c.folder() / "401k census.csv";

    K401Export()
    {
        // A last name holding a comma and quotes, and numbers that begin with zeros or use all nine digits
        // (master data: the posted company's employees have none).
        changeEmployee(laborer, [](PREMP& e) { e.LastName = kBig; e.Phone2 = "(559) 555-0142"; });
        changeEmployee(carpenter, [](PREMP& e) { e.SSN = 12345678; });
        changeEmployee(laborer, [](PREMP& e) { e.SSN = 987654321; });
    }
    ULong exportDefinition(std::function<void(PRLIMITS&)> limits = {})
    {
        return definition(Export401k, {unionDues}, [&](PRLIMITS& d) {
            d.REFFROM = Decimal(static_cast<long long>(unionTable));
            d.JobFrom = "PLAN-7";
            d.W2Filename = file.string();
            d.DATETO = Date::fromYmd(2025, 1, 31);
            if (limits)
                limits(d);
        });
    }
    // Opens the window on the definition and exports (the header box as given), answering as scripted.
    void exportOnce(ULong id, bool header = true)
    {
        s.REPORTFILTER = std::to_string(id);
        auto& w = ui.on("View401kExportFile");
        if (!header)
            w.type("?ExportHeader", "0");
        w.press("?Export").press("?Close");
        View401kExportFile(s);
        ui.done();
    }
    std::string raw()
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

TEST_F(K401Export, TheFileHoldsEachEmployeesYearAndPeriodFromThePostedChecks)
{
    struct Case {
        const char* name;
        int mode;
        bool inPeriod;
        const char* type;   // the 401(k) plan's calculation, set for the case
        std::string rate;
    } cases[] = {
        {"the entire year", EntireYear, true, "Flat Amount", "99.99"},
        {"the first quarter", 1, true, "Flat Amount", "99.99"},
        {"the second quarter: the year's figures alone", 2, false, "Flat Amount", ""},
        {"a percent-of-gross plan shows the employee's rate", EntireYear, true, "Percent of Gross", "150.00"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        {
            Alias<PRDED> plan(s);
            plan.DEDNUMBER = plan401k;
            ASSERT_EQ(get(plan, PRD::KEYDEDNUMBER), err::None);
            plan.TYPE = k.type;
            ASSERT_EQ(put(plan), err::None);
        }
        std::filesystem::remove(file);
        const ULong id = exportDefinition([&](PRLIMITS& d) { d.QUARTER = static_cast<Byte>(k.mode); });
        exportOnce(id);
        // The viewer gets the file as its one argument: no command line.
        ASSERT_FALSE(c.shell().runs.empty());
        EXPECT_EQ(c.shell().runs.back().args, std::vector<std::string>{file.string()});
        const std::string text = raw();
        ASSERT_EQ(text.find("\r\n"), 903u) << "the header line of the layout";

        const Rows rows = csvRows(file.string(), ',');
        ASSERT_EQ(rows.size(), 3u) << "the header and the two employees with hours; the salaried manager and the "
                                      "executive have none";
        EXPECT_EQ(rows[0], kHeader);
        for (const auto& r : rows)
            EXPECT_EQ(r.size(), 42u);
        // Sorted by last name: the carpenter, then the laborer whose name holds the comma and the quotes.
        const auto& rosa = rows[1];
        const auto& omar = rows[2];
        EXPECT_EQ(omar[LastName - 1], kBig);
        EXPECT_EQ(rosa[Ssn - 1], "012345678");
        EXPECT_EQ(omar[Ssn - 1], "987654321");
        EXPECT_EQ(omar[Phone - 1], "5595550142");
        EXPECT_EQ(rosa[PlanNo - 1], "PLAN-7");
        EXPECT_EQ(rosa[PayDate - 1], "01/31/2025");
        EXPECT_EQ(rosa[Hire - 1], trim(format(employeeRow(s, carpenter).HireDate, "@d02")));
        EXPECT_EQ(rosa[Marital - 1], "M");
        EXPECT_EQ(omar[Marital - 1], "S");
        EXPECT_EQ(rosa[Division - 1], "0001");
        EXPECT_EQ(rosa[Web - 1], "Y");
        EXPECT_EQ(rosa[Email - 1], "rosa.alvarez@example.com");
        EXPECT_EQ(rosa[PeriodTaxable - 1], "0.00");
        EXPECT_EQ(rosa[YtdTaxable - 1], "0.00");
        EXPECT_EQ(rosa[ProfitSharing - 1], "0.00");
        EXPECT_EQ(rosa[LoanNumber - 1], "");

        for (const auto* row : {&rosa, &omar}) {
            const UShort e = row == &rosa ? carpenter : laborer;
            SCOPED_TRACE(e);
            const std::string checks = " FROM PRTRANS t WHERE t.EmployeeID = " + std::to_string(e) +
                                       " AND t.CheckDate BETWEEN " + day(2025, 1, 1) + " AND " + day(2025, 12, 31);
            const std::string rowsOf = " FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.EmployeeID = " +
                                       std::to_string(e) + " AND ";
            const Decimal gross = sql("SELECT COALESCE(SUM(t.GrossPay - t.NonTaxPay), 0)" + checks);
            const Decimal hours = sql("SELECT COALESCE(SUM(t.RegHours + t.OvtHours + t.PremiumHours), 0)" + checks);
            const Decimal deferred = sql("SELECT COALESCE(SUM(d.AMOUNT), 0)" + rowsOf + "d.DedNumber = 2");
            const Decimal matched = sql("SELECT COALESCE(SUM(d.MatchAmount), 0)" + rowsOf + "d.DedNumber = 2");
            const Decimal fringes = sql("SELECT COALESCE(SUM(l.FRTotal), 0) FROM PRDETAIL l JOIN PRTRANS t ON t.TransID = "
                                        "l.TransID WHERE t.EmployeeID = " + std::to_string(e) + " AND l.FRTable = 1");
            const Decimal loan = sql("SELECT COALESCE(SUM(d.AMOUNT), 0)" + rowsOf + "d.DedNumber = 1");
            const Decimal none;
            const auto& r = *row;
            EXPECT_EQ(r[YtdComp - 1], amountText(gross));
            EXPECT_EQ(r[YtdGross - 1], amountText(gross));
            EXPECT_EQ(r[YtdHours - 1], amountText(hours));
            EXPECT_EQ(r[PeriodComp - 1], amountText(k.inPeriod ? gross : none));
            EXPECT_EQ(r[PeriodGross - 1], amountText(k.inPeriod ? gross : none));
            EXPECT_EQ(r[PeriodHours - 1], amountText(k.inPeriod ? hours : none));
            EXPECT_EQ(r[Amount401k - 1], amountText(k.inPeriod ? deferred : none));
            EXPECT_EQ(r[Match - 1], amountText(k.inPeriod ? matched + fringes : none));
            EXPECT_EQ(r[Loan - 1], amountText(k.inPeriod ? loan : none));
            EXPECT_EQ(r[RothRate - 1], "");
            EXPECT_EQ(r[RothAmount - 1], "0.00");
            EXPECT_EQ(r[Rate401k - 1], e == carpenter ? k.rate : "");
        }
    }
    // The voided handwritten check and its reversal add nothing: the carpenter's year is that of her other
    // checks, and so are her repayments of the loan (union dues were taken on the voided check).
    {
        const auto rosa = csvRows(file.string(), ',').at(1);
        const std::string kept = " FROM PRTRANS t WHERE t.EmployeeID = 101 AND t.Voided = 0";
        EXPECT_EQ(rosa[YtdHours - 1], amountText(sql("SELECT SUM(t.RegHours + t.OvtHours + t.PremiumHours)" + kept)));
        EXPECT_EQ(rosa[Loan - 1], amountText(sql("SELECT SUM(d.AMOUNT) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID "
                                            "WHERE t.EmployeeID = 101 AND t.Voided = 0 AND d.DedNumber = 1")));
        EXPECT_NE(sql("SELECT SUM(d.AMOUNT) FROM PRTDED d JOIN PRTRANS t ON t.TransID = d.TransID WHERE t.Voided <> 0 "
                      "AND t.GrossPay > 0 AND d.DedNumber = 1"), Decimal());
    }
    // The figures were not empty: the carpenter deferred, was matched, and her fringes went to the table.
    EXPECT_GT(sql("SELECT SUM(MatchAmount) FROM PRTDED WHERE DedNumber = 2"), Decimal());
    EXPECT_GT(sql("SELECT SUM(FRTotal) FROM PRDETAIL WHERE FRTable = 1"), Decimal());
}

// The window lists the rows the file holds, its rates with a per-cent sign; an export without the header box
// writes the rows alone.
TEST_F(K401Export, TheWindowShowsTheRowsAndTheFileCanGoWithoutItsHeader)
{
    const ULong id = exportDefinition();
    s.REPORTFILTER = std::to_string(id);
    ui.on("View401kExportFile")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "401k Information");
            auto& list = w.control("?List");
            ASSERT_EQ(list.rows.size(), 2u);
            EXPECT_EQ(list.selected, 1);
            std::vector<std::string> headers;
            for (auto& col : list.columns)
                headers.push_back(col.header);
            auto at = [&](const char* caption) {
                return std::size_t(std::find(headers.begin(), headers.end(), caption) - headers.begin());
            };
            ASSERT_LT(at("401k Rate"), headers.size());
            EXPECT_EQ(list.rows[0][at("Last Name")].text, "Alvarez");
            EXPECT_EQ(list.rows[0][at("401k Rate")].text, "99.99%");
            EXPECT_EQ(list.rows[1][at("401k Rate")].text, "");
            EXPECT_EQ(at("Division"), headers.size()) << "hidden columns are not shown";
            EXPECT_TRUE(w.control("?ExportHeader").display() == "1");
        })
        .type("?ExportHeader", "0")
        .press("?Export")
        .press("?Close");
    View401kExportFile(s);
    ui.done();
    const Rows rows = csvRows(file.string(), ',');
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][LastName - 1], "Alvarez");
}

TEST_F(K401Export, ReplacingAFileAsksFirstAndAFileThatCannotBeMadeIsToldAndNotOpened)
{
    const ULong id = exportDefinition();
    exportOnce(id);
    const std::string first = raw();
    ASSERT_FALSE(first.empty());
    const auto opened = c.shell().runs.size();

    // Kept when the clerk says No; replaced, and opened again, on Yes.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << "the administrator's own notes\r\n";
    ui.expectMessage("Replace File?", "The file " + file.string() + " already exists.|Do you want to replace it?", 2);
    exportOnce(id);
    EXPECT_EQ(raw(), "the administrator's own notes\r\n");
    EXPECT_EQ(c.shell().runs.size(), opened);
    ui.expectMessage("Replace File?", "The file " + file.string() + " already exists.|Do you want to replace it?", 1);
    exportOnce(id);
    EXPECT_EQ(raw(), first);
    EXPECT_EQ(c.shell().runs.size(), opened + 1);

    // A folder that is not there: the clerk is told, nothing is written or opened.
    const auto nowhere = c.folder() / "no such folder" / "401k.csv";
    const ULong lost = exportDefinition([&](PRLIMITS& d) { d.W2Filename = nowhere.string(); });
    ui.expectMessage("", "No such file or directory Creating File");
    exportOnce(lost);
    EXPECT_FALSE(std::filesystem::exists(nowhere));
    EXPECT_EQ(c.shell().runs.size(), opened + 1);
}

TEST_F(K401Export, AClerkWhoMayNotSeePayIsRefused)
{
    seePay(clerkUser, false);
    s.REPORTFILTER = std::to_string(exportDefinition());
    ui.expectMessage("Insufficient Access", "User DEM is not allowed to view employee wage information.");
    View401kExportFile(s);
    ui.done();
    EXPECT_TRUE(ui.windows.empty());
}

} // namespace
} // namespace tespr::deductiontests
