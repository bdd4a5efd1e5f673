// The prompts a certified run closes with (the payment date, the payroll numbers), left to the real windows
// and answered as a clerk who keeps the payment date shown and closes the payroll-number question without a
// raise; each call is noted by its export name first.
#pragma once

#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/window/ScriptUi.h"

namespace tespr {

inline void answerClosingPrompts(Session& s, ScriptUi& ui, std::vector<std::string>& noted)
{
    spyProcedure(s, "GETPAYMENTDATE@F", [&ui, &noted](Session&) {
        noted.push_back("GETPAYMENTDATE@F");
        ui.on("GetPaymentDate").press("?OK");
    });
    spyProcedure(s, "UPDATEPAYROLLNUMBER@F", [&ui, &noted](Session&) {
        noted.push_back("UPDATEPAYROLLNUMBER@F");
        ui.on("UpdatePayrollNumber").close();
    });
}

} // namespace tespr
