// The commission report on the commission company (CommissionReportFixture.h): each salesperson's lines
// against SQL over the commission rows, their payments and the pending timesheet; the void that takes its
// payment back; the include options; the payment detail outside the pay periods; a zero commissionable
// total; rows not on file printed blank; the executive's rows; the stale PDF request; the empty run; and
// the definitions list's Print reaching both reports.
#include "tests/reports/commission/CommissionReportFixture.h"

#include <map>

#include "platform/runtime/Clock.h"
#include "suite/tesdata/PREMP.h"

namespace tespr::commissiontests {
namespace {

struct CommissionReportTest : ::testing::Test, CommissionCompany {
    // What the posted checks of `employee` paid on commission row `id`: a void's reversal takes back what
    // the check it turns round paid.
    Decimal paid(UShort employee, ULong id)
    {
        return sql("SELECT COALESCE(SUM(p.AMOUNT * CASE WHEN t.Voided <> 0 AND t.Voided < t.TransID THEN -1 ELSE 1 END), 0) "
                   "FROM PRTRANS t JOIN PRDETAIL d ON d.TransID = CASE WHEN t.Voided <> 0 AND t.Voided < t.TransID "
                   "THEN t.Voided ELSE t.TransID END JOIN ARINVCP p ON p.PRDetailID = d.DETAILID WHERE t.EmployeeID = " +
                   std::to_string(employee) + " AND t.CommissionPay <> 0 AND p.CommissionID = " + std::to_string(id));
    }
    Decimal pending(UShort employee, ULong id)
    {
        return sql("SELECT COALESCE(SUM(c.AMOUNTTOPAY), 0) FROM ARINVC c JOIN PRTIMHD h ON h.TimesheetID = c.TIMHDID "
                   "WHERE h.EmployeeID = " + std::to_string(employee) + " AND c.CommissionID = " + std::to_string(id));
    }
    Decimal available(ULong id) { return sql("SELECT COMMISSIONAMOUNT FROM ARINVC WHERE CommissionID = " + std::to_string(id)); }

    // The detail rows of the export (eleven fields) under one salesperson's name, by invoice number.
    std::map<std::string, std::vector<std::string>> details(const Rows& rows, UShort employee = manager)
    {
        const std::string name = fullName(s, employee) + " (" + std::to_string(employee) + ")";
        std::map<std::string, std::vector<std::string>> out;
        bool under = false;
        for (const auto& r : rows) {
            if (r.size() == 1)
                under = r[0] == name;
            else if (under && r.size() == 11 && !r[2].empty() && r[2].rfind("Totals for ", 0) != 0)
                out[r[2]] = r;
        }
        return out;
    }
    const std::vector<std::string>* totalsOf(const Rows& rows, const std::string& employeeName)
    {
        for (const auto& r : rows)
            if (r.size() == 11 && r[2].rfind("Totals for " + employeeName, 0) == 0)
                return &r;
        return nullptr;
    }
};

TEST_F(CommissionReportTest, EachLineIsItsCommissionWithWhatChecksPaidAndTimesheetsPayAgainstSql)
{
    for (bool executiveRight : {false, true}) {
        SCOPED_TRACE(executiveRight ? "with the executive right" : "without the executive right");
        userRights(s).EXECPR = executiveRight ? 1 : 0;
        const Rows rows = exported(definition(), PrintCommissionReport);
        ASSERT_GE(rows.size(), 5u);
        EXPECT_EQ(rows[0], std::vector<std::string>{"Tessaro Demo Builders"});
        EXPECT_EQ(rows[1], std::vector<std::string>{"Commission Report"});
        EXPECT_EQ(rows[3], (std::vector<std::string>{"", "", "", "", "", "", "", "________Commission Amounts________"}));
        EXPECT_EQ(rows[4], (std::vector<std::string>{"Customer", "", "Invoice #", "Date", "Job", "Commissionable", "%",
                                                     "Available", "Paid", "Pending", "Remaining"}));
        const auto lines = details(rows);
        struct Case {
            const char* invoice;
            UShort employee;
            ULong id;
        };
        // The unposted invoice shares the first posted one's id and still has a line of its own; the
        // carpenter's payment came back with the void.
        for (const Case& k : {Case{"INV-1001", manager, managerPaid}, Case{"INV-1002", manager, managerOpen},
                              Case{"UNP-0001", manager, managerUnposted}}) {
            SCOPED_TRACE(k.invoice);
            ASSERT_TRUE(lines.count(k.invoice));
            const auto& r = lines.at(k.invoice);
            const Decimal a = available(k.id), p = paid(k.employee, k.id), q = pending(k.employee, k.id);
            EXPECT_EQ(r[7], amount(a));
            EXPECT_EQ(r[8], amount(p));
            EXPECT_EQ(r[9], amount(q));
            EXPECT_EQ(r[10], amount(a - p - q));
        }
        EXPECT_EQ(lines.at("INV-1001")[0], "501");
        EXPECT_EQ(lines.at("INV-1001")[1], "Harbor Foods");
        EXPECT_EQ(lines.at("INV-1001")[3], "01/06/25");
        EXPECT_EQ(lines.at("INV-1001")[6], "5.00%");
        EXPECT_EQ(lines.at("UNP-0001")[1], "Mesa Clinic");
        EXPECT_EQ(lines.at("UNP-0001")[6], "3.33%");
        EXPECT_FALSE(paid(manager, managerPaid).isZero());
        EXPECT_FALSE(pending(manager, managerPaid).isZero());

        // The manager's totals: the sums of his lines, the percent of the commission on the commissionable.
        const std::string name = fullName(s, manager) + " (" + std::to_string(manager) + ")";
        const auto* totals = totalsOf(rows, name);
        ASSERT_NE(totals, nullptr);
        const std::string who = " WHERE EMPLOYEEID = " + std::to_string(manager);
        const Decimal commissionable = sql("SELECT SUM(COMMISSIONABLE) FROM ARINVC" + who);
        const Decimal commission = sql("SELECT SUM(COMMISSIONAMOUNT) FROM ARINVC" + who);
        EXPECT_EQ((*totals)[5], amount(commissionable));
        EXPECT_EQ((*totals)[6], trim(format(div(commission * Decimal(100), commissionable, 2), "@n-9.2")) + "%");
        EXPECT_EQ((*totals)[7], amount(commission));
        EXPECT_EQ((*totals)[8], amount(paid(manager, managerPaid)));

        // Every row of the export is one of the report's bands: its name, its lines, its totals.
        const std::string carpenterName = fullName(s, carpenter) + " (" + std::to_string(carpenter) + ")";
        ASSERT_NE(totalsOf(rows, carpenterName), nullptr);
        EXPECT_EQ((*totalsOf(rows, carpenterName))[8], amount(paid(carpenter, carpenterVoided)));
        EXPECT_EQ(paid(carpenter, carpenterVoided), Decimal());
        const std::string executiveName = fullName(s, executive) + " (" + std::to_string(executive) + ")";
        EXPECT_EQ(totalsOf(rows, executiveName) != nullptr, executiveRight);

        const auto params = reportParameters(rows);
        ASSERT_GE(params.size(), 4u);
        EXPECT_EQ(params[0], "Payroll > Reports > Commission Report");
        EXPECT_EQ(params[1], "Report Title: Sales");
        EXPECT_EQ(has(params, "Executive Payroll Records Excluded"), !executiveRight);
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
    }
}

TEST_F(CommissionReportTest, IncludeOptionsKeepOnlyLinesWhoseAmountsAreAllOfIncludedKinds)
{
    // A fourth commission of the manager, wholly paid on his check: nothing remains of it.
    c.add(ARINV{.InvoiceID = 9004, .CustomerID = harbor, .InvoiceNumber = "INV-1004", .InvoiceDate = Date::fromYmd(2025, 1, 8)});
    const ULong whole = commission(manager, 9004, true, "1200.00", "5.0000", "60.00");
    pay(managerCheck, whole, "60.00");
    struct Case {
        Byte unpaid, pending, paid;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {0, 0, 0, {"INV-1001", "INV-1002", "INV-1004", "UNP-0001"}},   // none set: all three taken
        {0, 0, 1, {"INV-1004"}},
        {1, 0, 0, {"INV-1002", "UNP-0001"}},
        {1, 0, 1, {"INV-1002", "INV-1004", "UNP-0001"}},
        {0, 1, 1, {"INV-1004"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << "unpaid " << int(k.unpaid) << " pending " << int(k.pending) << " paid " << int(k.paid));
        const Rows rows = exported(definition([&](PRLIMITS& d) {
            d.INCLUDEOTHER = k.unpaid;
            d.INCLUDETAXDEFERRED = k.pending;
            d.INCLUDEUNIONFRINGES = k.paid;
            d.SELECTEDEMPLOYEES = 1;
            d.EMPLOYEEFROM = d.EMPLOYEETO = manager;
        }), PrintCommissionReport);
        std::vector<std::string> shown;
        for (auto& [invoice, row] : details(rows))
            shown.push_back(invoice);
        EXPECT_EQ(shown, k.shown);
        const auto params = reportParameters(rows);
        const bool all = !k.unpaid && !k.pending && !k.paid;
        EXPECT_EQ(has(params, "Includes Open (Unpaid) Commissions"), all || k.unpaid);
        EXPECT_EQ(has(params, "Includes Pending Commissions (selected for payment on unposted timesheets)"), all || k.pending);
        EXPECT_EQ(has(params, "Includes Paid Commissions"), all || k.paid);
    }
}

TEST_F(CommissionReportTest, PaymentDetailListsEveryPaymentWhilePaidCountsOnlyTheSelectedPayPeriods)
{
    // Pay periods from after the manager's check, with no end: his timesheet still counts, his check not.
    ASSERT_LT(managerCheck.PeriodEndDate.dayNumber(), Date::fromYmd(2025, 1, 20).dayNumber());
    const Rows rows = exported(definition([](PRLIMITS& d) {
        d.SELECTEDCHECKDATES = 1;
        d.CHECKDATEFROM = Date::fromYmd(2025, 1, 20);
        d.INCLUDEFRINGES = 1;
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = manager;
    }), PrintCommissionReport);
    auto at = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.size() == 11 && r[2] == "INV-1001"; });
    ASSERT_NE(at, rows.end());
    EXPECT_EQ((*at)[8], "0.00");
    EXPECT_EQ((*at)[9], amount(pending(manager, managerPaid)));
    EXPECT_EQ((*at)[10], amount(available(managerPaid) - pending(manager, managerPaid)));
    ASSERT_GT(rows.end() - at, 2);
    const std::string periodEnd = trim(format(managerCheck.PeriodEndDate, "@d01"));
    EXPECT_EQ(at[1], (std::vector<std::string>{"", "", "", "", "Posted Timesheet, Pay Period Ending " + periodEnd, "", "", "",
                                               "Check #: " + checkNumber(managerCheck), "", "200.00"}));
    EXPECT_EQ(at[2], (std::vector<std::string>{"", "", "", "", "Unposted Timesheet, Pay Period Ending 02/02/25", "", "", "",
                                               "", "", "100.00"}));
    // The open end is shown as stored.
    EXPECT_TRUE(has(reportParameters(rows), "Pay Period Ending Dates: 01/20/25 TO")) << ::testing::PrintToString(reportParameters(rows));
}

TEST_F(CommissionReportTest, ByNameRangesRunFromTheFromEmployeesNameThroughTheToEmployees)
{
    // In name order: Alvarez (carpenter), Haddad (laborer), Okafor (the executive, left out), Whitfield (manager).
    struct Case {
        UShort from, to;
        std::vector<UShort> shown;
    };
    const Case cases[] = {
        {laborer, manager, {laborer, manager}},
        {carpenter, laborer, {carpenter, laborer}},
        {4242, laborer, {carpenter, laborer}},   // no From employee: from the first name
        {carpenter, 4242, {}},                   // no To employee: a blank bound, past which every name lies
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << k.from << " to " << k.to);
        const ULong id = definition([&](PRLIMITS& d) {
            d.PRINTORDER = "A";
            d.SELECTEDEMPLOYEES = 1;
            d.EMPLOYEEFROM = k.from;
            d.EMPLOYEETO = k.to;
        });
        if (k.shown.empty()) {
            s.REPORTFILTER = std::to_string(id);
            ui.expectMessage("Nothing to Print...",
                             "Your Limits have excluded all " + sqlRows(c.folder(), "SELECT COUNT(*) FROM PREMP").at(0).at(0) +
                                 " records!");
            PrintCommissionReport(s);
            ui.done();
            EXPECT_EQ(s.GLOBALRESPONSE, 2);
            continue;
        }
        std::vector<std::string> headers, expected;
        for (const auto& r : exported(id, PrintCommissionReport)) {
            if (r.size() == 1 && r[0] == "Report Parameters:")
                break;
            if (r.size() == 1 && r[0].ends_with(")"))
                headers.push_back(r[0]);
        }
        for (UShort e : k.shown)
            expected.push_back(fullName(s, e) + " (" + std::to_string(e) + ")");
        EXPECT_EQ(headers, expected);
    }
}

TEST_F(CommissionReportTest, NothingCommissionableGivesATotalPercentOfZero)
{
    Alias<ARINVC> a(s);
    a.CommissionID = carpenterVoided;
    ASSERT_EQ(get(a, ARIC::KEYCOMMISSIONID), err::None);
    a.COMMISSIONABLE = Decimal();
    ASSERT_EQ(put(a), err::None);
    const Rows rows = exported(definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = carpenter;
    }), PrintCommissionReport);
    const auto* totals = totalsOf(rows, fullName(s, carpenter));
    ASSERT_NE(totals, nullptr);
    EXPECT_EQ((*totals)[5], "0.00");
    EXPECT_EQ((*totals)[6], "0.00%");
    EXPECT_EQ((*totals)[7], "40.00");
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

TEST_F(CommissionReportTest, RowsNotOnFilePrintBlankNeverAnotherRowsValues)
{
    // A payment on a check that is not on file, shown in the payment detail.
    c.add(ARINVCP{.CommissionID = laborerFull, .PRTransID = 88888, .AMOUNT = dec("5.00"), .PRDetailID = 0});
    const Rows rows = exported(definition([](PRLIMITS& d) {
        d.INCLUDEFRINGES = 1;
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = laborer;
    }), PrintCommissionReport);
    std::vector<std::vector<std::string>> lines;
    for (const auto& r : rows)
        if (r.size() == 11 && r[0] != "Customer" && r[2].rfind("Totals for ", 0) != 0 && r[4].find("Timesheet") == std::string::npos)
            lines.push_back(r);
    // By invoice date: the two lines without an invoice first (as they were met: the payment, then the
    // open commission), then the laborer's whole one and the one whose customer is gone.
    const std::vector<std::vector<std::string>> expected{
        {"", "", "", "", "", "0.00", "0.00%", "0.00", "25.00", "0.00", "-25.00"},   // its commission row is gone
        {"", "", "", "", "", "500.00", "10.00%", "50.00", "0.00", "0.00", "50.00"}, // its invoice is gone
        {"502", "Mesa Clinic", "INV-1002", "01/10/25", "J200", "1,000.00", "10.00%", "100.00", "0.00", "0.00", "100.00"},
        {"599", "", "INV-1003", "01/14/25", "J300", "300.00", "10.00%", "30.00", "0.00", "0.00", "30.00"},
    };
    EXPECT_EQ(lines, expected);
    auto check = std::find_if(rows.begin(), rows.end(), [](const auto& r) {
        return r.size() == 11 && r[4].rfind("Posted Timesheet", 0) == 0 && r[10] == "5.00";
    });
    ASSERT_NE(check, rows.end());
    EXPECT_EQ((*check)[4], "Posted Timesheet, Pay Period Ending ");
    EXPECT_EQ((*check)[8], "Check #: ");
}

TEST_F(CommissionReportTest, AnEarlierPdfRequestAsksForNoPdfNow)
{
    report::reportState(s).PdfRequested = true;
    const auto pages = printed(definition(), PrintCommissionReport);
    EXPECT_FALSE(pages.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(clip(s.DATAPATH)) / "Commission Report.pdf"));
    EXPECT_TRUE(has(pageTexts(pages), "Commission Report"));
}

TEST_F(CommissionReportTest, NoMatchingDefinitionOrNoLineLeftPrintsNothingAndAnswersTwo)
{
    const std::string n = sqlRows(c.folder(), "SELECT COUNT(*) FROM PREMP").at(0).at(0);
    for (ULong id : {definition([](PRLIMITS& d) {
                         d.SELECTEDEMPLOYEES = 1;
                         d.EMPLOYEEFROM = 200;
                         d.EMPLOYEETO = 300;
                     }),
                     ULong(424242)}) {
        SCOPED_TRACE(id);
        s.REPORTFILTER = std::to_string(id);
        ui.expectMessage("Nothing to Print...", "Your Limits have excluded all " + n + " records!");
        PrintCommissionReport(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
    }
}

TEST_F(CommissionReportTest, TheDefinitionsListPrintsTheReportOfTheDefinitionsType)
{
    for (const char* type : {"C", "P"}) {
        SCOPED_TRACE(type);
        const ULong id = definition({}, type);
        Alias<PRLIMITS> d(s);
        d.LimitID = id;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        s.buffer<PRLIMITS>() = d;
        const Rows rows = exported(id, [](Session& x) { callProcedure(x, "PRINTCOMMISSIONDEFINITION"); });
        ASSERT_GE(rows.size(), 2u);
        EXPECT_EQ(rows[1], std::vector<std::string>{std::string(type) == "P" ? "Employee Profitability Report" : "Commission Report"});
    }
}

} // namespace
} // namespace tespr::commissiontests
