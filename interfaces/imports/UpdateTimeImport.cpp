// The form of one timesheet import device: its name, format, file, date format, decimal shift, header
// record and overtime options, its field list (edited item by item, moved up and down), and the list of its
// distribution-code translation entries. A default device keeps its layout: only its file and header-record
// option can change.
#include "core/library/Library.h"
#include "interfaces/imports/DeviceFormParts.h"
#include "interfaces/imports/DeviceList.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/session/ClerkFiles.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMX.h"

namespace tespr {

// Edits the PRLIMITS row in the session's buffer, with the path and the field list held apart
// until beforeSave puts them into the row. The row layout is shared with the handcheck form but
// read differently: QUARTER is the header-record check box here and the file type there, while
// JobFrom holds the date format and PRIORYEAR the decimal shift in both. The controls are split
// into groups so that a default device can be locked without touching its path.
void UpdateTimeImport(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    auto& module = importModule(s);
    const int request = s.GLOBALREQUEST;
    FormWindow w(s, "UpdateTimeImport", "Electronic Timesheet Device");
    w.record(PRLIM);
    w.captions("Adding an Electronic Timesheet Device  (New)",
               "Changing an Electronic Timesheet Device  (" + clip(PRLIM.ReportTitle.view()) + ")");
    w.help("html/PR_Electronic_Timesheet_Import.htm#su_eti_insert_or_change_a_timesheet_import_device").keepsPlace();
    // The file whole as the clerk sees and types it; the device keeps it as keptPath says, never cut.
    std::string file = storedPathShown(s, PRLIM.W2Filename.view());
    // The path string was taken from the buffer before priming, so it is emptied here for a new
    // device. The other values give the new row its device kind, comma-delimited lines and a
    // month-first date.
    w.onPrime([&] {
        file.clear();
        PRLIM.Report = kTimesheetDevice;
        PRLIM.REPORTTYPE = "C";
        PRLIM.JobFrom = "MM/DD/YYYY";
    });
    // The queue is shared through the module and may still hold another device's items, so an
    // insert replaces it with an empty one.
    module.FieldQueue = request == InsertRecord ? std::vector<FieldItem>{} : decodeFieldList(deviceFieldList(PRLIM));

    auto& group1 = w.group("", "?HIDEGROUP1");
    w.prompt("Device Name");
    w.entry("?PRLIM:REPORTTITLE", PRLIM.ReportTitle);
    w.option("?PRLIM:REPORTTYPE", "Import Text File Format", PRLIM.REPORTTYPE,
             {{"Comma Delimited", "C"}, {"Tab Delimited", "T"}, {"Fixed Position", "F"}});
    // The path, its button and the header-record check box stay outside both groups, because they
    // must remain usable when the groups are disabled for a default device.
    w.window().inside(nullptr);
    w.prompt("File to be Imported:");
    w.entry("?PRLIM:W2FILENAME", file);
    w.button("?FILEDIALOG", "...", [&] {
        const std::size_t room = PRLIM.W2Filename.capacity;
        // A dialog that returns no file leaves the typed path as it is. The limit given to it is
        // the capacity of the column that will hold the path, the same limit keptPath applies at
        // saving.
        if (auto f = chooseDeviceFile(s, {.title = "Select a Filename", .fileName = clip(file), .keepFolder = true},
                                      room, "The file name is longer than a device keeps (" + std::to_string(room) +
                                                " characters)."))
            file = *f;
    });
    w.check("?PRLIM:QUARTER", "File includes header record", PRLIM.QUARTER);
    auto& group2 = w.group("", "?HIDEGROUP2");
    w.window().inside(&group2);
    w.prompt("Date Field Format");
    w.dropList("?PRLIM:JOBFROM", PRLIM.JobFrom, dateFormats());
    w.prompt("Decimal Shift");
    w.entry("?PRLIM:PRIORYEAR", PRLIM.PRIORYEAR, "@n3");
    w.prompt("Places");
    // Asked anew by the list editor whenever the format is shown, so it must read the row and not
    // a copy made at opening.
    const auto fixed = [&] { return PRLIM.REPORTTYPE == std::string_view("F"); };
    FieldListEditor fields(w, "?LIST1",
                           {{.header = "Field #", .picture = "@n3", .width = 24},
                            {.header = "Column", .width = 29},
                            {.header = "Field Contents", .width = 63},
                            {.header = "Length", .picture = "@n3", .width = 27},
                            {.header = "Start Position", .picture = "@n3", .width = 49}},
                           module.FieldQueue, contentsName, fixed);
    // The item buttons open UpdateTimeImportItem, which changes the same module queue that this
    // editor displays.
    fields.buttons(w, {"?INSERT:2", "?CHANGE:2", "?DELETE:2", "&Change", "&Delete"}, [&] { UpdateTimeImportItem(s); });
    w.button("?MOVETOP", "", [&] { fields.move(FieldListEditor::Top); }).withTip("Move to Top");
    w.button("?MOVEUP", "", [&] { fields.move(FieldListEditor::Up); }).withTip("Move Up");
    w.button("?MOVEDOWN", "", [&] { fields.move(FieldListEditor::Down); }).withTip("Move Down");
    w.button("?MOVEEND", "", [&] { fields.move(FieldListEditor::Bottom); }).withTip("Move to Bottom");
    w.check("?PRLIM:LABOR", "Convert regular hours over 8 per day to overtime", PRLIM.LABOR);
    w.check("?PRLIM:MATERIAL", "Convert regular hours over 40 per week to overtime", PRLIM.MATERIAL);

    // The translation entries are stored by their own form at once; the device row is primed with its id.
    w.group("Distribution Code Translation Table", "?GROUP1");
    // The entries belong to the device row passed here, and they have a list and buttons of their
    // own, apart from the field list above.
    TranslationList entries(w, "?LIST", "Tessaro Equivalent", PRLIM);
    w.button("?INSERT", "Add", [&] { entries.open(InsertRecord); });
    w.button("?CHANGE", "Change", [&] { entries.open(ChangeRecord); });
    w.button("?DELETE", "Delete", [&] { entries.open(DeleteRecord); });
    w.window().inside(nullptr);

    // Registered for both events below, so the list follows the format whether the option is
    // accepted or merely moved to another choice.
    auto applyFormat = [&] { fields.showFormat(); };
    w.after(EventKind::Accepted, "?PRLIM:REPORTTYPE", [&](const UiEvent&) { applyFormat(); return Proceed; });
    w.after(EventKind::NewSelection, "?PRLIM:REPORTTYPE", [&](const UiEvent&) { applyFormat(); return Proceed; });

    // The title decides, and it is tested once at opening. Typing a default device's title into
    // another device therefore does not lock the open form. The second group takes the date
    // format, the decimal shift and the field list with it.
    if (isDefaultDevice(PRLIM.ReportTitle.view())) {
        group1.disable();
        group2.disable();
        w.window().control("?PRLIM:REPORTTITLE").disable();
        w.window().control("?PRLIM:REPORTTYPE").disable();
    }
    w.beforeSave([&] {
        const KeptPath kept = keptPath(s, file, PRLIM.W2Filename.capacity, "\"File to be Imported\"");
        // A path that does not fit is refused whole, with the focus put back on its field; a
        // shortened path would name a different file.
        if (!kept) {
            message(s, kept.refusal, "File Name Too Long", Icon::Exclamation);
            w.window().select("?PRLIM:W2FILENAME");
            return Refuse;
        }
        PRLIM.W2Filename = kept.kept;
        // The answer is false when the list does not fit the device's columns. The path is already
        // in the row by then, which does not matter: the form stays open and the next attempt
        // writes it again.
        if (!setDeviceFieldList(PRLIM, module.FieldQueue)) {
            message(s, "The field list holds more fields than a device keeps (43), or a field longer than 99 "
                       "characters.  Remove fields before saving.", "Too Many Fields", Icon::Exclamation);
            return Refuse;
        }
        return Proceed;
    });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    // Sets the list to the loaded device's format, since the handlers above run only on a change.
    // The entries are filled before run() so that the window opens with them.
    applyFormat();
    entries.fill();
    w.run();
}

// The item form for a timesheet device's field list. It works on the module's FieldQueue, which
// UpdateTimeImport must have loaded, and offers the timesheet contents names. The header list of
// the handcheck form uses the same window with its own names and codes.
void UpdateTimeImportItem(Session& s)
{
    editFieldItem(s, {"UpdateTimeImportItem", "?FQFIELD", "?FQLENGTH"}, importModule(s).FieldQueue,
                  timesheetContentsNames(), contentsName, contentsCode);
}

} // namespace tespr
