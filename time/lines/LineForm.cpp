// The line forms' shared frame.
#include "time/lines/LineForm.h"

#include <algorithm>
#include <memory>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "suite/tesdata/PREMP.h"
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
    Session& s = w.session();
    w.before(EventKind::Accepted, w.okButtonUse(), [&w, &s, &line, v](const UiEvent&) mutable {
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

void lineKindKeys(FormWindow& w, const std::string& control, PRTIMDET& line)
{
    w.window().control(control).alert({Key::Keypad5, Key::Keypad6, Key::KeypadDecimal});
    w.before(EventKind::AlertKey, control, [&w, &line, control](const UiEvent& e) {
        const char* kind = e.key == Key::Keypad5 ? "Job" : e.key == Key::Keypad6 ? "G/L Account"
                         : e.key == Key::KeypadDecimal ? "Equipment" : nullptr;
        const Control& c = w.window().control(control);
        if (!kind || c.disabled || w.request() == ViewRecord)
            return Proceed;
        if (std::find(c.choices.begin(), c.choices.end(), kind) == c.choices.end())
            return Refuse;
        line.DETAILTYPE = kind;
        w.post(UiEvent{.kind = EventKind::Accepted, .control = control});
        return Refuse;
    });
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

} // namespace tespr
