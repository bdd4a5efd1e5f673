// The ADP time export: the hours and earnings of the tagged timesheet batches as ADP's comma-separated time
// file "ADP_Time_Export.csv" in a transfer folder the clerk keeps.
#include "interfaces/exports/Exports.h"

#include <cstdio>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "platform/window/Messages.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// Gathers the timesheets of the tagged batches, turns their detail lines into comma-separated rows
// and writes them as one file. The Proceed button drives the work: adpLines reads the rows,
// adpFileNumber and adpAmount shape their columns, and writeExportFile puts the text in place once
// the folder is accepted and a replacement allowed. The folder and the company code come from the
// settings file that settingsPath finds, and the folder is written back after the window ends.
constexpr const char* kSection = "Norvane Tessaro";
constexpr const char* kFileName = "ADP_Time_Export.csv";
constexpr const char* kHeader =
    "Co Code,Batch ID,File #,Temp Cost Number,Reg Hours,O/T Hours,Reg Earnings,O/T Earnings,Hours 3 Code,"
    "Hours 3 Amount,Earnings 3 Code,Earnings 3 Amount,Adjust Ded Code,Adjust Ded Amount,Special Action";

// An empty INIPATH means the session's current folder, so a settings path always results.
fs::path settingsPath(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : fs::path(folder)) / "ZWSetup.ini";
}

// Only leading blanks are cut here before clip gets the rest. Text of nothing but blanks gives an
// empty string, which adpFileNumber takes as no external number.
std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string() : clip(text.substr(first));
}

} // namespace

// An external number always comes out six characters long: "12" becomes "000012" and "12345678"
// becomes "123456". When it is blank, the employee number stands in, so 42 gives "000042".
std::string adpFileNumber(std::string_view externalId, std::uint32_t employeeId)
{
    const std::string external = trimmed(externalId);
    char digits[16];
    if (external.empty()) {
        std::snprintf(digits, sizeof digits, "%06u", employeeId);
        return digits;
    }
    if (external.size() > 6)
        return external.substr(0, 6);
    return std::string(6 - external.size(), '0') + external;
}

std::string adpAmount(const Decimal& value)
{
    // Zero leaves the column empty instead of writing "0.00".
    if (value.isZero())
        return {};
    // All digits are kept: earnings of 100,000.00 and more must reach ADP whole, never cut to a width.
    std::string text = value.rescale(2).toString();
    // Fills up to two decimals: "40.5" has one digit after the point, so one zero is added and
    // "40.50" results. The rescale above must come first, because with three decimals the unsigned
    // count below would wrap to a huge number.
    const auto point = text.find('.');
    if (point == std::string::npos)
        text += ".00";
    else
        text.append(2 - (text.size() - point - 1), '0');
    return text;
}

// The header is added only when there is at least one row, so an empty result means nothing to
// export, and ExportADP relies on that. Rows follow the order of the batches given.
std::vector<std::string> adpLines(Session& s, const std::vector<std::uint32_t>& batches, std::string_view companyCode)
{
    std::vector<std::string> lines;
    const std::string code = csvField(clip(companyCode));
    for (const std::uint32_t batch : batches) {
        // Read through an alias: the caller's timesheet buffer is left as it was.
        std::vector<PRTIMHD> sheets;
        // The headers are copied first, so the walk over the batch has ended before employees and
        // detail lines are read.
        eachRow<PRTIMHD>(s, PRTH::KEYBATCHID, [&](const PRTIMHD& r) { sheets.push_back(r); }, std::to_string(batch));
        for (const PRTIMHD& h : sheets) {
            if (h.TYPE.view() != "T")
                continue;
            Alias<PREMP> e(s);
            e.EmployeeID = h.EmployeeID;
            // A missing employee writes the employee number rather than another employee's external number.
            const std::string external = get(e, PRE::KEYEMPLOYEEID) == err::None ? std::string(e.ExternalID.view())
                                                                                 : std::string();
            const std::string fileNumber = csvField(adpFileNumber(external, h.EmployeeID));
            char end[16];
            // Month, day and four-digit year without separators: 5 March 2024 becomes "03052024".
            // It fills the header's Batch ID column.
            std::snprintf(end, sizeof end, "%02d%02d%04d", h.ENDDATE.month(), h.ENDDATE.day(), h.ENDDATE.year());
            eachRow<PRTIMDET>(
                s, PRTD::KEYTIMESHEETID,
                [&](const PRTIMDET& l) {
                    // Lines of record types 4 and 5 give no row in this file.
                    if (l.RecordType == 4 || l.RecordType == 5)
                        return;
                    // Each row must keep the 15 columns of kHeader. The doubled comma after the
                    // file number leaves Temp Cost Number empty, and the three closing commas
                    // leave the two Adjust Ded columns and Special Action empty.
                    lines.push_back(code + "," + end + "," + fileNumber + ",," + adpAmount(l.REGHOURS) + "," +
                                    adpAmount(l.OVTHOURS) + "," + adpAmount(l.RegEarnings) + "," +
                                    adpAmount(l.OvtEarnings) + ",Prem Hours," + adpAmount(l.PREMIUMHOURS) +
                                    ",Prem Earnings," + adpAmount(l.PremiumEarnings) + ",,,");
                },
                static_cast<std::int32_t>(h.TimesheetID));
        }
    }
    if (!lines.empty())
        lines.insert(lines.begin(), kHeader);
    return lines;
}

// The button handlers hold ini, destination and fallback by reference, so these must live until
// the window's run has returned.
void ExportADP(Session& s)
{
    IniFile ini(settingsPath(s));
    // The folder offered first is the saved ADP folder, else the default transfer folder, else
    // DATAPATH.
    const std::string fallback = ini.getString(kSection, "Default Transfer Folder", s.DATAPATH);
    std::string destination = ini.getString(kSection, "ADP Transfer Folder", fallback);

    WindowManager w(s, "ExportADP", "Export Timesheets for transfer to ADP");
    w.help("html/PR_ADP_Export.htm");
    w.button("?PROCEED", "Export Timesheets from Tagged Batches", [&] {
        const std::string folder = clip(destination);
        const ClerkPath dir = resolveClerkPath(s, folder, {toLocalPath(clip(fallback), s.currentFolder)});
        if (!dir) {
            message(s, dir.refusal + "|No export file was created.", "Process Failed", Icon::Exclamation);
            return;
        }
        const std::vector<std::uint32_t> batches = postingGlobals(s).TAGQUE;
        // The company code is read at each press of the button, after the folder has been
        // accepted.
        const std::vector<std::string> lines = adpLines(s, batches, ini.getString(kSection, "ADP Company Code"));
        if (lines.empty()) {
            message(s, "No export file was created.", "Process Failed", Icon::Exclamation);
            return;
        }
        std::string text;
        for (const auto& line : lines)
            text += line + "\n";
        const fs::path target = dir.path / kFileName;
        // Asked only once there are rows to write, so an empty export never raises the question. A
        // refusal ends the handler without a message from here.
        if (!mayReplaceFile(s, target))
            return;
        if (const std::string failed = writeExportFile(target, text); !failed.empty()) {
            message(s, "The ADP file was not written: " + failed, "Process Failed", Icon::Exclamation);
            return;
        }
        message(s, "Timesheets have been exported to |the " + folder + " folder.", "Process Complete");
        // Reached only after a successful write; the earlier returns skip it.
        clerkFileWritten(s, target.string());
    });
    w.prompt("This process will create export files necessary for connection with the ADP payroll service. "
             "Clicking the Proceed button will create a text file in the following folder:",
             "?PROMPT1");
    w.button("?CLOSE", "&Close", [&] { w.close(RequestCompleted); });
    w.button("?LOOKUPFOLDER", "...", [&] {
        if (auto chosen = s.ui().folderDialog("Select a Folder for ADP Transfer", clip(destination)))
            destination = *chosen;
    });
    w.entry("?LOC:DESTINATION", destination);
    s.GLOBALRESPONSE = w.run();
    // Runs however the window was ended, so a folder typed or chosen is kept even when nothing was
    // exported.
    ini.write(kSection, "ADP Transfer Folder", clip(destination));
}

} // namespace tespr
