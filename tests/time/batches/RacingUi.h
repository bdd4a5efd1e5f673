// A ScriptUi that lets the test act at the moment a question is asked, as another clerk would meanwhile.
#pragma once

#include <functional>
#include <utility>

#include "platform/window/ScriptUi.h"

namespace tespr {

struct RacingUi : ScriptUi {
    std::function<void()> atNextQuestion;
    int message(const MessageBox& box) override
    {
        if (auto f = std::exchange(atNextQuestion, nullptr))
            f();
        return ScriptUi::message(box);
    }
};

} // namespace tespr
