// The form of a one-time deduction line of the timesheet being edited: a typed amount taken for one
// deduction or employer accrual on this paycheck only, charged to a ledger account, a job and cost code, or
// a piece of equipment. The distribution fields are the line library's; the form adds the deduction and
// the running total of the timesheet's deductions.
#include "time/otherpay/OtherPayLines.h"

#include <cstdlib>
#include <string>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

const std::string dedAccount = "?PRTD:GLAccount", dedJob = "?PRTD:JobID", dedEquipment = "?PRTD:EquipmentID",
                  dedCostCode = "?PRTD:CostCode", dedCategory = "?PRTD:CostCategory",
                  dedChangeOrder = "?PRTD:ChangeOrder", dedKind = "?PRTD:DETAILTYPE", dedNumberField = "?PRTD:DEDNUMBER",
                  dedAmount = "?PRTD:AMOUNT";

// The line keeps the deduction number in one byte.
constexpr int highestLineDeduction = 255;

} // namespace

void UpdatePRTimDetDeduct(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    const auto& PRTH = s.buffer<PRTIMHD>();
    const auto& PRE = s.buffer<PREMP>();
    auto& tm = timesheetModule(s);
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;    // the product without job cost

    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    next(company);
    const bool tracksChangeOrders = company.TrackChangeOrders == 1;

    FormWindow w(s, "UpdatePRTimDetDeduct", "Deduction Entry");
    // Kept only while its timesheet is.
    const auto record = timesheetLineRecord(s, makeFileSource(s, PRTD));
    w.record(*record).okClosesView().confirmDelete(false);
    const std::string who = "  (" + clip(PRE.FullName.view()) + ")";
    w.captions("Adding a Deduction" + who, "Changing a Deduction" + who);
    w.help("html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_deduction").keepsPlace();
    w.history();
    w.remembers({dedChangeOrder, dedCategory, dedCostCode, "?PRTD:Description", dedEquipment, dedAccount, dedJob});

    LineDescriptions d;
    std::string deductionName;
    UShort dedNumber = PRTD.DEDNUMBER;   // as picked or typed; the line takes it when it fits its byte
    bool saved = false;
    LineFormChecks checks(s, w);

    auto describeDeduction = [&] {
        Alias<PRDED> ded(s);
        clear(ded);
        ded.DEDNUMBER = dedNumber;
        deductionName = dedNumber != 0 && get(ded, PRD::KEYDEDNUMBER) == err::None ? clip(ded.DESCRIPTION.view()) : "";
    };

    w.onPrime([&] {
        PRTD.RecordType = 5;
        PRTD.DETAILTYPE = "G/L Account";
        PRTD.TIMESHEETID = PRTH.TimesheetID;
        PRTD.EMPLOYEEID = PRE.EmployeeID;
        PRTD.State = PRE.TaxState;
        PRTD.BatchID = UShort(std::atol(PRTH.BatchID.str().c_str()));
        PRTD.Date_ = PRTH.ENDDATE;
        // The first of deductions 3, 2 and 1 on file.
        dedNumber = 0;
        for (UShort n : {3, 2, 1})
            if (exists(s, PRD::KEYDEDNUMBER, n)) {
                dedNumber = n;
                break;
            }
        PRTD.DEDNUMBER = Byte(dedNumber);
    });

    // --- The window. ---
    w.prompt("Date");
    w.spin("?PRTD:Date", PRTD.Date_, "@d1b");
    calendarButton(w, "?PRTD:Date");
    const LineDistributionFields distribution{dedJob, dedAccount, dedCostCode, dedChangeOrder, dedEquipment, dedCategory};
    const LineDistributionControls distributionControls{
        .kind = dedKind, .fields = distribution, .distribution = "?Description1", .detail = "?Description2",
        .changeOrderDescription = "?ChangeOrderDescription", .kindPrompt = "?DetailTypePrompt"};
    lineDistributionControls(w, PRTD, d, distributionControls, {"G/L Account", "Job", "Equipment"});
    w.prompt("Amount");
    w.entry(dedAmount, PRTD.AMOUNT, "@n-13.2b");
    w.prompt("Description");
    w.entry("?PRTD:Description", PRTD.Description, "@s30");
    w.prompt("Ded Number");
    w.entry(dedNumberField, dedNumber, "@n3b");
    w.text("?DeductionDesc", deductionName);
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?Help", "&Help");
    FieldCasePopup(w, "?PRTD:Description", "PRTD:Description");

    Window& win = w.window();
    auto show = [&](std::initializer_list<const char*> uses, bool on) {
        for (const char* use : uses)
            win.control(use).hide(!on);
    };
    // Only the kind's own fields show; the others keep their values in the line.
    auto showKind = [&] { showLineDistribution(w, PRTD, distributionControls, tracksChangeOrders); };
    auto describeLine = [&] {
        DescribeLineDistribution(s, d);
    };

    auto followUp = [&](const LineFollowUps& f) { lineFollowUp(w, distribution, f); };
    wireLineDistribution(s, w, PRTD, d, checks, distribution,
                         {.costCodeVariant = lineVariant::otherPay(), .importantNotes = true});
    for (const std::string& field : {dedJob, dedAccount, dedCostCode, dedEquipment, dedCategory})
        w.after(EventKind::Accepted, field + ":Lookup", [&w, field](const UiEvent&) {
            w.post(UiEvent{.kind = EventKind::Accepted, .control = field});
            return Proceed;
        });

    // --- The kind: its fields show, and a job line takes the remembered job. ---
    w.onAccepted(dedKind, [&] {
        showKind();
        d = {};
        if (PRTD.DETAILTYPE == "Job")
            followUp(DefaultLineJobAndCostCode(s));
        describeLine();
        return Proceed;
    }, false);
    lineKindKeys(w, dedKind, PRTD);
    lineDateKeys(w, "?PRTD:Date", PRTD.Date_);

    // --- The amount: the timesheet's total of deductions follows each change at once. ---
    // The bound value is set before any hook sees the event: remember it as it was on the way in.
    Decimal amountBefore;
    bool amountEditPending = false;
    auto& amount = win.control(dedAmount);
    amount.value.set = [&, set = amount.value.set](std::string_view typed) {
        amountBefore = PRTD.AMOUNT;
        amountEditPending = true;
        return set(typed);
    };
    w.onAccepted(dedAmount, [&] {
        if (amountEditPending && tm.totals)
            tm.totals->GTDEDUCTIONS += Decimal(PRTD.AMOUNT) - amountBefore;
        amountEditPending = false;
        return Proceed;
    }, false);

    // --- The deduction: any entry of the deduction table whose number the line can hold. ---
    w.lookup(codeLookup(dedNumber, &PRDED::DEDNUMBER, PRD::KEYDEDNUMBER, tableProcedure("BROWSEPRDED@F"),
                        {.picked = [&] { w.post(UiEvent{.kind = EventKind::Accepted, .control = dedNumberField}); }})
                 .on(dedNumberField));
    w.onAccepted(dedNumberField, [&] {
        if (dedNumber > highestLineDeduction) {
            message(s, "Deduction " + std::to_string(dedNumber) + " cannot be taken on a timesheet line: a line "
                       "holds deduction numbers 1 to " + std::to_string(highestLineDeduction) + " only.",
                    "Deduction Number Too High", Icon::Exclamation);
            win.select(dedNumberField);
            return Refuse;
        }
        PRTD.DEDNUMBER = Byte(dedNumber);
        if (!w.inOkPass())
            describeDeduction();
        return Proceed;
    });

    // OK: the distribution, the deduction and the amount must be given, checked in that order.
    w.before(EventKind::Accepted, w.okButtonUse(), [&](const UiEvent&) {
        if (w.request() == ViewRecord)
            return Proceed;
        if (CheckLineDistribution(s, PRTD, checks, false) != LineCheckResult::Save)
            return Refuse;
        if (dedNumber == 0) {
            win.select(dedNumberField);
            return Refuse;
        }
        if (PRTD.AMOUNT.isZero()) {
            win.select(dedAmount);
            return Refuse;
        }
        return Proceed;
    });
    w.afterSave([&] {
        saved = true;
        tm.RecalcTotalsPending = true;
    });

    // --- Opening. ---
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        show({"?DetailTypePrompt", dedKind.c_str()}, !generic);
        if (generic && w.request() == InsertRecord)
            PRTD.DETAILTYPE = "G/L Account";
        showKind();
        describeLine();
        if (PRTD.CODID != 0)
            followUp(LookupLineChangeOrder(s, d));
        dedNumber = PRTD.DEDNUMBER;
        describeDeduction();
        return Proceed;
    });

    // The total follows the amount as it is typed; a line not saved must not leave its amount in it.
    const Decimal totalAtOpen = tm.totals ? Decimal(tm.totals->GTDEDUCTIONS) : Decimal(0);

    w.run();

    if (w.request() == DeleteRecord && s.GLOBALRESPONSE == RequestCompleted)
        tm.RecalcTotalsPending = true;
    // A line not saved ends the adding of lines one after the other.
    if (!saved) {
        tm.AddAgainFlag = false;
        if (tm.totals)
            tm.totals->GTDEDUCTIONS = totalAtOpen;
    }
    s.REPORTFILTER.clear();
}

} // namespace tespr
