// The check form designer as the menu opens it, and the forms the library ships: a check form and an
// earnings form, copied into a company's folder where the setup's designed-form file names point.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Designer.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

extern const std::string_view kShippedPaycheckForm;
extern const std::string_view kShippedEarningsForm;

namespace fs = std::filesystem;

namespace {

bool installShippedForm(const fs::path& target, std::string_view text)
{
    std::error_code ec;
    if (fs::exists(target, ec))
        return true;
    std::ofstream out(target, std::ios::binary);
    out << text;
    return bool(out);
}

// Both forms at those paths; the check form's path, or blank when it could not be made.
std::string installShippedFormsAt(const fs::path& check, const fs::path& earnings)
{
    const bool made = installShippedForm(check, kShippedPaycheckForm);
    installShippedForm(earnings, kShippedEarningsForm);
    return made ? check.string() : std::string();
}

constexpr std::string_view kCheckFormName = "Paycheck.frm";
constexpr std::string_view kEarningsFormName = "Federal Earnings.frm";

} // namespace

std::string installShippedForms(const std::string& folder)
{
    const fs::path local = fs::path(folder);
    return installShippedFormsAt(local / kCheckFormName, local / kEarningsFormName);
}

std::string installShippedForms(Session& s)
{
    // Each name where it really leads in the company folder: a link left there sends no copy elsewhere.
    const ClerkPath check = resolveStoredPath(s, kCheckFormName);
    const ClerkPath earnings = resolveStoredPath(s, kEarningsFormName);
    if (!check || !earnings)
        return {};
    return installShippedFormsAt(check.path, earnings.path);
}

void DesignCheckForm(Session& s)
{
    // The designer itself returns without a word when it is open elsewhere; at the menu the clerk is told.
    if (report::desktopThread() != 0) {
        message(s, "The form designer is open for another clerk. Try again once it is closed.", "Check Form",
                Icon::Exclamation);
        return;
    }
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None) {
        message(s, "The company's payroll setup is missing, so it has no check form to design.", "Check Form",
                Icon::Exclamation);
        return;
    }
    std::string stored = clip(sys.PRCheckFilename.view());
    if (stored.empty()) {
        const std::string made = installShippedForms(s);
        if (made.empty()) {
            message(s, "The check form could not be copied into the company's folder.", "Check Form",
                    Icon::Exclamation);
            return;
        }
        // Kept relative to the company, as a clerk's typed name is, so that a company deep in the disk fits.
        const KeptPath kept = keptPath(s, made, sys.PRCheckFilename.capacity, "\"Quillon Check Filename\"");
        if (!kept) {
            message(s, kept.refusal, "Check Form", Icon::Exclamation);
            return;
        }
        sys.PRCheckFilename = kept.kept;
        if (put(sys) != err::None) {
            message(s, errorText(s), "Check Form", Icon::Exclamation);
            return;
        }
        stored = kept.kept;
    }
    // The stored name against the company folder, handed on as the designer finds it from the current
    // folder; the designer's own confined open refuses one that leads where none may.
    auto& settings = report::designerSettings(s);
    settings.REPORTSEARCHPATH.clear();
    settings.REPORTFILENAME = pathFrom(s.DATAPATH, s.currentFolder, storedPath(s, stored));
    settings.REPORTEDITACTION = 1;
    callProcedure(s, "PRINTPRCHECKQL@F");
}

} // namespace tespr
