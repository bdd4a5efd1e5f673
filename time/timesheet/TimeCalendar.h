// The timesheet calendar's work: the Sunday a calendar starts on, who worked in each of its 42 day boxes,
// and the detail rows of one employee and day that the calendar and its detail window share per session.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/window/ListRows.h"

namespace tespr {

class Session;

struct CalendarEntry {
    long employee = 0;
    std::string name;           // 40: "Last, First"
};
using CalendarBoxes = std::array<std::vector<CalendarEntry>, 42>;

struct CalendarDetailRow {
    std::string distribution;   // 40
    Decimal regular, overtime, premium;
    std::string status;         // 30
};

struct CalendarState {
    Date STARTDATE;
    std::vector<CalendarDetailRow> detail;
    std::string detailHeading;  // "Hours for ..."
};
CalendarState& calendarState(Session& s);

// The Sunday on or before the date.
Date calendarStart(Date d);
// The employees with hours or other pay on each day of the six weeks from `start` (a Sunday), each once
// per box, alphabetically.
CalendarBoxes fillCalendar(Session& s, Date start);
// The detail rows of one employee's lines on one day.
void fillCalendarDetail(Session& s, long employee, Date day);
// The detail list's columns and rows, as both windows show them.
std::vector<ListRows::Column> calendarDetailColumns();
void showCalendarDetail(ListRows& list, const CalendarState& state);

} // namespace tespr
