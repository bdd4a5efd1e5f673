// What the paper prompt and reprint tests share: a company session driven by a ScriptUi, the paycheck
// procedures in the table, and a print job that notes what each call of it found instead of printing.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

struct PaperPromptsFixture : ::testing::Test {
    // What the print job saw when it was called.
    struct PrintCall {
        std::string mode;               // DECIMALVARIABLE
        int alignmentTest = 0;
        int cancelled = 0;
        std::string lastWindow;         // caption of the window shown last before it
    };

    PaperPromptsFixture()
    {
        static const bool registered = [] {
            registerPaycheckExports(ExportTable::instance());
            return true;
        }();
        (void)registered;
        s.setUi(ui);
        overrideProcedure(s, "PRINTCHECKSERVER@F", [this](Session& x, const std::vector<ExportValue>&) -> ExportValue {
            const auto& mod = checkModule(x);
            prints.push_back({x.DECIMALVARIABLE.toString(), mod.ALIGNMENTTEST, mod.CANCELCHECKRUN,
                              ui.windows.empty() ? "" : ui.windows.back().caption});
            return {};
        });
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
    std::vector<PrintCall> prints;
};

} // namespace tespr
