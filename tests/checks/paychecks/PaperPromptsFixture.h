// What the paper prompt and reprint tests share: a company session driven by a ScriptUi, the host's whole
// procedure table, and a recording printer for whatever the real print job sends.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

struct PaperPromptsFixture : ::testing::Test {
    PaperPromptsFixture()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        report::setPrinter(s, printer);
    }

    // The controls among `uses` that the window showed when it opened, in the window's order.
    std::vector<std::string> shown(const std::vector<std::string>& uses) const
    {
        std::vector<std::string> out;
        for (auto& v : ui.windows.back().visible)
            for (auto& u : uses)
                if (v == u)
                    out.push_back(v);
        return out;
    }

    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    CheckModule& mod = checkModule(s);
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();
};

} // namespace tespr
