// The form of one other pay type: its name, account or cost code, kind, exemptions, special withholding
// and the defaults a timesheet line of the type starts from. The built-in types are partly locked.
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "setup/paytables/PayTables.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PRLIAB.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// Edits one other pay type in the session's shared buffer, opening with more or less of the form
// locked according to the type's name, tip flag and kind. Code fields share one lookup builder
// that ties a field to its table, its picker and an existence check. Choosing the kind sets or
// clears the exemption flags and locks or unlocks the related controls at once. On saving,
// placeholder states are blanked first, then the required fields and reserved names are tested,
// and only a stored row is logged. The copy taken at the start decides whether a change is worth a
// log line.
constexpr const char* otherPayArea = "Setup Payroll Other Pay Types";

// "None" is stored as the two characters "No" the field keeps of it, and blanked at OK.
const std::vector<std::string> stateChoices = {
    "None", "AB", "AL", "AK", "AZ", "AR", "BC", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL",
    "IN", "IA", "KS", "KY", "LA", "MB", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NB", "NE", "NL",
    "NS", "NT", "NU", "NV", "NH", "NJ", "NM", "NY", "NC", "ND", "OH", "OK", "ON", "OR", "PA", "PE", "PR",
    "QC", "RI", "SC", "SD", "SK", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "YT", "OS"};

// A code of one of this library's code tables, with the table's picker opened through the procedure table.
template <class R, class F, class M>
Lookup codeOf(F& field, M R::*code, KeyRef<R> key, const char* picker)
{
    // The three steps share the table's buffer: the picker loads the field's code into it, the
    // called procedure works on it, and take copies the code back. The field is held by reference
    // and has to outlive the lookup.
    Lookup l;
    l.picker = [&field, code, picker](Session& s) {
        // Loading the current code before the call gives the picker the field's value to start
        // from.
        s.buffer<R>().*code = static_cast<M>(field);
        callProcedure(s, picker);
    };
    l.exists = [&field, key](Session& s) {
        // The type of the field decides the branch at compile time. Text goes to the key check as
        // it stands, blank included, whereas a numeric 0 is accepted without reading the table.
        if constexpr (std::is_integral_v<F>) {      // a number of 0 names none
            return field == 0 || exists(s, key, static_cast<M>(field));
        } else {
            return exists(s, key, field);
        }
    };
    l.take = [&field, code](Session& s) { field = static_cast<F>(s.buffer<R>().*code); };
    return l;
}

} // namespace

// Lets a reader of a stored row treat the placeholder as blank: "No" gives an empty string and
// "OH" gives "OH". The comparison is with a capital N and small o, exactly what two characters of
// "None" leave.
std::string otherPayState(const Str<2>& state)
{
    return state == "No" ? std::string() : state.str();
}

namespace {

// Recognises a built-in type by its exact description or by the tip flag. The social security
// adjustment is not covered; the form tests for it separately because it is locked further.
bool builtInLocked(const PROTHER& p)
{
    return p.Description == "Taxable Other Pay" || p.Description == "Non-Taxable Other Pay" || p.Tips == 1;
}

} // namespace

void UpdatePROther(Session& s)
{
    auto& PRO = s.buffer<PROTHER>();
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;
    // A full copy taken before the form can touch the buffer, which is what the change log
    // compares against after the save.
    const PROTHER opened = PRO;

    FormWindow w(s, "UpdatePROther", "Update the PROther File");
    w.record(PRO).confirmDelete(false).okClosesView();    // the list asked before a delete
    w.captions("Adding an Other Pay Type", "Changing an Other Pay Type");
    w.help("html/SU_PR_Other_Pay_Types.htm#su_spopt_inserting_or_adding_an_other_pay_type").keepsPlace();
    w.history();
    w.remembers({"?PRO:Description", "?PRO:GLAccount", "?PRO:CostCode", "?PRO:Locality1", "?PRO:Locality2",
                 "?PRO:WCompCode", "?PRO:LiabCode", "?PRO:CertID"});
    // A new type starts as taxable, 3 being the value of that choice in the option below.
    w.onPrime([&PRO] { PRO.TIMESHEETTYPE = 3; });

    // The company record, read beside the caller's buffer (the setup window may hold unsaved edits in it).
    Alias<SYSTEMS> SYS(s);
    clear(On<SYSTEMS>(SYS));
    setStored(On<SYSTEMS>(SYS));
    next(SYS);
    // Falls back to the given word when the company has no title of its own: "PTO" gives "DO NOT
    // Accrue PTO", and a blank vacation title gives "DO NOT Accrue Vacation".
    auto titled = [](const Str<20>& title, const char* otherwise) {
        return std::string("DO NOT Accrue ") + (clipView(title.view()).empty() ? otherwise : title.str());
    };

    w.prompt("Description", "?DescriptionPrompt");
    w.entry("?PRO:Description", PRO.Description, "@s40");
    FieldCasePopup(w, "?PRO:Description", "PRO:Description");
    w.prompt("G/L Account", "?GLAccountPrompt");
    w.entry("?PRO:GLAccount", PRO.GLAccount, "@s12");
    w.lookup(ledgerAccount(PRO.GLAccount).on("?PRO:GLAccount"));
    // The prompt and its entry are separate controls, so both have to be hidden in the generic
    // product. The required-field message at save follows the same flag.
    w.prompt("Cost Code", "?CostCodePrompt").hide(generic);
    w.entry("?PRO:CostCode", PRO.CostCode, "@s14").hide(generic);
    w.option("?PRO:TIMESHEETTYPE", "Other Pay Type", PRO.TIMESHEETTYPE,
             {{"Taxable Other Pay", "3"}, {"Non-Taxable Other Pay", "4"}});

    // Controls added from here until the nesting ends belong to this group, which lets the locking
    // below address them through the group's name.
    auto& defaults = w.group("Timesheet Entry Defaults", "?DefaultsGroup");
    w.window().inside(&defaults);
    w.prompt("Tax State");
    w.dropList("?PRO:TAXSTATE", PRO.TAXSTATE, stateChoices);
    w.prompt("Unemployment State");
    w.dropList("?PRO:UNEMPSTATE", PRO.UNEMPSTATE, stateChoices);
    w.prompt("Locality 1");
    w.entry("?PRO:Locality1", PRO.Locality1, "@s5");
    // Both localities use the same table and picker, but each lookup is bound to its own field, so
    // a choice fills only the one it was opened from.
    w.lookup(codeOf(PRO.Locality1, &PRLOCAL::LocalID, PRLO::KEYLOCALID, "BROWSEPRLOCAL@F").on("?PRO:Locality1"))
        .withTip("Locality");
    w.prompt("Locality 2");
    w.entry("?PRO:Locality2", PRO.Locality2, "@s5");
    w.lookup(codeOf(PRO.Locality2, &PRLOCAL::LocalID, PRLO::KEYLOCALID, "BROWSEPRLOCAL@F").on("?PRO:Locality2"))
        .withTip("Locality");
    w.prompt("Workers Comp Code");
    w.entry("?PRO:WCompCode", PRO.WCompCode, "@s8");
    w.lookup(codeOf(PRO.WCompCode, &PRWC::WCID, PRWC_::KEYWCID, "BROWSEPRWC@F").on("?PRO:WCompCode"));
    w.prompt("Workers Comp State");
    w.dropList("?PRO:WCSTATE", PRO.WCSTATE, stateChoices);
    w.prompt("General Liability Code");
    w.entry("?PRO:LiabCode", PRO.LiabCode, "@s8");
    w.lookup(codeOf(PRO.LiabCode, &PRLIAB::LBID, PRL::KEYLBID, "BROWSEPRLIAB@F").on("?PRO:LiabCode"));
    w.prompt("General Liability State");
    w.dropList("?PRO:LBSTATE", PRO.LBSTATE, stateChoices);
    w.prompt("Certified Code", "?CertIDPrompt").hide(generic);
    w.entry("?PRO:CertID", PRO.CertID, "@s8").hide(generic);
    w.lookup(codeOf(PRO.CertID, &PRCERT::CertifiedID, PRC::KEYCERTIFIEDID, "BROWSEPRCERT@F").on("?PRO:CertID"));
    // The lookup brings its own button, named after the entry plus ":Lookup", so hiding the entry
    // is not enough.
    w.window().control("?PRO:CertID:Lookup").hide(generic);
    w.prompt("Fringe Benefit Table");
    w.entry("?PRO:FRINGETABLE", PRO.FRINGETABLE, "@n6b");
    // A table number of 0 means no fringe table and passes the check without a matching row.
    w.lookup(codeOf(PRO.FRINGETABLE, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, "BROWSEPRUNTABL@F")
                 .on("?PRO:FRINGETABLE"))
        .withTip("Union Table Identification Number");
    w.window().inside(nullptr);

    auto& exempt = w.group("Exempt from the following:", "?ExemptGroup");
    w.window().inside(&exempt);
    w.check("?PRO:EXEMPTFEDTAX", "Federal Tax", PRO.EXEMPTFEDTAX);
    w.check("?PRO:EXEMPTSTATETAX", "State Tax", PRO.EXEMPTSTATETAX);
    w.check("?PRO:EXEMPTLOCALTAX", "Local Tax", PRO.EXEMPTLOCALTAX);
    // Railroad payroll withholds Tiers I and II in place of social security.
    w.check("?PRO:EXEMPTSOCIALSECURITY", SYS.PAYROLLTYPE == 1 ? "Tiers I && II" : "Social Security",
            PRO.EXEMPTSOCIALSECURITY);
    w.check("?PRO:EXEMPTMEDICARE", "Medicare", PRO.EXEMPTMEDICARE);
    w.check("?PRO:EXEMPTFUTA", "Federal Unemployment", PRO.EXEMPTFUTA);
    w.check("?PRO:EXEMPTSUTA", "State Unemployment", PRO.EXEMPTSUTA);
    w.check("?PRO:EXEMPTSDI", "State Disability", PRO.EXEMPTSDI);
    w.check("?PRO:EXEMPTWCOMP", "Workers Comp", PRO.EXEMPTWCOMP);
    w.check("?PRO:EXEMPTLIABILITY", "General Liability", PRO.EXEMPTLIABILITY);
    w.window().inside(nullptr);

    w.option("?PRO:SPECIALTYPE", "Special Pay Considerations", PRO.SPECIALTYPE,
             {{"No Special Withholding Considerations", "N"},
              {"Calculate Withholding based on Projected Wages", "C"},
              {"Specify Withholding Amount", "S"}});
    w.check("?PRO:NOFRINGES", "DO NOT Calculate Union Fringe Benefits", PRO.NOFRINGES);
    w.check("?PRO:NODEDUCTIONS", "DO NOT Calculate Standard Deductions", PRO.NODEDUCTIONS);
    w.check("?PRO:NOVACATION", titled(SYS.VacationTitle, "Vacation"), PRO.NOVACATION);
    w.check("?PRO:NOSICKPAY", titled(SYS.SickTitle, "Sick Pay"), PRO.NOSICKPAY);
    w.check("?PRO:NOPENSION", titled(SYS.PensionTitle, "Pension Pay"), PRO.NOPENSION);
    // Sends the window an F1 key event, so the button and the key take the same path to the help
    // page.
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // What a non-taxable type or a built-in one may not change.
    const std::vector<std::string> lockedByKind = {"?DefaultsGroup", "?ExemptGroup", "?PRO:SPECIALTYPE",
                                                   "?PRO:NOFRINGES", "?PRO:NODEDUCTIONS", "?PRO:NOVACATION",
                                                   "?PRO:NOSICKPAY", "?PRO:NOPENSION"};
    // Turns the listed controls off or back on together. It serves both the state at opening and
    // later changes of kind, so it has to be able to undo itself.
    auto lockKind = [&](bool on) {
        for (auto& use : lockedByKind)
            w.window().control(use).disable(on);
    };
    const int request = s.GLOBALREQUEST;     // the window takes it when it opens
    // Locks are worked out only when an existing type is changed; a new one opens with everything
    // available.
    if (request == ChangeRecord) {
        // This type is recognised by its name alone, so the text has to match the stored
        // description exactly.
        const bool social = PRO.Description == "Social Security Withholding Adjustment";
        if (builtInLocked(PRO) || social) {
            lockKind(true);
            for (auto use : {"?DescriptionPrompt", "?PRO:Description", "?PRO:TIMESHEETTYPE"})
                w.window().control(use).disable();
            // A type locked by the first test keeps its ledger account open, such as one with the
            // tip flag. The social security adjustment without that flag loses the account and its
            // lookup button as well.
            if (!builtInLocked(PRO))
                for (auto use : {"?GLAccountPrompt", "?PRO:GLAccount", "?PRO:GLAccount:Lookup"})
                    w.window().control(use).disable();
        } else if (PRO.TIMESHEETTYPE == 4) {
            // Only the dependent controls are locked. The kind itself stays available, so
            // switching it to 3 unlocks them again.
            lockKind(true);
        }
    }

    // The kind takes effect as it is chosen: non-taxable pay is exempt from everything and carries no
    // fringes or deductions.
    w.after(EventKind::Accepted, "?PRO:TIMESHEETTYPE", [&](const UiEvent&) {
        // Any value other than the two choices leaves the flags and locks as they are.
        if (PRO.TIMESHEETTYPE != 3 && PRO.TIMESHEETTYPE != 4)
            return Proceed;
        const Byte on = PRO.TIMESHEETTYPE == 4 ? 1 : 0;
        // The flags are overwritten in both directions: choosing 4 sets all twelve to 1, and
        // choosing 3 clears them, including exemptions ticked by hand. The vacation, sick and
        // pension flags are not in the list and keep their values, though their boxes are locked
        // with the rest.
        for (Byte* flag : {&PRO.EXEMPTFEDTAX, &PRO.EXEMPTSTATETAX, &PRO.EXEMPTLOCALTAX, &PRO.EXEMPTSDI,
                           &PRO.EXEMPTFUTA, &PRO.EXEMPTSUTA, &PRO.EXEMPTWCOMP, &PRO.EXEMPTLIABILITY,
                           &PRO.EXEMPTSOCIALSECURITY, &PRO.EXEMPTMEDICARE, &PRO.NOFRINGES, &PRO.NODEDUCTIONS})
            *flag = on;
        lockKind(on == 1);
        return Proceed;
    });

    w.beforeSave([&] {
        // Comes before the tests, so the states are blanked in the buffer even when the save is
        // then refused.
        for (Str<2>* state : {&PRO.TAXSTATE, &PRO.UNEMPSTATE, &PRO.WCSTATE, &PRO.LBSTATE})
            if (*state == "No")
                *state = "";
        // A missing description gives no message, only a beep if beeps are on, and the cursor goes
        // to the field.
        if (clipView(PRO.Description.view()).empty()) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            w.window().select("?PRO:Description");
            return Refuse;
        }
        // One of the two is enough. The generic product hides the cost code, so its message asks
        // for the account alone, although a cost code already in the record still satisfies the
        // test.
        if (clipView(PRO.GLAccount.view()).empty() && clipView(PRO.CostCode.view()).empty()) {
            message(s, generic ? "Please enter a default G/L Account." :
                                 "Please enter either a default G/L Account|or a default Cost Code.",
                    "Required Field", Icon::Information);
            w.window().select("?PRO:GLAccount");
            return Refuse;
        }
        // Applies to inserts as well as changes, so a new type cannot take either reserved name.
        // Types locked for other reasons, such as the tip flag, can still be saved.
        if (PRO.Description == "Taxable Other Pay" || PRO.Description == "Non-Taxable Other Pay") {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s, "This Other Pay type cannot be saved.", "Cannot Save", Icon::Exclamation);
            w.window().select("?PRO:Description");
            return Refuse;
        }
        return Proceed;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        // An insert is logged unconditionally, a change only if the record's image differs from
        // the opening copy. Pressing OK with nothing altered therefore adds no line, but a state
        // blanked from "No" during the save counts as a difference.
        if (w.request() == InsertRecord)
            logActivity(s, otherPayArea, "Added Other Pay Type: " + PRO.Description.str());
        else if (w.request() == ChangeRecord && toImage(opened) != toImage(PRO))
            logActivity(s, otherPayArea, "Changed Other Pay Type: " + PRO.Description.str());
    });
    entryEditMenu(w);
    // Comes last because the handlers above have to be in place before the form starts, and they
    // use locals that stay alive while it runs.
    w.run();
}

} // namespace tespr
