// The form of one certified payroll code with its default timesheet rates.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "setup/paytables/Crafts.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRCERT.h"

namespace tespr {

namespace {

// Compares the five fields this form edits, so that saving a change with nothing altered writes no
// log entry. A field added to the form belongs here too, or a change to it alone goes unlogged.
bool sameCode(const PRCERT& a, const PRCERT& b)
{
    return a.CertifiedID == b.CertifiedID.view() && a.Description == b.Description.view() &&
           a.REGULARRATE == b.REGULARRATE && a.OVERTIMERATE == b.OVERTIMERATE && a.PREMIUMRATE == b.PREMIUMRATE;
}

} // namespace

void UpdatePRCert(Session& s)
{
    auto& PRC = s.buffer<PRCERT>();
    // A copy, because the entries write straight into the buffer; by the time of the save the
    // buffer holds only the new values.
    const PRCERT opened = PRC;
    FormWindow w(s, "UpdatePRCert", "Update the PRCert File");
    w.record(PRC).confirmDelete(false);   // the list has asked already
    codeForm(w, {.addAction = "Adding a Certified Code",
                 .changeAction = "Changing a Certified Code",
                 .detail = PRC.Description.str(),
                 .help = "html/PR_Certified_Payroll_Codes.htm#pr_insert_or_change_a_certified_payroll_code",
                 .remembered = {"?PRC:CertifiedID", "?PRC:Description"}});

    w.prompt("Certified Code:");
    w.entry("?PRC:CertifiedID", PRC.CertifiedID);
    w.prompt("Description:");
    w.entry("?PRC:Description", PRC.Description);
    FieldCasePopup(w, "?PRC:Description", "PRC:Description");
    w.group("Default Rates for Timesheet Entry");
    w.prompt("Regular Rate:");
    realEntry(w, "?PRC:REGULARRATE", PRC.REGULARRATE, "@n7.3b");
    w.prompt("Overtime Rate:");
    realEntry(w, "?PRC:OVERTIMERATE", PRC.OVERTIMERATE, "@n7.3b");
    // Just the prompt and the entry are disabled; accepting a regular rate still fills a zero
    // premium rate.
    const bool premium = s.slot<PremiumTracking>().TRACKPREMIUM == 1;
    w.prompt("Premium Rate:", "?PremiumPrompt").disable(!premium);
    realEntry(w, "?PRC:PREMIUMRATE", PRC.PREMIUMRATE, "@n7.3b").disable(!premium);
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // A small figure is shorthand for a multiple of the regular rate: .15 means one and a half times.
    auto multiple = [&PRC](double& rate) {
        // With a regular rate of 20.00, .15 becomes 20.00 * .15 * 10 = 30.00 and .2 becomes 40.00.
        // Both bounds are exclusive, so 0, 0.01 and 1.00 stay as typed. The product replaces the
        // shorthand, so a later change of the regular rate does not recalculate it.
        if (rate > 0.01 && rate < 1.00)
            rate = PRC.REGULARRATE * rate * 10;
        return Proceed;
    };
    w.onAccepted("?PRC:OVERTIMERATE", [&] { return multiple(PRC.OVERTIMERATE); }, false);
    w.onAccepted("?PRC:PREMIUMRATE", [&] { return multiple(PRC.PREMIUMRATE); }, false);
    w.onAccepted("?PRC:REGULARRATE", [&PRC] {
        // Only a zero rate is filled, which keeps figures already entered: a regular rate of 20.00
        // gives 30.00 overtime and 40.00 premium, and changing it to 22.00 afterwards leaves both
        // alone.
        if (PRC.OVERTIMERATE == 0)
            PRC.OVERTIMERATE = PRC.REGULARRATE * 1.5;
        if (PRC.PREMIUMRATE == 0)
            PRC.PREMIUMRATE = PRC.REGULARRATE * 2.0;
        return Proceed;
    }, false);

    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        const std::string what = "Certified Code (" + clip(PRC.CertifiedID.view()) + ") " + PRC.Description.str();
        if (w.request() == InsertRecord)
            logActivity(s, "PR Certified Codes", "Added " + what);
        else if (w.request() == ChangeRecord && !sameCode(opened, PRC))
            logActivity(s, "PR Certified Codes", "Changed " + what);
    });
    w.run();
}

} // namespace tespr
