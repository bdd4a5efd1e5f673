// Keys a form gives particular controls beyond what every window does (the navigator's Enter, Up and Down,
// F1, F7, the calculator key, F2 in a look-up field): keypad keys pick a choice of a drop list at once, and
// Enter on a button moves on, moves to another control or presses it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/window/Ui.h"

namespace tespr {

class Session;
class WindowManager;

// ENTERTAB: the user's choice that Enter takes the focus through a form's buttons to OK.
struct EnterKeySetting {
    int ENTERTAB = 0;
};
int& enterTab(Session& s);

// Keys standing for choices of a drop list.
using KeyChoices = std::vector<std::pair<Key, std::string>>;
// One of these keys in the list picks its choice at once, as accepted; a choice the list does not offer is
// refused. Nothing is picked in a disabled list or a window opened to view.
void choiceKeys(WindowManager& w, const std::string& list, KeyChoices keys);
// The focus arriving in the list by one of these keys (it accepted the field before) picks its choice, as
// accepted.
void choiceOnArrival(WindowManager& w, const std::string& list, KeyChoices keys);

// Enter on a button: moves the focus on as Tab does instead of pressing it; presses it; or, when the
// session's ENTERTAB is 1, puts the focus on `to`.
void enterMovesOn(WindowManager& w, const std::string& button);
void enterPresses(WindowManager& w, const std::string& button);
void enterSelects(WindowManager& w, const std::string& button, const std::string& to);

} // namespace tespr
