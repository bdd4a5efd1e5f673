/*
 * Checks that the state tax table step makes one California table with four brackets and switches
 * the state to withholding, then leaves both alone when run again. The table is read back first,
 * because its number is what leads to the brackets. A second test runs the step without the state.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "core/library/Library.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(DemoStateTaxTable, MakesTheCaliforniaTableOnceWithItsBracketsAndWithholdsByIt)
{
    registerExports();   // the state list opens its form by name
    TestCompany c;
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    std::ostringstream out, err;
    ASSERT_EQ(demoStateTaxTable(c.session(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "state tax table: CA Single added with 4 brackets\nstate CA: withholding by its tax tables\n");
    // The stream is reused, so the first run's text is cleared before the second is compared.
    out.str("");
    ASSERT_EQ(demoStateTaxTable(c.session(), out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "state tax table: CA Single kept\nstate CA: kept withholding\n");

    Alias<PRSTATE> state(c.session());
    state.StateID = "CA";
    ASSERT_EQ(get(state, PRS::KEYSTATEID), err::None);
    EXPECT_EQ(state.Tax, 1);
    // The name was seeded before the step, so this shows that switching on the tax left the rest
    // of the state's record as it was.
    EXPECT_EQ(state.StateName, "California");

    // With exactly one table, the first record read below must be the one just made.
    ASSERT_EQ(c.count<PRTAXTBL>(), 1);
    Alias<PRTAXTBL> t(c.session());
    set(t, PRTT::KEYTABLEID);
    ASSERT_EQ(next(t), err::None);
    EXPECT_EQ(t.StateID, "CA");
    EXPECT_EQ(t.TableName, "Single");
    EXPECT_EQ(t.STDEDAMT.toString(), "5540");
    std::vector<std::pair<std::string, double>> rows;
    for (auto& r : walk(c.session(), PRTI::KEYTABLEID).where(&PRTAXITM::TableID, Condition::Eq, t.TABLEID)) {
        EXPECT_EQ(r.Type, 0);
        rows.emplace_back(r.Minimum.toString(), r.RATE);
    }
    // The rows are compared in walk order, lowest bracket first.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, double>>{{"0", 1.1}, {"10756", 2.2}, {"25499", 4.4},
                                                                  {"40245", 6.6}}));
}

TEST(DemoStateTaxTable, RefusesWithoutTheState)
{
    TestCompany c;
    std::ostringstream out, err;
    EXPECT_EQ(demoStateTaxTable(c.session(), out, err), 1);
    // The refusal must come before anything is written.
    EXPECT_EQ(c.count<PRTAXTBL>(), 0);
}

} // namespace
} // namespace tespr
