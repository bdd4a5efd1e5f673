// JSON as text for the browser: a text that is not valid UTF-8 (a stored row, a file name, typed input, a
// failure text) goes out with U+FFFD in place of its bad bytes, never as a throw that loses the whole reply.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace tespr {

inline std::string jsonText(const nlohmann::json& j)
{
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tespr
