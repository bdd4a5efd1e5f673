// The session's company secret store, opened once rather than at every password or sealed value.
#include <memory>

#include "core/library/Library.h"
#include "platform/data/Session.h"
#include "platform/secrets/Secrets.h"

namespace tespr {

namespace {
struct CompanySecretStore {
    std::string folder;
    std::unique_ptr<SecretStore> store;
};
} // namespace

SecretStore& companySecrets(Session& s)
{
    auto& c = s.slot<CompanySecretStore>();
    if (!c.store || c.folder != s.DATAPATH) {
        c.store = std::make_unique<SecretStore>(SecretStore::forCompany(s.DATAPATH));
        c.folder = s.DATAPATH;
    }
    return *c.store;
}

} // namespace tespr
