// The runtime's HALT: ends the procedure the host called, with a text for the host. It unwinds to the
// host boundary, which returns the text; it never ends the host's process.
#pragma once

#include <stdexcept>
#include <string>

namespace tespr {

class Halt : public std::runtime_error {
public:
    explicit Halt(const std::string& text) : std::runtime_error(text) {}
};

} // namespace tespr
