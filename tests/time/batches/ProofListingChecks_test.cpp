// The checks the proof listing closes with: the employee summary and its regular-hours note, the active
// employees left out, the error lines, and each timesheet's anticipated standard deductions.
#include <gtest/gtest.h>

#include <regex>

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"
#include "tests/time/batches/ProofFixture.h"

namespace tespr {
namespace {

struct ProofListingChecks : ProofFixture {
    void setHourLimit(int limit)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.REGULARHOURLIMIT = Decimal(limit);
        ASSERT_EQ(put(sys), err::None);
    }
    std::vector<std::string> shown(ULong id)
    {
        std::vector<std::string> out;
        for (auto& t : printed(id))
            out.push_back(clip(left(t)));
        return out;
    }
};

TEST_F(ProofListingChecks, SummaryNoteAndMissingEmployeesAgreeWithHandWorkedFigures)
{
    const std::string text = pdf(weekly);
    ASSERT_FALSE(text.empty()) << "no PDF text";
    // Name, number, regular, overtime, gross over both batches, in name order, two to a row. Ann: 40 + 45
    // regular hours over a period limit of 40 x 52 / 26 = 80, so marked; her void adds no hours. Bob: 10 in
    // batch 1 and 8 in batch 2 in one entry, under 40 x 52 / 52. Cal: no pay periods, so no limit to pass.
    const char* rows[] = {
        R"(Bob Diaz\s+8\s+18\.00\s+0\.00\s+560\.00)",
        R"(Cal Fox\s+9\s+100\.00\s+0\.00\s+1,000\.00)",
        R"(\* Ann M\. Lee\s+7\s+85\.00\s+2\.00\s+2,200\.00)",
        R"(\* Note:\s+Limit for regular hours in the System Setup is set for 40 hours/week\.)",
        R"(\n\s+5\.00 hours will be converted to overtime during posting\.)",
        R"(Active Employees Not Included In This Proof Listing\s*\n\s*Dee Ray\s*\n)",
    };
    for (const char* row : rows)
        EXPECT_TRUE(std::regex_search(text, std::regex(row))) << row << "\n" << text;
    EXPECT_EQ(text.find("* Cal Fox"), std::string::npos);
    EXPECT_EQ(text.find("* Bob Diaz"), std::string::npos);
    EXPECT_EQ(text.find("Eve Old"), std::string::npos) << "inactive";
    EXPECT_EQ(occurrences(text, "Name "), 2) << "the summary heading over each half of the page";
}

TEST_F(ProofListingChecks, HourLimitOfZeroOr999TestsNobody)
{
    for (int limit : {0, 999}) {
        setHourLimit(limit);
        const auto texts = shown(weekly);
        EXPECT_TRUE(has(texts, "Ann M. Lee")) << limit;
        EXPECT_FALSE(has(texts, "* Ann M. Lee")) << limit;
        EXPECT_FALSE(has(texts, "* Note:")) << limit;
    }
}

TEST_F(ProofListingChecks, ActiveEmployeesWhoseLinesAreAllExcludedAreMissing)
{
    // Only account 5100: Bob's vacation line passes; Ann prints through her voided check; Cal's only line
    // is left out.
    PRLIMITS d = everything();
    d.SELECTEDACCOUNTS = 1, d.AccountFrom = "5100", d.AccountTo = "5100", d.LOCALTAX = 1;
    const auto texts = shown(definition(d));
    const auto head = std::find(texts.begin(), texts.end(), "Active Employees Not Included In This Proof Listing");
    ASSERT_NE(head, texts.end());
    std::vector<std::string> missing;
    for (auto it = head + 1; it != texts.end(); ++it)
        if (*it == "Cal Fox" || *it == "Dee Ray" || *it == "Bob Diaz" || *it == "Ann M. Lee" || *it == "Eve Old")
            missing.push_back(*it);
    EXPECT_EQ(missing, (std::vector<std::string>{"Cal Fox", "Dee Ray"}));
}

TEST_F(ProofListingChecks, ErrorLinesPrintOnceEach)
{
    header(1, 42, "T");
    line(header(1, 42, "T"), 1, {.detail = "G/L Account", .account = "5000", .reg = 1, .regRate = 10});
    line(header(2, 42, "T"), 1, {.detail = "G/L Account", .account = "5000", .reg = 2, .regRate = 10});
    line(header(1, 8, "T"), 1, {.detail = "G/L Account", .account = "5000", .prem = 3});
    const auto texts = shown(weekly);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Get PREmp"), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(),
                         "* System not set up to track premium hours, however, premium earnings have been entered "
                         "on this proof listing.  Please remedy this."),
              1);
    EXPECT_TRUE(has(texts, "(42)")) << "the timesheet of an employee not on file still prints";
}

TEST_F(ProofListingChecks, StandardDeductionsListWhatPostingWillTake)
{
    c.add(PRDED{.DEDNUMBER = 1, .TYPE = "Flat Amount", .LIMITBASE = "Deduction"});
    c.add(PRDED{.DEDNUMBER = 2, .TYPE = "Percent of Gross", .LIMITBASE = "Gross"});
    c.add(PRDED{.DEDNUMBER = 3, .TYPE = "Flat Amount", .LIMITBASE = "Deduction"});
    PRDED accrual{.DEDNUMBER = 4, .TYPE = "Flat Amount"};
    accrual.ACCRUAL = 1;
    c.add(accrual);
    c.add(PRDED{.DEDNUMBER = 5, .TYPE = "Amount per Hour", .LIMITBASE = "Deduction"});
    auto deduction = [&](UShort employee, UShort number, const char* name, double rate, int limit = 0) {
        PREMPD d{.EmployeeID = employee, .DedNumber = number, .DEDDESCRIPTION = name, .ABBREVIATION = "AB"};
        d.RATE = rate;
        d.LIMIT = Decimal(limit);
        c.add(d);
    };
    deduction(7, 1, "Union dues", 25);
    deduction(7, 2, "Retirement", 5);
    deduction(7, 3, "Garnishment", 100, 500);   // 500 taken this year already: the limit is reached
    deduction(7, 4, "Employer match", 10);      // an accrual
    deduction(7, 6, "Nothing", 0);
    deduction(8, 5, "Tools", 2);
    PRPRIORD taken{.EmployeeID = 7, .EARNINGSYEAR = 2025};
    taken.DedNumber = Decimal(3);
    taken.YEARUSER = Decimal(500);
    c.add(taken);

    PRLIMITS d = everything();
    d.PRIORYEAR = 1;
    postingGlobals(s).TAGQUE = {2};
    const auto texts = shown(definition(d));
    EXPECT_TRUE(has(texts, "Standard Deductions Included"));
    EXPECT_TRUE(has(texts, "Flat Amount of 25.00"));
    EXPECT_TRUE(has(texts, "5 Percent of Gross"));
    EXPECT_TRUE(has(texts, "2.00 Per Hour"));
    EXPECT_FALSE(has(texts, "Garnishment"));
    EXPECT_FALSE(has(texts, "Employer match"));
    EXPECT_FALSE(has(texts, "Nothing"));
    // Ann's block (her voided check) heads both halves; Bob's one deduction only the left; Cal has none.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Anticipated Standard Deductions"), 2);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "Deduction Calculation"), 3);
}

} // namespace
} // namespace tespr
