// The session's company secret store, opened once rather than at every password or sealed value, and the
// secrets the session kept for rows it has not saved yet.
#include <memory>
#include <set>

#include "core/library/Library.h"
#include "platform/data/Session.h"
#include "platform/secrets/Secrets.h"

namespace tespr {

namespace {
struct CompanySecretStore {
    std::string folder;
    std::unique_ptr<SecretStore> store;
    std::set<std::string, std::less<>> own;   // markers kept by this session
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

void noteOwnSecret(Session& s, std::string_view marker)
{
    s.slot<CompanySecretStore>().own.emplace(marker);
}

bool ownSecret(Session& s, std::string_view marker)
{
    return s.slot<CompanySecretStore>().own.contains(marker);
}

void forgetSecret(Session& s, std::string_view marker)
{
    companySecrets(s).forget(marker);
    auto& own = s.slot<CompanySecretStore>().own;
    if (auto it = own.find(marker); it != own.end())
        own.erase(it);
}

} // namespace tespr
