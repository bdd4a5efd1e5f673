// What the check register's definitions browse and form share: the definitions' report kind and list
// owner, the owner's lock, and the hand-over to the register.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tespr {

class Session;
struct GLLIMITS;

inline constexpr std::string_view kCheckRegisterReport = "PR Check Register";
// The owner kind of a definition's deduction list and favourites.
inline constexpr std::string_view kCheckRegisterLimitFile = "GLLimits";

// Whether the definition is locked by a user other than the session's.
bool registerLockedByOther(Session& s, const GLLIMITS& definition);
// The same, as the stored row with this id is now; `owner` gets its owner.
bool storedRegisterLock(Session& s, std::uint32_t limitId, std::string* owner = nullptr);
// Runs the register of the definition with this id; the print-preview switch is 1 again afterwards.
void printCheckRegister(Session& s, std::uint32_t limitId);

} // namespace tespr
