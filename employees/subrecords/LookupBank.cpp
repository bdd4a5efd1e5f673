// The banks already entered for any employee, so that a new account takes a bank's name and routing number
// without their being typed again. The answer is the bank list's current entry; none chosen leaves it blank.
#include "employees/subrecords/SubRecords.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"

namespace tespr {

void LookupBank(Session& s)
{
    auto& banks = bankList(s);
    banks.current = {};

    WindowManager w(s, "LookupBank", "Select a Previously Entered Bank");
    ListRows list(w, "?List", {{.header = "Bank Name"}, {.header = "Routing Number"}});
    for (auto& b : banks.entries)
        list.add({.values = {b.bankName, b.routing}});
    list.show();
    list.selectFirst();

    w.button("?Select", "&Select", [&] {
        if (auto row = list.selected(); row && *row < banks.entries.size()) {
            banks.current = banks.entries[*row];
            w.close(RequestCompleted);
        }
    });
    w.button("?Cancel", "&Cancel", [&] { w.close(RequestCancelled); });
    w.before(EventKind::AlertKey, "?List", [&](const UiEvent& e) {
        if (e.key != Key::MouseLeft2)
            return Proceed;
        w.press("?Select");
        return Refuse;
    });
    w.onKey(Key::MouseLeft2, [] {});
    w.run();
}

} // namespace tespr
