#include "suite/tesdata/Session.h"

namespace tespr {

Session::Session() : clock_(std::make_shared<SystemClock>()) {}
Session::~Session() = default;

} // namespace tespr
