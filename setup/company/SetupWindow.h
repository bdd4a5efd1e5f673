// What the payroll setup window's files share inside this folder: the lists of its tabs and the log of the
// settings changed while it was open.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/DetailList.h"

namespace tespr {

class FormWindow;
class Session;
class WindowManager;

// The lists of the tabs, each built where the window is building its tab, with its buttons, its form and
// the window's delete guards. The union list refuses its actions while `unionsLocked` is set.
std::unique_ptr<DetailList> deductionsList(FormWindow& w);
std::unique_ptr<DetailList> otherPayTypesList(FormWindow& w);
std::unique_ptr<DetailList> federalTablesList(FormWindow& w);
std::unique_ptr<DetailList> statesList(FormWindow& w);
std::unique_ptr<DetailList> fringesList(FormWindow& w);
std::unique_ptr<DetailList> unionsList(FormWindow& w, const bool& unionsLocked);

// The right mouse button over the window opens the entry-field menu; a click the menu took goes no further.
void entryEditMenu(WindowManager& w);

// A list's form, run by the procedure table's `name`, that writes `pending` to the activity log under
// `area` once it has carried out a delete; the list's guard fills `pending` when the user says Yes.
Procedure loggedDeletes(std::string name, std::string area, std::shared_ptr<std::string> pending);

// The settings of the company record as the window found them, and one activity sentence for each that
// differs now. The sentences go under "Setup Payroll Options".
class SetupChangeLog {
public:
    explicit SetupChangeLog(Session& s);
    ~SetupChangeLog();

    // Takes the copy of every logged setting (the last step of opening).
    void takeCopy();
    // Writes a sentence for each setting that changed since the copy, in the log's order, when activity is
    // logged; then, if `onlyPaycheck`, takes those settings' copy again so that they are not logged twice.
    void write(bool onlyPaycheck = false);

    struct Setting;

private:
    Session& s_;
    std::vector<Setting> settings_;
    std::vector<std::string> copy_;
};

} // namespace tespr
