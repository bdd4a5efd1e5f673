// The check form designer as the menu opens it, and the forms the library ships: a check form and an
// earnings form, copied into a company's folder where the setup's designed-form file names point.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "checks/layouts/Layouts.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Designer.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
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

} // namespace

std::string installShippedForms(const std::string& folder)
{
    const fs::path local = fs::path(folder);
    const bool check = installShippedForm(local / "Paycheck.frm", kShippedPaycheckForm);
    installShippedForm(local / "Federal Earnings.frm", kShippedEarningsForm);
    return check ? (local / "Paycheck.frm").string() : std::string();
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
    std::string path = clip(sys.PRCheckFilename.view());
    if (path.empty()) {
        path = installShippedForms(toLocalPath(clip(s.DATAPATH), s.currentFolder).string());
        if (path.empty()) {
            message(s, "The check form could not be copied into the company's folder.", "Check Form",
                    Icon::Exclamation);
            return;
        }
        sys.PRCheckFilename = path;
        if (put(sys) != err::None) {
            message(s, errorText(s), "Check Form", Icon::Exclamation);
            return;
        }
    }
    auto& settings = report::designerSettings(s);
    const std::size_t cut = path.find_last_of('\\');
    settings.REPORTSEARCHPATH = cut == std::string::npos ? std::string() : path.substr(0, cut);
    settings.REPORTFILENAME = cut == std::string::npos ? path : path.substr(cut + 1);
    settings.REPORTEDITACTION = 1;
    callProcedure(s, "PRINTPRCHECKQL@F");
}

} // namespace tespr
