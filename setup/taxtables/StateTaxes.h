#pragma once

#include <string_view>

namespace tespr {

class Session;

// One row of the user activity log (USERLOG) when the company logs user activity (LOGUSERACTIVITY = 2):
// the user, today, now, the area and the sentence. A failing insert is reported and the action goes on.
void logActivity(Session& s, std::string_view area, std::string_view activity);

} // namespace tespr
