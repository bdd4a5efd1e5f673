#include "platform/runtime/ClerkPath.h"

#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tespr;
namespace fs = std::filesystem;

namespace {

struct Folders {
    fs::path top = fs::temp_directory_path() / ("tespr-clerkpath-" + std::to_string(::getpid()));
    fs::path company = top / "Co1";
    fs::path transfer = top / "Transfer";
    Folders()
    {
        fs::remove_all(top);
        fs::create_directories(company / "keys");
        fs::create_directories(company / "Exports");
        fs::create_directories(transfer);
        std::ofstream(company / "company.db") << "db";
        std::ofstream(company / "keys" / "company.key") << "key";
        std::ofstream(company / "Exports" / "time.csv") << "1,2";
        fs::create_symlink(company / "company.db", company / "Exports" / "db-link");
        fs::create_symlink(top / "elsewhere.txt", company / "Exports" / "dangling");
        fs::create_symlink(top, company / "up");
    }
    ~Folders() { fs::remove_all(top); }
};

} // namespace

TEST(ClerkPath, PathsInsideTheCompanyOrASetupFolderResolve)
{
    Folders f;
    const fs::path co = fs::canonical(f.company), tr = fs::canonical(f.transfer);
    struct Case { const char* typed; fs::path out; } cases[] = {
        {"Exports\\time.csv", co / "Exports" / "time.csv"},
        {"exports/TIME.CSV", co / "Exports" / "time.csv"},         // letter case as on disk
        {"new.txt", co / "new.txt"},                                // need not exist
        {"Exports\\..\\out.txt", co / "out.txt"},
    };
    for (const Case& c : cases) {
        ClerkPath p = resolveClerkPath(f.company, c.typed, f.company, {f.transfer});
        EXPECT_TRUE(p) << c.typed << ": " << p.refusal;
        EXPECT_EQ(p.path, c.out) << c.typed;
    }
    ClerkPath t = resolveClerkPath(f.company, (f.transfer / "ADP.txt").string(), f.company, {f.transfer});
    ASSERT_TRUE(t) << t.refusal;
    EXPECT_EQ(t.path, tr / "ADP.txt");
}

TEST(ClerkPath, PrivateFilesAndPathsLeadingOutAreRefused)
{
    Folders f;
    const std::string company = f.company.string();
    const char* cases[] = {
        "company.db", "COMPANY.DB-wal", "keys\\company.key", "keys", "./keys/../keys/company.key", "secrets.db",
        "ZWSetup.ini", ".hidden", "Exports\\db-link",                      // leads to the database
        "..\\elsewhere.txt", "Exports\\..\\..\\elsewhere.txt", "/etc/passwd", "C:\\Windows\\win.ini",
        "Exports\\dangling",                                                // a write would land outside
        "up\\Co1x\\file.txt", "up/Co1/company.db",                          // out, and back in to a private file
        "", "   ",
    };
    for (const char* typed : cases) {
        ClerkPath p = resolveClerkPath(f.company, typed, f.company, {f.transfer});
        EXPECT_FALSE(p) << typed << " resolved to " << p.path;
        EXPECT_FALSE(p.refusal.empty()) << typed;
        EXPECT_TRUE(p.path.empty()) << typed;
        EXPECT_EQ(p.refusal.find(f.top.string()), std::string::npos) << p.refusal;
    }
    // A refusal names the file relative to the company folder, however it was typed.
    struct Named { std::string typed, refusal; } named[] = {
        {(f.company / "keys" / "company.key").string(),
         "The file keys/company.key is one of the company's private files; no window reads or writes it."},
        {"Exports\\db-link", "The file Exports/db-link is one of the company's private files; no window reads or writes it."},
        {(f.top / "elsewhere.txt").string(),
         "The file ../elsewhere.txt is outside the company folder and the folders its setup names."},
        {"/etc/passwd", "The file " + fs::path("/etc/passwd").lexically_relative(fs::canonical(f.company)).generic_string() +
                        " is outside the company folder and the folders its setup names."},
    };
    for (const Named& n : named)
        EXPECT_EQ(resolveClerkPath(f.company, n.typed, f.company, {f.transfer}).refusal, n.refusal) << n.typed;
    // A set-up folder holding the company folder does not open the company's private files.
    ClerkPath db = resolveClerkPath(f.company, (f.company / "company.db").string(), f.company, {f.top});
    EXPECT_FALSE(db);
    EXPECT_NE(db.refusal.find("private"), std::string::npos) << db.refusal;
    ClerkPath out = resolveClerkPath(f.company, "/etc/passwd", f.company, {f.transfer});
    EXPECT_NE(out.refusal.find("outside the company folder"), std::string::npos) << out.refusal;
}

// A folder kept short: inside the company relative to it (a link that leads out counts where it leads), any
// other as typed; kept relative, it comes back whole under the company folder.
TEST(ClerkPath, AFolderInsideTheCompanyIsKeptRelativeToItAndShownWhole)
{
    Folders f;
    const fs::path co = fs::canonical(f.company);
    struct Case { std::string typed, kept; } cases[] = {
        {co.string(), "."},
        {".", "."},
        {"Exports", "Exports"},
        {(co / "Exports").string() + "/", "Exports"},
        {"up", "up"},
        {fs::canonical(f.transfer).string(), fs::canonical(f.transfer).string()},
        {"C:\\Payroll\\Exports", "C:\\Payroll\\Exports"},
        {"", ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed);
        EXPECT_EQ(keptFolder(f.company, f.company, k.typed), k.kept);
    }
    EXPECT_EQ(fs::path(keptFolderShown(f.company, ".")), f.company);
    EXPECT_EQ(fs::path(keptFolderShown(f.company, "Exports")), f.company / "Exports");
    EXPECT_EQ(keptFolderShown(f.company, "/srv/w2"), "/srv/w2");
    EXPECT_EQ(keptFolderShown(f.company, "C:\\Payroll"), "C:\\Payroll");
}

// A file for a stored field: kept as keptFolder keeps it when that fits the field, else refused naming the
// field; a stored relative path is taken against the company folder, wherever the session stands.
TEST(ClerkPath, AStoredPathIsKeptWholeOrRefusedAndReadAgainstTheCompany)
{
    Folders f;
    const fs::path co = fs::canonical(f.company);
    const std::string deep = (co / "Exports" / std::string(20, 'n')).string() + ".csv";
    struct Case { std::string typed, kept; std::size_t width; bool fits; } cases[] = {
        {(co / "Exports" / "time.csv").string(), "Exports/time.csv", 16, true},
        {"Exports\\time.csv", "Exports/time.csv", 16, true},
        {deep, "Exports/" + std::string(20, 'n') + ".csv", 32, true},
        {deep, "", 31, false},                                             // one short of its kept form
        {"/srv/time.csv", "/srv/time.csv", 13, true},                      // outside: as typed, for the run to refuse
        {"/srv/time.csv", "", 12, false},
        {"  ", "", 1, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed + " in " + std::to_string(k.width));
        const KeptPath kept = keptPath(f.company, f.company, k.typed, k.width, "\"Import File\"");
        EXPECT_EQ(bool(kept), k.fits) << kept.refusal;
        if (k.fits)
            EXPECT_EQ(kept.kept, k.kept);
        else
            EXPECT_NE(kept.refusal.find("\"Import File\" keeps " + std::to_string(k.width) + " at most"),
                      std::string::npos) << kept.refusal;
    }
    EXPECT_EQ(storedPath(f.company, "Exports/time.csv"), f.company / "Exports" / "time.csv");
    EXPECT_EQ(storedPath(f.company, "/srv/time.csv"), fs::path("/srv/time.csv"));
    EXPECT_EQ(storedPath(f.company, ""), fs::path());
}
