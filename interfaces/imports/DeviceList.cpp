// The device list of the import windows: its devices, the highlighted one, and the device form's buttons.
#include "interfaces/imports/DeviceList.h"

#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"

namespace tespr {

// Keeps a window's list of import devices in step with the devices on file and runs the device
// form on the highlighted one. load fills devices_ and the control's rows in the same order, so
// the one-based selection is enough to find a device again. addButtons stores the form and the
// callback that openForm uses; openForm hands the device over through the session's PRLIMITS
// buffer and reloads the list afterwards. The free functions choose and store a device's file,
// report refused records and build preview rows.
DeviceList::DeviceList(WindowManager& w, Control& source, std::string family, bool shaded)
    : w_(w), s_(w.session()), source_(source), family_(std::move(family)), shaded_(shaded)
{
    source_.columns = {{.header = "Device", .width = 160}};
}

// The pointer goes into devices_, so the next load makes it dangle. Take what is needed from it
// before the list is read again.
PRLIMITS* DeviceList::selected()
{
    if (source_.selected < 1 || std::size_t(source_.selected) > devices_.size())
        return nullptr;
    return &devices_[std::size_t(source_.selected - 1)];
}

// When `keep` is not among the rows read, the default highlight stands: row 1, or 0 for an empty
// list. changed_ is not called here; openForm does that after loading.
void DeviceList::load(std::uint32_t keep)
{
    devices_.clear();
    eachRow<PRLIMITS>(s_, PRLIM::KEYREPORT, [&](PRLIMITS& d) { devices_.push_back(d); }, family_);
    source_.rows.clear();
    source_.selected = devices_.empty() ? 0 : 1;
    const long shade = s_.LISTBOXGREENBAR;
    for (std::size_t i = 0; i < devices_.size(); ++i) {
        Colours colours;
        if (shaded_ && i % 2 == 0)
            colours.background = shade;
        source_.rows.push_back({Cell{.text = clip(devices_[i].ReportTitle.view()), .colours = colours}});
        if (devices_[i].LimitID == keep)
            source_.selected = int(i + 1);
    }
}

void DeviceList::openForm(int request)
{
    // This must be a reference: its LimitID is read again after the form has run. It shares its
    // name with the scope of the keys, but C++ looks up a name before :: among scopes and types,
    // so PRLIM::KEYLIMITID still finds the key.
    auto& PRLIM = s_.buffer<PRLIMITS>();
    if (request == InsertRecord)
        clear(On<PRLIMITS>(s_));
    else if (const PRLIMITS* d = selected()) {
        // The form saves over the row its buffer read last, so the row is read into it afresh: a copy of
        // the list's row would leave the buffer on whatever row it read before.
        PRLIM.LimitID = d->LimitID;
        // The row may have gone since the list was loaded. The list is then refreshed and the form
        // is not opened.
        if (get(s_, PRLIM::KEYLIMITID) != err::None) {
            load(0);
            changed_();
            return;
        }
    } else
        return;
    // The queue belongs to the import module, not to the form, so entries from an earlier device
    // could otherwise still be there.
    importModule(s_).FieldQueue.clear();
    w_.run(form_, request);
    load(PRLIM.LimitID);
    changed_();
}

// The handlers capture `this`, so the DeviceList must live as long as the window can call them.
void DeviceList::addButtons(const Buttons& names, Procedure form, std::function<void()> changed)
{
    form_ = std::move(form);
    changed_ = std::move(changed);
    w_.button(names.insert, "&Add", [this] { openForm(InsertRecord); });
    w_.button(names.change, "&Change", [this] { openForm(ChangeRecord); });
    // `names` is a reference parameter, so the icon is copied into the handler, which runs after
    // this call has returned.
    w_.button(names.remove, "&Delete", [this, icon = names.cannotDelete] {
        const PRLIMITS* d = selected();
        if (!d)
            return;
        if (clip(d->ReportTitle.view()) == kSuiteDevice) {
            message(s_, "This Import Type cannot be deleted.", "Cannot Delete", icon);
            return;
        }
        openForm(DeleteRecord);
    });
    w_.onKey(Key::Insert, [this, use = names.insert] { w_.press(use); });
    w_.after(EventKind::NewSelection, source_.use, [this](const UiEvent&) {
        changed_();
        return Proceed;
    });
}

// The full chosen path is returned, not its kept form, so a caller that stores it passes it
// through keptPath itself, as keepChosenFile does.
std::optional<std::string> chooseDeviceFile(Session& s, FileDialog dialog, std::size_t room,
                                            const std::string& tooLong)
{
    dialog.filter = "Text Files|*.txt;*.csv|All Files|*.*";
    auto chosen = chooseFile(s, dialog);
    if (chosen && !keptPath(s, *chosen, room, "the device")) {
        message(s, tooLong, "File Name Too Long", Icon::Exclamation);
        return std::nullopt;
    }
    return chosen;   // chooseFile has already refused a file no typed path may name
}

bool keepChosenFile(Session& s, PRLIMITS& device, bool detail, bool keepFolder)
{
    const std::size_t room = detail ? device.Filename.capacity : device.W2Filename.capacity;
    const auto chosen = chooseDeviceFile(
        s, {.title = "Select An Import File",
            .fileName = storedPathShown(s, detail ? device.Filename.view() : device.W2Filename.view()),
            .keepFolder = keepFolder},
        room,
        "The file name is longer than a device keeps (" + std::to_string(room) +
            " characters).  Move the file to a shorter path and select it again.");
    if (!chosen)
        return false;
    const std::string kept = keptPath(s, *chosen, room, "the device").kept;
    const auto keep = [&](PRLIMITS& d) {
        if (detail)
            d.Filename = kept;
        else
            d.W2Filename = kept;
    };
    keep(device);
    // The row is read again and its file name alone replaced, so its other fields stay as they are
    // on file, whatever `device` holds.
    Alias<PRLIMITS> row(s);
    row.LimitID = device.LimitID;
    if (get(row, PRLIM::KEYLIMITID) == err::None) {
        keep(row);
        if (put(row) != err::None)
            FileErrorMessage(s, " Saving PRLimits");
    }
    return true;
}

bool finishAfterRefusals(Session& s)
{
    if (importErrors(s).empty())
        return true;
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
    BrowseErrQue(s);
    return importModule(s).ImportFinishChosen;
}

std::string importErrorsText(Session& s, std::string heading)
{
    const auto failed = importErrors(s);
    // With 23 errors, 20 are listed and the closing line counts 3 more. An entry whose record is 0
    // is shown without a number.
    for (std::size_t i = 0; i < failed.size() && i < 20; ++i)
        heading += failed[i].record ? "|Record " + std::to_string(failed[i].record) + ": " + clip(failed[i].description)
                                    : "|" + clip(failed[i].description);
    if (failed.size() > 20)
        heading += "|... and " + std::to_string(failed.size() - 20) + " more.";
    return heading;
}

// The columns are appended, so those already in `list` stay in front of them.
void noDeviceColumns(Control& list)
{
    for (const char* h : {"Emp ID", "Employee Name", "Check No", "Check Date", "Period End", "Net Pay"})
        list.columns.push_back({.header = h});
}

ListRow previewRow(Session& s, std::size_t n, const std::string& name, std::vector<std::string> cells)
{
    Colours colours;
    if (n % 2 == 0)
        colours.background = s.LISTBOXGREENBAR;
    ListRow row{Cell{.text = name, .colours = colours}};
    for (std::string& text : cells)
        row.push_back(Cell{.text = std::move(text), .colours = colours});
    return row;
}

} // namespace tespr
