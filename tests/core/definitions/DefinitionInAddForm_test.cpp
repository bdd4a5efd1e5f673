// A definition still in its maker's Add form: numbered and stored at once (its lists may be edited before
// the first save), yet no other clerk's browse lists it, so none can delete it, and the maker's OK keeps
// everything typed.
#include <gtest/gtest.h>

#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/core/definitions/TestFamily.h"

namespace tespr {
namespace {

TEST(DefinitionInAddForm, OtherClerksNeitherSeeNorDeleteItAndTheMakerKeepsHerWork)
{
    testfamily::registerTestFamilyExports(ExportTable::instance());
    static const bool editors = (registerDefinitionProcedures(ExportTable::instance()), true);
    (void)editors;
    TestCompany c;
    Session& maker = c.session();
    ScriptUi makerUi;
    maker.setUi(makerUi);
    maker.USERID = "ABC";
    c.add(USERFILE{.USERID = "ABC"});
    c.add(USERFILE{.USERID = "XYZ"});
    c.add(PRLIMITS{.USERID = "XYZ", .Report = "Test Report", .ReportTitle = "Theirs"});

    TestCompany second(c.folder(), false);
    Session& other = second.session();
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.USERID = "XYZ";

    ULong reservedId = 0;
    makerUi.on("BrowseTestLimits").press("?Insert").press("?Close");
    makerUi.on("UpdateTestLimits")
        .type("?PRLIM:ReportTitle", "Half done")
        .choose("?PRLIM:SELECTEDEMPLOYEES", "2")
        .press("?EditList:EmployeeID")
        .call([&] {
            reservedId = maker.buffer<PRLIMITS>().LimitID;
            ASSERT_NE(reservedId, 0u);
            // The other clerk's browse shows her own definition only; she deletes what she sees.
            otherUi.on("BrowseTestLimits")
                .check([](Window& w) {
                    const auto& rows = w.control("?Browse:1").rows;
                    ASSERT_EQ(rows.size(), 1u);
                    EXPECT_EQ(clip(rows[0][0].text), "Theirs");
                })
                .press("?Delete")
                .press("?Close");
            otherUi.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
            testfamily::BrowseTestLimits(other);
            otherUi.done();
        })
        .press("?OK");
    makerUi.on("UPDATELIMLIST").press("?Insert").edit("7", Key::Enter).press("?Close");
    testfamily::BrowseTestLimits(maker);
    makerUi.done();

    // Only the other clerk's own row went; the maker's definition stands whole under its reserved number.
    Alias<PRLIMITS> a(maker);
    a.LimitID = reservedId;
    ASSERT_EQ(get(a, PRLIM::KEYLIMITID), err::None);
    EXPECT_EQ(clip(a.ReportTitle.view()), "Half done");
    EXPECT_EQ(clip(a.Report.view()), "Test Report");
    EXPECT_EQ(clip(a.USERID.view()), "ABC");
    EXPECT_EQ(a.SELECTEDEMPLOYEES, 2);
    EXPECT_EQ(c.count<PRLIMITS>(), 1);
    EXPECT_EQ(c.count<LIMLIST>(), 1);
}

} // namespace
} // namespace tespr
