// The session's company secret store and the secrets the session keeps for rows it has not saved yet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/secrets/Secrets.h"

namespace tespr {

class Session;

// The store of the session's company (DATAPATH), opened on first use and kept for the session; opened
// again when the session moves to another company. Throws SecretStoreError when it cannot be used.
SecretStore& companySecrets(Session& s);
// A secret this session kept for a field of a row it has not saved yet is its own until forgotten: taken by
// the checks of the window that will save it. A marker that neither a stored row nor the session's own work
// names (left by a killed clerk) is not to be taken.
void noteOwnSecret(Session& s, std::string_view marker);
bool ownSecret(Session& s, std::string_view marker);
// Removes the secret a marker names from the store (and from the session's own).
void forgetSecret(Session& s, std::string_view marker);
// A password hash kept for a field of a row this session has not saved yet: held for the session, so that
// it goes should the session die before the save; settled once the row is saved.
std::string keepOwnPasswordHash(Session& s, std::string_view password);
void settleSecret(Session& s, std::string_view marker);
// Removes the secrets held for sessions that died, unless a stored row names them after all (`stillNamed`).
void forgetDeadSessionsSecrets(Session& s, const std::function<bool(std::string_view marker)>& stillNamed);

} // namespace tespr
