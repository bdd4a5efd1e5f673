#include "reports/federal_returns/EmployerIdCheck.h"

#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"

namespace tespr {

bool isFilingEin(std::string_view ein)
{
    int digits = 0;
    for (char c : ein) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != '-' && c != ' ')
            return false;
    }
    return digits == 9;
}

bool einReadyForFiling(WindowManager& w, std::string_view ein, const std::string& use)
{
    if (isFilingEin(ein))
        return true;
    const std::string shown = clip(ein);
    w.refuseAt(use,
               shown.empty() ? "The employer identification number (EIN) is blank.|A return cannot be filed without it: "
                               "enter the company's nine-digit EIN before printing."
                             : "The employer identification number (EIN) " + shown +
                                   " does not have nine digits.|Enter the company's nine-digit EIN before printing.",
               "Employer Identification Number");
    return false;
}

} // namespace tespr
