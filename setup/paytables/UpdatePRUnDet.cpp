// The form of one fringe line of a union fringe table: how the fringe is earned, its rates, who pays it,
// the deduction that takes the employee's share and the payables vendor of the accrued liability.
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "suite/pickers/Pickers.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/NumberLookup.h"
#include "setup/paytables/Deductions.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNTABL.h"

namespace tespr {

namespace {

// What the form shows for one way of earning a fringe: the prompts of its rate entries, and
// whether the rates are percentages. Overtime and premium are given together or not at all, and
// applyType relies on that by testing overtime alone.
struct TypeLayout {
    const char* rate;
    const char* overtime;      // nullptr: one rate only
    const char* premium;
    bool percent;
};

// Maps the stored type letter to its prompts. "P", for example, gives three prompts and percent
// true, so applyType shows all three entries with a percent picture, while "F" gives one dollar
// amount.
TypeLayout layoutOf(std::string_view type)
{
    if (type == "W")
        return {"Rate per Regular Hour", "Rate per Overtime Hour", "Rate per Premium Hour", false};
    if (type == "F")
        return {"Amount per Pay Period", nullptr, nullptr, false};
    if (type == "P")
        return {"% of Gross for Reg Hours", "% of Gross for Ovt Hours", "% of Gross for Prem Hours", true};
    if (type == "R")
        return {"Percentage of Regular Rate", nullptr, nullptr, true};
    // Type "H" ends here, as does a blank or unknown type, so the form still has one rate entry to
    // show.
    return {"Rate per Hour", nullptr, nullptr, false};
}

// Whether another line of the same table already carries the line's fringe; read from the file, so that
// lines saved meanwhile by another window count too.
bool fringeOnAnotherLine(Session& s, const PRUNDET& l)
{
    // The search needs a record of its own: l is the form's buffer, and reading into that would
    // overwrite the line being edited and make it match itself.
    Alias<PRUNDET> a(s);
    set(a, PRUD::KEYTABLEID);
    // The whole file is read, not just one table's run of lines, so the table number has to be
    // compared on each record. The record number keeps a stored line from counting as its own
    // duplicate when it is saved again.
    while (next(a) == err::None)
        if (a.TABLEID == l.TABLEID && a.FRINGEID == l.FRINGEID && a.RECORDID != l.RECORDID)
            return true;
    return false;
}

// A picked code that does not fit the line's one-byte field would name another code: refused, and the
// field is left without one.
bool fitsByte(Session& s, unsigned long picked, const char* what)
{
    // Without this test a picked 300 would be cut to 44 (300 - 256) and silently name that code.
    // Zero passes, as it stands for no code.
    if (picked <= 255)
        return true;
    message(s, std::string(what) + " " + std::to_string(picked) + " cannot be used on a union fringe line.  Please choose "
                                  "one numbered 1 to 255.",
            std::string(what) + " Number Too Large", Icon::Exclamation);
    return false;
}

} // namespace

// Works on the session's shared line buffer. The caller sets the request beforehand and has the
// table's record in its buffer, because a new line takes its table number from there.
void UpdatePRUnDet(Session& s)
{
    auto& PRUD = s.buffer<PRUNDET>();
    const int request = s.GLOBALREQUEST;
    FormWindow w(s, "UpdatePRUnDet", "Update the PRUnDet File");
    w.record(PRUD);
    w.captions("Adding a Fringe Benefit", "Changing a Fringe Benefit");
    w.help("html/SU_Unions.htm#inserting_or_adding_a_fringe_benefit_screen").keepsPlace();
    w.history();
    w.onPrime([&] {
        PRUD.TYPE = "H";
        // Ties the new line to the table whose form opened this one; the table's list finds its
        // lines by this number.
        PRUD.TABLEID = s.buffer<PRUNTABL>().TABLEID;
    });

    // A new line takes the treatment of the fringe it is given from the dictionary.
    auto settle = [&] {
        // Changing a stored line keeps the treatment saved with it, even when its fringe number is
        // changed.
        if (w.request() != InsertRecord || PRUD.FRINGEID == 0)
            return;
        Alias<PRFRINGE> f(s);
        f.FRINGEID = PRUD.FRINGEID;
        // A number that is not in the dictionary leaves the line's settings as they are.
        if (get(f, PRF::KEYFRINGEID) != err::None)
            return;
        PRUD.PAIDBY = f.PAIDBY;
        PRUD.PAIDTOEMPLOYEE = f.PAIDTOEMPLOYEE;
        PRUD.TAXABLE = f.TAXABLE;
        PRUD.WORKERSCOMP = f.WORKERSCOMP;
        PRUD.WEEKLYHOURLIMIT = f.WeeklyHourLimit;
        PRUD.WEEKLYDOLLARLIMIT = f.WeeklyDollarLimit;
        // Only an employee-paid fringe hands its deduction number to the line.
        if (f.PAIDBY.view() == "Employee")
            PRUD.DEDNUMBER = f.DEDNUMBER;
    };

    w.prompt("Fringe ID");
    w.entry("?PRUD:FRINGEID", PRUD.FRINGEID, "@n3b");
    w.button("?PRUD:FRINGEID:Lookup", "...");
    w.add(ControlType::Text, "?FringeDescription");
    w.lookup({.field = "?PRUD:FRINGEID",
              .button = "?PRUD:FRINGEID:Lookup",
              .picker = [&PRUD](Session& s) { s.buffer<PRFRINGE>().FRINGEID = PRUD.FRINGEID; BrowsePRFringe(s); },
              .exists = [&PRUD](Session& s) { return exists(s, PRF::KEYFRINGEID, ULong(PRUD.FRINGEID)); },
              .take = [&](Session&) {
                  const ULong picked = s.buffer<PRFRINGE>().FRINGEID;
                  // The range test comes before the cast. A refused pick leaves zero, and settle
                  // then returns without copying anything.
                  PRUD.FRINGEID = fitsByte(s, picked, "Fringe") ? static_cast<Byte>(picked) : 0;
                  settle();
              },
              .description = "?FringeDescription",
              .describe = [&s, &PRUD] {
                  Alias<PRFRINGE> f(s);
                  f.FRINGEID = PRUD.FRINGEID;
                  if (PRUD.FRINGEID == 0)
                      return std::string();
                  if (int rc = get(f, PRF::KEYFRINGEID); rc != err::None) {
                      // A number without a dictionary entry just shows no description; any other
                      // read error is reported.
                      if (rc != err::RecordNotFound)
                          message(s, errorText(s) + " Reading PRFringe", "");
                      return std::string();
                  }
                  return f.Description.str();
              }});
    w.onAccepted("?PRUD:FRINGEID", [&] { settle(); w.primeFields(); return Proceed; }, false);

    // These letters are what the record stores. layoutOf tests them here, and fringeRateText and
    // typeName do so for the table form, so a new type has to be added to all of them.
    w.option("?PRUD:TYPE", "Type", PRUD.TYPE,
             {{"Hours Worked", "W"}, {"Hours Paid", "H"}, {"Flat Amount", "F"}, {"Percent of Gross", "P"},
              {"All Hours Times Percent of Regular Rate", "R"}});
    w.group("Miscellaneous");
    w.check("?PRUD:PAIDTOEMPLOYEE", "Paid To Employee in Cash", PRUD.PAIDTOEMPLOYEE);
    w.check("?PRUD:TAXABLE", "Taxable", PRUD.TAXABLE);
    w.check("?PRUD:WORKERSCOMP", "Subject to Workers Comp", PRUD.WORKERSCOMP);
    w.group("Rates");
    w.prompt("", "?RatePrompt");
    realEntry(w, "?PRUD:RATE", PRUD.RATE, "@n$-10.3b");
    w.prompt("", "?OvertimePrompt");
    realEntry(w, "?PRUD:OVERTIMERATE", PRUD.OVERTIMERATE, "@n$-10.3b");
    w.prompt("", "?PremiumPrompt");
    realEntry(w, "?PRUD:PREMIUMRATE", PRUD.PREMIUMRATE, "@n$-10.3b");
    // The stored words "Employer" and "Employee" are compared literally in settle and in the save
    // check, so they must stay the same in all three places.
    w.option("?PRUD:PAIDBY", "Paid By", PRUD.PAIDBY, {{"Paid by Employer", "Employer"}, {"Paid by Employee", "Employee"}});
    w.prompt("Deduction #", "?DeductionPrompt");
    numberLookup(w, "?PRUD:DEDNUMBER", PRUD.DEDNUMBER, "@n3b", BrowsePRDed, PRD::KEYDEDNUMBER, &PRDED::DEDNUMBER,
                 std::function<bool(UShort)>([&s](UShort n) { return fitsByte(s, n, "Deduction"); }));
    w.group("Payment of Accrued Liability");
    w.prompt("Vendor to be Paid");
    w.lookup(payablesVendor(PRUD.VENDORID, "@n_7b").on("?PRUD:VENDORID"));
    w.prompt("Batch ID");
    w.lookup(payablesBatch(PRUD.APBATCHID, "@n_6b").on("?PRUD:APBATCHID"));
    w.group("Weekly Limits");
    w.prompt("Hours");
    w.entry("?PRUD:WEEKLYHOURLIMIT", PRUD.WEEKLYHOURLIMIT, "@n-7.2b");
    w.prompt("Dollars");
    w.entry("?PRUD:WEEKLYDOLLARLIMIT", PRUD.WEEKLYDOLLARLIMIT, "@n-10.2b");
    // The button hands the window an F1 key event, so both ways of asking for help run the same
    // code.
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // The rate entries follow the type: their prompts, pictures and how many are asked for. Choosing a type
    // with one rate clears the other two; opening on such a line leaves them as stored.
    auto applyType = [&](bool chosen) {
        const TypeLayout t = layoutOf(PRUD.TYPE.view());
        auto& win = w.window();
        const char* picture = !t.percent ? "@n$-10.3b" : chosen ? "@n-10.3~%~b" : "@n10.3~%~b";
        win.control("?RatePrompt").text = t.rate;
        win.control("?OvertimePrompt").withText(t.overtime ? t.overtime : "").hide(!t.overtime);
        win.control("?PremiumPrompt").withText(t.premium ? t.premium : "").hide(!t.overtime);
        for (const char* use : {"?PRUD:RATE", "?PRUD:OVERTIMERATE", "?PRUD:PREMIUMRATE"})
            win.control(use).picture = picture;
        win.control("?PRUD:OVERTIMERATE").hide(!t.overtime);
        win.control("?PRUD:PREMIUMRATE").hide(!t.overtime);
        // Going from "W" with 2.50, 3.75 and 5.00 to "F" keeps 2.50 and zeroes the others, so no
        // hidden rate is saved. Going back to "W" does not restore them.
        if (chosen && !t.overtime) {
            PRUD.OVERTIMERATE = 0;
            PRUD.PREMIUMRATE = 0;
        }
    };
    w.onAccepted("?PRUD:TYPE", [&] { applyType(true); return Proceed; }, false);

    w.beforeSave([&] {
        // The checks run in turn and the first failure refuses the save and moves to the field to
        // correct. An employer-paid fringe needs a deduction only when it is taxable and not paid
        // in cash.
        if (PRUD.DEDNUMBER == 0) {
            const char* kind = nullptr;
            if (PRUD.PAIDBY.view() == "Employee")
                kind = "employee-paid";
            else if (PRUD.PAIDBY.view() == "Employer" && PRUD.TAXABLE == 1 && PRUD.PAIDTOEMPLOYEE == 0)
                kind = "taxable";
            if (kind) {
                message(s, std::string("Please supply the deduction number to be used for this ") + kind +
                               " fringe benefit.",
                        "Missing Deduction Number", Icon::Exclamation);
                w.window().select("?PRUD:DEDNUMBER");
                return Refuse;
            }
        }
        // Lines without a fringe number are not held to be duplicates of each other.
        if (PRUD.FRINGEID != 0 && fringeOnAnotherLine(s, PRUD)) {
            message(s, "Fringe number " + std::to_string(PRUD.FRINGEID) +
                           " already exists in this table.  Please choose another fringe number.",
                    "Duplicate Fringe", Icon::Exclamation);
            PRUD.FRINGEID = 0;
            // The number is cleared by code, so the description beside it has to be cleared here
            // as well.
            w.window().control("?FringeDescription").text.clear();
            w.window().select("?PRUD:FRINGEID");
            return Refuse;
        }
        // A vendor needs a batch, but a batch without a vendor is accepted.
        if (PRUD.VENDORID != 0 && PRUD.APBATCHID == 0) {
            message(s, "Please supply a batch number.", "Missing Batch Number", Icon::Information);
            w.window().select("?PRUD:APBATCHID");
            return Refuse;
        }
        return Proceed;
    });
    // The type's layout once the record is primed or read.
    w.onPrime([&] { applyType(false); });
    // Runs after the controls are added, since applyType looks them up by name. Passing false
    // keeps the stored rates untouched when a line is merely opened.
    if (request != InsertRecord)
        applyType(false);
    w.run();
}

} // namespace tespr
