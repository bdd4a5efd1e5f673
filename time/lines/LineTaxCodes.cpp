// "Update Default Values": the tax and accrual codes of a line, changed in place (a line form's PRTIMDET
// buffer or a grid row). The caller saves the line, so there is no Cancel: whatever is changed stays.
// A changed code brings its rates along (state rates, prevailing rates of a certified craft).
#include <functional>
#include <map>
#include <utility>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRCTDET.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesmisc/Tesmisc.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeLookup.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

} // namespace

// Builds one window whose entries are bound by reference to the line passed in, so an accepted
// value is in the line at once and nothing is copied back at the end. The helper lambdas build the
// entries and tie a rate rule to some of them. A typed code runs its rule when the field is
// accepted, and a code chosen through the lookup button runs it after the pick. The job's billing
// craft table is put in the session before the window is built. The handCheck flag decides which
// rules are wired and which pay and withheld fields appear.
void EditLineTaxCodes(Session& s, PRTIMDET& PRTD, const TaxCodesWindow& where)
{
    const LineRuleVariant variant = lineVariant::taxCodes();

    // The pickers work on the line's job: the billing craft picker lists the crafts of its craft table.
    dataArguments(s).JOBFIELD = PRTD.JobID.str();
    {
        Alias<JCHEADER> job(s);
        job.JOBID = PRTD.JobID;
        const bool known = !PRTD.JobID.empty() && get(job, JCH::KEYJOBID) == err::None;
        // The slot is filled on each opening, with an empty craft table when the job is blank or
        // not on file, so the picker never keeps the table of a line edited earlier.
        s.slot<JobCraftPick>() = {PRTD.JobID.str(), known ? clip(job.BillingCraftTable.view()) : std::string()};
    }

    FormWindow w(s, where.procedure, "Update Default Values");
    w.keepsPlace();
    w.help(where.help);
    // Closing the window any way keeps the changes: there is nothing to cancel.
    w.button("?Cancel", "Cancel").hide();

    // A state rate that cannot be read is reported with the runtime's text; the line's rates stay.
    auto stateRates = [&](void (*lookup)(Session&, PRTIMDET&, const LineRuleVariant&), bool blank) {
        // Without its code or state there is no record to read, so the lookup is skipped and the
        // rates already on the line stay as they are.
        if (blank)
            return;
        lookup(s, PRTD, variant);
        if (errorCode(s) != 0)
            message(s, errorText(s), "");
    };
    auto unemployment = [&] { stateRates(LookupUnemploymentRates, PRTD.UnempState.empty()); };
    // Compensation needs both halves of its key: a code entered while the state is blank reads
    // nothing, and the state entered afterwards triggers the read. Liability works the same way.
    auto compensation = [&] { stateRates(LookupCompensationRates, PRTD.WCID.empty() || PRTD.WCState.empty()); };
    auto liability = [&] { stateRates(LookupLiabilityRates, PRTD.LiabID.empty() || PRTD.LBState.empty()); };
    // Unlike the state rates, this has no blank test, so emptying the craft runs the rule too.
    // Prevailing rates only raise: a line rate of 30.00 stays above a prevailing 28.00.
    auto prevailing = [&] { ApplyPrevailingRates(s, PRTD, variant); };
    // The localities listed are those of the line's tax state, handed to the picker as a value.
    auto localitiesOfState = [&] {
        // Filled just before the locality picker opens, so it follows a tax state changed in this
        // window. A blank state gives an empty list.
        localityPickerStates(s) = PRTD.State.empty() ? std::vector<std::string>{}
                                                      : std::vector<std::string>{PRTD.State.str()};
    };

    auto field = [&](const char* caption, const char* use, auto& value, const char* picture) -> Control& {
        w.prompt(caption, std::string(use) + ":Prompt");
        return w.entry(use, value, picture);
    };
    // The rates a code brings run when the field is accepted, and after a pick from its lookup button.
    std::map<std::string, bool> pickedBy;
    // Only notes that a pick was made; the rule itself waits for the lookup button's handler
    // below.
    auto picked = [&](const char* use) { return [&pickedBy, use] { pickedBy[use] = true; }; };
    auto followed = [&](const char* use, std::function<void()> rule) {
        // A field without a rule gets no handlers, which is how the tax state and the handwritten
        // check's unemployment state bring no rates.
        if (!rule)
            return;
        w.onAccepted(use, [&pickedBy, use, rule] {
            // Drops a pick not yet used, because the rule runs here on the current value and must
            // not run a second time from the lookup button.
            pickedBy[use] = false;
            rule();
            return Proceed;
        }, false);
        w.after(EventKind::Accepted, std::string(use) + ":Lookup", [&pickedBy, use, rule](const UiEvent&) {
            // The flag is read and reset in one step, so a lookup closed without a pick leaves the
            // rates alone and one pick runs the rule once.
            if (std::exchange(pickedBy[use], false))
                rule();
            return Proceed;
        });
    };
    auto state = [&](const char* caption, const char* use, Str<2>& value, std::function<void()> rule = {}) {
        field(caption, use, value, "@s2").upper();
        w.lookup(codeLookup(value, &PRSTATE::StateID, PRS::KEYSTATEID, tableProcedure("BROWSEPRSTATE@F"), {.picked = picked(use)}).on(use));
        followed(use, rule);
    };
    auto locality = [&](const char* caption, const char* use, Str<5>& value) {
        field(caption, use, value, "@s5").upper();
        w.lookup(codeLookup(value, &PRLOCAL::LocalID, PRLO::KEYLOCALID, tableProcedure("BROWSEPRLOCAL@F"), {.beforePick = localitiesOfState})
                     .on(use));
    };
    auto rate = [&](const char* caption, const char* use, double& value) {
        w.prompt(caption, std::string(use) + ":Prompt");
        realEntry(w, use, value, "@n10.5~%~b");
    };

    if (where.handCheck) {
        w.group("Pay Rates && Tax Codes");
        w.prompt("Regular Rate", "?PRTD:REGRATE:Prompt");
        realEntry(w, "?PRTD:REGRATE", PRTD.REGRATE, "@n6.2b");
        w.prompt("Overtime Rate", "?PRTD:OVTRATE:Prompt");
        realEntry(w, "?PRTD:OVTRATE", PRTD.OVTRATE, "@n6.2b");
        w.onAccepted("?PRTD:OVTRATE", [&] {
            // Example: with a regular rate of 20.00, typing 0.15 gives 20.00 x 0.15 x 10 = 30.00,
            // time and a half. Both bounds are exclusive, so 0.01 and 1.00 stay as typed, as does
            // a full rate such as 30.00.
            if (PRTD.OVTRATE > 0.01 && PRTD.OVTRATE < 1.0)
                PRTD.OVTRATE = PRTD.REGRATE * PRTD.OVTRATE * 10;
            return Proceed;
        }, false);
    }
    state("&Tax Withholding State", "?PRTD:State", PRTD.State);
    if (where.handCheck)
        state("&Unemployment State", "?PRTD:UnempState", PRTD.UnempState);
    else
        state("&Unemployment State", "?PRTD:UnempState", PRTD.UnempState, unemployment);
    locality("Locality &1", "?PRTD:Locality", PRTD.Locality);
    locality("Locality &2", "?PRTD:Locality2", PRTD.Locality2);
    field("&Certified", "?PRTD:CertID", PRTD.CertID, "@s8").upper();
    w.lookup(codeLookup(PRTD.CertID, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, tableProcedure("BROWSEPRCERT@F"), {.picked = picked("?PRTD:CertID")})
                 .on("?PRTD:CertID"));
    if (!where.handCheck)
        followed("?PRTD:CertID", prevailing);
    // Runs after the certified entry, prompt and lookup button are made, since it finds them by
    // name. A name the window does not have is passed over.
    if (genericVariant(s) != 0)
        for (const char* use : {"?PRTD:CertID", "?PRTD:CertID:Prompt", "?PRTD:CertID:Lookup"})
            if (auto* c = w.window().find(use))
                c->hide();
    field("&Fringe Table", "?PRTD:FRTable", PRTD.FRTable, "@n_6b");
    w.lookup(codeLookup(PRTD.FRTable, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, tableProcedure("BROWSEPRUNTABL@F")).on("?PRTD:FRTable"));
    field("&Billing Craft Code", "?PRTD:BillingCraftCode", PRTD.BillingCraftCode, "@s5").upper();
    w.lookup(codeLookup(PRTD.BillingCraftCode, &PRCTDET::Craft, PRCTD::KEYCRAFT, tableProcedure("BROWSEPRCTDET@F"))
                 .on("?PRTD:BillingCraftCode"));

    w.group("Workers Comp");
    field("&WC Code", "?PRTD:WCID", PRTD.WCID, "@s8").upper();
    w.lookup(codeLookup(PRTD.WCID, &PRWC::WCID, PRWC_::KEYWCID, tableProcedure("BROWSEPRWC@F"), {.picked = picked("?PRTD:WCID")}).on("?PRTD:WCID"));
    followed("?PRTD:WCID", compensation);
    state("State", "?PRTD:WCState", PRTD.WCState, compensation);
    rate("Employer Rate", "?PRTD:WCEMPLRRATE", PRTD.WCEMPLRRATE);
    rate("Employee Rate", "?PRTD:WCEMPLERATE", PRTD.WCEMPLERATE);

    w.group("Liability");
    field("&Liab Code", "?PRTD:LiabID", PRTD.LiabID, "@s8").upper();
    w.lookup(codeLookup(PRTD.LiabID, &PRLIAB::LBID, PRL::KEYLBID, tableProcedure("BROWSEPRLIAB@F"), {.picked = picked("?PRTD:LiabID")}).on("?PRTD:LiabID"));
    followed("?PRTD:LiabID", liability);
    state("State", "?PRTD:LBState", PRTD.LBState, liability);
    rate("Employer Rate", "?PRTD:LBEMPLRRATE", PRTD.LBEMPLRRATE);
    rate("Employee Rate", "?PRTD:LBEMPLERATE", PRTD.LBEMPLERATE);

    if (where.handCheck) {
        // The shared code above has already built the employee rate entries, so they are hidden
        // here with their prompts; the line keeps the values they hold.
        for (const char* use : {"?PRTD:WCEMPLERATE", "?PRTD:LBEMPLERATE"}) {
            w.window().control(use).hide();
            w.window().control(std::string(use) + ":Prompt").hide();
        }
        w.group("Employee Paid Amounts");
        w.prompt("State Unemployment", "?PRTD:SUTAWITHHELD:Prompt");
        w.entry("?PRTD:SUTAWITHHELD", PRTD.SUTAWITHHELD, "@n-21.2b");
        w.prompt("Workers Comp", "?PRTD:WCWITHHELD:Prompt");
        w.entry("?PRTD:WCWITHHELD", PRTD.WCWITHHELD, "@n-21.2b");
        w.prompt("General Liability", "?PRTD:LBWITHHELD:Prompt");
        w.entry("?PRTD:LBWITHHELD", PRTD.LBWITHHELD, "@n-21.2b");
    }

    // The handlers capture this function's locals by reference, so they are valid only while this
    // call runs. Its result is not needed, as every way of closing keeps the edits.
    w.run();
}

} // namespace tespr
