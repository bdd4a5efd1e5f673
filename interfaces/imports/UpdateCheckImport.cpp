// The form of one handcheck import device: one file of header and detail lines or a header file and a
// detail file, its format, date format and decimal shift, the header and detail field lists (each edited
// item by item on its own tab), and the device's distribution-code translation entries.
#include "core/library/Library.h"
#include "interfaces/imports/DeviceFormParts.h"
#include "interfaces/imports/DeviceList.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/session/ClerkFiles.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

// Written to PRLIM.Report when a new device is primed; the timesheet form primes the same column
// of PRLIMITS with kTimesheetDevice, so this text is what tells the two kinds of device apart in
// the table.
constexpr const char* kHandcheckDevice = "Handcheck Import";
// Both lists are kept in 100 characters: at most 33 items.
constexpr std::size_t kHandcheckListWidth = 100;

// The contents the item forms offer: the record's kind first (its id for two files, its type for one), then
// the table's other names in order, without those a list never offers.
std::vector<std::string> offered(const std::vector<ItemCode>& table, bool twoFiles, char typeCode,
                                 std::string_view leftOut)
{
    // The record's kind goes in front by hand, which is why the loop skips both '*' and 'I'. With
    // two files the list starts with "Record ID"; with one file it starts with the table's name
    // for the type code.
    std::vector<std::string> names{twoFiles ? "Record ID" : itemName(table, typeCode)};
    // Each character of leftOut is a code of its own, not part of a word: "W12348" leaves out six
    // codes, while an empty string leaves out none.
    for (const ItemCode& c : table)
        if (c.code != '*' && c.code != 'I' && leftOut.find(c.code) == std::string_view::npos)
            names.emplace_back(c.name);
    return names;
}

} // namespace

// Edits the PRLIMITS row held in the session's buffer. Most controls are bound straight to that
// row, but the two paths and the two field lists are worked on as copies and reach the row in
// beforeSave. The field lists live on the import module, where the item forms find them, so they
// must be loaded before the editors are built. Everything the handlers capture is local to this
// function and stays alive because run() is called from here.
void UpdateCheckImport(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    auto& module = importModule(s);
    const int request = s.GLOBALREQUEST;
    const bool generic = genericVariant(s) != 0;
    FormWindow w(s, "UpdateCheckImport", "Electronic Timesheet Device");
    w.record(PRLIM).okClosesView();
    w.captions("Adding an Electronic Timesheet Device  (New)",
               "Changing an Electronic Timesheet Device  (" + clip(PRLIM.ReportTitle.view()) + ")");
    w.help("html/PR_Import_Handchecks.htm").keepsPlace();
    // The files whole as the clerk sees and types them; the device keeps them as keptPath says, never cut.
    std::string headerFile = storedPathShown(s, PRLIM.W2Filename.view());
    std::string detailFile = storedPathShown(s, PRLIM.Filename.view());
    // The path strings above were read from whatever the row buffer held before priming, so a new
    // device has to empty them as well. QUARTER 2 starts it with two separate files, and "C" with
    // comma-delimited lines.
    w.onPrime([&] {
        headerFile.clear();
        detailFile.clear();
        PRLIM.Report = kHandcheckDevice;
        PRLIM.REPORTTYPE = "C";
        PRLIM.QUARTER = 2;
    });
    // The queues belong to the module and outlive this form, so an insert must set them to empty
    // or it would show the items of the device edited before.
    const bool loaded = request != InsertRecord;
    module.FieldQueue = loaded ? decodeFieldList(PRLIM.FieldList.view()) : std::vector<FieldItem>{};
    // The detail list is kept in two columns of 50 characters. Both are padded before joining so
    // that the second half begins at character 51; a trimmed first half would shift the items
    // after it.
    module.FieldQueue2 = loaded ? decodeFieldList(PRLIM.NameFrom.padded() + PRLIM.NameTo.padded()) : std::vector<FieldItem>{};
    // Any value but 1 counts as two files, a blank 0 included. It is a lambda because the clerk
    // can change the option while the form is open, and each caller needs the current answer.
    const auto twoFiles = [&] { return PRLIM.QUARTER != 1; };
    // The names depend on the file type, so this runs once at opening and again after each change
    // of type; otherwise the item forms would go on offering the wrong record kind.
    const auto fillContents = [&] {
        module.ContentsQueue = offered(handcheckHeaderCodes(), twoFiles(), '*', "N");
        module.ContentsQueue2 = offered(handcheckDetailCodes(), twoFiles(), '*', generic ? "W12348" : "");
    };
    fillContents();

    w.prompt("Import Name");
    w.entry("?PRLIM:REPORTTITLE", PRLIM.ReportTitle);
    w.option("?PRLIM:QUARTER", "Import File Type", PRLIM.QUARTER, {{"Two Separate Files", "2"}, {"One File", "1"}});
    w.option("?PRLIM:REPORTTYPE", "Import File Format", PRLIM.REPORTTYPE,
             {{"Comma Delimited", "C"}, {"Tab Delimited", "T"}, {"Fixed Position", "F"}});
    w.prompt("Date Field Format");
    // This is a copy, so shortening it leaves the timesheet form's choices alone. The removal goes
    // by position: the year-first format has to stay last in dateFormats, or another format would
    // be lost here.
    std::vector<std::string> formats = dateFormats();
    formats.pop_back();     // a handcheck device has no year-first format
    w.dropList("?PRLIM:JOBFROM", PRLIM.JobFrom, formats);
    w.prompt("Decimal Shift");
    w.entry("?PRLIM:PRIORYEAR", PRLIM.PRIORYEAR, "@n3");
    w.prompt("Places");

    // Handed to both list editors as a question rather than a value, so that showFormat can follow
    // the option as it changes.
    const auto fixed = [&] { return PRLIM.REPORTTYPE == std::string_view("F"); };
    const auto columns = [] {
        return std::vector<ListRows::Column>{{.header = "Field #", .picture = "@n3", .width = 24},
                                             {.header = "Column", .width = 31},
                                             {.header = "Field Contents", .width = 64},
                                             {.header = "Length", .picture = "@n3", .width = 27},
                                             {.header = "Start Position", .picture = "@n3", .width = 49}};
    };
    // The file string is replaced only when a file comes back from the dialog; otherwise the path
    // typed earlier stays. The room is the capacity of the column the path will be saved in, which
    // also goes into the message.
    const auto chooseInto = [&](std::string& file, std::size_t room, const char* what) {
        if (auto f = chooseDeviceFile(s, {.title = "Select a Filename", .fileName = clip(file), .keepFolder = true},
                                      room,
                                      std::string("The file name is longer than a device keeps for the ") + what +
                                          " (" + std::to_string(room) + " characters)."))
            file = *f;
    };

    auto& sheet = w.sheet("?SHEET1");
    auto& headerTab = w.tab(sheet, "Handcheck Header File", "?TAB1");
    w.window().inside(&headerTab);
    w.prompt("File to be Imported:");
    w.entry("?PRLIM:W2FILENAME", headerFile);
    w.button("?FILEDIALOG", "...", [&] { chooseInto(headerFile, PRLIM.W2Filename.capacity, "header file"); });
    // The editor works on the module's queue itself, so what the item form adds or changes there
    // is what the list shows and what beforeSave encodes.
    FieldListEditor headers(w, "?LIST1", columns(), module.FieldQueue,
                            [](char c) { return itemName(handcheckHeaderCodes(), c); }, fixed);
    // The header item form is the timesheet item form over the header codes.
    headers.buttons(w, {"?INSERT", "?CHANGE", "?DELETE"}, [&] {
        const auto& table = handcheckHeaderCodes();
        editFieldItem(s, {"UpdateTimeImportItem", "?FQFIELD", "?FQLENGTH"}, module.FieldQueue, module.ContentsQueue,
                      [&](char c) { return itemName(table, c); }, [&](std::string_view n) { return itemCode(table, n); });
    });

    auto& detailTab = w.tab(sheet, "Timesheet Detail File", "?TAB2");
    w.window().inside(&detailTab);
    // The detail path has a group of its own so that it can be hidden for a one-file device while
    // the detail field list on the same tab remains.
    auto& detailGroup = w.group("", "?DETAILFILEGROUP");
    w.window().inside(&detailGroup);
    w.prompt("File to be Imported:", "?PRLIM:FILENAME:Prompt");
    w.entry("?PRLIM:FILENAME", detailFile);
    w.button("?FILEDIALOG2", "...", [&] { chooseInto(detailFile, PRLIM.Filename.capacity, "detail file"); });
    // Back to the tab itself: a list created inside the group would disappear together with the
    // path.
    w.window().inside(&detailTab);
    FieldListEditor details(w, "?LIST2", columns(), module.FieldQueue2,
                            [](char c) { return itemName(handcheckDetailCodes(), c); }, fixed);
    details.buttons(w, {"?INSERT:2", "?CHANGE:2", "?DELETE:2"}, [&] { UpdateTimeImportItem2(s); });

    auto& costTab = w.tab(sheet, "Cost Distribution Table", "?TAB3");
    w.window().inside(&costTab);
    TranslationList entries(w, "?LIST3", "Tessaro Equivalent", PRLIM);
    w.button("?INSERT:3", "&Add", [&] { entries.open(InsertRecord); });
    w.button("?CHANGE:3", "Change", [&] { entries.open(ChangeRecord); });
    w.button("?DELETE:3", "Delete", [&] { entries.open(DeleteRecord); });
    // The controls that follow belong to the window and not to a tab, since the same four move
    // buttons serve both field lists.
    w.window().inside(nullptr);

    // The move buttons work on the list of the tab shown and are hidden on the translation tab.
    const auto shownList = [&]() -> FieldListEditor* {
        return sheet.selected == 1 ? &headers : sheet.selected == 2 ? &details : nullptr;
    };
    const auto moveButton = [&](const char* use, const char* tip, FieldListEditor::Move how) {
        // The direction is captured by value because it is a parameter of moveButton, which has
        // returned long before the button is pressed; a reference to it would dangle.
        w.button(use, "", [&, how] {
            if (auto* list = shownList())
                list->move(how);
        }).withTip(tip);
    };
    moveButton("?MOVETOP", "Move to Top", FieldListEditor::Top);
    moveButton("?MOVEUP", "Move Up", FieldListEditor::Up);
    moveButton("?MOVEDOWN", "Move Down", FieldListEditor::Down);
    moveButton("?MOVEBOTTOM", "Move to Bottom", FieldListEditor::Bottom);
    const auto showMoves = [&] {
        for (const char* use : {"?MOVETOP", "?MOVEUP", "?MOVEDOWN", "?MOVEBOTTOM"})
            w.window().control(use).hide(shownList() == nullptr);
    };
    w.after(EventKind::NewSelection, "?SHEET1", [&](const UiEvent&) { showMoves(); return Proceed; });
    // The Insert key presses the add button of the tab in front, so the key and the button run the
    // same code. Any tab other than the first two falls to the translation table's button.
    w.onKey(Key::Insert, [&] {
        w.press(sheet.selected == 1 ? "?INSERT" : sheet.selected == 2 ? "?INSERT:2" : "?INSERT:3");
    });

    // Two files are joined on the record id, one file tells its lines apart by the record type.
    const auto applyFileType = [&] {
        // With two files each '*' becomes 'I', with one file each 'I' becomes '*'. A second run
        // for the same type finds nothing left to change, so it does no harm that both Accepted
        // and NewSelection lead here.
        const char from = twoFiles() ? '*' : 'I', to = twoFiles() ? 'I' : '*';
        for (auto* q : {&module.FieldQueue, &module.FieldQueue2})
            for (FieldItem& f : *q)
                if (f.code == from)
                    f.code = to;
        // The offered names and both lists show the record kind, so all of them are renewed after
        // the codes are swapped.
        fillContents();
        detailGroup.hide(!twoFiles());
        headers.refresh();
        details.refresh();
    };
    const auto applyFormat = [&] {
        headers.showFormat();
        details.showFormat();
    };
    for (EventKind kind : {EventKind::Accepted, EventKind::NewSelection}) {
        w.after(kind, "?PRLIM:QUARTER", [&](const UiEvent&) { applyFileType(); return Proceed; });
        w.after(kind, "?PRLIM:REPORTTYPE", [&](const UiEvent&) { applyFormat(); return Proceed; });
    }

    w.beforeSave([&] {
        // Both paths are tested before either is stored. If both are too long, the header file's
        // refusal is shown first and its field gets the focus.
        const KeptPath keptHeader = keptPath(s, headerFile, PRLIM.W2Filename.capacity, "the header file");
        const KeptPath keptDetail = keptPath(s, detailFile, PRLIM.Filename.capacity, "the detail file");
        if (!keptHeader || !keptDetail) {
            message(s, keptHeader ? keptDetail.refusal : keptHeader.refusal, "File Name Too Long", Icon::Exclamation);
            w.window().select(keptHeader ? "?PRLIM:FILENAME" : "?PRLIM:W2FILENAME");
            return Refuse;
        }
        PRLIM.W2Filename = keptHeader.kept;
        PRLIM.Filename = keptDetail.kept;
        // Encoding gives no value when a list has too many items or an item is too long. The
        // header list is again the one reported first when both fail.
        const auto header = encodeFieldList(module.FieldQueue, kHandcheckListWidth);
        const auto detail = encodeFieldList(module.FieldQueue2, kHandcheckListWidth);
        if (!header || !detail) {
            message(s, std::string("The ") + (header ? "detail" : "header") +
                           " field list holds more fields than a device keeps (33), or a field longer than 99 "
                           "characters.  Remove fields before saving.",
                    "Too Many Fields", Icon::Exclamation);
            w.window().select(header ? "?LIST2" : "?LIST1");
            return Refuse;
        }
        PRLIM.FieldList = *header;
        // The positions count from 1, so the halves are characters 1 to 50 and 51 to 100, the
        // reverse of the join done at loading. At 33 items in 100 characters an item takes three:
        // twenty items need 60, of which 50 go to NameFrom and 10 to NameTo. The seventeenth lies
        // across the cut, at 49 to 51, so neither column can be decoded alone.
        PRLIM.NameFrom = sub(*detail, 1, 50);
        PRLIM.NameTo = sub(*detail, 51, 50);
        return Proceed;
    });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    // The handlers above answer changes only, so the opening state is set here, once all the
    // controls exist. The codes need no swap at this point because they were loaded as saved.
    detailGroup.hide(!twoFiles());
    applyFormat();
    showMoves();
    entries.fill();
    w.run();
}

// The item form for the detail list, working on FieldQueue2 and ContentsQueue2. UpdateCheckImport
// must have filled both before this is called; names and codes are translated through the detail
// table, since the header table is a separate one.
void UpdateTimeImportItem2(Session& s)
{
    auto& module = importModule(s);
    const auto& table = handcheckDetailCodes();
    editFieldItem(s, {"UpdateTimeImportItem2", "?FQ2FIELD", "?FQ2LENGTH"}, module.FieldQueue2, module.ContentsQueue2,
                  [&](char c) { return itemName(table, c); }, [&](std::string_view n) { return itemCode(table, n); });
}

} // namespace tespr
