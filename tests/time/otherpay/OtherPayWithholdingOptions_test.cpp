// Special pay of an other-pay line: the projected annual wages proposed from the year's federal gross (none
// on 1 January), the withholding options and their one refusal, the accrual titles, and that the window
// only edits the caller's buffer.
#include <string>

#include <gtest/gtest.h>

#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/otherpay/OtherPayLines.h"

using namespace tespr;

namespace {

// Scripts are laid down under this window name first and run inside the later open(), so a test
// states its clicks and checks before the window exists.
const char* const specialPay = "UpdateSpecialPay";

// The figures follow gross * 365 / days gone, days gone being the day number less one. Rounding
// comes last: taking 10,000.00 / 72 to cents first would give 138.89 a day and 50,694.85 a year,
// not 50,694.44.
TEST(ProjectedAnnualWages, HandWorkedTable)
{
    // The factor stays 365 in a leap year as well: 10,000.00 * 365 / 73 is exactly 50,000.00,
    // where 366 would give 50,136.99.
    struct Case {
        const char* ytd;
        Date today;
        const char* expected;
    } cases[] = {
        {"10000.00", Date::fromYmd(2025, 3, 14), "50694.44"},  // day 73: 72 days gone; 50,694.444...
        {"10000.00", Date::fromYmd(2025, 1, 1), "0"},          // no day gone: nothing to project from
        {"10000.00", Date::fromYmd(2024, 3, 14), "50000.00"},  // leap year: 73 days gone
        {"100.00", Date::fromYmd(2025, 1, 2), "36500.00"},     // one day gone
        {"1000.00", Date::fromYmd(2025, 1, 8), "52142.86"},    // 52,142.857... rounds up
        {"1000.01", Date::fromYmd(2025, 1, 8), "52143.38"},    // 52,143.378...
        {"-70.00", Date::fromYmd(2025, 1, 8), "-3650.00"},     // a negative gross (a void) projects as it is
        {"0", Date::fromYmd(2025, 12, 31), "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(projectedAnnualWages(Decimal(c.ytd), c.today), Decimal(c.expected))
            << c.ytd << " on day " << c.today.dayNumber();
}

struct SpecialPayWindow : ::testing::Test {
    SpecialPayWindow()
    {
        s.setUi(ui);
        c.add(SYSTEMS{.COMPANYNAME = "Demo", .SickTitle = "Personal Time"});
        c.add(PREMP{.EmployeeID = 7, .LastName = "Lee", .FullName = "Ann Lee", .Status = 1});
        // The gross is on file for 2025 only. Together with the clock set below to 14 March 2025
        // it yields the 50,694.44 the first test expects; a clock in another year finds no gross.
        c.add(PRPRIOR{.EmployeeID = 7, .EarningsYear = 2025, .YTDFedGrossUser = Decimal("10000.00")});
        s.buffer<PREMP>().EmployeeID = 7;
        get(s, PRE::KEYEMPLOYEEID);
        // The local name refers to the same session buffer as the member. The line is filled in
        // the buffer only and not added to the file, which is why the cancel test can expect a
        // count of 0.
        auto& line = s.buffer<PRTIMDET>();
        line = PRTIMDET{};
        line.RecordType = 3;
        line.AMOUNT = Decimal("100.00");
        line.SPECIALTYPE = Byte('N');
        c.clock().set(Date::fromYmd(2025, 3, 14));
    }
    int open()
    {
        // The request goes in and the outcome comes back through session globals, so the request
        // is set afresh before each visit.
        s.GLOBALREQUEST = ChangeRecord;
        UpdateSpecialPay(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    // Bound to the session's buffer, not a copy: tests set inputs here before open() and read the
    // window's edits here afterwards. It needs s, and s needs c, so the declaration order matters.
    PRTIMDET& line = s.buffer<PRTIMDET>();
};

TEST_F(SpecialPayWindow, OpeningProposesProjectedWagesFromTheYearsGrossOnlyWhenNoneIsSet)
{
    std::string shown;
    // The check runs before OK is pressed, so it proves the proposal is already on screen at
    // opening and not worked out on completion.
    ui.on(specialPay).check([&](Window& w) { shown = clip(left(w.control("?PRTD:PROJECTEDANNUAL").display())); }).press("?OK");
    EXPECT_EQ(open(), RequestCompleted);
    EXPECT_EQ(shown, "50,694.44");
    EXPECT_EQ(Decimal(line.PROJECTEDANNUAL), Decimal("50694.44"));

    // A value already on the line stays.
    line.PROJECTEDANNUAL = Decimal("42000.00");
    ui.on(specialPay).press("?OK");
    open();
    EXPECT_EQ(Decimal(line.PROJECTEDANNUAL), Decimal("42000.00"));

    // On 1 January nothing is proposed, and no year row counts as no gross.
    for (Date day : {Date::fromYmd(2025, 1, 1), Date::fromYmd(2026, 6, 1)}) {
        // Back to zero first, because a value left from the visit before would be kept and would
        // hide whether anything was proposed.
        line.PROJECTEDANNUAL = Decimal(0);
        c.clock().set(day);
        ui.on(specialPay).press("?OK");
        EXPECT_EQ(open(), RequestCompleted);
        EXPECT_TRUE(Decimal(line.PROJECTEDANNUAL).isZero());
    }
}

TEST_F(SpecialPayWindow, SpecifiedWithholdingAboveTheAmountIsTheOnlyRefusal)
{
    // Only option S compares federal plus state with the amount, and equality passes: 60.00 +
    // 40.00 against 100.00 is accepted, against 99.99 it is refused.
    struct Case {
        const char* option;
        const char* federal;
        const char* state;
        const char* amount;
        bool refused;
    } cases[] = {
        {"S", "60.00", "40.00", "100.00", false},
        {"S", "60.00", "40.00", "99.99", true},
        {"S", "0.00", "0.00", "100.00", false},   // no withholding at all
        {"C", "500.00", "0.00", "100.00", false}, // amounts stay as entered whatever the option
        {"N", "500.00", "40.00", "100.00", false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.option) + " " + k.federal + " + " + k.state + " vs " + k.amount);
        line.AMOUNT = Decimal(k.amount);
        s.AUDIBLEBEEPS = 1;
        // One ScriptUi serves all the cases, so the count restarts here; otherwise the beep of the
        // refused case would carry over into the later ones.
        ui.beeps = 0;
        auto& visit = ui.on(specialPay)
                          .choose("?PRTD:SPECIALTYPE", k.option)
                          .type("?PRTD:FEDWITHHOLDINGAMOUNT", k.federal)
                          .type("?PRTD:STATEWITHHOLDINGAMOUNT", k.state)
                          .press("?OK");
        if (k.refused) {
            ui.expectMessage("Too Much Withholding",
                             "You have specified a withholding amount which is greater than the amount to be paid.  "
                             "Please correct the situation before proceeding.");
            // After the refusal the window stays open with the focus on the federal amount.
            // Lowering the state amount to 39.99 brings the sum to 99.99, which equals the amount
            // and lets the second OK through. The federal amount stays 60.00, so the check after
            // the loop body's open() holds for refused cases too.
            visit.expectFocus("?PRTD:FEDWITHHOLDINGAMOUNT").type("?PRTD:STATEWITHHOLDINGAMOUNT", "39.99").press("?OK");
        }
        EXPECT_EQ(open(), RequestCompleted);
        EXPECT_EQ(ui.beeps, k.refused ? 1 : 0);
        EXPECT_EQ(line.SPECIALTYPE, Byte(k.option[0]));
        EXPECT_EQ(Decimal(line.FEDWITHHOLDINGAMOUNT), Decimal(k.federal));
    }
}

TEST_F(SpecialPayWindow, TheExclusionsAreTickedOnTheBufferAndTheAccrualBoxesCarryTheCompanysTitles)
{
    // Only the sick title is seeded in SYSTEMS, so the vacation and pension captions show the
    // wording used when the company has set no title.
    std::string vacation, sick, pension;
    ui.on(specialPay)
        .check([&](Window& w) {
            vacation = w.control("?PRTD:NOVACATION").text;
            sick = w.control("?PRTD:NOSICKPAY").text;
            pension = w.control("?PRTD:NOPENSION").text;
        })
        .choose("?PRTD:NOFRINGES", "1")
        .choose("?PRTD:NOSICKPAY", "1")
        .press("?OK");
    EXPECT_EQ(open(), RequestCompleted);
    EXPECT_EQ(vacation, "DO NOT Accrue Vacation");
    EXPECT_EQ(sick, "DO NOT Accrue Personal Time");
    EXPECT_EQ(pension, "DO NOT Accrue Pension Pay");
    EXPECT_EQ(line.NOFRINGES, 1);
    EXPECT_EQ(line.NOSICKPAY, 1);
    EXPECT_EQ(line.NOVACATION, 0);
}

TEST_F(SpecialPayWindow, ClosingTheWindowCancelsButTheBufferKeepsTheEditsAndNothingIsWritten)
{
    // The fixture starts the line at option N, so finding C afterwards shows that closing does not
    // roll the buffer back; a caller that wants the old values must restore them itself.
    ui.on(specialPay).choose("?PRTD:SPECIALTYPE", "C").close();
    EXPECT_EQ(open(), RequestCancelled);
    EXPECT_EQ(line.SPECIALTYPE, Byte('C'));
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
}

} // namespace
