// The session's company secret store and the secrets the session keeps for rows it has not saved yet.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/secrets/Secrets.h"

namespace tespr {

class DataSession;

// The store of the session's company (DATAPATH), opened on first use and kept for the session; opened
// again when the session moves to another company. Throws SecretStoreError when it cannot be used.
SecretStore& companySecrets(DataSession& s);
// A secret this session kept for a field of a row it has not saved yet is its own until forgotten: taken by
// the checks of the window that will save it. A marker that neither a stored row nor the session's own work
// names (left by a killed clerk) is not to be taken.
void noteOwnSecret(DataSession& s, std::string_view marker);
bool ownSecret(DataSession& s, std::string_view marker);
// Removes the secret a marker names from the store (and from the session's own).
void forgetSecret(DataSession& s, std::string_view marker);
// A password hash kept for a field of a row this session has not saved yet: held for the session, so that
// it goes should the session die before the save; settled once the row is saved.
std::string keepOwnPasswordHash(DataSession& s, std::string_view password);
void settleSecret(DataSession& s, std::string_view marker);
// Removes the secrets held for sessions that died, unless a stored row names them after all (`stillNamed`).
void forgetDeadSessionsSecrets(DataSession& s, const std::function<bool(std::string_view marker)>& stillNamed);

} // namespace tespr
