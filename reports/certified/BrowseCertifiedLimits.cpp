// The list of certified payroll definitions on the shared definitions frame: the family's defaults, its
// print (the week rule first, then the dispatcher), and the envelope or label for the governing authority
// of a job.
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/JCHEADER.h"

namespace tespr {

namespace certifiedlist {

// The definition in the PRLIMITS buffer (its id in REPORTFILTER): a range shorter than a week becomes its
// last date, stored so, then the dispatcher runs it. The write-back's outcome is not waited on: the run
// uses the dates as changed.
void printCertifiedDefinition(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    if (applyWeekRule(PRLIM)) {
        Alias<PRLIMITS> stored(s);
        stored.LimitID = PRLIM.LimitID;
        if (get(stored, PRLIM::KEYLIMITID) == err::None) {
            stored.DATEFROM = PRLIM.DATEFROM;
            put(stored);
        }
    }
    callProcedure(s, "PRINTCERTSERVER@F");
}

void printEnvelope(Session& s)
{
    if (message(s,
                "This process will print an envelope or label for |the Certified Payroll Governing Authority for |"
                "the job you select. Do you wish to proceed?",
                "Proceed with Job Selection?", Icon::Question, "&Yes|&No") != 1)
        return;
    s.GLOBALREQUEST = SelectRecord;
    callProcedure(s, "BROWSEJCHEADER@F");
    if (s.GLOBALRESPONSE != RequestCompleted)
        return;
    auto& JCH = s.buffer<JCHEADER>();
    const std::string jobId = clip(JCH.JOBID.view());
    if (get(s, JCH::KEYJOBID) != err::None || clip(JCH.AuthorityName.view()).empty()) {
        message(s,
                "A mailing address for the Governing Authority|for Job " + jobId + " has not yet been entered.|" +
                    "You may add the address using the Certification|" + "tab in Job Setup.",
                "No Address Found", Icon::Exclamation);
        return;
    }
    s.REPORTFILTER = "JCHeaderC " + padTo(jobId, 10);
    callProcedure(s, "BROWSEENVELOPE@F");
}

} // namespace certifiedlist

const DefinitionFamily& certifiedFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = std::string(kCertifiedFamily);
        d.favouritesName = "P/R Certification Report";
        d.browseProcedure = "BrowseCertifiedLimits";
        d.browseCaption = "Payroll Certification Report";
        d.help = "html/PR_Certification_Report.htm";
        d.formProcedure = "UpdateCertifiedLimits";
        d.formCaption = "Certified Report";
        d.adding = "Adding a Certified Report";
        d.changing = "Changing a Certified Report";
        d.formHelp = "html/PR_Certification_Report.htm#pr_insert_or_change_a_certification_report_screen";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PRINTCERTIFIEDDEFINITION";
        d.form = UpdateCertifiedLimits;
        // A new definition and "Load Defaults": a certification report of this week's end, the form adds
        // the dates (its clock).
        d.defaults = std::function<void(PRLIMITS&)>([](PRLIMITS& r) { r.REPORTTYPE = "C"; });
        d.fullHeight = true;
        d.uses.locator = "?LOC:LOCATOR";
        d.uses.favourite = "?MEMORIZE";
        d.uses.duplicate = "?DUPLICATE";
        d.uses.print = "?PRINT";
        d.buttons = {{"?BUTTON1", "Print Envelope / Label", certifiedlist::printEnvelope}};
        return d;
    }();
    return f;
}

void BrowseCertifiedLimits(Session& s) { BrowseDefinitions(s, certifiedFamily()); }

} // namespace tespr
