// One deduction or employer-accrual line of a handwritten check: the deduction chosen from every PRDED
// entry in file order, and the amount typed. Nothing is computed here.
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

namespace {

struct HandCheckDeduction {
    std::string description;   // 25
    std::string kind;          // "Deduction" or "Accrual"
    bool accrual = false;
    UShort number = 0;
};

std::vector<HandCheckDeduction> deductionsInFileOrder(Session& s)
{
    std::vector<HandCheckDeduction> out;
    Alias<PRDED> d(s);
    clear(d);
    setStored(On<PRDED>(d));
    while (next(d) == err::None)
        out.push_back({clip(d.DESCRIPTION.view()), d.ACCRUAL == 1 ? "Accrual" : "Deduction", d.ACCRUAL == 1,
                       d.DEDNUMBER});
    return out;
}

} // namespace

void UpdatePRHCkDet(Session& s)
{
    auto& PRHCD = s.buffer<PRHCKDET>();
    const PRTIMHD check = s.buffer<PRTIMHD>();

    const std::vector<HandCheckDeduction> deductions = deductionsInFileOrder(s);
    std::vector<std::string> choices;
    for (const auto& d : deductions)
        choices.push_back(d.description);

    FormWindow w(s, "UpdatePRHCkDet", "Update the PRHCkDet File");
    w.record(PRHCD).okClosesView();
    w.captions("Adding a Deduction", "Changing a Deduction");
    w.help("html/PR_Hand_and_Voided_Checks.htm#pr_hc_insert_or_change_a_deduction").keepsPlace();
    w.history();

    // The list shows the line's deduction; a new line starts with none chosen.
    std::string shown;
    for (const auto& d : deductions)
        if (d.number == PRHCD.DEDNUMBER && PRHCD.DEDNUMBER != 0) {
            shown = d.description;
            break;
        }

    w.onPrime([&] {
        PRHCD.TIMESHEETID = check.TimesheetID;
        PRHCD.EmployeeID = check.EmployeeID;
        shown.clear();
    });

    w.prompt("Deduction", "?PROMPT3");
    auto& list = w.dropList("?PRD:DESCRIPTION", shown, choices);
    list.columns = {{.header = "Description", .width = 100, .picture = "@s25"},
                    {.header = "Kind", .width = 40, .picture = "@s10"}};
    for (const auto& d : deductions)
        list.rows.push_back({Cell{.text = d.description}, Cell{.text = d.kind}});
    w.prompt("Amount", "?PRHCD:AMOUNT:PROMPT");
    w.entry("?PRHCD:AMOUNT", PRHCD.AMOUNT, "@n-13.2b").withTip("Timesheet Amount");
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?Help", "&Help");

    // Choosing a deduction names the line after it. The line's own deduction stays when two share a name.
    w.onAccepted("?PRD:DESCRIPTION", [&] {
        const HandCheckDeduction* chosen = nullptr;
        for (const auto& d : deductions)
            if (d.description == shown && (!chosen || d.number == PRHCD.DEDNUMBER))
                chosen = &d;
        if (chosen) {
            PRHCD.DESCRIPTION = chosen->description;
            PRHCD.DEDNUMBER = chosen->number;
        }
        return Proceed;
    }, false);

    // OK wants an amount first, then a deduction; neither refusal says anything.
    w.before(EventKind::Accepted, w.okButtonUse(), [&](const UiEvent&) {
        if (w.request() == ViewRecord)
            return Proceed;
        if (PRHCD.AMOUNT == Decimal(0)) {
            w.window().select("?PRHCD:AMOUNT");
            return Refuse;
        }
        if (clip(shown).empty()) {
            w.window().select("?PRD:DESCRIPTION");
            return Refuse;
        }
        // The line belongs to the check's employee, whatever it carried before.
        PRHCD.EmployeeID = check.EmployeeID;
        return Proceed;
    });

    w.run();
}

} // namespace tespr
