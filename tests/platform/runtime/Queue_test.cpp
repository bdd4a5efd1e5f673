/*
 * Three tests fill a queue of rows and check its contents together with its pointer, the 1-based
 * position that current, put and erase work on. Row order is compared through employees, which
 * joins the employee numbers into one string. The tests run in sequence on one queue, so each
 * expectation depends on the calls before it.
 */
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Str.h"

#include <gtest/gtest.h>

using namespace tespr;

namespace {
struct Row {
    int employee;
    Str<10> name;
    Decimal amount;
};

std::string employees(const Queue<Row>& q)
{
    std::string s;
    for (const Row& r : q)
        s += std::to_string(r.employee) + " ";
    return s;
}
} // namespace

TEST(Queue, PositionsPointerPutAndErase)
{
    Queue<Row> q;
    EXPECT_EQ(q.get(1), nullptr);
    q.add({3, "C", 1});
    q.add({1, "A", 2});
    q.add({2, "B", 3});
    EXPECT_EQ(q.records(), 3u);
    EXPECT_EQ(q.pointer(), 3u);
    // Positions run from 1 to records(), so both 0 and 4 give null for three rows.
    EXPECT_EQ(q.get(0), nullptr);
    EXPECT_EQ(q.get(4), nullptr);
    ASSERT_NE(q.get(2), nullptr);
    EXPECT_EQ(q.pointer(), 2u);
    Row changed = *q.current();
    changed.amount = 20;
    EXPECT_TRUE(q.put(changed));
    EXPECT_EQ(q.get(2)->amount, Decimal(20));
    EXPECT_TRUE(q.erase());
    EXPECT_EQ(employees(q), "3 2 ");
    EXPECT_EQ(q.current()->employee, 2);    // the row after the deleted one
    EXPECT_TRUE(q.erase());
    // The row just erased was the last one, so the pointer falls back to the row before it.
    EXPECT_EQ(q.pointer(), 1u);
    q.free();
    EXPECT_EQ(q.records(), 0u);
    EXPECT_FALSE(q.put(changed));
    EXPECT_FALSE(q.erase());
}

TEST(Queue, GetByFieldsFindsTheFirstMatch)
{
    Queue<Row> q;
    q.add({1, "Smith", 10});
    q.add({2, "Jones", 20});
    q.add({3, "Smith", 30});
    Row* r = q.get(Row{0, "Smith", 0}, asc(&Row::name));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->employee, 1);
    EXPECT_EQ(q.pointer(), 1u);
    // Fields not named in the key list are ignored, which is why employee 0 in the probe still
    // matches row 3.
    r = q.get(Row{0, "Smith", 30}, asc(&Row::name), asc(&Row::amount));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->employee, 3);
    EXPECT_EQ(q.get(Row{0, "Brown", 0}, asc(&Row::name)), nullptr);
    EXPECT_EQ(q.pointer(), 3u);              // a miss leaves the pointer
    EXPECT_EQ(q.find([](const Row& x) { return x.amount > 15; })->employee, 2);
}

TEST(Queue, SortsAreStableAndAddInOrderGoesAfterEquals)
{
    Queue<Row> q;
    for (Row r : {Row{1, "B", 5}, Row{2, "A", 5}, Row{3, "B", 7}, Row{4, "A", 5}, Row{5, "C", 1}})
        q.add(r);
    q.sort(asc(&Row::name));
    EXPECT_EQ(employees(q), "2 4 1 3 5 ");
    q.sort(desc(&Row::amount), asc(&Row::name));
    EXPECT_EQ(employees(q), "3 2 4 1 5 ");
    q.sort(asc(&Row::name));
    // Before this add the order is 2 4 3 1 5: rows 3 and 1 keep their places from the amount sort.
    // Rows 6 and 7 then go after the last A, whatever their amounts, and the pointer follows to
    // position 4.
    q.add(Row{6, "A", 9}, asc(&Row::name));
    q.add(Row{7, "A", 0}, asc(&Row::name));
    EXPECT_EQ(employees(q), "2 4 6 7 3 1 5 ");
    EXPECT_EQ(q.pointer(), 4u);
    q.sortBy([](const Row& a, const Row& b) { return a.employee > b.employee; });
    EXPECT_EQ(q.rows().front().employee, 7);
}
