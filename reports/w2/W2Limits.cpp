// The W-2 family's reading of its stored option slots.
#include "reports/w2/W2Limits.h"

#include "platform/runtime/Strings.h"

namespace tespr {

std::string W2Limits::printHeight() const
{
    const std::string h = clip(row.JobTo.view());
    return h.empty() ? std::string("Normal") : h;
}

W2Limits::FileName W2Limits::file() const { return splitW2FileName(row.W2Filename.view()); }

W2Limits::FileName splitW2FileName(std::string_view stored)
{
    const std::string v = clip(stored);
    if (const auto caret = v.find('^'); caret != std::string::npos)
        return {v.substr(0, caret), v.substr(caret + 1)};
    // An older value: a path when a "." follows its first character, else a folder alone.
    if (v.size() > 1 && v.find('.', 1) != std::string::npos) {
        const auto slash = v.find_last_of("\\/");
        if (slash != std::string::npos)
            return {v.substr(0, slash), v.substr(slash + 1)};
        return {"", v};
    }
    return {v, ""};
}

} // namespace tespr
