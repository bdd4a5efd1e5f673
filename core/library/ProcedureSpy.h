// A test's spy on a call between subsystems, kept out of Library.h so that the tests that use it are all
// that includes it.
#pragma once

#include <functional>
#include <string>

#include "core/library/Library.h"

namespace tespr {

// Lets `note` see each call of `name` in this session before the table's own procedure runs it as before
// (a test's look at what a caller hands the real collaborator). A name the table lacks throws
// std::logic_error.
void spyProcedure(Session& s, std::string name, std::function<void(Session&)> note);

} // namespace tespr
