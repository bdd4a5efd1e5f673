// The W-2s of the new-year company (tests/support/NewYearCompany.h): a week ending in December paid on
// 2 January is the new year's pay, and its void in January takes it out of the new year again; December's
// year keeps only the checks dated in it. Each box against sums SQL makes over the posted checks.
#include <string>

#include "tests/reports/earnings/SqlSums.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/NewYearCompany.h"

namespace tespr {
namespace {

namespace ny = testing::newyear;
using w2::FormKind;
using w2::W2Entry;

// The employee's W-2 of `year` as the run makes it: the run's forms of the employee, first forms only.
struct NewYearW2 {
    explicit NewYearW2(int year)
    {
        w.runForAll(year);
    }
    const W2Entry* of(UShort e) { return w.firstFormOf(e); }
    // What the employee's paid checks dated in `year` hold in a column.
    Decimal paid(UShort e, const std::string& column, int year)
    {
        return sqlAmount(w.c.folder(), "SELECT COALESCE(SUM(" + column + "), 0) FROM PRTRANS WHERE Paid = 1 AND "
                                       "EmployeeID = " + std::to_string(e) + " AND CheckDate BETWEEN " +
                                           std::to_string(Date::fromYmd(year, 1, 1).dayNumber()) + " AND " +
                                           std::to_string(Date::fromYmd(year, 12, 31).dayNumber()));
    }

    W2Session w{ny::copyOfNewYearCompany()};
};

TEST(W2NewYear, AWeekEndingInDecemberPaidInJanuaryIsOnTheNewYearsW2AndItsVoidTakesItOff)
{
    NewYearW2 next(ny::newYear);
    const W2Entry* kept = next.of(ny::keptEmployee);
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->W2BOX3, Decimal(0));
    EXPECT_EQ(kept->W2BOX2, next.paid(ny::keptEmployee, "Federal", ny::newYear));
    EXPECT_EQ(kept->W2BOX3, next.paid(ny::keptEmployee, "SSWages", ny::newYear));
    EXPECT_EQ(kept->W2BOX4, next.paid(ny::keptEmployee, "SSWithheld", ny::newYear));
    EXPECT_EQ(kept->W2BOX5, next.paid(ny::keptEmployee, "MCWages", ny::newYear));
    // The voided check and its reversal are both the new year's: nothing is left to report.
    const W2Entry* voided = next.of(ny::voidedInJanuary);
    if (voided) {
        EXPECT_EQ(voided->W2BOX1, Decimal(0));
        EXPECT_EQ(voided->W2BOX2, Decimal(0));
        EXPECT_EQ(voided->W2BOX3, Decimal(0));
    }
    EXPECT_EQ(next.paid(ny::voidedInJanuary, "GrossPay", ny::newYear), Decimal(0));

    // December's year: the checks dated in it, none of January's.
    NewYearW2 last(ny::year);
    for (UShort e : {ny::keptEmployee, ny::voidedInJanuary}) {
        SCOPED_TRACE(e);
        const W2Entry* f = last.of(e);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->W2BOX2, last.paid(e, "Federal", ny::year));
        EXPECT_EQ(f->W2BOX4, last.paid(e, "SSWithheld", ny::year));
        EXPECT_EQ(f->W2BOX6, last.paid(e, "MCWithheld", ny::year));
    }
}

} // namespace
} // namespace tespr
