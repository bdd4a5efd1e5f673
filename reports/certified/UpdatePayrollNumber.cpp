// "Increase Payroll Number?": after a one-week certified run, the clerk raises the certified payroll number of
// the jobs printed, of the jobs that had work, of every certified job, or of none. The raise is one
// transaction over the jobs: other clerks see all the new numbers or none. When the transaction cannot
// start, or a job cannot be written, nothing is raised and the clerk is told.
#include <algorithm>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/JCHEADER.h"

namespace tespr {

namespace payrollnumbers {

enum Increment : std::uint8_t { WorkedJobs = 0, AllCertified = 1, None = 2, PrintedJobs = 3 };

bool listed(const std::vector<std::string>& jobs, std::string_view id)
{
    return std::any_of(jobs.begin(), jobs.end(), [&](const std::string& j) { return equalNoCase(clip(j), clip(id)); });
}

// Whether the choice raises the job's number.
bool raises(Session& s, Increment choice, const JCHEADER& job, const std::optional<CertifiedLimits>& definition)
{
    if (job.CertifiedJob == 0)
        return false;
    const CertifiedRunJobs& run = certifiedRunJobs(s);
    switch (choice) {
    case WorkedJobs:
        // Only the jobs the run processed and found work on: a job it never selected had no payroll.
        return listed(run.workedJobs, job.JOBID.view()) && !listed(run.NWQ, job.JOBID.view());
    case PrintedJobs: return definition && certifiedJobSelected(s, *definition, job.JOBID.view());
    case AllCertified: return true;
    default: return false;
    }
}

// The raise; false (the clerk told) when nothing could be raised.
bool raise(Session& s, Increment choice)
{
    const std::optional<CertifiedLimits> definition =
        choice == PrintedJobs ? certifiedDefinitionOfFilter(s) : std::nullopt;
    if (choice == PrintedJobs && !definition) {
        message(s, "The payroll numbers were not increased: the report definition of this run is no longer on file.",
                "Increase Payroll Number?", Icon::Exclamation);
        return false;
    }
    Transaction t(*s.database());
    if (t.begin({schemaOf<JCHEADER>().table}, certifiedWaits(s).payrollNumbers) != err::None) {
        message(s,
                "The payroll numbers were not increased: another user is working with the jobs.|"
                "Please increase them in Job Setup, or print the report again later.",
                "Increase Payroll Number?", Icon::Exclamation);
        return false;
    }
    Alias<JCHEADER> job(s);
    set(job, JCH::KEYJOBID);
    while (next(job) == err::None) {
        if (!raises(s, choice, job, definition))
            continue;
        job.PayrollNumber = static_cast<UShort>(job.PayrollNumber + 1);
        if (put(job) != err::None) {
            const std::string text = errorText(s) + " Saving JCHeader|The payroll number of job " +
                                     clip(job.JOBID.view()) + " could not be saved, so no payroll number was increased.";
            t.rollback();
            message(s, text, "Increase Payroll Number?", Icon::Exclamation);
            return false;
        }
    }
    if (t.commit() != err::None) {
        FileErrorMessage(s, " Saving JCHeader");
        return false;
    }
    return true;
}

} // namespace payrollnumbers

void UpdatePayrollNumber(Session& s)
{
    using namespace payrollnumbers;
    std::uint8_t INCREMENTTYPE = WorkedJobs;
    WindowManager w(s, "UpdatePayrollNumber", "Increase Payroll Number?");
    w.prompt("Each time a Certification Report is printed, the 'Payroll Number' for the job should be increased by 1.");
    w.prompt("Select your preference for increasing the 'Payroll Number' fields and press Continue.");
    w.option("?INCREMENTTYPE", "", INCREMENTTYPE,
             {{"Increase Payroll Number ONLY for Jobs Printed in this run", "3"},
              {"Increase Payroll Number ONLY for Jobs on which Work was Performed", "0"},
              {"Increase Payroll Number for ALL Certified Jobs", "1"},
              {"DO NOT increase Payroll Numbers on Any Jobs", "2"}});
    w.button("?Continue", "&Continue", [&] {
        const auto choice = static_cast<Increment>(INCREMENTTYPE);
        if (choice != None)
            raise(s, choice);
        w.close(RequestCompleted);
    });
    w.run();
}

} // namespace tespr
