// The line forms' shared frame.
#include "time/lines/LineForm.h"

#include <memory>

#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/window/Form.h"
#include "suite/tesdata/PRTIMDET.h"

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

} // namespace tespr
