// The "Electronic Export" window of a state quarter-end definition: the layout, quarter, file and contact
// of a state's quarterly wage file, handed to the layout's writer. Year, quarter and file stay in the
// definition's buffer (the definition form saves them); the state account number is kept in the suite
// settings file for the next time.
#include "reports/state_quarter_end/WageFiles.h"

#include <string>
#include <vector>

#include "platform/data/File.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Kits.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace wageexport {

constexpr const char* kFloridaLayout = "Florida Unemployment Tax";
constexpr const char* kMassachusettsLayout = "Massachusetts Quarterly Wages";
constexpr const char* kOklahomaLayout = "Oklahoma Unemployment Tax";
constexpr const char* kSection = "Norvane Tessaro";
constexpr const char* kAccountKey = "State Account Number";

// The contact's name as the state wants it: the current user's first name, middle initial and last name,
// in capitals.
std::string contactName(Session& s)
{
    Alias<USERFILE> u(s);
    u.USERID = s.USERID;
    if (get(u, USR::KEYUSERID) != err::None)
        return {};
    std::string name = clip(u.FirstName.view());
    if (!clip(u.filler4.view()).empty())
        name += " " + clip(u.filler4.view());
    name += " " + clip(u.LastName.view());
    return cutTo(upper(trim(name)), 27);
}

constexpr const char* kFileField = "\"Exported File Name\"";

} // namespace wageexport

void ExportStateEOQ(Session& s)
{
    using namespace wageexport;
    auto& PRLIM = s.buffer<PRLIMITS>();
    Str<50> layout;
    Str<15> account;
    Str<27> name = contactName(s);
    const SYSTEMS company = wageFileCompany(s);
    Str<15> phone = cutTo(clip(company.PHONE.view()), 15);
    Str<5> extension;
    Str<40> email;
    Str<15> fax = cutTo(clip(company.FAX.view()), 15);
    Str<1> amended;

    // The file whole, as the clerk sees and types it; the definition keeps it as a clerk's stored path is
    // kept (inside the company relative to it), and never a name its field would cut.
    std::string file = storedPathShown(s, PRLIM.Filename.view());
    auto keepFile = [&] {
        const KeptPath kept = keptPath(s, file, PRLIM.Filename.capacity, kFileField);
        if (kept)
            PRLIM.Filename = kept.kept;
        return kept;
    };
    const std::string state = upper(clip(PRLIM.StateID.view()));
    if (state == "FL")
        layout = kFloridaLayout;
    else if (state == "MA" || state == "OK") {
        layout = state == "MA" ? kMassachusettsLayout : kOklahomaLayout;
        if (clip(PRLIM.Filename.view()).empty()) {
            file = (s.currentFolder / (state == "MA" ? "QTRWAGE.TXT" : "OklahomaUI.txt")).string();
            keepFile();
        }
    }
    std::vector<std::string> years;
    const int thisYear = s.clock().today().year();
    for (int y = thisYear; y > thisYear - 5; --y)
        years.push_back(std::to_string(y));
    IniFile settings(suiteSettingsFile(s, "ZWSetup.ini"));
    account = settings.getString(kSection, kAccountKey, "");

    WindowManager w(s, "ExportStateEOQ", "Electronic Export");
    // An account longer than its field is told as it is typed, not later taken for one not given.
    w.tellUnreadableEntries();
    w.help("html/PR_Quarter_End_Reports.htm").keepsPlace();
    w.prompt("Format");
    w.dropList("?Format", layout, {kFloridaLayout, kMassachusettsLayout, kOklahomaLayout});
    w.prompt("Earnings Year");
    w.dropList("?PRLIM:W2YEAR", PRLIM.W2YEAR, years);
    w.option("?PRLIM:QUARTER", "Time Period", PRLIM.QUARTER,
             {{"First Quarter", "1"}, {"Second Quarter", "2"}, {"Third Quarter", "3"}, {"Fourth Quarter", "4"}});
    w.prompt("State Account Number");
    w.entry("?StateAccountNumber", account);
    w.prompt("Exported File Name");
    w.entry("?PRLIM:Filename", file);
    w.button("?LookupFilename", "...", [&] {
        if (auto chosen = chooseFile(s, {.title = "Indicate an Export Filename", .fileName = clip(file),
                                         .filter = "Text Files|*.txt|All Files|*.*", .save = true}))
            file = *chosen;
    });
    w.group("Contact Information");
    w.prompt("Name");
    w.entry("?ContactName", name);
    w.prompt("Phone");
    w.entry("?ContactPhone", phone);
    w.prompt("Ext.");
    w.entry("?ContactExtension", extension);
    w.prompt("Email");
    w.entry("?ContactEmail", email);
    w.prompt("Fax");
    w.entry("?ContactFax", fax);
    w.check("?Amended", "Amended", amended, "Y", "N");

    const std::vector<std::string> remembered = {"?StateAccountNumber", "?PRLIM:Filename", "?ContactName",
                                                 "?ContactPhone", "?ContactExtension", "?ContactEmail", "?ContactFax"};
    WageFileErrorList errors;
    w.button("?ExportNow", "&Export Now", [&] {
        if (clip(file).empty()) {
            w.refuseAt("?PRLIM:Filename", "Please provide a filename.", "Missing Filename");
            return;
        }
        if (const KeptPath kept = keepFile(); !kept) {
            w.refuseAt("?PRLIM:Filename", kept.refusal, "File Name Too Long");
            return;
        }
        // A definition may hold a month-to-date or fiscal-range period, which no wage file reports.
        if (PRLIM.QUARTER < 1 || PRLIM.QUARTER > 4 || PRLIM.W2YEAR == 0) {
            w.refuseAt("?PRLIM:QUARTER", "Please choose the earnings year and the quarter of the file.",
                       "Missing Quarter");
            return;
        }
        const WageFileRequest request{.definition = PRLIM,
                                      .file = clip(file),
                                      .stateAccount = std::string(account.view()),
                                      .contactName = std::string(name.view()),
                                      .contactPhone = std::string(phone.view()),
                                      .contactExtension = std::string(extension.view()),
                                      .contactEmail = std::string(email.view()),
                                      .contactFax = std::string(fax.view()),
                                      .amended = amended.empty() ? ' ' : amended.view()[0]};
        WageFileOutcome outcome = WageFileOutcome::NotWritten;
        if (layout == kFloridaLayout)
            outcome = WriteFloridaWageFile(s, request, errors);
        else if (layout == kMassachusettsLayout)
            outcome = WriteMassachusettsWageFile(s, request, errors);
        else if (layout == kOklahomaLayout) {
            if (clip(account.view()).empty()) {
                w.refuseAt("?StateAccountNumber", "Please provide a state account number.", "Missing Account Number");
                return;
            }
            outcome = WriteOklahomaWageFile(s, request, errors);
        }
        if (outcome == WageFileOutcome::Halted)
            w.close(RequestCompleted);
    });
    w.button("?Close", "&Close", [&] { w.close(RequestCompleted); });
    offerRemembered(s, w.window(), remembered);
    s.GLOBALRESPONSE = w.run();
    rememberEntries(s, w.window(), remembered);
    if (const KeptPath kept = keepFile(); !kept)
        message(s, kept.refusal, "File Name Too Long", Icon::Exclamation);
    settings.write(kSection, kAccountKey, clip(account.view()));
}

} // namespace tespr
