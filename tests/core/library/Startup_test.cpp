/*
 * Checks how the payroll library is loaded, initialised, killed and unloaded. Most tests build
 * their own Library from quiet load options, then call init or kill and compare the managers it
 * ends up with and the calls it made to the sibling libraries. Those calls go into a shared log
 * that outlives a single Library, so a test clears it just before the step it measures. Two tests
 * work on the process-wide library instead and unload it at both ends, so that nothing carries
 * over. The last test covers the per-thread procedure names of ErrorClass.
 */
#include "core/library/Startup.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "platform/session/Session.h"
#include "suite/tesmisc/Tesmisc.h"

using namespace tespr;

namespace {

// expectSiblings compares call i with entry i of this list, so the sequence is part of what is
// tested, not just the names.
const char* const order[] = {"TESDATA", "TESMISC", "TESM2", "TESJC", "TESAP", "TESAR", "TESEQ", "TESGL"};

// The empty trace sink swallows the trace lines; a test that wants them replaces o.trace before
// loading.
LoadOptions quietLoad(std::string commandLine = {}, std::filesystem::path folder = "/tmp/tespr-company")
{
    LoadOptions o;
    o.commandLine = std::move(commandLine);
    o.currentFolder = std::move(folder);
    o.trace = [](const std::string&) {};
    return o;
}

// The calls noted since the last clear must be the eight entries of `suffix`, in order, each with these managers.
void expectSiblings(const std::string& suffix, const ErrorClass* errors, const IniManager* ini)
{
    auto calls = siblingCalls();
    // The size must be asserted before the loop indexes the calls. A failed ASSERT leaves this
    // helper only, and the calling test goes on.
    ASSERT_EQ(calls.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(calls[i].entry, std::string(order[i]) + ":" + suffix);
        EXPECT_EQ(calls[i].errors, errors) << calls[i].entry;
        EXPECT_EQ(calls[i].ini, ini) << calls[i].entry;
    }
}

} // namespace

TEST(Startup, LoadMakesTheLibraryManagersCurrentAndSetsTheKits)
{
    Library lib(quietLoad());
    EXPECT_EQ(lib.currentErrors(), &lib.libraryErrors());
    EXPECT_EQ(lib.currentIni(), &lib.libraryIni());
    EXPECT_EQ(lib.libraryIni().file().path(), std::filesystem::path("/tmp/tespr-company/tespr.INI"));
    EXPECT_TRUE(lib.fuzzy().ignoreCase);
    EXPECT_FALSE(lib.fuzzy().wordOnly);
    EXPECT_EQ(lib.spellLanguage(), "en_US");
    EXPECT_FALSE(lib.initDone());
    EXPECT_FALSE(lib.killDone());
    // Loading builds the file managers but gives them no error manager yet; that happens in init.
    for (auto& f : lib.fileManagers())
        EXPECT_EQ(f.errors, nullptr) << f.name << " is wired before TESPR:INIT";
}

TEST(Startup, AutoEntryStoreGetsOneSeparator)
{
    // The root folder is the edge case: it already ends in a separator, so adding another would
    // give "//EasyAutoEntry.tps".
    struct Case { const char* folder; const char* store; } cases[] = {
        {"/tmp/tespr-company", "/tmp/tespr-company/EasyAutoEntry.tps"},
        {"/tmp/tespr-company/", "/tmp/tespr-company/EasyAutoEntry.tps"},
        {"/", "/EasyAutoEntry.tps"},
    };
    for (auto& c : cases)
        EXPECT_EQ(Library(quietLoad({}, c.folder)).autoEntryStorePath(), c.store) << c.folder;
}

TEST(Startup, NetworkTraceFollowsTheCommandLine)
{
    // The switches match in either case and as whole words, so "/netallx" does not count, and
    // /netnolog wins over a switch that asks for the trace.
    struct Case { const char* line; bool trace; } cases[] = {
        {"", false},
        {"host.exe /netall", true},
        {"/NETERRORS", true},
        {"/nettalklog x", true},
        {"/nettalklogerrors", true},
        {"/netall /netnolog", false},
        {"/netallx", false},
    };
    for (auto& c : cases)
        EXPECT_EQ(wantsNetTrace(c.line), c.trace) << c.line;

    for (auto* line : {"/netall", "/netall /netnolog"}) {
        // Declared outside the inner block because the trace callback holds a reference to it and
        // is still called while the Library is being destroyed.
        std::vector<std::string> lines;
        auto o = quietLoad(line);
        o.trace = [&](const std::string& l) { lines.push_back(l); };
        { Library lib(o); EXPECT_EQ(lines.size(), wantsNetTrace(line) ? 4u : 0u) << line; }
        // The inner block has ended, so the destructor has run: four lines from loading plus three
        // from unloading make seven.
        EXPECT_EQ(lines.size(), wantsNetTrace(line) ? 7u : 0u) << line << " at unload";
    }
}

TEST(Startup, InitWithNullsWiresTheLibraryErrorManagerAndStartsSiblingsInOrder)
{
    Library lib(quietLoad());
    // Clearing after the load leaves just the calls that init itself makes.
    clearSiblingCalls();
    lib.init(nullptr, nullptr);
    EXPECT_EQ(lib.currentErrors(), &lib.libraryErrors());
    EXPECT_EQ(lib.currentIni(), &lib.libraryIni());
    ASSERT_EQ(lib.fileManagers().size(), 168u);
    for (auto& f : lib.fileManagers())
        EXPECT_EQ(f.errors, &lib.libraryErrors()) << f.name;
    // The siblings are handed the nulls as they were passed in, not the library managers that took
    // their place here.
    expectSiblings("INIT", nullptr, nullptr);
}

TEST(Startup, InitWithTheHostErrorManagerKeepsTheLibraryIni)
{
    Library lib(quietLoad());
    ErrorClass host;
    clearSiblingCalls();
    // The two arguments are settled separately: the host's error manager replaces the library's,
    // while the null INI manager leaves the library's own current.
    lib.init(&host, nullptr);
    EXPECT_EQ(lib.currentErrors(), &host);
    EXPECT_EQ(lib.currentIni(), &lib.libraryIni());
    EXPECT_EQ(lib.fileManager("PRSTATE")->errors, &host);
    EXPECT_EQ(lib.fileManager("USERLOG")->errors, &host);
    expectSiblings("INIT", &host, nullptr);
}

TEST(Startup, InitAndKillRunOnceEach)
{
    // These managers stand outside the blocks so that they outlive each Library, which keeps their
    // addresses.
    ErrorClass host1, host2;
    IniManager ini("/tmp/tespr-company/host.ini");
    {
        Library lib(quietLoad());
        lib.init(&host1, &ini);
        clearSiblingCalls();
        // Different managers are passed on purpose: had the second init any effect, host2 or the
        // library INI would show up below.
        lib.init(&host2, nullptr);
        EXPECT_EQ(lib.currentErrors(), &host1);
        EXPECT_EQ(lib.currentIni(), &ini);
        EXPECT_EQ(lib.fileManager("PREMP")->errors, &host1);
        EXPECT_TRUE(siblingCalls().empty());

        lib.kill();
        expectSiblings("KILL", nullptr, nullptr);
        clearSiblingCalls();
        lib.kill();
        EXPECT_TRUE(siblingCalls().empty());
        // Killing undoes nothing else.
        EXPECT_EQ(lib.currentErrors(), &host1);
        EXPECT_EQ(lib.fileManager("PREMP")->errors, &host1);
        // Kill does not reset the init flag, so an init after it is still ignored.
        lib.init(&host2, nullptr);
        EXPECT_TRUE(siblingCalls().empty());
    }
    {
        // Kill without init still stops the siblings; the two flags are independent.
        Library lib(quietLoad());
        // A fresh Library, so neither flag is set when kill comes first.
        clearSiblingCalls();
        lib.kill();
        expectSiblings("KILL", nullptr, nullptr);
        clearSiblingCalls();
        lib.init(&host1, &ini);
        expectSiblings("INIT", &host1, &ini);
    }
}

TEST(Startup, FileManagerNamesAreTheDataLibraryFilesOnce)
{
    auto& names = fileManagerNames();
    EXPECT_EQ(names.size(), 168u);
    // A set drops duplicates, so equal sizes prove that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
}

TEST(Startup, LoadAndUnloadOfTheProcessLibrary)
{
    // A load is ignored while a library is present, so one left over from elsewhere would keep
    // these options from taking effect.
    unloadLibrary();
    loadLibrary(quietLoad("/netall"));
    ASSERT_TRUE(libraryLoaded());
    EXPECT_TRUE(library().netTrace());
    loadLibrary(quietLoad());  // a second load keeps the first
    // The second load had no /netall; a replaced library would answer false here.
    EXPECT_TRUE(library().netTrace());
    clearSiblingCalls();
    TESPR_INIT(nullptr, nullptr);
    EXPECT_EQ(siblingCalls().size(), 8u);
    unloadLibrary();
    EXPECT_FALSE(libraryLoaded());
}

TEST(Startup, LibraryValuesArePerSessionAndStartBlankAtEachLoad)
{
    unloadLibrary();
    loadLibrary(quietLoad());
    Session one, two;
    auto& v = libraryValues(one);
    // The values are blank-padded to a fixed width: one character for the first two, twenty for
    // the text.
    EXPECT_EQ(v.PaycheckValue.padded(), " ");
    EXPECT_EQ(v.AccountCode.padded(), " ");
    EXPECT_EQ(v.AccountText.padded(), std::string(20, ' '));
    v.PaycheckValue = "Y";
    v.AccountText = "1010 Checking";
    v.BatchQueue.add({.QBATCHNO = 12});
    // The description is longer than its field; the 60 characters are cut to 50 when stored.
    v.ErrQue.add({.EQRECORD = 3, .EQDESCRIPTION = std::string(60, 'x')});
    EXPECT_EQ(libraryValues(one).ErrQue.records(), 1u);
    EXPECT_EQ(libraryValues(one).ErrQue.get(1)->EQDESCRIPTION.view(), std::string(50, 'x'));
    EXPECT_EQ(libraryValues(two).BatchQueue.records(), 0u);     // another user's session sees none of it
    EXPECT_EQ(libraryValues(two).PaycheckValue.padded(), " ");

    unloadLibrary();
    EXPECT_EQ(libraryValues(one).BatchQueue.records(), 0u);     // freed by the unload
    // Written while no library is loaded, to show that the next load blanks even this value.
    libraryValues(one).AccountCode = "C";
    loadLibrary(quietLoad());
    EXPECT_EQ(libraryValues(one).AccountCode.padded(), " ");
    EXPECT_EQ(libraryValues(one).AccountText.padded(), std::string(20, ' '));
    EXPECT_EQ(libraryValues(one).ErrQue.records(), 0u);
    unloadLibrary();
}

TEST(ErrorClass, KeepsOneProcedureStackPerThread)
{
    ErrorClass e;
    e.setProcedureName("BrowsePRSTATE");
    e.setProcedureName("UpdatePRSTATE");
    // The new thread starts with an empty stack although this one already holds two names.
    std::thread other([&] {
        EXPECT_EQ(e.procedureName(), "");
        e.setProcedureName("PrintChecks");
        e.removeProcedureName();
        e.removeProcedureName();  // more removes than names must not disturb the other thread
    });
    // The lambda uses e by reference, so the thread must end before e is read again or destroyed.
    other.join();
    EXPECT_EQ(e.procedureName(), "UpdatePRSTATE");
    e.removeProcedureName();
    EXPECT_EQ(e.procedureName(), "BrowsePRSTATE");
}
