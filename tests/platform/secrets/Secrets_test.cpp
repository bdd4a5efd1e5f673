#include "platform/secrets/Secrets.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace tespr;
namespace fs = std::filesystem;

namespace {

struct Company {
    fs::path folder = fs::temp_directory_path() /
                      ("tespr-secrets-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Company()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Company() { fs::remove_all(folder); }
    fs::path keyFolder() const { return folder / "keys"; }
    fs::path keyFile() const { return folder / "keys" / "company.key"; }
};

unsigned rightsOf(const fs::path& p)
{
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    return st.st_mode & 0777;
}

std::string slurp(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Changes the stored value of a row behind the store's back.
void rewriteRow(const fs::path& db, const std::string& sql)
{
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &h), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
}

} // namespace

TEST(PasswordHash, VerifiesOnlyThePasswordHashed)
{
    const std::string hash = hashPassword("Paycheck#1");
    EXPECT_EQ(hash.rfind("$argon2id$", 0), 0u);
    EXPECT_EQ(hash.find("Paycheck#1"), std::string::npos);
    EXPECT_TRUE(verifyPassword(hash, "Paycheck#1"));
    EXPECT_FALSE(verifyPassword(hash, "paycheck#1"));
    EXPECT_FALSE(verifyPassword(hash, ""));
    EXPECT_NE(hashPassword("Paycheck#1"), hash);  // salted
    EXPECT_FALSE(verifyPassword("Paycheck#1", "Paycheck#1"));  // a plain text is no hash
    std::string tampered = hash;
    tampered.back() = tampered.back() == 'A' ? 'B' : 'A';
    EXPECT_FALSE(verifyPassword(tampered, "Paycheck#1"));
}

TEST(SecretStore, KeyIsMadeOnceForItsOwnerAlone)
{
    Company c;
    std::string sealed;
    {
        auto store = SecretStore::forCompany(c.folder);
        sealed = store.seal("smtp-password");
    }
    EXPECT_EQ(rightsOf(c.keyFolder()), 0700u);
    EXPECT_EQ(rightsOf(c.keyFile()), 0600u);
    EXPECT_EQ(rightsOf(c.folder / "secrets.db"), 0600u);
    const std::string key = slurp(c.keyFile());
    // Reopened, the store has the same key: what it sealed before still opens.
    auto again = SecretStore::forCompany(c.folder);
    EXPECT_EQ(again.open(sealed), "smtp-password");
    EXPECT_EQ(slurp(c.keyFile()), key);
    // Only the key file and nothing left over from writing it.
    EXPECT_EQ(std::distance(fs::directory_iterator(c.keyFolder()), fs::directory_iterator()), 1);
}

TEST(SecretStore, RefusesAKeyOthersMayUse)
{
    Company c;
    { SecretStore::forCompany(c.folder); }
    struct Case { fs::path path; mode_t mode; mode_t restore; } cases[] = {
        {c.keyFile(), 0640, 0600}, {c.keyFile(), 0604, 0600}, {c.keyFolder(), 0750, 0700}, {c.keyFolder(), 0707, 0700},
    };
    for (auto& k : cases) {
        ASSERT_EQ(::chmod(k.path.c_str(), k.mode), 0);
        try {
            SecretStore::forCompany(c.folder);
            ADD_FAILURE() << k.path << " opened with rights " << std::oct << k.mode;
        } catch (const SecretStoreError& e) {
            EXPECT_NE(std::string(e.what()).find(k.path.string()), std::string::npos) << e.what();
        }
        ASSERT_EQ(::chmod(k.path.c_str(), k.restore), 0);
    }
    // A key file that holds no key is refused too, never replaced by a new key.
    { std::ofstream(c.keyFile(), std::ios::trunc) << "not a key\n"; }
    EXPECT_THROW(SecretStore::forCompany(c.folder), SecretStoreError);
    EXPECT_EQ(slurp(c.keyFile()), "not a key\n");
}

TEST(SecretStore, SettingsHoldSealedTextThatOnlyTheCompanyKeyOpens)
{
    Company c;
    auto store = SecretStore::forCompany(c.folder);
    const std::string sealed = store.seal("1234");
    EXPECT_TRUE(SecretStore::isSealed(sealed));
    EXPECT_EQ(sealed.find("1234"), std::string::npos);
    EXPECT_NE(store.seal("1234"), sealed);
    EXPECT_EQ(store.open(sealed), "1234");
    EXPECT_EQ(store.open(store.seal("")), "");
    EXPECT_EQ(store.open("plain from an earlier save"), "plain from an earlier save");

    // Any change to the sealed text, and any other company's key, gives nothing.
    for (std::size_t at : {std::size_t(6), sealed.size() / 2, sealed.size() - 1}) {
        std::string tampered = sealed;
        tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
        EXPECT_FALSE(store.open(tampered)) << at;
    }
    EXPECT_FALSE(store.open(sealed.substr(0, sealed.size() - 4)));
    EXPECT_FALSE(store.open("$tss1$"));
    Company other;
    EXPECT_FALSE(SecretStore::forCompany(other.folder).open(sealed));
}

TEST(SecretStore, FixedWidthFieldsKeepAMarkerAndTheStoreKeepsTheSecret)
{
    Company c;
    auto store = SecretStore::forCompany(c.folder);
    const std::string voucher = store.keep("Voucher-Pass-2024!");   // more than a sealed value fits in 20
    const std::string other = store.keep("second");
    ASSERT_EQ(voucher.size(), SecretStore::markerWidth);
    EXPECT_TRUE(SecretStore::isMarker(voucher));
    EXPECT_TRUE(SecretStore::isMarker(voucher + "          "));      // as a STRING(20) field holds it
    EXPECT_EQ(store.recall(voucher + "          "), "Voucher-Pass-2024!");
    EXPECT_EQ(store.recall(other), "second");
    EXPECT_EQ(store.recall("oldplain  "), "oldplain");               // stored in the clear earlier
    EXPECT_EQ(slurp(c.folder / "secrets.db").find("Voucher-Pass"), std::string::npos);

    // The database cannot swap sealed values between rows, nor change one.
    rewriteRow(c.folder / "secrets.db", "UPDATE secrets SET value = (SELECT value FROM secrets WHERE id = 2) WHERE id = 1");
    EXPECT_FALSE(store.recall(voucher));
    EXPECT_EQ(store.recall(other), "second");
    rewriteRow(c.folder / "secrets.db", "UPDATE secrets SET value = substr(value, 1, length(value) - 1) || 'x' WHERE id = 2");
    EXPECT_FALSE(store.recall(other));

    // Another key cannot open the rows.
    const std::string third = store.keep("third");
    fs::remove_all(c.keyFolder());
    auto rekeyed = SecretStore::forCompany(c.folder);
    EXPECT_FALSE(rekeyed.recall(third));

    rekeyed.forget(third);
    EXPECT_FALSE(rekeyed.recall(third));
}

TEST(SecretStore, PasswordFieldsKeepAHashBehindTheMarker)
{
    Company c;
    auto store = SecretStore::forCompany(c.folder);
    const std::string field = store.keepPasswordHash("Tess#2026");   // a STRING(10) field holds the marker
    ASSERT_LE(field.size(), 10u);
    EXPECT_TRUE(store.checkPassword(field, "Tess#2026"));
    EXPECT_FALSE(store.checkPassword(field, "tess#2026"));
    EXPECT_FALSE(store.recall(field));                               // a hash is never read back
    EXPECT_TRUE(store.checkPassword("oldpw     ", "oldpw"));           // stored in the clear earlier
    EXPECT_FALSE(store.checkPassword("oldpw     ", "oldpw2"));
    EXPECT_FALSE(store.checkPassword(store.keep("Tess#2026"), "Tess#2026"));  // a sealed secret is no password
}

// A store made before hashes had holders takes them on opening; a held hash is listed with its holder
// until it is settled with its saved row.
TEST(SecretStore, HashesHeldForAnUnsavedRowAreListedUntilSettled)
{
    Company c;
    std::string old;
    {
        auto store = SecretStore::forCompany(c.folder);
        old = store.keepPasswordHash("Old1");
    }
    rewriteRow(c.folder / "secrets.db",
               "ALTER TABLE secrets RENAME TO s0; "
               "CREATE TABLE secrets (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL); "
               "INSERT INTO secrets SELECT id, kind, value FROM s0; DROP TABLE s0");
    auto store = SecretStore::forCompany(c.folder);
    EXPECT_TRUE(store.checkPassword(old, "Old1"));
    const std::string held = store.keepPasswordHash("Ruby7", "clerk-1");
    store.keep("sealed");
    using Held = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(store.heldMarkers(), (Held{{held, "clerk-1"}}));
    store.settle(held);
    EXPECT_TRUE(store.heldMarkers().empty());
    EXPECT_TRUE(store.checkPassword(held, "Ruby7"));
}
