// The suite's currency formatter, so that every list shows money alike.
#include "suite/tesmisc/Tesmisc.h"

#include <algorithm>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

std::string EDITCURRENCY(const Decimal& amount, std::string_view style, std::string_view shape)
{
    const std::string kind = clip(style);
    // "Token": the company's own currency form of a display picture, for the amounts of a company that
    // does not pay in dollars: the picture without its dollar sign.
    if (kind == "Token") {
        std::string p = trim(shape);
        if (!p.starts_with("@"))
            p.insert(0, "@");
        p.erase(std::remove(p.begin(), p.end(), '$'), p.end());
        return cutTo(p, 32);
    }
    // A style that is no picture is a kind of figure; all of them show as money.
    const std::string picture = kind.starts_with("@") ? kind : "@n-15.2";
    return clip(left(format(amount, picture)));
}

} // namespace tespr
