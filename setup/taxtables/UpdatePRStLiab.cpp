// A state's general-liability rate for one code, opened from the state and province forms' rate lists.
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "setup/taxtables/PendingRates.h"
#include "setup/taxtables/RateFields.h"
#include "setup/taxtables/StateRates.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/Session.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRLIAB.h"

namespace tespr {

void UpdatePRStLiab(Session& s)
{
    auto& SL = s.buffer<PRSTLIAB>();
    auto& LB = s.buffer<PRLIAB>();
    auto& ST = s.buffer<PRSTATE>();
    // The list put the state into the row; priming a new row must not lose it.
    const auto state = SL.STATEID;

    FormWindow w(s, "UpdatePRStLiab", "Update the PRStLiab File");
    w.record(SL).captions("Insert a Liability Rate", "Change a Liability Rate");
    w.onPrime([&] { SL.STATEID = state; });
    w.help(rateHelpPage);
    w.history();
    w.remembers({"?PRSL:StateLBCode", "?PRSL:LBID"});

    w.prompt("Liability Code");
    w.entry("?PRSL:LBID", SL.LBID);
    w.button("?LookupLB", "...");
    w.prompt("Code Description:");
    w.prompt("", "?Description");
    w.prompt(clip(ST.StateName) + " Code", "?StateCodePrompt");
    w.entry("?PRSL:StateLBCode", SL.StateLBCode);
    const std::string picture = ST.LBBase == 3 ? amountPerHourPicture : percentRatePicture;
    w.prompt("Employer Rate", "?EmployerRatePrompt");
    realEntry(w, "?PRSL:EMPLOYERRATE", SL.EMPLOYERRATE, picture);
    // A state without an employee account has no employee-paid share.
    const bool employeeShare = !clip(ST.LBEmployeeAcct).empty();
    w.prompt("Employee Rate", "?EmployeeRatePrompt").hide(!employeeShare);
    realEntry(w, "?PRSL:EMPLOYEERATE", SL.EMPLOYEERATE, picture).hide(!employeeShare);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { s.ui().showHelp(windowSettings(s).helpName, rateHelpPage); });

    w.lookup({.field = "?PRSL:LBID",
              .button = "?LookupLB",
              .picker = [&](Session& ss) {
                  LB.LBID = SL.LBID;
                  BrowsePRLiab(ss);
              },
              .exists = [&] { return exists(s, PRL::KEYLBID, SL.LBID); },
              .take = [&] { SL.LBID = LB.LBID; },
              .description = "?Description",
              .describe = [&] {
                  Alias<PRLIAB> code(s);
                  code.LBID = SL.LBID;
                  return get(code, PRL::KEYLBID) == err::None ? clip(code.Description) : std::string();
              }});
    w.run();
}

} // namespace tespr
