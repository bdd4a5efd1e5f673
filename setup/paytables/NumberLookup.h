// A number field naming a row of this library's own files (a deduction) with its lookup button: 0 names
// none, a number not on file opens the picker, and the button opens it on the field's number. The other
// modules' codes come with their pickers (suite/pickers).
#pragma once

#include <functional>
#include <string>

#include "platform/session/Session.h"
#include "platform/window/Form.h"
#include "platform/data/Records.h"

namespace tespr {

// `fits` may refuse a picked number the field cannot hold (saying why); the field is then left at 0.
template <class F, class R, class M>
Control& numberLookup(FormWindow& w, const std::string& use, F& field, std::string picture, Procedure picker,
                      KeyRef<R> key, M R::*number, std::function<bool(M)> fits = {})
{
    return w.lookup({.field = use,
                     .picker = [&field, picker, number](Session& s) {
                         s.buffer<R>().*number = static_cast<M>(field);
                         picker(s);
                     },
                     .exists = [&field, key](Session& s) { return field == 0 || exists(s, key, static_cast<M>(field)); },
                     .take = [&field, number, fits](Session& s) {
                         const M picked = s.buffer<R>().*number;
                         field = !fits || fits(picked) ? static_cast<F>(picked) : F(0);
                     },
                     .value = bind(field),
                     .picture = std::move(picture)});
}

} // namespace tespr
