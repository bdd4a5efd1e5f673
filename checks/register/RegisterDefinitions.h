// The check register's family of saved definitions: the "PR Check Register" rows of GLLIMITS on the
// shared definitions frame.
#pragma once

namespace tespr {

struct DefinitionFamily;

const DefinitionFamily& checkRegisterFamily();

} // namespace tespr
