// The EEO dispatcher: the PDF name, the members of the definition's List selections, the parameter lines
// the reports print and export, then the report the definition's type names.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/eeo/Eeo.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"

namespace tespr {

namespace eeodispatch {

std::string periodLabel(Session& s, UShort period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = period;
    return get(f, GLF::KEYFISCALPERIODDOWN) == err::None ? clip(f.Label.view()) : std::string();
}

std::string listed(const std::vector<std::string>& members)
{
    std::string text;
    for (const std::string& m : members) {
        text += ' ';
        text += clip(m);
    }
    return text;
}

} // namespace eeodispatch

void RunEEOReport(Session& s)
{
    using namespace eeodispatch;
    const PRLIMITS& d = s.buffer<PRLIMITS>();
    prepareDispatch(s, kUtilizationPdf);
    report::reportState(s).PdfRequested = false;
    EeoRun& run = eeoRun(s);

    if (d.SELECTEDJOBS == 2 || d.SELECTEDWCID == 2 || d.SELECTEDCERTID == 2) {
        run.jobs.clear();
        run.certIds.clear();
        run.wcIds.clear();
        for (auto& row : walk(s, LL::KEYLIMIT)
                             .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                             .where(&LIMLIST::LimitID, Condition::Eq, d.LimitID)) {
            const std::string kind = clip(row.ListName.view());
            const std::string value = cutTo(row.StringValue.view(), 10);
            if (kind == "JobID" && d.SELECTEDJOBS == 2)
                run.jobs.push_back(value);
            else if (kind == "CertifiedCraft" && d.SELECTEDCERTID == 2)
                run.certIds.push_back(value);
            else if (kind == "WorkCompCode" && d.SELECTEDWCID == 2)
                run.wcIds.push_back(value);
        }
    }

    std::vector<std::string> lines{"Report Title: " + clip(d.ReportTitle.view())};
    if (d.SELECTEDJOBS == 1) {
        if (clip(d.JobFrom.view()) != clip(d.JobTo.view()))
            lines.push_back("Jobs: " + clip(d.JobFrom.view()) + " to " + clip(d.JobTo.view()));
        else
            lines.push_back("Job " + clip(d.JobFrom.view()));
    } else if (d.SELECTEDJOBS == 2) {
        lines.push_back("Jobs:" + listed(run.jobs));
    }
    if (d.SELECTEDDATES == 1)
        lines.push_back("Dates: " + clip(format(d.DATEFROM, "@d01b")) + " TO " + clip(format(d.DATETO, "@d01b")));
    if (d.SELECTEDFP == 1) {
        if (d.FPFROM == d.FPTO)
            lines.push_back("Fiscal Period (" + std::to_string(d.FPFROM) + ")" + periodLabel(s, d.FPFROM));
        else
            lines.push_back("Fiscal Periods from (" + std::to_string(d.FPFROM) + ")" + periodLabel(s, d.FPFROM) +
                            " to (" + std::to_string(d.FPTO) + ")" + periodLabel(s, d.FPTO));
    }
    if (clip(d.REPORTTYPE.view()) == "S")
        lines.emplace_back("Separate Overtime from Regular Hours");
    const std::string base = clip(d.REPORTBASEDON.view());
    if (base == "C") {
        lines.emplace_back("Base Report On Certified Codes");
        if (d.SELECTEDCERTID == 1)
            lines.push_back(clip(d.CertIDFrom.view()) != clip(d.CertIDTo.view())
                                ? "Certified Codes: " + clip(d.CertIDFrom.view()) + " to " + clip(d.CertIDTo.view())
                                : "Certified Code: " + clip(d.CertIDFrom.view()));
        else if (d.SELECTEDCERTID == 2)
            lines.push_back("Certified Codes:" + listed(run.certIds));
    } else if (base == "W") {
        lines.emplace_back("Base Report On Workers Comp Codes");
        if (d.SELECTEDWCID == 1)
            lines.push_back(clip(d.WCIDFrom.view()) != clip(d.WCIDTo.view())
                                ? "Work Comp Codes: " + clip(d.WCIDFrom.view()) + " to " + clip(d.WCIDTo.view())
                                : "Work Comp Code: " + clip(d.WCIDFrom.view()));
        else if (d.SELECTEDWCID == 2)
            lines.push_back("Work Comp Codes:" + listed(run.wcIds));
    }
    if (executivesExcluded(s))
        lines.emplace_back(kExecutivesExcluded);

    run.lines = {};
    auto& limits = report::reportState(s).LIMIT;
    limits = {};
    for (std::size_t i = 0; i < lines.size() && i < run.lines.size(); ++i) {
        run.lines[i] = cutTo(lines[i], 100);
        if (i < limits.size())
            limits[i] = run.lines[i];
    }

    const std::string type = clip(d.REPORTTYPE.view());
    const char* procedure = type == "C" || type == "U" ? "PRINTEEO"
                          : type == "S"                ? "PRINTEEOS"
                          : type == "E"                ? "PRINTEEOE"
                          : type == "1"                ? "PRINTEEO1"
                                                       : nullptr;
    if (procedure)
        callProcedure(s, procedure);
}

} // namespace tespr
