// Procedures of the sibling libraries that the federal setup opens.
#pragma once

#include <string_view>

namespace tespr {

class Session;

// The ledger account picker (select mode leaves the account in the GLMASTER buffer).
void BROWSEGLMASTER(Session& s);
// Plays the training video of a topic.
void PLAYTRAINING(Session& s, std::string_view topic);

} // namespace tespr
