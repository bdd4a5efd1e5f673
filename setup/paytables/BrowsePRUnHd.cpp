// The labour unions; also the picker of a union.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Crafts.h"
#include "setup/paytables/Codes.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

// Lists the unions and passes their adds, changes and deletes to UpdatePRUnHd, logging a delete
// once it is completed. Two extra buttons play the training video and start the global pay
// increase. The union edits and the pay increase are guarded by different user rights, checked at
// different times.
void BrowsePRUnHd(Session& s)
{
    auto& PRUH = s.buffer<PRUNHD>();
    BrowseWindow w(s, "BrowsePRUnHd", "Union Setup");
    codeList(w, "html/SU_Unions.htm", "Unions");
    auto& list = w.list(PRUH, {{"Union ID", PRUH.UNIONID, "@n3"}, {"Description", PRUH.Description}})
                     .order(PRUH::KEYUNIONID)
                     .stepLocator()
                     .form(deleteLogged(UpdatePRUnHd, "Setup Payroll Unions", [&PRUH](Session&) {
                         return "Deleted Union (" + std::to_string(PRUH.UNIONID) + ") " + PRUH.Description.str();
                     }));
    // Tests the fringe right, not one of its own, so whoever may change fringe benefits may change
    // unions too.
    setupAccessCheck(s, list, &USERFILE::ChangeFringes,
                     "Your user access level is insufficient to make changes to the Union file.");
    list.beforeDelete([&] {
        return ask(s, "Are you sure you want to delete the highlighted record?", "Confirm Delete") ? Proceed : Refuse;
    });

    w.button("?PlayTraining", "Play training video",
             [&s] { callProcedure(s, "PLAYTRAINING@F*c", {std::string("SUUnion")}); });
    // Pay rates are guarded by their own right, whatever the union right says.
    w.button("?PayIncrease", "Global Pay Rate Increases", [&] {
        Alias<USERFILE> USR(s);
        USR.USERID = s.USERID;
        // The user row is read again at each press, so a changed right counts at once, unlike the
        // check above, which reads it when the window is set up. A row that cannot be read is
        // refused just like a zero right.
        if (get(USR, USR::KEYUSERID) != err::None || USR.ViewWageRates == 0) {
            message(s, "User " + clip(USR.FirstName.str() + " " + USR.LastName.str()) +
                           " is not allowed to view or modify|employee wage rate information.",
                    "Insufficient Access Level", Icon::Information);
            return;
        }
        GlobalPayIncrease(s);
        // Reloads the list after the pay increase returns, whether or not it changed anything.
        list.reset();
    });
    w.run();
}

} // namespace tespr
