// The window both rate increases share: every rate row of the state in the buffer, new rates computed by
// a percent, written back on OK.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "setup/taxtables/RateFields.h"
#include "platform/data/Records.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

template <class R>
struct RateIncreaseTable {
    const char* procedure;
    const char* caption;
    const char* codeHeader;
    const char* saveError;
    Str<8> R::*code;
    KeyRef<R> byState;
    KeyRef<R> byStateCode;
};

namespace detail {

struct RateIncreaseRow {
    std::string code;
    double employer = 0, newEmployer = 0, employee = 0, newEmployee = 0;
};

// The new rate from the current one; the percent may be negative and a decrease may pass zero.
inline double changedRate(double current, double percent, bool increase)
{
    return increase ? current + percent * current / 100 : current - percent * current / 100;
}

} // namespace detail

template <class R>
void runRateIncrease(Session& s, const RateIncreaseTable<R>& t)
{
    using Row = detail::RateIncreaseRow;
    const Str<2> state = s.buffer<PRSTATE>().StateID;
    // Opened from a form opened to view: the rates are shown, nothing is calculated or written.
    const bool viewing = s.GLOBALREQUEST == ViewRecord;
    const char* ratePicture = "n11.5~%~b";

    // The state's rows in key order, as read at opening.
    auto stateRows = [&] {
        std::vector<R> out;
        for (auto& r : walk(s, t.byState).where(&R::STATEID, Condition::Eq, state))
            out.push_back(r);
        return out;
    };
    std::vector<Row> rows;
    for (auto& r : stateRows())
        rows.push_back({clip(r.*t.code), r.EMPLOYERRATE, 0, r.EMPLOYEERATE, 0});

    Str<10> operation = "Increase";
    double percent = 0;
    bool calculated = false;

    WindowManager w(s, t.procedure, t.caption);
    w.keepsPlace();
    w.option("?Operation", "Operation to Perform", operation,
             {{"Increase all rates by", "Increase"}, {"Decrease all rates by", "Decrease"}});
    realEntry(w, "?Percent", percent, "n11.5~%~");
    ListRows list(w, "?List", {{.header = t.codeHeader, .width = 8},
                               {.header = "Employer-Paid Rate Current", .picture = ratePicture},
                               {.header = "Employer-Paid Rate New", .picture = ratePicture},
                               {.header = "Employee-Paid Rate Current", .picture = ratePicture},
                               {.header = "Employee-Paid Rate New", .picture = ratePicture}});
    auto show = [&] {
        list.clear();
        for (auto& r : rows)
            list.add({.values = {r.code, r.employer, r.newEmployer, r.employee, r.newEmployee}});
        list.show();
        if (list.control().selected == 0)
            list.selectFirst();
    };
    show();

    w.button("?Calculate", "Calculate", [&] {
        if (percent == 0)
            return;
        const bool increase = operation == "Increase";
        // Always from the current rates, so a second calculation replaces the first instead of compounding.
        for (auto& r : rows) {
            r.newEmployer = detail::changedRate(r.employer, percent, increase);
            r.newEmployee = detail::changedRate(r.employee, percent, increase);
        }
        calculated = true;
        show();
    });
    w.button("?OK", "&OK", [&] {
        if (calculated && !viewing) {
            s.ui().setCursor(Cursor::Wait);
            std::map<std::string, const Row*> byCode;
            for (auto& r : rows)
                byCode.emplace(upper(r.code), &r);
            Transaction tx(*s.database());
            // Without the lock in time the rows are still written, one by one.
            const bool inTransaction = begin<R>(s, tx) == err::None;
            for (auto& stored : stateRows()) {
                auto it = byCode.find(upper(clip(stored.*t.code)));
                if (it == byCode.end())
                    continue;                      // added by another user since the window opened
                Alias<R> a(s);
                a.STATEID = state;
                a.*t.code = stored.*t.code;
                int rc = get(a, t.byStateCode);
                if (rc == err::None) {
                    a.EMPLOYERRATE = it->second->newEmployer;
                    a.EMPLOYEERATE = it->second->newEmployee;
                    rc = put(a);
                }
                if (rc != err::None)
                    message(s, errorText(s) + t.saveError, "");
            }
            if (inTransaction)
                tx.commit();
            s.ui().setCursor(Cursor::Arrow);
        }
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "&Cancel");
    if (viewing) {
        w.window().control("?Calculate").disable();
        w.window().control("?OK").hide();
        w.window().makeReadOnly();
    }
    w.run();
}

} // namespace tespr
