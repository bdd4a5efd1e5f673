// The form of one fringe benefit listing definition: the unions, a range of union fringe benefit tables,
// and whether the tables of single jobs are listed, for which jobs. Title, owner, lock, "Load Defaults" and
// "Save and &Print" are the definitions frame's.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/unions/UnionListingFields.h"
#include "setup/paytables/PayTables.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace fringelistingform {

void run(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, fringeBenefitListingFamily());
    f.remembers({"?PRLIM:ReportTitle", "?PRLIM:JobFrom", "?PRLIM:JobTo"});
    std::vector<std::string> unionControls, tableControls, jobControls;

    auto& unions = f.group("Unions", "?UnionGroup");
    f.window().inside(&unions);
    unionlistings::decimalUnionRange(f, PRLIM.REFFROM, PRLIM.REFTO, unionControls);
    f.selector("?PRLIM:SELECTEDREF", PRLIM.SELECTEDREF, "UnionID", unionControls, "Edit Union List");
    f.window().inside(nullptr);

    auto& tables = f.group("Tables", "?TableGroup");
    f.window().inside(&tables);
    unionlistings::codeRange(f, "FP", PRLIM.FPFROM, PRLIM.FPTO, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, "BROWSEPRUNTABL@F",
                             "@n_5b", true, tableControls);
    f.switchBox("?PRLIM:SELECTEDFP", "Select Tables:", PRLIM.SELECTEDFP, tableControls);
    f.window().inside(nullptr);

    // The jobs: hidden in the product without job cost.
    auto& jobs = f.group("Jobs", "?JobGroup");
    f.window().inside(&jobs);
    f.check("?PRLIM:INCLUDEOTHER", "Include Job Specific Tables", PRLIM.INCLUDEOTHER);
    for (const auto& [prompt, use, field] : {std::tuple{"From", std::string("?PRLIM:JobFrom"), &PRLIM.JobFrom},
                                             std::tuple{"To", std::string("?PRLIM:JobTo"), &PRLIM.JobTo}}) {
        const std::string button = "?CALLLOOKUP:" + use.substr(7);
        f.prompt(prompt, use + ":Prompt");
        f.entry(use, *field);
        f.lookup(codeLookup(*field, &JCHEADER::JOBID, JCH::KEYJOBID, tableProcedure("BROWSEJCHEADER@F")).on(use, button));
        jobControls.insert(jobControls.end(), {use + ":Prompt", use, button});
        f.onKey(Key::F2, [&f, use, button] {
            if (f.window().focus() == use)
                f.press(button);
        });
        // A short job id is filled out with zeros, as the jobs keep theirs.
        f.onAccepted(use, [&s, field] {
            const int length = payrollGlobals(s).JOBIDLEN;
            std::string id = clip(field->view());
            if (!id.empty() && length > 0 && int(utf8Length(id)) < length)
                *field = id + std::string(std::size_t(length) - utf8Length(id), '0');
            return Proceed;
        }, false);
    }
    f.selector("?PRLIM:SELECTEDJOBS", PRLIM.SELECTEDJOBS, "JobID", jobControls, "Edit Job List");
    f.window().inside(nullptr);
    f.onApply([&] { jobs.hide(s.slot<ProductVariant>().GENERIC != 0); });
    f.run();
}

} // namespace fringelistingform

void UpdateFringeBenefitListingLimits(Session& s) { fringelistingform::run(s); }

} // namespace tespr
