// The run the quarter-end reports share: the definition found by its id, its parameter lines, progress,
// preview, print, PDF, e-mail and export, with each run's flags in a context of its own.
#pragma once

namespace tespr {

} // namespace tespr
