// The suite's entry to the remembered letter cases: its request codes over the window layer's memory,
// which the letter-case popups of every window share.
#include "platform/window/FieldCase.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

std::string GETCASE(Session& s, std::string_view request)
{
    if (request.size() < 3)
        return {};
    const std::string_view code = request.substr(0, 3);
    const std::string_view key = request.substr(3);
    if (code == "000")
        return rememberedCase(s, key);
    rememberCase(s, key, code);
    return {};
}

} // namespace tespr
