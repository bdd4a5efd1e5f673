// The earnings report of the posted company: each section's figures against sums made here in SQL over the
// posted rows, the three forms agreeing on the report's totals, the checks each selection keeps, a state's
// share of its checks, the PDF, and the runs that put out nothing.
#include <algorithm>
#include <set>

#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERDEF.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/session/ClerkFiles.h"
#include "tests/reports/earnings/EarningsFixture.h"

namespace tespr {
namespace {

// Reads the export from top to bottom: the title, the check blocks, each employee's section, the
// grand totals and the parameter block. Expected figures are summed in SQL from the posted rows,
// so nothing the report computed is used to check it.
TEST_F(EarningsTest, EachCheckAndTotalCarriesItsPostedFigures)
{
    const Rows rows = exported(definition([](PRLIMITS& d) { d.INCLUDEOTHER = 1; }));
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(rows[0], std::vector<std::string>{"Tessaro Demo Builders"});
    EXPECT_EQ(rows[1], std::vector<std::string>{"Earnings Detail Report"});

    // Every posted check, in print order, with its own figures.
    const auto checks = records(kChecks + kPrintOrder);
    // Pins the size of the posted data. Without it, a query that found no checks would compare two
    // empty lists and pass.
    ASSERT_EQ(checks.size(), 5u);
    std::vector<Rows> expected;
    for (const auto& t : checks)
        expected.push_back(checkLines(t));
    // Comparing the whole list at once tests the number of checks, their print order and every
    // figure together.
    EXPECT_EQ(checkBlocks(rows), expected);

    // Each employee's totals and accruals, in the same order, then the report's.
    std::size_t at = 0;
    // The order must be the one the report prints in, because the search below only moves forward.
    // EXISTS leaves out employees without checks: they would be matched with the next employee's
    // totals.
    for (const auto& e : records("SELECT EmployeeID FROM PREMP e WHERE EXISTS (SELECT 1 FROM PRTRANS t WHERE "
                                 "t.EmployeeID = e.EmployeeID) ORDER BY upper(LastName), upper(FirstName)")) {
        SCOPED_TRACE(e.at("EmployeeID"));
        const auto sums = records(kSums + "WHERE EmployeeID = " + e.at("EmployeeID"))[0];
        at = indexOf(rows, "Employee Totals:", at);
        // Three rows are sliced from here on, so the last of them must exist before the iterators
        // are formed.
        ASSERT_LT(at + 2, rows.size());
        EXPECT_EQ(Rows(rows.begin() + long(at), rows.begin() + long(at) + 3), totalLines("Employee Totals:", sums));
        // The search starts at this employee's totals, so an earlier employee's accruals cannot be
        // taken. All six accrual lines must appear, in this order and with no others.
        const Rows accruals = listAfter(rows, "-------- Accruals --------", at);
        EXPECT_EQ(accruals, (Rows{{"Social Security:", money(sums.at("SSAccrued"))}, {"Medicare:", money(sums.at("MCAccrued"))},
                                  {"Workers Comp:", money(sums.at("WCAccrued"))}, {"Liability Ins:", money(sums.at("LiabAccrued"))},
                                  {"Federal Unempl:", money(sums.at("FedUnemp"))},
                                  {"State Unempl:", money(sums.at("StateUnempAccr"))}}));
        // Steps off the row just found; otherwise the next search would stop at the same employee
        // again.
        ++at;
    }
    const auto all = records(kSums)[0];
    const std::size_t grand = indexOf(rows, "Grand Totals");
    ASSERT_LT(grand + 2, rows.size());
    EXPECT_EQ(Rows(rows.begin() + long(grand), rows.begin() + long(grand) + 3), totalLines("Grand Totals", all));
    // Only the first accrual line is compared for the whole report; the full list is compared per
    // employee above.
    EXPECT_EQ(listAfter(rows, "-------- Accruals --------", grand)[0], (std::vector<std::string>{"Social Security:", money(all.at("SSAccrued"))}));
    // The parameter block after the report's own lines.
    const std::size_t parameters = indexOf(rows, "Report Parameters:");
    // Guards the three fixed reads after the heading.
    ASSERT_LT(parameters + 3, rows.size());
    EXPECT_EQ(rows[parameters + 1][0], "Payroll > Reports > Earnings Detail");
    EXPECT_EQ(rows[parameters + 2][0], "Report Title: Crew earnings");
    EXPECT_EQ(rows[parameters + 3][0], "Non-Taxable Pay Excluded from Gross");
}

// Finds each check's lines between its "Date" heading and its "Totals:" row, compares them with
// the PRDETAIL rows, and last compares the report's totals grouped by kind of line.
TEST_F(EarningsTest, PayrollDetailLinesAddUpToEachCheckAndToTheirKinds)
{
    const Rows rows = exported(definition([](PRLIMITS& d) { d.DEFERREDCOMPENSATION = 1; }));
    // The employer's cost as one SQL expression of nine columns. It is used for single lines and
    // inside the sums, so both are measured by the same definition.
    const std::string employerSum = "SSAccrual + MCAccrual + FedUnempAccr + StateUnempAccr + WCEmplr + AddWCEmplr + "
                                    "FRTotal + LBEmplr + MatchAmount";
    // Lines of record type 5 add their hours and employer costs but nothing to gross: one with
    // 100.00 of earnings and an accrual of 7.65 adds 0 to gross and 7.65 to the total.
    const std::string lineSums =
        "SELECT SUM(RegHours) reg, SUM(OvtHours) ovt, SUM(PremiumHours) prem, "
        "SUM(CASE WHEN RecordType = 5 THEN 0 ELSE RegEarnings + OvtEarnings + PremiumEarnings + Amount END) gross, "
        "SUM(SSAccrual + MCAccrual) fica, SUM(FedUnempAccr) fedun, SUM(StateUnempAccr) stun, SUM(WCEmplr + AddWCEmplr) wc, "
        "SUM(FRTotal) fringe, SUM(LBEmplr) liab, SUM(" + employerSum + ") total FROM PRDETAIL ";
    // The checks in print order; after each one's heading its lines, then its totals.
    std::size_t at = 0;
    // The checks must come in print order, since each one is paired with the next "Date" heading
    // found after the previous check's totals.
    for (const auto& t : records(kChecks + kPrintOrder)) {
        const std::string trans = t.at("TransID");
        SCOPED_TRACE("check " + trans);
        at = indexOf(rows, "Date", at);
        ASSERT_LT(at, rows.size());
        std::size_t k = at + 1;
        // The size is tested before the second cell is read, because some rows of the export have
        // a single cell.
        while (k < rows.size() && !(rows[k].size() > 1 && rows[k][1] == "Totals:"))
            ++k;
        // Without a totals row the scan ends at the end of the export; stopping here keeps the
        // reads of that row in bounds.
        ASSERT_LT(k, rows.size());
        // Only these five record types are expected as printed lines, while the totals further
        // down sum every type of the check. _rid settles the order of lines that share type and
        // date.
        const auto lines = records("SELECT *, " + employerSum + " AS employer FROM PRDETAIL WHERE TransID = " + trans +
                                   " AND RecordType IN (1, 2, 3, 4, 6) ORDER BY RecordType, Date, _rid");
        // The rows strictly between heading and totals: with the heading at 40 and the totals at
        // 44, three lines must be on file.
        ASSERT_EQ(k - at - 1, lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& l = lines[i];
            const auto& got = rows[at + 1 + i];
            // Must hold before the fixed positions below are read; the highest of them is 14, and
            // the employer's cost is the last cell, 18.
            ASSERT_EQ(got.size(), 19u);
            EXPECT_EQ(got.back(), money(l.at("employer")));
            // Lines of types 1 and 2 are compared cell by cell; the others only for their number
            // of cells and the employer's cost.
            if (l.at("RecordType") == "1" || l.at("RecordType") == "2") {
                const Date d(std::stoi(l.at("Date")));
                // Month and day print without leading zeros, so January 5 is "1/5"; a line without
                // a date leaves the cell blank.
                EXPECT_EQ(got[0], d.isNull() ? std::string() : std::to_string(d.month()) + "/" + std::to_string(d.day()));
                // A job line is named by its job and cost code, any other by its general ledger
                // account with an "A" put after it.
                EXPECT_EQ(got[1], l.at("DetailType") == "Job" ? l.at("JobID") + " " + l.at("CostCode") : l.at("GLAccount") + "A");
                EXPECT_EQ(got[2], money(l.at("RegHours")));
                EXPECT_EQ(got[4], money(l.at("OvtHours")));
                EXPECT_EQ(got[6], money(std::stoll(l.at("RegEarnings")) + std::stoll(l.at("OvtEarnings")) + std::stoll(l.at("Amount"))));
                EXPECT_EQ(got[7], l.at("State"));
                EXPECT_EQ(got[11], l.at("UnempState"));
                EXPECT_EQ(got[14], l.at("FRTable"));
            }
        }
        const auto s = records(lineSums + "WHERE TransID = " + trans)[0];
        // The blanks keep the totals under their columns. State, unemployment state and fringe
        // table, at 7, 11 and 14, have nothing to add up.
        EXPECT_EQ(rows[k], (std::vector<std::string>{"", "Totals:", money(s.at("reg")), "", money(s.at("ovt")), "",
                                                     money(s.at("gross")), "", money(s.at("fica")), money(s.at("fedun")),
                                                     money(s.at("stun")), "", money(s.at("wc")), "", "", money(s.at("fringe")),
                                                     money(s.at("liab")), "", money(s.at("total"))}));
        // The next search starts from this check's totals, past its own heading.
        at = k;
    }
    // The report's totals by kind of line, in the order of their titles.
    Rows kinds;
    // The first seven characters of lineSums are "SELECT ", so DetailType is put in as the first
    // column; the string must keep starting that way. The titles take a plural for two kinds:
    // "Job" becomes "Jobs:" and "G/L Account" becomes "G/L Accounts:".
    for (const auto& k : records(lineSums.substr(0, 7) + "DetailType, " + lineSums.substr(7) + " GROUP BY DetailType"))
        kinds.push_back({k.at("DetailType") + (k.at("DetailType") == "Job" || k.at("DetailType") == "G/L Account" ? "s:" : ":"),
                         money(k.at("reg")), money(k.at("ovt")), money(k.at("prem")), money(k.at("gross")), money(k.at("fica")),
                         money(k.at("fedun")), money(k.at("stun")), money(k.at("wc")), money(k.at("fringe")), money(k.at("liab")),
                         money(k.at("total"))});
    // Each title occurs once, so sorting whole rows sorts by title. It is done after the endings
    // are added, because the printed titles are what is in order.
    std::sort(kinds.begin(), kinds.end());
    // Starts looking at the grand totals, so that a heading of the same text further up is not
    // taken for the report's.
    const std::size_t heading =
        indexOf(rows, std::string(100, '-') + " Transaction Detail " + std::string(100, '-'), indexOf(rows, "Grand Totals"));
    Rows printed;
    // Skips the heading and the two rows under it, then takes rows for as long as they have a
    // title and eleven figures. The first row of another width ends the table.
    for (std::size_t i = heading + 3; i < rows.size() && rows[i].size() == 12; ++i)
        printed.push_back(rows[i]);
    EXPECT_EQ(printed, kinds);
}

// Compares the lists at three levels: the whole report, each employee, and the fringe headings
// among the first employee's checks.
TEST_F(EarningsTest, DeductionsAndFringesAddUpPerEmployeeAndForTheReport)
{
    const Rows rows = exported(definition([](PRLIMITS& d) {
        d.INCLUDEDEDUCTIONSUMMARY = 1;
        d.INCLUDEFRINGES = 1;
    }));
    // A check lists its deductions when its employee's share of them comes to anything; their ids sort as text.
    const std::string deductions =
        "SELECT d.DedNumber n, COALESCE(p.DESCRIPTION, '') name, SUM(d.AMOUNT) amount FROM PRTDED d "
        "JOIN PRTRANS t ON t.TransID = d.TransID LEFT JOIN PRDED p ON p.DEDNUMBER = d.DedNumber "
        "WHERE COALESCE(p.ACCRUAL, 0) = 0 AND d.TransID IN (SELECT d2.TransID FROM PRTDED d2 LEFT JOIN PRDED p2 "
        "ON p2.DEDNUMBER = d2.DedNumber WHERE COALESCE(p2.ACCRUAL, 0) = 0 GROUP BY d2.TransID HAVING SUM(d2.AMOUNT) <> 0) ";
    // The base query already has its WHERE, so an added condition must start with AND; an empty
    // one gives the whole report. A check whose deductions cancel out, such as 50.00 and -50.00,
    // is dropped by the subquery and adds to no line.
    auto expectedDeductions = [&](const std::string& where) {
        Rows out;
        // Sorting as text puts deduction 10 before deduction 2. A deduction without a definition
        // has an empty name and would print as ":" alone.
        for (const auto& d : records(deductions + where + " GROUP BY d.DedNumber ORDER BY CAST(d.DedNumber AS TEXT)"))
            out.push_back({d.at("name") + ":", money(d.at("amount"))});
        return out;
    };
    const std::string fringes = "SELECT u.FRINGEID id, COALESCE(f.Description, '') name, SUM(u.AMOUNT) amount FROM PRUNTRAN u "
                                "JOIN PRTRANS t ON t.TransID = u.TransID "
                                "LEFT JOIN PRFRINGE f ON f.FRINGEID = CAST(u.FRINGEID AS INTEGER) ";
    const std::size_t grand = indexOf(rows, "Grand Totals");
    ASSERT_LT(grand, rows.size());
    const Rows all = expectedDeductions("");
    // Two empty lists would be equal, so there must be deductions for the comparison to mean
    // anything.
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(listAfter(rows, "-------- Deductions --------", grand), all);
    Rows allFringes;
    // The id is turned into a number and back into text, so that "07" sorts as "7", and "10" still
    // comes before "7". The employees' lists below sort by name instead.
    for (const auto& f : records(fringes + "GROUP BY u.FRINGEID ORDER BY CAST(CAST(u.FRINGEID AS INTEGER) AS TEXT)"))
        allFringes.push_back({f.at("name"), money(f.at("amount"))});
    ASSERT_FALSE(allFringes.empty());
    EXPECT_EQ(listAfter(rows, "-------- Fringes --------", grand), allFringes);

    // Each employee's, after their totals; fringes by description.
    std::size_t at = 0;
    for (const auto& e : records("SELECT EmployeeID FROM PREMP e WHERE EXISTS (SELECT 1 FROM PRTRANS t WHERE "
                                 "t.EmployeeID = e.EmployeeID) ORDER BY upper(LastName), upper(FirstName)")) {
        const std::string id = e.at("EmployeeID");
        SCOPED_TRACE(id);
        at = indexOf(rows, "Employee Totals:", at);
        // A rule of 140 equals signs closes the employee's section. Cutting the rows there keeps
        // an employee without deductions or fringes from being given the next one's list.
        const std::size_t end = indexOf(rows, std::string(140, '='), at);
        const Rows mine = expectedDeductions("AND t.EmployeeID = " + id);
        const Rows listed = listAfter(Rows(rows.begin() + long(at), rows.begin() + long(end)), "-------- Deductions --------");
        EXPECT_EQ(listed, mine);
        Rows myFringes;
        // Either list may be empty for an employee; the printed one must then be empty too.
        for (const auto& f : records(fringes + "WHERE t.EmployeeID = " + id + " GROUP BY u.FRINGEID ORDER BY name"))
            myFringes.push_back({f.at("name"), money(f.at("amount"))});
        EXPECT_EQ(listAfter(Rows(rows.begin() + long(at), rows.begin() + long(end)), "-------- Fringes --------"), myFringes);
        ++at;
    }
    // Each check lists its own union fringes, one line a row.
    std::size_t fringeHeads = 0;
    // The rows before the first "Employee Totals:" hold the checks of the first employee in print
    // order, Alvarez, which is why the query below counts that employee's alone.
    for (auto& r : Rows(rows.begin(), rows.begin() + long(indexOf(rows, "Employee Totals:"))))
        fringeHeads += r == std::vector<std::string>{"-------- Fringes --------"};
    // A check whose fringes sum to zero gets no heading, hence the HAVING.
    EXPECT_EQ(fringeHeads, std::size_t(number("SELECT COUNT(*) FROM (SELECT u.TransID FROM PRUNTRAN u JOIN PRTRANS t ON "
                                              "t.TransID = u.TransID JOIN PREMP e ON e.EmployeeID = t.EmployeeID WHERE "
                                              "e.LastName = 'Alvarez' GROUP BY u.TransID HAVING SUM(u.AMOUNT) <> 0)")));
}

// Changes the posted hours so that one employee stands on the 30 hour line, one just under it and
// one at zero, then compares the printed counts with the same rule in SQL.
TEST_F(EarningsTest, EmployeeCountTellsFullTimeFromPartTimePerPayPeriod)
{
    // The real runs post whole days: two checks are set to either side of 30 hours to show where the line
    // falls, and the laborer's hours to nought, which counts him nowhere.
    auto setHours = [&](const char* check, const char* hours) {
        // The check is read by its key before the hours are changed, so that put writes its other
        // fields back as they were.
        Alias<PRTRANS> t(s);
        t.TransID = std::stoi(sql(std::string("SELECT TransID FROM PRTRANS WHERE CheckNo = '") + check + "'")[0][0]);
        ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
        t.RegHours = *Decimal::parse(hours);
        // Overtime and premium hours count as well, so they are cleared to make the check's hours
        // exactly the ones given.
        t.OvtHours = 0;
        t.PremiumHours = 0;
        ASSERT_EQ(put(t), err::None);
    };
    // Newest period first, so the first row is the carpenter's latest check. A second one must
    // exist and keeps its posted hours.
    const auto carpenterChecks = sql("SELECT CheckNo FROM PRTRANS WHERE EmployeeID = " + std::to_string(carpenter) +
                                     " ORDER BY PeriodEndDate DESC, TransID DESC");
    ASSERT_GE(carpenterChecks.size(), 2u);
    // Exactly 30.00 hours is 3000 hundredths and passes the test h >= 3000: full time.
    setHours(carpenterChecks[0][0].c_str(), "30.00");
    const auto laborerChecks = sql("SELECT CheckNo FROM PRTRANS WHERE EmployeeID = " + std::to_string(laborer));
    ASSERT_EQ(laborerChecks.size(), 1u);
    // With no hours at all the laborer is dropped by HAVING h <> 0 and counts neither as full time
    // nor as part time.
    setHours(laborerChecks[0][0].c_str(), "0");
    const auto managerChecks = sql("SELECT CheckNo FROM PRTRANS WHERE EmployeeID = " + std::to_string(manager));
    // One hundredth less than the line, 2999, counts as part time.
    setHours(managerChecks[0][0].c_str(), "29.99");

    const Rows rows = exported(definition([](PRLIMITS& d) { d.SELECTEDWCID = 1; }));
    Rows expected;
    // Hours are added per employee and period before they are measured, so two checks of 20 and 15
    // hours in one period make one full-timer, not two part-timers. Each comparison yields 1 or 0,
    // and SUM counts the ones.
    for (const auto& p : records("SELECT PeriodEndDate d, SUM(h >= 3000) fulltime, SUM(h < 3000) parttime FROM (SELECT PeriodEndDate, "
                                 "EmployeeID, SUM(RegHours + OvtHours + PremiumHours) h FROM PRTRANS GROUP BY PeriodEndDate, "
                                 "EmployeeID HAVING h <> 0) GROUP BY PeriodEndDate ORDER BY PeriodEndDate"))
        expected.push_back({trim(format(Date(std::stoi(p.at("d"))), "@d02b")), "", p.at("fulltime"), "", p.at("parttime")});
    ASSERT_EQ(expected.size(), 2u);
    const std::size_t at = indexOf(rows, "End Date");
    ASSERT_LT(at, rows.size());
    EXPECT_EQ(rows[at - 2], std::vector<std::string>{std::string(34, '-') + " Employee Count " + std::string(34, '-')});
    EXPECT_EQ(Rows(rows.begin() + long(at) + 1, rows.begin() + long(at) + 1 + long(expected.size())), expected);
    // A blank row straight after the last expected period shows that no further period is printed.
    EXPECT_EQ(rows[at + 1 + expected.size()], std::vector<std::string>{""});
}

// The summary and total forms leave out what the detail prints, never what it adds up.
TEST_F(EarningsTest, DetailSummaryAndTotalFormsAgreeOnTheReportsTotals)
{
    // The format is set after everything(d), so it stands whatever that sets.
    auto form = [&](const char* code) { return exported(definition([code](PRLIMITS& d) { everything(d); d.LABELFORMAT = code; })); };
    const Rows detail = form("D"), summary = form("S"), total = form("T");
    // Takes all rows from the grand totals to the end, so the lists and the parameter block must
    // agree as well as the totals.
    auto tail = [](const Rows& r) { return Rows(r.begin() + long(indexOf(r, "Grand Totals")), r.end()); };
    // If the heading were missing from all three forms, their tails would all be empty and equal.
    ASSERT_LT(indexOf(detail, "Grand Totals"), detail.size());
    EXPECT_EQ(tail(summary), tail(detail));
    EXPECT_EQ(tail(total), tail(detail));
    EXPECT_EQ(summary[1], std::vector<std::string>{"Earnings Summary Report"});
    EXPECT_EQ(total[1], std::vector<std::string>{"Earnings Total Report"});
    // The summary has each employee and their totals but no check; the total form only the report's.
    EXPECT_TRUE(checkBlocks(summary).empty());
    // Shows that checkBlocks does find checks in the detail, which gives the empty result for the
    // summary its meaning.
    EXPECT_FALSE(checkBlocks(detail).empty());
    auto count = [](const Rows& r, const std::string& first) {
        return std::count_if(r.begin(), r.end(), [&](auto& row) { return !row.empty() && row[0] == first; });
    };
    EXPECT_EQ(count(summary, "Employee Totals:"), count(detail, "Employee Totals:"));
    // The employee's heading line prints once, however many checks they have.
    EXPECT_EQ(count(summary, "(" + std::to_string(carpenter) + ") " + fullName(s, carpenter) + "  000-00-0000"), 1);
    EXPECT_EQ(count(total, "Employee Totals:"), 0);
    EXPECT_EQ(count(total, "Date"), 0);
}

// The runs pay every check: one is set back to stamped and one to posted to show the payment filter.
void unpayTwo(EarningsCompany& t, ULong)
{
    // Both values differ from 1, so "unpaid only" must choose both checks and "paid only" neither.
    // Using 2 as well as 0 catches a filter that looks for 0 alone.
    for (auto [check, paid] : {std::pair{"5001", 2}, {"5002", 0}}) {
        Alias<PRTRANS> a(t.s);
        a.TransID = std::stoi(t.sql(std::string("SELECT TransID FROM PRTRANS WHERE CheckNo = '") + check + "'")[0][0]);
        ASSERT_EQ(get(a, PRTR::KEYTRANSID), err::None);
        a.Paid = Byte(paid);
        ASSERT_EQ(put(a), err::None);
    }
}

// Runs each case on a company of its own, so one case's changes cannot reach the next, and
// compares the checks printed with those an SQL condition chooses.
TEST(EarningsSelections, TheChecksADefinitionSelects)
{
    struct Case {
        const char* name;
        // Runs after the definition is stored, since list entries need its id; empty when the
        // posted data will do.
        std::function<void(EarningsCompany&, ULong)> data;   // what the case changes, for definition id
        // Left empty by the last case, which selects through its list entry alone.
        std::function<void(PRLIMITS&)> limits;
        std::string where;        // the checks chosen, in SQL over PRTRANS t and PREMP e
        std::string parameter;    // a line of the parameter block, or ""
    } cases[] = {
        {"paid only",
         unpayTwo,
         [](PRLIMITS& d) { d.UNPAIDEARNINGS = 0; }, "t.Paid = 1", "Do NOT Print Unpaid Earnings"},
        {"unpaid only",
         unpayTwo,
         [](PRLIMITS& d) { d.PAIDEARNINGS = 0; }, "t.Paid <> 1", "Do NOT Print Paid Earnings"},
        {"pay period end dates", {},
         [](PRLIMITS& d) {
             // Both end dates belong to the range, as in BETWEEN. The SQL compares day numbers
             // because that is how the date columns are stored.
             d.SELECTEDDATES = 1;
             d.DATEFROM = Date::fromYmd(2025, 1, 19);
             d.DATETO = Date::fromYmd(2025, 1, 31);
         },
         "t.PeriodEndDate BETWEEN " + std::to_string(Date::fromYmd(2025, 1, 19).dayNumber()) + " AND " +
             std::to_string(Date::fromYmd(2025, 1, 31).dayNumber()),
         "Pay Period Ending Dates: 01/19/25 TO 01/31/25"},
        {"check dates with an open end", {},
         [](PRLIMITS& d) {
             // With no end date set, the range is open upwards and is not taken to end at zero.
             d.SELECTEDCHECKDATES = 1;
             d.CHECKDATEFROM = Date::fromYmd(2025, 1, 16);
         },
         "t.CheckDate >= " + std::to_string(Date::fromYmd(2025, 1, 16).dayNumber()), ""},
        {"one employee by number", {},
         [](PRLIMITS& d) {
             // PRINTORDER "N" makes the range run by employee number; the name cases leave it
             // unset.
             d.SELECTEDEMPLOYEES = 1;
             d.PRINTORDER = "N";
             d.EMPLOYEEFROM = laborer;
             d.EMPLOYEETO = laborer;
         },
         "t.EmployeeID = " + std::to_string(laborer), "Employee: (103) Omar Haddad"},
        {"a range by name", {},
         [](PRLIMITS& d) {
             // By number, 101 to 103 would also take in Dana Whitfield, 102. By name, Alvarez to
             // Haddad leaves her out, so this case tells the two kinds of range apart.
             d.SELECTEDEMPLOYEES = 1;
             d.EMPLOYEEFROM = carpenter;
             d.EMPLOYEETO = laborer;
             d.NameFrom = "Rosa Alvarez";
             d.NameTo = "Omar Haddad";
         },
         "e.LastName IN ('Alvarez', 'Haddad')", "Employees: Rosa Alvarez TO Omar Haddad"},
        {"a list",
         [](EarningsCompany& t, ULong id) {
             // The entries belong to the definition through LimitFile and LimitID.
             // SELECTEDEMPLOYEES = 2 makes the report read this list, where 1 makes it read the
             // range.
             t.c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = manager});
             t.c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = laborer});
         },
         [](PRLIMITS& d) { d.SELECTEDEMPLOYEES = 2; }, "t.EmployeeID IN (102, 103)",
         "Employees: (102) Dana Whitfield (103) Omar Haddad"},
        {"inactive employees left out",
         [](EarningsCompany& t, ULong) {
             Alias<PREMP> e(t.s);
             e.EmployeeID = laborer;
             ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
             e.Status = 0;
             ASSERT_EQ(put(e), err::None);
         },
         [](PRLIMITS& d) { d.PRINTINACTIVE = 0; }, "t.EmployeeID <> 103", ""},
        {"state of residence", {},
         [](PRLIMITS& d) {
             // Chooses by the employee's own tax state, whatever states the lines of their checks
             // carry.
             d.SELECTEDSTATE = 1;
             d.StateID = "NV";
         },
         "e.TaxState = 'NV'", "State of Residence: NV - Nevada"},
        {"an employee field",
         [](EarningsCompany& t, ULong id) {
             Alias<PREMP> e(t.s);
             e.EmployeeID = carpenter;
             ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
             e.UD2 = "Crew A";
             ASSERT_EQ(put(e), err::None);
             Alias<USERDEF> prompts(t.s);
             prompts.File = "PREmp";
             // The prompts for this file may already be on record: they are changed if so and
             // added only if not, which avoids a second record under the same key.
             if (get(prompts, USD::KEYFILE) == err::None) {
                 prompts.U2 = "Crew";
                 ASSERT_EQ(put(prompts), err::None);
             } else {
                 t.c.add(USERDEF{.File = "PREmp", .U2 = "Crew"});
             }
             // The entry says "crew a" while the employee's field holds "Crew A": the match must
             // ignore case, and the parameter line shows the text as entered. The 2 goes with UD2
             // and its prompt U2.
             t.c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "PREmpUD", .StringValue = "crew a", .NumericValue = 2});
         },
         {}, "t.EmployeeID = 101", "Employee User Defined: Crew = crew a"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EarningsCompany t;
        const ULong id = t.definition(k.limits);
        if (k.data)
            k.data(t, id);
        // A failed ASSERT inside a case's function returns from that function only, so the test
        // has to stop here itself.
        if (::testing::Test::HasFatalFailure())
            return;
        // A multiset ignores print order, which is tested elsewhere, but keeps duplicates: two
        // unpaid checks of one employee are two equal entries.
        std::multiset<std::string> expected;
        // A check with Paid 0 is expected as "UNPAID" without a number. Any other value shows the
        // number, so of the two changed checks 5001 keeps its number and 5002 does not.
        for (const auto& r : t.records(kChecks + "WHERE " + k.where))
            expected.insert(r.at("EmployeeID") + " " + (r.at("Paid") != "0" ? r.at("CheckNo") : "UNPAID"));
        ASSERT_FALSE(expected.empty());
        // Together with the line above, makes sure the case keeps some checks and drops some; a
        // selection that was ignored would otherwise pass.
        ASSERT_LT(expected.size(), std::size_t(t.number("SELECT COUNT(*) FROM PRTRANS")));
        const Rows rows = t.exported(id);
        // Each check block follows its employee's line.
        std::multiset<std::string> got;
        std::string employee;
        // Stops one row early because each step also looks at the row after.
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            // An employee's line looks like "(101) Rosa Alvarez": the bracket closes at position
            // 4, so three characters from position 1 give "101".
            if (rows[i].size() == 1 && rows[i][0].rfind("(", 0) == 0)
                employee = rows[i][0].substr(1, rows[i][0].find(')') - 1);
            // A row of dashes also stands before the employee's totals, so that one is passed
            // over. "PAID CK# " is nine characters long, and the rest of the cell is the check
            // number.
            if (rows[i] == std::vector<std::string>{kDashes256} && rows[i + 1][0] != "Employee Totals:")
                got.insert(employee + " " + (rows[i + 1][0] == "UNPAID" ? "UNPAID" : rows[i + 1][0].substr(9)));
        }
        EXPECT_EQ(got, expected);
        if (!k.parameter.empty()) {
            EXPECT_TRUE(hasRow(rows, {k.parameter})) << k.parameter;
        }
    }
}

// A range of one employee by number moves the bar all the way: its count is the range's one employee.
TEST_F(EarningsTest, AOneEmployeeRangeShowsItsProgress)
{
    // The exported rows are not looked at; what matters is the progress the run reported to the
    // user interface.
    exported(definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 1;
        d.PRINTORDER = "N";
        d.EMPLOYEEFROM = manager;
        d.EMPLOYEETO = manager;
    }));
    // Any line that starts with the text will do, since the bar's line may go on after it and
    // further lines may follow.
    EXPECT_NE(std::find_if(ui.progressLines.begin(), ui.progressLines.end(),
                           [](auto& l) { return l.rfind("100% Completed", 0) == 0; }),
              ui.progressLines.end());
}

// Replaces each check's figures with the sums of its Nevada lines, works out the net pay anew and
// expects the printed block to match.
TEST_F(EarningsTest, AStateDetailShowsOnlyThatStatesShareOfEachCheck)
{
    // INCLUDEUNIONFRINGES turns the state detail on here and AccountFrom holds the state's code,
    // as the heading checked below shows; their names suggest otherwise.
    const Rows rows = exported(definition([](PRLIMITS& d) {
        d.INCLUDEUNIONFRINGES = 1;
        d.AccountFrom = "NV";
        d.INCLUDEDEDUCTIONSUMMARY = 1;
    }));
    EXPECT_TRUE(hasRow(rows, {"Detail for Tax State: NV - Nevada"}));
    // The columns are named after the check's own fields, so they can be laid over its record
    // below. Type 4 lines go to NonTaxPay instead of gross, type 5 lines to neither, and type 3
    // lines to both gross and Other.
    const std::string share =
        "SELECT SUM(d.RegHours) RegHours, SUM(d.RegEarnings) RegEarnings, SUM(d.OvtHours) OvtHours, SUM(d.OvtEarnings) "
        "OvtEarnings, SUM(d.PremiumHours) PremiumHours, SUM(d.PremiumEarnings) PremiumEarnings, "
        "SUM(CASE WHEN d.RecordType = 4 THEN d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount ELSE 0 END) NonTaxPay, "
        "SUM(CASE WHEN d.RecordType IN (4, 5) THEN 0 ELSE d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount END) Gross, "
        "SUM(CASE WHEN d.RecordType = 3 THEN d.Amount ELSE 0 END) Other, SUM(d.FedWages) FedWages, SUM(d.StateWith) State, "
        "SUM(d.SSAccrual) SSWithheld, SUM(d.MCAccrual) MCWithheld, SUM(d.LocWith + d.Loc2With) Local, "
        "SUM(d.SDIWithheld) SDIWithheld FROM PRDETAIL d WHERE d.State = 'NV' AND d.TransID = ";
    const auto checks = records(kChecks + kPrintOrder);
    const auto blocks = checkBlocks(rows);
    // Every check still prints, even one without a Nevada line, whose share is then zero.
    ASSERT_EQ(blocks.size(), checks.size());
    for (std::size_t i = 0; i < checks.size(); ++i) {
        SCOPED_TRACE(checks[i].at("CheckNo"));
        auto want = checks[i];
        const auto part = records(share + want.at("TransID"))[0];
        // A sum over no lines is NULL and arrives as empty text; it is made "0" because the
        // figures are parsed as numbers below.
        for (auto& [field, value] : part)
            want[field] = value.empty() ? "0" : value;
        // The lines carry no federal withholding: a check's whole is the state's when all its lines are.
        const bool all = number("SELECT COUNT(*) FROM PRDETAIL WHERE TransID = " + want.at("TransID") + " AND State <> 'NV'") == 0;
        if (!all)
            want["Federal"] = "0";
        // Gross less the six withholdings, in whole hundredths so that nothing is rounded. With
        // gross 100000, Social Security 6200, Medicare 1450 and no others, the net is 92350, or
        // 923.50. Deductions are not taken off, as they are not split by state.
        const long long net = std::stoll(want.at("Gross")) - std::stoll(want.at("Federal")) - std::stoll(want.at("State")) -
                              std::stoll(want.at("SSWithheld")) - std::stoll(want.at("MCWithheld")) -
                              std::stoll(want.at("Local")) - std::stoll(want.at("SDIWithheld"));
        want["NetPay"] = std::to_string(net);
        EXPECT_EQ(blocks[i], checkLines(want));
    }
    // Deductions stay those of the whole check.
    const std::size_t grand = indexOf(rows, "Grand Totals");
    // Compares only the number of lines: one for each deduction taken that is not an accrual.
    EXPECT_EQ(listAfter(rows, "-------- Deductions --------", grand).size(),
              std::size_t(number("SELECT COUNT(DISTINCT d.DedNumber) FROM PRTDED d JOIN PRDED p ON p.DEDNUMBER = d.DedNumber "
                                 "WHERE p.ACCRUAL = 0")));
}

TEST_F(EarningsTest, ThePdfIsSoundAndShowsTheFigures)
{
    const auto file = pdf(definition(everything));
    ASSERT_TRUE(std::filesystem::exists(file));
    // qpdf ends with a code other than 0 for warnings as well as for errors, so this asks for a
    // file with neither.
    EXPECT_EQ(runTool({"qpdf", "--check", file.string()}).exit, 0);
    const std::string text = pdfText(file.string());
    const auto all = records(kSums)[0];
    for (const std::string& shown : {std::string("Earnings Detail Report"), std::string("Tessaro Demo Builders"),
                                    fullName(s, carpenter), fullName(s, manager), fullName(s, laborer),
                                    std::string("Grand Totals"), std::string("Employee Count"),
                                    std::string("Report Title: Crew earnings"), money(all.at("NetPay")),
                                    money(all.at("Gross")), money(all.at("Federal"))})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
}

// Printed straight to the printer (the definitions browse's "Print Report Directly"): turned to landscape,
// each employee on a page of their own and the report's totals on the last.
TEST_F(EarningsTest, PrintedDirectlyInLandscapeWithAPagePerEmployee)
{
    // With the preview turned off the run asks no question, so none is set up before the call.
    definitionPrinting(s).PRINTPREVIEW = 0;
    // PrintPREarnings takes the definition's id from the session's DECIMALVARIABLE, so it must be
    // set before each call. LOCALTAX = 1 is what asks for a page per employee.
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(definition([](PRLIMITS& d) {
        d.ORIENTATION = "L";
        d.LOCALTAX = 1;
    })));
    PrintPREarnings(s);
    ui.done();
    // The answer is 1 when the report was put out and 2 when it was not.
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    ASSERT_EQ(printer->jobs.size(), 1u);
    const auto& job = printer->jobs[0];
    EXPECT_EQ(job.job.title, "Earnings Detail Report");
    const auto employees = records("SELECT FullName FROM PREMP e WHERE EXISTS (SELECT 1 FROM PRTRANS t WHERE "
                                   "t.EmployeeID = e.EmployeeID) ORDER BY upper(LastName), upper(FirstName)");
    // One page for each employee with checks and one for the report's totals, so three employees
    // make four pages.
    ASSERT_EQ(job.pages.size(), employees.size() + 1);
    for (std::size_t i = 0; i < job.pages.size(); ++i) {
        const auto& page = job.pages[i];
        EXPECT_GT(page.width, page.height);
        // Each name must be on its own page and on no other. On the last page i equals the number
        // of employees, so no name may appear there.
        for (std::size_t k = 0; k < employees.size(); ++k)
            EXPECT_EQ(page.findText(employees[k].at("FullName")) != nullptr, k == i) << i << " " << k;
        EXPECT_EQ(page.findText("Grand Totals") != nullptr, i == employees.size());
    }
}

// Tries three ways to end without output: a range that holds nobody, an id with no definition, and
// a run the clerk cancels.
TEST_F(EarningsTest, RunsThatPutOutNothingAnswerTwo)
{
    const long long checks = number("SELECT COUNT(*) FROM PRTRANS");
    // The message counts all the checks on file, not those the limits looked at, and so is the
    // same for both runs.
    const std::string note = "Your Limits have excluded all " + std::to_string(checks) + " records!";
    // Nobody in the range, and a definition that is not on file.
    for (const ULong id : {definition([](PRLIMITS& d) {
                               d.SELECTEDEMPLOYEES = 1;
                               d.PRINTORDER = "N";
                               d.EMPLOYEEFROM = 500;
                               d.EMPLOYEETO = 600;
                           }),
                           ULong(999)}) {
        s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
        ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
        ui.expectMessage("Nothing to Print...", note);
        // Set to the answer for success first, so that the 2 found afterwards must come from this
        // run and not from the pass before.
        s.GLOBALRESPONSE = 1;
        PrintPREarnings(s);
        ui.done();
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
    }
    // Cancelled while it runs.
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(definition()));
    ui.expectMessage("Preview", "Do you wish to PREVIEW this Report?", 1);
    // Cancelling at the first progress step raises a question, and only the answer 1 to it ends
    // the run.
    ui.cancelProgressAt(0);
    ui.expectMessage("Question", "Are you sure you want to CANCEL this Report?", 1);
    PrintPREarnings(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    // Covers all the runs above: none of them may have sent a job to the printer.
    EXPECT_TRUE(printer->jobs.empty());
}

TEST_F(EarningsTest, AFormatItDoesNotKnowPrintsAndIsSavedAsTheDetail)
{
    const ULong id = definition([](PRLIMITS& d) { d.LABELFORMAT = "X"; });
    const Rows rows = exported(id);
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[1], std::vector<std::string>{"Earnings Detail Report"});
    EXPECT_FALSE(checkBlocks(rows).empty());
    // Read after the run, which writes the format it fell back to into the stored definition.
    EXPECT_EQ(sql("SELECT LABELFORMAT FROM PRLIMITS WHERE LimitID = " + std::to_string(id))[0][0], "D");
}

TEST_F(EarningsTest, AClerkWhoMayNotSeePayIsRefused)
{
    seePay(clerkUser, false);
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(definition()));
    // The refusal is the only message set up, without the question about a preview that the
    // permitted runs ask first.
    ui.expectMessage("Earnings Detail Report", "You are not allowed to view pay amounts.");
    PrintPREarnings(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    // No report lines may be left in the queue, where a later step could pick them up.
    EXPECT_TRUE(report::reportState(s).RXQUEUE.empty());
}

// The report's PDF and export are recorded for the file API with the pay right of the window that wrote them,
// a rename and a hard link keeping the record; a clerk without that right cannot type either name over the
// filed PDF, which stays whole.
TEST_F(EarningsTest, ItsFilesCarryThePayRightAndAreNotReplacedByAClerkWithoutIt)
{
    // Writes both files with the right in force, gives them other names, then takes the rights
    // away and tries to write over the PDF under each of its two names.
    const ULong id = definition();
    // Needs this-> because the new variable hides the fixture's method of the same name, even in
    // its own initializer.
    const auto pdf = this->pdf(id);
    exported(id);
    const auto text = c.folder() / "earnings.txt";
    // A file without a record gives "none", so a missing record fails as a readable mismatch.
    EXPECT_EQ(fileOrigin(c.folder(), pdf).value_or("none"), viewPayAmountsRight);
    EXPECT_EQ(fileOrigin(c.folder(), text).value_or("none"), viewPayAmountsRight);
    // The folder must exist before a file can be renamed or linked into it.
    std::filesystem::create_directories(c.folder() / "kept");
    std::filesystem::rename(text, c.folder() / "kept" / "notes.txt");
    // A hard link is a second name for the same file, so its content and the filed PDF's are one.
    // The second attempt below relies on that.
    std::filesystem::create_hard_link(pdf, c.folder() / "kept" / "readme.pdf");
    EXPECT_EQ(fileOrigin(c.folder(), c.folder() / "kept" / "notes.txt").value_or("none"), viewPayAmountsRight);
    EXPECT_EQ(fileOrigin(c.folder(), c.folder() / "kept" / "readme.pdf").value_or("none"), viewPayAmountsRight);

    const auto bytes = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string filed = bytes(pdf);
    // An unreadable file would give an empty string, and the last comparison could then hold
    // between two empty strings.
    ASSERT_TRUE(filed.starts_with("%PDF"));
    // From here on the clerk holds only the empty right, that is, no named one. It is changed
    // after the files are written, so that their records carry the pay right.
    clerkFileRights(s).holds = [](Session&, std::string_view right) { return right.empty(); };
    s.DECIMALVARIABLE = Decimal(static_cast<long long>(id));
    askedToPreview();
    ui.answerPreview(false, {.pdf = true});
    // The name typed is that of the filed PDF itself, so the run would have to replace it.
    ui.answerFile(pdf.string());
    ui.expectMessage("View PDF?", "Do you wish to view the PDF file when it is created?", 2);
    ui.expectMessage("File Not Allowed", "You have no right to the file Earnings Detail Report.pdf; it was not replaced.");
    ui.expectMessage("PDF Not Created",
                     "The PDF file was not written:|" + std::filesystem::relative(pdf, c.folder()).generic_string());
    PrintPREarnings(s);
    ui.done();
    askedToPreview();
    ui.answerPreview(false, {.exportText = true});
    // This time the text export is aimed at the link's name. The refusal must follow the file's
    // record, as nothing was ever written by the report under this path.
    ui.answerFile((c.folder() / "kept" / "readme.pdf").string());
    ui.expectMessage("File Not Allowed", "You have no right to the file kept/readme.pdf; it was not replaced.");
    PrintPREarnings(s);
    ui.done();
    // Both names lead to the same bytes, so this one comparison covers both attempts.
    EXPECT_EQ(bytes(pdf), filed);
}

} // namespace
} // namespace tespr
