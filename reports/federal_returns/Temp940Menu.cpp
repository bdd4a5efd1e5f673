// "Select a 940 Form": the Form 940 print and the blank Form 940-EZ without the setup. The 940 prints
// what this session's Form 940 setup last left, blank when it has not run; the window closes after either.
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/Form940Figures.h"

namespace tespr {

void Temp940Menu(Session& s)
{
    WindowManager w(s, "Temp940Menu", "Select a 940 Form");
    w.button("?BUTTON940", "Print Blank 940 Form", [&] {
        Print940(s, lastForm940Figures(s));
        w.close(RequestCompleted);
    });
    w.button("?BUTTON940EZ", "Print Blank 940EZ Form", [&] {
        Print940EZ(s);
        w.close(RequestCompleted);
    });
    s.GLOBALRESPONSE = w.run();
}

} // namespace tespr
