// The suite's own timesheet file: every line of the highlighted batch's timesheets as comma-separated text
// that the default timesheet import device reads back into another batch or company.
#include "interfaces/exports/Exports.h"

#include <cstdio>

#include "core/library/Library.h"
#include "platform/session/ClerkFiles.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "platform/window/Messages.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

namespace tespr {

namespace {

constexpr const char* kFullHeader =
    "Employee ID,External Employee ID,Timesheet Date,Regular Hours,Overtime Hours,Premium Hours,GL Account,Job ID,"
    "Cost Code,Equipment ID,Cost Category,Description,Record Type,Deduction Number,Certified Craft,Workers Comp "
    "Craft,Workers Comp State,General Liability Craft,General Liability State,Tax State,Unemployment State,Locality,"
    "Locality 2,Finge Benefit Table,Fed Withholding,State Withholding,Other Pay ID,Regular Earnings,Overtime "
    "Earnings,Premium Earnings,Amount";
constexpr const char* kGenericHeader =
    "Employee ID,External Employee ID,Timesheet Date,Regular Hours,Overtime Hours,Premium Hours,GL Account,"
    "Description,Record Type,Deduction Number,Workers Comp Craft,Workers Comp State,General Liability Craft,General "
    "Liability State,Tax State,Unemployment State,Locality,Locality 2,Finge Benefit Table,Fed Withholding,State "
    "Withholding,Other Pay ID,Regular Earnings,Overtime Earnings,Premium Earnings,Amount";

std::string text(std::string_view value) { return csvField(clip(value)); }
// State fields keep their width of two: the import device reads them by position in the field.
std::string state(std::string_view value)
{
    std::string s(value.substr(0, 2));
    s.resize(2, ' ');
    return s;
}
std::string number(const Decimal& value) { return value.toString(); }
std::string day(Date d)
{
    if (!d)
        return {};
    char out[16];
    std::snprintf(out, sizeof out, "%02d/%02d/%02d", d.month(), d.day(), d.year() % 100);
    return out;
}

} // namespace

std::string timesheetExportLine(const PRTIMDET& l, std::string_view externalId, bool withJobCost)
{
    std::vector<std::string> f;
    f.reserve(31);
    f.push_back(std::to_string(l.EMPLOYEEID));
    f.push_back(text(externalId));
    f.push_back(day(l.Date_));
    f.push_back(number(l.REGHOURS));
    f.push_back(number(l.OVTHOURS));
    f.push_back(number(l.PREMIUMHOURS));
    f.push_back(text(l.GLAccount.view()));
    if (withJobCost) {
        f.push_back(text(l.JobID.view()));
        f.push_back(text(l.CostCode.view()));
        f.push_back(text(l.EquipmentID.view()));
        f.push_back(text(l.CostCategory.view()));
    }
    // The description is always quoted, inner quotes doubled, so that commas and quotes survive the import.
    std::string description = "\"";
    for (char c : clip(l.Description.view()))
        description += c == '"' ? std::string("\"\"") : std::string(1, c);
    f.push_back(description + "\"");
    f.push_back(std::to_string(l.RecordType));
    f.push_back(std::to_string(l.DEDNUMBER));
    if (withJobCost)
        f.push_back(text(l.CertID.view()));
    f.push_back(text(l.WCID.view()));
    f.push_back(state(l.WCState.view()));
    f.push_back(text(l.LiabID.view()));
    f.push_back(state(l.LBState.view()));
    f.push_back(state(l.State.view()));
    f.push_back(state(l.UnempState.view()));
    f.push_back(text(l.Locality.view()));
    f.push_back(text(l.Locality2.view()));
    f.push_back(std::to_string(l.FRTable));
    f.push_back(number(l.FEDWITHHOLDINGAMOUNT));
    f.push_back(number(l.STATEWITHHOLDINGAMOUNT));
    f.push_back(std::to_string(l.OtherPayID));
    f.push_back(number(l.RegEarnings));
    f.push_back(number(l.OvtEarnings));
    f.push_back(number(l.PremiumEarnings));
    f.push_back(number(l.AMOUNT));
    std::string line = f.front();
    for (std::size_t i = 1; i < f.size(); ++i)
        line += "," + f[i];
    return line;
}

void ExportTimesheets(Session& s)
{
    const UShort batch = s.buffer<PRBATCH>().BatchID;
    std::string fileName;
    Byte preview = 1;
    Byte includeHeader = 0;

    WindowManager w(s, "ExportTimesheets", "Payroll Timesheet Export");
    w.help("html/PR_Timesheet_Export.htm");
    w.prompt("This will create a text file containing the timesheets in the highlighted batch.  Please indicate a "
             "filename for the export file.",
             "?PROMPT1");
    auto lookup = [&] {
        FileDialog d{.title = "Indicate an Export Filename", .fileName = clip(fileName),
                     .filter = "Text Files|*.txt|All Files|*.*", .save = true, .keepFolder = true};
        if (auto chosen = s.ui().fileDialog(d))
            fileName = *chosen;
    };
    w.button("?FILELOOKUP", "...", lookup);
    w.check("?PREVIEWFILE", "Preview the text file before closing", preview);
    w.button("?PROCEED", "&Proceed", [&] {
        const std::string name = clip(fileName);
        if (name.empty()) {
            w.window().select("?ExportFilename");
            return;
        }
        const ClerkPath target = resolveClerkPath(s, name);
        if (!target) {
            message(s, target.refusal, "Export Failed", Icon::Exclamation);
            w.window().select("?ExportFilename");
            return;
        }
        const bool withJobCost = genericVariant(s) == 0;
        std::string out;
        int skipped = 0;
        bool headerWritten = false;
        // Read through an alias: the caller's timesheet buffer is left as it was.
        std::vector<PRTIMHD> sheets;
        eachRow<PRTIMHD>(s, PRTH::KEYBATCHTIMESHEETID,
                         [&](const PRTIMHD& r) { sheets.push_back(r); }, std::to_string(batch));
        for (const PRTIMHD& h : sheets) {
            if (h.TYPE.view() != "T") {
                ++skipped;
                continue;
            }
            if (includeHeader && !headerWritten) {
                out += std::string(withJobCost ? kFullHeader : kGenericHeader) + "\n";
                headerWritten = true;
            }
            Alias<PREMP> e(s);
            e.EmployeeID = h.EmployeeID;
            // A missing employee gives an empty external number, never another employee's.
            const std::string external = get(e, PRE::KEYEMPLOYEEID) == err::None ? std::string(e.ExternalID.view())
                                                                                 : std::string();
            eachRow<PRTIMDET>(
                s, PRTD::KEYTIMESHEETID,
                [&](const PRTIMDET& l) { out += timesheetExportLine(l, external, withJobCost) + "\n"; },
                static_cast<std::int32_t>(h.TimesheetID));
        }
        if (!mayReplaceFile(s, target.path))
            return;
        const std::string failed = writeExportFile(target.path, out);
        if (skipped == 1)
            message(s, "The export program skipped one timesheet record that was either a handcheck or a voided "
                       "check.",
                    "Timesheet Record Skipped", Icon::Information);
        else if (skipped > 1)
            message(s, "The export program skipped " + std::to_string(skipped) +
                           " timesheets that were either handchecks or voided checks.",
                    "Timesheet Records Skipped", Icon::Information);
        if (!failed.empty()) {
            message(s, "The export file was not written: " + failed, "Export Failed", Icon::Exclamation);
            return;
        }
        if (preview)
            clerkFileWritten(s, target.path.string());
        else {
            noteClerkFile(s, target.path);
            message(s, "Export Process Complete", "Payroll Timesheet Export");
        }
    });
    w.button("?CANCEL", "&Cancel", [&] { w.close(RequestCancelled); });
    w.entry("?ExportFilename", fileName);
    w.onKey(Key::F2, [&] { lookup(); });
    w.check("?LOC:INCLUDEHEADER", "Include file header record", includeHeader);
    s.GLOBALRESPONSE = w.run();
}

} // namespace tespr
