// The W-2 company (W2Company.h) with one week more of the Oregon hourly employee worked in Oklahoma, a
// state he has no state row of: entered on the timesheet form with its first two weekday lines carrying the state
// in its tax codes window, posted from the payroll processing window and, unless asked not to, paid by a
// check run on paper checks, period end and check date Wednesday 31 December 2025. The posting writes his
// Oklahoma year row; the readers of state figures must find it without a state row. Made per test on a
// fresh copy, before the clerk's session opens on it.
#pragma once

#include <filesystem>
#include <sstream>
#include <stdexcept>

#include "platform/runtime/Date.h"
#include "platform/session/Session.h"
#include "tests/support/CompanyMaking.h"
#include "tests/support/W2Company.h"

namespace tespr::testing::w2co {

inline constexpr std::uint16_t workedInOklahoma = hourlyOregon;
inline constexpr const char* oklahomaWeek = "Oklahoma week";
inline constexpr int oklahomaWeekMonth = 12, oklahomaWeekDay = 31;

inline std::filesystem::path w2CompanyWithOklahomaWeek(bool paid = true)
{
    std::filesystem::path folder = copyOfW2Company();
    std::ostringstream out, err;
    const Date day = Date::fromYmd(quarter::year, oklahomaWeekMonth, oklahomaWeekDay);
    const int made = making::asClerk(folder, clerkUser, [&](Session& s) {
        making::clockFrom(s, day);
        making::PayBatch batch{oklahomaWeek, day, {}, {}};
        batch.timesheets.push_back(
            {workedInOklahoma, "5100", false, {}, {oklahoma, oklahoma}});
        if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0)
            return 1;
        return paid ? making::checkRun(s, checkingAccount, false, out, err) : 0;
    }, err);
    if (made != 0)
        throw std::runtime_error("the Oklahoma week was not paid: " + err.str());
    return folder;
}

} // namespace tespr::testing::w2co
