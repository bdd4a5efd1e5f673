// The session's company secret store, opened once rather than at every password or sealed value, and the
// secrets the session kept for rows it has not saved yet.
#include <filesystem>
#include <memory>
#include <set>

#include "platform/secrets/CompanySecrets.h"
#include "platform/data/Database.h"
#include "platform/data/DataSession.h"

namespace tespr {

namespace {
struct CompanySecretStore {
    std::string folder;
    std::unique_ptr<SecretStore> store;
    std::set<std::string, std::less<>> own;   // markers kept by this session
};
} // namespace

SecretStore& companySecrets(DataSession& s)
{
    auto& c = s.slot<CompanySecretStore>();
    if (!c.store || c.folder != s.DATAPATH) {
        c.store = std::make_unique<SecretStore>(SecretStore::forCompany(s.DATAPATH));
        c.folder = s.DATAPATH;
    }
    return *c.store;
}

void noteOwnSecret(DataSession& s, std::string_view marker)
{
    s.slot<CompanySecretStore>().own.emplace(marker);
}

bool ownSecret(DataSession& s, std::string_view marker)
{
    return s.slot<CompanySecretStore>().own.contains(marker);
}

std::string keepOwnPasswordHash(DataSession& s, std::string_view password)
{
    Database* db = s.database();
    std::string marker = companySecrets(s).keepPasswordHash(password, db ? db->owner() : std::string());
    noteOwnSecret(s, marker);
    return marker;
}

void settleSecret(DataSession& s, std::string_view marker) { companySecrets(s).settle(marker); }

void forgetDeadSessionsSecrets(DataSession& s, const std::function<bool(std::string_view marker)>& stillNamed)
{
    Database* db = s.database();
    // A company that never kept a secret has no store to make now.
    if (!db || db->readOnly() || !std::filesystem::exists(std::filesystem::path(s.DATAPATH) / "secrets.db"))
        return;
    for (auto& [marker, holder] : companySecrets(s).heldMarkers())
        if (holder != db->owner() && !db->sessionAlive(holder) && !stillNamed(marker))
            companySecrets(s).forget(marker);
}

void forgetSecret(DataSession& s, std::string_view marker)
{
    companySecrets(s).forget(marker);
    auto& own = s.slot<CompanySecretStore>().own;
    if (auto it = own.find(marker); it != own.end())
        own.erase(it);
}

} // namespace tespr
