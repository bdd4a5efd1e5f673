// The fields the weekly, transaction listing, fringe listing and time-off definition forms build alike:
// a number range with its pickers ("To" taking "From" when entered at 0) and a date range with calendars.
#pragma once

#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRUNHD.h"
#include "time/lines/TimesheetLines.h"

namespace tespr::unionlistings {

// "From" and "To" entries of a code kept in a whole-number field, each looked up in its file through its
// picker; `controls` receives the uses of the prompts, entries and lookup buttons (for the selector's
// enabling or hiding). `f2` lets F2 press the lookup button.
template <class R, class F>
void codeRange(DefinitionForm& f, const std::string& name, F& from, F& to, F R::*code, KeyRef<R> key,
               const char* picker, const char* picture, bool f2, std::vector<std::string>& controls)
{
    Window& w = f.window();
    const std::string fromUse = "?PRLIM:" + name + "FROM", toUse = "?PRLIM:" + name + "TO";
    for (const auto& [prompt, use, field] : {std::tuple{"From", fromUse, &from}, std::tuple{"To", toUse, &to}}) {
        const std::string promptUse = use + ":Prompt", button = "?CALLLOOKUP:" + use.substr(7);
        f.prompt(prompt, promptUse);
        f.entry(use, *field, picture);
        f.lookup(codeLookup(*field, code, key, tableProcedure(picker)).on(use, button));
        controls.insert(controls.end(), {promptUse, use, button});
        if (f2)
            f.onKey(Key::F2, [&w, &f, use, button] {
                if (w.focus() == use)
                    f.press(button);
            });
    }
    f.before(EventKind::Selected, toUse, [&from, &to](const UiEvent&) {
        if (to == 0)
            to = from;
        return Proceed;
    });
}

// "From" and "To" entries of a union number kept in a decimal field (the listings keep union numbers so),
// looked up in the unions through their picker.
inline void decimalUnionRange(DefinitionForm& f, Dec<15, 2>& from, Dec<15, 2>& to, std::vector<std::string>& controls)
{
    for (const auto& [prompt, use, field] : {std::tuple{"From", std::string("?PRLIM:REFFROM"), &from},
                                             std::tuple{"To", std::string("?PRLIM:REFTO"), &to}}) {
        const std::string promptUse = use + ":Prompt", button = "?CALLLOOKUP:" + use.substr(7);
        f.prompt(prompt, promptUse);
        f.entry(use, *field, "@n10_b");
        Lookup l = pickerLookup(
            use,
            [field](Session& x) {
                x.buffer<PRUNHD>().UNIONID = static_cast<UShort>(field->value().toInt());
                callProcedure(x, "BROWSEPRUNHD@F");
            },
            [field](Session& x) {
                const long long n = field->value().toInt();
                return n == 0 || exists(x, PRUH::KEYUNIONID, static_cast<UShort>(n));
            },
            [field](Session& x) { *field = static_cast<long long>(x.buffer<PRUNHD>().UNIONID); });
        l.button = button;
        f.lookup(std::move(l));
        controls.insert(controls.end(), {promptUse, use, button});
    }
    f.before(EventKind::Selected, "?PRLIM:REFTO", [&from, &to](const UiEvent&) {
        if (to == 0)
            to = from.value();
        return Proceed;
    });
}

// "From" and "To" dates with calendars and the keyboard's date keys; "To" takes "From" when entered empty
// unless `toFollows` is off.
inline void dateRange(DefinitionForm& f, Date& from, Date& to, bool toFollows, std::vector<std::string>& controls)
{
    for (const auto& [prompt, use, field] : {std::tuple{"From", std::string("?PRLIM:DATEFROM"), &from},
                                             std::tuple{"To", std::string("?PRLIM:DATETO"), &to}}) {
        f.prompt(prompt, use + ":Prompt");
        f.entry(use, *field, "@d1b");
        calendarButton(f, use);
        lineDateKeys(f, use, *field);
        controls.insert(controls.end(), {use + ":Prompt", use, use + ":Calendar"});
    }
    if (toFollows)
        f.before(EventKind::Selected, "?PRLIM:DATETO", [&from, &to](const UiEvent&) {
            if (to.dayNumber() == 0)
                to = from;
            return Proceed;
        });
}

} // namespace tespr::unionlistings
