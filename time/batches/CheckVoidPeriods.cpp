// Whether a void of the tagged batches reaches back into a closed fiscal period; the posting service
// decides what that means.
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "time/batches/PostingChecks.h"

namespace tespr {

namespace {

// A period without a row counts as open.
bool closedPeriod(Session& s, unsigned period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period);
    return get(f, GLF::KEYFISCALPERIODUP) == err::None && clip(f.Status.view()) != "O";
}

// A header of type S is judged by the one transaction it names in VoidTransID, a V header by the
// transactions under its employee and check number until one hits; other types answer false.
bool reachesClosedPeriod(Session& s, const PRTIMHD& h)
{
    const std::string type = clip(h.TYPE.view());
    Alias<PRTRANS> t(s);
    if (type == "S") {
        t.TransID = static_cast<Long>(h.VoidTransID);
        return get(t, PRTR::KEYTRANSID) == err::None && closedPeriod(s, t.FPPosted);
    }
    if (type != "V")
        return false;
    t.fileBuffer().prefix = {std::int64_t(h.EmployeeID), clip(h.CheckNo.view())};
    set(t, PRTR::KEYEMPLOYEECHECK);
    bool closed = false;
    while (!closed && next(t) == err::None) {
        // The paid period counts for every V header. The posted period counts only when VOIDTYPE
        // is not C and it differs from the paid one, as an equal period was just tested.
        if (closedPeriod(s, t.FPPaid))
            closed = true;
        else if (clip(h.VOIDTYPE.view()) != "C" && t.FPPosted != t.FPPaid)
            closed = closedPeriod(s, t.FPPosted);
    }
    return closed;
}

} // namespace

void CheckVoidPeriods(Session& s)
{
    auto& g = postingGlobals(s);
    g.BADTYPE = "";
    for (std::uint32_t tag : g.TAGQUE) {
        Alias<PRTIMHD> h(s);
        // The low 16 bits of a tag are the batch number, so a tag of 65543 gives batch 7.
        h.fileBuffer().prefix = {std::to_string(tag & 0xFFFF)};
        set(h, PRTH::KEYBATCHID);
        while (next(h) == err::None)
            if (reachesClosedPeriod(s, h)) {
                // One hit settles the answer for all tags; otherwise BADTYPE stays empty as set
                // above.
                g.BADTYPE = "!";
                return;
            }
    }
}

} // namespace tespr
