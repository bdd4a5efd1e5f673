// The demo's federal values are the published figures of the year they are labelled with (Publication 15-T
// 2025), as they land in the company record and the federal tables.
#include <sstream>

#include <gtest/gtest.h>

#include "app/demo/Demo.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

// Column A and the percent of one federal schedule, as applied.
std::vector<std::pair<std::string, double>> schedule(Session& s, const char* table, int secondary)
{
    // Stays empty when the table record is missing, so a schedule that was not made shows up as a
    // failed comparison against the expected rows.
    std::vector<std::pair<std::string, double>> rows;
    Alias<PRTAXTBL> t(s);
    t.StateID = "US";
    t.TableName = table;
    if (get(t, PRTT::KEYSTATEID) != err::None)
        return rows;
    // The get above filled in the table's own number, which links the brackets to it. Both
    // schedules of a table share that number and are told apart by SecondaryTable. Rows at 0
    // percent are left out, so each expected list opens with the 10 percent bracket.
    for (auto& r : walk(s, PRTI::KEYTABLEID).where(&PRTAXITM::TableID, Condition::Eq, t.TABLEID))
        if (r.SecondaryTable == secondary && r.RATE != 0)
            rows.emplace_back(r.Minimum.toString(), r.RATE);
    return rows;
}

TEST(DemoFederalValues, AreThePublishedFiguresOfTheirTaxYear)
{
    TestCompany c;
    std::ostringstream out, err;
    ASSERT_EQ(demoFederalValues(c.session(), out, err), 0) << err.str();

    Alias<SYSTEMS> sys(c.session());
    set(sys.fileBuffer(), -1);
    ASSERT_EQ(next(sys), err::None);
    EXPECT_EQ(sys.SSLIMIT.toString(), "176100");
    EXPECT_EQ(sys.SINGLESTDDEDUCTION.toString(), "8600");
    EXPECT_EQ(sys.MARRIEDSTDDEDUCTION.toString(), "12900");
    EXPECT_EQ(sys.EXEMPTIONAMT.toString(), "4300");    // Worksheet 1A, line 1k

    using Rows = std::vector<std::pair<std::string, double>>;
    // The brackets are compared in the order the key walk returns them, so a wrong order fails as
    // well as a wrong figure.
    EXPECT_EQ(schedule(c.session(), "Married", 0),
              (Rows{{"17100", 10}, {"40950", 12}, {"114050", 22}, {"223800", 24}, {"411700", 32}, {"518150", 35},
                    {"768700", 37}}));
    // The secondary schedule follows from the primary one and the deduction checked above: (17100
    // + 12900) / 2 = 15000, and (40950 + 12900) / 2 = 26925.
    EXPECT_EQ(schedule(c.session(), "Married", 1),
              (Rows{{"15000", 10}, {"26925", 12}, {"63475", 22}, {"118350", 24}, {"212300", 32}, {"265525", 35},
                    {"390800", 37}}));
    // Single goes with the 8600 deduction: (6400 + 8600) / 2 gives the 7500 that opens its
    // secondary schedule.
    EXPECT_EQ(schedule(c.session(), "Single", 0),
              (Rows{{"6400", 10}, {"18325", 12}, {"54875", 22}, {"109750", 24}, {"203700", 32}, {"256925", 35},
                    {"632750", 37}}));
    // Halves are rounded up to whole dollars here: (18325 + 8600) / 2 = 13462.5 is held as 13463.
    EXPECT_EQ(schedule(c.session(), "Single", 1),
              (Rows{{"7500", 10}, {"13463", 12}, {"31738", 22}, {"59175", 24}, {"106150", 32}, {"132763", 35},
                    {"320675", 37}}));
    EXPECT_EQ(schedule(c.session(), "Head of Household", 0),
              (Rows{{"13900", 10}, {"30900", 12}, {"78750", 22}, {"117250", 24}, {"211200", 32}, {"264400", 35},
                    {"640250", 37}}));
    // Head of Household uses the 8600 deduction too: (13900 + 8600) / 2 = 11250.
    EXPECT_EQ(schedule(c.session(), "Head of Household", 1),
              (Rows{{"11250", 10}, {"19750", 12}, {"43675", 22}, {"62925", 24}, {"109900", 32}, {"136500", 35},
                    {"324425", 37}}));
}

} // namespace
} // namespace tespr
