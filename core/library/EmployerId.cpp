#include <cctype>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/SYSTEMS.h"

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

std::string einRefusal(std::string_view ein, std::string_view what, std::string_view fix)
{
    if (isFilingEin(ein))
        return {};
    const std::string shown = clip(ein);
    if (shown.empty()) {
        // "Enter ..." continues the sentence after the colon.
        std::string rest(fix);
        if (!rest.empty())
            rest[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(rest[0])));
        return "The employer identification number (EIN) is blank.|" + std::string(what) +
               " cannot be filed without it: " + rest;
    }
    return "The employer identification number (EIN) " + shown + " does not have nine digits.|" + std::string(fix);
}

bool companyEinRefused(Session& s, std::string_view what, std::string_view doing)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    const std::string why =
        einRefusal(sys.FedTaxID.view(), what,
                   "Enter the company's nine-digit EIN as the Federal ID in Federal Tax Setup before " +
                       std::string(doing) + ".");
    if (why.empty())
        return false;
    message(s, why, "Employer Identification Number", Icon::Exclamation);
    return true;
}

} // namespace tespr
