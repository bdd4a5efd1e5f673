// The line forms' shared frame.
#include "time/lines/TimesheetLines.h"

#include <algorithm>
#include <memory>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldKeys.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/EQCOST.h"
#include "suite/tesdata/EQHEADER.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRSHIFT.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void LineFormChecks::focus(const std::string& control)
{
    if (w_.window().find(control))
        w_.window().select(control);
}

void watchLineAmount(FormWindow& w, PRTIMDET& line, const std::string& control, LineField f,
                     const LineRuleVariant& v, std::function<void()> then)
{
    Session& s = w.session();
    auto& c = w.window().control(control);
    // The bound value is set before any hook sees the event: remember it as it was on the way in.
    auto before = std::make_shared<double>(0);
    c.value.set = [&s, &line, f, before, set = c.value.set](std::string_view typed) {
        SelectTimesheetTotalsField(s, line, f);
        *before = f == LineField::RegularRate ? double(line.REGRATE)
                : f == LineField::OvertimeRate ? double(line.OVTRATE) : double(line.PREMIUMRATE);
        return set(typed);
    };
    const bool rate = f == LineField::RegularRate || f == LineField::OvertimeRate || f == LineField::PremiumRate;
    w.onAccepted(control, [&s, &line, f, v, rate, before, then] {
        if (rate)
            DeriveOvertimeRates(s, line, f, *before, v);
        else
            AdjustTimesheetTotals(s, line, f);
        if (then)
            then();
        return Proceed;
    }, false);
}

void checkLineOnOk(FormWindow& w, PRTIMDET& line, LineCheckVariant v)
{
    checkLineOnOk(w, line, [v] { return v; });
}

void checkLineOnOk(FormWindow& w, PRTIMDET& line, std::function<LineCheckVariant()> variant)
{
    Session& s = w.session();
    w.before(EventKind::Accepted, w.okButtonUse(), [&w, &s, &line, variant](const UiEvent&) {
        LineCheckVariant v = variant();
        LineFormChecks checks(s, w);
        v.existingLine = w.request() == ChangeRecord;
        if (w.request() == ViewRecord) {
            // The same questions, but a viewed line and the timesheet's shared values stay as they were.
            const TimesheetModule kept = timesheetModule(s);
            PRTIMDET copy = line;
            const LineCheckResult r = ValidateTimesheetLine(s, copy, checks, v);
            timesheetModule(s) = kept;
            return r == LineCheckResult::StayOpen ? Refuse : Proceed;
        }
        switch (ValidateTimesheetLine(s, line, checks, v)) {
        case LineCheckResult::Save:
            return Proceed;
        case LineCheckResult::StayOpen:
            return Refuse;
        case LineCheckResult::Close:
            w.close(RequestCancelled);
            return Refuse;
        case LineCheckResult::Delete: {
            Alias<PRTIMDET> stored(s);
            stored.DetailID = line.DetailID;
            if (get(stored, PRTD::KEYDETAILID) == err::None && del(stored) == err::None) {
                timesheetModule(s).RecalcTotalsPending = true;
                w.close(RequestCompleted);
            }
            return Refuse;
        }
        }
        return Refuse;
    });
}

void lineDateKeys(FormWindow& w, const std::string& control, Date& date, std::function<void()> then)
{
    static constexpr char dateKeys[] = {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'};
    auto& c = w.window().control(control).alert({Key::KeypadPlus, Key::KeypadMinus});
    for (char k : dateKeys)
        c.alerts.insert(charKey(k));
    w.before(EventKind::AlertKey, control, [&w, &date, then](const UiEvent& e) {
        char key = keyChar(e.key);
        if (e.key == Key::KeypadPlus)
            key = '+';
        else if (e.key == Key::KeypadMinus)
            key = '-';
        if (!key || w.request() == ViewRecord)
            return Proceed;
        date = EDITDATE(w.session(), date, key);
        if (then)
            then();
        return Refuse;
    });
}

void lineKindKeys(FormWindow& w, const std::string& control, [[maybe_unused]] PRTIMDET& line)
{
    // The list is bound to the line's kind: picking a choice sets it.
    choiceKeys(w, control, {{Key::Keypad5, "Job"}, {Key::Keypad6, "G/L Account"}, {Key::KeypadDecimal, "Equipment"}});
}

void lineLookupKeys(FormWindow& w, std::vector<std::string> fields)
{
    w.onKey(Key::F2, [&w, fields = std::move(fields)] {
        const std::string& at = w.window().focus();
        if (std::find(fields.begin(), fields.end(), at) != fields.end() && w.window().find(at + ":Lookup"))
            w.press(at + ":Lookup");
    });
}

void lineCodesGroup(FormWindow& w, PRTIMDET& line, const LineCodesGroupNames& n)
{
    w.group("Tax and Accrual Codes", "?CodesGroup");
    w.prompt(n.compensation);
    w.text(n.wcId, line.WCID);
    w.text(n.wcState, line.WCState);
    realEntry(w, n.wcRate, line.WCEMPLRRATE, "@n7.2~%~").type = ControlType::Text;
    w.prompt(n.liability);
    w.text(n.liabId, line.LiabID);
    w.text(n.lbState, line.LBState);
    realEntry(w, n.lbRate, line.LBEMPLRRATE, "@n7.2~%~").type = ControlType::Text;
    w.prompt("Tax State:");
    w.text(n.state, line.State);
    w.prompt(n.certified, "?CertPrompt");
    w.text(n.certId, line.CertID);
    w.prompt("Unemp. State:");
    w.text(n.unempState, line.UnempState);
    w.prompt("Fringe Table:");
    w.text(n.frTable, line.FRTable).picture = "@n_6b";
    w.prompt("Locality 1:");
    w.text(n.locality, line.Locality);
    w.prompt("Locality 2:");
    w.text(n.locality2, line.Locality2);
    w.prompt("Billing Craft:", "?BillingCraftPrompt");
    w.text(n.billingCraft, line.BillingCraftCode);
}

void lineCodesButtons(FormWindow& w, PRTIMDET& line, LineCodesReset reset, std::function<void()> then)
{
    Session& s = w.session();
    w.button("?Change", "Ch&ange", [&w, &s, &line, reset, then] {
        const auto craft = line.CertID;
        const auto fringeTable = line.FRTable;
        s.GLOBALREQUEST = w.request();
        callProcedure(s, "UpdatePRTimDetDaily2");
        if (!(line.CertID == craft.view()) || (reset.fringeTable && line.FRTable != fringeTable)) {
            const PREMP& e = s.buffer<PREMP>();
            line.REGRATE = e.RegularRate;
            line.OVTRATE = e.OvertimeRate;
            if (reset.premium)
                line.PREMIUMRATE = e.PremiumRate;
            ApplyPrevailingRates(s, line, reset.rules);
        }
        if (then)
            then();
    });
    w.button("?Equipment", "&Equipment", [&w, &s, then] {
        s.GLOBALREQUEST = w.request();
        callProcedure(s, "LOGEQUIPMENTTIME@F");
        if (then)
            then();
    });
}

LineHoursPanel::LineHoursPanel(FormWindow& w, Layout layout) : w_(w), layout_(std::move(layout))
{
    list_ = std::make_unique<ListRows>(w, layout_.list, std::vector<ListRows::Column>{
        {.header = "Description of Entered Time", .picture = "@s70"}, {.header = "Hours", .picture = "@n-7.2"}});
    w.text(layout_.total, timesheetModule(w.session()).hoursEnteredTotal).picture = "@n-9.2";
    for (const std::string& use : {layout_.list, layout_.total})
        w.window().control(use).hide();
}

LineHoursPanel::~LineHoursPanel() = default;

void LineHoursPanel::fill()
{
    const TimesheetModule& tm = timesheetModule(w_.session());
    list_->clear();
    for (const auto& r : tm.hoursEntered)
        list_->add({.values = {r.description, r.hours}});
    list_->show();
    w_.window().control(layout_.total).colours.text = HoursEnteredOverDay(tm) ? 0x0000FF : -1;
}

void LineHoursPanel::open(bool on)
{
    Session& s = w_.session();
    timesheetModule(s).hoursPanelOpen = on;
    if (on) {
        ShowHoursAlreadyEntered(s);
        if (layout_.currentWithoutChangeOrder)
            RefreshCurrentHoursEntry(s);
        fill();
    }
    Window& win = w_.window();
    win.at.height = on ? layout_.openHeight : layout_.closedHeight;
    win.control(layout_.button).withText(on ? "<<" : ">>").withTip(
        on ? "Hide All Hours Entered for This Date" : "View All Hours Entered for This Date");
    for (const std::string& use : {layout_.list, layout_.total})
        win.control(use).hide(!on);
    for (const std::string& use : layout_.alsoShown)
        win.control(use).hide(!on);
}

void LineHoursPanel::toggle()
{
    open(!timesheetModule(w_.session()).hoursPanelOpen);
}

void LineHoursPanel::refresh()
{
    if (!timesheetModule(w_.session()).hoursPanelOpen || w_.inOkPass())
        return;
    RefreshCurrentHoursEntry(w_.session());
    fill();
}

void LineHoursPanel::rebuild()
{
    if (timesheetModule(w_.session()).hoursPanelOpen)
        open(true);
}

void lineFollowUp(FormWindow& w, const LineDistributionFields& f, const LineFollowUps& up)
{
    if (up.acceptCostCode)
        w.post(UiEvent{.kind = EventKind::Accepted, .control = f.costCode});
    if (up.acceptJob)
        w.post(UiEvent{.kind = EventKind::Accepted, .control = f.job});
    if (up.focusJob)
        w.window().select(f.job);
}

void wireLineDistribution(Session& s, FormWindow& w, PRTIMDET& PRTD, LineDescriptions& d, LineCheckWindow& checks,
                          const LineDistributionFields& f, LineDistributionWiring how)
{
    auto& args = dataArguments(s);
    auto changed = [how] {
        if (how.changed)
            how.changed();
    };

    // The job: the name search and the id filled out come first.
    w.onAccepted(f.job, [&s, &w, f] {
        Window& win = w.window();
        const auto& field = win.control(f.job);
        const double pickerAt = (win.at.x + field.at.x + 5) + (win.at.y + field.at.y + 30) / 1000.0;
        if (!CompleteJobEntry(s, pickerAt)) {
            win.select(f.job);
            return Refuse;
        }
        return Proceed;
    }, false);
    w.lookup(pickerLookup(f.job, tableProcedure("BROWSEJCHEADER@F"),
                          [&PRTD](Session& x) { return exists(x, JCH::KEYJOBID, PRTD.JobID); },
                          [&PRTD](Session& x) { PRTD.JobID = x.buffer<JCHEADER>().JOBID; }));
    w.onAccepted(f.job, [&s, &PRTD, &d, &checks, &args, how, changed] {
        if (!CheckLineJob(s, PRTD, checks))
            return Refuse;
        d.distribution.clear();
        if (!PRTD.JobID.empty()) {
            LookupLineJob(s, d);
            if (how.importantNotes)
                ShowImportantNotes(s, PRTD.JobID.view());
        }
        if (PRTD.CostCode.empty())
            d.detail.clear();
        args.JOBFIELD = PRTD.JobID.str();
        changed();
        return Proceed;
    }, false);

    w.onAccepted(f.account, [&s] {
        CompleteAccountEntry(s);
        return Proceed;
    }, false);
    w.lookup(pickerLookup(f.account, tableProcedure("BROWSEGLMASTER@F"),
                          [&PRTD](Session& x) { return exists(x, GLM::KEYACCOUNT, PRTD.GLAccount); },
                          [&PRTD](Session& x) { PRTD.GLAccount = x.buffer<GLMASTER>().Account; }));
    w.onAccepted(f.account, [&s, &PRTD, &d, &checks, how, changed] {
        if (how.beforeAccountCheck)
            how.beforeAccountCheck();
        if (!CheckLineAccount(s, PRTD, checks))
            return Refuse;
        if (!PRTD.GLAccount.empty())
            LookupLineAccount(s, d);
        changed();
        return Proceed;
    }, false);

    // The cost code cannot be entered before the job.
    w.before(EventKind::Selected, f.costCode, [&w, &PRTD, &args, f](const UiEvent&) {
        args.JOBFIELD = PRTD.JobID.str();
        if (!PRTD.JobID.empty())
            return Proceed;
        w.window().select(f.job);
        return Refuse;
    });
    w.onAccepted(f.costCode, [&s, &PRTD, &args, how] {
        CompleteCostCodeEntry(s);
        args.JOBFIELD = PRTD.JobID.str();
        s.REPORTFILTER = how.filterCostCodes ? "TimesheetsFiltered" : "Timesheets";
        return Proceed;
    }, false);
    w.lookup(pickerLookup(f.costCode, tableProcedure("BROWSEJCCOST@F"),
                          [&PRTD](Session& x) { return exists(x, JCC::KEYJOBCODETYPE, PRTD.JobID, PRTD.CostCode); },
                          [&PRTD](Session& x) { PRTD.CostCode = x.buffer<JCCOST>().COSTCODE; }));
    w.onAccepted(f.costCode, [&s, &w, &PRTD, &d, &checks, f, how, changed] {
        if (!CheckLineCostCode(s, PRTD, checks, how.costCodeVariant, true, w.request() != InsertRecord))
            return Refuse;
        lineFollowUp(w, f, ChangeOrderAfterCostCode(s, d));
        if (!PRTD.CostCode.empty()) {
            LookupLineCostCode(s, d);
            if (how.importantNotes)
                ShowImportantNotes(s, PRTD.JobID.view(), PRTD.CostCode.view());
        }
        if (how.pieceUnit && how.clearPieceUnit)
            how.pieceUnit->clear();
        if (how.piecework && !PRTD.CostCode.empty())
            LookupPieceworkRate(s, PRTD, how.pieceUnit);
        changed();
        return Proceed;
    }, false);

    w.onAccepted(f.changeOrder, [&s, &w, &d, f] {
        lineFollowUp(w, f, CompleteChangeOrderEntry(s, d));
        return Proceed;
    }, false);
    w.button(f.changeOrder + ":Lookup", "...", [&s, &w, &d, f] {
        if (PickLineChangeOrder(s, d))
            w.window().select(f.changeOrder);
    }).linkTo(w.window().control(f.changeOrder));

    w.lookup(pickerLookup(f.equipment, tableProcedure("BROWSEEQHEADER@F"),
                          [&PRTD](Session& x) { return exists(x, EQH::KEYEQUIPMENTID, PRTD.EquipmentID); },
                          [&PRTD](Session& x) { PRTD.EquipmentID = x.buffer<EQHEADER>().EquipmentID; }));
    w.onAccepted(f.equipment, [&s, &PRTD, &d, &checks, &args, changed] {
        if (!CheckLineEquipment(s, PRTD, checks))
            return Refuse;
        LookupLineEquipment(s, d);
        args.EQUIPFIELD = PRTD.EquipmentID.str();
        changed();
        return Proceed;
    }, false);
    // The category cannot be entered before the equipment.
    w.before(EventKind::Selected, f.category, [&w, &PRTD, &args, f](const UiEvent&) {
        args.EQUIPFIELD = PRTD.EquipmentID.str();
        if (!PRTD.EquipmentID.empty())
            return Proceed;
        w.window().select(f.equipment);
        return Refuse;
    });
    w.lookup(pickerLookup(f.category, tableProcedure("BROWSEEQCOST@F"),
                          [&PRTD](Session& x) {
                              Alias<EQCOST> c(x);
                              c.RecordID = PRTD.EquipmentID.padded() + PRTD.CostCategory.str();
                              return get(c, EQC::KEYRECORDID) == err::None;
                          },
                          [&PRTD](Session& x) {
                              const std::string id = x.buffer<EQCOST>().RecordID.str();
                              PRTD.CostCategory = id.substr(std::min<std::size_t>(10, id.size()));
                          }));
    w.onAccepted(f.category, [&s, &d, how, changed] {
        LookupEquipmentCategory(s, d);
        if (how.kindShown)
            how.kindShown();
        changed();
        return Proceed;
    }, false);
}

Control& lineDistributionControls(FormWindow& w, PRTIMDET& line, LineDescriptions& d,
                                  const LineDistributionControls& c, std::vector<std::string> kinds)
{
    const LineDistributionFields& f = c.fields;
    w.prompt("Detail Type", c.kindPrompt);
    Control& kind = w.dropList(c.kind, line.DETAILTYPE, std::move(kinds));
    w.prompt("GL Account", "?AccountPrompt");
    w.entry(f.account, line.GLAccount, "@s12");
    w.prompt("Job ID", "?JobPrompt");
    w.entry(f.job, line.JobID, "@s10").upper();
    w.prompt("Equipment ID", "?EquipmentPrompt");
    w.entry(f.equipment, line.EquipmentID, "@s10").upper();
    // The descriptions are shown, never typed: Tab goes from a code on to the next code.
    w.text(c.distribution, d.distribution).readonly();
    w.prompt("Cost Code", "?CostCodePrompt");
    w.entry(f.costCode, line.CostCode, "@s14").upper();
    w.prompt("Cost Category", "?CategoryPrompt");
    w.entry(f.category, line.CostCategory, "@s10").upper();
    w.text(c.detail, d.detail).readonly();
    w.prompt("Change Order", "?ChangeOrderPrompt");
    w.entry(f.changeOrder, line.ChangeOrder, "@s10");
    w.text(c.changeOrderDescription, d.changeOrder).readonly();
    return kind;
}

void showLineDistribution(FormWindow& w, const PRTIMDET& line, const LineDistributionControls& c, bool changeOrders)
{
    const LineDistributionFields& f = c.fields;
    Window& win = w.window();
    auto show = [&win](std::initializer_list<std::string> uses, bool on) {
        for (const std::string& use : uses)
            if (!use.empty() && win.find(use))
                win.control(use).hide(!on);
    };
    const bool job = line.DETAILTYPE == "Job";
    show({"?AccountPrompt", f.account, f.account + ":Lookup"}, line.DETAILTYPE == "G/L Account");
    show({"?JobPrompt", f.job, f.job + ":Lookup", "?CostCodePrompt", f.costCode, f.costCode + ":Lookup"}, job);
    show({"?ChangeOrderPrompt", f.changeOrder, f.changeOrder + ":Lookup", c.changeOrderDescription},
         job && changeOrders);
    show({"?EquipmentPrompt", f.equipment, f.equipment + ":Lookup", "?CategoryPrompt", f.category,
          f.category + ":Lookup"}, line.DETAILTYPE == "Equipment");
}

void lineCustomerField(FormWindow& w, PRTIMDET& line, const std::string& control, std::function<void()> described)
{
    w.lookup(pickerLookup(control, tableProcedure("BROWSEARCUST@F"),
                          [&line](Session& x) { return line.BILLTOCUST == 0 || exists(x, ARC::KEYCUSTOMERID, line.BILLTOCUST); },
                          [&line](Session& x) { line.BILLTOCUST = x.buffer<ARCUST>().CUSTOMERID; }));
    w.onAccepted(control, [described = std::move(described)] {
        if (described)
            described();
        return Proceed;
    }, false);
}

void lineShiftField(Session& s, FormWindow& w, PRTIMDET& line, const std::string& control, const std::string& prompt,
                    const LineRuleVariant& rules, std::function<bool()> piecework, std::function<void()> applied)
{
    auto apply = [&line, rules, piecework = std::move(piecework), applied = std::move(applied)](Session& x) {
        ApplyLineShift(x, line, rules, piecework && piecework());
        if (applied)
            applied();
    };
    // Typed: its differential first (one not on file gives the employee's rates); the look-up below then
    // opens the picker for a shift not on file, and the one picked gives its own.
    w.onAccepted(control, [&s, apply] {
        apply(s);
        return Proceed;
    }, false);
    w.lookup(pickerLookup(control, tableProcedure("BROWSEPRSHIFT@F"),
                          [&line](Session& x) { return exists(x, PRSH::KEYSHIFTID, line.Shift); },
                          [&line, apply](Session& x) {
                              line.Shift = x.buffer<PRSHIFT>().ShiftID;
                              apply(x);
                          }));
    const bool shifts = records<PRSHIFT>(s) > 0;
    for (const std::string& use : {prompt, control, control + ":Lookup"})
        w.window().control(use).hide(!shifts);
}

void lineDefaultStateField(Session& s, FormWindow& w, PRTIMDET& line, const std::string& control,
                           std::string& state, const LineRuleVariant& lookups)
{
    w.lookup(pickerLookup(control, tableProcedure("BROWSEPRSTATE@F"),
                          [&state](Session& x) { return exists(x, PRS::KEYSTATEID, state); },
                          [&state](Session& x) { state = x.buffer<PRSTATE>().StateID.str(); }));
    w.onAccepted(control, [&s, &line, &state, lookups] {
        if (clip(state).empty())
            return Proceed;
        line.State = state;
        line.UnempState = state;
        line.WCState = state;
        line.LBState = state;
        LookupCompensationRates(s, line, lookups);
        LookupLiabilityRates(s, line, lookups);
        LookupUnemploymentRates(s, line, lookups);
        return Proceed;
    }, false);
}

} // namespace tespr
