// What the two import windows (timesheets and handchecks) share: the list of one family's devices, the
// highlighted device, and Add, Change and Delete through the family's device form.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/Window.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

class DeviceList {
public:
    // The window's own names for the three buttons, and the icon of the refusal to delete the suite's device.
    struct Buttons {
        std::string insert, change, remove;
        Icon cannotDelete;
    };
    // `source` is the window's device list; its rows are green-bar shaded when `shaded`.
    DeviceList(WindowManager& w, Control& source, std::string family, bool shaded);
    // The highlighted device; none when the list is empty.
    PRLIMITS* selected();
    // Reads the family's devices again, highlighting device `keep` (else the first).
    void load(std::uint32_t keep);
    // Adds the three buttons (Insert presses Add) opening `form` on a new or the highlighted device.
    // `changed` runs after the form and whenever the clerk highlights another device.
    void addButtons(const Buttons& names, Procedure form, std::function<void()> changed);

private:
    void openForm(int request);

    WindowManager& w_;
    Session& s_;
    Control& source_;
    std::string family_;
    bool shaded_;
    std::vector<PRLIMITS> devices_;
    Procedure form_;
    std::function<void()> changed_;
};

// A text file the clerk chooses for a device through `dialog` (its filter set here), whole: nothing when the
// clerk cancels, or when the name as a device keeps it (inside the company relative to it) is longer than
// `room` characters, the clerk then told `tooLong`.
std::optional<std::string> chooseDeviceFile(Session& s, FileDialog dialog, std::size_t room,
                                            const std::string& tooLong);
// The clerk's choice of another file for a device's missing file (the detail file, else the header file),
// kept in `device` and on file at once; false when the clerk cancels or the name is longer than the device
// keeps.
bool keepChosenFile(Session& s, PRLIMITS& device, bool detail, bool keepFolder);

// After a reading, the refused records listed (with a beep) for Finish or Undo: false when the clerk chose
// Undo, true when the previewed records stay (Finish, or nothing refused).
bool finishAfterRefusals(Session& s);
// The import error list for a message: `heading`, then the first 20 entries (a record's number before its
// text), then how many more there are.
std::string importErrorsText(Session& s, std::string heading);

// The preview list's columns while no device is highlighted.
void noDeviceColumns(Control& list);
// A preview row: the employee's name, then `cells`; every other row green-bar shaded.
ListRow previewRow(Session& s, std::size_t n, const std::string& name, std::vector<std::string> cells);

} // namespace tespr
