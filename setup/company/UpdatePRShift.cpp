// The form of one shift differential: its code, name and how it changes the worker's rates. The amounts
// and the percent the chosen type does not use are only hidden, and are saved as they are.
#include <string>

#include "core/library/Library.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "suite/tesdata/PRSHIFT.h"

namespace tespr {

namespace {

// Edits the row held in the session's PRSHIFT buffer through a form whose entries are bound
// straight to that buffer. The adjustment type decides which amount or percent controls show, once
// before the form runs and again whenever the user picks a type. A save must first pass the check
// for a filled ID and description; after the row is stored, an add or a real change goes to the
// activity log under this area. The hooks capture locals by reference, so they must not be kept
// beyond the end of UpdatePRShift.
constexpr const char* shiftArea = "Setup Payroll Postings & Paychecks";

std::string shiftName(const PRSHIFT& r)
{
    return "Shift (" + clip(r.ShiftID.view()) + ") " + r.Description.str();
}

} // namespace

void UpdatePRShift(Session& s)
{
    auto& PRSH = s.buffer<PRSHIFT>();
    // Taken before the form can touch the buffer, as the entries write into the same row; taken
    // later, it could already hold the user's edits and hide a change from the log.
    const std::string opened = toImage(PRSH);

    FormWindow w(s, "UpdatePRShift", "Update the PRShift File");
    w.record(PRSH).confirmDelete(false).okClosesView();   // the list asked before a delete
    w.captions("Adding a Shift Differential", "Changing a Shift Differential");
    w.keepsPlace();
    w.window().helpTopic = "UpdatePRShift";
    w.history(Key::CtrlH);
    w.remembers({"?PRSH:ShiftID", "?PRSH:Description"});

    w.prompt("Shift ID");
    w.entry("?PRSH:ShiftID", PRSH.ShiftID, "@s5");
    w.prompt("Description");
    w.entry("?PRSH:Description", PRSH.Description, "@s50");
    FieldCasePopup(w, "?PRSH:Description", "PRSH:Description");
    // The stored values 0, 1 and 2 are also what the layout code tests, so a new choice here needs
    // its own case there.
    w.option("?PRSH:TYPE", "Wage Adjustment Type", PRSH.TYPE,
             {{"Additional Amount per Hour", "0"}, {"Additional Percent", "1"}, {"Flat Hourly Rate", "2"}});
    w.prompt("", "?RegularPrompt");
    w.entry("?PRSH:REGULARAMOUNT", PRSH.REGULARAMOUNT, "@n-10.2b");
    w.prompt("", "?OvertimePrompt");
    w.entry("?PRSH:OVERTIMEAMOUNT", PRSH.OVERTIMEAMOUNT, "@n-10.2b");
    w.prompt("", "?PremiumPrompt");
    w.entry("?PRSH:PREMIUMAMOUNT", PRSH.PREMIUMAMOUNT, "@n-10.2b");
    w.prompt("Percent", "?PercentPrompt");
    realEntry(w, "?PRSH:PERCENT", PRSH.PERCENT, "@n10.4~%~b");
    w.button("?OK", "&OK").withTip("Accept data and close the window");
    w.button("?Cancel", "&Cancel").withTip("Cancel operation");

    auto layout = [&w, &PRSH] {
        // A type beyond the three choices matches no layout, so the controls are left exactly as
        // they stand.
        if (PRSH.TYPE > 2)
            return;
        auto& win = w.window();
        const bool percent = PRSH.TYPE == 1;
        for (auto use : {"?PercentPrompt", "?PRSH:PERCENT"})
            win.control(use).hide(!percent);
        const char* prompts[2][3] = {
            {"Amount to Add to Regular Rate", "Amount to Add to Overtime Rate", "Amount to Add to Premium Rate"},
            {"Regular Rate", "Overtime Rate", "Premium Rate"}};
        const char* fields[3][2] = {{"?RegularPrompt", "?PRSH:REGULARAMOUNT"},
                                    {"?OvertimePrompt", "?PRSH:OVERTIMEAMOUNT"},
                                    {"?PremiumPrompt", "?PRSH:PREMIUMAMOUNT"}};
        for (int i = 0; i < 3; ++i) {
            win.control(fields[i][0]).hide(percent);
            win.control(fields[i][1]).hide(percent);
            // The amount prompts are created blank and get their wording here. Type 2 makes the
            // comparison 1 and picks the second row: for i = 1 that is "Overtime Rate", while type
            // 0 gives "Amount to Add to Overtime Rate".
            if (!percent)
                win.control(fields[i][0]).text = prompts[PRSH.TYPE == 2][i];
        }
    };
    // Must follow the creation of the controls, which it finds by name, and is needed because the
    // handler below does not run until a type is accepted.
    layout();
    w.after(EventKind::Accepted, "?PRSH:TYPE", [&](const UiEvent&) {
        layout();
        return Proceed;
    });

    w.beforeSave([&] {
        // An ID of nothing but blanks counts as missing. The ID is tested first, so with both
        // fields blank the user is sent to the ID.
        if (clipView(PRSH.ShiftID.view()).empty()) {
            w.window().select("?PRSH:ShiftID");
            return Refuse;
        }
        if (clipView(PRSH.Description.view()).empty()) {
            w.window().select("?PRSH:Description");
            return Refuse;
        }
        return Proceed;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        // An add is logged whatever it holds; a change is logged when the row differs from the
        // image taken on opening, so OK on an untouched row writes nothing.
        if (w.request() == InsertRecord)
            logActivity(s, shiftArea, "Added " + shiftName(PRSH));
        else if (w.request() == ChangeRecord && toImage(PRSH) != opened)
            logActivity(s, shiftArea, "Changed " + shiftName(PRSH));
    });
    entryEditMenu(w);
    w.run();
}

} // namespace tespr
