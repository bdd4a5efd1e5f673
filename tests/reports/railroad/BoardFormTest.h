// What the tests of the Board's forms stand on: the printed-form company with the exports registered, its
// one definition as a test changes it for the print, and its company record.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/federal_returns/PrintedForms.h"

namespace tespr::testing::forms {

struct BoardFormTest : PrintedFormTest {
    BoardFormTest()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
    }
    // The company's definition as `change` leaves it, stored, and REPORTFILTER naming it; answers the row.
    PRLIMITS definition(const std::function<void(PRLIMITS&)>& change)
    {
        const PRLIMITS d = changed(change);
        s.REPORTFILTER = std::to_string(d.LimitID);
        return d;
    }
    // The company record as `change` leaves it, stored.
    void company(const std::function<void(SYSTEMS&)>& change) { changed(change); }

private:
    // The company's one row of R (PrintedFormTest adds it), changed and stored again.
    template <class R>
    R changed(const std::function<void(R&)>& change)
    {
        Alias<R> row(s);
        setStored(On<R>(row));
        EXPECT_EQ(next(row), err::None);
        change(row);
        EXPECT_EQ(put(row), err::None);
        return row;
    }
};

// The short line the sheets print: its name and an address of the second line alone.
inline void shortLine(SYSTEMS& sys)
{
    sys.COMPANYNAME = "Northern Short Line";
    sys.Address2 = "Suite 4";
    sys.CITY = "Duluth";
    sys.STATE = "MN";
    sys.ZIP = "55802";
}

} // namespace tespr::testing::forms
