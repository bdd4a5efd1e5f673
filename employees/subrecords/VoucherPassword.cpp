// The voucher PDF password at rest: sealed with the company key in the company's secret store, with only
// a marker in PRE:VoucherPassword. The voucher e-mail opens it again; nothing else needs the password.
#include "core/library/Library.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/session/Session.h"

namespace tespr {

std::string sealVoucherPassword(Session& s, std::string_view password)
{
    const std::string typed = clip(password);
    if (typed.empty())
        return {};
    return companySecrets(s).keep(typed);
}

std::optional<std::string> voucherPassword(Session& s, std::string_view stored)
{
    if (clip(stored).empty())
        return std::nullopt;
    return companySecrets(s).recall(stored);
}

} // namespace tespr
