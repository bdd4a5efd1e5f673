// The liability audit by state on the audit company: each state's code rows against SQL sums of the
// lines of that liability state and code (hours, earnings, the taxable fringes of every line, liability
// wages, employer and employee amounts) with the rates of the state's liability table; a line of a state
// not on file counted under the blank state, never under the state read before; the rate warning.
#include <map>

#include "suite/tesdata/PRDETAIL.h"
#include "tests/reports/liability/LiabilityFixture.h"

namespace tespr {
namespace {

const char* const kStateFigures =
    "sum(CASE WHEN RecordType IN (1, 2) THEN RegHours ELSE 0 END),"
    " sum(CASE WHEN RecordType IN (1, 2) THEN OvtHours ELSE 0 END),"
    " sum(CASE WHEN RecordType IN (1, 2) THEN PremiumHours ELSE 0 END),"
    " sum(CASE WHEN RecordType IN (1, 2) THEN RegHours + OvtHours + PremiumHours ELSE 0 END),"
    " sum(CASE WHEN RegEarnings = 0 AND OvtEarnings = 0 AND PremiumEarnings = 0 THEN Amount ELSE RegEarnings END),"
    " sum(OvtEarnings), sum(PremiumEarnings), sum(TaxableFRTotal), sum(LBGross), sum(LBEmplr), sum(LBEmple)";

// A code row as (state name, code) -> its eleven amounts, from the export.
using Rows = std::map<std::pair<std::string, std::string>, std::vector<Decimal>>;

Rows rowsOf(const Exported& e, std::map<std::pair<std::string, std::string>, std::pair<Decimal, Decimal>>* rates = nullptr)
{
    Rows rows;
    std::string state;
    for (auto& l : e.lines) {
        if (l.size() == 7 && l[0].empty() && !l[6].empty())
            state = l[6];
        if (l.size() != 15 || l[0].empty() || l[0] == "Craft" || l[0] == "ID")
            continue;
        std::vector<Decimal> v;
        for (std::size_t i = 2; i < 11; ++i)
            v.push_back(amount(l[i]));
        v.push_back(amount(l[12]));
        v.push_back(amount(l[14]));
        rows[{state, l[0]}] = v;
        if (rates)
            (*rates)[{state, l[0]}] = {amount(l[11]), amount(l[13])};
    }
    return rows;
}

Rows sqlRowsByState(LiabilityCompany& t, const std::string& where = {})
{
    Rows rows;
    for (auto& r : t.sums(kStateFigures, "trim(LBState), trim(LiabID)", where)) {
        const auto name = sqlRows(t.c.folder(), "SELECT StateName FROM PRSTATE WHERE StateID = '" + r[0] + "'");
        std::vector<Decimal> v;
        for (std::size_t i = 2; i < r.size(); ++i)
            v.push_back(Decimal::fromParts(std::stoll(r[i]), 2));
        rows[{name.empty() ? std::string() : clip(name[0][0]), r[1]}] = v;
    }
    return rows;
}

struct AuditByState : LiabilityCompany {};

TEST_F(AuditByState, EachStateAndCodeRowIsTheSumOfItsLinesWithTheStatesRates)
{
    std::map<std::pair<std::string, std::string>, std::pair<Decimal, Decimal>> rates;
    const Exported e = exported(definition({}, 3));
    ASSERT_GE(e.lines.size(), 2u);
    EXPECT_EQ(e.lines[1], Cells{"General Liability Audit by State"});
    const Rows rows = rowsOf(e, &rates);
    EXPECT_EQ(rows, sqlRowsByState(*this));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rates.at({"California", "91580"}).first, Decimal("2.15"));
    EXPECT_EQ(rates.at({"Nevada", "L100"}).first, Decimal("1.60"));
    // The headings print once under each state's name.
    EXPECT_EQ(e.with(0, "Craft").size(), 2u);
    auto grand = e.with(1, "Grand Totals:");
    ASSERT_EQ(grand.size(), 1u);
    EXPECT_EQ(amount(grand[0][10]), sqlAmount(c.folder(), "SELECT sum(LBGross) FROM PRDETAIL WHERE trim(LiabID) <> ''"));
}

TEST_F(AuditByState, ALineOfAStateNotOnFileIsCountedUnderTheBlankStateWithARateWarning)
{
    // No window posts a line of a state the company does not have; one posted carpenter line is moved to
    // such a state so that the report meets one.
    Alias<PRDETAIL> line(s);
    set(line, PRDET::KEYDATEJOB);
    bool moved = false;
    while (!moved && next(line) == err::None)
        if (clip(line.LiabID.view()) == carpentryLiability && !Decimal(line.LBEmplr).isZero()) {
            line.LBState = "ZZ";
            ASSERT_EQ(put(line), err::None);
            moved = true;
        }
    ASSERT_TRUE(moved);

    ui.expectMessage("Warning", "Rate not found|Liability Code: 91580|State ID: ");
    const Rows rows = rowsOf(exported(definition({}, 3)));
    EXPECT_EQ(rows, sqlRowsByState(*this));
    ASSERT_TRUE(rows.contains({"", "91580"}));
    EXPECT_EQ(rows.at({"", "91580"})[9], Decimal(line.LBEmplr));
}

TEST_F(AuditByState, AStateSelectionCountsOnlyItsLines)
{
    EXPECT_EQ(rowsOf(exported(definition([](PRLIMITS& d) { d.SELECTEDSTATE = 1; d.StateID = "NV"; }, 3))),
              sqlRowsByState(*this, "LBState = 'NV'"));
}

} // namespace
} // namespace tespr
