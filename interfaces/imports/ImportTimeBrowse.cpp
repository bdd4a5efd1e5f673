// "Import Payroll Timesheets": the clerk picks a device, previews its file (every rejected record listed for
// Finish or Undo), and imports the previewed records as timesheets of the batch the batch window has open:
// one header per employee and one line per record, all in one transaction.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "core/library/Library.h"
#include "interfaces/imports/DeviceList.h"
#include "interfaces/imports/ImportRun.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace {

struct PreviewColumn {
    char code;
    const char* title;
    int width;
};
constexpr PreviewColumn kColumns[] = {
    {'E', "Emp ID", 30}, {'X', "Ext Emp ID", 40}, {'C', "Import Code", 50}, {'D', "Date", 37}, {'v', "Hours", 40},
    {'R', "Reg Hrs", 40}, {'W', "Reg Hrs", 40}, {'O', "Ovt Hrs", 40}, {'P', "Prem Hrs", 40}, {'y', "Rate Type", 40},
    {'S', "Start", 40}, {'F', "Finish", 40}, {'G', "Account", 40}, {'1', "Job ID", 40}, {'2', "Cost Code", 56},
    {'3', "Equip ID", 40}, {'4', "Category", 56}, {'5', "Description", 100}, {'6', "Type", 25}, {'7', "Ded", 20},
    {'8', "Cert", 40}, {'9', "WC Craft", 40}, {'w', "WC State", 40}, {'L', "LB Craft", 40}, {'l', "LB State", 40},
    {'T', "State", 40}, {'Y', "Unemp State", 50}, {'%', "Local 1", 40}, {'&', "Local 2", 40}, {'#', "Fringe", 25},
    {']', "Fed Tax", 40}, {'}', "State Tax", 40}, {'H', "Other Pay", 40}, {'r', "Reg Earnings", 50},
    {'o', "Ovt Earnings", 50}, {'p', "Prem Earnings", 50}, {'b', "Reg Rate", 50}, {'c', "Ovt Rate", 50},
    {'d', "Prem Rate", 50}, {'a', "Amount", 50}, {'t', "Rep Tips", 40}, {'h', "Ret Tips", 40}, {'e', "Equip Used", 40},
};

std::string money(const Decimal& d) { return format(d, "@n-12.2"); }
std::string hhmm(int minutes)
{
    if (minutes < 0)
        return {};
    return format(Time::fromHms(minutes / 60, minutes % 60), "@t1");
}
std::string whole(long long n) { return n == 0 ? std::string() : std::to_string(n); }

std::string cellOf(char code, const ImportRecord& q)
{
    switch (code) {
    case 'E': return std::to_string(q.IQEMPLOYEEID);
    case 'X': return q.IQEXTERNALEMPLOYEEID;
    case 'C': return q.IQCOSTDISTRIBUTION;
    case 'D': return q.IQDATE ? format(q.IQDATE, "@d1") : std::string();
    case 'v': return money(q.IQHOURS);
    case 'R': case 'W': return money(q.IQREGHRS);
    case 'O': return money(q.IQOVTHRS);
    case 'P': return money(q.IQPREMHRS);
    case 'y': return q.IQRATETYPE;
    case 'S': return hhmm(q.startMinutes);
    case 'F': return hhmm(q.finishMinutes);
    case 'G': return q.IQGLACCOUNT;
    case '1': return q.IQJOBID;
    case '2': return q.IQCOSTCODE;
    case '3': return q.IQEQUIPMENT;
    case '4': return q.IQCATEGORY;
    case '5': return q.IQDESCRIPTION;
    case '6': return q.IQTTYPE == "0" ? std::string() : q.IQTTYPE;
    case '7': return whole(q.IQDEDUCTIONNO);
    case '8': return q.IQCERTID;
    case '9': return q.IQWCID;
    case 'w': return q.IQWCSTATE;
    case 'L': return q.IQLBID;
    case 'l': return q.IQLBSTATE;
    case 'T': return q.IQSTATE;
    case 'Y': return q.IQUNEMPSTATE;
    case '%': return q.IQLOCAL1;
    case '&': return q.IQLOCAL2;
    case '#': return whole(q.IQFRINGETABLE);
    case ']': return money(q.IQFEDTAX);
    case '}': return money(q.IQSTATETAX);
    case 'H': return whole(q.IQOTHERPAY);
    case 'r': return money(q.IQREGEARN);
    case 'o': return money(q.IQOVTEARN);
    case 'p': return money(q.IQPREMEARN);
    case 'b': return money(q.IQREGRATE);
    case 'c': return money(q.IQOVTRATE);
    case 'd': return money(q.IQPREMRATE);
    case 'a': return money(q.IQSALARYAMOUNT);
    case 't': return money(q.IQREPORTEDTIPS);
    case 'h': return money(q.IQRETAINEDTIPS);
    case 'e': return q.IQEQUIPMENTUSED;
    default: return {};
    }
}

const PreviewColumn* columnOfCode(char code)
{
    for (const auto& c : kColumns)
        if (c.code == code)
            return &c;
    return nullptr;
}

} // namespace

void ImportTimeBrowse(Session& s)
{
    auto& module = importModule(s);
    const std::uint16_t batch = s.buffer<PRBATCH>().BatchID;

    TimesheetPreview preview;
    std::vector<FieldItem> columnsOf;

    WindowManager w(s, "ImportTimeBrowse", "Import Payroll Timesheets");
    w.help("html/PR_Electronic_Timesheet_Import.htm").keepsPlace();
    // The default devices are made (and the suite device brought up to date) as the window opens; they stay.
    MakeDefaultDevices(s);
    w.group("Source", "?SourceGroup");
    DeviceList devices(w, w.add(ControlType::List, "?Source"), kTimesheetDevice, false);
    w.window().inside(nullptr);
    auto& list = w.add(ControlType::List, "?List");

    auto showRows = [&] {
        list.rows.clear();
        for (std::size_t n = 0; n < preview.records.size(); ++n) {
            const ImportRecord& q = preview.records[n];
            std::vector<std::string> cells;
            for (const FieldItem& f : columnsOf)
                if (columnOfCode(f.code))
                    cells.push_back(cellOf(f.code, q));
            list.rows.push_back(previewRow(s, n, q.IQEMPLOYEENAME, std::move(cells)));
        }
    };
    auto buildColumns = [&] {
        list.columns.clear();
        columnsOf.clear();
        if (const PRLIMITS* d = devices.selected()) {
            columnsOf = deviceLayout(*d).items;
            list.columns.push_back({.header = "Employee Name", .width = 80});
            for (const FieldItem& f : columnsOf)
                if (const PreviewColumn* c = columnOfCode(f.code))
                    list.columns.push_back({.header = c->title, .width = c->width});
        } else {
            noDeviceColumns(list);
        }
        showRows();
    };

    devices.addButtons({"?Insert", "?Change", "?Delete", Icon::Information}, UpdateTimeImport, buildColumns);

    std::function<void()> doPreview, doImport;
    auto& previewButton = w.button("?Preview", "&Preview", [&] { doPreview(); });
    auto& importButton = w.button("?Import", "&Import", [&] { doImport(); });
    importButton.disable();
    w.button("?Close", "&Close", [&] { w.close(RequestCancelled); });
    w.training("PRETime");

    doPreview = [&] {
        PRLIMITS* d = devices.selected();
        if (!d)
            return;
        std::string name = clip(d->W2Filename.view());
        std::string problem;
        if (!importFileFound(s, name, problem)) {
            if (!problem.empty()) {
                message(s, problem, "File Not Allowed", Icon::Exclamation);
                return;
            }
            if (message(s, "The selected import file, " + name + " does not exist.  Do you wish to select a different file?",
                        "Select New Filename", Icon::Question, "&Yes|&No") != 1)
                return;
            if (!keepChosenFile(s, *d, false, false))
                return;
        }
        s.buffer<PRLIMITS>() = *d;
        // The employee information file is only read here; its employees are written at Import.
        std::map<std::string, std::string> pending;
        if (siteOption(s, "EmployeeInfoImport"))
            if (auto text = employeeInfoText(s, true))
                pending = pendingEmployees(*text);
        buildColumns();
        preview = {};
        if (!ReadTimesheetFile(s, *d, preview, pending))
            return showRows();
        if (!finishAfterRefusals(s))
            preview.records.clear();
        const std::size_t at = std::size_t(std::max(payrollGlobals(s).COSTCODELEN, 0));
        const auto nonLabour = [&](const ImportRecord& q) {
            const char type = q.IQCOSTCODE.size() > at ? q.IQCOSTCODE[at] : ' ';
            return std::string_view("MSEGB").find(type) != std::string_view::npos && type != ' ';
        };
        const auto n = std::count_if(preview.records.begin(), preview.records.end(), nonLabour);
        if (n != 0) {
            const int answer = message(s,
                "Out of the " + std::to_string(preview.records.size()) + " timesheet records to be imported,|" +
                    std::to_string(n) + " have been charged to cost types other than Labor.|" +
                    "Would you like to import just items charged to Labor, |" +
                    "or All timesheet records, regardless of the cost type?",
                "Import Non-Labor Cost Types?", Icon::Question, "&Labor Only|&All Types");
            if (answer == 1)
                std::erase_if(preview.records, nonLabour);
        }
        showRows();
        if (!preview.records.empty()) {
            importButton.enable();
            previewButton.disable();
        }
    };

    doImport = [&] {
        const PRLIMITS* d = devices.selected();
        if (!d || preview.records.empty())
            return;
        // A cancelled date dialog stops the Import: nothing is written.
        GetPeriodEndDate(s);
        const Date periodEnd = module.MDATE;
        if (!periodEnd)
            return;
        if (!WriteImportedTimesheets(s, *d, preview, batch, periodEnd))
            return;
        // Lines that could not be written are told now, with their records in the file.
        if (!importErrors(s).empty())
            message(s, importErrorsText(s, "These records of the file were not imported:"), "Records Not Imported",
                    Icon::Exclamation);
        preview.records.clear();
        w.close(RequestCompleted);
    };

    devices.load(0);
    buildColumns();
    w.run();
}

} // namespace tespr
