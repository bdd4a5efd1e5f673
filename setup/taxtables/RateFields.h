// REAL rate fields of the rate windows, bound as text the way the window's pictures read them.
#pragma once

#include "platform/runtime/Decimal.h"
#include "platform/window/Browse.h"
#include "platform/window/Window.h"

namespace tespr {

inline constexpr const char* rateHelpPage =
    "html/SU_PR_Tax_Tables.htm#su_workers_comp_tab_insert_or_change_a_workers_comp_or_liability_rate_screen";
// A rate is a percent of the wage base, or an amount per hour when the state's method is 3.
inline constexpr const char* percentRatePicture = "n10.5~%~b";
inline constexpr const char* amountPerHourPicture = "@n$-10.5b";

inline Binding bindRate(double& v)
{
    Binding b;
    // Ten places are well past what any rate picture shows and hide the binary noise of the double.
    b.get = [&v] { return Decimal::fromDouble(v, 10).toString(); };
    b.set = [&v](std::string_view t) {
        auto d = Decimal::parse(t.empty() ? "0" : t);
        if (!d)
            return false;
        v = d->toDouble();
        return true;
    };
    return b;
}

inline Control& rateEntry(WindowManager& w, std::string use, double& v, std::string picture)
{
    auto& c = w.add(ControlType::Entry, std::move(use));
    c.value = bindRate(v);
    c.picture = std::move(picture);
    return c;
}

// A list column over a REAL rate of the row in the buffer.
inline BrowseColumn rateColumn(std::string header, double& v, std::string picture)
{
    static std::string unbound;
    BrowseColumn c(std::move(header), unbound, std::move(picture));
    c.value = bindRate(v);
    return c;
}

} // namespace tespr
