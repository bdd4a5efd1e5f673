// "Import Payroll Handchecks": the clerk picks a handcheck device, previews its file or files (every refused
// record listed for Finish or Undo), and imports the previewed checks as handwritten checks of the batch the
// batch window has open, all in one transaction: every check with its lines, or nothing.
#include <filesystem>
#include <functional>

#include "core/library/Library.h"
#include "interfaces/imports/DeviceList.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

// A column of the check list for a header item; `cell` is blank for an item the list does not show.
struct CheckColumn {
    const char* title;
    int width;
    std::function<std::string(const HandcheckHeader&)> cell;
};

std::string amountText(const Decimal& d) { return format(d, "@n-14.2"); }
std::string dateText(Date d) { return d ? format(d, "@d1") : std::string(); }

CheckColumn checkColumn(char code)
{
    using H = const HandcheckHeader&;
    switch (code) {
    case '*': return {" ", 6, [](H h) { return std::string(1, h.IQRECORDTYPE); }};
    case 'I': return {"Rec ID", 20, [](H h) { return std::to_string(h.IQRECORDID); }};
    case 'E': return {"Emp ID", 30, [](H h) { return std::to_string(h.IQEMPLOYEEID); }};
    case 'X': return {"Ext Emp ID", 40, [](H h) { return h.IQEXTERNALEMPLOYEEID; }};
    case 'C': return {"Check #", 40, [](H h) { return h.IQCHECKNO; }};
    case 'K': return {"Check Date", 37, [](H h) { return dateText(h.IQCHECKDATE); }};
    case 'P': return {"PP End Date", 37, [](H h) { return dateText(h.IQENDDATE); }};
    case '$': return {"Net Pay", 40, [](H h) { return amountText(h.IQNETPAY); }};
    case 'F': return {"Fed Tax", 40, [](H h) { return amountText(h.IQFEDTAX); }};
    case 'S': return {"State Tax", 40, [](H h) { return amountText(h.IQSTATETAX); }};
    case '1': return {"Local Tax", 40, [](H h) { return amountText(h.IQLOCALTAX); }};
    case 'Y': return {"Social Sec", 40, [](H h) { return amountText(h.IQSOCIALSECURITY); }};
    case 'M': return {"Medicare", 40, [](H h) { return amountText(h.IQMEDICARE); }};
    case 'D': return {"Disability", 40, [](H h) { return amountText(h.IQDISABILITY); }};
    case 'G': return {"Gross", 40, [](H h) { return amountText(h.IQGROSS); }};
    case 'H': return {"Match", 20, [](H h) { return std::string(1, h.IQFORCEFICAMATCH); }};
    default: return {"Unused", 40, [](H) { return std::string(); }};
    }
}

} // namespace

void ImportCheckBrowse(Session& s)
{
    const std::uint16_t batch = s.buffer<PRBATCH>().BatchID;
    std::vector<CheckColumn> columns;
    HandcheckPreview preview;

    WindowManager w(s, "ImportCheckBrowse", "Import Payroll Handchecks");
    w.help("html/PR_Import_Handchecks.htm").keepsPlace();
    // The suite's own timesheet device is made (or brought up to date) as the timesheet import makes it.
    MakeDefaultDevices(s);

    std::function<void()> doPreview, doImport;
    auto& previewButton = w.button("?PREVIEW", "&Preview", [&] { doPreview(); });
    w.button("?HELP", "&Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    auto& list = w.add(ControlType::List, "?LIST1");
    auto& sourceGroup = w.group("Source", "?SOURCEGROUP");
    w.window().inside(&sourceGroup);
    DeviceList devices(w, w.add(ControlType::List, "?LIST"), "Handcheck Import", true);
    const auto showChecks = [&] {
        list.rows.clear();
        for (std::size_t n = 0; n < preview.checks.size(); ++n) {
            const HandcheckHeader& h = preview.checks[n];
            std::vector<std::string> cells;
            for (const CheckColumn& c : columns)
                cells.push_back(c.cell(h));
            list.rows.push_back(previewRow(s, n, h.IQEMPLOYEENAME, std::move(cells)));
        }
    };
    // The columns follow the highlighted device's header list; the checks already read stay.
    const auto buildColumns = [&] {
        list.columns.clear();
        columns.clear();
        if (const PRLIMITS* d = devices.selected()) {
            list.columns.push_back({.header = "Employee Name", .width = 80});
            for (const FieldItem& f : decodeFieldList(d->FieldList.view(), true)) {
                columns.push_back(checkColumn(f.code));
                list.columns.push_back({.header = columns.back().title, .width = columns.back().width});
            }
        } else {
            noDeviceColumns(list);
        }
        showChecks();
    };

    devices.addButtons({"?INSERT", "?CHANGE", "?DELETE", Icon::Exclamation}, UpdateCheckImport, buildColumns);
    w.window().inside(nullptr);
    auto& importButton = w.button("?IMPORT", "&Import", [&] { doImport(); });
    importButton.disable();
    w.button("?CLOSE", "&Close", [&] { w.close(RequestCancelled); });

    // A missing file may be replaced by another; the device keeps the new name at once.
    const auto fileFound = [&](PRLIMITS& d, bool detail) {
        const std::string name = clip(detail ? d.Filename.view() : d.W2Filename.view());
        std::string problem;
        if (importFileFound(s, name, problem))
            return true;
        if (!problem.empty()) {
            message(s, problem, "File Not Allowed", Icon::Exclamation);
            return false;
        }
        const std::string kind = detail ? "detail" : "header";
        if (message(s, "The selected handcheck " + kind + " import file, " + name +
                           " does not exist.  Do you wish to select a different file?",
                    detail ? "Detail File Not Found" : "Header File Not Found", Icon::Question, "&Yes|&No") != 1)
            return false;
        return keepChosenFile(s, d, detail, true);
    };

    doPreview = [&] {
        PRLIMITS* d = devices.selected();
        if (!d)
            return;
        if (!fileFound(*d, false) || (d->QUARTER == 2 && !fileFound(*d, true)))
            return;
        s.buffer<PRLIMITS>() = *d;
        buildColumns();
        preview = {};
        if (!ReadHandcheckFiles(s, *d, preview))
            return showChecks();
        if (!finishAfterRefusals(s))
            preview = {};
        showChecks();
        if (!preview.checks.empty()) {
            importButton.enable();
            previewButton.disable();
        }
    };

    doImport = [&] {
        if (preview.checks.empty())
            return;
        if (WriteImportedHandchecks(s, preview, batch)) {
            message(s, "The handchecks have been successfully imported.", "Process Complete", Icon::Information);
            w.close(RequestCompleted);
            return;
        }
        // Nothing was written: the clerk sees why, and previews again once the cause is mended.
        message(s, importErrorsText(s, "The handchecks were not imported; nothing was written."),
                "Handchecks Not Imported", Icon::Exclamation);
        preview = {};
        showChecks();
        importButton.disable();
        previewButton.enable();
    };

    devices.load(0);
    buildColumns();
    w.run();
}

} // namespace tespr
