#pragma once

namespace tespr {

class Session;

} // namespace tespr
