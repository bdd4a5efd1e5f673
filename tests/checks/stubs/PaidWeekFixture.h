// What the stub reprint's tests share: a copy of the posted company (tests/support/PostedCompany.h), whose
// checks the real posting and check runs wrote: the carpenter's handwritten check and her two vouchers, the
// manager's and the laborer's paper checks. Clerk DEM may see wages; KB may not. The clock stands in March.
//
// The company's ledger opens one year's periods, so all its pay is of one year: the carpenter's handwritten
// check is dated back into December of the year before, to stand for last year's pay that the year's
// figures leave out.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "checks/stubs/Stubs.h"
#include "core/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "tests/support/PostedClerk.h"

namespace tespr {

using namespace testing::posted;

inline const Date lastDecember = Date::fromYmd(firstRunYear - 1, 12, 30);

struct PaidWeek : ::testing::Test, PostedClerk {
    TestCompany& c = company;

    PaidWeek()
    {
        addClerk("KB", false);
        Alias<PRTRANS> hand(s);
        for (const PRTRANS& t : testing::posted::checksOf(s, carpenter))
            if (checkNumber(t) == handCheckNumber)
                hand.TransID = t.TransID;
        if (get(hand, PRTR::KEYTRANSID) != err::None)
            throw std::runtime_error("no handwritten check");
        hand.CheckDate = lastDecember;
        hand.PeriodEndDate = lastDecember - 2;
        put(hand);
        c.clock().set(Date::fromYmd(firstRunYear, 3, 2));
    }

    // A saved definition of the reprint, as the form leaves it; `edit` sets its limits.
    std::uint32_t definition(const std::function<void(PRLIMITS&)>& edit = {})
    {
        Alias<PRLIMITS> d(s);
        clear(On<PRLIMITS>(d));
        d.Report = "Print Pay Stubs";
        d.ReportTitle = "Stub reprint";
        d.USERID = clerkUser;
        if (edit)
            edit(d);
        if (add(d) != err::None)
            throw std::runtime_error("the definition could not be added");
        return d.LimitID;
    }
    void listMember(std::uint32_t limitId, long employee)
    {
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = limitId, .ListName = "EmployeeID",
                      .NumericValue = static_cast<Long>(employee)});
    }
    void print(std::uint32_t limitId)
    {
        s.REPORTFILTER = std::to_string(limitId);
        PrintPayStubs(s);
    }
    std::vector<PRCPRINT> records()
    {
        std::vector<PRCPRINT> out;
        for (auto& r : walkPrintJob(s))
            out.push_back(r);
        return out;
    }
    std::vector<PRTRANS> checksOf(int employee) { return testing::posted::checksOf(s, std::uint16_t(employee)); }
    // The posted checks a limit chooses.
    std::size_t countOf(const std::function<bool(const PRTRANS&)>& chosen)
    {
        return postedRows(s, [&](const PRTRANS& t) { return t.Paid == 1 && chosen(t); }).size();
    }
    std::string checkOf(std::uint16_t employee)
    {
        const auto checks = checksOf(employee);
        if (checks.size() != 1)
            throw std::runtime_error("employee " + std::to_string(employee) + " has not one check");
        return checkNumber(checks[0]);
    }
};

} // namespace tespr
