// The frame shared by the small code tables: a list that doubles as a picker and the form of one code.
// The windows add only their columns, fields and rules. Header only: small enough to inline.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "platform/window/Browse.h"
#include "platform/window/Kits.h"

namespace tespr {

// "Adding a Code  (New)" and "Changing a Code  (Carpenter)": two spaces before the bracket.
inline std::string newCaption(std::string_view action)
{
    return std::string(action) + "  (New)";
}
inline std::string changeCaption(std::string_view action, std::string_view detail)
{
    return std::string(action) + "  (" + std::string(clipView(detail)) + ")";
}

// A code list: its help page, its remembered place and the send-to button.
inline void codeList(BrowseWindow& w, std::string help, std::string sendToTitle)
{
    w.help(std::move(help)).keepsPlace();
    w.sendTo(std::move(sendToTitle));
}

struct CodeForm {
    std::string addAction;            // "Adding a Certified Code"
    std::string changeAction;
    std::string detail;               // what the change caption names, as the record holds it now
    std::string help;
    std::vector<std::string> remembered;   // auto-entry fields
};
// A code form: captions, help, remembered place, field history and auto-entry.
inline void codeForm(FormWindow& w, CodeForm f)
{
    w.captions(newCaption(f.addAction), changeCaption(f.changeAction, f.detail));
    w.help(std::move(f.help)).keepsPlace();
    w.history();
    w.remembers(std::move(f.remembered));
}

// A REAL field seen as text; the picture of its control does the rounding (ten places are well past
// what any picture shows and hide the binary noise of the double).
inline Binding bindReal(double& v)
{
    Binding b;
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

// A list column and a form entry over a REAL field.
inline BrowseColumn realColumn(std::string header, double& v, std::string picture)
{
    return BrowseColumn::bound(std::move(header), bindReal(v), &v, std::move(picture));
}
inline Control& realEntry(WindowManager& w, std::string use, double& v, std::string picture)
{
    std::string unused;
    auto& c = w.entry(std::move(use), unused, std::move(picture));
    c.value = bindReal(v);
    return c;
}

} // namespace tespr
