// One pay distribution line of a handwritten check (a record type 2 line under the 'H' header): where the
// check's gross pay goes, its hours, rates and amount, whether it is non-taxable or commission, and the
// tax and accrual codes posting uses. No withholding is computed here: the check carries those.
#include <cstdint>
#include <functional>
#include <string>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/handchecks/HandChecks.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

const std::string hcAccount = "?PRTD:GLAccount", hcJob = "?PRTD:JobID", hcEquipment = "?PRTD:EquipmentID",
                  hcCostCode = "?PRTD:CostCode", hcCategory = "?PRTD:CostCategory",
                  hcChangeOrder = "?PRTD:ChangeOrder", hcKind = "?PRTD:DETAILTYPE", hcDate = "?PRTD:Date",
                  hcAmount = "?PRTD:AMOUNT", hcCommission = "?PRTD:COMMISSION", hcRetrieve = "?RETRIEVE";
const char* const hcRateAndHours[] = {"?PRTD:REGRATE", "?PRTD:REGHOURS", "?PRTD:OVTRATE", "?PRTD:OVTHOURS",
                                      "?PRTD:PREMIUMRATE", "?PRTD:PREMIUMHOURS"};

// "Rate: 30.00/hr" for a rate that is not 0; a rate of 0 leaves the text as it was.
void rateText(std::string& text, double rate)
{
    if (rate == 0)
        return;
    text = ("Rate: " + clip(EDITCURRENCY(Decimal::fromDouble(rate, 10), "Amount")) + "/hr").substr(0, 20);
}

} // namespace

void UpdateHCheckDist(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    const PRTIMHD check = s.buffer<PRTIMHD>();
    const PRBATCH batch = s.buffer<PRBATCH>();
    auto& PRE = s.buffer<PREMP>();
    auto& tm = timesheetModule(s);
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;
    const std::uint32_t timesheet = std::uint32_t(check.TimesheetID);

    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    next(company);
    // Opened from the batch, not from a timesheet form: the line reads the company's prevailing-rate source.
    tm.prevailingWageSource = company.PAYRATEDEFAULT == 1 ? 'C' : 'J';
    const bool tracksPremium = company.TRACKPREMIUM == 1;
    const bool tracksChangeOrders = company.TrackChangeOrders == 1;
    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    const bool seesRates = userFound && user.ViewPayAmounts == 1;
    const bool entersCommissions = userFound && user.EnterCommissions == 1;

    // The check's employee.
    PRE.EmployeeID = check.EmployeeID;
    const bool employeeFound = get(s, PRE::KEYEMPLOYEEID) == err::None;
    const bool hourly = employeeFound && clip(PRE.PayType.view()) == "Hourly";

    FormWindow w(s, "UpdateHCheckDist", "Handwritten Check Distribution");
    w.record(PRTD).okClosesView();
    // The commissions a line pays are its own only once it is saved.
    w.holdsWork();
    w.captions("Adding a Daily Timesheet", "Changing a Daily Timesheet");
    w.help("html/PR_Hand_and_Voided_Checks.htm#pr_handwritten_checks_pay_distributions_defined").keepsPlace();
    w.history();

    LineDescriptions d;
    std::string overtimeText, premiumText;
    std::uint32_t detail = 0;
    LineFormChecks checks(s, w);

    // A new line: the check's, the batch's kind and the employee's codes with their state rates; no rate,
    // date, shift or craft.
    w.onPrime([&] {
        PRTD.RecordType = 2;
        PRTD.TIMESHEETID = check.TimesheetID;
        PRTD.EMPLOYEEID = check.EmployeeID;
        PRTD.DETAILTYPE = generic ? std::string_view("G/L Account") : batch.DEFAULTDETAILTYPE.view();
        CopyEmployeeTaxCodes(PRE, PRTD);
        if (!PRTD.WCID.empty())
            LookupCompensationRates(s, PRTD);
        if (!PRTD.LiabID.empty())
            LookupLiabilityRates(s, PRTD);
        if (!PRTD.UnempState.empty())
            LookupUnemploymentRates(s, PRTD);
    });

    // --- The window. ---
    w.prompt("Timesheet Date");
    w.spin(hcDate, PRTD.Date_, "@d1b");
    calendarButton(w, hcDate);
    // One kind's fields show at a time, so the frame's order gives the same tabbing as the form's own did.
    const LineDistributionFields distribution{hcJob, hcAccount, hcCostCode, hcChangeOrder, hcEquipment, hcCategory};
    const LineDistributionControls distributionControls{
        .kind = hcKind, .fields = distribution, .distribution = "?DESCRIPTION1", .detail = "?DESCRIPTION2",
        .changeOrderDescription = "?ChangeOrderDescription"};
    lineDistributionControls(w, PRTD, d, distributionControls,
                             generic ? std::vector<std::string>{"G/L Account", "Equipment"}
                                     : std::vector<std::string>{"G/L Account", "Job", "Equipment"})
        .withTip("Type of Cost");
    w.prompt("Rate", "?RateHeading");
    w.prompt("Hours", "?HoursHeading");
    w.prompt("Regular", "?RegularPrompt");
    realEntry(w, "?PRTD:REGRATE", PRTD.REGRATE, "@n-10.3b");
    w.entry("?PRTD:REGHOURS", PRTD.REGHOURS, "@n-10.2b");
    w.prompt("Overtime", "?OvertimePrompt");
    realEntry(w, "?PRTD:OVTRATE", PRTD.OVTRATE, "@n-10.3b");
    w.entry("?PRTD:OVTHOURS", PRTD.OVTHOURS, "@n-10.2b");
    w.text("?OVTRATESTRING", overtimeText);
    w.prompt("Premium", "?PremiumPrompt");
    realEntry(w, "?PRTD:PREMIUMRATE", PRTD.PREMIUMRATE, "@n-10.3b");
    w.entry("?PRTD:PREMIUMHOURS", PRTD.PREMIUMHOURS, "@n-10.2b");
    w.text("?PREMRATESTRING", premiumText);
    w.prompt("Amount", "?AmountPrompt");
    w.entry(hcAmount, PRTD.AMOUNT, "@n-15.2").withTip("Timesheet Amount");
    w.check("?PRTD:NONTAXABLE", "Non-Taxable Pay", PRTD.NONTAXABLE);
    w.check(hcCommission, "Commission", PRTD.COMMISSION);
    std::function<void()> retrieve, changeCodes;
    w.button(hcRetrieve, "Retrieve Amounts", [&] { retrieve(); });
    lineCodesGroup(w, PRTD);
    w.button("?CHANGETAXBUTTON", "Ch&ange", [&] { changeCodes(); });
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?Help", "&Help");

    Window& win = w.window();
    auto show = [&](std::initializer_list<const char*> uses, bool on) {
        for (const char* use : uses)
            win.control(use).hide(!on);
    };
    auto rateTexts = [&] {
        rateText(overtimeText, PRTD.OVTRATE);
        if (tracksPremium)
            rateText(premiumText, PRTD.PREMIUMRATE);
    };

    // --- Which distribution fields the kind shows, and their descriptions. ---
    auto showKind = [&] {
        showLineDistribution(w, PRTD, distributionControls, tracksChangeOrders);
    };
    auto describeLine = [&] {
        // The change-order description stays: only its own look-up changes it.
        const std::string changeOrder = d.changeOrder;
        DescribeLineDistribution(s, d);
        d.changeOrder = changeOrder;
    };
    wireLineDistribution(s, w, PRTD, d, checks, distribution,
                         {.costCodeVariant = lineVariant::handCheck(), .importantNotes = true,
                          .changed = [&] { describeLine(); }});
    // A cost code accepted on a new line has brought the job's codes and prevailing rates (a saved line
    // keeps its own): the rate texts follow.
    w.onAccepted(hcCostCode, [&] {
        if (w.request() == InsertRecord && !PRTD.CostCode.empty())
            rateTexts();
        return Proceed;
    }, false);
    for (const std::string& field : {hcJob, hcAccount, hcCostCode, hcEquipment, hcCategory})
        w.after(EventKind::Accepted, field + ":Lookup", [&, field](const UiEvent&) {
            w.post(UiEvent{.kind = EventKind::Accepted, .control = field});
            return Proceed;
        });
    lineLookupKeys(w, {hcJob, hcAccount, hcCostCode, hcEquipment, hcCategory});

    // --- The kind: an account line goes back to the employee's codes and rates. ---
    std::string kindShown;
    w.onAccepted(hcKind, [&] {
        if (PRTD.DETAILTYPE.str() == kindShown)
            return Proceed;
        kindShown = PRTD.DETAILTYPE.str();
        if (PRTD.DETAILTYPE == "G/L Account") {
            ApplyEmployeeLineDefaults(s, PRTD, lineVariant::handCheck());
            win.select(hcAccount);
        } else if (PRTD.DETAILTYPE == "Job") {
            win.select(hcJob);
        } else {
            win.select(hcEquipment);
        }
        showKind();
        describeLine();
        return Proceed;
    }, false);
    lineKindKeys(w, hcKind, PRTD);

    // --- The date: today when the field is entered without one; the suite's date keys. ---
    w.before(EventKind::Selected, hcDate, [&](const UiEvent&) {
        if (PRTD.Date_.dayNumber() < 10 && w.request() != ViewRecord)
            PRTD.Date_ = s.clock().today();
        return Proceed;
    });
    lineDateKeys(w, hcDate, PRTD.Date_);

    // --- Rates and hours: a user who sees rates gets the amount worked out. ---
    auto amountFromHours = [&] {
        if (!seesRates)
            return;
        PRTD.AMOUNT = lineMoney(PRTD.REGHOURS, PRTD.REGRATE) + lineMoney(PRTD.OVTHOURS, PRTD.OVTRATE) +
                      lineMoney(PRTD.PREMIUMHOURS, PRTD.PREMIUMRATE);
    };
    for (const char* use : hcRateAndHours)
        w.onAccepted(use, [&] {
            amountFromHours();
            return Proceed;
        }, false);

    // --- Non-taxable pay hides the codes; the line keeps them. ---
    auto showCodes = [&] { win.control("?CodesGroup").hide(PRTD.NONTAXABLE == 1); };
    w.onAccepted("?PRTD:NONTAXABLE", [&] {
        showCodes();
        return Proceed;
    }, false);

    // --- Commission: the amount comes from the invoice commissions tagged to this line. ---
    auto commissionShown = [&] {
        const bool on = PRTD.COMMISSION == 1;
        if (on) {
            PRTD.REGHOURS = Decimal(0);
            PRTD.OVTHOURS = Decimal(0);
            PRTD.PREMIUMHOURS = Decimal(0);
        }
        win.control(hcRetrieve).hide(!on);
        win.control(hcAmount).disable(on);
        for (const char* use : hcRateAndHours)
            win.control(use).disable(on);
    };
    auto overtimeRows = [&] {
        // The rate and hours rows follow the timesheet's overtime entry once commission lets them go.
        const int overtime = tm.allowOvertime;
        if (PRTD.COMMISSION == 1)
            return;
        for (const char* use : {"?OvertimePrompt", "?PRTD:OVTRATE", "?PRTD:OVTHOURS", "?OVTRATESTRING"})
            win.control(use).disable(overtime == 0);
        for (const char* use : {"?PremiumPrompt", "?PRTD:PREMIUMRATE", "?PRTD:PREMIUMHOURS", "?PREMRATESTRING"})
            win.control(use).disable(overtime != 2);
    };
    w.onAccepted(hcCommission, [&] {
        commissionShown();
        overtimeRows();
        PRTD.AMOUNT = Decimal(0);
        // Only this line's rows, and rows held by no line, go back: the check's other lines keep theirs.
        if (PRTD.COMMISSION != 1 && w.request() != ViewRecord)
            releaseLineCommissions(s, timesheet, detail, true);
        return Proceed;
    }, false);
    retrieve = [&] {
        if (w.request() == ViewRecord)
            return;
        callProcedure(s, "RetrieveCommission");
        PRTD.AMOUNT = lineCommissionAmount(s, timesheet, detail);
    };

    // --- Tax codes: edited in their own window on the same line. ---
    changeCodes = [&] {
        s.GLOBALREQUEST = w.request();   // a viewed line's codes are only shown
        callProcedure(s, "UpdateHCheckDist2");
        rateTexts();
    };

    // --- OK. ---
    w.before(EventKind::Accepted, w.okButtonUse(), [&](const UiEvent&) {
        if (w.request() == ViewRecord)
            return Proceed;
        auto blank = [&](const std::string& use, bool empty) {
            if (empty)
                win.select(use);
            return empty;
        };
        if (PRTD.DETAILTYPE == "G/L Account" && blank(hcAccount, PRTD.GLAccount.empty()))
            return Refuse;
        if (PRTD.DETAILTYPE == "Job" && (blank(hcJob, PRTD.JobID.empty()) || blank(hcCostCode, PRTD.CostCode.empty())))
            return Refuse;
        if (PRTD.DETAILTYPE == "Equipment" &&
            (blank(hcEquipment, PRTD.EquipmentID.empty()) || blank(hcCategory, PRTD.CostCategory.empty())))
            return Refuse;
        if (PRTD.AMOUNT == Decimal(0)) {
            checks.tell("An amount must be entered.", "Cannot Proceed", int(Icon::Exclamation));
            win.select(hcAmount);
            return Refuse;
        }
        const Decimal amount = PRTD.AMOUNT;
        const Decimal hours = Decimal(PRTD.REGHOURS) + Decimal(PRTD.OVTHOURS);
        if ((hours < Decimal(0) && amount > Decimal(0)) || (hours > Decimal(0) && amount < Decimal(0))) {
            checks.tell("Total Hours and Amount must both be either positive or negative.", "Cannot Proceed",
                        int(Icon::Exclamation));
            win.select("?PRTD:REGHOURS");
            return Refuse;
        }
        PRTD.RegEarnings = lineMoney(PRTD.REGHOURS, PRTD.REGRATE);
        PRTD.OvtEarnings = lineMoney(PRTD.OVTHOURS, PRTD.OVTRATE);
        PRTD.PremiumEarnings = lineMoney(PRTD.PREMIUMHOURS, PRTD.PREMIUMRATE);
        return Proceed;
    });

    // --- Opening. ---
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        const bool insert = w.request() == InsertRecord;
        detail = std::uint32_t(PRTD.DetailID);
        show({"?PRTD:REGRATE", "?PRTD:OVTRATE", "?PRTD:PREMIUMRATE", "?RateHeading"}, seesRates);
        show({"?PremiumPrompt", "?PRTD:PREMIUMHOURS", "?PREMRATESTRING"}, tracksPremium && tm.allowOvertime > 0);
        if (!(tracksPremium && tm.allowOvertime > 0))
            win.control("?PRTD:PREMIUMRATE").hide();
        win.control(hcCommission).hide(!entersCommissions);
        show({"?CertPrompt", "?PRTD:CertID"}, !generic);
        showCodes();
        commissionShown();
        overtimeRows();
        if (PRTD.CODID != 0)
            lineFollowUp(w, distribution, LookupLineChangeOrder(s, d));
        describeLine();
        kindShown = PRTD.DETAILTYPE.str();
        showKind();
        overtimeText.clear();
        premiumText.clear();
        if (hourly) {
            if (insert)
                ApplyEmployeeLineDefaults(s, PRTD, lineVariant::handCheck());
            rateTexts();
        }
        return Proceed;
    });

    w.run();
}

} // namespace tespr
