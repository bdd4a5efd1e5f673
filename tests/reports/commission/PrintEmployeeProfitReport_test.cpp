// The employee profitability report on the commission company (CommissionReportFixture.h) with the
// ledger's invoice rows of the manager: each employee's gross pay and burden against SQL over his posted
// checks (the void and its reversal included), billed amounts against SQL over the ledger rows with the
// invoice-date rule, commissionable amounts, profit and totals; an employee without revenue left out;
// the user-field selection; and the clerk without the wage-rate right, who sees no pay figures.
#include "tests/reports/commission/CommissionReportFixture.h"

#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr::commissiontests {
namespace {

const std::string kBurden = "SSAccrued + MCAccrued + FedUnemp + WCAccrued + LiabAccrued + StateUnempAccr + T2ACCRUED";

struct ProfitReportTest : ::testing::Test, CommissionCompany {
    ProfitReportTest()
    {
        // Type 1 and 2 rows are tested by their invoice's date, a row whose invoice is gone by its own, a
        // row of another source not at all; type 0 rows are no billing.
        billed(manager, 1, firstInvoice, Date::fromYmd(2025, 2, 20), "1500.00");
        billed(manager, 2, firstInvoice, Date::fromYmd(2025, 2, 20), "250.00");
        billed(manager, 1, missingInvoice, Date::fromYmd(2025, 3, 1), "75.00");
        billed(manager, 3, 0, Date::fromYmd(2020, 1, 1), "33.00");
        billed(manager, 0, 0, Date::fromYmd(2025, 1, 5), "999.00");
        billed(laborer, 1, secondInvoice, Date::fromYmd(2025, 1, 10), "-20.00");
    }
    void billed(UShort employee, Byte type, ULong invoice, Date date, const char* amount)
    {
        c.add(GLTRANS{.Date_ = date, .Amount = dec(amount), .EmployeeID = employee, .Source = "AR", .InvoiceType = type,
                      .InvoiceID = invoice});
    }
    std::string who(UShort employee) { return " WHERE EmployeeID = " + std::to_string(employee); }
    // The ledger's billing of an employee; with invoice dates, type 1 and 2 rows by their invoice's date or
    // their own when the invoice is gone.
    Decimal billedSql(UShort employee, Date from = {}, Date to = {})
    {
        std::string q = "SELECT COALESCE(SUM(g.Amount), 0) FROM GLTRANS g LEFT JOIN ARINV i ON g.InvoiceType = 1 AND "
                        "i.InvoiceID = g.InvoiceID LEFT JOIN ARINVB b ON g.InvoiceType = 2 AND b.InvoiceID = g.InvoiceID "
                        "WHERE g.EmployeeID = " + std::to_string(employee) + " AND g.InvoiceType <> 0";
        if (from.dayNumber() != 0)
            q += " AND (g.InvoiceType NOT IN (1, 2) OR COALESCE(i.InvoiceDate, b.InvoiceDate, g.Date) BETWEEN " +
                 std::to_string(from.dayNumber()) + " AND " + std::to_string(to.dayNumber()) + ")";
        return sql(q);
    }
    void wageRight(bool on)
    {
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewWageRates = on ? 1 : 0;
        ASSERT_EQ(put(u), err::None);
    }
    static const std::vector<std::string>* rowOf(const Rows& rows, const std::string& first)
    {
        for (const auto& r : rows)
            if (r.size() == 8 && r[0] == first)
                return &r;
        return nullptr;
    }
    static const std::vector<std::string>* totalsRow(const Rows& rows)
    {
        for (const auto& r : rows)
            if (r.size() == 8 && r[0].empty() && r[1] == "Totals:")
                return &r;
        return nullptr;
    }
};

TEST_F(ProfitReportTest, EachEmployeesCostAndRevenueAreTheSumsOfHisChecksLedgerAndCommissions)
{
    userRights(s).EXECPR = 1;
    // The executive has pay and, without his commission, no revenue: he is neither shown nor totalled.
    Alias<ARINVC> gone(s);
    gone.CommissionID = executiveOpen;
    ASSERT_EQ(get(gone, ARIC::KEYCOMMISSIONID), err::None);
    ASSERT_EQ(del(gone), err::None);
    ASSERT_FALSE(sql("SELECT SUM(GrossPay) FROM PRTRANS" + who(executive)).isZero());

    const Rows rows = exported(definition({}, "P"), PrintEmployeeProfitReport);
    ASSERT_GE(rows.size(), 4u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Employee Profitability Report"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Employee", "", "Commissionable", "Billed", "Gross Pay", "Burden",
                                                 "Total Cost", "Profit"}));
    EXPECT_EQ(rowOf(rows, std::to_string(executive)), nullptr);
    std::array<Decimal, 6> totals{};
    for (UShort e : {carpenter, manager, laborer}) {
        SCOPED_TRACE(e);
        const auto* r = rowOf(rows, std::to_string(e));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ((*r)[1], fullName(s, e));
        const Decimal commissionable = sql("SELECT COALESCE(SUM(COMMISSIONABLE), 0) FROM ARINVC WHERE EMPLOYEEID = " + std::to_string(e));
        const Decimal billed = billedSql(e);
        // Every check, the void's pair adding nothing.
        const Decimal gross = sql("SELECT SUM(GrossPay) FROM PRTRANS" + who(e));
        const Decimal burden = sql("SELECT SUM(" + kBurden + ") FROM PRTRANS" + who(e));
        const std::array<Decimal, 6> expected{commissionable, billed, gross, burden, gross + burden,
                                              commissionable + billed - gross - burden};
        for (int k = 0; k < 6; ++k) {
            EXPECT_EQ((*r)[2 + k], amount(expected[k])) << "column " << k;
            totals[k] += expected[k];
        }
    }
    EXPECT_EQ(billedSql(manager), dec("1858.00"));
    const auto* t = totalsRow(rows);
    ASSERT_NE(t, nullptr);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ((*t)[2 + k], amount(totals[k])) << "total " << k;
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
}

TEST_F(ProfitReportTest, InvoiceDatesTestLedgerRowsByTheirInvoiceOrTheirOwnDate)
{
    const Date from = Date::fromYmd(2025, 1, 1), to = Date::fromYmd(2025, 1, 31);
    const Rows rows = exported(definition([&](PRLIMITS& d) {
        d.SELECTEDDATES = 1;
        d.DATEFROM = from;
        d.DATETO = to;
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = d.EMPLOYEETO = manager;
    }, "P"), PrintEmployeeProfitReport);
    const auto* r = rowOf(rows, std::to_string(manager));
    ASSERT_NE(r, nullptr);
    // The gone invoice's row (dated March) is out; the other source's row of 2020 is in.
    EXPECT_EQ((*r)[3], amount(billedSql(manager, from, to)));
    EXPECT_EQ(billedSql(manager, from, to), dec("1783.00"));
    EXPECT_TRUE(has(reportParameters(rows), "Invoice Dates: 01/01/25 TO 01/31/25"));
}

TEST_F(ProfitReportTest, UserFieldSelectionsChooseTheEmployees)
{
    Alias<PREMP> e(s);
    e.EmployeeID = manager;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.UD1 = "East";
    ASSERT_EQ(put(e), err::None);
    const ULong id = definition({}, "P");
    addListMember(c, id, "PREmpUD", 1, "EAST");
    const Rows rows = exported(id, PrintEmployeeProfitReport);
    EXPECT_NE(rowOf(rows, std::to_string(manager)), nullptr);
    EXPECT_EQ(rowOf(rows, std::to_string(carpenter)), nullptr);
    EXPECT_EQ(rowOf(rows, std::to_string(laborer)), nullptr);
    const auto params = reportParameters(rows);
    EXPECT_TRUE(std::any_of(params.begin(), params.end(), [](const std::string& p) {
        return p.rfind("Employee User Defined:", 0) == 0 && p.ends_with("= EAST");
    })) << ::testing::PrintToString(params);
}

TEST_F(ProfitReportTest, WithoutTheWageRateRightNoPayFigureIsShownOrExported)
{
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "with the wage-rate right" : "without it");
        wageRight(right);
        const std::string gross = amount(sql("SELECT SUM(GrossPay) FROM PRTRANS" + who(manager)));
        const Rows rows = exported(definition({}, "P"), PrintEmployeeProfitReport);
        const auto* r = rowOf(rows, std::to_string(manager));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ((*r)[2], amount(sql("SELECT SUM(COMMISSIONABLE) FROM ARINVC WHERE EMPLOYEEID = " + std::to_string(manager))));
        for (int k = 4; k < 8; ++k)
            EXPECT_EQ((*r)[k].empty(), !right) << "column " << k;
        EXPECT_EQ((*totalsRow(rows))[4].empty(), !right);
        EXPECT_EQ(has(reportParameters(rows), "Gross Pay and Burden Excluded"), !right);

        const auto texts = pageTexts(printed(definition({}, "P"), PrintEmployeeProfitReport));
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(has(texts, gross), right);
        EXPECT_TRUE(has(texts, "Gross Pay"));
    }
}

} // namespace
} // namespace tespr::commissiontests
