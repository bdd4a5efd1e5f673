// A handwritten check in the crew's batch, entered through the handwritten check form as the batch window
// opens it: the carpenter paid a day on site by hand, with the day's distribution line to the salary
// account, his union dues as a deduction line and the taxes withheld; Recalc works out the net pay, Print
// Check prints the check on blank stock and OK keeps it.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "time/handchecks/HandChecks.h"

namespace tespr {

namespace {

constexpr UShort handCheckBatch = 1;
constexpr UShort handCheckEmployee = 101;
constexpr const char* handCheckNumber = "1001";
constexpr const char* handCheckAccount = "6000";
constexpr const char* handCheckHours = "8";
constexpr const char* handCheckWages = "322.00";   // 8 hours at the carpenter's 40.25
constexpr const char* handCheckDeduction = "Union Dues";
constexpr const char* handCheckDues = "9.66";
struct Withheld {
    const char* use;
    const char* amount;
};
constexpr Withheld handCheckTaxes[] = {{"?PRTH:FEDERAL", "32.20"},
                                       {"?PRTH:SOCSEC", "19.96"},
                                       {"?PRTH:MEDICARE", "4.67"},
                                       {"?PRTH:STATE", "6.44"}};

bool hasHandCheck(Session& s)
{
    // Once posted, the check is a posted transaction and no longer in the batch.
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        if (t.EmployeeID == handCheckEmployee && clip(t.CheckNo.view()) == handCheckNumber)
            return true;
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHEMPLOYEE))
        if (h.BatchID == std::string_view(std::to_string(handCheckBatch)) && h.EmployeeID == handCheckEmployee &&
            h.TYPE == std::string_view("H"))
            return true;
    return false;
}

// The period the check pays: that of the employee's timesheet in the batch, else the Saturday ending this week.
Date handCheckPeriodEnd(Session& s)
{
    for (auto& h : walk<PRTIMHD>(s, PRTH::KEYBATCHEMPLOYEE))
        if (h.BatchID == std::string_view(std::to_string(handCheckBatch)) && h.EmployeeID == handCheckEmployee &&
            h.ENDDATE.dayNumber() != 0)
            return h.ENDDATE;
    const Date today = s.clock().today();
    return today + (6 - today.weekday());
}

} // namespace

int demoHandChecks(Session& s, std::ostream& out, std::ostream& err)
{
    const std::string what = "handwritten check of employee " + std::to_string(handCheckEmployee) + " in batch " +
                             std::to_string(handCheckBatch);
    if (hasHandCheck(s)) {
        out << what << ": kept\n";
        return 0;
    }
    ScriptedClerk clerk(s);
    auto& ui = clerk.script();
    const Date today = s.clock().today();
    std::string gross, deductions, net;
    auto& form = ui.on("UpdatePRHCheckHd")
                     .type("?ENTEREDEMPLOYEE", std::to_string(handCheckEmployee))
                     .type("?PRTH:CHECKNO", handCheckNumber)
                     .type("?PRTH:CHECKDATE", format(today, "@d1"))
                     .type("?PRTH:ENDDATE", format(handCheckPeriodEnd(s), "@d1"))
                     .press("?INSERT:2")
                     .press("?INSERT");
    for (const Withheld& t : handCheckTaxes)
        form.type(t.use, t.amount);
    form.press("?RECALC")
        .check([&](Window& w) {
            gross = trim(w.control("?DISTTOTAL").display());
            deductions = trim(w.control("?DEDTOTAL").display());
            net = trim(w.control("?PRTH:NETPAY").display());
        })
        .press("?PRINT")
        .press("?OK");
    // Print Check: one copy on check stock, then plain paper again; the week's checks keep their own numbers.
    ui.expectMessage("Print Check?",
                     "This will print a check for the net amount shown on |the screen.  Before printing the check, "
                     "make sure all |information on the screen is correct.||Are you sure you wish to print the "
                     "check now?",
                     1);
    ui.expectMessage("Indicate Number of Copies", "How many copies of the check would you like to print?", 1);
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.expectMessage("Remember Check Number?",
                     "Do you want the system to remember that 1002 is the|next available check number for account "
                     "1010?",
                     2);
    ui.on("UpdateHCheckDist")
        .choose("?PRTD:DETAILTYPE", "G/L Account")
        .type("?PRTD:GLAccount", handCheckAccount)
        .type("?PRTD:REGHOURS", handCheckHours)
        .type("?PRTD:AMOUNT", handCheckWages)   // the clerk does not see rates: the wages are typed
        .press("?OK");
    ui.on("UpdatePRHCkDet").choose("?PRD:DESCRIPTION", handCheckDeduction).type("?PRHCD:AMOUNT", handCheckDues).press("?OK");
    const bool ok = clerk.run(
        [](Session& x) {
            auto& PRB = x.buffer<PRBATCH>();
            PRB.BatchID = handCheckBatch;
            get(x, PRB::KEYBATCHID);
            clear(On<PRTIMHD>(x));
            UpdatePRHCheckHd(x);
        },
        InsertRecord, RequestCompleted, "handwritten check", err);
    if (!ok)
        return 1;
    out << what << ": added and printed, check " << handCheckNumber << " for " << handCheckHours << " hours to account "
        << handCheckAccount << " (gross " << gross << "), " << handCheckDeduction << " " << deductions
        << " and net pay " << net << "\n";
    return 0;
}

} // namespace tespr
