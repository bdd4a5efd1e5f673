// The hours a line's employee already has on the line's date, and the user's choice to see them.
#include <algorithm>
#include <functional>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

// " (Job 100 Code 123L Change 7)" and the like; the current line's entry leaves the change order out.
std::string distributionText(std::string_view kind, std::string_view account, std::string_view job,
                             std::string_view costCode, std::string_view changeOrder, std::string_view equipment,
                             std::string_view category)
{
    auto c = [](std::string_view t) { return clip(t); };
    if (clipView(kind) == "G/L Account")
        return " (Account " + c(account) + ")";
    if (clipView(kind) == "Job") {
        std::string text = " (Job " + c(job) + " Code " + c(costCode);
        if (!clipView(changeOrder).empty())
            text += " Change " + c(changeOrder);
        return text + ")";
    }
    if (clipView(kind) == "Equipment")
        return " (Equipment " + c(equipment) + " Code " + c(category) + ")";
    return "";
}

std::string lineText(const PRTIMDET& l, bool withChangeOrder)
{
    return distributionText(l.DETAILTYPE.view(), l.GLAccount.view(), l.JobID.view(), l.CostCode.view(),
                            withChangeOrder ? l.ChangeOrder.view() : std::string_view(), l.EquipmentID.view(),
                            l.CostCategory.view());
}

Decimal lineHours(const PRTIMDET& l) { return l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value(); }

// Each line of hours already entered on the days first .. last: the employee's unposted lines in the file
// (not those `skip` names, nor those a grid holds: its rows stand for them), then the posted lines.
void walkHoursEntered(Session& s, std::uint16_t employee, Date first, Date last,
                      const std::function<bool(std::uint32_t)>& skip,
                      const std::function<void(std::string, Date, Decimal)>& take)
{
    const TimesheetModule& m = timesheetModule(s);
    PRTIMDETALIAS other(s);
    other.EMPLOYEEID = employee;
    setAt(other, PRTD::KEYEMPLOYEEID);
    while (next(other) == err::None && other.EMPLOYEEID == employee)
        if (other.Date_ >= first && other.Date_ <= last && !skip(other.DetailID) && !m.heldByGrid(other.DetailID))
            take("Unposted Timesheet" + lineText(other, true), other.Date_, lineHours(other));

    Alias<PRDETAIL> posted(s);
    posted.Date_ = first;
    setAt(posted, PRDET::KEYDATEJOB);
    while (next(posted) == err::None && posted.Date_ <= last)
        if (posted.EmployeeID == employee)
            take("Posted Timesheet" + distributionText(posted.DetailType.view(), posted.GLAccount.view(),
                                                       posted.JobID.view(), posted.CostCode.view(),
                                                       posted.ChangeOrder.view(), posted.EquipmentID.view(),
                                                       posted.CostCategory.view()),
                 posted.Date_, posted.RegHours.value() + posted.OvtHours.value() + posted.PremiumHours.value());
}

} // namespace

std::string HoursEnteredPlace(const PRTIMDET& line, bool withChangeOrder) { return lineText(line, withChangeOrder); }

void ShowHoursAlreadyEntered(Session& s)
{
    const PRTIMDET& line = s.buffer<PRTIMDET>();
    TimesheetModule& m = timesheetModule(s);
    m.hoursEntered.clear();
    m.hoursEntered.push_back({"Current Timesheet" + lineText(line, true), lineHours(line)});
    walkHoursEntered(s, line.EMPLOYEEID, line.Date_, line.Date_,
                     [id = std::uint32_t(line.DetailID)](std::uint32_t other) { return other == id; },
                     [&m](std::string description, Date, Decimal hours) {
                         m.hoursEntered.push_back({std::move(description), hours});
                     });
    m.hoursEnteredTotal = Decimal(0);
    for (const HoursEnteredRow& row : m.hoursEntered)
        m.hoursEnteredTotal = m.hoursEnteredTotal + row.hours;
}

void HoursEnteredRange::add(const std::string& description, int day, const Decimal& hours)
{
    auto it = std::find_if(rows.begin(), rows.end(),
                           [&](const HoursEnteredDays& r) { return r.description == description; });
    if (it == rows.end()) {
        rows.push_back({description, {}});
        it = rows.end() - 1;
    }
    it->hours[std::size_t(day)] += hours;
    totals[std::size_t(day)] += hours;
}

void AddHoursEnteredOnDays(Session& s, std::uint16_t employee, Date first, int days,
                           const std::vector<std::uint32_t>& skip, HoursEnteredRange& list)
{
    walkHoursEntered(
        s, employee, first, first + (days - 1),
        [&skip](std::uint32_t id) { return std::find(skip.begin(), skip.end(), id) != skip.end(); },
        [&](std::string description, Date date, Decimal hours) {
            list.add(description, static_cast<int>(date.dayNumber() - first.dayNumber()), hours);
        });
}

void RefreshCurrentHoursEntry(Session& s)
{
    const PRTIMDET& line = s.buffer<PRTIMDET>();
    TimesheetModule& m = timesheetModule(s);
    if (m.hoursEntered.empty())
        return;
    HoursEnteredRow& current = m.hoursEntered.front();
    m.hoursEnteredTotal = m.hoursEnteredTotal - current.hours;
    current = {"Current Timesheet" + lineText(line, false), lineHours(line)};
    m.hoursEnteredTotal = m.hoursEnteredTotal + current.hours;
}

bool HoursEnteredOverDay(const TimesheetModule& m) { return m.hoursEnteredTotal > Decimal(8); }

void SaveHoursPanelSetting(Session& s)
{
    // A fresh row, so that what others changed in the user's row since the form opened stays.
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    if (get(user, USR::KEYUSERID) != err::None)
        return;
    const std::uint8_t wanted = timesheetModule(s).hoursPanelOpen ? 1 : 0;
    if (user.ShowHoursEntered == wanted)
        return;
    user.ShowHoursEntered = wanted;
    if (put(user) != err::None)
        message(s, clip(errorText(s)) + " Saving UserFile", "", Icon::Exclamation);
}

} // namespace tespr
