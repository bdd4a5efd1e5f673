/*
 * Checks the store that remembers which right a file was written under, kept as lines in
 * .file-origins inside the company folder. The tests write real files, record an origin for them
 * and read it back through FileOrigins or fileOrigin, since a record is tied to the file on disk
 * and not just to its name. Some also append to the store directly, to imitate a crash or long
 * use. An empty right is a valid answer, distinct from nullopt, which means no record holds.
 */
#include "platform/runtime/FileOrigins.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

using namespace tespr;
namespace fs = std::filesystem;

namespace {

struct Company {
    // The process id keeps test processes running side by side out of each other's folders.
    fs::path folder = fs::temp_directory_path() / ("tespr-origins-" + std::to_string(::getpid()));
    Company()
    {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    ~Company() { fs::remove_all(folder); }
    fs::path write(const std::string& name, const std::string& text) const
    {
        std::ofstream(folder / name, std::ios::binary) << text;
        return folder / name;
    }
    // Reads the raw store, so a test can count its lines and not only ask for answers.
    std::string store() const
    {
        std::ifstream in(folder / ".file-origins", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

} // namespace

TEST(FileOrigins, TheLastRecordOfAFileHoldsAndAFileRewrittenElsewhereHasNone)
{
    Company co;
    const fs::path a = co.write("a.pdf", "first"), b = co.write("b.pdf", "other");
    ASSERT_TRUE(recordFileOrigin(co.folder, a, "PAYROLL"));
    ASSERT_TRUE(recordFileOrigin(co.folder, b, ""));
    ASSERT_TRUE(recordFileOrigin(co.folder, a, "EXECPR"));
    const FileOrigins origins = FileOrigins::read(co.folder);
    EXPECT_EQ(origins.of(a), "EXECPR");
    EXPECT_EQ(origins.of(b), "");
    // Fields in a line are parted by spaces, so a right containing one is refused. A file that
    // does not exist cannot be recorded either.
    EXPECT_FALSE(recordFileOrigin(co.folder, a, "TWO WORDS"));
    EXPECT_FALSE(recordFileOrigin(co.folder, co.folder / "none.pdf", "PAYROLL"));

    std::ofstream(a, std::ios::binary | std::ios::app) << " and more";   // another writer, in place
    // Appending keeps the device and inode, so the store still has lines for this file, yet they
    // must no longer count.
    EXPECT_EQ(fileOrigin(co.folder, a), std::nullopt);
    EXPECT_EQ(fileOrigin(co.folder, b), "");
}

TEST(FileOrigins, ALineACrashCutShortIsNoneAndNeverSwallowsTheNextRecord)
{
    Company co;
    const fs::path a = co.write("a.pdf", "first"), b = co.write("b.pdf", "other");
    ASSERT_TRUE(recordFileOrigin(co.folder, a, "PAYROLL"));
    // The device and inode begin a record, so the fragment below names the real b.pdf and could be
    // mistaken for its record.
    struct stat st {};
    ASSERT_EQ(::stat(b.c_str(), &st), 0);
    // Half of b's record, as a write a crash stopped leaves it: no right, no line end.
    std::ofstream(co.folder / ".file-origins", std::ios::binary | std::ios::app) << st.st_dev << ' ' << st.st_ino;
    EXPECT_EQ(fileOrigin(co.folder, b), std::nullopt);
    EXPECT_EQ(fileOrigin(co.folder, a), "PAYROLL");
    // The new record must begin on a line of its own; joined to the fragment, it would be
    // unreadable and b would still have no origin.
    ASSERT_TRUE(recordFileOrigin(co.folder, b, "EXECPR"));
    EXPECT_EQ(fileOrigin(co.folder, b), "EXECPR");
    EXPECT_EQ(fileOrigin(co.folder, a), "PAYROLL");
}

TEST(FileOrigins, AStoreGrownLargeIsMadeAgainWithEachFilesLastRecordAlone)
{
    Company co;
    const fs::path a = co.write("a.pdf", "first"), b = co.write("b.pdf", "other");
    ASSERT_TRUE(recordFileOrigin(co.folder, a, "PAYROLL"));
    {
        // Records of files long gone, each twice, past the size the store keeps.
        std::ofstream out(co.folder / ".file-origins", std::ios::binary | std::ios::app);
        // That is 60000 lines for 30000 files, added after a's record, which makes a the oldest.
        for (int i = 0; i < 30000; ++i)
            for (int copy = 0; copy < 2; ++copy)
                out << "1 " << 1000000 + i << " 5 1700000000000000000 PAYROLL\r\n";
    }
    const auto before = fs::file_size(co.folder / ".file-origins");
    // This one call both adds b's record and makes the store again.
    ASSERT_TRUE(recordFileOrigin(co.folder, b, "EXECPR"));
    const std::string store = co.store();
    EXPECT_LT(store.size(), before);
    std::istringstream lines(store);
    std::set<std::string> files;
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        std::istringstream fields(line);
        std::string dev, ino;
        fields >> dev >> ino;
        // The insert fails on a device and inode already seen, so a file left with two lines is
        // caught here.
        EXPECT_TRUE(files.insert(dev + ' ' + ino).second) << line;
    }
    // b takes one of the 20000 places, which leaves 19999 for the 30000 old files and none for a.
    EXPECT_EQ(count, 20000u);
    // The newest records stay: b's, just made, and the last of the old ones; a's, the oldest, went.
    EXPECT_EQ(fileOrigin(co.folder, b), "EXECPR");
    EXPECT_EQ(fileOrigin(co.folder, a), std::nullopt);
    EXPECT_TRUE(files.count("1 1029999"));
    EXPECT_FALSE(files.count("1 1000000"));
}

// The writers share one store but record separate halves of the files. The 300 files are far fewer
// than the 20000 kept when a store is made again, so a missing record means one writer overwrote
// the other.
TEST(FileOrigins, TwoWritersAtOnceLoseNoRecord)
{
    Company co;
    constexpr int each = 150;
    std::vector<fs::path> files;
    for (int i = 0; i < 2 * each; ++i) {
        const std::string number = std::to_string(i);
        files.push_back(co.write("f" + number + ".pdf", number));
    }
    // The list is complete before the threads start and is only read by them, so it needs no lock.
    auto writer = [&](int from, const char* right) {
        for (int i = from; i < from + each; ++i)
            EXPECT_TRUE(recordFileOrigin(co.folder, files[std::size_t(i)], right));
    };
    std::thread a(writer, 0, "PAYROLL"), b(writer, each, "EXECPR");
    a.join();
    b.join();
    // Read only after both joins, when every record has been written.
    const FileOrigins origins = FileOrigins::read(co.folder);
    for (int i = 0; i < 2 * each; ++i)
        EXPECT_EQ(origins.of(files[std::size_t(i)]), i < each ? "PAYROLL" : "EXECPR") << i;
}
