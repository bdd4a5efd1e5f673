#include "reports/federal_returns/EmployerIdCheck.h"

#include "core/library/Library.h"
#include "platform/window/Window.h"

namespace tespr {

bool einReadyForFiling(WindowManager& w, std::string_view ein, const std::string& use)
{
    const std::string why = einRefusal(ein, "A return", "Enter the company's nine-digit EIN before printing.");
    if (why.empty())
        return true;
    w.refuseAt(use, why, "Employer Identification Number");
    return false;
}

} // namespace tespr
