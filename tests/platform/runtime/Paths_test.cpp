/*
 * Checks how Windows paths become local ones, how file names are split, joined and cleaned, and
 * how private temporary files are made, removed and swept up after dead processes. The path tests
 * run tables of input and expected result through one call each. The temporary-file tests work on
 * real folders, threads, a forked child and file locks, and there the order of steps decides what
 * the sweep may remove.
 */
#include "platform/runtime/Paths.h"

#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tespr;
namespace fs = std::filesystem;

TEST(Paths, WindowsPathsResolveAgainstTheSessionFolder)
{
    fs::path cur = fs::temp_directory_path() / ("tespr-paths-" + std::to_string(::getpid()));
    fs::create_directories(cur / "Reports");
    std::ofstream(cur / "Tespr.ini") << "";
    std::ofstream(cur / "Reports" / "Checks.pdf") << "";
    // The folder is never created, so the Q: case shows that a mapped drive resolves without its
    // target being on disk.
    fs::path mapped = cur / "drive-q";
    // Mapped as a small q and used below as Q:, so the drive letter is matched in either case.
    mapDrive('q', mapped);
    // Each part of a path is matched to an existing name whatever its case, and a part that is not
    // on disk keeps its given spelling: reports\New.pdf becomes Reports/New.pdf. C: and a leading
    // backslash both lead to the root, and a trailing separator is kept.
    struct Case { const char* in; fs::path out; } cases[] = {
        {".\\tespr.INI", cur / "Tespr.ini"},          // the file as it exists on disk
        {"TESPR.INI", cur / "Tespr.ini"},
        {"reports\\Checks.pdf", cur / "Reports" / "Checks.pdf"},
        {"new\\Checks.pdf", cur / "new" / "Checks.pdf"},
        {"Reports\\Checks.pdf", cur / "Reports" / "Checks.pdf"},   // there as named
        {"Reports\\CHECKS.PDF", cur / "Reports" / "Checks.pdf"},   // its folder as named, itself in another case
        {"reports\\New.pdf", cur / "Reports" / "New.pdf"},         // its folder in another case, itself new
        {"Reports\\..\\TESPR.INI", cur / "Tespr.ini"},
        {"..\\x.txt", cur.parent_path() / "x.txt"},
        {"C:\\DATA\\Co1\\", fs::path("/DATA/Co1/")},
        {"c:/DATA/Co1/PR.tps", fs::path("/DATA/Co1/PR.tps")},
        {"\\DATA\\x", fs::path("/DATA/x")},
        {"Q:\\Co1\\", mapped / "Co1" / ""},
        {"", cur},
    };
    for (auto& c : cases)
        EXPECT_EQ(toLocalPath(c.in, cur), c.out.lexically_normal()) << c.in;
    // A name of blanks only falls back to WIN.INI in the session folder.
    EXPECT_EQ(iniFilePath("  ", cur), cur / "WIN.INI");
    EXPECT_EQ(iniFilePath(".\\tespr.INI", cur), cur / "Tespr.ini");
    fs::remove_all(cur);
}

TEST(Paths, SplitAndJoin)
{
    // The extension starts at the last point of the file name: file.tar.gz splits into file.tar
    // and .gz. A point in a folder name, as in a.b\, does not count, nor does one that starts the
    // name, as in .hidden. Both kinds of slash end a directory.
    struct Case { const char* path; PathParts parts; } cases[] = {
        {"C:\\DATA\\Co1\\Checks.pdf", {"C:", "\\DATA\\Co1\\", "Checks", ".pdf"}},
        {".\\tespr.INI", {"", ".\\", "tespr", ".INI"}},
        {"Notes", {"", "", "Notes", ""}},
        {"a.b\\file.tar.gz", {"", "a.b\\", "file.tar", ".gz"}},
        {"dir/.hidden", {"", "dir/", ".hidden", ""}},
    };
    for (auto& c : cases) {
        PathParts p = splitPath(c.path);
        EXPECT_EQ(p.drive, c.parts.drive) << c.path;
        EXPECT_EQ(p.directory, c.parts.directory) << c.path;
        EXPECT_EQ(p.name, c.parts.name) << c.path;
        EXPECT_EQ(p.extension, c.parts.extension) << c.path;
        // The parts keep their own separators and points, so joining them gives back the very same
        // text.
        EXPECT_EQ(joinPath(p), c.path);
    }
    // Parts put together by hand may lack the backslash after the directory and the point before
    // the extension; joinPath adds both.
    EXPECT_EQ(joinPath({"C:", "\\DATA", "Voucher #1001", "pdf"}), "C:\\DATA\\Voucher #1001.pdf");
}

TEST(Paths, CleanFileNamesFromUserData)
{
    // Separators and other characters unfit for a name become underscores, so ../x stays one name.
    // Points and blanks at the end are dropped, and a name with nothing left becomes a single
    // underscore rather than an empty one.
    struct Case { const char* in; const char* out; } cases[] = {
        {"Voucher #1001", "Voucher #1001"}, {"..\\..\\etc\\passwd", ".._.._etc_passwd"}, {"../x", ".._x"},
        {"..", "_"},                        {".", "_"},                                   {"", "_"},
        {"a:b*c?d", "a_b_c_d"},             {"name. . ", "name"},                         {"tab\there", "tab_here"},
        {"O'Brien, Åsa", "O'Brien, Åsa"},
    };
    for (auto& c : cases)
        EXPECT_EQ(cleanFileName(c.in), c.out) << c.in;
    EXPECT_LE(cleanFileName(std::string(300, 'x')).size(), 200u);
    // A long name cut at 200 must not end in a point or blank the cut left there.
    EXPECT_EQ(cleanFileName(std::string(198, 'x') + ". tail"), std::string(198, 'x'));
    // The first 200 characters are 199 x and a blank, so trimming has to come after the cut and
    // leaves 199.
    EXPECT_EQ(cleanFileName(std::string(199, 'x') + " tail"), std::string(199, 'x'));
}

TEST(Paths, PrivateTemporaryFiles)
{
    const fs::path& folder = processTempFolder();
    struct stat st{};
    ASSERT_EQ(::stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    // The same address both times: the folder is made once and shared by the whole process.
    EXPECT_EQ(&processTempFolder(), &folder);

    std::set<fs::path> names;
    std::mutex m;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int k = 0; k < 25; ++k) {
                // Called outside the lock, so the four threads really compete for names; the mutex
                // guards only the set.
                fs::path p = uniqueTempFile("page/", "wmf");
                std::lock_guard lock(m);
                names.insert(p);
            }
        });
    for (auto& t : threads)
        t.join();
    // The set drops duplicates, so 4 threads times 25 names gives 100 only if no name was handed
    // out twice.
    EXPECT_EQ(names.size(), 100u);
    for (const fs::path& p : names) {
        EXPECT_EQ(p.parent_path(), folder);
        EXPECT_EQ(p.extension(), ".wmf");
        // The slash of the prefix page/ has become an underscore; kept as a slash it would point
        // into a subfolder.
        EXPECT_EQ(p.filename().string().rfind("page_", 0), 0u);
        EXPECT_TRUE(fs::exists(p));
        EXPECT_EQ(fs::file_size(p), 0u);
    }
}

TEST(Paths, RemoveFilesTakesEveryFileAloneOrOnThreadsAndSkipsMissingOnes)
{
    // Few files go on this thread; hundreds are shared out among threads, none left over.
    for (int count : {0, 3, 65, 517}) {
        // The unique file's name with .d added serves as a folder name that no other round uses.
        const fs::path dir = uniqueTempFile("remove-", "").string() + ".d";
        fs::create_directories(dir);
        std::vector<std::string> files;
        for (int i = 0; i < count; ++i) {
            files.push_back((dir / (std::to_string(i) + ".wmf")).string());
            std::ofstream(files.back()) << i;
        }
        // This path is in the list but not on disk. With count 0 it is the whole list, so removal
        // must pass over it without failing.
        files.push_back((dir / "never-made.wmf").string());
        const fs::path kept = dir / "kept.wmf";
        std::ofstream(kept) << "kept";
        removeFiles(files);
        // The one entry left is kept.wmf, which was never in the list.
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1) << count;
        EXPECT_TRUE(fs::exists(kept)) << count;
        fs::remove_all(dir);
    }
}

// A killed process leaves its private folder (pay PDFs in clear among its files); the next start takes it
// away, while the folders of live processes and of other programs stay.
TEST(Paths, TheFoldersOfDeadProcessesAreSwept)
{
    const fs::path root = fs::temp_directory_path() / ("tespr-sweep-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    // The child leaves through _exit, which skips the exit handlers and buffered output it copied
    // from the test process.
    const pid_t dead = ::fork();
    if (dead == 0)
        ::_exit(0);
    ASSERT_GT(dead, 0);
    // Until it is waited for, an ended child remains as a zombie and its process id still exists;
    // only after this does the id stand for a dead process.
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    auto folder = [&](const std::string& name, bool lockFile) {
        fs::create_directories(root / name);
        std::ofstream(root / name / "Paychecks.pdf") << "%PDF";
        if (lockFile)
            std::ofstream(root / name / ".alive") << "";
        return root / name;
    };
    // A dead process id, with a lock file that nobody holds or with none at all, marks a folder
    // for removal.
    const fs::path killed = folder("tespr-" + std::to_string(dead) + "-aB3xYz", true);
    const fs::path unlocked = folder("tespr-" + std::to_string(dead) + "-q1w2e3", false);
    // The parent process is used because it is alive and is not this one.
    const fs::path live = folder("tespr-" + std::to_string(::getppid()) + "-Live01", true);
    // A live id without a lock file is a process still starting up, so its folder must stay.
    const fs::path starting = folder("tespr-" + std::to_string(::getppid()) + "-Start1", false);
    // The name carries no process id, so it belongs to someone else and stays even with an
    // unlocked .alive in it.
    const fs::path other = folder("tespr-Other1", true);
    // The live one's lock is held, as its process holds it.
    const int held = ::open((live / ".alive").c_str(), O_RDONLY);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file, not to the process, so the sweep meets it as a
    // foreign lock although it runs in this same process.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);

    sweepDeadTempFolders(root);
    EXPECT_FALSE(fs::exists(killed));
    EXPECT_FALSE(fs::exists(unlocked));
    EXPECT_TRUE(fs::exists(live / "Paychecks.pdf"));
    EXPECT_TRUE(fs::exists(starting / "Paychecks.pdf"));
    EXPECT_TRUE(fs::exists(other / "Paychecks.pdf"));
    ::close(held);
    // Another start sweeping at the same moment holds the dead folder's lock file shared while it looks.
    const int sweeping = ::open((live / ".alive").c_str(), O_RDONLY);
    ASSERT_GE(sweeping, 0);
    // Shared locks can be held together, so another sweeper is not mistaken for the folder's
    // owner, who holds the lock exclusively.
    ASSERT_EQ(::flock(sweeping, LOCK_SH), 0);
    sweepDeadTempFolders(root);
    ::close(sweeping);
    // The id in the name still belongs to a running process, yet the folder goes: where a lock
    // file exists the lock decides, since ids are used again.
    EXPECT_FALSE(fs::exists(live));     // its lock let go: its process is gone
    // This process's own folder is locked while it lives.
    sweepDeadTempFolders(processTempFolder().parent_path());
    // Sweeping the real temporary root must pass over the folder this process is using.
    EXPECT_TRUE(fs::is_directory(processTempFolder()));
    fs::remove_all(root);
}
