// The form of one timesheet import device: its name, format, file, date format, decimal shift, header
// record and overtime options, its field list (edited item by item, moved up and down), and the list of its
// distribution-code translation entries. A default device keeps its layout: only its file and header-record
// option can change.
#include "core/library/Library.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/data/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMX.h"

namespace tespr {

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
    w.onPrime([&] {
        PRLIM.Report = kTimesheetDevice;
        PRLIM.REPORTTYPE = "C";
        PRLIM.JobFrom = "MM/DD/YYYY";
    });
    module.FieldQueue = request == InsertRecord ? std::vector<FieldItem>{} : decodeFieldList(deviceFieldList(PRLIM));

    auto& group1 = w.group("", "?HIDEGROUP1");
    w.prompt("Device Name");
    w.entry("?PRLIM:REPORTTITLE", PRLIM.ReportTitle);
    w.option("?PRLIM:REPORTTYPE", "Import Text File Format", PRLIM.REPORTTYPE,
             {{"Comma Delimited", "C"}, {"Tab Delimited", "T"}, {"Fixed Position", "F"}});
    w.window().inside(nullptr);
    w.prompt("File to be Imported:");
    w.entry("?PRLIM:W2FILENAME", PRLIM.W2Filename);
    w.button("?FILEDIALOG", "...", [&] {
        if (auto f = chooseFile(s, {.title = "Select a Filename", .fileName = clip(PRLIM.W2Filename.view()),
                                    .filter = "Text Files|*.txt;*.csv|All Files|*.*", .keepFolder = true})) {
            if (f->size() > 60)
                message(s, "The file name is longer than a device keeps (60 characters).", "File Name Too Long",
                        Icon::Exclamation);
            else
                PRLIM.W2Filename = *f;
        }
    });
    w.check("?PRLIM:QUARTER", "File includes header record", PRLIM.QUARTER);
    auto& group2 = w.group("", "?HIDEGROUP2");
    w.window().inside(&group2);
    w.prompt("Date Field Format");
    w.dropList("?PRLIM:JOBFROM", PRLIM.JobFrom, dateFormats());
    w.prompt("Decimal Shift");
    w.entry("?PRLIM:PRIORYEAR", PRLIM.PRIORYEAR, "@n3");
    w.prompt("Places");
    ListRows fields(w, "?LIST1", {{.header = "Field #", .picture = "@n3", .width = 24},
                                  {.header = "Column", .width = 29},
                                  {.header = "Field Contents", .width = 63},
                                  {.header = "Length", .picture = "@n3", .width = 27},
                                  {.header = "Start Position", .picture = "@n3", .width = 49}});
    auto refresh = [&](std::optional<std::size_t> select = std::nullopt) {
        fields.clear();
        const auto starts = startPositions(module.FieldQueue);
        const bool fixed = PRLIM.REPORTTYPE == std::string_view("F");
        for (std::size_t i = 0; i < module.FieldQueue.size(); ++i) {
            const FieldItem& f = module.FieldQueue[i];
            fields.add({.values = {std::int64_t(i + 1), columnName(int(i + 1)), contentsName(f.code),
                                   fixed ? Value(std::int64_t(f.length)) : Value(std::string()),
                                   fixed ? Value(std::int64_t(starts[i])) : Value(std::string())}});
        }
        fields.show();
        if (select && *select < fields.size())
            fields.select(*select);
    };
    auto selectedItem = [&]() -> std::optional<std::size_t> { return fields.selected(); };
    w.button("?INSERT:2", "&Add", [&] {
        module.ItemAction = 'I';
        module.FieldSelected = 0;
        module.fixedDevice = PRLIM.REPORTTYPE == std::string_view("F");
        UpdateTimeImportItem(s);
        refresh(module.FieldQueue.empty() ? std::nullopt : std::optional(module.FieldQueue.size() - 1));
    });
    w.button("?CHANGE:2", "&Change", [&] {
        auto at = selectedItem();
        if (!at)
            return;
        module.ItemAction = 'C';
        module.FieldSelected = int(*at + 1);
        module.fixedDevice = PRLIM.REPORTTYPE == std::string_view("F");
        UpdateTimeImportItem(s);
        refresh(at);
    });
    w.button("?DELETE:2", "&Delete", [&] {
        if (auto at = selectedItem()) {
            module.FieldQueue.erase(module.FieldQueue.begin() + std::ptrdiff_t(*at));
            refresh(*at > 0 ? std::optional(*at - 1) : std::optional<std::size_t>(0));
        }
    });
    auto move = [&](int how) {
        auto at = selectedItem();
        auto& q = module.FieldQueue;
        if (!at)
            return;
        const std::size_t k = *at, last = q.size() - 1;
        std::size_t to = k;
        if (how == 0 && k > 0) { std::rotate(q.begin(), q.begin() + std::ptrdiff_t(k), q.begin() + std::ptrdiff_t(k + 1)); to = 0; }
        if (how == 1 && k > 0) { std::swap(q[k], q[k - 1]); to = k - 1; }
        if (how == 2 && k < last) { std::swap(q[k], q[k + 1]); to = k + 1; }
        if (how == 3 && k < last) { std::rotate(q.begin() + std::ptrdiff_t(k), q.begin() + std::ptrdiff_t(k + 1), q.end()); to = last; }
        refresh(to);
    };
    w.button("?MOVETOP", "").withTip("Move to Top");
    w.button("?MOVEUP", "").withTip("Move Up");
    w.button("?MOVEDOWN", "").withTip("Move Down");
    w.button("?MOVEEND", "").withTip("Move to Bottom");
    w.after(EventKind::Accepted, "?MOVETOP", [&](const UiEvent&) { move(0); return Proceed; });
    w.after(EventKind::Accepted, "?MOVEUP", [&](const UiEvent&) { move(1); return Proceed; });
    w.after(EventKind::Accepted, "?MOVEDOWN", [&](const UiEvent&) { move(2); return Proceed; });
    w.after(EventKind::Accepted, "?MOVEEND", [&](const UiEvent&) { move(3); return Proceed; });
    w.check("?PRLIM:LABOR", "Convert regular hours over 8 per day to overtime", PRLIM.LABOR);
    w.check("?PRLIM:MATERIAL", "Convert regular hours over 40 per week to overtime", PRLIM.MATERIAL);

    // The translation entries are stored by their own form at once; the device row is primed with its id.
    w.group("Distribution Code Translation Table", "?GROUP1");
    ListRows entries(w, "?LIST", {{.header = "Import Code", .width = 120}, {.header = "Tessaro Equivalent", .width = 120}});
    std::vector<std::uint32_t> entryIds;
    auto fillEntries = [&] {
        entries.clear();
        entryIds.clear();
        eachRow<PRTIMX>(s, PRTX::KEYPRLIMITID, [&](PRTIMX& x) {
            const std::string type = clip(x.TYPE.view());
            const std::string equivalent =
                type == "Job" ? "Job: " + clip(x.JobID.view()) + "  " + x.CostCode.str()
                : type == "Equipment" ? "Equip: " + clip(x.EquipmentID.view()) + "  " + x.Category.str()
                                      : "Acct: " + x.GLAccount.str();
            entries.add({.values = {x.ImportCode.str(), equivalent}});
            entryIds.push_back(x.RECORDID);
        }, PRLIM.LimitID);
        entries.show();
    };
    auto entryForm = [&](int entryRequest) {
        auto& PRTX = s.buffer<PRTIMX>();
        if (entryRequest != InsertRecord) {
            auto at = entries.selected();
            if (!at)
                return;
            PRTX.RECORDID = entryIds[*at];
            if (get(s, PRTX::KEYRECORDID) != err::None)
                return;
        }
        module.TranslateRepeatFlag = entryRequest == InsertRecord ? 1 : 0;
        do {
            if (entryRequest == InsertRecord)
                clear(On<PRTIMX>(s));
            w.run(UpdateTranslateTable, entryRequest);
        } while (entryRequest == InsertRecord && module.TranslateRepeatFlag == 1);
        module.TranslateRepeatFlag = 0;
        fillEntries();
    };
    w.button("?INSERT", "Add", [&] { entryForm(InsertRecord); });
    w.button("?CHANGE", "Change", [&] { entryForm(ChangeRecord); });
    w.button("?DELETE", "Delete", [&] { entryForm(DeleteRecord); });
    w.window().inside(nullptr);

    auto applyFormat = [&] {
        const bool fixed = PRLIM.REPORTTYPE == std::string_view("F");
        auto& c = fields.control();
        if (c.columns.size() >= 5) {
            c.columns[3].header = fixed ? "Length" : "";
            c.columns[4].header = fixed ? "Start Position" : "";
        }
        refresh(fields.selected());
    };
    w.after(EventKind::Accepted, "?PRLIM:REPORTTYPE", [&](const UiEvent&) { applyFormat(); return Proceed; });
    w.after(EventKind::NewSelection, "?PRLIM:REPORTTYPE", [&](const UiEvent&) { applyFormat(); return Proceed; });

    if (isDefaultDevice(PRLIM.ReportTitle.view())) {
        group1.disable();
        group2.disable();
        w.window().control("?PRLIM:REPORTTITLE").disable();
        w.window().control("?PRLIM:REPORTTYPE").disable();
    }
    w.beforeSave([&] {
        if (!setDeviceFieldList(PRLIM, module.FieldQueue)) {
            message(s, "The field list holds more fields than a device keeps (43), or a field longer than 99 "
                       "characters.  Remove fields before saving.", "Too Many Fields", Icon::Exclamation);
            return Refuse;
        }
        return Proceed;
    });
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    applyFormat();
    fillEntries();
    w.run();
}

void UpdateTimeImportItem(Session& s)
{
    auto& module = importModule(s);
    const bool adding = module.ItemAction == 'I';
    const std::size_t at = std::size_t(module.FieldSelected > 0 ? module.FieldSelected - 1 : 0);
    if (!adding && at >= module.FieldQueue.size())
        return;
    std::string name = adding ? "Unused" : contentsName(module.FieldQueue[at].code);
    int length = adding ? 0 : module.FieldQueue[at].length;
    WindowManager w(s, "UpdateTimeImportItem", "Changing an Import Item");
    w.prompt("Contents of Field");
    w.dropList("?FQFIELD", name, timesheetContentsNames());
    w.prompt("Field Length", "?FQLENGTH:Prompt").hide(!module.fixedDevice);
    w.entry("?FQLENGTH", length, "@n3").hide(!module.fixedDevice);
    w.button("?OK", "&OK", [&] {
        if (length < 0 || length > 99) {
            message(s, "A field length must be 0 to 99.", "Field Length", Icon::Exclamation);
            w.window().select("?FQLENGTH");
            return;
        }
        const FieldItem item{contentsCode(name), length};
        if (adding)
            module.FieldQueue.push_back(item);
        else
            module.FieldQueue[at] = item;
        w.close(RequestCompleted);
    });
    w.button("?CANCEL", "&Cancel", [&] { w.close(RequestCancelled); });
    w.run();
}

} // namespace tespr
