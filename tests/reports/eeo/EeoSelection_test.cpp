// The lines an EEO definition selects, seen in the combined report's hour totals against SQL over the posted
// lines: by date, by the fiscal period the check was posted in, by job range, by workers' compensation code;
// a sex stored in another letter case counts nowhere and is no exception.
#include "tests/reports/eeo/EeoFixture.h"

#include "suite/tesdata/PREMP.h"

namespace tespr::eeotests {

namespace {

Decimal number(const std::string& t)
{
    std::string plain;
    for (char ch : t)
        if (ch != ',' && ch != '%')
            plain += ch;
    return Decimal(plain);
}

// The total line's hours of men and women.
Decimal totalHours(const Rows& rows)
{
    for (const auto& r : rows)
        if (r.size() == 20 && r[1] == "Total:")
            return number(r[2]) + number(r[3]);
    return Decimal(-1);
}

} // namespace

TEST_F(EeoCompany, SelectionsAgainstThePostedLines)
{
    const std::string valid = " JOIN PREMP e ON e.EmployeeID = d.EmployeeID AND TRIM(e.Sex) IN ('Male','Female') ";
    const std::string feb = " d.Date BETWEEN " + std::to_string(day(1)) + " AND " + std::to_string(day(28));
    struct Case {
        const char* name;
        std::function<void(PRLIMITS&)> edit;
        std::string where;
    };
    const Case cases[] = {
        {"dates", {}, "TRIM(d.CertID) <> '' AND" + feb},
        {"fiscal period 2, dates off",
         [](PRLIMITS& d) { d.SELECTEDDATES = 0; d.SELECTEDFP = 1; d.FPFROM = d.FPTO = 2; },
         "TRIM(d.CertID) <> '' AND d.TransID IN (SELECT TransID FROM PRTRANS WHERE FPPosted = 2)"},
        {"dates and fiscal periods: dates govern", [](PRLIMITS& d) { d.SELECTEDFP = 1; d.FPFROM = d.FPTO = 1; },
         "TRIM(d.CertID) <> '' AND" + feb},
        {"job CIVIC", [](PRLIMITS& d) { d.SELECTEDJOBS = 1; d.JobFrom = d.JobTo = "CIVIC"; },
         "TRIM(d.CertID) <> '' AND TRIM(d.JobID) = 'CIVIC' AND" + feb},
        {"workers' compensation codes", [](PRLIMITS& d) { d.REPORTBASEDON = "W"; },
         "TRIM(d.WCID) <> '' AND" + feb},
    };
    for (const Case& k : cases) {
        const Decimal expected = sqlAmount(c.folder(), "SELECT SUM(d.RegHours + d.OvtHours + d.PremiumHours) FROM PRDETAIL d" +
                                                           valid + "WHERE " + k.where);
        ASSERT_NE(expected, Decimal()) << k.name;
        EXPECT_EQ(totalHours(exported(definition("C", k.edit))), expected) << k.name;
    }
}

TEST_F(EeoCompany, SexInAnotherCaseCountsNowhereAndIsNoException)
{
    Alias<PREMP> e(s);
    e.EmployeeID = 108;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    e.Sex = "male";     // set-up data of the employee record, as an import could leave it
    ASSERT_EQ(put(e), err::None);
    const Rows rows = exported(definition("C"));
    const Decimal expected = sqlAmount(c.folder(), "SELECT SUM(d.RegHours + d.OvtHours + d.PremiumHours) FROM PRDETAIL d "
                                                   "JOIN PREMP e ON e.EmployeeID = d.EmployeeID AND e.Sex IN ('Male','Female') "
                                                   "WHERE TRIM(d.CertID) <> '' AND d.Date BETWEEN " +
                                                       std::to_string(day(1)) + " AND " + std::to_string(day(28)));
    EXPECT_EQ(totalHours(rows), expected);
    for (const auto& r : rows)
        if (!r.empty()) {
            EXPECT_EQ(r[0].find("(108)"), std::string::npos);
        }
}

} // namespace tespr::eeotests
