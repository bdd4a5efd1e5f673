// The pay-period end date window: it opens on today, the suite's date keys move the date, and only OK
// hands it back.
#include "tests/interfaces/imports/ImportFixture.h"

namespace tespr {
namespace {

using GetPeriodEndDateTest = ImportFixture;

TEST_F(GetPeriodEndDateTest, DateKeysMoveTheDateAndOnlyOkHandsItBack)
{
    const Date today = c.clock().today();
    struct Case {
        const char* what;
        std::vector<Key> keys;
        bool ok;
        Date expected;
    };
    const Case cases[] = {
        {"untouched", {}, true, today},
        {"plus twice", {charKey('+'), Key::KeypadPlus}, true, today + 2},
        {"keypad minus", {Key::KeypadMinus}, true, today - 1},
        {"moved, then today again", {charKey('+'), charKey('T')}, true, today},
        {"moved, then closed", {charKey('+')}, false, Date()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        auto& visit = ui.on("GetPeriodEndDate").focus("?MDATE");
        for (Key key : k.keys)
            visit.key(key);
        if (k.ok)
            visit.press("OK");
        else
            visit.close();
        GetPeriodEndDate(s);
        ui.done();
        EXPECT_EQ(importModule(s).MDATE, k.expected);
    }
}

} // namespace
} // namespace tespr
