// The W-2 figures of the W-2 company's year: every box of every employee's W-2, the state totals, the run
// totals on the totalling W-2 and the W-3 against sums SQL makes over the year records; the fifth box-12
// code on a continuation W-2; the forms' order and control numbers.
#include <map>
#include <set>
#include <string>

#include "tests/reports/earnings/SqlSums.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/W2Company.h"

namespace tespr {
namespace {

namespace co = testing::w2co;
using w2::FormKind;
using w2::W2Entry;

// Each test gets a fresh session whose constructor performs the whole W-2 run, so the test bodies
// only read the finished queue and totals in w.data() and compare them with SQL over the same
// company folder.
struct W2CompanyYear : ::testing::Test {
    W2CompanyYear()
    {
        id = w.definition([](PRLIMITS& d) {
            d.LOCALTAX = 1;
            d.REPORTBASEDON = "A";
        });
        // Both expected messages are set before run, since the run raises them while it executes
        // and the script must already know the answers.
        w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for "
                                                   "all  employees.|Please load the printer with blank paper.");
        w.expectW3Notice(true);
        w.run(id);
    }
    Decimal sql(const std::string& q) { return sqlAmount(w.c.folder(), q); }
    // Starts with a space and the WHERE so that it can follow any FROM PRPRIOR. Callers append
    // further conditions with AND, so nothing such as ORDER BY may be added at its end.
    std::string ofEmployee(UShort e) const
    {
        return " WHERE EmployeeID = " + std::to_string(e) + " AND EarningsYear = 2025";
    }
    // Gives pointers into the run's queue, in queue order, not copies. They stay good only while
    // the queue is unchanged, and one test relies on their addresses to find a form's neighbour.
    std::vector<const W2Entry*> formsOf(UShort e, FormKind kind)
    {
        std::vector<const W2Entry*> out;
        for (const W2Entry& f : w.data().W2Queue)
            if (f.W2EMPLOYEEID == e && f.kind == kind)
                out.push_back(&f);
        return out;
    }
    // Read from PREMP and not from the queue, so an employee the run left out is still visited and
    // fails the check for exactly one first form.
    std::vector<UShort> employees()
    {
        std::vector<UShort> out;
        for (auto& r : sqlRows(w.c.folder(), "SELECT EmployeeID FROM PREMP ORDER BY UPPER(LastName), UPPER(FirstName)"))
            out.push_back(static_cast<UShort>(std::stoi(r[0])));
        return out;
    }

    W2Session w{co::copyOfW2Company()};
    ULong id = 0;
};

TEST_F(W2CompanyYear, EveryBoxIsTheSumOfTheEmployeesYearRecords)
{
    // The base comes from the company's own SYSTEMS record, and the next check proves the run used
    // the same one. Otherwise the cap on box 3 below would be tested against a different limit.
    const Decimal base = sql("SELECT SSLIMIT FROM SYSTEMS LIMIT 1");
    ASSERT_EQ(w.data().SSLIMIT, base);
    // Guards the loop below, which would pass without checking anything if the list were empty.
    ASSERT_EQ(employees().size(), 6u);
    for (UShort e : employees()) {
        SCOPED_TRACE("employee " + std::to_string(e));
        const auto first = formsOf(e, FormKind::First);
        ASSERT_EQ(first.size(), 1u);
        const W2Entry& f = *first[0];
        const std::string of = ofEmployee(e);
        // Begins at FROM so that each query can put its own SUM before it and its own conditions
        // after it. The join brings in PRDED, whose flags decide how a year amount counts.
        const std::string deductions = " FROM PRPRIORD d JOIN PRDED c ON c.DEDNUMBER = d.DedNumber WHERE d.EmployeeID = " +
                                       std::to_string(e) + " AND d.EARNINGSYEAR = 2025";
        // Federal gross, less the deductions exempt from federal tax, plus the matched amounts of
        // accruals that are not exempt. With a gross of 50,000.00, exempt deductions of 2,000.00
        // and such accruals of 300.00, the box must show 48,300.00.
        EXPECT_EQ(f.W2BOX1, sql("SELECT YTDFedGrossUser FROM PRPRIOR" + of) -
                                sql("SELECT SUM(d.YEARUSER)" + deductions + " AND c.ACCRUAL = 0 AND c.EXEMPTFEDTAX = 1") +
                                sql("SELECT SUM(d.MATCHYEARUSER)" + deductions + " AND c.ACCRUAL <> 0 AND c.EXEMPTFEDTAX = 0"));
        EXPECT_EQ(f.W2BOX2, sql("SELECT YTDFedTaxUser FROM PRPRIOR" + of));
        // Tips are taken out because box 7 shows them by themselves, and the cap is applied after
        // that. With a base of 100.00, wages of 130.00 including 10.00 of tips give 120.00, so box
        // 3 shows 100.00.
        const Decimal ssWages = sql("SELECT YTDSSWAGEUSER - YTDSSTipsUser + YTDNonSSUser FROM PRPRIOR" + of);
        EXPECT_EQ(f.W2BOX3, ssWages > base ? base : ssWages);
        EXPECT_EQ(f.W2BOX4, sql("SELECT YTDSocialSecurityUser FROM PRPRIOR" + of));
        EXPECT_EQ(f.W2BOX5, sql("SELECT YTDMCWAGEUSER + YTDNonMCUser FROM PRPRIOR" + of));
        EXPECT_EQ(f.W2BOX6, sql("SELECT YTDMedicareUser FROM PRPRIOR" + of));
        EXPECT_EQ(f.W2BOX7, sql("SELECT YTDSSTipsUser FROM PRPRIOR" + of));
        EXPECT_EQ(f.W2BOX8, sql("SELECT W28 FROM PRPRIOR" + of));
        EXPECT_EQ(f.W2BOX10, sql("SELECT W210 FROM PRPRIOR" + of));
        EXPECT_EQ(f.W2BOX11, sql("SELECT W211 FROM PRPRIOR" + of));

        // Box 12 over the employee's forms: one entry per code, deductions' and typed ones together.
        std::map<std::string, Decimal> shown, expected;
        for (const W2Entry* g : formsOf(e, FormKind::First))
            for (int i = 0; i < 4; ++i)
                if (!g->box12Code(i).empty()) {
                    // The emplace fails when the code is already in the map, so a code printed in
                    // two slots is reported here instead of one amount silently replacing the
                    // other.
                    EXPECT_TRUE(shown.emplace(g->box12Code(i).str(), g->box12Amount(i)).second) << g->box12Code(i).str();
                }
        // The continuation forms fill the same map, so a code repeated between the first form and
        // its continuation is caught as well, and a fifth code is not missed.
        for (const W2Entry* g : formsOf(e, FormKind::Continuation))
            for (int i = 0; i < 4; ++i)
                if (!g->box12Code(i).empty()) {
                    EXPECT_TRUE(shown.emplace(g->box12Code(i).str(), g->box12Amount(i)).second) << g->box12Code(i).str();
                }
        // Codes are grouped in upper case, so two deductions with one code make one entry. The
        // sums arrive as whole hundredths: 12345 becomes 123.45 through fromParts with two
        // decimals.
        for (auto& r : sqlRows(w.c.folder(), "SELECT UPPER(c.BOX12CODE), SUM(d.YEARUSER)" + deductions +
                                                 " AND c.ACCRUAL = 0 AND UPPER(c.BOX12CODE) NOT IN ('', 'N', '14') "
                                                 "AND d.YEARUSER <> 0 GROUP BY UPPER(c.BOX12CODE)"))
            expected[r[0]] += Decimal::fromParts(std::stoll(r[1]), 2);
        // The typed codes are added to the same map, so a typed code that a deduction also carries
        // gives one entry with both amounts. Unlike a deduction, a typed code is expected even
        // when its amount is zero.
        for (const char* slot : {"a", "b", "c", "d"}) {
            const std::string upperSlot(1, char(std::toupper(slot[0])));
            for (auto& r : sqlRows(w.c.folder(), "SELECT UPPER(W212" + std::string(slot) + "Code), W212" + upperSlot +
                                                     "AMOUNT FROM PRPRIOR" + of + " AND W212" + slot + "Code <> ''"))
                expected[r[0]] += Decimal::fromParts(std::stoll(r[1]), 2);
        }
        // Comparing whole maps catches a missing code, an extra one and a wrong amount alike,
        // whichever slot or form the code was printed in.
        EXPECT_EQ(shown, expected);
    }
    // The one over the base shows the base.
    EXPECT_EQ(formsOf(testing::quarter::socialSecurityCrosser, FormKind::First)[0]->W2BOX3, base);
}

// Nora Quinn's W-2 view was opened between her two pay days in December to type box 10 and box 12 C: her
// Section 125 deductions (HSA, dependent care) were shown in box 14 then, and nothing of that was stored,
// so the year-end W-2 that asks for Section 125 lines carries the posted year's whole figures.
TEST(W2Box14, TheSection125LinesAreTheYearsAfterTheViewWasOpenedMidDecember)
{
    W2Session w{co::copyOfW2Company()};
    const std::string of = " WHERE EmployeeID = " + std::to_string(co::marylandHourly) + " AND EarningsYear = 2025";
    // Checks the starting point: with no stored description in the four slots, whatever box 14
    // shows later must come from the deduction records.
    EXPECT_EQ(sqlRows(w.c.folder(), "SELECT TRIM(W214Desc || W214bDesc || W214cDesc || W214dDesc) FROM PRPRIOR" + of)[0][0], "");
    const ULong id = w.definition([](PRLIMITS& d) { d.INCLUDEUNIONFRINGES = 1; });
    w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for "
                                               "all  employees.|Please load the printer with blank paper.");
    w.run(id);
    // The kind is tested along with the employee because her continuation form carries the same
    // employee number and would otherwise replace the first form as the loop goes on.
    const W2Entry* nora = nullptr;
    for (const W2Entry& f : w.data().W2Queue)
        if (f.W2EMPLOYEEID == co::marylandHourly && f.kind == FormKind::First)
            nora = &f;
    ASSERT_NE(nora, nullptr);
    std::map<std::string, Decimal> box14, year;
    // Slots without a description are skipped and the rest are keyed by it, so the order of the
    // lines in box 14 does not matter.
    for (int i = 0; i < 4; ++i)
        if (!nora->box14Desc(i).empty())
            box14[nora->box14Desc(i).str()] = nora->box14Amount(i);
    // The descriptions are trimmed and cut to 20 characters to match the text box 14 shows; a
    // longer name would not compare equal without the cut.
    for (auto& r : sqlRows(w.c.folder(), "SELECT SUBSTR(TRIM(c.Description), 1, 20), d.YEARUSER FROM PRPRIORD d JOIN PRDED c "
                                         "ON c.DEDNUMBER = d.DedNumber WHERE c.SECTION125 = 1 AND c.ACCRUAL = 0 AND "
                                         "d.EmployeeID = " + std::to_string(co::marylandHourly) + " AND d.EARNINGSYEAR = 2025"))
        year[r[0]] = Decimal::fromParts(std::stoll(r[1]), 2);
    // Also shows that the cut did not merge two names into one key, and that the comparison below
    // is not between two empty maps.
    ASSERT_EQ(year.size(), 3u);   // HSA, Health Coverage, Dependent Care
    EXPECT_EQ(box14, year);
}

// Box e: the initial of a middle name that starts with an accented letter is that letter whole, never
// the first byte of it (which no text can show).
TEST(W2BoxE, TheInitialIsAWholeCharacter)
{
    W2Session w{co::copyOfW2Company()};
    w.s.USERID = co::clerkUser;   // the company's clerk, who keeps its employees
    // The keyed get loads her record into the session's buffer, which is the record the update
    // form then changes.
    w.s.buffer<PREMP>().EmployeeID = co::marylandHourly;
    ASSERT_EQ(get(w.s, PRE::KEYEMPLOYEEID), err::None);
    // The accented capital is the two UTF-8 bytes C3 89. The hex escape ends there only because m
    // is not a hex digit; a following letter from a to f would be read as part of it.
    w.ui.on("UpdatePREmp").type("?PRE:MIDDLE", "\xC3\x89mile").type("?PRE:LASTNAME", "O'Quinn, Jr").press("?OK");
    w.s.GLOBALREQUEST = ChangeRecord;
    callProcedure(w.s, "UPDATEPREMP@F");
    w.ui.done();
    // Makes sure the form really saved the new name; otherwise the run would print the old one and
    // the failure would seem to lie in box e.
    ASSERT_EQ(w.s.GLOBALRESPONSE, RequestCompleted);
    w.s.USERID = "ABC";
    const ULong id = w.definition();
    w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for "
                                               "all  employees.|Please load the printer with blank paper.");
    w.run(id);
    const W2Entry* nora = nullptr;
    for (const W2Entry& f : w.data().W2Queue)
        if (f.W2EMPLOYEEID == co::marylandHourly && f.kind == FormKind::First)
            nora = &f;
    ASSERT_NE(nora, nullptr);
    EXPECT_EQ(nora->W2FIRSTMIDDLE.str(), "NORA \xC3\x89.");
    EXPECT_EQ(nora->W2LASTNAME.str(), "O'QUINN, JR");
}

// Needs an employee with exactly five box-12 codes: four fill the first form and the fifth opens
// the continuation.
TEST_F(W2CompanyYear, AFifthBox12CodeGoesOnAContinuationW2WithoutTheFederalFigures)
{
    const auto first = formsOf(co::marylandHourly, FormKind::First);
    const auto more = formsOf(co::marylandHourly, FormKind::Continuation);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(more.size(), 1u);
    std::string codes;
    // Every slot adds its code and a space, so an empty slot would show up as a lone space. That
    // is why the expected text ends with one.
    for (int i = 0; i < 4; ++i)
        codes += first[0]->box12Code(i).str() + " ";
    EXPECT_EQ(codes, "AA C D DD ");
    EXPECT_EQ(more[0]->W2BOX12ACODE, "W");
    EXPECT_EQ(more[0]->W2BOX12BCODE, "");
    // Zero in each of these boxes means that adding up both of her forms still counts every
    // federal figure once.
    for (int n = 1; n <= 11; ++n)
        EXPECT_TRUE(more[0]->box(n).isZero()) << "box " << n;
    EXPECT_TRUE(more[0]->W2BOX15STATE.empty());
    EXPECT_EQ(more[0]->W2SSN, first[0]->W2SSN);
    // Right after the employee's W-2, in the count, with a number of its own.
    const auto& q = w.data().W2Queue;
    // The search is by address, so it finds this very entry. It cannot fail, as first[0] points
    // into this queue, and at + 1 is therefore at worst the end.
    const auto at = std::find_if(q.begin(), q.end(), [&](const W2Entry& f) { return &f == first[0]; });
    ASSERT_NE(at + 1, q.end());
    EXPECT_EQ(&*(at + 1), more[0]);
    EXPECT_NE(more[0]->W2CONTROL, first[0]->W2CONTROL);
}

TEST_F(W2CompanyYear, StateTotalsAndTheW3AreTheYearRecordsSums)
{
    const auto& d = w.data();
    // Per state: the state wages and tax of the employees working there, and the localities' figures.
    for (const w2::W2StateTotal& t : d.W2StateTotals) {
        const std::string st = t.QSTATE.str();
        SCOPED_TRACE(st);
        // The join keeps only year records whose employee also has that state on file in PREMPS.
        // States are compared in upper case on both sides.
        const std::string states = " FROM PRPRIORS p JOIN PREMPS e ON e.EmployeeID = p.EmployeeID AND UPPER(e.StateID) "
                                   "= UPPER(p.StateID) WHERE p.EarningsYear = 2025 AND UPPER(p.StateID) = '" + st + "'";
        // Gross less non-taxable deductions plus taxable accruals: 4,000.00 less 250.00 plus
        // 100.00 gives 3,850.00.
        EXPECT_EQ(t.QBOX16, sql("SELECT SUM(p.YTDStateGrossUser - p.YTDStateNonTaxableDedUser + "
                                "p.YTDStateTaxableAccrualUser)" + states));
        EXPECT_EQ(t.QBOX17, sql("SELECT SUM(p.YTDStateTaxUser)" + states));
        // A locality belongs to the state its PRLOCAL record names, and those flagged for box 14
        // are left out of boxes 18 and 19.
        const std::string localities = " FROM PRPRIORL p JOIN PRLOCAL l ON UPPER(l.LocalID) = UPPER(p.LocalityID) "
                                       "WHERE p.EarningsYear = 2025 AND l.W2BOX14 = 0 AND UPPER(l.StateID) = '" + st + "'";
        EXPECT_EQ(t.QBOX18, sql("SELECT SUM(p.YTDLocalGrossUser - p.YTDLocalNonTaxableDedUser)" + localities));
        EXPECT_EQ(t.QBOX19, sql("SELECT SUM(p.YTDLocalTaxUser)" + localities));
        // Counts joined records, not people, so someone with year records in two states is counted
        // in each.
        EXPECT_EQ(t.QCOUNT, std::stoi(sqlRows(w.c.folder(), "SELECT COUNT(*)" + states)[0][0]));
    }
    // The loop above checks only the states it finds, so this set is what reveals a state that is
    // missing or one too many.
    std::set<std::string> states;
    for (const auto& t : d.W2StateTotals)
        states.insert(t.QSTATE.str());
    EXPECT_EQ(states, (std::set<std::string>{"CA", "MD", "OK", "OR"}));

    // The W-3 and the totalling W-2: the year's sums; box 12a the deferrals (D and AA here, not W nor DD).
    const std::string year = " FROM PRPRIOR WHERE EarningsYear = 2025";
    EXPECT_EQ(d.W3BOX2, sql("SELECT SUM(YTDFedTaxUser)" + year));
    EXPECT_EQ(d.W3BOX4, sql("SELECT SUM(YTDSocialSecurityUser)" + year));
    EXPECT_EQ(d.W3BOX6, sql("SELECT SUM(YTDMedicareUser)" + year));
    EXPECT_EQ(d.W3BOX7, sql("SELECT SUM(YTDSSTipsUser)" + year));
    EXPECT_EQ(d.W3BOX8, sql("SELECT SUM(W28)" + year));
    EXPECT_EQ(d.W3BOX10, sql("SELECT SUM(W210)" + year));
    const Decimal deferred = sql("SELECT SUM(d.YEARUSER) FROM PRPRIORD d JOIN PRDED c ON c.DEDNUMBER = d.DedNumber "
                                 "WHERE d.EARNINGSYEAR = 2025 AND c.ACCRUAL = 0 AND UPPER(c.BOX12CODE) IN ('D', 'AA')");
    // Without this a year with no deferrals would let the next line pass on zero against zero.
    EXPECT_TRUE(deferred.sign() > 0);
    EXPECT_EQ(d.W3BOX12, deferred);
    EXPECT_EQ(d.W3CONTROL, "Summary-Total");
    // Summed from the first forms only, since the totalling W-2 stands in the same queue and would
    // double the result. Their own box 1 is checked against SQL in the first test.
    Decimal box1;
    for (const W2Entry& f : d.W2Queue)
        if (f.kind == FormKind::First)
            box1 += f.W2BOX1;
    EXPECT_EQ(d.W3BOX1, box1);

    // Six employees' W-2s and Nora Quinn's continuation; the totalling W-2 is not counted.
    EXPECT_EQ(d.COUNT, 7u);
    // A plus marks a continuation, so one list shows the name order, each continuation's place and
    // the totals coming last.
    std::vector<std::string> order;
    for (const W2Entry& f : d.W2Queue)
        order.push_back(f.kind == FormKind::Summary               ? "total"
                        : f.kind == FormKind::SummaryContinuation ? "total+"
                        : f.kind == FormKind::Continuation        ? clip(f.W2LASTNAME.view()) + "+"
                                                                  : clip(f.W2LASTNAME.view()));
    EXPECT_EQ(order, (std::vector<std::string>{"BELL", "CARTER", "HALE", "LINDQVIST", "ORTIZ", "QUINN", "QUINN+",
                                               "total", "total+"}));
    // Indexes 7 and 8 are the last two of the nine places just listed: the totalling W-2 and its
    // continuation.
    const W2Entry& total = d.W2Queue[7];
    EXPECT_EQ(total.W2BOX1, box1);
    EXPECT_EQ(total.W2SSN, "000-00-0000");
    // Five codes in the run: four on the totalling W-2 in the order they first came, the fifth after it.
    EXPECT_EQ(d.W2Queue[8].W2BOX12ACODE.str() + d.W2Queue[8].W2BOX12BCODE.str(), "W");
}

TEST_F(W2CompanyYear, TheControlNumberCarriesTheEmployeesOwnFirstStateAndTheFormCount)
{
    // Gives a state's place in PRSTATE, counted from 1 by record number: with records 1, 2 and 5,
    // the state in record 5 gives 3. It stays text because it is pasted into the control number.
    auto position = [&](const char* st) {
        return sqlRows(w.c.folder(), "SELECT COUNT(*) FROM PRSTATE WHERE RecordID <= (SELECT RecordID FROM PRSTATE "
                                     "WHERE StateID = '" + std::string(st) + "')")[0][0];
    };
    EXPECT_EQ(formsOf(co::oklahomaSalaried, FormKind::First)[0]->W2CONTROL.str(),
              "E000302-S" + position(co::oklahoma) + "-002");
    // 006 and 007 are the sixth and seventh forms in the run's order, so the continuation takes
    // the next count while the employee and state parts stay the same.
    EXPECT_EQ(formsOf(co::marylandHourly, FormKind::First)[0]->W2CONTROL.str(), "E000301-S" + position(co::maryland) + "-006");
    EXPECT_EQ(formsOf(co::marylandHourly, FormKind::Continuation)[0]->W2CONTROL.str(),
              "E000301-S" + position(co::maryland) + "-007");
}

} // namespace
} // namespace tespr
