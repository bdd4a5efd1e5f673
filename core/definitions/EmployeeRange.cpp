// The employee range of a definition form, by number and by name, as the commission and deduction
// families keep it in PRLIMITS.
#include "core/definitions/Definitions.h"
#include "platform/data/File.h"
#include "platform/session/Session.h"
#include "platform/window/CodeLookup.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

namespace {

const char* const kIdControls[] = {"?EmpFromPrompt", "?PRLIM:EMPLOYEEFROM", "?CALLLOOKUP:EMPLOYEEFROM",
                                   "?EmpToPrompt",   "?PRLIM:EMPLOYEETO",   "?CALLLOOKUP:EMPLOYEETO"};
const char* const kNameControls[] = {"?NameFromPrompt", "?PRLIM:NameFrom", "?CALLLOOKUP:NameFrom",
                                     "?NameToPrompt",   "?PRLIM:NameTo",   "?CALLLOOKUP:NameTo"};

} // namespace

std::string employeeRangeName(const PREMP& e)
{
    return cutTo(clip(clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + clip(e.Middle.view())), 50);
}

void EmployeeRange::numbers(bool showsName)
{
    Session& s = f_.session();
    Window& w = f_.window();
    numbers_ = &f_.group("Employees", "?EmployeeIDGroup");
    w.inside(numbers_);
    auto nameOf = [&s](UShort id) {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        return id != 0 && get(e, PRE::KEYEMPLOYEEID) == err::None ? employeeRangeName(e) : std::string();
    };
    auto end = [&](const char* prompt, int at, UShort& id, Str<50>& name) {
        const std::string use = kIdControls[at + 1];
        f_.prompt(prompt, kIdControls[at]);
        f_.entry(use, id, "@n_5b");
        CodeLookupHooks hooks;
        std::function<void()> showName;
        if (showsName)
            hooks.picked = showName = [nameOf, id = &id, name = &name] { *name = nameOf(*id); };
        f_.lookup(codeLookup(id, &PREMP::EmployeeID, PRE::KEYEMPLOYEEID, tableProcedure("BROWSEPREMP@F"), hooks)
                      .on(use, kIdControls[at + 2]));
        if (showsName)
            f_.onAccepted(use, [showName] {
                showName();
                return Proceed;
            }, false);
    };
    end("From", 0, limits_.EMPLOYEEFROM, limits_.NameFrom);
    end("To", 3, limits_.EMPLOYEETO, limits_.NameTo);
    w.inside(nullptr);
}

void EmployeeRange::names()
{
    Session& s = f_.session();
    Window& w = f_.window();
    names_ = &f_.group("Employee Names", "?EmployeeNameGroup");
    w.inside(names_);
    // A name's picker opens on the employee of its side's number; only a picked employee sets the two.
    auto end = [&](const char* prompt, int at, UShort& id, Str<50>& name) {
        const std::string use = kNameControls[at + 1], lookup = kNameControls[at + 2];
        f_.prompt(prompt, kNameControls[at]);
        f_.entry(use, name);
        f_.button(lookup, "...", [&s, f = &f_, id = &id, name = &name] {
            Alias<PREMP> at(s);
            at.EmployeeID = *id;
            if (get(at, PRE::KEYEMPLOYEEID) == err::None)
                s.buffer<PREMP>() = at;
            if (!f->pick("BROWSEPREMP@F"))
                return;
            *id = s.buffer<PREMP>().EmployeeID;
            *name = employeeRangeName(s.buffer<PREMP>());
        });
        f_.onKey(Key::F2, [&w, f = &f_, use, lookup] {
            if (w.focus() == use)
                f->press(lookup);
        });
    };
    end("From", 0, limits_.EMPLOYEEFROM, limits_.NameFrom);
    end("To", 3, limits_.EMPLOYEETO, limits_.NameTo);
    w.inside(nullptr);
    // Entering an empty "To" (or its picker) takes the "From" employee, by number and by name.
    for (const char* to : {kIdControls[4], kIdControls[5], kNameControls[4], kNameControls[5]}) {
        const bool byName = to == kNameControls[4] || to == kNameControls[5];
        f_.before(EventKind::Selected, to, [&PRLIM = limits_, byName](const UiEvent&) {
            if (byName ? clip(PRLIM.NameTo.view()).empty() : PRLIM.EMPLOYEETO == 0) {
                PRLIM.EMPLOYEETO = PRLIM.EMPLOYEEFROM;
                PRLIM.NameTo = PRLIM.NameFrom.view();
            }
            return Proceed;
        });
    }
}

void EmployeeRange::apply()
{
    const bool byNumber = clip(limits_.PRINTORDER.view()) == "N";
    numbers_->hide(!byNumber);
    names_->hide(byNumber);
    for (const auto* group : {&kIdControls, &kNameControls})
        for (const char* u : *group)
            f_.window().control(u).hide(limits_.SELECTEDEMPLOYEES != 1);
}

} // namespace tespr
