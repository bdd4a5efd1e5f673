// Waiting on what a BrowserUi publishes, for the served session's tests.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

#include <gtest/gtest.h>

#include "app/serve/BrowserUi.h"

namespace tespr::serve::test {

// The first published state newer than `after` that `holds`; fails the test after a few seconds.
inline BrowserState until(const BrowserUi& ui, const std::function<bool(const BrowserState&)>& holds,
                          std::uint64_t after = 0)
{
    using namespace std::chrono_literals;
    auto deadline = std::chrono::steady_clock::now() + 10s;
    auto st = ui.state();
    while (!(st.number > after && holds(st))) {
        if (std::chrono::steady_clock::now() > deadline) {
            ADD_FAILURE() << "the published state never reached what the test waits for";
            return st;
        }
        st = ui.waitNewer(st.number, 100ms);
    }
    return st;
}

} // namespace tespr::serve::test
