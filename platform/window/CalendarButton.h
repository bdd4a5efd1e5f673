// The calendar button of a date field: it, or F2 in the field, opens the calendar ("Select a Date") on the
// field's date and puts the chosen date into the field. While the field cannot be edited (a window opened
// to view, a read-only field) the button is off.
#pragma once

#include <string>

namespace tespr {

class Control;
class WindowManager;

// Adds the button (use: the field's use + ":Calendar" unless given) after the controls built so far.
Control& calendarButton(WindowManager& w, const std::string& field, std::string use = {});

} // namespace tespr
