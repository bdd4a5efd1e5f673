#include "reports/commission/CommissionForms.h"

#include "core/library/Library.h"
#include "platform/session/Session.h"

namespace tespr {

std::function<void()> barColourBox(DefinitionForm& f, PRLIMITS& d)
{
    Session& s = f.session();
    auto& swatch = f.add(ControlType::Text, "?COLORBOX");
    auto show = [&swatch, &d] { swatch.colours.background = d.BarColor > 0 ? d.BarColor : -1; };
    f.button("?COLORREGION", "Bar Color...", [&s, &d, show] {
        if (procedureExists(s, "READABILITYBARS@F")) {
            s.DECIMALVARIABLE = Decimal(static_cast<long long>(d.BarColor));
            callProcedure(s, "READABILITYBARS@F");
            d.BarColor = static_cast<Long>(s.DECIMALVARIABLE.toInt());
        } else if (auto chosen = s.ui().colourDialog("Readability Bar Color", d.BarColor)) {
            d.BarColor = static_cast<Long>(*chosen);
        }
        show();
    });
    return show;
}

} // namespace tespr
