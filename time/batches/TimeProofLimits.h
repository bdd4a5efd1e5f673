// The proof listing's family of saved definitions ("Timesheet Proof" rows of PRLIMITS), shared by its list
// and its form.
#pragma once

namespace tespr {

struct DefinitionFamily;

const DefinitionFamily& timeProofFamily();

} // namespace tespr
