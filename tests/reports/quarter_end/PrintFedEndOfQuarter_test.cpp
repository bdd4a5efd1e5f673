// The federal quarter-end report on the quarter company: its federal section's figures against sums this
// test makes with SQL over the posted checks, their lines and the year figures, for the first quarter
// (from the year figures) and for the same quarter as a fiscal-period range (from the checks); then the
// report itself: its export lines column by column, its PDF, a clerk without the executives' right, and
// cancelled and empty runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include <map>
#include <set>
#include <string>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/Date.h"
#include "reports/quarter_end/FederalQuarterEndFigures.h"
#include "reports/quarter_end/QuarterEnd.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRSTATE.h"
#include "tests/checks/paychecks/PrintCheckServerFixture.h"
#include "tests/reports/earnings/SqlSums.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"
#include "tests/support/TabRows.h"

namespace tespr {
namespace federalquartertest {

namespace quarter = testing::quarter;
namespace fq = federalquarter;

// The frame's selection rules are its own tests'; here every employee is the run's.
const fq::EmployeeTest everyone = [](const PREMP&) { return true; };

Decimal cents(const std::string& v) { return Decimal::fromParts(v.empty() ? 0 : std::stoll(v), 2); }

struct QuarterClerk : testing::posted::PostedClerk {
    QuarterClerk() : PostedClerk(quarter::copyOfQuarterCompany()) { userRights(s).EXECPR = 1; }
    std::vector<std::vector<std::string>> sql(const std::string& q) const { return sqlRows(company.folder(), q); }
};

// The quarter's checks by check date, as the database keeps days.
std::string quarterDates(const char* alias = "")
{
    const std::string a = *alias ? std::string(alias) + "." : "";
    return a + "CheckDate BETWEEN " + std::to_string(Date::fromYmd(quarter::year, 1, 1).dayNumber()) + " AND " +
           std::to_string(Date::fromYmd(quarter::year, 3, 31).dayNumber());
}

// A federal definition of the quarter company's first quarter: as the calendar quarter, or as the range
// of its three fiscal periods.
PRLIMITS definition(bool asRange)
{
    PRLIMITS d{};
    d.Report = "Quarter End";
    d.STATEFEDERAL = "F";
    d.PRINTORDER = "I";
    d.W2YEAR = quarter::year;
    d.QUARTER = asRange ? 6 : quarter::quarterOfYear;
    d.FPFROM = 1;
    d.FPTO = 3;
    return fq::loadedDefinition(d);
}

TEST(FederalQuarterEndFigures, EveryFigureEqualsTheSumsOfThePostedQuarter)
{
    for (bool asRange : {false, true}) {
        SCOPED_TRACE(asRange ? "fiscal-period range" : "calendar quarter");
        QuarterClerk c;
        const fq::FederalSection f = fq::federalSection(c.s, definition(asRange), everyone);
        EXPECT_EQ(f.periods.quarterFromRange, asRange ? 1 : 0);
        EXPECT_EQ(f.periods.periodStart, Date::fromYmd(quarter::year, 1, 1));
        EXPECT_EQ(f.periods.periodEnd, Date::fromYmd(quarter::year, 3, 31));

        // Per employee: the void and its reversal are both in these sums and add nothing.
        const auto sums = c.sql("SELECT EmployeeID, SUM(GrossPay), SUM(Federal), SUM(RegHours + OvtHours + PremiumHours), "
                                "SUM(FUTAWages), SUM(GrossPay - FedWages), SUM(NonTaxPay), SUM(SSTIPS) FROM PRTRANS "
                                "WHERE Paid = 1 AND " + quarterDates() + " GROUP BY EmployeeID ORDER BY EmployeeID");
        ASSERT_EQ(sums.size(), 4u);
        ASSERT_EQ(f.lines.size(), sums.size());
        fq::FederalTotals expected;
        for (std::size_t i = 0; i < sums.size(); ++i) {
            const auto& row = sums[i];
            const fq::FederalLine& l = f.lines[i];
            SCOPED_TRACE("employee " + row[0]);
            EXPECT_EQ(std::to_string(l.employee), row[0]);
            EXPECT_EQ(l.QTDFEDGROSS, cents(row[1]) - cents(row[5]));
            EXPECT_EQ(l.YTDFEDGROSS, cents(row[1]) - cents(row[5]));
            EXPECT_EQ(l.QTDFEDTAX, cents(row[2]));
            EXPECT_EQ(l.QTDHOURS, cents(row[3]));
            EXPECT_EQ(l.QTDFUTA, cents(row[4]));
            EXPECT_EQ(l.EMPFUTAABLE, cents(row[4]));
            EXPECT_EQ(l.QTDNONTAX, cents(row[5]));
            EXPECT_EQ(l.QTDNONTAXINCOME, cents(row[6]));
            EXPECT_EQ(l.QTDTIPS, cents(row[7]));
            EXPECT_EQ(l.ERR, "");
            expected.TOTQTDFEDGROSS += l.QTDFEDGROSS;
            expected.TOTQTDFEDTAX += cents(row[2]);
            expected.TOTQTDFUTA += cents(row[4]);
        }
        EXPECT_EQ(f.totals.TOTQTDFEDGROSS, expected.TOTQTDFEDGROSS);
        EXPECT_EQ(f.totals.TOTYTDFEDGROSS, expected.TOTQTDFEDGROSS);
        EXPECT_EQ(f.totals.TOTQTDFEDTAX, expected.TOTQTDFEDTAX);
        EXPECT_EQ(f.totals.TOTQTDFUTA, expected.TOTQTDFUTA);
        EXPECT_EQ(f.totals.TOTYTDFUTA, expected.TOTQTDFUTA);
        // Everyone's FUTA base is crossed inside the quarter.
        EXPECT_EQ(f.totals.TOTQTDFUTA, Decimal::fromParts(4 * quarter::futaBaseCents, 2));

        // The FUTA summary: the lines' FUTA wages and accruals of the quarter's checks, the void's pair left
        // out; every state has the company's rate, so one line and no totals line.
        const auto futa = c.sql("SELECT SUM(d.FUTAWages), SUM(d.FedUnempAccr) FROM PRDETAIL d JOIN PRTRANS t ON "
                                "t.TransID = d.TransID WHERE t.Paid = 1 AND t.Voided = 0 AND d.FUTAWages <> 0 AND " +
                                quarterDates("t"))[0];
        ASSERT_EQ(f.futaLines.size(), 1u);
        EXPECT_FALSE(f.futaTotalsLine);
        EXPECT_EQ(f.futaLines[0].rate, Decimal::fromParts(600, 3));
        EXPECT_EQ(f.futaLines[0].quarterWages, cents(futa[0]));
        EXPECT_EQ(f.futaLines[0].quarterAmount, cents(futa[1]));
        EXPECT_EQ(f.futaLines[0].yearWages, cents(futa[0]));
        EXPECT_EQ(f.futaLines[0].yearAmount, cents(futa[1]));
        EXPECT_EQ(f.allocationFailures, 0);

        // The counts: per month (its fiscal period) the employees paid in it, those whose pay period ended
        // on the 12th up to the period's length after, and none of them women.
        std::map<int, std::set<std::string>> paid, onTheDay;
        for (auto& r : c.sql("SELECT t.FPPaid, t.EmployeeID, t.PeriodEndDate, e.PayPeriods FROM PRTRANS t JOIN PREMP e ON "
                             "e.EmployeeID = t.EmployeeID WHERE t.Paid = 1 AND t.Voided = 0 AND " + quarterDates("t"))) {
            const int month = std::stoi(r[0]), endDay = Date(std::stoi(r[2])).day();
            const int periods = std::stoi(r[3]);
            paid[month].insert(r[1]);
            if (endDay >= 12 && endDay <= std::min(28, 365 / periods + 11))
                onTheDay[month].insert(r[1]);
        }
        ASSERT_EQ(paid.size(), 3u);
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(f.counts.total[m], int(paid[m + 1].size())) << "month " << m + 1;
            EXPECT_EQ(f.counts.onDay[m], int(onTheDay[m + 1].size())) << "month " << m + 1;
            EXPECT_EQ(f.counts.women[m], 0);
        }
        EXPECT_EQ(f.counts.quarterTotal, 4);

        // Over the limit: each employee by what his FUTA-able pay of the year ran past the base; a range
        // reads the checks' FUTA wages, which the posting kept within it.
        if (asRange) {
            EXPECT_TRUE(f.overLimit.empty());
            continue;
        }
        ASSERT_EQ(f.overLimit.size(), 4u);
        for (auto& o : f.overLimit) {
            const auto gross = c.sql("SELECT SUM(GrossPay) FROM PRTRANS WHERE Paid = 1 AND EmployeeID = " +
                                     std::to_string(o.employeeId) + " AND " + quarterDates())[0][0];
            EXPECT_EQ(o.overLimit, cents(gross) - Decimal::fromParts(quarter::futaBaseCents, 2)) << o.employeeId;
        }
    }
}

// The checks the section reads leave out the void and its reversal, and stand in employee and
// transaction order.
TEST(FederalQuarterEndFigures, TheChecksReadLeaveTheVoidOut)
{
    QuarterClerk c;
    const PRLIMITS d = definition(true);
    const auto checks = fq::quarterChecks(c.s, d, fq::periodBounds(c.s, d, fq::companySettings(c.s)));
    const auto rows = c.sql("SELECT COUNT(*) FROM PRTRANS WHERE Paid = 1 AND Voided = 0")[0][0];
    EXPECT_EQ(checks.size(), std::stoul(rows));
    std::set<std::string> voided;
    for (auto& r : c.sql("SELECT TransID FROM PRTRANS WHERE Voided <> 0"))
        voided.insert(r[0]);
    ASSERT_EQ(voided.size(), 2u);
    for (std::size_t i = 0; i < checks.size(); ++i) {
        EXPECT_FALSE(voided.count(std::to_string(checks[i].transId)));
        if (i > 0) {
            EXPECT_TRUE(checks[i - 1].employee < checks[i].employee ||
                        (checks[i - 1].employee == checks[i].employee && checks[i - 1].transId < checks[i].transId));
        }
    }
}


// The period bounds of each kind of period over the company's fiscal periods of 2025 (one a month).
TEST(FederalQuarterEndFigures, PeriodBoundsByKind)
{
    QuarterClerk c;
    struct Case {
        int quarter, from, to;
        int first, last, months[3], fromRange;
        Date start, end;
    };
    const Case cases[] = {
        {1, 0, 0, 1, 3, {1, 2, 3}, 0, Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 3, 31)},
        {2, 0, 0, 1, 6, {4, 5, 6}, 0, Date::fromYmd(2025, 1, 1), Date::fromYmd(2025, 6, 30)},
        {5, 0, 0, 3, 3, {0, 0, 0}, 0, Date::fromYmd(2025, 3, 1), Date::fromYmd(2025, 3, 31)},
        {6, 4, 6, 4, 6, {4, 5, 6}, 2, Date::fromYmd(2025, 4, 1), Date::fromYmd(2025, 6, 30)},
        {6, 2, 3, 2, 3, {2, 3, 4}, 0, Date::fromYmd(2025, 2, 1), Date::fromYmd(2025, 3, 31)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("quarter " + std::to_string(k.quarter) + " from " + std::to_string(k.from));
        PRLIMITS d = definition(false);
        d.QUARTER = static_cast<Byte>(k.quarter);
        d.FPFROM = static_cast<UShort>(k.from);
        d.FPTO = static_cast<UShort>(k.to);
        const auto p = fq::periodBounds(c.s, d, fq::companySettings(c.s));
        EXPECT_EQ(p.first, k.first);
        EXPECT_EQ(p.last, k.last);
        EXPECT_EQ(p.month1, k.months[0]);
        EXPECT_EQ(p.month2, k.months[1]);
        EXPECT_EQ(p.month3, k.months[2]);
        EXPECT_EQ(p.january, 1);
        EXPECT_EQ(p.quarterFromRange, k.fromRange);
        EXPECT_EQ(p.periodStart, k.start);
        EXPECT_EQ(p.periodEnd, k.end);
        EXPECT_EQ(p.yearStart, Date::fromYmd(2025, 1, 1));
        EXPECT_EQ(p.periodYear, 2025);
    }
}

// ---- The printed report ----

using Rows = testing::TabRows;

std::string money(const Decimal& v) { return trim(format(v, "@n-19.2")); }


struct ReportClerk : QuarterClerk {
    ReportClerk() { definitionPrinting(s).PRINTPREVIEW = 1; }
    ULong saved(std::function<void(PRLIMITS&)> set = {})
    {
        PRLIMITS d = definition(false);
        d.ReportTitle = "Federal first quarter";
        d.USERID = quarter::clerkUser;
        d.NONTAXDEDUCTIONS = 12;
        d.INCLUDEOTHER = 1;
        if (set)
            set(d);
        return company.add(d).LimitID;
    }
    Rows exported(ULong id)
    {
        const auto file = company.folder() / "federal.txt";
        s.REPORTFILTER = std::to_string(id);
        ui.answerPreview(false, {.exportText = true});
        ui.answerFile(file.string());
        PrintFedEndOfQuarter(s);
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
        ui.done();
        return testing::tabRows(file);
    }
    std::string name(std::uint16_t id)
    {
        return fq::reportName(testing::posted::employeeRow(s, id));
    }
};

// Where a line beginning with these cells stands.
std::size_t lineOf(const Rows& rows, const std::vector<std::string>& start, std::size_t from = 0)
{
    for (std::size_t i = from; i < rows.size(); ++i)
        if (rows[i].size() >= start.size() && std::equal(start.begin(), start.end(), rows[i].begin()))
            return i;
    ADD_FAILURE() << "no line starting " << start.at(0) << (start.size() > 1 ? "|" + start[1] : "");
    return rows.size();
}

TEST(PrintFedEndOfQuarter, TheExportLinesCarryThePartsColumnsAndTheFiguresSqlSums)
{
    ReportClerk c;
    const Rows rows = c.exported(c.saved());
    const std::string label = "First Quarter - 2025";
    const auto company = c.sql("SELECT TRIM(COMPANYNAME) FROM SYSTEMS")[0][0];
    ASSERT_GE(rows.size(), 40u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{company}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Federal End-Of-Quarter Report - " + label}));
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Employee", "", "Federal Gross Wages", "", "Hours", "Reported Tips", "",
                                                 "Non-Tax", "Federal", "FUTA Wages", "", "Non-Tax"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"Name", "ID", "Year", "Quarter", "Quarter", "Year", "Quarter",
                                                 "Deductions", "Tax", "Year", "Quarter", "Income"}));
    EXPECT_EQ(rows[5].back(), "Limit: 7,000.00");
    EXPECT_EQ(rows[5].size(), 10u);

    // One line per employee: name, number, then the figures in the columns' order.
    const auto sums = c.sql("SELECT EmployeeID, SUM(GrossPay), SUM(RegHours + OvtHours + PremiumHours), SUM(Federal), "
                            "SUM(FUTAWages), SUM(SSWages), SUM(SSWithheld), SUM(MCWages), SUM(MCWithheld) FROM PRTRANS "
                            "WHERE Paid = 1 AND " + quarterDates() + " GROUP BY EmployeeID ORDER BY EmployeeID");
    ASSERT_EQ(sums.size(), 4u);
    Decimal ss, mc;
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const auto& r = sums[i];
        const std::string gross = money(cents(r[1]));
        EXPECT_EQ(rows[6 + i], (std::vector<std::string>{c.name(std::uint16_t(std::stoi(r[0]))), r[0], gross, gross,
                                                         money(cents(r[2])), "0.00", "0.00", "0.00", money(cents(r[3])),
                                                         money(cents(r[4])), money(cents(r[4])), "0.00"}));
        ss += cents(r[5]);
        mc += cents(r[7]);
    }
    const auto totals = c.sql("SELECT SUM(GrossPay), SUM(Federal), SUM(FUTAWages) FROM PRTRANS WHERE Paid = 1 AND " +
                              quarterDates())[0];
    EXPECT_EQ(rows[10][1], "Totals:");
    EXPECT_EQ(rows[10][2], money(cents(totals[0])));
    EXPECT_EQ(rows[10][8], money(cents(totals[1])));
    EXPECT_EQ(rows[10][10], money(cents(totals[2])));

    const std::size_t futa = lineOf(rows, {"", "", "", "Federal Unemployment (FUTA) Summary"});
    EXPECT_EQ(rows.at(futa + 2), (std::vector<std::string>{"", "", "Rate", "FUTA Wages", "Amount Owed", "FUTA Wages",
                                                           "Amount Owed"}));
    EXPECT_EQ(rows.at(futa + 3).at(2), "0.60%");
    EXPECT_EQ(rows.at(futa + 3).at(3), money(cents(totals[2])));
    lineOf(rows, {"", "Total Number of Employees:"}, futa);

    // The FICA section, after two empty lines.
    const std::size_t fica = lineOf(rows, {"FICA End-Of-Quarter Report - " + label});
    EXPECT_EQ(rows.at(fica - 1), (std::vector<std::string>{company}));
    EXPECT_EQ(rows.at(fica - 2), (std::vector<std::string>{""}));
    EXPECT_EQ(rows.at(fica + 2), (std::vector<std::string>{"Employee", "", "Gross Wages", "", "Non-Tax Deductions", "",
                                                           "Social Security", "", "Medicare"}));
    EXPECT_EQ(rows.at(fica + 4), (std::vector<std::string>{"", "", "", "", "", "", "Limit: $176,100.00", "", "No Wage Limit"}));
    for (std::size_t i = 0; i < sums.size(); ++i) {
        const auto& r = sums[i];
        EXPECT_EQ(rows.at(fica + 5 + i),
                  (std::vector<std::string>{c.name(std::uint16_t(std::stoi(r[0]))), r[0], money(cents(r[1])),
                                            money(cents(r[1])), "0.00", "0.00", money(cents(r[5])), money(cents(r[6])),
                                            money(cents(r[7])), money(cents(r[8]))}));
    }
    // The 941 amounts: 12.4 %, 2.9 % and 0.9 % of the wages to the cent.
    const std::size_t social = lineOf(rows, {"", "", "Social Security:"}, fica);
    EXPECT_EQ(rows.at(social), (std::vector<std::string>{"", "", "Social Security:", "", money(ss), "( x 6.20% = )",
                                                         money((ss * Decimal::fromParts(62, 3)).round(2)), "( x 6.20% = )",
                                                         money((ss * Decimal::fromParts(62, 3)).round(2)),
                                                         money((ss * Decimal::fromParts(124, 3)).round(2))}));
    const auto& medicare = rows.at(lineOf(rows, {"", "", "Medicare:"}, fica));
    EXPECT_EQ(medicare.at(4), money(mc));
    EXPECT_EQ(medicare.at(9), money((mc * Decimal::fromParts(29, 3)).round(2)));
    const auto& additional = rows.at(lineOf(rows, {"", "", "Additional Medicare:"}, fica));
    const Decimal over = cents(c.sql("SELECT SUM(MCWages) FROM PRTRANS WHERE EmployeeID = " +
                                     std::to_string(quarter::socialSecurityCrosser) + " AND " + quarterDates())[0][0]) -
                         Decimal::fromParts(quarter::medicareThresholdCents, 2);
    EXPECT_EQ(additional.at(4), money(over));
    EXPECT_EQ(additional.at(9), money((over * Decimal::fromParts(9, 3)).round(2)));
    lineOf(rows, {"", "", "", "", "", "Total Medicare:"}, fica);
    // Then the parameters, with the report's own line after the year-to-date place.
    const std::size_t params = lineOf(rows, {"Report Parameters:"}, fica);
    EXPECT_EQ(rows.at(params + 3), (std::vector<std::string>{"Months: January to March"}));
    EXPECT_EQ(rows.at(params + 4), (std::vector<std::string>{"Social Security Under-Withholdings are Displayed"}));
    // The FUTA over-limit list holds everyone the FUTA base was crossed for.
    EXPECT_EQ(quarterEndSession(c.s).futaOverLimit.size(), 4u);
}

// The note's export pieces end at the first blank at or after their 90th character; the rounding note
// (191 characters) makes three lines.
TEST(PrintFedEndOfQuarter, TheRoundingNoteExportsAsThreeLines)
{
    ReportClerk c;
    // The hourly Californian alone (no Additional Medicare), his Social Security withheld a dollar over its
    // rate of his wages: the rounding note.
    Alias<PRPRIOR> p(c.s);
    p.EmployeeID = quarter::hourlyCalifornia;
    p.EarningsYear = quarter::year;
    ASSERT_EQ(get(p, PRP::KEYEMPLOYEEYEAR), err::None);
    p.Q1SocialSecurityUser = Decimal(p.Q1SocialSecurityUser) + Decimal(1);
    ASSERT_EQ(put(p), err::None);
    const ULong id = c.saved([](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; });
    c.company.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID",
                          .NumericValue = quarter::hourlyCalifornia});
    const Rows rows = c.exported(id);
    const std::size_t note = lineOf(rows, {"NOTE:"});
    ASSERT_GE(rows.size(), note + 5);
    EXPECT_EQ(rows[note + 4], (std::vector<std::string>{"Report Parameters:"}));   // after the note's three lines
    const std::string text = "Due to rounding differences from multiple employees and postings, the total Social "
                             "Security and Medicare deductions may differ slightly from the amounts calculated from "
                             "the total wages above.";
    const std::string first = rows[note][1], second = rows[note + 1][1], third = rows[note + 2][1];
    EXPECT_EQ(rows[note + 1][0], "");
    EXPECT_EQ(first.size(), text.find(' ', 89) + 1);
    EXPECT_EQ(second.size(), 93u);
    EXPECT_EQ(third, padTo("above.", 90));
    EXPECT_EQ(first + second + clip(third), text);
}

TEST(PrintFedEndOfQuarter, ThePdfShowsBothSectionsAndPassesQpdf)
{
    ReportClerk c;
    installPdfReports(c.s);
    const ULong id = c.saved();
    c.s.REPORTFILTER = std::to_string(id);
    c.ui.answerPreview(false);
    PrintFedEndOfQuarter(c.s);
    c.ui.done();
    const std::size_t pages = c.ui.previews.back().pages;
    ASSERT_GE(pages, 2u);
    const auto pdf = c.company.folder() / "federal.pdf";
    c.ui.answerPreview(false, {.pdf = true});
    c.ui.answerFile(pdf.string());
    c.ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    auto& generating = c.ui.on("GeneratePDF");
    for (std::size_t i = 0; i <= pages; ++i)
        generating.call([&c] { c.company.clock().advance(std::chrono::milliseconds(100)); });
    PrintFedEndOfQuarter(c.s);
    c.ui.done();
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(runTool({"qpdf", "--check", pdf.string()}).exit, 0);
    const std::string text = pdfText(pdf.string());
    const auto ss = cents(c.sql("SELECT SUM(SSWages) FROM PRTRANS WHERE " + quarterDates())[0][0]);
    const auto gross = cents(c.sql("SELECT SUM(GrossPay) FROM PRTRANS WHERE EmployeeID = " +
                                   std::to_string(quarter::salariedCalifornia) + " AND " + quarterDates())[0][0]);
    for (const std::string& shown :
         {std::string("Federal End-Of-Quarter Report - First Quarter - 2025"),
          std::string("FICA End-Of-Quarter Report - First Quarter - 2025"), std::string("Federal Unemployment (FUTA) Summary"),
          c.name(quarter::salariedCalifornia), trim(format(gross, "@n-14.2")),
          trim(format((ss * Decimal::fromParts(124, 3)).round(2), "@n-14.2")), std::string("Limit: $176,100.00")})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

// A state whose FUTA credit is more than the company's FUTA rate has a negative rate: the summary prints
// it with its sign.
TEST(PrintFedEndOfQuarter, TheFutaSummaryPrintsANegativeRateWithItsSign)
{
    ReportClerk c;
    Alias<PRSTATE> st(c.s);
    st.StateID = "CA";
    ASSERT_EQ(get(st, PRS::KEYSTATEID), err::None);
    st.FUTACREDIT = *Decimal::parse("5.40");
    ASSERT_EQ(put(st), err::None);
    definitionPrinting(c.s).PRINTPREVIEW = 0;
    c.s.REPORTFILTER = std::to_string(c.saved());
    PrintFedEndOfQuarter(c.s);
    c.ui.done();
    ASSERT_EQ(c.printer->jobs.size(), 1u);
    std::set<std::string> rates;
    for (const auto& page : c.printer->jobs[0].pages)
        for (const auto* t : page.texts())
            if (trim(t->text).ends_with("00%"))
                rates.insert(trim(t->text));
    EXPECT_EQ(rates, (std::set<std::string>{"-4.800%", "0.600%"}));
}

// Printed directly for a clerk without the executives' right: no executive's line, the parameter line
// that says so; without "Warn of Social Security Variance" no variance column.
TEST(PrintFedEndOfQuarter, AClerkWithoutTheExecutivesRightGetsNoExecutive)
{
    ReportClerk c;
    Alias<PREMP> e(c.s);
    e.EmployeeID = quarter::salariedCalifornia;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Executive = 1;
    ASSERT_EQ(put(e), err::None);
    userRights(c.s).EXECPR = 0;
    definitionPrinting(c.s).PRINTPREVIEW = 0;
    c.s.REPORTFILTER = std::to_string(c.saved([](PRLIMITS& d) { d.INCLUDEOTHER = 0; }));
    PrintFedEndOfQuarter(c.s);
    c.ui.done();
    EXPECT_EQ(c.s.GLOBALRESPONSE, 1);
    ASSERT_EQ(c.printer->jobs.size(), 1u);
    const auto& pages = c.printer->jobs[0].pages;
    ASSERT_GE(pages.size(), 2u);
    EXPECT_TRUE(pages[0].findText("Executive Payroll Records Excluded"));
    EXPECT_TRUE(pages[0].findText(c.name(quarter::hourlyCalifornia)));
    for (const auto& page : pages)
        EXPECT_FALSE(page.findText(c.name(quarter::salariedCalifornia)));
    EXPECT_TRUE(pages.back().findText("FICA End-Of-Quarter Report - First Quarter - 2025"));
    EXPECT_FALSE(pages.back().findText("Variance"));
    EXPECT_FALSE(pages.back().findText("(Under-Withheld)"));
}

TEST(PrintFedEndOfQuarter, CancelledOrEmptyRunsAnswerTwo)
{
    ReportClerk c;
    c.s.REPORTFILTER = std::to_string(c.saved());
    c.ui.cancelProgressAt(0);
    c.ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    PrintFedEndOfQuarter(c.s);
    EXPECT_EQ(c.s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(c.ui.previews.empty());
    c.ui.done();

    // A year nobody was paid in.
    c.s.REPORTFILTER = std::to_string(c.saved([](PRLIMITS& d) { d.W2YEAR = quarter::year - 1; }));
    c.ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 4 records!");
    PrintFedEndOfQuarter(c.s);
    EXPECT_EQ(c.s.GLOBALRESPONSE, 2);
    c.ui.done();
}

// The report is wages throughout: a clerk who may not see pay gets a message and nothing else.
TEST(PrintFedEndOfQuarter, AClerkWhoMayNotSeePayIsRefused)
{
    ReportClerk c;
    c.seePay(quarter::clerkUser, false);
    c.s.REPORTFILTER = std::to_string(c.saved());
    c.ui.expectMessage("Insufficient Access", "User DEM is not allowed to view employee wage information.");
    PrintFedEndOfQuarter(c.s);
    EXPECT_EQ(c.s.GLOBALRESPONSE, 2);
    EXPECT_TRUE(c.ui.previews.empty());
    c.ui.done();
}

TEST(PrintFedEndOfQuarter, IsInTheProcedureTable)
{
    ReportClerk c;
    EXPECT_TRUE(procedureExists(c.s, "PRINTFEDENDOFQUARTER@F"));
    EXPECT_NE(ExportTable::instance().find("PRINTFEDENDOFQUARTER@F"), nullptr);
}

} // namespace federalquartertest
} // namespace tespr
