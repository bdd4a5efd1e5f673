// The demo's California locality and California's compensation and liability rates, entered through
// the locality form and the two rate forms with the first compensation and liability codes on file.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/TaxTables.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRSTLIAB.h"
#include "suite/tesdata/PRSTWC.h"
#include "suite/tesdata/PRWC.h"

namespace tespr {

namespace {

// Used for the lookups, the buffers and the messages. The "CA-" in front of the typed state codes
// is separate text and does not follow this constant.
constexpr const char* state = "CA";

// The first code of a code file, blank when the file is empty.
template <class R, class K, class F>
std::string firstCode(Session& s, K key, F field)
{
    // The return ends the walk at the first record in key order. The field is passed as a pointer
    // to member, which lets one template read both PRWC::WCID and PRLIAB::LBID.
    for (auto& r : walk(s, key))
        return (r.*field).str();
    return {};
}

} // namespace

// The state and one code of each kind must be on file beforehand. All of this is checked before a
// form is opened, so a missing one stops the run with nothing entered.
int demoStateRates(Session& s, std::ostream& out, std::ostream& err)
{
    auto& PRS = s.buffer<PRSTATE>();
    PRS.StateID = state;
    if (get(s, PRS::KEYSTATEID) != err::None) {
        err << "state rates: the state " << state << " is not on file\n";
        return 1;
    }
    // The rates follow whatever codes come first. If those are 5403 and L100, the forms get 5403
    // with state code CA-5403 and L100 with CA-L100.
    const std::string wcCode = firstCode<PRWC>(s, PRWC_::KEYWCID, &PRWC::WCID);
    const std::string lbCode = firstCode<PRLIAB>(s, PRL::KEYLBID, &PRLIAB::LBID);
    // One missing code stops both rates and the locality too, even if the other code is there.
    if (wcCode.empty() || lbCode.empty()) {
        err << "state rates: no workers' compensation or liability code on file\n";
        return 1;
    }
    ScriptedClerk clerk(s);

    if (exists(s, PRLO::KEYLOCALID, Str<5>("SF"))) {
        out << "locality SF: kept\n";
    } else {
        clerk.script()
            .on("UpdatePRLocal")
            .type("?PRLO:LocalID", "SF")
            .type("?PRLO:LocalName", "San Francisco")
            .type("?PRLO:TaxID", "SF-0042")
            .choose("?PRLO:TAXTYPE", "1")
            .press("OK");
        if (!clerk.run(UpdatePRLocal, InsertRecord, RequestCompleted, "locality SF", err))
            return 1;
        out << "locality SF: added\n";
    }

    // The key is the pair of state and code, so a rate for the same code in another state does not
    // count as kept.
    if (exists(s, PRSW::KEYSTATEWCID, Str<2>(state), Str<8>(wcCode))) {
        out << "workers' compensation rate " << state << " " << wcCode << ": kept\n";
    } else {
        // The script types no state; it is placed in the session's buffer before the form runs, so
        // that the new rate is entered for California.
        s.buffer<PRSTWC>().STATEID = state;
        clerk.script()
            .on("UpdatePRStWC")
            .type("?PRSW:WCID", wcCode)
            .type("?PRSW:StateWCCode", "CA-" + wcCode)
            .type("?PRSW:EMPLOYERRATE", "6.25")
            .press("OK");
        if (!clerk.run(UpdatePRStWC, InsertRecord, RequestCompleted, "workers' compensation rate", err))
            return 1;
        out << "workers' compensation rate " << state << " " << wcCode << ": added\n";
    }

    if (exists(s, PRSL::KEYSTATELBID, Str<2>(state), Str<8>(lbCode))) {
        out << "liability rate " << state << " " << lbCode << ": kept\n";
    } else {
        // As for the compensation rate, the state reaches the form through the buffer and has to
        // be set before the run.
        s.buffer<PRSTLIAB>().STATEID = state;
        clerk.script()
            .on("UpdatePRStLiab")
            .type("?PRSL:LBID", lbCode)
            .type("?PRSL:StateLBCode", "CA-" + lbCode)
            .type("?PRSL:EMPLOYERRATE", "1.75")
            .press("OK");
        if (!clerk.run(UpdatePRStLiab, InsertRecord, RequestCompleted, "liability rate", err))
            return 1;
        out << "liability rate " << state << " " << lbCode << ": added\n";
    }
    return 0;
}

} // namespace tespr
