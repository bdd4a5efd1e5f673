// The form of one fringe benefit listing definition on the union families' frame: the unions (kept as
// decimals in this family), a range of union fringe benefit tables, and whether the tables of single jobs
// are listed, for which jobs; the jobs are hidden in the product without job cost.
#include "core/definitions/Definitions.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeLookup.h"
#include "reports/unions/UnionDefinitionForm.h"
#include "reports/unions/Unions.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

void UpdateFringeBenefitListingLimits(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    DefinitionForm f(s, unionFamily(UnionFamily::FringeListing));
    Window& w = f.window();
    unionForm(f);
    f.remembers({"?PRLIM:REPORTTITLE", "?PRLIM:JobFrom", "?PRLIM:JobTo"});

    auto& unions = f.group("Unions", "?UnionGroup");
    w.inside(&unions);
    f.selector("?PRLIM:SELECTEDREF", PRLIM.SELECTEDREF, "UnionID", rangeUses("?PRLIM:REFFROM", "?PRLIM:REFTO"),
               "Edit Union List");
    numberRange(f, RangeFile::Unions, PRLIM.REFFROM, PRLIM.REFTO, {.from = "?PRLIM:REFFROM", .to = "?PRLIM:REFTO", .picture = "@n10_b"});

    auto& tables = f.group("Tables", "?TableGroup");
    w.inside(&tables);
    f.switchBox("?PRLIM:SELECTEDFP", "Select Tables:", PRLIM.SELECTEDFP, rangeUses("?PRLIM:FPFROM", "?PRLIM:FPTO"));
    numberRange(f, RangeFile::Tables, PRLIM.FPFROM, PRLIM.FPTO, {.from = "?PRLIM:FPFROM", .to = "?PRLIM:FPTO", .picture = "@n_5b"});

    auto& jobs = f.group("Jobs", "?JobGroup");
    w.inside(&jobs);
    f.check("?PRLIM:INCLUDEOTHER", "Include Job Specific Tables", PRLIM.INCLUDEOTHER);
    f.selector("?PRLIM:SELECTEDJOBS", PRLIM.SELECTEDJOBS, "JobID", rangeUses("?PRLIM:JobFrom", "?PRLIM:JobTo"),
               "Edit Job List");
    for (auto [prompt, use, field] : {std::tuple{"From", std::string("?PRLIM:JobFrom"), &PRLIM.JobFrom},
                                      std::tuple{"To", std::string("?PRLIM:JobTo"), &PRLIM.JobTo}}) {
        const std::string button = use + ":Lookup";
        f.prompt(prompt, use + ":Prompt");
        f.entry(use, *field);
        // A short job id is filled out with zeros as the jobs keep theirs, then looked up.
        f.onAccepted(use, [&s, field] {
            const int length = payrollGlobals(s).JOBIDLEN;
            const std::string id = clip(field->view());
            if (!id.empty() && length > 0 && int(utf8Length(id)) < length)
                *field = id + std::string(std::size_t(length) - utf8Length(id), '0');
            return Proceed;
        }, false);
        f.lookup(codeLookup(*field, &JCHEADER::JOBID, JCH::KEYJOBID, tableProcedure("BROWSEJCHEADER@F")).on(use, button));
        f.onKey(Key::F2, [&w, &f, use, button] {
            if (w.focus() == use)
                f.press(button);
        });
    }
    w.inside(nullptr);
    f.onApply([&] { jobs.hide(s.slot<ProductVariant>().GENERIC != 0); });
    f.run();
}

} // namespace tespr
