// The grid built from the timesheet's lines and written back: days counted back from a Saturday period
// end, equal lines merged and their cells summed, lines outside the period left alone, rows without hours
// gone, units, batch and equipment log hours kept, input orders from the batch counter, and money to the
// cent, a spread salary exact whatever its remainder.
#include "tests/time/timesheet/GridFixture.h"

namespace tespr {

namespace {

using GridBuild = GridFixture;

TEST_F(GridBuild, WeekBuiltAndWrittenBack)
{
    PRTIMDET a = line(end - 6, "8");   // Sunday: day 1
    a.Description = "first";
    a.InputOrder = 3;
    a = store(a);
    PRTIMDET b = line(end, "7.5");
    b.Description = "second";
    b.InputOrder = 5;
    store(b);
    store(line(end, "0.5", "2"));                 // same cell as b; read last, its input order 0 wins
    PRTIMDET odd = line(end - 3, "7.5");          // overtime rate apart: a row of its own
    odd.REGRATE = 13.333;
    odd.OVTRATE = 1;
    store(odd);
    const PRTIMDET after = store(line(end + 1, "4"));   // after the period end
    const PRTIMDET before = store(line(end - 7, "3"));  // a week before it
    PRTIMDET deduction = line(end, "0");
    deduction.RecordType = 5;
    deduction.AMOUNT = Decimal(25);
    deduction = store(deduction);
    store(line(end - 2, "0"));                    // no hours: gone once written back
    PRTIMDET units = line(end - 1, "0");          // equipment units without hours
    units.EquipmentUsed = "TRK";
    units.EQUIPMENTRATE = 12.5;
    units.EQUIPMENTUNITS = Decimal(3);
    units.EqLogHours = Decimal("1.5");
    store(units);
    const auto stored = lines().size();

    GridQueue q;
    ASSERT_TRUE(MakeTempQ(s, q, header, 7, false));
    EXPECT_EQ(q.mode, 1);
    ASSERT_EQ(q.rows.size(), 3u);
    const GridRow& r = q.rows[0];
    EXPECT_EQ(r.line.Description, "first");
    EXPECT_EQ(r.reg[0], Decimal(8));
    EXPECT_EQ(r.reg[6], Decimal(8));
    EXPECT_EQ(r.ovt[6], Decimal(2));
    EXPECT_EQ(r.inputOrder[6], 0);
    EXPECT_EQ(r.distribution, "GL Account 5000 ()");
    EXPECT_EQ(q.held.size(), 6u);
    // Held, not moved: the file keeps every line while the grid is edited.
    EXPECT_EQ(lines().size(), stored);

    ASSERT_TRUE(MakePRTimDet(s, q, header, 1));
    EXPECT_EQ(q.mode, 0);
    EXPECT_TRUE(q.rows.empty());

    auto sunday = linesOn(end - 6);
    ASSERT_EQ(sunday.size(), 1u);
    EXPECT_EQ(sunday[0].InputOrder, 3);
    EXPECT_EQ(sunday[0].BatchID, 1);
    EXPECT_EQ(sunday[0].RegEarnings, Decimal(160));
    EXPECT_NE(sunday[0].DetailID, a.DetailID);
    auto saturday = linesOn(end);
    ASSERT_EQ(saturday.size(), 1u);
    EXPECT_EQ(saturday[0].REGHOURS, Decimal(8));
    EXPECT_EQ(saturday[0].OVTHOURS, Decimal(2));
    EXPECT_EQ(saturday[0].RegEarnings, Decimal(160));
    EXPECT_EQ(saturday[0].OvtEarnings, Decimal(60));
    EXPECT_EQ(saturday[0].Description, "first");
    EXPECT_EQ(saturday[0].InputOrder, 41);
    auto wednesday = linesOn(end - 3);
    ASSERT_EQ(wednesday.size(), 1u);
    EXPECT_EQ(wednesday[0].RegEarnings, Decimal(100));   // 7.5 x 13.333
    EXPECT_EQ(wednesday[0].InputOrder, 42);
    EXPECT_TRUE(linesOn(end - 2).empty());
    auto friday = linesOn(end - 1);
    ASSERT_EQ(friday.size(), 1u);
    EXPECT_EQ(friday[0].EQUIPMENTUNITS, Decimal(3));
    EXPECT_EQ(friday[0].EQUIPMENTCHARGE, Decimal("37.5"));
    EXPECT_EQ(friday[0].EqLogHours, Decimal("1.5"));
    EXPECT_EQ(friday[0].InputOrder, 43);
    EXPECT_EQ(counter(), 43);
    // Outside the grid: the same rows, untouched.
    for (const PRTIMDET& kept : {after, before, deduction}) {
        Alias<PRTIMDET> l(s);
        l.DetailID = kept.DetailID;
        ASSERT_EQ(get(l, PRTD::KEYDETAILID), err::None);
        EXPECT_EQ(toImage(static_cast<PRTIMDET&>(l)), toImage(kept));
    }
    EXPECT_EQ(lines().size(), 7u);
}

TEST_F(GridBuild, FortnightPutsTheWeeksInTheirDays)
{
    store(line(end - 6, "8"));   // Sunday of the second week: day 8
    store(line(end - 7, "3"));   // the Saturday before: day 7
    store(line(end - 14, "5"));  // two weeks before the end: outside
    GridQueue q;
    ASSERT_TRUE(MakeTempQ(s, q, header, 14, false));
    ASSERT_EQ(q.rows.size(), 1u);
    EXPECT_EQ(q.rows[0].reg[7], Decimal(8));
    EXPECT_EQ(q.rows[0].reg[6], Decimal(3));
    EXPECT_EQ(q.held.size(), 2u);
    ASSERT_TRUE(MakePRTimDet(s, q, header, 1));
    EXPECT_EQ(linesOn(end - 6).size(), 1u);
    EXPECT_EQ(linesOn(end - 7).size(), 1u);
    EXPECT_EQ(linesOn(end - 14).size(), 1u);
}

TEST_F(GridBuild, SpreadSalaryAddsUpToTheTarget)
{
    struct Case {
        const char* name;
        int days;
        std::vector<int> dayOffsets;   // days before the end with hours
        const char* hours;
        const char* target;
        const char* lastEarnings;
    } cases[] = {
        {"three single hours", 7, {0, 1, 2}, "1", "1000", "333.34"},
        {"fourteen days of eight", 14, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "8", "1000", "71.41"},
        {"no hours", 7, {0}, "0", "1000", "0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (auto& l : lines()) {
            Alias<PRTIMDET> a(s);
            a.DetailID = l.DetailID;
            ASSERT_EQ(get(a, PRTD::KEYDETAILID), err::None);
            ASSERT_EQ(del(a), err::None);
        }
        for (int off : k.dayOffsets)
            store(line(end - off, k.hours));
        header.TARGETSALARY = Decimal(k.target);
        GridQueue q;
        ASSERT_TRUE(MakeTempQ(s, q, header, k.days, false));
        ASSERT_TRUE(MakePRTimDet(s, q, header, 1));
        Decimal total;
        for (auto& l : lines())
            total += l.RegEarnings.value();
        if (std::string(k.hours) != "0")
            EXPECT_EQ(total, Decimal(k.target));
        else
            EXPECT_EQ(total, Decimal(0));   // nothing to spread over: rates left as they were
        auto last = linesOn(end);
        if (std::string(k.hours) != "0") {
            ASSERT_EQ(last.size(), 1u);
            EXPECT_EQ(last[0].RegEarnings, Decimal(k.lastEarnings));
        }
    }
}

} // namespace

} // namespace tespr
