// The designer earnings reports in the procedure table, and their forms as the menu opens them.
#include <filesystem>
#include <string>

#include "core/library/Library.h"
#include "platform/report/Designer.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/designer/DesignedEarnings.h"
#include "reports/designer/DesignerReports.h"

namespace tespr {

namespace {

struct DesignedEarnings {
    std::string_view exportName, formFile;
};
constexpr DesignedEarnings kReports[] = {
    {"PRINTFEDEARNINGSQL@F", "Federal Earnings.frm"},
    {"PRINTSTATEEARNINGSQL@F", "State Earnings.frm"},
    {"PRINTLOCALEARNINGSQL@F", "Local Earnings.frm"},
    {"PRINTEARNINGSDETAILQL@F", "Earnings Detail.frm"},
};

} // namespace

void registerDesignerReportExports(ExportTable& table)
{
    table.add("PRINTFEDEARNINGSQL@F", noArguments(PrintFedEarningsQL));
    table.add("PRINTSTATEEARNINGSQL@F", noArguments(PrintStateEarningsQL));
    table.add("PRINTLOCALEARNINGSQL@F", noArguments(PrintLocalEarningsQL));
    table.add("PRINTEARNINGSDETAILQL@F", noArguments(PrintEarningsDetailQL));
}

void OpenDesignedEarnings(Session& s, std::string_view exportName)
{
    for (const DesignedEarnings& r : kReports) {
        if (r.exportName != exportName)
            continue;
        const std::string folder = clip(s.DATAPATH);
        std::error_code ec;
        const bool drawn = std::filesystem::exists(toLocalPath(folder + "\\" + std::string(r.formFile), s.currentFolder), ec);
        // The designer itself returns without a word when it is open elsewhere; at the menu the clerk is told.
        if (!drawn && report::desktopThread() != 0) {
            message(s, "The form designer is open for another clerk. Try again once it is closed.", "Designed Form",
                    Icon::Exclamation);
            return;
        }
        auto& settings = report::designerSettings(s);
        settings.REPORTSEARCHPATH = folder;
        settings.REPORTFILENAME = std::string(r.formFile);
        settings.REPORTEDITACTION = drawn ? 0 : 1;
        callProcedure(s, std::string(exportName));
        return;
    }
}

} // namespace tespr
