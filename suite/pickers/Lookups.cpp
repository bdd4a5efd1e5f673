// The code-field lookups the pickers offer forms: each knows its picker, its file and its key.
#include "suite/pickers/Pickers.h"

#include <type_traits>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/GLMASTER.h"

namespace tespr {

namespace {

// The lookup of `field` through `picker` over the rows of R, whose `code` is found by `key`; a number
// of 0 names none.
template <class R, class F>
Lookup codeLookup(F& field, F R::*code, KeyRef<R> key, Procedure picker, std::string picture = {})
{
    Lookup l;
    l.picker = [&field, code, picker = std::move(picker)](Session& s) {
        s.buffer<R>().*code = field;
        picker(s);
    };
    l.exists = [&field, key](Session& s) {
        if constexpr (std::is_integral_v<F>)
            if (field == 0)
                return true;
        return exists(s, key, field);
    };
    l.take = [&field, code](Session& s) { field = s.buffer<R>().*code; };
    l.value = bind(field);
    l.picture = std::move(picture);
    return l;
}

} // namespace

Lookup ledgerAccount(Str<12>& field)
{
    return codeLookup(field, &GLMASTER::Account, GLM::KEYACCOUNT, BROWSEGLMASTER);
}

Lookup payablesVendor(std::uint32_t& field, std::string picture)
{
    return codeLookup(field, &APVENDOR::VENDORID, APV::KEYVENDORID, BROWSEAPVENDOR, std::move(picture));
}

Lookup payablesBatch(std::uint16_t& field, std::string picture, Procedure picker)
{
    return codeLookup(field, &APBATCH::BATCHID, APB::KEYBATCHID, std::move(picker), std::move(picture));
}

} // namespace tespr
