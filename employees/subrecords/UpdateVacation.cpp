// The time-off accrual list: the three rules of the employee with their method, balance and hours taken this
// year; Change opens the detail window on a rule. Only OK hands the rules back to the employee form.
#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Str.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

void UpdateVacation(Session& s)
{
    auto& m = accrualModule(s);
    const auto& PRE = s.buffer<PREMP>();
    const int year = s.clock().today().year();

    WindowManager w(s, "UpdateVacation",
                    "Time Off Accrual Setup (" + std::string(clipView(PRE.FullName.view())) + ")");
    w.keepsPlace();
    ListRows list(w, "?List", {{.header = "Type"},
                               {.header = "Accrual Method"},
                               {.header = "Remaining", .picture = "@n-12.2"},
                               {.header = std::to_string(year) + " Taken", .picture = "@n-12.2"}});
    auto fill = [&] {
        const auto keep = list.selected();
        list.clear();
        for (auto& r : m.AccrualQueue)
            list.add({.values = {clip(r.AQTYPE), r.AQDESCRIPTION, r.AQEARNED, r.AQYTDHOURS}});
        list.show();
        if (keep)
            list.select(*keep);
        else
            list.selectFirst();
    };
    fill();

    auto change = [&] {
        const auto row = list.selected();
        if (!row || *row >= m.AccrualQueue.size())
            return;
        m.current = *row;
        UpdateVacationDetail(s);
        // However the detail window closed, the row keeps what was typed into it.
        auto& r = m.AccrualQueue[*row];
        r.AQDESCRIPTION = DescribeAccrualMethod(r.AQRATE, r.AQBASE, r.AQFREQUENCY, r.AQINTERVAL);
        fill();
    };
    w.button("?Change", "&Change", change);
    w.before(EventKind::AlertKey, "?List", [&](const UiEvent& e) {
        if (e.key != Key::MouseLeft2)
            return Proceed;
        w.press("?Change");
        return Refuse;
    });
    w.onKey(Key::MouseLeft2, [] {});
    w.button("?OK", "&OK", [&] {
        m.AccrualsAccepted = true;
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "&Cancel", [&] { w.close(RequestCancelled); });
    w.run();
}

} // namespace tespr
