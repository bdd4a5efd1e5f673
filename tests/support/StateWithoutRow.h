// The W-2 company (W2Company.h) with one week more of the Oregon hourly employee worked in Oklahoma, a
// state he has no state row of: entered on the timesheet form with its first two weekday lines carrying
// the state in their tax codes window, posted from the payroll processing window and paid by a check run
// on paper checks, period end and check date Wednesday 31 December 2025. The check run writes his
// Oklahoma year row; the readers of state figures must find it without a state row. His lines keep his
// Oregon unemployment, or, in the sibling company, have Oklahoma typed as their unemployment state too,
// so that Oklahoma's unemployment figures hold an employee it has no state row of. Made per test on a
// fresh copy, before the clerk's session opens on it.
#pragma once

#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/session/Session.h"
#include "tests/support/CompanyMaking.h"
#include "tests/support/W2Company.h"

namespace tespr::testing::w2co {

inline constexpr std::uint16_t workedInOklahoma = hourlyOregon;
inline constexpr const char* oklahomaWeek = "Oklahoma week";
inline constexpr const char* oklahomaChargedWeek = "Oklahoma charged week";
inline constexpr int oklahomaWeekMonth = 12, oklahomaWeekDay = 31;

// The week ending on `day` of the same employee with its first `days` weekday lines in Oklahoma, entered,
// posted and paid on the company in `folder`. A week some of whose days are in Oregon withholds Oregon's
// tax alone; one worked all in Oklahoma has Oklahoma's lines carry the tax. `charged`: the Oklahoma lines'
// unemployment is Oklahoma's, not his Oregon default.
inline void payOklahomaWeek(const std::filesystem::path& folder, const std::string& description, Date day,
                            std::size_t days = 2, bool charged = false)
{
    std::ostringstream out, err;
    const int made = making::asClerk(folder, clerkUser, [&](Session& s) {
        making::clockFrom(s, day);
        making::PayBatch batch{description, day, {}, {}};
        batch.timesheets.push_back(
            {workedInOklahoma, "5100", false, {}, std::vector<const char*>(days, oklahoma), nullptr, charged});
        if (making::enterBatch(s, batch, out, err) != 0 || making::postBatch(s, batch.description, out, err) != 0)
            return 1;
        return making::checkRun(s, checkingAccount, false, out, err);
    }, err);
    if (made != 0)
        throw std::runtime_error("the Oklahoma week was not paid: " + err.str());
}

inline std::filesystem::path w2CompanyWithOklahomaWeek()
{
    std::filesystem::path folder = copyOfW2Company();
    payOklahomaWeek(folder, oklahomaWeek, Date::fromYmd(quarter::year, oklahomaWeekMonth, oklahomaWeekDay));
    return folder;
}

inline std::filesystem::path w2CompanyWithOklahomaChargedWeek()
{
    std::filesystem::path folder = copyOfW2Company();
    payOklahomaWeek(folder, oklahomaChargedWeek, Date::fromYmd(quarter::year, oklahomaWeekMonth, oklahomaWeekDay), 2,
                    true);
    return folder;
}

} // namespace tespr::testing::w2co
