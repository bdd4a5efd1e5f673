// The company's secrets at rest. Passwords that only need checking are kept as salted Argon2id hashes;
// secrets that must be read back (voucher PDF passwords, the SMTP password, the designee PIN) are sealed
// with the company key, a random key in a file outside the database that only its owner may read (0600
// in a 0700 folder).
//
// Where a secret goes:
//  - a text setting without a width limit (an INI value) holds the sealed text itself: seal() / open();
//  - a fixed-width record field (STRING(10), STRING(20)) holds a marker of ten characters, and the sealed
//    value or the hash is kept in the store's own table: keep() / keepPasswordHash(), recall() /
//    checkPassword(). A sealed value is at least 56 characters and a hash about 100, more than any such
//    field holds, and cutting either would lose it.
// Values written before the store existed are plain text: recall(), open() and checkPassword() still take
// them. Nothing here logs, shows or puts a secret into an error message.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tespr {

// The key or the store cannot be used: a key file others may read, a missing or broken key, a store file
// that cannot be opened. The text names the file, never a secret.
class SecretStoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A salted Argon2id hash in its standard text form ("$argon2id$v=19$m=...").
std::string hashPassword(std::string_view password);
// True when password is the one hashed; false for a wrong one or a text that is no such hash.
bool verifyPassword(std::string_view hash, std::string_view password);

class SecretStore {
public:
    // The company's store: the key in <keyFolder>/company.key and the table in <storeFile> (an SQLite
    // file, 0600). The key is made on first use; an existing key folder or file that others may read or
    // write is refused.
    SecretStore(const std::filesystem::path& keyFolder, const std::filesystem::path& storeFile);
    // The usual places in a company folder: <folder>/keys/company.key and <folder>/secrets.db.
    static SecretStore forCompany(const std::filesystem::path& companyFolder);
    ~SecretStore();
    SecretStore(SecretStore&&) noexcept;
    SecretStore& operator=(SecretStore&&) = delete;
    SecretStore(const SecretStore&) = delete;

    // Self-contained sealed text for a setting ("$tss1$" and base64); the same secret seals differently
    // each time.
    std::string seal(std::string_view secret) const;
    // The secret back; plain text (not sealed) as it stands; nothing when the text was changed or sealed
    // with another key.
    std::optional<std::string> open(std::string_view text) const;
    static bool isSealed(std::string_view text);

    // A fixed-width field's value: the sealed secret goes into the store's table, the marker into the field.
    std::string keep(std::string_view secret);
    // `holder` names the session that keeps the hash for a row it has not saved yet (the data layer's
    // owner): should that session die, the row is gone with it and the hash is left naming nothing.
    std::string keepPasswordHash(std::string_view password, std::string_view holder = {});
    // The markers of the rows kept for a holder, with the holder.
    std::vector<std::pair<std::string, std::string>> heldMarkers() const;
    // The row a marker names is saved with its record: it is held for no session any more.
    void settle(std::string_view field);
    // The secret a field's value stands for: a kept one opened, a plain one as it stands (blanks clipped);
    // nothing for a marker whose row is missing, changed or sealed with another key, or a password marker.
    std::optional<std::string> recall(std::string_view field) const;
    // A password field: its kept hash verified, or a plain stored password compared.
    bool checkPassword(std::string_view field, std::string_view password) const;
    // Removes the row a marker names (a cleared or replaced field); plain values need nothing.
    void forget(std::string_view field);
    static bool isMarker(std::string_view field);

    // Sign-in passwords of the suite's users, whose record has no field for one: the hash is kept in the
    // store's own table under the user ID (case ignored). Setting it again replaces it.
    void keepUserPassword(std::string_view userId, std::string_view password);
    bool checkUserPassword(std::string_view userId, std::string_view password) const;
    // Whether the user has a sign-in password at all (for the one who runs the server, never a sign-in page).
    bool hasUserPassword(std::string_view userId) const;
    static constexpr std::size_t markerWidth = 10;

private:
    struct Db;
    std::optional<std::string> row(std::string_view field, char kind) const;
    std::string store(char kind, std::string_view value, std::string_view holder = {});
    // Runs `sql` with the row id the marker in `field` names (none for a plain value).
    void onRow(std::string_view field, const char* sql);
    std::array<unsigned char, 32> key_{};
    Db* db_ = nullptr;
};

} // namespace tespr
