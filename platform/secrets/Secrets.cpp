// The company secret store on libsodium: Argon2id for password hashes, XChaCha20-Poly1305 for sealed
// secrets, each sealed value bound to where it is kept (a setting, or its row of the store's table), so a
// sealed value moved to another row does not open.
#include "platform/secrets/Secrets.h"

#include <fcntl.h>
#include <sodium.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/runtime/FileLock.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// Both open and row tell sealed text by this prefix. A changed prefix would make open hand back
// settings sealed earlier as if they were clear text.
constexpr std::string_view kSealedPrefix = "$tss1$";
// Together with the kind letter this byte tells a marker from a value kept in the field itself;
// recall and checkPassword treat a field without it as clear text.
constexpr char kMarkerLead = '\x01';
// The kind stands twice, in the marker's second character and in the row's kind column, and row
// wants both to agree.
constexpr char kSecretKind = 'S';
constexpr char kHashKind = 'H';
constexpr std::size_t kKeyBytes = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
// The functions below take the key as an array of 32 bytes, so a library constant of another size
// must stop the build.
static_assert(kKeyBytes == 32);

void startSodium()
{
    static std::once_flag once;
    // If the start throws, the flag stays unset and the next caller tries again. sodium_init
    // answers 1 when the library is already running, so only a negative answer is a failure.
    std::call_once(once, [] {
        if (sodium_init() < 0)
            throw SecretStoreError("the cryptography library cannot start");
    });
}

// Without trailing blanks; unlike the runtime's clip, a NUL is kept, being part of a typed secret.
std::string clip(std::string_view s)
{
    // For "ab  " the last non-blank is at 1 and two characters are kept; an empty or all-blank
    // text gives npos and so an empty string.
    std::size_t end = s.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string rights(mode_t mode)
{
    // The mask leaves at most four octal digits, so 0640 prints as "0640" and fits with its ending
    // NUL.
    char text[8];
    std::snprintf(text, sizeof text, "%04o", unsigned(mode & 07777));
    return text;
}

// Only the owner may read or write the key and its folder; anything else means the key may have leaked.
void requirePrivate(const fs::path& p, bool folder)
{
    struct stat st {};
    // lstat looks at a symbolic link itself, so a link in place of the key or its folder fails the
    // type check that follows.
    if (::lstat(p.c_str(), &st) != 0)
        throw SecretStoreError("cannot read " + p.string() + ": " + std::strerror(errno));
    if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode))
        throw SecretStoreError(p.string() + " is not a " + (folder ? "folder" : "plain file"));
    if (st.st_uid != ::geteuid())
        throw SecretStoreError(p.string() + " belongs to another user");
    // Any right for group or others is refused: 0640 & 077 leaves 040, while 0600 and 0700 leave
    // 0.
    if (st.st_mode & 077)
        throw SecretStoreError(p.string() + " may be used by others (rights " + rights(st.st_mode) + "); it must be " +
                               (folder ? "0700" : "0600"));
}

// A new key is written whole under a temporary name and linked into place, so that a process starting at
// the same moment either finds no key or the whole of one, and only one key ever wins.
void createKey(const fs::path& keyFile)
{
    unsigned char key[kKeyBytes];
    crypto_aead_xchacha20poly1305_ietf_keygen(key);
    // 64 hex digits and the NUL that sodium_bin2hex writes after them.
    char hex[kKeyBytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, key, sizeof key);
    sodium_memzero(key, sizeof key);
    // The temporary file lies in the key's own folder because a hard link cannot cross file
    // systems.
    std::string temp = (keyFile.parent_path() / ".company.key.XXXXXX").string();
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        throw SecretStoreError("cannot create a key in " + keyFile.parent_path().string() + ": " + std::strerror(errno));
    ::fchmod(fd, 0600);
    // The newline takes the NUL's place, so all 65 bytes of the array are written as one line of
    // text.
    hex[kKeyBytes * 2] = '\n';
    // The bytes are forced to disk before the link gives them their final name, so that a crash
    // does not leave company.key naming an incomplete key.
    bool ok = writeAll(fd, hex, sizeof hex) && ::fsync(fd) == 0;
    sodium_memzero(hex, sizeof hex);
    // close stands first so that it runs even when the write has failed; its own failure counts
    // too.
    ok = ::close(fd) == 0 && ok;
    // link, unlike rename, does not replace a file already there. EEXIST means another process
    // made its key first: that is no failure, as this key is dropped with the temporary file and
    // loadKey then reads the one that won.
    if (ok && ::link(temp.c_str(), keyFile.c_str()) != 0 && errno != EEXIST)
        ok = false;
    ::unlink(temp.c_str());
    if (!ok)
        throw SecretStoreError("cannot write the company key " + keyFile.string());
}

void loadKey(const fs::path& folder, std::array<unsigned char, 32>& key)
{
    // An existing folder is the usual case. EEXIST also comes when something else bears the name,
    // which the check after it finds out.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        throw SecretStoreError("cannot create " + folder.string() + ": " + std::strerror(errno));
    requirePrivate(folder, true);
    const fs::path keyFile = folder / "company.key";
    struct stat st {};
    if (::lstat(keyFile.c_str(), &st) != 0) {
        // Only a file that is truly absent leads to a new key; any other error is reported. Values
        // sealed under one key do not open under another, so the key file and secrets.db belong
        // together in every copy.
        if (errno != ENOENT)
            throw SecretStoreError("cannot read " + keyFile.string() + ": " + std::strerror(errno));
        createKey(keyFile);
    }
    // Run for a key just made as well, since the file now in place may be the one another process
    // linked.
    requirePrivate(keyFile, false);
    // O_NOFOLLOW makes the open fail if the name has become a symbolic link since the check.
    int fd = ::open(keyFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw SecretStoreError("cannot read " + keyFile.string() + ": " + std::strerror(errno));
    // Room for 64 digits, the newline and one byte more.
    char hex[kKeyBytes * 2 + 2] = {};
    ssize_t n = ::read(fd, hex, sizeof hex);
    ::close(fd);
    std::size_t got = 0;
    // The length is compared as a signed number, so that the -1 of a failed read counts as too
    // short. The newline is skipped as an ignored character, so a file without it reads as well,
    // and exactly 32 bytes must come out.
    const bool ok = n >= ssize_t(kKeyBytes * 2) &&
                    sodium_hex2bin(key.data(), key.size(), hex, std::size_t(n), "\n", &got, nullptr) == 0 &&
                    got == kKeyBytes;
    sodium_memzero(hex, sizeof hex);
    if (!ok)
        throw SecretStoreError(keyFile.string() + " holds no company key");
}

// The sealed text is the prefix and the base64 of nonce (24 bytes), ciphertext (as long as the
// secret) and tag (16). A secret of 10 bytes makes a box of 50, which is 67 base64 characters and
// 73 with the prefix.
std::string sealWith(const std::array<unsigned char, 32>& key, std::string_view secret, const std::string& place)
{
    std::vector<unsigned char> box(crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + secret.size() +
                                   crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned char* nonce = box.data();
    // A fresh nonce each time means that the same secret sealed twice gives two different texts,
    // so sealed texts cannot be compared to see whether their secrets are equal.
    randombytes_buf(nonce, crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
    unsigned long long written = 0;
    // The place goes in as additional data: the tag covers it but the text does not contain it, so
    // openWith must be given the very same place.
    crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES, &written,
                                               reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                                               reinterpret_cast<const unsigned char*>(place.data()), place.size(),
                                               nullptr, nonce, key.data());
    const int variant = sodium_base64_VARIANT_URLSAFE_NO_PADDING;
    std::string text(sodium_base64_ENCODED_LEN(box.size(), variant), '\0');
    sodium_bin2base64(text.data(), text.size(), box.data(), box.size(), variant);
    // The encoded length counts the ending NUL, which is cut off here.
    text.resize(std::strlen(text.c_str()));
    return std::string(kSealedPrefix) + text;
}

// Empty for every text that does not open, whether the prefix, the base64, the length, the key or
// the place is wrong; the caller cannot tell which. A sealed empty secret opens to an empty
// string, which is a different answer.
std::optional<std::string> openWith(const std::array<unsigned char, 32>& key, std::string_view sealed,
                                    const std::string& place)
{
    if (sealed.substr(0, kSealedPrefix.size()) != kSealedPrefix)
        return std::nullopt;
    sealed.remove_prefix(kSealedPrefix.size());
    if (sealed.empty())
        return std::nullopt;
    // Base64 decodes to fewer bytes than it has characters, so the text's own length is room
    // enough.
    std::vector<unsigned char> box(sealed.size());
    std::size_t size = 0;
    // The size must be checked before the subtraction below, which is unsigned and would wrap for
    // a box shorter than nonce and tag. A box of exactly 40 bytes holds an empty secret.
    if (sodium_base642bin(box.data(), box.size(), sealed.data(), sealed.size(), nullptr, &size, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        size < crypto_aead_xchacha20poly1305_ietf_NPUBBYTES + crypto_aead_xchacha20poly1305_ietf_ABYTES)
        return std::nullopt;
    const unsigned char* nonce = box.data();
    std::string secret(size - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES - crypto_aead_xchacha20poly1305_ietf_ABYTES,
                       '\0');
    unsigned long long opened = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(secret.data()), &opened, nullptr,
                                                   nonce + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
                                                   size - crypto_aead_xchacha20poly1305_ietf_NPUBBYTES,
                                                   reinterpret_cast<const unsigned char*>(place.data()), place.size(),
                                                   nonce, key.data()) != 0)
        return std::nullopt;
    return secret;
}

// The wording is part of what each tag covers: change it, here or for settings, and values already
// sealed no longer open.
std::string rowPlace(long long id) { return "tespr secret row " + std::to_string(id); }
const std::string kSettingPlace = "tespr secret setting";

// The marker's row id, and its kind.
std::optional<std::pair<long long, char>> parseMarker(std::string_view field)
{
    // Blanks that fill up a fixed-width field are dropped first; what is left must have the
    // marker's exact width.
    std::string f = clip(field);
    if (f.size() != SecretStore::markerWidth || f[0] != kMarkerLead || (f[1] != kSecretKind && f[1] != kHashKind))
        return std::nullopt;
    long long id = 0;
    for (std::size_t i = 2; i < f.size(); ++i) {
        if (f[i] < '0' || f[i] > '9')
            return std::nullopt;
        // The leading zeros add nothing: "00000042" runs through 0, 4 and 42.
        id = id * 10 + (f[i] - '0');
    }
    return std::make_pair(id, f[1]);
}

// Id 42 becomes the lead byte, the kind and 42 with zeros before it up to markerWidth. The id must
// have no more digits than that leaves room for, or the unsigned count of zeros wraps; store's
// upper limit bounds the ids it hands out.
std::string markerOf(long long id, char kind)
{
    const std::string digits = std::to_string(id);
    // The braces make a string of these two characters; with parentheses the lead byte would be
    // taken as a count.
    return std::string{kMarkerLead, kind} + std::string(SecretStore::markerWidth - 2 - digits.size(), '0') + digits;
}

// sqlite3_errmsg tells of the latest call on the connection, so this must be made before another
// call is run on it.
SecretStoreError storeFailed(sqlite3* db)
{
    return SecretStoreError(std::string("the secret store failed: ") + sqlite3_errmsg(db));
}

} // namespace

// The text returned carries its own salt and cost settings, so verifyPassword needs nothing else
// and hashes made at other costs still verify. Two hashes of one password differ and cannot be
// compared as texts. The password is taken as given, trailing blanks included.
std::string hashPassword(std::string_view password)
{
    startSodium();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw SecretStoreError("not enough memory to hash a password");
    return hash;
}

bool verifyPassword(std::string_view hash, std::string_view password)
{
    startSodium();
    std::string h(hash);
    // crypto_pwhash_STRBYTES counts the ending NUL, so a hash of that length or more cannot be one
    // of ours. An empty or foreign text fails on the prefix and simply does not match.
    if (h.size() >= crypto_pwhash_STRBYTES || h.rfind("$argon2id$", 0) != 0)
        return false;
    return crypto_pwhash_str_verify(h.c_str(), password.data(), password.size()) == 0;
}

// The connection and the lock that the store's methods share. The methods here do not take the
// mutex themselves: store calls exec while holding it, and a std::mutex locked twice by one thread
// would hang.
struct SecretStore::Db {
    sqlite3* handle = nullptr;
    mutable std::mutex mutex;
    // Closing a null handle does nothing, so a Db whose file was never opened can be destroyed as
    // well.
    ~Db() { sqlite3_close(handle); }

    void exec(const char* sql) const
    {
        if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw storeFailed(handle);
    }
    // A store made before a column was added lacks it.
    bool hasColumn(const char* table, const char* column) const
    {
        // With no output asked for, the call only answers whether the column exists.
        return sqlite3_table_column_metadata(handle, nullptr, table, column, nullptr, nullptr, nullptr, nullptr,
                                             nullptr) == SQLITE_OK;
    }
};

namespace {

// Finalizes its statement on every way out, exceptions included; sqlite3_close refuses a
// connection with statements still open. Declare it after the lock_guard, so that it is finalized
// before the mutex is released.
struct Statement {
    sqlite3_stmt* s = nullptr;
    Statement(sqlite3* db, const char* sql)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) != SQLITE_OK)
            throw storeFailed(db);
    }
    ~Statement() { sqlite3_finalize(s); }
};

} // namespace

SecretStore::SecretStore(const fs::path& keyFolder, const fs::path& storeFile)
{
    startSodium();
    // Held by a unique_ptr until the end, because the destructor of SecretStore does not run when
    // its constructor throws.
    auto db = std::make_unique<Db>();
    // Made 0600 before SQLite opens it; SQLite gives its journal the same rights.
    int fd = ::open(storeFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        throw SecretStoreError("cannot open " + storeFile.string() + ": " + std::strerror(errno));
    ::close(fd);
    // SQLITE_OPEN_CREATE is left out, so the file can only be the one made above. A failed open
    // may still leave a handle, which Db closes.
    if (sqlite3_open_v2(storeFile.c_str(), &db->handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) !=
        SQLITE_OK)
        throw SecretStoreError("cannot open " + storeFile.string());
    // Another session's write lock is waited for up to ten seconds before a statement fails as
    // busy.
    sqlite3_busy_timeout(db->handle, 10000);
    db->exec("CREATE TABLE IF NOT EXISTS secrets (id INTEGER PRIMARY KEY, kind TEXT NOT NULL, value TEXT NOT NULL, "
             "holder TEXT NOT NULL DEFAULT '')");
    // Rows of such a store get a blank holder, which means settled, so heldMarkers does not list
    // them.
    if (!db->hasColumn("secrets", "holder"))
        db->exec("ALTER TABLE secrets ADD COLUMN holder TEXT NOT NULL DEFAULT ''");
    // NOCASE makes "ANNA" and "anna" one user; SQLite folds only ASCII letters this way.
    db->exec("CREATE TABLE IF NOT EXISTS user_passwords (userid TEXT PRIMARY KEY COLLATE NOCASE, hash TEXT NOT NULL)");
    loadKey(keyFolder, key_);  // last: nothing after it may throw and leave the key in memory
    db_ = db.release();
}

SecretStore SecretStore::forCompany(const fs::path& companyFolder)
{
    // The company folder must exist already: loadKey makes only the last folder of the path, and
    // opening secrets.db makes none.
    return SecretStore(companyFolder / "keys", companyFolder / "secrets.db");
}

SecretStore::~SecretStore()
{
    sodium_memzero(key_.data(), key_.size());
    delete db_;
}

// Moving an array copies it, so the source's key is wiped by hand, and its pointer is cleared so
// that the connection is not deleted twice. A store moved from may only be destroyed, as the
// methods that reach the database use db_ unchecked.
SecretStore::SecretStore(SecretStore&& other) noexcept : key_(other.key_), db_(other.db_)
{
    sodium_memzero(other.key_.data(), other.key_.size());
    other.db_ = nullptr;
}

// All settings share one place, which differs from that of every row, so a sealed setting does not
// open as a row's secret, nor the reverse.
std::string SecretStore::seal(std::string_view secret) const { return sealWith(key_, secret, kSettingPlace); }

std::optional<std::string> SecretStore::open(std::string_view text) const
{
    // A setting still in the clear comes back unchanged; an empty answer therefore means sealed
    // text that did not open.
    if (!isSealed(text))
        return std::string(text);
    return openWith(key_, text, kSettingPlace);
}

// Looks at the prefix alone and does not tell whether the text will open. A text shorter than the
// prefix is simply unequal.
bool SecretStore::isSealed(std::string_view text) { return text.substr(0, kSealedPrefix.size()) == kSealedPrefix; }

// Tells the shape only: the row a marker names may be gone.
bool SecretStore::isMarker(std::string_view field) { return parseMarker(field).has_value(); }

std::string SecretStore::store(char kind, std::string_view value, std::string_view holder)
{
    std::lock_guard lock(db_->mutex);
    // IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
    // between the insert and the update. It stands before the try because a BEGIN that fails
    // leaves nothing to roll back.
    db_->exec("BEGIN IMMEDIATE");
    try {
        // The row goes in with an empty value to obtain its number; the transaction keeps other
        // connections from seeing it in that state.
        Statement insert(db_->handle, "INSERT INTO secrets (kind, value, holder) VALUES (?, '', ?)");
        sqlite3_bind_text(insert.s, 1, &kind, 1, SQLITE_TRANSIENT);
        const std::string heldBy(holder);   // never NULL, also when blank
        sqlite3_bind_text(insert.s, 2, heldBy.c_str(), int(heldBy.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(insert.s) != SQLITE_DONE)
            throw storeFailed(db_->handle);
        const long long id = sqlite3_last_insert_rowid(db_->handle);
        // Keeps the number within eight digits for the marker. The throw rolls the new row back.
        if (id > 99999999)
            throw SecretStoreError("the secret store is full");
        // The value is sealed for its own row only once the row's number is known.
        const std::string kept = kind == kSecretKind ? sealWith(key_, value, rowPlace(id)) : std::string(value);
        Statement update(db_->handle, "UPDATE secrets SET value = ? WHERE id = ?");
        sqlite3_bind_text(update.s, 1, kept.data(), int(kept.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(update.s, 2, id);
        if (sqlite3_step(update.s) != SQLITE_DONE)
            throw storeFailed(db_->handle);
        db_->exec("COMMIT");
        return markerOf(id, kind);
    } catch (...) {
        // Called directly rather than through exec, which could throw and replace the error being
        // passed on. It also ends the transaction when COMMIT itself failed.
        sqlite3_exec(db_->handle, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

std::string SecretStore::keep(std::string_view secret) { return store(kSecretKind, secret); }

std::string SecretStore::keepPasswordHash(std::string_view password, std::string_view holder)
{
    // The hash is worked out before store is entered, so the slow Argon2id run holds up neither
    // the mutex nor the database.
    return store(kHashKind, hashPassword(password), holder);
}

std::vector<std::pair<std::string, std::string>> SecretStore::heldMarkers() const
{
    std::vector<std::pair<std::string, std::string>> held;
    std::lock_guard lock(db_->mutex);
    Statement select(db_->handle, "SELECT id, kind, holder FROM secrets WHERE holder <> ''");
    while (sqlite3_step(select.s) == SQLITE_ROW) {
        const auto* kind = reinterpret_cast<const char*>(sqlite3_column_text(select.s, 1));
        const auto* holder = reinterpret_cast<const char*>(sqlite3_column_text(select.s, 2));
        // The texts are copied into the list at once, since SQLite's pointers last only until the
        // next step.
        if (kind && *kind && holder)
            held.emplace_back(markerOf(sqlite3_column_int64(select.s, 0), *kind), holder);
    }
    // The caller gets a copy and the mutex is free again, so it may call forget for each marker as
    // it goes through the list, as forgetDeadSessionsSecrets does.
    return held;
}

std::optional<std::string> SecretStore::row(std::string_view field, char kind) const
{
    auto marker = parseMarker(field);
    // A hash's marker asked for as a secret, or the reverse, finds nothing.
    if (!marker || marker->second != kind)
        return std::nullopt;
    std::lock_guard lock(db_->mutex);
    Statement select(db_->handle, "SELECT value FROM secrets WHERE id = ? AND kind = ?");
    sqlite3_bind_int64(select.s, 1, marker->first);
    sqlite3_bind_text(select.s, 2, &kind, 1, SQLITE_TRANSIENT);
    if (sqlite3_step(select.s) != SQLITE_ROW)
        return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.s, 0));
    std::string value = text ? text : "";
    // Opened with the row number from the marker, so a value copied in from another row gives no
    // answer. A hash is returned as stored.
    if (kind == kSecretKind)
        return openWith(key_, value, rowPlace(marker->first));
    return value;
}

std::optional<std::string> SecretStore::recall(std::string_view field) const
{
    // A field that is no marker is itself the value, without its trailing blanks. For a marker the
    // answer is empty if the row is gone, holds a hash or does not open.
    if (!isMarker(field))
        return clip(field);
    return row(field, kSecretKind);
}

bool SecretStore::checkPassword(std::string_view field, std::string_view password) const
{
    if (!isMarker(field)) {
        // A password stored in the clear before the store existed.
        std::string stored = clip(field), typed = clip(password);
        // The lengths must agree first, as sodium_memcmp reads the same count from both; it takes
        // equally long wherever they differ. Trailing blanks do not count here, though they do
        // against a hash.
        return stored.size() == typed.size() && sodium_memcmp(stored.data(), typed.data(), stored.size()) == 0;
    }
    auto hash = row(field, kHashKind);
    // A marker whose row is gone matches no password.
    return hash && verifyPassword(*hash, password);
}

void SecretStore::keepUserPassword(std::string_view userId, std::string_view password)
{
    // The user ID loses its trailing blanks here and in both lookups, so a padded field finds the
    // same row. Hashing comes before the lock because it is slow.
    const std::string user = clip(userId), hash = hashPassword(password);
    std::lock_guard lock(db_->mutex);
    // The user ID is the primary key, so a new password replaces the old row.
    Statement put(db_->handle, "INSERT OR REPLACE INTO user_passwords (userid, hash) VALUES (?, ?)");
    sqlite3_bind_text(put.s, 1, user.data(), int(user.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(put.s, 2, hash.data(), int(hash.size()), SQLITE_TRANSIENT);
    if (sqlite3_step(put.s) != SQLITE_DONE)
        throw storeFailed(db_->handle);
}

bool SecretStore::checkUserPassword(std::string_view userId, std::string_view password) const
{
    const std::string user = clip(userId);
    std::string hash;
    {
        // The block ends the statement and the lock before the slow verification, so that other
        // threads need not wait for it.
        std::lock_guard lock(db_->mutex);
        Statement select(db_->handle, "SELECT hash FROM user_passwords WHERE userid = ?");
        sqlite3_bind_text(select.s, 1, user.data(), int(user.size()), SQLITE_TRANSIENT);
        if (sqlite3_step(select.s) == SQLITE_ROW)
            if (const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.s, 0)))
                hash = text;
    }
    if (hash.empty()) {
        // A user without a password costs what a wrong password costs, so the answer's time does not tell
        // which user IDs have one.
        static const std::string stand = hashPassword("no password is kept for this user");
        verifyPassword(stand, password);
        return false;
    }
    return verifyPassword(hash, password);
}

bool SecretStore::hasUserPassword(std::string_view userId) const
{
    const std::string user = clip(userId);
    std::lock_guard lock(db_->mutex);
    Statement select(db_->handle, "SELECT 1 FROM user_passwords WHERE userid = ?");
    sqlite3_bind_text(select.s, 1, user.data(), int(user.size()), SQLITE_TRANSIENT);
    return sqlite3_step(select.s) == SQLITE_ROW;
}

// The statement must have one parameter, the row number, and return no rows, as a row counts as
// failure here. A field that is no marker is passed over, and a number with no row changes nothing
// without an error, so settling or forgetting twice does no harm.
void SecretStore::onRow(std::string_view field, const char* sql)
{
    auto marker = parseMarker(field);
    if (!marker)
        return;
    std::lock_guard lock(db_->mutex);
    Statement st(db_->handle, sql);
    sqlite3_bind_int64(st.s, 1, marker->first);
    if (sqlite3_step(st.s) != SQLITE_DONE)
        throw storeFailed(db_->handle);
}

// With a blank holder the row is no longer among heldMarkers, so it outlives the session that kept
// it. Call this only once the row naming the marker is saved.
void SecretStore::settle(std::string_view field) { onRow(field, "UPDATE secrets SET holder = '' WHERE id = ?"); }

// SQLite may give the number of a deleted last row to the next secret, so no field should keep the
// marker after this.
void SecretStore::forget(std::string_view field) { onRow(field, "DELETE FROM secrets WHERE id = ?"); }

} // namespace tespr
