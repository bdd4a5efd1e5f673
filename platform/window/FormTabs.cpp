// The tabbed forms' keys and help.
#include "platform/window/FormTabs.h"

#include "platform/session/Session.h"

namespace tespr {

// `w` and `sheet` are captured by reference and must outlive the handlers; each hop is copied, but
// its names are bare pointers, so the text behind them must stay valid too.
void tabHops(FormWindow& w, Control& sheet, std::vector<TabHop> hops)
{
    for (auto& hop : hops)
        w.before(EventKind::AlertKey, hop.button, [&w, &sheet, hop](const UiEvent& e) {
            if (e.key != Key::Tab)
                return Proceed;
            sheet.selected = hop.tab;
            w.window().select(hop.focus);
            return Refuse;
        });
}

void addKeysByTab(FormWindow& w, Control& sheet, std::vector<std::pair<int, std::string>> adds)
{
    auto press = [&w, &sheet, adds = std::move(adds)] {
        // The tab is read at each press. The loop does not stop at a match, so two pairs for one
        // tab press both buttons, if reachable.
        for (auto& [tab, use] : adds)
            if (sheet.selected == tab && w.window().reachable(w.window().control(use)))
                w.press(use);
    };
    w.onKey(Key::Insert, press);
    w.onKey(Key::AltI, press);
}

void helpByTab(FormWindow& w, Control& sheet, std::string page, const char* (*anchor)(int tab))
{
    w.button("?Help", "Help", [&w, &sheet, page = std::move(page), anchor] {
        Window& win = w.window();
        // The anchor is worked out when the button is pressed, so it follows the tab then showing.
        win.helpFile = page + anchor(sheet.selected);
        w.session().ui().showHelp(windowSettings(w.session()).helpName, win.helpFile);
    });
}

} // namespace tespr
