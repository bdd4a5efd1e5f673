// The other-pay line's pay type rules and what OK makes of its amount.
#include <string>

#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayForm.h"

namespace tespr::otherpay {

namespace {

// The pay-type form stores its "None" state as "No".
bool stateSet(const Str<2>& state) { return !state.empty() && !(state == "No"); }

} // namespace

// `out` is written only after a successful read, so on false it still holds what the caller had in
// it.
bool readPayType(Session& s, std::uint32_t id, PROTHER& out)
{
    if (id == 0)
        return false;
    Alias<PROTHER> p(s);
    clear(p);
    p.RECORDID = id;
    if (get(p, PRO::KEYRECORDID) != err::None)
        return false;
    out = p;
    return true;
}

bool isTipsType(const PROTHER& pro) { return pro.Tips == 1; }

// Overwrites the line in place. Codes the pay type leaves blank keep the line's present values,
// whereas the exclusion options are copied even when off.
bool applyPayType(Session& s, PRTIMDET& line, const PROTHER& pro)
{
    if (!isTipsType(pro))
        line.TIPS = Decimal();
    line.RecordType = pro.TIMESHEETTYPE;
    bool toAccount = false;
    // A tips type goes to the account even if its GLAccount is blank, which then blanks the line's
    // too. Otherwise a pay type without an account leaves DETAILTYPE and GLAccount alone.
    if (!pro.GLAccount.empty() || isTipsType(pro)) {
        line.DETAILTYPE = "G/L Account";
        line.GLAccount = pro.GLAccount;
        toAccount = true;
    }
    const std::string name = pro.Description.str();
    // Type 3 is the taxable one, as finishOtherPayLine sets it. The two general types are told
    // apart by their exact description, so renaming one would make its codes apply.
    if (pro.TIMESHEETTYPE == 3 && name != "Taxable Other Pay" && name != "Non-Taxable Other Pay") {
        bool compensation = false, liability = false;
        if (!pro.WCompCode.empty()) {
            line.WCID = pro.WCompCode;
            compensation = true;
        }
        if (stateSet(pro.WCSTATE)) {
            line.WCState = pro.WCSTATE;
            compensation = true;
        }
        if (!pro.LiabCode.empty()) {
            line.LiabID = pro.LiabCode;
            liability = true;
        }
        if (stateSet(pro.LBSTATE)) {
            line.LBState = pro.LBSTATE;
            liability = true;
        }
        const LineRuleVariant lookups{.skipBlankStateLookups = true};
        // Looked up only after both code and state are in place, and once even if both changed; a
        // pay type that brings neither leaves the line's rates untouched.
        if (compensation)
            LookupCompensationRates(s, line, lookups);
        if (liability)
            LookupLiabilityRates(s, line, lookups);
        if (stateSet(pro.UNEMPSTATE)) {
            line.UnempState = pro.UNEMPSTATE;
            LookupUnemploymentRates(s, line, lookups);
        }
        if (stateSet(pro.TAXSTATE))
            line.State = pro.TAXSTATE;
        if (!pro.Locality1.empty())
            line.Locality = pro.Locality1;
        if (!pro.Locality2.empty())
            line.Locality2 = pro.Locality2;
        if (!pro.CertID.empty())
            line.CertID = pro.CertID;
        if (pro.FRINGETABLE != 0)
            line.FRTable = UShort(pro.FRINGETABLE);
    }
    ApplyPayTypeExemptions(line, pro);
    line.NOFRINGES = pro.NOFRINGES;
    line.NOSTANDARDDEDUCTIONS = pro.NODEDUCTIONS;
    line.NOVACATION = pro.NOVACATION;
    line.NOSICKPAY = pro.NOSICKPAY;
    line.NOPENSION = pro.NOPENSION;
    // Only the first character is kept, and blank becomes 'N', the "No Special Withholding
    // Considerations" choice in UpdateSpecialPay.
    line.SPECIALTYPE = pro.SPECIALTYPE.empty() ? Byte('N') : Byte(pro.SPECIALTYPE.str()[0]);
    return toAccount;
}

void finishOtherPayLine(PRTIMDET& line, const PROTHER* pro, bool taxable, char selectedRate)
{
    // Replaces the record type applyPayType took from the pay type, so the Taxable choice at OK
    // has the last word.
    line.RecordType = taxable ? 3 : 4;
    if (taxable) {
        // The whole amount goes to one side and the other is zeroed, so it is not counted twice:
        // 300.00 on 'O' gives OvtEarnings 300.00 and RegEarnings 0. Any other character counts as
        // regular.
        if (selectedRate == 'O') {
            line.OvtEarnings = line.AMOUNT;
            line.RegEarnings = Decimal();
            line.OVTRATE = lineRate(line.AMOUNT, line.OVTHOURS).toDouble();
            line.REGRATE = 0;
        } else {
            line.RegEarnings = line.AMOUNT;
            line.OvtEarnings = Decimal();
            line.REGRATE = lineRate(line.AMOUNT, line.REGHOURS).toDouble();
            line.OVTRATE = 0;
        }
        line.PREMIUMRATE = 0;
    }
    // A typed description wins. `pro` may be null, and the description then stays blank.
    if (line.Description.empty() && pro)
        line.Description = utf8Left(pro->Description.view(), 30);
}

} // namespace tespr::otherpay
