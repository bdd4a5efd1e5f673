// The lookups of the other modules' codes on payroll forms: ledger accounts, payables vendors and batches.
#include "core/library/Library.h"

#include "platform/window/Form.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/GLMASTER.h"
#include "platform/data/Session.h"

namespace tespr {

Control& accountLookup(FormWindow& w, const std::string& use, Str<12>& field, const std::string& button)
{
    Session& s = w.session();
    auto& c = w.entry(use, field);
    const std::string lookupButton = button.empty() ? use + ":Lookup" : button;
    w.button(lookupButton, "...");
    w.lookup({.field = use,
              .button = lookupButton,
              .picker = [&field](Session& s) {
                  s.buffer<GLMASTER>().Account = field;
                  callProcedure(s, "BROWSEGLMASTER@F");
              },
              .exists = [&s, &field] { return exists(s, GLM::KEYACCOUNT, field); },
              .take = [&s, &field] { field = s.buffer<GLMASTER>().Account; }});
    return c;
}

Control& vendorLookup(FormWindow& w, const std::string& use, ULong& field, const std::string& picture)
{
    Session& s = w.session();
    auto& c = w.entry(use, field, picture);
    w.button(use + ":Lookup", "...");
    w.lookup({.field = use,
              .button = use + ":Lookup",
              .picker = [&field](Session& s) {
                  s.buffer<APVENDOR>().VENDORID = field;
                  callProcedure(s, "BROWSEAPVENDOR@F");
              },
              .exists = [&s, &field] { return field == 0 || exists(s, APV::KEYVENDORID, field); },
              .take = [&s, &field] { field = s.buffer<APVENDOR>().VENDORID; }});
    return c;
}

Control& batchLookup(FormWindow& w, const std::string& use, UShort& field, const std::string& picture,
                     Procedure picker)
{
    Session& s = w.session();
    auto& c = w.entry(use, field, picture);
    w.button(use + ":Lookup", "...");
    w.lookup({.field = use,
              .button = use + ":Lookup",
              .picker = [&field, picker](Session& s) { s.buffer<APBATCH>().BATCHID = field; picker(s); },
              .exists = [&s, &field] { return field == 0 || exists(s, APB::KEYBATCHID, field); },
              .take = [&s, &field] { field = s.buffer<APBATCH>().BATCHID; }});
    return c;
}

} // namespace tespr
