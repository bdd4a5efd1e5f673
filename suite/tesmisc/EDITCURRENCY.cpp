// The suite's currency formatter, so that every list shows money alike.
#include "suite/tesmisc/Tesmisc.h"

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"

namespace tespr {

std::string EDITCURRENCY(const Decimal& amount, std::string_view style, std::string_view token)
{
    const std::string kind = clip(style);
    // "Token": the picture of amounts in the company's own currency, which carries no dollar sign.
    if (kind == "Token") {
        std::string own;
        for (char c : clip(token))
            if (c != '$')
                own += c;
        return (own.starts_with("@") ? own : "@" + own).substr(0, 32);
    }
    // A style that is no picture is a kind of figure; all of them show as money.
    const std::string picture = kind.starts_with("@") ? kind : "@n-15.2";
    return clip(left(format(amount, picture)));
}

} // namespace tespr
