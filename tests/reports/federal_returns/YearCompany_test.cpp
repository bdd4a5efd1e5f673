// The year company the federal return tests read, checked by SQL over its database for what its header
// promises: every Friday of 2025 paid, each employee's checks per quarter, each check paid in the fiscal
// period of its month, each quarter's posted sums equal to the year figures of the quarter the returns
// read, the wage bases crossed once over the year, and the quarter company's one void.
#include "tests/support/YearCompany.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/runtime/Date.h"
#include "tests/support/CompanyDatabase.h"

namespace tespr {
namespace {

namespace year = testing::year;

struct YearDatabase : testing::CompanyDatabase {
    YearDatabase() : testing::CompanyDatabase(year::copyOfYearCompany()) {}
};

Date quarterStart(int q) { return Date::fromYmd(year::year, 3 * q - 2, 1); }
Date quarterEnd(int q) { return q == 4 ? Date::fromYmd(year::year, 12, 31) : quarterStart(q + 1) + -1; }

std::string inQuarter(int q)
{
    return "CheckDate BETWEEN " + std::to_string(quarterStart(q).dayNumber()) + " AND " +
           std::to_string(quarterEnd(q).dayNumber());
}

// Every check is dated on one of the year's fifty-two Fridays, paid in the fiscal period of its month; each
// quarter has thirteen pay days, and each employee his checks in it (the void's reversal is no check of its own).
TEST(YearCompany, EveryFridayOfTheYearIsPaidToEachEmployeeDue)
{
    YearDatabase db;
    const auto days = db.numbers("SELECT DISTINCT CheckDate FROM PRTRANS ORDER BY CheckDate");
    ASSERT_EQ(days.size(), std::size_t(year::payDaysOfYear));
    const Date first = Date::fromYmd(year::year, year::firstPayMonth, year::firstPayDay);
    for (std::size_t i = 0; i < days.size(); ++i)
        EXPECT_EQ(days[i][0], (first + 7 * int(i)).dayNumber()) << "pay day " << i + 1;
    EXPECT_EQ(days.back()[0], Date::fromYmd(year::year, year::lastPayMonth, year::lastPayDay).dayNumber());

    for (auto& c : db.numbers("SELECT CheckDate, FPPaid, Paid FROM PRTRANS")) {
        EXPECT_EQ(c[1], Date(std::int32_t(c[0])).month());
        EXPECT_EQ(c[2], 1);
    }

    for (int q = 1; q <= 4; ++q) {
        SCOPED_TRACE("quarter " + std::to_string(q));
        EXPECT_EQ(db.numbers("SELECT COUNT(DISTINCT CheckDate) FROM PRTRANS WHERE " + inQuarter(q))[0][0],
                  year::payDaysPerQuarter);
        std::map<long long, long long> checks;
        for (auto& r : db.numbers("SELECT EmployeeID, COUNT(*) FROM PRTRANS WHERE NOT (Voided <> 0 AND GrossPay < 0) AND " + inQuarter(q) +
                                  " GROUP BY EmployeeID"))
            checks[r[0]] = r[1];
        for (auto weekly : year::weeklyEmployees)
            EXPECT_EQ(checks[weekly], year::payDaysPerQuarter) << "employee " << weekly;
        EXPECT_EQ(checks[year::biweeklyEmployee], year::biweeklyChecksOfQuarter[q - 1]);
    }
}

// Each employee's posted sums of each quarter are the quarter's year figures as the returns read them (the
// clerk's figures, unchanged from the posting's), and the quarters add up to the year.
TEST(YearCompany, EachQuartersSumsAreTheYearFiguresOfTheQuarter)
{
    YearDatabase db;
    const struct {
        const char* posted;
        const char* quarterFigure;   // "Q" + n + this
        const char* yearFigure;
    } figures[] = {
        {"GrossPay", "FedGrossUser", "YTDFedGrossUser"},
        {"Federal", "FedTaxUser", "YTDFedTaxUser"},
        {"SSWages", "SSWAGEUSER", "YTDSSWAGEUSER"},
        {"MCWages", "MCWAGEUSER", nullptr},
        {"SSWithheld", "SocialSecurityUser", "YTDSocialSecurityUser"},
        {"MCWithheld", "MedicareUser", "YTDMedicareUser"},
    };
    const auto employees = db.numbers("SELECT EmployeeID FROM PREMP ORDER BY EmployeeID");
    ASSERT_EQ(employees.size(), 4u);
    for (auto& e : employees) {
        const std::string who = "EmployeeID = " + std::to_string(e[0]);
        for (auto& f : figures) {
            SCOPED_TRACE(std::string(f.posted) + " of employee " + std::to_string(e[0]));
            long long yearSum = 0;
            for (int q = 1; q <= 4; ++q) {
                const long long posted =
                    db.numbers("SELECT SUM(" + std::string(f.posted) + ") FROM PRTRANS WHERE " + who + " AND " + inQuarter(q))[0][0];
                const auto prior = db.numbers("SELECT Q" + std::to_string(q) + f.quarterFigure + " FROM PRPRIOR WHERE " +
                                              who + " AND EarningsYear = " + std::to_string(year::year));
                ASSERT_EQ(prior.size(), 1u);
                EXPECT_EQ(prior[0][0], posted) << "quarter " << q;
                yearSum += posted;
            }
            if (f.yearFigure) {
                EXPECT_EQ(db.numbers("SELECT " + std::string(f.yearFigure) + " FROM PRPRIOR WHERE " + who +
                                     " AND EarningsYear = " + std::to_string(year::year))[0][0],
                          yearSum);
            }
        }
    }
}

// Over the year the Social Security wages stop at the base (the crosser's after his first quarter are
// none), every employee's FUTA wages at the FUTA base, and the additional Medicare is the crosser's alone,
// on from the quarter he crossed its threshold.
TEST(YearCompany, TheYearStopsAtTheWageBasesOnce)
{
    YearDatabase db;
    const std::string inYear = " AND EarningsYear = " + std::to_string(year::year);
    for (auto& r : db.numbers("SELECT EmployeeID, SUM(SSWages), SUM(FUTAWages), SUM(GrossPay) FROM PRTRANS GROUP BY EmployeeID")) {
        SCOPED_TRACE("employee " + std::to_string(r[0]));
        EXPECT_EQ(r[1], r[0] == year::socialSecurityCrosser ? year::socialSecurityBaseCents : r[3]);
        EXPECT_EQ(r[2], year::futaBaseCents);
        const auto addMedicare = db.numbers("SELECT Q1AddMedicareUser, Q2AddMedicareUser, Q3AddMedicareUser, "
                                            "Q4AddMedicareUser FROM PRPRIOR WHERE EmployeeID = " + std::to_string(r[0]) + inYear);
        ASSERT_EQ(addMedicare.size(), 1u);
        for (int q = 0; q < 4; ++q)
            if (r[0] == year::socialSecurityCrosser)
                EXPECT_GT(addMedicare[0][q], 0) << "quarter " << q + 1;
            else
                EXPECT_EQ(addMedicare[0][q], 0) << "quarter " << q + 1;
    }
    for (int q = 2; q <= 4; ++q)
        EXPECT_EQ(db.numbers("SELECT SUM(SSWages) FROM PRTRANS WHERE EmployeeID = " +
                             std::to_string(year::socialSecurityCrosser) + " AND " + inQuarter(q))[0][0],
                  0);
}

// Every quarter carries both states and the locality: each employee's state tax, the California
// employees' disability, the PDX employee's city tax and no one else's; Oregon's unemployment base is
// crossed by its two employees late in the year, the quarters the header names.
TEST(YearCompany, EveryQuarterCarriesBothStatesAndTheLocality)
{
    YearDatabase db;
    const auto states = db.rows("SELECT EmployeeID, UnempState FROM PREMP");
    ASSERT_EQ(states.size(), 4u);
    for (auto& e : states) {
        const long long employee = std::stoll(e[0]);
        const bool california = e[1] == year::firstState;
        SCOPED_TRACE("employee " + e[0]);
        long long sutaBefore = 0;
        for (int q = 1; q <= 4; ++q) {
            const auto sums = db.numbers("SELECT SUM(State), SUM(SDIWithheld), SUM(Local), SUM(SUTAWages), SUM(GrossPay) "
                                         "FROM PRTRANS WHERE EmployeeID = " + e[0] + " AND " + inQuarter(q))[0];
            EXPECT_GT(sums[0], 0) << "quarter " << q;
            EXPECT_EQ(sums[1] > 0, california) << "quarter " << q;
            EXPECT_EQ(sums[2] > 0, employee == year::localityEmployee) << "quarter " << q;
            if (california)
                continue;
            const long long base = year::secondStateUnemploymentBaseCents;
            const int crossing = employee == year::biweeklyEmployee ? year::biweeklyCrossesSecondStateBaseIn
                                                                    : year::hourlyOregonCrossesSecondStateBaseIn;
            EXPECT_EQ(sums[3], q < crossing ? sums[4] : q == crossing ? base - sutaBefore : 0) << "quarter " << q;
            sutaBefore += sums[3];
        }
        if (!california) {
            EXPECT_EQ(sutaBefore, year::secondStateUnemploymentBaseCents);
        }
    }
}

// The quarter company's void is the year's only one: the pair names each other and adds nothing.
TEST(YearCompany, TheQuarterCompanysVoidIsTheOnlyOne)
{
    YearDatabase db;
    const auto pair = db.numbers("SELECT TransID, Voided, EmployeeID, GrossPay, Federal, SSWithheld, MCWithheld FROM "
                                 "PRTRANS WHERE Voided <> 0 ORDER BY TransID");
    ASSERT_EQ(pair.size(), 2u);
    EXPECT_EQ(pair[0][1], pair[1][0]);
    EXPECT_EQ(pair[1][1], pair[0][0]);
    EXPECT_EQ(pair[0][2], year::voidedEmployee);
    for (int column = 3; column < 7; ++column)
        EXPECT_EQ(pair[0][column] + pair[1][column], 0) << "column " << column;
}

} // namespace
} // namespace tespr
