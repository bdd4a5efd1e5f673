// A code field wired to its picker: the picker opens positioned on the field's code, a code is on file when
// its key finds a row (a number 0 is none and always passes), and a pick copies the picked row's code back.
//
//   w.lookup(codeLookup(PRE.WComp, &PRWC::WCID, PRWC_::KEYWCID, tableProcedure("BROWSEPRWC@F")).on("?PRE:WCOMP"));
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/Form.h"

namespace tespr {

struct CodeLookupHooks {
    std::function<void()> beforePick = {};      // runs as the picker opens
    std::function<void()> picked = {};          // a picked code replaced the field
    std::string describeInto = {};              // the control showing the code's description
    std::function<std::string()> describe = {};
};

template <class R, class F>
Lookup codeLookup(F& field, F R::*code, KeyRef<R> key, Procedure picker, CodeLookupHooks hooks = {})
{
    Lookup l;
    l.picker = [&field, code, before = std::move(hooks.beforePick), p = std::move(picker)](Session& s) {
        if (before)
            before();
        s.buffer<R>().*code = field;
        p(s);
    };
    l.exists = [&field, key](Session& s) {
        if constexpr (std::is_integral_v<F>)
            if (field == 0)
                return true;
        return exists(s, key, field);
    };
    l.take = [&field, code, picked = std::move(hooks.picked)](Session& s) {
        field = s.buffer<R>().*code;
        if (picked)
            picked();
    };
    l.description = std::move(hooks.describeInto);
    l.describe = std::move(hooks.describe);
    return l;
}

// A field's look-up through a picker: `onFile` tells whether the typed value exists, `take` copies the picked
// row's value into the field.
inline Lookup pickerLookup(std::string field, Procedure picker, std::function<bool(Session&)> onFile,
                           std::function<void(Session&)> take)
{
    Lookup l;
    l.field = std::move(field);
    l.picker = std::move(picker);
    l.exists = std::move(onFile);
    l.take = std::move(take);
    return l;
}

} // namespace tespr
