// The timesheet calendar: six weeks of day boxes listing who has hours or other pay on each day, from the
// posted lines and the timesheet lines not yet posted. A double click on a name shows that employee's lines
// of the day beside the box. It reads only, without locks; lines posted or entered meanwhile show at the
// next refill.
#include "time/timesheet/TimeCalendar.h"
#include "time/timesheet/Timesheet.h"

#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"

namespace tespr {

namespace {

constexpr int boxCount = 42;
constexpr int lastPayType = 4;   // hours and other pay; deductions (5) and salary lines (6) are not time worked

std::string employeeName(Session& s, long employee)
{
    Alias<PREMP> e(s);
    e.EmployeeID = UShort(employee);
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        return "Employee " + std::to_string(employee);
    return cutTo(clip(e.LastName.view()) + ", " + std::string(e.FirstName.view()), 40);
}

// What the detail list says of a line's distribution: job and cost code, or account, then its description.
std::string whereText(std::string_view job, std::string_view costCode, std::string_view account,
                      std::string_view description)
{
    std::string where = clip(job).empty() ? clip(account) : clip(job) + " " + clip(costCode);
    if (!clip(description).empty())
        where += " " + clip(description);
    return cutTo(clip(where), 40);
}

} // namespace

CalendarState& calendarState(Session& s) { return s.slot<CalendarState>(); }

Date calendarStart(Date d) { return Date(d.dayNumber() - d.weekday()); }

CalendarBoxes fillCalendar(Session& s, Date start)
{
    std::set<std::pair<long, int>> worked;   // employee, box
    Alias<PRDETAIL> posted(s);
    posted.Date_ = start;
    setAt(posted, PRDET::KEYDATEJOB);
    while (next(posted) == err::None && posted.Date_.dayNumber() <= start.dayNumber() + boxCount) {
        const int box = posted.Date_.dayNumber() - start.dayNumber() + 1;
        if (posted.RecordType <= lastPayType && box <= boxCount)
            worked.insert({long(posted.EmployeeID), box});
    }
    Alias<PRTIMDET> line(s);
    line.Date_ = start;
    setAt(line, PRTD::KEYTIMESHEETDATE);
    while (next(line) == err::None && line.Date_.dayNumber() <= start.dayNumber() + boxCount) {
        const int box = line.Date_.dayNumber() - start.dayNumber() + 1;
        if (line.RecordType <= lastPayType && box <= boxCount)
            worked.insert({long(line.EMPLOYEEID), box});
    }

    std::map<long, std::string> names;
    struct Entry {
        std::string name;
        long employee;
        int box;
    };
    std::vector<Entry> entries;
    for (auto [employee, box] : worked) {
        auto it = names.find(employee);
        if (it == names.end())
            it = names.emplace(employee, employeeName(s, employee)).first;
        entries.push_back({it->second, employee, box});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name < b.name; });

    CalendarBoxes boxes;
    for (auto& e : entries)
        boxes[e.box - 1].push_back({e.employee, e.name});
    return boxes;
}

void fillCalendarDetail(Session& s, long employee, Date day)
{
    auto& state = calendarState(s);
    state.detail.clear();
    state.detailHeading = "Hours for " + employeeName(s, employee) + " on " + clip(format(day, "@d1"));
    Alias<PRDETAIL> posted(s);
    posted.Date_ = day;
    setAt(posted, PRDET::KEYDATEJOB);
    while (next(posted) == err::None && posted.Date_ == day) {
        if (posted.RecordType > lastPayType || long(posted.EmployeeID) != employee)
            continue;
        state.detail.push_back({whereText(posted.JobID.view(), posted.CostCode.view(), posted.GLAccount.view(),
                                          posted.Description.view()),
                                posted.RegHours.value(), posted.OvtHours.value(), posted.PremiumHours.value(), "Posted"});
    }
    Alias<PRTIMDET> line(s);
    line.Date_ = day;
    setAt(line, PRTD::KEYTIMESHEETDATE);
    while (next(line) == err::None && line.Date_ == day) {
        if (line.RecordType > lastPayType || long(line.EMPLOYEEID) != employee)
            continue;
        state.detail.push_back({whereText(line.JobID.view(), line.CostCode.view(), line.GLAccount.view(),
                                          line.Description.view()),
                                line.REGHOURS.value(), line.OVTHOURS.value(), line.PREMIUMHOURS.value(), "Not Posted"});
    }
}

std::vector<ListRows::Column> calendarDetailColumns()
{
    return {{.header = "Distribution"}, {.header = "Reg", .picture = "@n-10.2"}, {.header = "Ovt", .picture = "@n-10.2"},
            {.header = "Prem", .picture = "@n-10.2"}, {.header = "Status"}};
}

void showCalendarDetail(ListRows& list, const CalendarState& state)
{
    list.clear();
    for (auto& r : state.detail)
        list.add({.values = {r.distribution, r.regular, r.overtime, r.premium, r.status}});
    list.show();
}

void TimeCalendar(Session& s)
{
    auto& state = calendarState(s);
    const Date today = s.clock().today();
    state.STARTDATE = Date::fromYmd(today.year(), today.month(), 1);
    CalendarBoxes boxes;

    WindowManager w(s, "TimeCalendar", "Timesheet Calendar");
    w.window().at.x = s.STARTX;
    w.window().at.y = s.STARTY;
    w.prompt("Start Date");
    w.entry("?STARTDATE", state.STARTDATE, "@d1b");
    static const char* days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    for (int d = 0; d < 7; ++d)
        w.prompt(days[d]).at = {4 + 84 * d, 20, 79, 8};
    std::vector<std::unique_ptr<ListRows>> lists;
    for (int b = 0; b < boxCount; ++b) {
        lists.push_back(std::make_unique<ListRows>(w, "?Q" + std::to_string(b + 1),
                                                   std::vector<ListRows::Column>{{.header = ""}}));
        lists.back()->control().at = {4 + 84 * (b % 7), 29 + 51 * (b / 7), 79, 49};
    }
    ListRows detail(w, "?DetailList", calendarDetailColumns());
    detail.control().hidden = true;
    Control* closer = nullptr;
    auto& hide = w.button("?DetailClose", "x", [&] {
        detail.control().hidden = true;
        closer->hidden = true;
    });
    closer = &hide;
    hide.hidden = true;

    auto fill = [&] {
        state.STARTDATE = calendarStart(state.STARTDATE);
        boxes = fillCalendar(s, state.STARTDATE);
        for (int b = 0; b < boxCount; ++b) {
            auto& list = *lists[b];
            list.control().columns[0].header =
                left(format(Date(state.STARTDATE.dayNumber() + b), "@d7")).substr(0, 6);
            list.clear();
            for (auto& e : boxes[b])
                list.add({.values = {e.name}});
            list.show();
        }
    };
    w.onAccepted("?STARTDATE", [&] { fill(); return Proceed; }, false);

    for (int b = 0; b < boxCount; ++b) {
        w.before(EventKind::AlertKey, "?Q" + std::to_string(b + 1), [&, b](const UiEvent& e) {
            if (e.key != Key::MouseLeft2)
                return Proceed;
            auto row = lists[b]->selected();
            if (!row || *row >= boxes[b].size())
                return Refuse;
            fillCalendarDetail(s, boxes[b][*row].employee, Date(state.STARTDATE.dayNumber() + b));
            showCalendarDetail(detail, state);
            const Rect box = lists[b]->control().at;
            const int x = b % 7 <= 3 ? box.x + 84 : box.x - 252;
            detail.control().at = {x, box.y, 247, 73};
            detail.control().columns[0].header = state.detailHeading;
            detail.control().hidden = false;
            hide.at = {x + 235, box.y, 10, 10};
            hide.hidden = false;
            return Refuse;
        });
    }
    w.onKey(Key::MouseLeft2, [] {});
    fill();
    w.run();
}

} // namespace tespr
