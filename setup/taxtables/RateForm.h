// The form of one state rate row, shared by the compensation and the liability rates: the code with its
// lookup, the state's own code, and the employer and employee rates in the state's rate method.
#pragma once

#include <string>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "setup/taxtables/RateFields.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

// What differs between the two rate forms. R is the rate file, C the file of the codes it rates.
template <class R, class C>
struct StateRateForm {
    const char* procedure;
    const char* caption;
    const char* insertCaption;
    const char* changeCaption;
    const char* prefix;              // the rate file's prefix in the control names ("PRSW")
    const char* codeLabel;           // the code field's name ("WCID")
    const char* stateCodeLabel;      // the state's code field's name ("StateWCCode")
    const char* codePrompt;
    const char* lookupButton;
    Str<8> R::*code;
    Str<20> R::*stateCode;
    decltype(PRSTATE::WCBase) PRSTATE::*base;
    decltype(PRSTATE::WCEmployeeAcct) PRSTATE::*employeeAccount;
    Str<8> C::*codeOfCode;
    KeyRef<C> codeKey;
    const char* picker;              // the code list, entered in the procedure table under this name
};

template <class R, class C>
void runStateRateForm(Session& s, const StateRateForm<R, C>& t)
{
    auto& rate = s.buffer<R>();
    auto& code = s.buffer<C>();
    auto& ST = s.buffer<PRSTATE>();
    const std::string prefix = std::string("?") + t.prefix + ":";
    const std::string codeUse = prefix + t.codeLabel;
    const std::string stateCodeUse = prefix + t.stateCodeLabel;
    // The list put the state into the row; priming a new row must not lose it.
    const auto state = rate.STATEID;

    FormWindow w(s, t.procedure, t.caption);
    w.record(rate).captions(t.insertCaption, t.changeCaption);
    w.onPrime([&] { rate.STATEID = state; });
    w.help(rateHelpPage);
    w.history();
    w.remembers({stateCodeUse, codeUse});

    w.prompt(t.codePrompt);
    w.entry(codeUse, rate.*t.code);
    w.button(t.lookupButton, "...");
    w.prompt("Code Description:");
    w.prompt("", "?Description");
    w.prompt(clip(ST.StateName) + " Code", "?StateCodePrompt");
    w.entry(stateCodeUse, rate.*t.stateCode);
    const std::string picture = ST.*t.base == 3 ? amountPerHourPicture : percentRatePicture;
    w.prompt("Employer Rate", "?EmployerRatePrompt");
    realEntry(w, prefix + "EMPLOYERRATE", rate.EMPLOYERRATE, picture);
    // A state without an employee account has no employee-paid share.
    const bool employeeShare = !clip(ST.*t.employeeAccount).empty();
    w.prompt("Employee Rate", "?EmployeeRatePrompt").hide(!employeeShare);
    realEntry(w, prefix + "EMPLOYEERATE", rate.EMPLOYEERATE, picture).hide(!employeeShare);
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { s.ui().showHelp(windowSettings(s).helpName, rateHelpPage); });

    w.lookup({.field = codeUse,
              .button = t.lookupButton,
              .picker = [&](Session& ss) {
                  code.*t.codeOfCode = rate.*t.code;
                  callProcedure(ss, t.picker);
              },
              .exists = [&](Session&) { return exists(s, t.codeKey, rate.*t.code); },
              .take = [&](Session&) { rate.*t.code = code.*t.codeOfCode; },
              .description = "?Description",
              .describe = [&] {
                  Alias<C> row(s);
                  row.*t.codeOfCode = rate.*t.code;
                  return get(row, t.codeKey) == err::None ? clip(row.Description) : std::string();
              }});
    w.run();
}

} // namespace tespr
