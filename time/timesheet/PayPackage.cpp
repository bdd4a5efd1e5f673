// A pay package turned into timesheet lines: one line per item, priced at the item's rate for the quantity
// of its unit (the line rules' money: rate to 10 places, rounded half away from zero to cents), distributed
// and coded from the item, its pay type and the employee, with the line rules' state rates. Every line is
// checked before any is written, and all are written in one transaction, so a refusal leaves the timesheet
// as it was.
#include "time/timesheet/PayPackage.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// Prices and writes the items of a pay package as timesheet lines, and gives the text an item is
// shown with. The quantities, the optional job and the result code live in one state per session,
// while the timesheet and employee come from the session's PRTIMHD and PREMP buffers, which must
// be loaded first. applyPayPackage gets the items from payItems, builds and checks all lines in
// memory, and only then opens the transaction that adds them and advances the batch's counter.
PayPackageState& payPackage(Session& s) { return s.slot<PayPackageState>(); }

namespace {

bool isUnit(std::string_view unit) { return unit == "Hour" || unit == "Day" || unit == "Week" || unit == "Mile"; }

// The pay type's state codes: "No" is how their lists store "None".
std::string_view stateCode(const Str<2>& code) { return code == "No" ? std::string_view() : code.view(); }

// Largest figures the line's fields hold: hours DECIMAL(7,2), amounts DECIMAL(15,2).
const Decimal maxHours("99999.99");
const Decimal maxAmount("9999999999999.99");

} // namespace

// An item with a rate of 0 or a unit other than the four shows its description alone. A rate of
// 25.5 per Hour adds " - 25.50 per Hour"; miles get three decimals.
std::string payItemText(const PRPAYITM& item)
{
    std::string text = clip(item.Description.view());
    const std::string_view unit = item.UNITNAME.view();
    if (item.RATE == 0 || !isUnit(unit))
        return text;
    std::string rate = format(item.RATE, unit == "Mile" ? "@n18.3" : "@n18.2");
    // The picture pads the number to its width with leading blanks, which would show as a gap
    // after the dash.
    rate.erase(0, rate.find_first_not_of(' '));
    return text + " - " + clip(rate) + " per " + std::string(unit);
}

std::vector<PRPAYITM> payItems(Session& s, ULong packageId)
{
    std::vector<PRPAYITM> out;
    Alias<PRPAYITM> a(s);
    a.PAYPAKID = packageId;
    a.RECORDID = 0;
    // RECORDID 0 with the package id starts the walk ahead of the package's first item; the loop
    // stops at the first item of another package.
    setAt(a, PRPI::KEYPAYPAKID);
    while (next(a) == err::None && a.PAYPAKID == packageId)
        out.push_back(static_cast<PRPAYITM&>(a));
    return out;
}

PayPackageOutcome applyPayPackage(Session& s, ULong packageId)
{
    auto& st = payPackage(s);
    const auto& PRTH = s.buffer<PRTIMHD>();
    const auto& PRE = s.buffer<PREMP>();
    // Cleared first, so that a refusal or a failed write does not leave the result of an earlier
    // run.
    st.PayPakResult = 0;
    PayPackageOutcome out;

    // Stays 0 when the batch text is blank or does not start with a number. The lines are then
    // numbered from 1 and no counter is saved.
    unsigned batch = 0;
    {
        const auto text = clipView(PRTH.BatchID.view());
        std::from_chars(text.data(), text.data() + text.size(), batch);
    }

    std::vector<PRTIMDET> lines;
    bool salary = false, other = false;
    // Returns out with written still false. It may be used anywhere before the first add, since
    // until then the lines exist only in memory.
    auto refuse = [&](const std::string& text, const std::string& caption) {
        message(s, text, caption, Icon::Exclamation);
        return out;
    };
    for (const auto& item : payItems(s, packageId)) {
        const std::string name = clip(item.Description.view());
        std::optional<PROTHER> payType;
        if (item.PAYTYPE != 0) {
            Alias<PROTHER> pro(s);
            pro.RECORDID = item.PAYTYPE;
            if (get(pro, PRO::KEYRECORDID) != err::None) {
                // A missing pay type drops this item only; the others are still applied, and the
                // names are reported at the end.
                out.skipped.push_back(name);
                continue;
            }
            payType = static_cast<PROTHER&>(pro);
        }

        PRTIMDET d{};
        d.TIMESHEETID = Long(PRTH.TimesheetID);
        d.EMPLOYEEID = PRTH.EmployeeID;
        d.BatchID = UShort(batch);
        d.Date_ = s.clock().today();
        d.OVTRATE = PRE.OvertimeRate;
        d.REGRATE = item.RATE;
        d.Description = item.Description.view();

        // Stays 0 for a unit outside the four, which gives a line with no hours and a zero amount.
        Decimal quantity;
        const std::string_view unit = item.UNITNAME.view();
        if (unit == "Hour")
            quantity = st.PAYPAKHOURS;
        else if (unit == "Day")
            quantity = st.PAYPAKDAYS;
        else if (unit == "Week")
            quantity = st.PAYPAKWEEKS;
        else if (unit == "Mile")
            quantity = st.PAYPAKMILEAGE;
        if (quantity.abs() > maxHours)
            return refuse("The number of " + std::string(unit) + "s for " + name +
                              " is larger than a timesheet line holds (99,999.99).|Nothing was applied.",
                          "Pay Package Not Applied");
        // A rate beyond what any amount holds is refused before it is taken to ten places.
        const bool rateFits = std::isfinite(item.RATE) && std::fabs(item.RATE) <= maxAmount.toDouble();
        const Decimal amount = rateFits ? lineMoney(quantity, item.RATE) : Decimal();
        // A rate that fits can still give too large an amount: 99,999.99 hours at 1,000,000,000 is
        // about ten times maxAmount. The zero used for an unfit rate never reaches a line, as this
        // test refuses it.
        if (!rateFits || amount.abs() > maxAmount)
            return refuse("The amount of " + name + " is larger than a timesheet line holds.|Nothing was applied.",
                          "Pay Package Not Applied");
        // REGHOURS takes the quantity whatever its unit: 120 miles at 0.655 are stored as 120 with
        // an AMOUNT of 78.60.
        d.REGHOURS = quantity;
        d.AMOUNT = amount;
        if (item.PAYTYPE == 0)
            d.RegEarnings = amount;

        // A job entered for the whole package overrides each item's own distribution; only the
        // cost code still comes from the item.
        if (!clipView(st.JobID.view()).empty()) {
            d.DETAILTYPE = "Job";
            d.JobID = st.JobID;
            d.CostCode = item.CostCode;
        } else {
            d.DETAILTYPE = item.DETAILTYPE;
            d.GLAccount = item.GLAccount;
            d.JobID = item.JobID;
            d.CostCode = item.CostCode;
        }
        // The type is settled before the employee's defaults are filled in, because it decides
        // whether the default account or the default job and cost code apply.
        if (d.DETAILTYPE.view().empty())
            d.DETAILTYPE = "G/L Account";
        if (d.DETAILTYPE == "G/L Account" && d.GLAccount.view().empty())
            d.GLAccount = PRE.DefaultAccount;
        if (d.DETAILTYPE == "Job") {
            if (d.JobID.view().empty())
                d.JobID = PRE.DefaultJob;
            if (d.CostCode.view().empty())
                d.CostCode = PRE.DefaultCostCode;
            if (!d.JobID.view().empty()) {
                Alias<JCHEADER> job(s);
                job.JOBID = d.JobID;
                if (get(job, JCH::KEYJOBID) == err::None && job.Closed != 0)
                    return refuse("Job " + d.JobID.str() + " is closed. No time can be charged to it.|Nothing was applied.",
                                  "Job Closed");
            }
        }

        // The employee's codes go on first, the pay type's may replace them below, and the state
        // rates are looked up last. Another order would leave rates that belong to codes no longer
        // on the line.
        CopyEmployeeTaxCodes(PRE, d);
        d.CertID = PRE.Certified;

        if (!payType) {
            d.RecordType = 6;
            salary = true;
        } else {
            const PROTHER& pro = *payType;
            d.RecordType = pro.TIMESHEETTYPE;
            d.OtherPayID = item.PAYTYPE;
            other = true;
            // A blank pay type code keeps the employee's code instead of erasing it.
            auto take = [](auto& field, std::string_view code) {
                if (!code.empty())
                    field = code;
            };
            // Only this record type takes codes from the pay type. A set exempt flag skips the
            // replacement, so the employee's codes stay.
            if (d.RecordType == 3) {
                if (!pro.EXEMPTWCOMP) {
                    take(d.WCID, pro.WCompCode.view());
                    take(d.WCState, stateCode(pro.WCSTATE));
                }
                if (!pro.EXEMPTLIABILITY) {
                    take(d.LiabID, pro.LiabCode.view());
                    take(d.LBState, stateCode(pro.LBSTATE));
                }
                if (!pro.EXEMPTSTATETAX)
                    take(d.State, stateCode(pro.TAXSTATE));
                if (!pro.EXEMPTSUTA)
                    take(d.UnempState, stateCode(pro.UNEMPSTATE));
                if (!pro.EXEMPTLOCALTAX) {
                    take(d.Locality, pro.Locality1.view());
                    take(d.Locality2, pro.Locality2.view());
                }
                if (pro.FRINGETABLE != 0)
                    d.FRTable = UShort(pro.FRINGETABLE);
                take(d.CertID, pro.CertID.view());
            }
            d.NOFRINGES = pro.NOFRINGES;
            d.NOSTANDARDDEDUCTIONS = pro.NODEDUCTIONS;
            d.NOVACATION = pro.NOVACATION;
            d.NOSICKPAY = pro.NOSICKPAY;
            d.NOPENSION = pro.NOPENSION;
            // Stored as the character code of the first letter, 0 when blank: "A" becomes 65.
            d.SPECIALTYPE = pro.SPECIALTYPE.view().empty() ? Byte(0) : Byte(pro.SPECIALTYPE.view()[0]);
        }

        // The rates of the codes now on the line; a code without a rate row leaves its rates at 0.
        LookupStateRates(s, d);
        lines.push_back(d);
    }

    if (!lines.empty()) {
        // The batch's counter is read and saved inside the same transaction as the lines, so
        // numbers and counter are kept or undone together.
        Transaction t(*s.database());
        if (t.begin({schemaOf<PRTIMDET>().table, schemaOf<PRBATCH>().table}) != err::None)
            return refuse("Another user is saving lines of this batch.  Press Proceed again in a moment.",
                          "Pay Package Not Applied");
        // Lines are numbered on from the batch's input-order counter, which keeps the new count.
        Alias<PRBATCH> prb(s);
        prb.BatchID = UShort(batch);
        const bool counted = batch != 0 && get(prb, PRB::KEYBATCHID) == err::None;
        // With a counter of 12, three lines get 13, 14 and 15, and 15 is saved back.
        int order = counted ? prb.GRIDLINECOUNTER : 0;
        auto& PRTD = s.buffer<PRTIMDET>();
        for (auto& d : lines) {
            // The lines go through the session's own PRTIMDET buffer, so its former content is
            // lost and the last line tried remains in it.
            PRTD = d;
            PRTD.DetailID = 0;
            PRTD.InputOrder = Short(++order);
            if (add(On<PRTIMDET>(s)) != err::None) {
                // The error text is taken before the rollback, so that it tells of the failed add.
                const std::string text = errorText(s) + " Inserting PRTimDet";
                t.rollback();
                message(s, text, "", Icon::Hand);
                return out;
            }
        }
        if (counted) {
            prb.GRIDLINECOUNTER = Short(order);
            if (put(prb) != err::None) {
                const std::string text = errorText(s) + " Saving PRBatch";
                t.rollback();
                message(s, text, "", Icon::Hand);
                return out;
            }
        }
        if (t.commit() != err::None) {
            message(s, errorText(s) + " Inserting PRTimDet", "", Icon::Hand);
            return out;
        }
        out.lines = int(lines.size());
    }
    // Also reached when the package has no items or all were skipped: written is then true with no
    // lines added and a result of 0.
    out.written = true;
    // 1 for items without a pay type, 2 for items with one, 3 when both were applied.
    st.PayPakResult = (salary ? 1 : 0) + (other ? 2 : 0);
    if (!out.skipped.empty()) {
        std::string names;
        for (auto& n : out.skipped)
            names += "|    " + n;
        message(s, "These pay items were not applied, as their pay types no longer exist:" + names,
                "Pay Items Skipped", Icon::Exclamation);
    }
    return out;
}

} // namespace tespr
