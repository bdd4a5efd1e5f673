// The demo's pay types and payables settings: a non-taxable "Per Diem" other pay type, a night shift, a
// pay package of two items and the payables invoices of the federal tax, each made through its own window.
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/APBATCH.h"
#include "suite/tesdata/APVENDOR.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRPAYPAK.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The description serves as the lookup key, the typed text and the start of the choice in the
// package item, so all three must come from this one constant.
constexpr const char* perDiem = "Per Diem";
constexpr const char* packageName = "Field Crew Travel";
// The vendor and batch numbers are used twice, for the rows written by payablesRows and for the
// settings typed later, which therefore name records that exist.
constexpr ULong taxVendor = 100;
constexpr UShort taxBatch = 1;

// Walks the packages in record order and compares descriptions, stopping at the first match; an
// empty file gives false.
bool hasPackage(Session& s)
{
    for (auto& p : walk(s, PRPP::KEYRECORDID))
        if (p.Description == std::string_view(packageName))
            return true;
    return false;
}

// The vendor and batch of the payables module that the settings name, written straight to its files.
int payablesRows(Session& s, std::ostream& err)
{
    // Vendor and batch are checked separately, so a run that finds one of them adds just the
    // other. If the batch fails, the vendor added before it stays.
    if (!exists(s, APV::KEYVENDORID, taxVendor)) {
        auto& v = s.buffer<APVENDOR>();
        // The buffer is the session's own and may still hold another record, so it is emptied
        // before the number goes in.
        v = APVENDOR{};
        v.VENDORID = taxVendor;
        if (add<APVENDOR>(s) != err::None) {
            err << "payables vendor: " << errorText(s) << "\n";
            return 1;
        }
    }
    if (!exists(s, APB::KEYBATCHID, taxBatch)) {
        auto& b = s.buffer<APBATCH>();
        // Assigning a whole new record does the same job as the reset of the vendor: fields not
        // named here take their defaults.
        b = APBATCH{.BATCHID = taxBatch, .DESCRIPTION = "Payroll Liabilities"};
        if (add<APBATCH>(s) != err::None) {
            err << "payables batch: " << errorText(s) << "\n";
            return 1;
        }
    }
    return 0;
}

} // namespace

// The order matters: the pay type must be on file before the package, whose first item picks it,
// and the payables rows come before the settings that name them. Any failure returns 1 at once and
// leaves the earlier steps in place.
int demoPayTypes(Session& s, std::ostream& out, std::ostream& err)
{
    ScriptedClerk clerk(s);
    EnsureBuiltInOtherPayTypes(s);
    if (exists(s, PRO::KEYDESCRIPTION, Str<40>(perDiem))) {
        out << "other pay type " << perDiem << ": kept\n";
    } else {
        clerk.script()
            .on("UpdatePROther")
            .type("?PRO:Description", perDiem)
            .type("?PRO:CostCode", "100L")
            .choose("?PRO:TIMESHEETTYPE", "Non-Taxable Other Pay")
            .press("&OK");
        if (!clerk.run(UpdatePROther, InsertRecord, RequestCompleted, "other pay type", err))
            return 1;
        out << "other pay type " << perDiem << ": added\n";
    }

    if (exists(s, PRSH::KEYSHIFTID, Str<5>("NIGHT"))) {
        out << "shift NIGHT: kept\n";
    } else {
        clerk.script()
            .on("UpdatePRShift")
            .type("?PRSH:ShiftID", "NIGHT")
            .type("?PRSH:Description", "Night Shift")
            .type("?PRSH:REGULARAMOUNT", "1.50")
            .type("?PRSH:OVERTIMEAMOUNT", "2.25")
            .type("?PRSH:PREMIUMAMOUNT", "3.00")
            .press("&OK");
        if (!clerk.run(UpdatePRShift, InsertRecord, RequestCompleted, "shift", err))
            return 1;
        out << "shift NIGHT: added\n";
    }

    if (hasPackage(s)) {
        out << "pay package " << packageName << ": kept\n";
    } else {
        // The variable can share its name with the qualifier in PRO::KEYDESCRIPTION because C++
        // ignores variables when it looks up a name before "::".
        auto& PRO = s.buffer<PROTHER>();
        // The pay type is read back by its description whether it was kept or just added, since
        // its record number is needed for the choice below.
        PRO.Description = perDiem;
        if (get(s, PRO::KEYDESCRIPTION) != err::None) {
            err << "other pay type " << perDiem << ": " << errorText(s) << "\n";
            return 1;
        }
        // With record number 7 the choice reads "Per Diem (Other Pay Type 7)". The number comes
        // from the file because it can differ from one company to another.
        const std::string perDiemChoice =
            std::string(perDiem) + " (Other Pay Type " + std::to_string(PRO.RECORDID) + ")";
        auto& ui = clerk.script();
        // The two presses of ?Items:Insert belong to the two UpdatePRPayItm visits scripted below,
        // so another item needs both another press and another visit.
        ui.on("UpdatePRPayPak")
            .type("?PRPP:Description", packageName)
            .press("?Items:Insert")
            .press("?Items:Insert")
            .press("&OK");
        ui.on("UpdatePRPayItm")
            .type("?PRPI:Description", "Daily per diem")
            .choose("?PRPI:UNITNAME", "Day")
            .type("?PRPI:RATE", "45")
            .pick(perDiemChoice)
            .press("&OK");
        // The second item picks no pay type and chooses no unit, so both stay as the form presents
        // them.
        ui.on("UpdatePRPayItm")
            .type("?PRPI:Description", "Travel time")
            .type("?PRPI:RATE", "18.5")
            .press("&OK");
        if (!clerk.run(UpdatePRPayPak, InsertRecord, RequestCompleted, "pay package", err))
            return 1;
        out << "pay package " << packageName << ": added with 2 items\n";
    }

    if (payablesRows(s, err))
        return 1;
    // The settings live in the company record: edited in its buffer, then saved.
    auto& SYS = s.buffer<SYSTEMS>();
    // Reads the first record in the file's stored order, which needs no key value.
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    // Remembered until the save, where it decides between rewriting the record and adding one.
    const bool stored = next(On<SYSTEMS>(s)) == err::None;
    // With no record to read, the window starts from an empty one and not from leftovers in the
    // buffer.
    if (!stored)
        SYS = SYSTEMS{};
    clerk.script()
        .on("APInvoiceSetup")
        .type("?SYS:FEDTAXVENDORID", std::to_string(taxVendor))
        .type("?SYS:FEDTAXBATCH", std::to_string(taxBatch))
        .choose("?SYS:FEDTAXCREATENEW", "Add a Line Item")
        .press("Close");
    if (!clerk.run(APInvoiceSetup, NoRequest, RequestCompleted, "AP invoice settings", err))
        return 1;
    // This switch is not typed in the window; it is set in the same buffer and must come before
    // the save to reach the file.
    SYS.CREATEAPINVOICE = 1;
    // There is no "kept" case here: each run that gets this far enters the settings again and
    // saves them.
    if ((stored ? put(On<SYSTEMS>(s)) : add(On<SYSTEMS>(s))) != err::None) {
        err << "AP invoice settings: " << errorText(s) << "\n";
        return 1;
    }
    out << "AP invoice settings: federal tax to vendor " << taxVendor << ", batch " << taxBatch << "\n";
    return 0;
}

} // namespace tespr
