// The liability audit by employee on the audit company: each employee's three rows under each liability
// code, column by column, against SQL over the posted lines placed by their checks' pay-period end dates
// (the first column from the first date on, lines after the twelfth week in the last), and the grand rows.
#include <map>

#include "suite/tesdata/PREMP.h"
#include "tests/reports/liability/LiabilityFixture.h"
#include "tests/support/SqlText.h"

namespace tespr {
namespace {

// (group text, name line) -> three rows of thirteen columns and the total.
using Blocks = std::map<std::pair<std::string, std::string>, std::vector<std::vector<Decimal>>>;

std::vector<Decimal> values(const Cells& l)
{
    std::vector<Decimal> v;
    for (std::size_t i = 1; i < l.size(); ++i)
        v.push_back(amount(l[i]));
    return v;
}

Blocks blocksOf(const Exported& e, std::vector<std::vector<Decimal>>* grand)
{
    Blocks b;
    std::string group, name;
    bool inGrand = false;
    for (std::size_t i = 5; i < e.lines.size(); ++i) {
        const Cells& l = e.lines[i];
        if (l.size() == 7 && l[6] == "Grand Totals")
            inGrand = true;
        else if (l.size() == 7 && l[6] != "Subtotals")
            group = l[6];
        else if (l.size() == 1 && !l[0].empty())
            name = l[0];
        else if (l.size() == 15 && l[0] == "Total Hours:" && i + 2 < e.lines.size()) {
            std::vector<std::vector<Decimal>> rows{values(l), values(e.lines[i + 1]), values(e.lines[i + 2])};
            if (inGrand)
                *grand = rows;
            else if (!name.empty())
                b[{group, name}] = rows;
            name.clear();
            i += 2;
        }
    }
    return b;
}

struct AuditByEmployee : LiabilityCompany {};

TEST_F(AuditByEmployee, EachEmployeesWeeksAreTheSumsOfTheLinesOfTheirChecks)
{
    const Date from = monthlyPeriodEnd(2025, 3), to = monthlyPeriodEnd(2025, 8);
    const Exported e = exported(definition(
        [&](PRLIMITS& d) {
            d.SELECTEDDATES = 1;
            d.DATEFROM = from;
            d.DATETO = to;
        },
        2));
    ASSERT_GE(e.lines.size(), 5u);
    EXPECT_EQ(e.lines[1], Cells{"General Liability Audit by Employee"});
    ASSERT_EQ(e.lines[4].size(), 15u);
    EXPECT_EQ(e.lines[4][1], clip(format(from, "@d1b")));
    std::vector<std::vector<Decimal>> grand;
    const Blocks blocks = blocksOf(e, &grand);

    Blocks expected;
    std::vector<std::vector<Decimal>> expectedGrand(3, std::vector<Decimal>(14));
    const auto lines = sqlRows(c.folder(),
        "SELECT trim(d.LiabID), d.EmployeeID, t.PeriodEndDate,"
        " CASE WHEN d.RecordType IN (1, 2) THEN d.RegHours + d.OvtHours + d.PremiumHours ELSE 0 END,"
        " d.RegEarnings + d.OvtEarnings + d.PremiumEarnings + d.Amount,"
        " d.LBGross, trim(e.FullName), trim(l.Description) FROM PRDETAIL d JOIN PRTRANS t ON t.TransID = d.TransID"
        " JOIN PREMP e ON e.EmployeeID = d.EmployeeID LEFT JOIN PRLIAB l ON l.LBID = d.LiabID"
        " WHERE trim(d.LiabID) <> '' AND (d.RecordType <= 3 OR d.RecordType = 6) AND d.PeriodEndDate BETWEEN " +
        std::to_string(from.dayNumber()) + " AND " + std::to_string(to.dayNumber()));
    ASSERT_FALSE(lines.empty());
    bool lastColumn = false;
    for (auto& l : lines) {
        const long days = std::stol(l[2]) - from.dayNumber();
        const std::size_t column = days <= 0 ? 0 : std::min<long>((days + 6) / 7, 12);
        lastColumn |= column == 12;
        auto& rows = expected[{"'" + l[0] + "' (" + l[7] + ")", l[6] + " (" + l[1] + ")"}];
        rows.resize(3, std::vector<Decimal>(14));
        for (std::size_t r = 0; r < 3; ++r) {
            const Decimal v = Decimal::fromParts(std::stoll(l[3 + r]), 2);
            for (auto* into : {&rows[r], &expectedGrand[r]}) {
                (*into)[column] += v;
                (*into)[13] += v;
            }
        }
    }
    EXPECT_TRUE(lastColumn) << "the later months gather in the last column";
    EXPECT_EQ(blocks, expected);
    EXPECT_EQ(grand, expectedGrand);
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(AuditByEmployee, AnEmployeeWithoutARecordIsListedAsUnknownNeverAsTheEmployeeReadBefore)
{
    // No window deletes an employee who has posted pay; the laborer's record is removed here so that the
    // report meets lines whose employee is gone.
    Alias<PREMP> e(s);
    e.EmployeeID = laborer;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    ASSERT_EQ(del(e), err::None);
    std::vector<std::vector<Decimal>> grand;
    const Blocks blocks = blocksOf(exported(definition({}, 2)), &grand);
    const std::string unknown = "Unknown Employee (" + std::to_string(laborer) + ")";
    bool listed = false;
    for (auto& [key, rows] : blocks)
        if (key.second == unknown) {
            listed = true;
            EXPECT_EQ(rows[2][13], sqlAmount(c.folder(), "SELECT sum(LBGross) FROM PRDETAIL WHERE EmployeeID = " +
                                                             std::to_string(laborer) + " AND trim(LiabID) = " + sqlText(key.first.substr(1, key.first.find('\'', 1) - 1))));
        }
    EXPECT_TRUE(listed);
    EXPECT_EQ(grand[2][13], Decimal::fromParts(std::stoll(sums("sum(LBGross)").at(0).at(0)), 2));
}

} // namespace
} // namespace tespr
