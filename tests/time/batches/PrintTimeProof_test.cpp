// The proof listing of the tagged batches: its totals, check sums and entry blocks against figures worked
// by hand, the lines' distribution texts, the batch notes, the limit lines, hidden amounts and job order.
#include <gtest/gtest.h>

#include <regex>

#include "tests/time/batches/ProofFixture.h"

namespace tespr {
namespace {

// Both helpers work on the printed texts in print order, so a test can find a figure by the label
// printed before it, without knowing its place on the page.
struct ProofListing : ProofFixture {
    std::vector<std::string> shown(ULong id)
    {
        // The blanks that pad a text on either side are taken off, so tests can look for "5000A"
        // even though the listing prints it behind ten blanks.
        std::vector<std::string> out;
        for (auto& t : printed(id))
            out.push_back(clip(left(t)));
        return out;
    }
    // The texts that follow the first one equal to `after`, `n` of them.
    static std::vector<std::string> following(const std::vector<std::string>& texts, const std::string& after,
                                              int n, int occurrence = 1)
    {
        // The first round searches from the beginning, later ones from just past the previous
        // match; `it + 1` is in range because a round that reached the end has already returned. A
        // missing occurrence gives an empty list, which then fails the caller's comparison.
        auto it = texts.begin();
        for (int i = 0; i < occurrence; ++i) {
            it = std::find(i ? it + 1 : it, texts.end(), after);
            if (it == texts.end())
                return {};
        }
        std::vector<std::string> out;
        // The first `++it` steps over the label itself. The end is tested before `n` is counted
        // down, so a label near the end of the listing gives fewer than `n` texts.
        for (++it; it != texts.end() && n-- > 0; ++it)
            out.push_back(*it);
        return out;
    }
};

TEST_F(ProofListing, TotalsOfTwoTaggedBatchesAgreeWithHandWorkedFigures)
{
    // These figures are read from the text of the finished PDF, not from the list of printed
    // texts, so the block and the label together decide which figure is meant.
    const std::string text = pdf(weekly);
    // Without any text each case below would fail for the same reason, so the test stops here.
    ASSERT_FALSE(text.empty()) << "no PDF text";

    // Blocks of the PDF: the n-th "Batch Totals" band, the handwritten check, the voided check.
    struct Case {
        const char* marker;
        // The same marker comes up more than once, so it is counted from 1: "Batch Totals" 1 is
        // batch 1's band and 2 is batch 2's.
        int occurrence;
        int lines;
        const char* label;
        // An empty string expects the label to stand without a figure, as for batch 2's overtime:
        // a zero total there is left blank, not printed as 0.00.
        const char* expected;
    } cases[] = {
        // Batch 1: 40 + 45 + 10 regular hours; gross 1000 + 1125 + 75 + 400 (the loan deduction adds to no
        // gross); the handwritten check's net and taxes; checksums of job 100, cost code 01-100, and the
        // accounts 5000 + 2100 + 5000 of the three ledger lines.
        {"Batch Totals", 1, 6, "Regular:", "95.00"},
        {"Batch Totals", 1, 6, "Overtime:", "2.00"},
        {"Batch Totals", 1, 6, "Total Hours:", "97.00"},
        {"Batch Totals", 1, 6, "Total Gross:", "2,600.00"},
        {"Batch Totals", 1, 6, "# of Checks:", "1"},
        {"Batch Totals", 1, 6, "Net Pay:", "300.00"},
        {"Batch Totals", 1, 6, "Federal Tax:", "50.00"},
        {"Batch Totals", 1, 6, "State Tax:", "10.00"},
        {"Batch Totals", 1, 6, "Job Numbers:", "100.00"},
        {"Batch Totals", 1, 6, "Cost Codes:", "1100"},
        {"Batch Totals", 1, 6, "Account Numbers:", "12100"},
        // Batch 2: 8 + 100 regular hours, 160 + 1000 gross; its own checks only (none); accounts 5100 + 5000.
        {"Batch Totals", 2, 6, "Regular:", "108.00"},
        {"Batch Totals", 2, 6, "Overtime:", ""},
        {"Batch Totals", 2, 6, "Total Hours:", "108.00"},
        {"Batch Totals", 2, 6, "Total Gross:", "1,160.00"},
        {"Batch Totals", 2, 6, "# of Checks:", ""},
        {"Batch Totals", 2, 6, "Net Pay:", ""},
        {"Batch Totals", 2, 6, "Job Numbers:", ""},
        {"Batch Totals", 2, 6, "Account Numbers:", "10100"},
        // The handwritten check: its header's figures, its listed line's 400.00 taxable and 10 hours, and
        // its deduction lines' 20.00.
        {"(8) Bob Diaz", 1, 3, "Check #:", "5001"},
        {"(8) Bob Diaz", 1, 3, "Reg Hrs:", "10.00"},
        {"(8) Bob Diaz", 1, 3, "Taxable:", "400.00"},
        {"(8) Bob Diaz", 1, 3, "Net Pay:", "300.00"},
        {"(8) Bob Diaz", 1, 3, "Federal:", "50.00"},
        {"(8) Bob Diaz", 1, 3, "Deductions:", "20.00"},
        // The voided check: the sums of its two postings.
        {"(7) Ann M. Lee", 2, 3, "Net Pay:", "500.00"},
        {"(7) Ann M. Lee", 2, 3, "Taxable:", "700.00"},
        {"(7) Ann M. Lee", 2, 3, "# of Postings:", "2"},
        // Ann's timesheet: 85 regular and 2 overtime hours, gross 2200 (the deduction left out).
        {"Employee Totals", 2, 1, "Reg Hours:", "85.00"},
        {"Employee Totals", 2, 1, "Ovt Hours:", "2.00"},
        {"Employee Totals", 2, 1, "Total Hours:", "87.00"},
        {"Employee Totals", 2, 1, "Total Gross:", "2,200.00"},
    };
    // Inside this loop `c` is the case and hides the fixture's company of the same name.
    for (const auto& c : cases) {
        const std::string block = blockAt(text, c.marker, c.occurrence, c.lines);
        EXPECT_EQ(figureAfter(block, c.label), c.expected)
            << c.marker << " #" << c.occurrence << " " << c.label << "\n" << block;
    }
    EXPECT_NE(text.find("Payroll Batch Proof Listing"), std::string::npos);
    EXPECT_NE(text.find("Demo Construction"), std::string::npos);
    // The pattern accepts any run of blanks between number and description, because the spacing in
    // the PDF's text depends on the layout.
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Batch:\s+1\s+Week 1)")));
    EXPECT_TRUE(std::regex_search(text, std::regex(R"(Batch:\s+2\s+Week 2)")));
    EXPECT_EQ(occurrences(text, "VOID"), 1);
    EXPECT_EQ(occurrences(text, "HANDCHECK"), 1);
}

TEST_F(ProofListing, LinesShowTheirDistributionDescriptionAndRates)
{
    // Batch 3, employee 8: the returned id ties the three lines that follow to this timesheet, so
    // the header has to be added first.
    const ULong ts = header(3, 8, "T");
    line(ts, 1, {.detail = "Equipment", .equipment = "EQ1", .day = 8, .reg = 4, .regRate = 15});
    // This line gives a gross and hours but no rate: 1200 over 40 hours is the 30.000 looked for
    // below.
    line(ts, 2, {.type = 6, .detail = "G/L Account", .account = "5000", .day = 9, .reg = 40, .amount = 1200});
    line(ts, 3, {.type = 1, .detail = "Other", .day = 9, .reg = 1, .regRate = 10});
    postingGlobals(s).TAGQUE = {1, 3};
    const auto texts = shown(weekly);

    EXPECT_TRUE(has(texts, "5000A")) << "a ledger line: ten blanks, the account and A";
    EXPECT_TRUE(has(texts, "100  01-100")) << "a job line: job, two blanks, cost code";
    EXPECT_TRUE(has(texts, "EQ1")) << "an equipment line";
    EXPECT_TRUE(has(texts, "Invalid Account"));
    EXPECT_TRUE(has(texts, "Deduction (Loan)"));
    EXPECT_TRUE(has(texts, "-40.00")) << "a deduction prints a negative gross";
    EXPECT_TRUE(has(texts, "Salary"));
    EXPECT_TRUE(has(texts, "30.000")) << "a salary line's rate is its gross over its hours";
    EXPECT_TRUE(has(texts, "Office Wages")) << "an hours line shows its account's description";
    EXPECT_TRUE(has(texts, "Main Street Bridge")) << "and a job line its job's name";
    // Batch 2 is printed separately and looked at on the spot; `texts` still holds the listing of
    // batches 1 and 3, which the last two checks read.
    postingGlobals(s).TAGQUE = {2};
    EXPECT_TRUE(has(shown(weekly), "Vacation Pay")) << "a line on the vacation account without a description";
    // The third batch: 4 + 40 + 1 hours; gross 60 + 1200 + 10. Its total band is the fifth "Total Gross:"
    // (after two employees' and one batch's in batch 1, and Bob's in batch 3).
    EXPECT_EQ(following(texts, "Regular:", 1, 2), std::vector<std::string>{"45.00"});
    // "Total Gross:" labels the employees' totals as well as the batch's, while "Regular:" belongs
    // to the batch band (employees have "Reg Hours:"). That is why the same band is occurrence 5
    // here and 2 above; one more employee in batch 1 would shift this count.
    EXPECT_EQ(following(texts, "Total Gross:", 1, 5), std::vector<std::string>{"1,270.00"});
}

TEST_F(ProofListing, BatchesWithNothingToListSaySo)
{
    c.add(PRBATCH{.BatchID = 3, .Description = "Voids"});
    c.add(PRTIMHD{.EmployeeID = 8, .BatchID = "3", .CheckNo = "4100", .TYPE = "V"});
    // The two limits work at different levels. The employee range turns away the headers, so the
    // batch counts as having no entries; the dates turn away the lines of headers that were
    // accepted, so the note speaks of transactions instead.
    PRLIMITS range = everything();
    range.SELECTEDEMPLOYEES = 1, range.EMPLOYEEFROM = 50, range.EMPLOYEETO = 60;
    PRLIMITS dates = everything();
    dates.SELECTEDDATES = 1, dates.DATEFROM = Date::fromYmd(2025, 2, 1), dates.DATETO = Date::fromYmd(2025, 2, 28);

    struct Case {
        const char* name;
        PRLIMITS definition;
        std::vector<std::uint32_t> tags;
        const char* note;
        // Whether the total band prints. A batch with nothing but a voided check lists that check
        // and still gets no band.
        bool totals;
    } cases[] = {
        {"headers outside the employee range", range, {1}, "This batch contains no entries!", false},
        {"lines outside the dates", dates, {1}, "This batch contains no transactions within specified limits!", false},
        {"voided checks only", everything(), {3}, "VOID", false},
        {"a batch no longer on file", everything(), {9}, "This batch contains no entries!", false},
        {"a batch with lines", everything(), {2}, "Batch Totals", true},
    };
    // Not const, because the case's name is written into its definition as the title before the
    // definition is stored.
    for (auto& c : cases) {
        c.definition.ReportTitle = c.name;
        const ULong id = definition(c.definition);
        postingGlobals(s).TAGQUE = c.tags;
        const auto texts = shown(id);
        EXPECT_TRUE(has(texts, c.note)) << c.name;
        EXPECT_EQ(has(texts, "Batch Totals"), c.totals) << c.name;
        // The heading is expected for batch 9 too, though it has no record. Just the start is
        // compared, since a description may follow the number.
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](auto& t) {
            return t.starts_with("Batch:  " + std::to_string(c.tags.front()));
        })) << c.name;
    }
}

TEST_F(ProofListing, LimitLinesFillTheLeftFooterColumnFromTheBottom)
{
    PRLIMITS d = everything();
    d.SELECTEDEMPLOYEES = 1, d.EMPLOYEEFROM = 7, d.EMPLOYEETO = 8;
    d.SELECTEDDATES = 1, d.DATEFROM = Date::fromYmd(2025, 1, 1), d.DATETO = Date::fromYmd(2025, 1, 31);
    d.LOCALTAX = 1;
    const auto texts = shown(definition(d));
    // The lines are filled from index 3 downwards: dates, then employees, then the missing
    // employees. With three lines to show, index 0 stays empty.
    const auto& limit = report::reportState(s).LIMIT;
    EXPECT_EQ(limit[3], "Dates from 01/01/25 to 01/31/25");
    EXPECT_EQ(limit[2], "Employees from 7 to 8");
    EXPECT_EQ(limit[1], "List of Missing Active Employees Included");
    EXPECT_EQ(limit[0], "");
    EXPECT_TRUE(has(texts, "Employees from 7 to 8"));
    EXPECT_FALSE(has(texts, "(9) Cal Fox")) << "outside the employee range";
}

TEST_F(ProofListing, AnEmployeeListIsNamedInALimitLineCutAtABlankAndTestedPerLine)
{
    PRLIMITS d = everything();
    // The value 2 selects by a list of employees; 1, as in the tests above, selects by a from-to
    // range.
    d.SELECTEDEMPLOYEES = 2;
    // The definition is stored before the list, since the list's rows refer to it by this id.
    const ULong id = definition(d);
    std::string expected = "Employees:";
    for (int n = 10001; n <= 10020; ++n) {
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = id, .ListName = "EmployeeID", .NumericValue = n});
        // "Employees:" is 10 characters and each number adds 6 with its blank, so fourteen numbers
        // make 10 + 84 = 94. The blank before the fifteenth is position 95, where the line is cut.
        if (n <= 10014)
            expected += " " + std::to_string(n);
    }
    // Batch 2's employees are 7, 8 and 9, none of them on the list of 10001 to 10020. Timesheet
    // lines are tested against the list, but the voided check gets through, so the batch is not
    // reported as empty.
    postingGlobals(s).TAGQUE = {2};
    const auto texts = shown(id);
    // Fourteen numbers fit before the blank at position 95; the rest is cut and marked.
    EXPECT_EQ(report::reportState(s).LIMIT[3], expected + "...");
    EXPECT_FALSE(has(texts, "This batch contains no transactions within specified limits!"))
        << "the batch's voided check is listed";
    EXPECT_TRUE(has(texts, "VOID")) << "a voided check of an employee not on the list still prints";
    EXPECT_FALSE(has(texts, "(8) Bob Diaz")) << "his lines are not on the list";
}

TEST_F(ProofListing, RatesAndAmountsHideForTheUserWithoutTheRightOrWhenTheDefinitionAsks)
{
    const std::string noAccess = "Rate and amount information are not shown due to insufficient user access.";
    // The right is the wage-rate right; the right to see pay amounts elsewhere plays no part here.
    struct Case {
        Byte wageRates;
        Byte payAmounts;
        Byte hideRates;
        bool amounts;
        // The notice about access belongs to a missing right. When the definition itself hides the
        // amounts, as in the last case, they disappear without it.
        bool accessLine;
    } cases[] = {{1, 1, 0, true, false}, {0, 1, 0, false, true}, {1, 0, 0, true, false}, {1, 1, 1, false, false}};
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.wageRates) + std::to_string(k.payAmounts) + std::to_string(k.hideRates));
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        // The row is read before it is changed, so that `put` rewrites the clerk's own record and
        // keeps its other fields.
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewWageRates = k.wageRates;
        u.ViewPayAmounts = k.payAmounts;
        ASSERT_EQ(put(u), err::None);
        PRLIMITS d = everything();
        // INCLUDEOTHER is the definition's switch for hiding rates and amounts, whatever its name
        // suggests.
        d.INCLUDEOTHER = k.hideRates;
        d.ReportTitle = "Hide " + std::to_string(k.wageRates) + std::to_string(k.payAmounts) + std::to_string(k.hideRates);
        postingGlobals(s).TAGQUE = {1};
        const auto texts = shown(definition(d));
        // The rate and the line gross come from the same line, 40 hours at 25.000 making 1,000.00;
        // 2,600.00 is the whole of batch 1.
        EXPECT_EQ(has(texts, "25.000"), k.amounts) << "rate";
        EXPECT_EQ(has(texts, "1,000.00"), k.amounts) << "line gross";
        EXPECT_EQ(has(texts, "2,600.00"), k.amounts) << "batch gross";
        EXPECT_TRUE(has(texts, "95.00")) << "hours always show";
        EXPECT_TRUE(has(texts, "300.00")) << "the check's net pay always shows";
        EXPECT_EQ(has(texts, noAccess), k.accessLine);
    }
}

TEST_F(ProofListing, JobOrderGroupsLinesByJobWithNonJobEntriesFirst)
{
    PRLIMITS d = everything();
    d.PRINTORDER = "J";
    postingGlobals(s).TAGQUE = {1};
    const auto texts = shown(definition(d));
    const auto nonJob = std::find(texts.begin(), texts.end(), "Non-Job Entries");
    const auto bridge = std::find(texts.begin(), texts.end(), "Main Street Bridge");
    // Both headings must be found before their positions are compared: a missing one would sit at
    // the end and make the order meaningless.
    ASSERT_NE(nonJob, texts.end());
    ASSERT_NE(bridge, texts.end());
    EXPECT_LT(nonJob, bridge);
    // Non-job: 40 + 10 hours, 1000 + 400 gross (the loan is left out); job 100: 45 and 2 hours, 1200.
    EXPECT_EQ(following(texts, "Job Totals:", 3, 1), (std::vector<std::string>{"50.00", "", "1,400.00"}));
    // The three texts are regular hours, overtime and gross; job 100's gross is 1125 + 75. Zero
    // overtime prints as an empty text that still holds its place, as in the non-job group above.
    EXPECT_EQ(following(texts, "Job Totals:", 3, 2), (std::vector<std::string>{"45.00", "2.00", "1,200.00"}));
    EXPECT_TRUE(has(texts, "HANDCHECK")) << "handwritten checks print first";
    EXPECT_FALSE(has(texts, "Employee Totals"));
}

// Batch 2 holds Bob's and Cal's timesheets and Ann's voided check; Abe, added last, sorts first by name and
// Cal has a second timesheet, keyed after Ann's. Each order lists the same entries, ties in the batch's order.
TEST_F(ProofListing, EachPrintOrderListsTheBatchInItsOwnOrder)
{
    hire(12, "Abe", "Zed", "", "Zed Abe", 52);
    line(header(2, 12, "T"), 1, {.detail = "G/L Account", .account = "5000", .day = 14, .reg = 1, .regRate = 10});
    line(header(2, 9, "T"), 1, {.detail = "G/L Account", .account = "5000", .day = 15, .reg = 2, .regRate = 10});
    postingGlobals(s).TAGQUE = {2};
    // Each entry's regular hours follow it (none on the voided check): Cal's first keyed timesheet has 100,
    // his second 2.
    const struct {
        // "E" sorts by last name (Abe, Diaz, Fox, Lee), "N" keeps the order of keying, and "I"
        // sorts by employee number as a number, so 12 comes after 9.
        const char* order;
        std::vector<std::string> names, hours;
    } cases[] = {
        {"E", {"(12) Zed Abe", "(8) Bob Diaz", "(9) Cal Fox", "(9) Cal Fox", "(7) Ann M. Lee"}, {"1.00", "8.00", "100.00", "2.00", "0.00"}},
        {"N", {"(8) Bob Diaz", "(9) Cal Fox", "(7) Ann M. Lee", "(12) Zed Abe", "(9) Cal Fox"}, {"8.00", "100.00", "0.00", "1.00", "2.00"}},
        {"I", {"(7) Ann M. Lee", "(8) Bob Diaz", "(9) Cal Fox", "(9) Cal Fox", "(12) Zed Abe"}, {"0.00", "8.00", "100.00", "2.00", "1.00"}},
    };
    for (const auto& c : cases) {
        PRLIMITS d = everything();
        d.PRINTORDER = c.order;
        d.ReportTitle = c.order;
        const auto texts = shown(definition(d));
        std::vector<std::string> names, hours;
        for (const auto& t : texts)
            if (t.starts_with("("))
                names.push_back(t);
        // Five entries, so five labels: the i-th hours belong to the i-th name. A label that is
        // missing adds nothing, and the shorter list then fails the comparison.
        for (int i = 1; i <= 5; ++i)
            for (const auto& h : following(texts, "Reg Hours:", 1, i))
                hours.push_back(h);
        EXPECT_EQ(names, c.names) << c.order;
        EXPECT_EQ(hours, c.hours) << c.order;
    }
}

TEST_F(ProofListing, RailroadPayrollNamesTiersOnChecks)
{
    Alias<SYSTEMS> sys(s);
    // SYSTEMS is read by position, without a key: start at the beginning, take the first record,
    // then rewrite that same record.
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.PAYROLLTYPE = 1;
    ASSERT_EQ(put(sys), err::None);
    postingGlobals(s).TAGQUE = {1};
    const auto texts = shown(weekly);
    EXPECT_TRUE(has(texts, "Tier I:"));
    EXPECT_TRUE(has(texts, "Tier II:"));
    EXPECT_FALSE(has(texts, "Soc Sec:"));
}

TEST_F(ProofListing, ExecutivesStayOutForAUserWithoutTheRight)
{
    Alias<PREMP> ann(s);
    ann.EmployeeID = 7;
    ASSERT_EQ(get(ann, PRE::KEYEMPLOYEEID), err::None);
    ann.Executive = 1;
    ASSERT_EQ(put(ann), err::None);
    // Two things together keep her out: the mark on the employee's record and this right, which is
    // held in the session and not read from the clerk's row here.
    userRights(s).EXECPR = 0;
    const auto texts = shown(weekly);
    EXPECT_TRUE(has(texts, "Executive Employees Excluded"));
    EXPECT_FALSE(has(texts, "(7) Ann M. Lee")) << "neither her timesheet nor her voided check";
    EXPECT_FALSE(has(texts, "Ann M. Lee")) << "nor among the missing employees";
    EXPECT_TRUE(has(texts, "(8) Bob Diaz"));
}

TEST_F(ProofListing, TrackedPremiumHoursPrintThePremiumVariants)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.TRACKPREMIUM = 1;
    ASSERT_EQ(put(sys), err::None);
    // A line with premium hours alone, so the 3.00 expected after "Premium:" can be traced to it.
    line(header(1, 10, "T"), 1, {.detail = "G/L Account", .account = "5000", .prem = 3});
    postingGlobals(s).TAGQUE = {1};
    const auto texts = shown(weekly);
    EXPECT_EQ(following(texts, "Premium:", 1), std::vector<std::string>{"3.00"});
    EXPECT_TRUE(has(texts, "Prem Hrs:"));
    EXPECT_FALSE(has(texts, "Handcheck Totals"));
    EXPECT_FALSE(has(texts, "* System not set up to track premium hours, however, premium earnings have been "
                            "entered on this proof listing.  Please remedy this."));
}

TEST_F(ProofListing, NoDefinitionWithTheIdPrintsNothing)
{
    // The id is passed as text in the session's filter. The test calls the procedure directly, so
    // it sets the filter and the preview switch itself.
    s.REPORTFILTER = "999";
    definitionPrinting(s).PRINTPREVIEW = 1;
    // The message is announced before the call, because it comes up while PrintTimeProof is
    // running.
    ui.expectMessage("Nothing to Print...", "Your Limits have excluded all 5 records!");
    PrintTimeProof(s);
    ui.done();
    EXPECT_TRUE(printer->jobs.empty());
}

} // namespace
} // namespace tespr
