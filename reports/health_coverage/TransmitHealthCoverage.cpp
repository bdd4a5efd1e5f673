// The menu's entry for sending the health-coverage returns electronically. It is an empty window that the
// clerk opens and closes: no transmission is built here, so the window holds no network client, no XML
// document, no endpoint and no credentials, and sends nothing.
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "reports/health_coverage/CoverageData.h"

namespace tespr {

void TransmitHealthCoverage(Session& s)
{
    WindowManager w(s, "TransmitHealthCoverage", "Caption");
    w.run();
}

} // namespace tespr
