// The suite's currency formatter, so that every list shows money alike.
#include "suite/tesmisc/Tesmisc.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

std::string EDITCURRENCY(const Decimal& amount, std::string_view style, std::string_view)
{
    const std::string kind = clip(style);
    // A style that is no picture is a kind of figure; all of them show as money.
    const std::string picture = kind.starts_with("@") ? kind : "@n-15.2";
    return clip(left(format(amount, picture)));
}

} // namespace tespr
