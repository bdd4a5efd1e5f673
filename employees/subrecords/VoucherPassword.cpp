// The voucher PDF password at rest: sealed with the company key in the company's secret store, with only
// a marker in PRE:VoucherPassword. The voucher e-mail opens it again; nothing else needs the password.
#include <memory>

#include "employees/subrecords/SubRecords.h"
#include "platform/data/Session.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/Secrets.h"

namespace tespr {

namespace voucher_password {

// The company's store, opened once per session and company folder.
struct Store {
    std::string folder;
    std::unique_ptr<SecretStore> store;
};

SecretStore& companyStore(Session& s)
{
    auto& c = s.slot<Store>();
    if (!c.store || c.folder != s.DATAPATH) {
        c.store = std::make_unique<SecretStore>(SecretStore::forCompany(s.DATAPATH));
        c.folder = s.DATAPATH;
    }
    return *c.store;
}

} // namespace voucher_password

std::string sealVoucherPassword(Session& s, std::string_view password)
{
    const std::string typed = clip(password);
    if (typed.empty())
        return {};
    return voucher_password::companyStore(s).keep(typed);
}

std::optional<std::string> voucherPassword(Session& s, std::string_view stored)
{
    if (clip(stored).empty())
        return std::nullopt;
    return voucher_password::companyStore(s).recall(stored);
}

} // namespace tespr
