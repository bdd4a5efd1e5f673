/*
 * Checks the step that gives California a locality, a workers' compensation rate and a liability
 * rate. The first test seeds the state and the two codes, runs the step twice and reads the
 * records back by their keys; the second runs it on a company without the state and expects a
 * refusal.
 */
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "platform/runtime/IniFile.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {
namespace {

TEST(DemoStateRates, AddsTheLocalityAndRatesOnceAndKeepsThemOnASecondRun)
{
    TestCompany c;
    Session& s = c.session();
    // Window places and letter cases in the company's folder, not where the tests run.
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder() / "tespr.INI");
    // The records the rates refer to are added by hand, which keeps the test independent of the
    // steps that would otherwise make them.
    c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
    c.add(PRWC{.WCID = "5403", .Description = "Carpentry"});
    c.add(PRLIAB{.LBID = "L100", .Description = "Contractors"});

    std::ostringstream out, err;
    ASSERT_EQ(demoStateRates(s, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), "locality SF: added\n"
                         "workers' compensation rate CA 5403: added\n"
                         "liability rate CA L100: added\n");

    Alias<PRLOCAL> sf(s);
    sf.LocalID = "SF";
    ASSERT_EQ(get(sf, PRLO::KEYLOCALID), err::None);
    EXPECT_EQ(sf.StateID, "CA");
    EXPECT_EQ(sf.LocalName, "San Francisco");
    EXPECT_EQ(sf.TaxBase, "G");
    Alias<PRSTWC> wc(s);
    wc.STATEID = "CA";
    wc.WCID = "5403";
    // The rate is found by state and code together, so both key fields must be set before the get.
    ASSERT_EQ(get(wc, PRSW::KEYSTATEWCID), err::None);
    EXPECT_DOUBLE_EQ(wc.EMPLOYERRATE, 6.25);
    Alias<PRSTLIAB> lb(s);
    lb.STATEID = "CA";
    lb.LBID = "L100";
    ASSERT_EQ(get(lb, PRSL::KEYSTATELBID), err::None);
    EXPECT_DOUBLE_EQ(lb.EMPLOYERRATE, 1.75);

    std::ostringstream again;
    ASSERT_EQ(demoStateRates(s, again, err), 0) << err.str();
    EXPECT_EQ(again.str(), "locality SF: kept\n"
                           "workers' compensation rate CA 5403: kept\n"
                           "liability rate CA L100: kept\n");
    // The messages alone could say kept while a duplicate was stored; the counts rule that out.
    EXPECT_EQ(c.count<PRLOCAL>(), 1);
    EXPECT_EQ(c.count<PRSTWC>(), 1);
    EXPECT_EQ(c.count<PRSTLIAB>(), 1);
}

TEST(DemoStateRates, NeedsTheStateFirst)
{
    TestCompany c;
    std::ostringstream out, err;
    // With no states in the company the step returns 1, and its error text has to name the state
    // it lacks.
    EXPECT_EQ(demoStateRates(c.session(), out, err), 1);
    EXPECT_NE(err.str().find("CA"), std::string::npos);
}

} // namespace
} // namespace tespr
