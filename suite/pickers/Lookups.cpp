// The code-field lookups the pickers offer forms: each knows its picker, its file and its key.
#include "suite/pickers/Pickers.h"

#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/GLMASTER.h"

namespace tespr {

Lookup ledgerAccount(Str<12>& field)
{
    Lookup l;
    l.picker = [&field](Session& s) {
        s.buffer<GLMASTER>().Account = field;
        BROWSEGLMASTER(s);
    };
    l.exists = [&field](Session& s) { return exists(s, GLM::KEYACCOUNT, field); };
    l.take = [&field](Session& s) { field = s.buffer<GLMASTER>().Account; };
    l.value = bind(field);
    return l;
}

Lookup payablesVendor(std::uint32_t& field, std::string picture)
{
    Lookup l;
    l.picker = [&field](Session& s) {
        s.buffer<APVENDOR>().VENDORID = field;
        BROWSEAPVENDOR(s);
    };
    l.exists = [&field](Session& s) { return field == 0 || exists(s, APV::KEYVENDORID, field); };
    l.take = [&field](Session& s) { field = s.buffer<APVENDOR>().VENDORID; };
    l.value = bind(field);
    l.picture = std::move(picture);
    return l;
}

Lookup payablesBatch(std::uint16_t& field, std::string picture, Procedure picker)
{
    Lookup l;
    l.picker = [&field, picker = std::move(picker)](Session& s) {
        s.buffer<APBATCH>().BATCHID = field;
        picker(s);
    };
    l.exists = [&field](Session& s) { return field == 0 || exists(s, APB::KEYBATCHID, field); };
    l.take = [&field](Session& s) { field = s.buffer<APBATCH>().BATCHID; };
    l.value = bind(field);
    l.picture = std::move(picture);
    return l;
}

} // namespace tespr
