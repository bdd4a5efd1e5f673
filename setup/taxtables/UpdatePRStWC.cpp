// A state's workers' compensation rate for one code, opened from the state and province forms' rate lists.
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "setup/taxtables/PendingRates.h"
#include "setup/taxtables/RateFields.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/Session.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"

namespace tespr {

void UpdatePRStWC(Session& s)
{
    auto& SW = s.buffer<PRSTWC>();
    auto& WC = s.buffer<PRWC>();
    auto& ST = s.buffer<PRSTATE>();
    // The list put the state into the row; priming a new row must not lose it.
    const auto state = SW.STATEID;

    FormWindow w(s, "UpdatePRStWC", "Update the PRStWC File");
    w.record(SW).captions("Insert a Work Comp Rate", "Change a Work Comp Rate");
    w.onPrime([&] { SW.STATEID = state; });
    w.help(rateHelpPage);
    w.history();
    w.remembers({"?PRSW:StateWCCode", "?PRSW:WCID"});

    w.prompt("Workers Comp Code");
    w.entry("?PRSW:WCID", SW.WCID);
    w.button("?LookupWC", "...");
    w.prompt("Code Description:");
    w.prompt("", "?Description");
    w.prompt(clip(ST.StateName) + " Code", "?StateCodePrompt");
    w.entry("?PRSW:StateWCCode", SW.StateWCCode);
    const std::string picture = ST.WCBase == 3 ? amountPerHourPicture : percentRatePicture;
    w.prompt("Employer Rate", "?EmployerRatePrompt");
    realEntry(w, "?PRSW:EMPLOYERRATE", SW.EMPLOYERRATE, picture);
    // A state without an employee account has no employee-paid share.
    const bool employeeShare = !clip(ST.WCEmployeeAcct).empty();
    w.prompt("Employee Rate", "?EmployeeRatePrompt").hide(!employeeShare);
    realEntry(w, "?PRSW:EMPLOYEERATE", SW.EMPLOYEERATE, picture).hide(!employeeShare);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { s.ui().showHelp(windowSettings(s).helpName, rateHelpPage); });

    w.lookup({.field = "?PRSW:WCID",
              .button = "?LookupWC",
              .picker = [&](Session& ss) {
                  WC.WCID = SW.WCID;
                  BrowsePRWC(ss);
              },
              .exists = [&] { return exists(s, PRWC_::KEYWCID, SW.WCID); },
              .take = [&] { SW.WCID = WC.WCID; },
              .description = "?Description",
              .describe = [&] {
                  Alias<PRWC> code(s);
                  code.WCID = SW.WCID;
                  return get(code, PRWC_::KEYWCID) == err::None ? clip(code.Description) : std::string();
              }});
    w.run();
}

} // namespace tespr
