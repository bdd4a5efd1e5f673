// The proof listing's saved definitions: the family on the shared definitions frame, and its list, from
// which a definition prints the batches tagged in the processing window.
#include "core/definitions/Definitions.h"
#include "suite/tesdata/PRLIMITS.h"
#include "time/batches/Batches.h"
#include "time/batches/BatchWork.h"
#include "time/batches/TimeProofLimits.h"

namespace tespr {

const DefinitionFamily& timeProofFamily()
{
    static const DefinitionFamily f = [] {
        DefinitionFamily d;
        d.report = "Timesheet Proof";
        d.browseProcedure = "BrowseTimeProofLimits";
        d.browseCaption = "Timesheet Proof Listing";
        d.help = "html/PR_Timesheet_Proof_Listing.htm";
        d.formProcedure = "UpdateTimeProofLimits";
        d.formCaption = "Time Proof Listing";
        d.adding = "Adding a Timesheet Proof Listing";
        d.changing = "Changing a Timesheet Proof Listing";
        d.formHelp = "html/PR_Timesheet_Proof_Listing.htm#pr_insert_or_change_a_timesheet_proof_listing_screen";
        d.handOver = DefinitionFamily::HandOver::ReportFilter;
        d.print = "PrintTimeProof";
        d.form = UpdateTimeProofLimits;
        d.defaults = [](PRLIMITS& r) {
            r.INCLUDEGL = 1;
            r.INCLUDEJOBS = 1;
            r.INCLUDEEQUIPMENT = 1;
            r.PRINTORDER = "E";
        };
        d.duplicates = false;
        d.favourites = false;
        return d;
    }();
    return f;
}

void BrowseTimeProofLimits(Session& s) { BrowseDefinitions(s, timeProofFamily()); }

} // namespace tespr
