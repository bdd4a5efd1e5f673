// The form of one day's hours line of the timesheet being edited: its date, where the cost goes (ledger
// account, job and cost code, or equipment and category), shift, customer, rates and hours, and its tax and
// accrual codes. The rules are the line library's; the form wires them to its fields.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeTable.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Form.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQCODE.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr const char* dailyKinds[] = {"G/L Account", "Job", "Equipment"};
const std::string accountField = "?PRTD:GLAccount", dailyJobField = "?PRTD:JobID", equipmentField = "?PRTD:EquipmentID",
                  costCodeField = "?PRTD:CostCode", categoryField = "?PRTD:CostCategory",
                  changeOrderField = "?PRTD:ChangeOrder", kindField = "?PRTD:DETAILTYPE", dateField = "?PRTD:Date";

} // namespace

void UpdatePRTimDetDaily(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& PRTH = s.buffer<PRTIMHD>();
    auto& PRE = s.buffer<PREMP>();
    const PRBATCH batch = s.buffer<PRBATCH>();
    auto& tm = timesheetModule(s);
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;    // the product without job cost

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    const bool seesRates = userFound && user.ViewPayAmounts == 1;
    tm.hoursPanelOpen = userFound && user.ShowHoursEntered == 1;
    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    next(company);
    const bool tracksPremium = company.TRACKPREMIUM == 1;
    const bool tracksChangeOrders = company.TrackChangeOrders == 1;
    const bool piecework = PRTH.Piecework == 1;

    FormWindow w(s, "UpdatePRTimDetDaily", "Daily Timesheet Entry");
    // Kept only while its timesheet is.
    const auto record = timesheetLineRecord(s, makeFileSource(s, PRTD));
    w.record(*record).okClosesView();
    const std::string who = "  (" + clip(PRE.FullName.view()) + ")";
    w.captions("Adding a Daily Timesheet" + who, "Changing a Daily Timesheet" + who);
    w.help("html/PR_Timesheets_By_Employees.htm#pr_insert_or_change_a_daily_timesheet_entry").keepsPlace();
    w.history();

    LineDescriptions d;
    std::string customerName, pieceUnit, defaultState;
    bool saved = false;
    LineFormChecks checks(s, w);

    // A new line: the timesheet's, the employee's codes and rates, the batch's kind and date.
    w.onPrime([&] {
        PRTD.RecordType = 1;
        PRTD.TIMESHEETID = PRTH.TimesheetID;
        ApplyEmployeeLineDefaults(s, PRTD, LineRuleVariant{.applyShift = false, .copyPremiumRate = true});
        PRTD.DETAILTYPE = generic ? std::string_view("G/L Account") : batch.DEFAULTDETAILTYPE.view();
        PRTD.BatchID = UShort(std::atol(PRTH.BatchID.str().c_str()));
        switch (batch.DEFAULTTIMESHEETDATE) {
        case 0: PRTD.Date_ = s.clock().today(); break;
        case 2: PRTD.Date_ = tm.lastDateEntered.dayNumber() != 0 ? tm.lastDateEntered : PRTH.ENDDATE; break;
        default: PRTD.Date_ = PRTH.ENDDATE; break;
        }
        ApplyFringeTableRates(s, PRTD);
    });

    // --- The window. ---
    w.prompt("Date");
    w.entry(dateField, PRTD.Date_, "@d1b");
    calendarButton(w, dateField);
    std::vector<std::string> kinds(std::begin(dailyKinds), std::end(dailyKinds));
    if (generic)
        kinds = {"G/L Account", "Equipment"};
    const LineDistributionFields distribution{dailyJobField, accountField, costCodeField, changeOrderField,
                                              equipmentField, categoryField};
    const LineDistributionControls distributionControls{
        .kind = kindField, .fields = distribution, .distribution = "?Description1", .detail = "?Description2",
        .changeOrderDescription = "?ChangeOrderDescription"};
    lineDistributionControls(w, PRTD, d, distributionControls, kinds);
    // The meter shows with an equipment line only, so it follows the change order, which shows with a job.
    w.prompt("Meter Reading", "?MeterPrompt");
    w.entry("?PRTD:METER", PRTD.METER, "@n_13b");
    w.prompt("Shift", "?ShiftPrompt");
    w.entry("?PRTD:Shift", PRTD.Shift, "@s5").upper();
    w.prompt("Bill to Customer", "?CustomerPrompt");
    w.entry("?PRTD:BILLTOCUST", PRTD.BILLTOCUST, "@n_8b");
    w.text("?CustomerName", customerName);
    w.prompt("Rate", "?RateHeading");
    w.prompt(piecework ? "Units" : "Hours", "?HoursHeading");
    w.prompt("Regular", "?RegularPrompt");
    realEntry(w, "?PRTD:REGRATE", PRTD.REGRATE, "@n8.4b");
    w.entry("?PRTD:REGHOURS", PRTD.REGHOURS, "@N-11.2b");
    w.text("?PieceUnit", pieceUnit);
    w.prompt("Overtime", "?OvertimePrompt");
    realEntry(w, "?PRTD:OVTRATE", PRTD.OVTRATE, "@n8.4b");
    w.entry("?PRTD:OVTHOURS", PRTD.OVTHOURS, "@N-11.2b");
    w.prompt("Premium", "?PremiumPrompt");
    realEntry(w, "?PRTD:PREMIUMRATE", PRTD.PREMIUMRATE, "@n8.4b");
    w.entry("?PRTD:PREMIUMHOURS", PRTD.PREMIUMHOURS, "@N-11.2b");
    w.prompt("Default State", "?DefaultStatePrompt");
    w.entry("?DefaultState", defaultState, "@s2").upper();
    lineCodesGroup(w, PRTD);
    lineCodesButtons(w, PRTD);
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?Help", "&Help");
    std::function<void()> togglePanel;
    w.button("?HoursPanel", ">>", [&] { togglePanel(); });
    w.prompt("Hours Entered for This Date", "?HoursHeadingPanel").hide();
    w.prompt("Total Hours", "?TotalHoursPrompt").hide();
    LineHoursPanel hours(w, {.total = "?TotalHours", .alsoShown = {"?HoursHeadingPanel", "?TotalHoursPrompt"},
                             .closedHeight = 160, .openHeight = 220});

    Window& win = w.window();
    auto show = [&](std::initializer_list<const char*> uses, bool on) {
        for (const char* use : uses)
            win.control(use).hide(!on);
    };

    auto refreshCurrentHours = [&] { hours.refresh(); };

    // --- Which distribution fields the line's kind shows. ---
    auto showKind = [&] {
        showLineDistribution(w, PRTD, distributionControls, tracksChangeOrders);
        show({"?MeterPrompt", "?PRTD:METER"}, PRTD.DETAILTYPE == "Equipment" && d.meterShown);
        show({"?CustomerPrompt", "?PRTD:BILLTOCUST", "?PRTD:BILLTOCUST:Lookup", "?CustomerName"}, PRTD.DETAILTYPE != "Job");
    };
    auto describeCustomer = [&] { customerName = LineCustomerName(s, PRTD); };
    auto describeLine = [&] {
        DescribeLineDistribution(s, d);
    };
    // A routine asked for the cost code's own rules to run again (a change order moved it).
    auto followUp = [&](const LineFollowUps& f) { lineFollowUp(w, distribution, f); };

    // --- Look-ups: a code not on file opens its picker; a pick is accepted like a typed code. ---
    wireLineDistribution(s, w, PRTD, d, checks, distribution,
                         {.costCodeVariant = lineVariant::daily(), .filterCostCodes = batch.FILTERCOSTCODES == 1,
                          .piecework = piecework, .pieceUnit = &pieceUnit, .changed = [&] { refreshCurrentHours(); },
                          .kindShown = [&] { showKind(); }});

    // A shift typed gives the line its differential (one not on file the employee's rates), and so does the
    // shift picked for it; the prevailing floor holds under either.
    lineShiftField(s, w, PRTD, "?PRTD:Shift", "?ShiftPrompt", {}, [piecework] { return piecework; });
    lineCustomerField(w, PRTD, "?PRTD:BILLTOCUST", describeCustomer);
    lineDefaultStateField(s, w, PRTD, "?DefaultState", defaultState);
    // A pick is accepted like a typed code; after a cost code or category the focus moves on to the rates.
    for (const std::string& field : {dailyJobField, accountField, costCodeField, equipmentField, categoryField,
                                     std::string("?PRTD:Shift"), std::string("?DefaultState")})
        w.after(EventKind::Accepted, field + ":Lookup", [&, field](const UiEvent&) {
            w.post(UiEvent{.kind = EventKind::Accepted, .control = field});
            return Proceed;
        });

    // --- The kind. ---
    std::string kindShown;
    auto kindChanged = [&] {
        if (PRTD.DETAILTYPE.str() == kindShown)
            return;
        kindShown = PRTD.DETAILTYPE.str();
        d = {};
        if (PRTD.DETAILTYPE == "Job") {
            PRTD.EquipmentID.clear();
            PRTD.CostCategory.clear();
            PRTD.GLAccount.clear();
            followUp(DefaultLineJobAndCostCode(s));
            if (!PRTD.JobID.empty())
                LookupLineJob(s, d);
            if (!PRTD.CostCode.empty())
                LookupLineCostCode(s, d);
        } else {
            PRTD.JobID.clear();
            PRTD.CostCode.clear();
            PRTD.ChangeOrder.clear();
            PRTD.CODID = 0;
            if (PRTD.DETAILTYPE == "Equipment") {
                PRTD.GLAccount.clear();
                describeLine();
            } else {
                PRTD.EquipmentID.clear();
                PRTD.CostCategory.clear();
                ApplyEmployeeLineDefaults(s, PRTD);
                describeLine();
            }
        }
        d.meterShown = false;
        showKind();
        refreshCurrentHours();
    };
    w.onAccepted(kindField, [&] {
        kindChanged();
        return Proceed;
    }, false);
    lineKindKeys(w, kindField, PRTD);

    // --- The date: the suite's date keys, and the hours of the new day. ---
    lineDateKeys(w, dateField, PRTD.Date_, [&] { hours.rebuild(); });
    w.onAccepted(dateField, [&] {
        hours.rebuild();
        return Proceed;
    }, false);

    // --- Rates and hours: the running totals, the overtime derivation, the hours panel. ---
    watchLineAmount(w, PRTD, "?PRTD:REGRATE", LineField::RegularRate);
    watchLineAmount(w, PRTD, "?PRTD:OVTRATE", LineField::OvertimeRate);
    watchLineAmount(w, PRTD, "?PRTD:PREMIUMRATE", LineField::PremiumRate);
    watchLineAmount(w, PRTD, "?PRTD:REGHOURS", LineField::RegularHours, {}, refreshCurrentHours);
    watchLineAmount(w, PRTD, "?PRTD:OVTHOURS", LineField::OvertimeHours, {}, refreshCurrentHours);
    watchLineAmount(w, PRTD, "?PRTD:PREMIUMHOURS", LineField::PremiumHours, {}, refreshCurrentHours);

    // --- Buttons. ---
    togglePanel = [&] { hours.toggle(); };

    // The locality pickers of the codes window list the line's tax state, handed over as a value.
    localityPickerStates(s) = {PRTD.State.str()};

    // OK: the save checks first, then the final pass and the save.
    checkLineOnOk(w, PRTD);
    w.afterSave([&] {
        saved = true;
        tm.fieldSelected = false;
    });

    // --- Opening. ---
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        const bool insert = w.request() == InsertRecord;
        hours.open(tm.hoursPanelOpen);
        describeCustomer();
        // Overtime entry as the timesheet allows it.
        const int overtime = tm.allowOvertime;
        win.control("?PRTD:OVTHOURS").disable(overtime == 0);
        win.control("?PRTD:OVTRATE").disable(overtime == 0).hide(!seesRates);
        win.control("?OvertimePrompt").disable(overtime == 0);
        show({"?PremiumPrompt", "?PRTD:PREMIUMHOURS"}, tracksPremium && overtime > 0);
        win.control("?PRTD:PREMIUMHOURS").disable(overtime != 2);
        win.control("?PRTD:PREMIUMRATE").hide(!(tracksPremium && overtime > 0 && seesRates)).disable(overtime != 2);
        if (insert && !PRE.DefaultAccount.empty()) {
            PRTD.DETAILTYPE = "G/L Account";
            PRTD.GLAccount = PRE.DefaultAccount;
            win.select(accountField);
        } else if (insert && !PRE.DefaultJob.empty() &&
                   exists(s, JCC::KEYJOBCODETYPE, PRE.DefaultJob.str(), PRE.DefaultCostCode.str())) {
            PRTD.DETAILTYPE = "Job";
            PRTD.GLAccount.clear();
            PRTD.JobID = PRE.DefaultJob;
            PRTD.CostCode = PRE.DefaultCostCode;
            ApplyCostCodeDefaults(s, PRTD);
            win.select(costCodeField);
        } else if (insert && PRTD.DETAILTYPE == "Job") {
            followUp(DefaultLineJobAndCostCode(s));
        }
        if (piecework) {
            PRTD.DETAILTYPE = "Job";
            win.control(kindField).disable();
            show({"?OvertimePrompt", "?PRTD:OVTRATE", "?PRTD:OVTHOURS", "?PremiumPrompt", "?PRTD:PREMIUMRATE",
                  "?PRTD:PREMIUMHOURS", "?RegularPrompt"}, false);
            Alias<JCCOST> code(s);
            code.JOBID = PRTD.JobID;
            code.COSTCODE = PRTD.CostCode;
            if (!PRTD.CostCode.empty() && get(code, JCC::KEYJOBCODETYPE) == err::None)
                pieceUnit = clip(code.UNITOFMEASURE.view());
        }
        show({"?PieceUnit"}, piecework);
        show({"?CertPrompt", "?PRTD:CertID", "?BillingCraftPrompt", "?PRTD:BillingCraftCode"}, !generic);
        describeLine();
        kindShown = PRTD.DETAILTYPE.str();
        showKind();
        show({"?DefaultStatePrompt", "?DefaultState", "?DefaultState:Lookup"}, batch.CHANGEDEFAULTSTATE == 1);
        defaultState = PRTD.State.str();
        // A user who may not see rates sees none, and the hours stand where the rates would.
        show({"?RateHeading", "?PRTD:REGRATE"}, seesRates);
        if (!seesRates)
            for (const char* use : {"?HoursHeading", "?PRTD:REGHOURS", "?PRTD:OVTHOURS", "?PRTD:PREMIUMHOURS", "?PieceUnit"})
                win.control(use).at.x -= 40;
        if (PRTD.CODID != 0)
            followUp(LookupLineChangeOrder(s, d));
        s.REPORTFILTER = batch.FILTERCOSTCODES == 1 ? "TimesheetsFiltered" : "Timesheets";
        return Proceed;
    });

    w.run();

    if (!saved)
        tm.AddAgainFlag = false;
    SaveHoursPanelSetting(s);
    s.REPORTFILTER.clear();
    localityPickerStates(s).clear();
}

} // namespace tespr
