// The scripted clerk of the demo steps.
#include <exception>
#include <ostream>

#include "app/demo/Demo.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

// Lends the session a scripted Ui for as long as the clerk lives: the constructor swaps it in and
// keeps the one it displaced, the destructor puts that one back, and run() leaves a fresh script
// behind whenever it returns.
ScriptedClerk::ScriptedClerk(Session& s) : s_(s), script_(std::make_unique<ScriptUi>())
{
    before_ = s_.exchangeUi(script_.get());
}

ScriptedClerk::~ScriptedClerk() { s_.exchangeUi(before_); }

bool ScriptedClerk::run(const std::function<void(Session&)>& procedure, int request, int wanted,
                        const char* what, std::ostream& err)
{
    s_.GLOBALREQUEST = request;
    s_.GLOBALRESPONSE = 0;
    try {
        procedure(s_);
        script_->done();
    } catch (const std::exception& e) {
        err << what << ": " << e.what() << "\n";
        // The assignment destroys the script the session was using, so setUi must follow before
        // the session needs a Ui again.
        script_ = std::make_unique<ScriptUi>();
        s_.setUi(*script_);
        return false;
    }
    bool ok = s_.GLOBALRESPONSE == wanted;
    if (!ok) {
        err << what << ": the window answered " << s_.GLOBALRESPONSE;
        if (!script_->messages.empty())
            err << " after \"" << script_->messages.back().text << "\"";
        err << "\n";
    }
    script_ = std::make_unique<ScriptUi>();
    s_.setUi(*script_);
    return ok;
}

} // namespace tespr
