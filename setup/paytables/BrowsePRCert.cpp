// The certified payroll codes; also the suite's picker of a certified code.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "setup/paytables/CodeBrowse.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Lists the certified codes with their three rates and passes the list's requests to UpdatePRCert
// through a small wrapper. A delete runs in two steps: the list's hook asks the user and notes the
// log sentence, then the wrapper runs the form and logs that sentence if the form completed. The
// shared optional is what links the two steps.
void BrowsePRCert(Session& s)
{
    auto& PRC = s.buffer<PRCERT>();
    BrowseWindow w(s, "BrowsePRCert", "Certified Codes");
    codeList(w, "html/PR_Certified_Payroll_Codes.htm", "Certified Codes");
    openAtFullHeight(s, w);

    // The code and name of a delete the list passed on, logged once the form has carried it out.
    std::optional<std::string> deleting;
    auto form = [&deleting](Session& s) {
        UpdatePRCert(s);
        // Both tests are needed: adds and changes also end as completed but leave no sentence, and
        // a delete may be noted and then fail or be cancelled in the form.
        if (deleting && s.GLOBALRESPONSE == RequestCompleted)
            logActivity(s, "PR Certified Codes", *deleting);
        // Cleared whatever the outcome, or the sentence of a failed delete would be logged after
        // the next add or change that completes.
        deleting.reset();
    };

    auto& list = w.list(PRC, {{"Certified Code", PRC.CertifiedID},
                              {"Description", PRC.Description},
                              realColumn("Regular Rate", PRC.REGULARRATE, "@n10.2b"),
                              realColumn("Overtime Rate", PRC.OVERTIMERATE, "@n10.2b"),
                              realColumn("Premium Rate", PRC.PREMIUMRATE, "@n10.2b")})
                     .order(PRC::KEYCERTIFIEDID)
                     .incrementalLocator()
                     .form(form);
    setupAccessCheck(s, list, &USERFILE::ChangeCertCodes,
                     "Your user access level is insufficient to make changes to the Certified Craft Code "
                     "Dictionary.");
    list.beforeDelete([&] {
        if (!ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete"))
            return Refuse;
        // Worded now, while the buffer still holds the highlighted row, and set after the user
        // agrees, so a declined delete leaves nothing to log.
        deleting = "Deleted Certified Code (" + clip(PRC.CertifiedID.view()) + ") " + PRC.Description.str();
        return Proceed;
    });
    w.run();
}

} // namespace tespr
