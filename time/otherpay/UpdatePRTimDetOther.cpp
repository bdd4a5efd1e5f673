// The form of one other-pay line of the timesheet being edited: its pay type, where the cost goes, an amount
// typed or hours at one of the employee's two rates, tips, a commission taken from invoice commissions, and
// the tax and accrual codes of a taxable line. The distribution fields and OK's checks are the line
// library's, with this form's differences as variant flags.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/data/Records.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/Form.h"
#include "setup/company/CompanySetup.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PROTHER.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "time/lines/TimesheetLines.h"
#include "time/otherpay/OtherPayForm.h"
#include "time/otherpay/OtherPayLines.h"

namespace tespr {

namespace {

const std::string opAccount = "?PRTD:GLAccount", opJob = "?PRTD:JobID", opEquipment = "?PRTD:EquipmentID",
                  opCostCode = "?PRTD:CostCode", opCategory = "?PRTD:CostCategory", opChangeOrder = "?PRTD:ChangeOrder",
                  opKind = "?PRTD:DETAILTYPE", opDate = "?PRTD:Date", opPayType = "?PRO:DESCRIPTION";

std::string rateLabel(const char* head, double rate, bool seesRates)
{
    if (!seesRates)
        return std::string(head) + "$$.$$$";     // the head ends in the first "$"
    std::string t = format(Decimal::fromDouble(rate, 3), "n7.3");
    t.erase(0, t.find_first_not_of(' '));
    return std::string(head) + t;
}

} // namespace

void UpdatePRTimDetOther(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    auto& PRTH = s.buffer<PRTIMHD>();
    auto& PRE = s.buffer<PREMP>();
    const PRBATCH batch = s.buffer<PRBATCH>();
    auto& tm = timesheetModule(s);
    const bool generic = s.slot<ProductVariant>().GENERIC != 0;

    // The built-in pay types first, so that the list offers them; a line opened to view writes nothing.
    if (s.GLOBALREQUEST != ViewRecord)
        EnsureBuiltInOtherPayTypes(s);

    Alias<USERFILE> user(s);
    user.USERID = s.USERID;
    const bool userFound = get(user, USR::KEYUSERID) == err::None;
    const bool seesRates = userFound && user.ViewPayAmounts == 1;
    const bool entersCommissions = userFound && user.EnterCommissions == 1;
    tm.hoursPanelOpen = userFound && user.ShowHoursEntered == 1;
    // The company row stays in its buffer: the save checks read its time-off accounts and titles there.
    auto& company = s.buffer<SYSTEMS>();
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    const bool tracksChangeOrders = company.TrackChangeOrders == 1;

    // The pay types by description; the list shows the description, the line keeps the id.
    std::vector<std::pair<std::string, std::uint32_t>> payTypes;
    for (auto& row : walk<PROTHER>(s, PRO::KEYDESCRIPTION))
        payTypes.emplace_back(clip(row.Description.view()), row.RECORDID);
    std::vector<std::string> payTypeNames;
    for (auto& [name, id] : payTypes)
        payTypeNames.push_back(name);

    FormWindow w(s, "UpdatePRTimDetOther", "Update the PRTimDet File");
    // Kept only while its timesheet is.
    const auto record = timesheetLineRecord(s, makeFileSource(s, PRTD));
    w.record(*record).okClosesView();
    // Commissions the retrieval window tags for the line, and those its mark releases, are the line's
    // only once it is saved: a cancelled or killed line, new or saved, leaves every commission as it was.
    w.holdsWork();
    const std::string who = "  (" + clip(PRE.FullName.view()) + ")";
    w.captions("Adding an Other Pay Transaction" + who, "Changing an Other Pay Transaction" + who);
    w.window().caption = "Update the PRTimDet File" + who;
    w.help("html/PR_Timesheets_By_Employees.htm#pr_adding_or_changing_an_other_pay_transaction").keepsPlace();
    w.history();

    LineDescriptions d;
    std::string customerName, defaultState, payTypeName = "Non-Taxable Other Pay", selectedRate = "R";
    std::string fakeAmount = "$$$,$$$.$$";
    Byte taxable = 0, enterAmount = 0;
    std::string regLabel = rateLabel("Reg: $", PRE.RegularRate, seesRates),
                ovtLabel = rateLabel("Ovt: $", PRE.OvertimeRate, seesRates);
    bool saved = false;
    PROTHER payType{};
    bool hasPayType = false;
    LineFormChecks checks(s, w);

    // A new line: the employee's codes and the timesheet's batch and date; no pay type until one is picked.
    w.onPrime([&] {
        CopyEmployeeTaxCodes(PRE, PRTD);
        PRTD.EMPLOYEEID = PRE.EmployeeID;
        PRTD.BillingCraftCode = PRE.BillingCraftCode;
        PRTD.SPECIALTYPE = 'N';
        PRTD.DETAILTYPE = generic ? std::string_view("G/L Account") : batch.DEFAULTDETAILTYPE.view();
        PRTD.BatchID = UShort(std::atol(PRTH.BatchID.str().c_str()));
        PRTD.Date_ = PRTH.ENDDATE;
        PRTD.TIMESHEETID = PRTH.TimesheetID;
        // Only a code with its state names a rate row.
        const LineRuleVariant lookups{.skipBlankStateLookups = true};
        if (!PRTD.WCID.empty() && !PRTD.WCState.empty())
            LookupCompensationRates(s, PRTD, lookups);
        if (!PRTD.LiabID.empty() && !PRTD.LBState.empty())
            LookupLiabilityRates(s, PRTD, lookups);
        if (!PRTD.UnempState.empty())
            LookupUnemploymentRates(s, PRTD, lookups);
        PRTD.OtherPayID = 0;
    });

    // --- The window. ---
    w.prompt("Date");
    w.entry(opDate, PRTD.Date_, "@d1b");
    calendarButton(w, opDate);
    w.prompt("Pay Type");
    w.dropList(opPayType, payTypeName, payTypeNames);
    w.check("?TAXABLE", "Taxable", taxable);
    w.prompt("Description");
    w.entry("?PRTD:Description", PRTD.Description, "@s30");
    std::vector<std::string> allKinds = generic ? std::vector<std::string>{"G/L Account", "Equipment"}
                                                : std::vector<std::string>{"G/L Account", "Job", "Equipment"};
    const LineDistributionFields distribution{opJob, opAccount, opCostCode, opChangeOrder, opEquipment, opCategory};
    const LineDistributionControls distributionControls{
        .kind = opKind, .fields = distribution, .distribution = "?DISTRIBUTION1", .detail = "?DISTRIBUTION2",
        .changeOrderDescription = "?CHANGEORDERDESCRIPTION"};
    lineDistributionControls(w, PRTD, d, distributionControls, allKinds);
    w.prompt("Bill to Customer", "?CustomerPrompt");
    w.entry("?PRTD:BILLTOCUST", PRTD.BILLTOCUST, "@n_8b");
    w.text("?ARC:CUSTOMERNAME", customerName);
    w.group("Hours", "?HoursGroup");
    w.prompt("Rate", "?RatePrompt");
    w.option("?SELECTEDRATE", "", selectedRate, {{regLabel, "R"}, {ovtLabel, "O"}});
    w.prompt("Hours", "?HoursPrompt");
    w.entry("?PRTD:REGHOURS", PRTD.REGHOURS, "@N-11.2b");
    w.entry("?PRTD:OVTHOURS", PRTD.OVTHOURS, "@N-11.2b").hide();
    w.check("?ENTERAMOUNT", "Enter Amount", enterAmount).hide();
    w.prompt("Amount", "?AmountPrompt");
    w.entry("?PRTD:AMOUNT", PRTD.AMOUNT, "@n-15.2");
    w.text("?FAKEAMOUNT", fakeAmount).hide();
    w.check("?PRTD:COMMISSION", "Commission", PRTD.COMMISSION);
    w.group("Tips Collected && Paid by Employer", "?RetainedTipsGroup").hide();
    w.entry("?PRTD:AMOUNT:2", PRTD.AMOUNT, "@n-15.2").hide();
    w.group("Tips Kept by Employee", "?ReportedTipsGroup").hide();
    w.entry("?PRTD:TIPS", PRTD.TIPS, "@n-15.2").hide();
    w.prompt("Default State", "?DefaultStatePrompt");
    w.entry("?DEFAULTSTATE", defaultState, "@s2").upper();
    w.prompt("Certified", "?CertPrompt");
    lineCodesGroup(w, PRTD);
    lineCodesButtons(w, PRTD, {.premium = false, .rules = lineVariant::otherPay()});
    std::function<void()> retrieve, specialPay;
    w.button("?RETRIEVECOMMISSION", "Retrieve Amounts", [&] { retrieve(); });
    w.button("?SPECIALPAY", "&Special Pay", [&] { specialPay(); });
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    w.button("?Help", "&Help");
    std::function<void()> togglePanel;
    w.button("?EXPAND", ">>", [&] { togglePanel(); });
    w.prompt("Total Hours", "?TotalHoursPrompt").hide();
    LineHoursPanel hours(w, {.button = "?EXPAND", .total = "?TOTALDUPEHOURS", .alsoShown = {"?TotalHoursPrompt"},
                             .closedHeight = 170, .openHeight = 230});
    togglePanel = [&] { hours.toggle(); };

    Window& win = w.window();
    win.control("?Equipment").hide();    // other pay logs no equipment time
    auto show = [&](std::initializer_list<const char*> uses, bool on) {
        for (const char* use : uses)
            win.control(use).hide(!on);
    };
    auto isSocialSecurity = [&] { return hasPayType && payType.Description == otherpay::socialSecurityAdjustment; };
    auto isTips = [&] { return hasPayType && otherpay::isTipsType(payType); };
    auto readLinePayType = [&] { hasPayType = otherpay::readPayType(s, PRTD.OtherPayID, payType); };

    // --- Which distribution fields the line's kind shows. ---
    auto showKind = [&] {
        showLineDistribution(w, PRTD, distributionControls, tracksChangeOrders);
        show({"?CustomerPrompt", "?PRTD:BILLTOCUST", "?PRTD:BILLTOCUST:Lookup", "?ARC:CUSTOMERNAME"},
             PRTD.DETAILTYPE != "Job");
    };
    auto describeCustomer = [&] { customerName = LineCustomerName(s, PRTD); };
    auto describeLine = [&] {
        DescribeLineDistribution(s, d);
    };
    auto followUp = [&](const LineFollowUps& f) { lineFollowUp(w, distribution, f); };

    // --- Taxable, the commission mark and the rate choice decide what shows. ---
    auto showTaxable = [&] {
        show({"?CodesGroup", "?Change", "?SPECIALPAY"}, taxable == 1);
        if (batch.CHANGEDEFAULTSTATE == 1)
            show({"?DefaultStatePrompt", "?DEFAULTSTATE", "?DEFAULTSTATE:Lookup"}, taxable == 1);
    };
    auto showCommission = [&] {
        const bool on = PRTD.COMMISSION == 1;
        win.control("?RETRIEVECOMMISSION").hide(!on);
        for (const char* use : {"?PRTD:AMOUNT", "?SELECTEDRATE", "?PRTD:REGHOURS", "?PRTD:OVTHOURS"})
            win.control(use).disable(on);
    };
    auto showRate = [&] {
        win.control("?PRTD:REGHOURS").hide(selectedRate == "O" || enterAmount == 1);
        win.control("?PRTD:OVTHOURS").hide(selectedRate != "O" || enterAmount == 1);
    };
    // A tips type takes tips instead of hours; "Retained Tips" the tips the employer paid out.
    auto showTips = [&] {
        const bool tips = isTips();
        const bool retained = tips && payType.Description == otherpay::retainedTips;
        show({"?HoursGroup", "?RatePrompt", "?SELECTEDRATE", "?HoursPrompt", "?PRTD:COMMISSION"}, !tips);
        if (tips)
            show({"?PRTD:REGHOURS", "?PRTD:OVTHOURS"}, false);
        else
            showRate();
        if (!entersCommissions)
            win.control("?PRTD:COMMISSION").hide();
        show({"?RetainedTipsGroup", "?PRTD:AMOUNT:2"}, retained);
        show({"?ReportedTipsGroup", "?PRTD:TIPS"}, tips && !retained);
        show({"?AmountPrompt", "?PRTD:AMOUNT"}, !retained && (seesRates || enterAmount == 1));
        show({"?FAKEAMOUNT"}, !retained && !seesRates && enterAmount != 1);
    };
    auto offerKinds = [&] {
        win.control(opKind).choices = isTips() ? std::vector<std::string>{"G/L Account"} : allKinds;
    };
    // The social security adjustment: its fixed account and its amount, nothing else.
    auto socialSecurityLine = [&] {
        PRTD.DETAILTYPE = "G/L Account";
        PRTD.GLAccount = company.SSDeduct;
        d = {};
        LookupLineAccount(s, d);
        d.detail.clear();
        show({"?AccountPrompt", opAccount.c_str(), "?PRTD:GLAccount:Lookup"}, true);
        for (const char* use : {opAccount.c_str(), "?PRTD:GLAccount:Lookup", opPayType.c_str(), opKind.c_str()})
            win.control(use).disable();
        show({"?RatePrompt", "?PRTD:BILLTOCUST:Lookup", opJob.c_str(), "?PRTD:JobID:Lookup", "?JobPrompt",
              opCostCode.c_str(), "?PRTD:CostCode:Lookup", "?CostCodePrompt", opChangeOrder.c_str(),
              "?PRTD:ChangeOrder:Lookup", "?ChangeOrderPrompt", "?CHANGEORDERDESCRIPTION", opEquipment.c_str(),
              "?PRTD:EquipmentID:Lookup", "?EquipmentPrompt", opCategory.c_str(), "?PRTD:CostCategory:Lookup",
              "?CategoryPrompt", "?CustomerPrompt", "?PRTD:BILLTOCUST", "?ARC:CUSTOMERNAME", "?HoursPrompt",
              "?PRTD:REGHOURS", "?PRTD:OVTHOURS", "?SELECTEDRATE", "?DefaultStatePrompt", "?DEFAULTSTATE",
              "?DEFAULTSTATE:Lookup", "?CodesGroup", "?Change", "?PRTD:COMMISSION", "?RETRIEVECOMMISSION",
              "?SPECIALPAY", "?HoursGroup"}, false);
    };

    // --- Look-ups and checks of the distribution: the library's. ---
    wireLineDistribution(s, w, PRTD, d, checks, distribution,
                         {.costCodeVariant = lineVariant::otherPay(), .filterCostCodes = batch.FILTERCOSTCODES == 1,
                          .importantNotes = true,
                          .changed = [&] { hours.refresh(); }});
    // A job accepted on a line without a cost code takes the pay type's cost code when the job budgets it.
    w.onAccepted(opJob, [&] {
        if (!hasPayType || payType.CostCode.empty() || !PRTD.CostCode.empty() || PRTD.JobID.empty())
            return Proceed;
        if (exists(s, JCC::KEYJOBCODETYPE, PRTD.JobID.str(), payType.CostCode.str())) {
            PRTD.CostCode = payType.CostCode;
            w.post(UiEvent{.kind = EventKind::Accepted, .control = opCostCode});
        } else {
            checks.tell("This Other Pay Type has a default cost code of|" + payType.CostCode.str() +
                            ". This cost code has not been budgeted on|" + "job " + PRTD.JobID.str() + ".",
                        "Cost Code not budgeted", int(Icon::Information));
        }
        return Proceed;
    }, false);
    lineCustomerField(w, PRTD, "?PRTD:BILLTOCUST", describeCustomer);
    lineDefaultStateField(s, w, PRTD, "?DEFAULTSTATE", defaultState, {.skipBlankStateLookups = true});
    for (const std::string& field : {opJob, opAccount, opCostCode, opEquipment, opCategory})
        w.after(EventKind::Accepted, field + ":Lookup", [&, field](const UiEvent&) {
            w.post(UiEvent{.kind = EventKind::Accepted, .control = field});
            return Proceed;
        });

    // --- The kind. ---
    w.onAccepted(opKind, [&] {
        if (PRTD.DETAILTYPE == "Job") {
            followUp(DefaultLineJobAndCostCode(s));
        } else if (PRTD.DETAILTYPE == "G/L Account") {
            ApplyEmployeeLineDefaults(s, PRTD, lineVariant::otherPay());
        }
        describeLine();
        showKind();
        hours.refresh();
        return Proceed;
    }, false);
    lineKindKeys(w, opKind, PRTD);
    lineDateKeys(w, opDate, PRTD.Date_, [&] { hours.rebuild(); });
    w.onAccepted(opDate, [&] {
        hours.rebuild();
        return Proceed;
    }, false);

    // --- Choosing a pay type. ---
    w.onAccepted(opPayType, [&] {
        const auto it = std::find_if(payTypes.begin(), payTypes.end(),
                                     [&](const auto& p) { return p.first == clip(payTypeName); });
        if (it == payTypes.end())
            return Proceed;
        PRTD.OtherPayID = it->second;
        readLinePayType();
        if (!hasPayType)
            return Proceed;
        if (isSocialSecurity()) {
            socialSecurityLine();
            return Proceed;
        }
        const bool toAccount = otherpay::applyPayType(s, PRTD, payType);
        taxable = PRTD.RecordType == 3 ? 1 : 0;
        offerKinds();
        showTips();
        if (toAccount) {
            ApplyEmployeeLineDefaults(s, PRTD, lineVariant::otherPay());
            describeLine();
            showKind();
        }
        showTaxable();
        return Proceed;
    }, false);
    w.onAccepted("?TAXABLE", [&] {
        showTaxable();
        return Proceed;
    }, false);

    // --- Amount, hours and the rate choice, with the open timesheet's totals. ---
    // Each field remembers what it held when the user began to type in it.
    struct Pending {
        bool on = false;
        Decimal before;
    };
    auto pending = std::make_shared<Pending>();
    auto watch = [&](const std::string& use, const Decimal& value) {
        auto& c = win.control(use);
        c.value.set = [pending, &value, set = c.value.set](std::string_view typed) {
            pending->on = true;
            pending->before = value;
            return set(typed);
        };
    };
    watch("?PRTD:REGHOURS", PRTD.REGHOURS);
    watch("?PRTD:OVTHOURS", PRTD.OVTHOURS);
    watch("?PRTD:AMOUNT", PRTD.AMOUNT);
    auto totals = [&]() -> TimesheetTotals* { return tm.totals; };
    auto hoursAccepted = [&](Decimal TimesheetTotals::*total, const Decimal& now, double rate) {
        if (pending->on && totals())
            totals()->*total = totals()->*total + now - pending->before;
        pending->on = false;
        PRTD.AMOUNT = lineMoney(now, rate);
        hours.refresh();
        return Proceed;
    };
    w.onAccepted("?PRTD:REGHOURS", [&] {
        return hoursAccepted(&TimesheetTotals::GTREGHOURS, PRTD.REGHOURS, PRE.RegularRate);
    }, false);
    w.onAccepted("?PRTD:OVTHOURS", [&] {
        return hoursAccepted(&TimesheetTotals::GTOVTHOURS, PRTD.OVTHOURS, PRE.OvertimeRate);
    }, false);
    w.onAccepted("?PRTD:AMOUNT", [&] {
        if (pending->on && totals())
            totals()->GTGROSSPAY = totals()->GTGROSSPAY + PRTD.AMOUNT - pending->before;
        pending->on = false;
        return Proceed;
    }, false);
    std::string rateShown = "R";
    w.onAccepted("?SELECTEDRATE", [&] {
        if (selectedRate == rateShown)
            return Proceed;
        rateShown = selectedRate;
        if (TimesheetTotals* t = totals()) {
            if (selectedRate == "R")
                t->GTOVTHOURS = t->GTOVTHOURS - PRTD.OVTHOURS;
            else
                t->GTREGHOURS = t->GTREGHOURS - PRTD.REGHOURS;
            t->GTGROSSPAY = t->GTGROSSPAY - PRTD.AMOUNT;
        }
        if (selectedRate == "R")
            PRTD.OVTHOURS = Decimal();
        else
            PRTD.REGHOURS = Decimal();
        PRTD.AMOUNT = Decimal();
        showRate();
        hours.refresh();
        return Proceed;
    }, false);
    w.onAccepted("?ENTERAMOUNT", [&] {
        if (enterAmount == 1) {
            PRTD.AMOUNT = Decimal();
            PRTD.RegEarnings = Decimal();
            PRTD.OvtEarnings = Decimal();
            PRTD.REGHOURS = Decimal();
            PRTD.OVTHOURS = Decimal();
        }
        show({"?PRTD:AMOUNT"}, enterAmount == 1);
        show({"?FAKEAMOUNT", "?SELECTEDRATE"}, enterAmount != 1);
        showRate();
        return Proceed;
    }, false);

    // --- The commission mark: tags are written as the user acts; Cancel gives them up with the line. ---
    w.onAccepted("?PRTD:COMMISSION", [&] {
        showCommission();
        PRTD.AMOUNT = Decimal();
        if (PRTD.COMMISSION != 1)
            releaseLineCommissions(s, PRTH.TimesheetID, PRTD.DetailID, /*alsoUnlinked=*/true);
        return Proceed;
    }, false);
    retrieve = [&] {
        if (w.request() == ViewRecord)
            return;
        s.GLOBALREQUEST = w.request();
        callProcedure(s, "RetrieveCommission");
        PRTD.AMOUNT = Decimal();
        if (PRTD.COMMISSION == 1)
            PRTD.AMOUNT = lineCommissionAmount(s, PRTH.TimesheetID, PRTD.DetailID);
        PRTD.Description = "Commission";
    };
    specialPay = [&] {
        s.GLOBALREQUEST = w.request();
        callProcedure(s, "UpdateSpecialPay");
    };

    // --- OK: the library's checks with this form's differences, then the line made from its amount. ---
    checkLineOnOk(w, PRTD, [&] {
        readLinePayType();
        // A line of 0 still stands when it carries specified withholding or tips.
        return LineCheckVariant{.computeEarnings = false, .rememberDate = false, .amountLine = true,
                                .emptyAmountSaves = PRTD.SPECIALTYPE == 'S' || isTips(), .tipsLine = isTips(),
                                .clearOtherKinds = false};
    });
    w.beforeSave([&] {
        otherpay::finishOtherPayLine(PRTD, hasPayType ? &payType : nullptr, taxable == 1, selectedRate[0]);
        return Proceed;
    });
    w.afterSave([&] { saved = true; });

    // --- Opening. ---
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        const bool insert = w.request() == InsertRecord, change = w.request() == ChangeRecord;
        hours.open(tm.hoursPanelOpen);
        describeCustomer();
        show({"?CertPrompt", "?PRTD:CertID", "?BillingCraftPrompt", "?PRTD:BillingCraftCode"}, !generic);
        readLinePayType();
        if (hasPayType)
            payTypeName = clip(payType.Description.view());
        if (change && PRTD.RecordType == 3)
            taxable = 1;
        if (isSocialSecurity()) {
            socialSecurityLine();
            show({"?AmountPrompt", "?PRTD:AMOUNT"}, seesRates);
            show({"?FAKEAMOUNT"}, !seesRates);
        } else {
            describeLine();
            if (insert && PRTD.DETAILTYPE == "Job")
                followUp(DefaultLineJobAndCostCode(s));
            if (batch.CHANGEDEFAULTSTATE == 1 && taxable == 1)
                defaultState = PRTD.State.str();
            if (!seesRates) {
                win.control("?ENTERAMOUNT").show();
                if (change && PRTD.REGHOURS.isZero() && !PRTD.AMOUNT.isZero())
                    enterAmount = 1;
            }
            if (change)
                offerKinds();
            if (insert && !PRE.DefaultAccount.empty()) {
                PRTD.DETAILTYPE = "G/L Account";
                PRTD.GLAccount = PRE.DefaultAccount;
                d = {};
                LookupLineAccount(s, d);
                win.select(opAccount);
            } else if (insert && !PRE.DefaultJob.empty() &&
                       exists(s, JCC::KEYJOBCODETYPE, PRE.DefaultJob.str(), PRE.DefaultCostCode.str())) {
                PRTD.DETAILTYPE = "Job";
                PRTD.GLAccount.clear();
                PRTD.JobID = PRE.DefaultJob;
                PRTD.CostCode = PRE.DefaultCostCode;
                ApplyCostCodeDefaults(s, PRTD, lineVariant::otherPay());
                describeLine();
                win.select(opCostCode);
            }
            showKind();
            if (PRTD.CODID != 0)
                followUp(LookupLineChangeOrder(s, d));
            if (change && !PRTD.OVTHOURS.isZero())
                selectedRate = "O";
            rateShown = selectedRate;
            showTips();
            showTaxable();
            showCommission();
        }
        return Proceed;
    });

    w.run();

    if (!saved) {
        tm.AddAgainFlag = false;
        // The line was deleted for want of an amount: what paid it is free again.
        if (s.GLOBALRESPONSE == RequestCompleted && w.request() == ChangeRecord)
            releaseLineCommissions(s, PRTH.TimesheetID, PRTD.DetailID, false);
    }
    SaveHoursPanelSetting(s);
    s.REPORTFILTER.clear();
}

} // namespace tespr
