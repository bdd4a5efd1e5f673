// The read-only lists of every state's rates: no buttons that change or pick rows, only Close and send-to.
#pragma once

#include "platform/window/Browse.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FileSource.h"

namespace tespr {

class RateLookupWindow : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;

    bool init() override
    {
        BrowseWindow::init();
        for (const char* use : {"?Select", "?Insert", "?Change", "?Delete", "?Help"})
            window().control(use).hide();
        return true;
    }
};

// What differs between the compensation and the liability rate lookups. R is the rate file.
template <class R>
struct StateRateLookup {
    const char* procedure;
    const char* caption;
    const char* codeHeader;
    const char* stateCodeHeader;
    const char* sendTo;
    Str<8> R::*code;
    Str<20> R::*stateCode;
    KeyRef<R> order;
};

template <class R>
void runStateRateLookup(Session& s, const StateRateLookup<R>& t)
{
    auto& rate = s.buffer<R>();
    RateLookupWindow w(s, t.procedure, t.caption);
    w.keepsPlace();
    w.list(rate, {{"State", rate.STATEID},
                  {t.codeHeader, rate.*t.code},
                  {t.stateCodeHeader, rate.*t.stateCode},
                  realColumn("Employer", rate.EMPLOYERRATE, "n9.3"),
                  realColumn("Employee", rate.EMPLOYEERATE, "n9.3")})
        .order(t.order)
        .stepLocator();
    w.sendTo(t.sendTo);
    w.run();
}

} // namespace tespr
