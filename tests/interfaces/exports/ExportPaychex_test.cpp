// The four Paychex files checked field by field against their column positions.
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <linux/fs.h>
#include <set>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "interfaces/exports/Exports.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Str.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, the same as an empty file, so the tests
// assert the count before they index. The newline that ends the last record adds no record of its
// own, while a line break inside a field would raise the count.
std::vector<std::string> records(const fs::path& file)
{
    std::ifstream in(file);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);)
        out.push_back(line);
    return out;
}
// The field at 1-based position `pos` of length `len`, as the column tables give them.
std::string at(const std::string& record, std::size_t pos, std::size_t len) { return record.substr(pos - 1, len); }

// Binary and whole, the closing newline included, so a target that was truncated, rewritten or
// extended no longer equals its earlier text.
std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A folder this process cannot write in: its rights taken away, or for root, whom rights do not stop, the
// immutable flag. `refusal` is the error a write in it meets; 0 when the folder could not be locked.
struct LockedFolder {
    fs::path folder;
    int refusal = 0;
    explicit LockedFolder(fs::path f) : folder(std::move(f))
    {
        // Rights decide for an ordinary user: with read and execute left, the folder can still be
        // entered and listed, but no file can be created, renamed or removed in it.
        if (::geteuid() != 0) {
            fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
            refusal = EACCES;
            return;
        }
        // Root can fail here too, for instance on a file system that keeps no such flag. `refusal`
        // then stays 0 and the folder is still writable, which callers must check.
        if (setImmutable(true))
            refusal = EPERM;
    }
    ~LockedFolder()
    {
        // The flag comes off first, because an immutable folder refuses a change of rights as
        // well. fs::permissions would then throw, and an exception leaving a destructor ends the
        // process.
        if (refusal == EPERM)
            setImmutable(false);
        fs::permissions(folder, fs::perms::owner_all);
    }
    bool setImmutable(bool on)
    {
        const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
        int flags = 0;
        // The present flags are read first and only the one bit is changed, so the folder's other
        // attributes survive. Each step runs only if the one before succeeded, and the descriptor
        // is closed either way.
        bool ok = fd >= 0 && ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        if (fd >= 0)
            ::close(fd);
        return ok;
    }
};

// Files this process writes stop at `bytes`: a write past it fails as on a full disk.
struct FileSizeLimit {
    // Limit and signal handling belong to the whole process, not to one file, so both earlier
    // values are kept here and put back by the destructor. Hold an object of this type only around
    // the writes that are meant to fail.
    rlimit before{};
    void (*signalBefore)(int) = nullptr;
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &before);
        // By default SIGXFSZ ends the process. Ignored, it lets the write return the error EFBIG
        // instead, which is the "File too large" the export reports.
        signalBefore = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit drops. The hard limit keeps its value, since an ordinary user could
        // not raise it again afterwards.
        const rlimit limit{bytes, before.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &before);
        // The signal gets its old handling back only after the limit is lifted, so no write in
        // between can end the process.
        std::signal(SIGXFSZ, signalBefore);
    }
};

// A company with two employees and a script for the export window. A test adds timesheets, names
// the batches in TAGQUE, queues the message it expects and calls run(), then reads the files from
// `out`. `s` and `out` are initialised from `c`, so `c` has to stay declared before them.
struct ExportPaychexTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    fs::path out = c.folder() / "paychex";

    ExportPaychexTest()
    {
        // The test framework builds a new fixture for every test, but the static makes the
        // registration happen once in the process.
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        suiteSettings(s).INIPATH = c.folder().string();
        fs::create_directories(out);
        // The added record also becomes the session's current SYSTEMS record. Its vacation account
        // 5100 is what later turns a line on that account into "E V".
        s.buffer<SYSTEMS>() = c.add(SYSTEMS{.COMPANYNAME = "Demo", .VacationPay = "5100"});
        const UShort single = c.add(PRTAXTBL{.TableName = "Single"}).TABLEID;
        const ULong account = c.add(PRDDEP{.Routing = "123456789", .Account = "555001", .TYPE = "C"}).RECORDID;
        // Ann has everything the four files can show: an outside number, a tax table, a deposit
        // account and, further down, a deduction. The ids come from the records just added, not
        // from fixed numbers.
        PREMP ann{.EmployeeID = 7, .ExternalID = "123", .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee",
                  .Status = 1, .SSN = 123456789, .TaxTable = single};
        ann.RegularRate = 25;
        ann.DirectDeposit = 2;
        // This holds the record id of the PRDDEP row as text, not the bank account. The deposit
        // file has to follow it to reach routing 123456789 and account 555001.
        ann.DirectDepAccountNumber = std::to_string(account);
        c.add(ann);
        // The bare counterpart to Ann: without an outside number the export falls back to 42, and
        // without a deduction or deposit the employee adds nothing to CVT1A.TXT and CVT1B.TXT.
        c.add(PREMP{.EmployeeID = 42, .LastName = "Moe", .FullName = "Bo Moe", .Status = 1});
        // Deduction number 3 ties this record to Ann's own one below, whose rate 0.05 and limit
        // 500 come out as "    0.0500" and "500.00    ".
        c.add(PRDED{.DEDNUMBER = 3, .LIMITBASE = "Deduction"});
        c.add(PREMPD{.EmployeeID = 7, .DedNumber = 3, .DEDDESCRIPTION = "401k", .RATE = 0.05,
                     .LIMIT = Decimal(500)});
    }
    // Ann's week in batch 1: eight regular hours at 25.00 and two overtime at 37.50.
    void annsWeek()
    {
        // One detail line with both kinds of hours, which the time file splits into two records,
        // E01 at 25.000 and E02 at 37.500.
        PRTIMDET l{.TIMESHEETID = Long(timesheet(7, "1")), .RecordType = 1, .GLAccount = "5000",
                   .Date_ = Date::fromYmd(2025, 1, 3), .REGHOURS = Decimal(8), .OVTHOURS = Decimal(2)};
        l.REGRATE = 25;
        l.OVTRATE = 37.5;
        c.add(l);
    }
    // Each call adds a new header, even for the same employee and batch, and returns the id its
    // detail lines must carry.
    ULong timesheet(UShort employee, const char* batch, const char* type = "T")
    {
        return c.add(PRTIMHD{.EmployeeID = employee, .BatchID = batch, .TYPE = type}).TimesheetID;
    }
    void run(const std::string& company = "AB12")
    {
        // The steps are only queued here and are played when the procedure is called below, so a
        // message the export will give has to be expected before run() is called.
        ui.on("ExportPaychex")
            .type("?LOC:PCCOMPANYID", company)
            .type("?LOC:DESTINATION:2", out.string())
            .type("?LOC:DIVISION", "D1")
            .press("?PROCEED")
            .press("?CLOSE");
        callProcedure(s, "EXPORTPAYCHEX@F");
        ui.done();
    }
};

TEST_F(ExportPaychexTest, FourFilesAtTheirPositions)
{
    annsWeek();
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(7, "2")), .RecordType = 3, .AMOUNT = Decimal(50)});
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(42, "2")), .RecordType = 1, .GLAccount = "5100",
                   .REGHOURS = Decimal(8)});
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(42, "2")), .RecordType = 1});        // no hours: no record
    postingGlobals(s).TAGQUE = {1, 2};
    ui.expectMessage("Process Complete", "Timesheets have been exported to |the " + out.string() + " folder.");
    run();

    const auto time = records(out / "AB12_TA.TXT");
    // Ann's regular and overtime hours make two records, her amount of 50 a third and Moe's
    // vacation hours the fourth. The line without hours adds none.
    ASSERT_EQ(time.size(), 4u);
    for (const auto& r : time)
        EXPECT_EQ(r.size(), 159u);
    EXPECT_EQ(at(time[0], 1, 6), "   123");
    EXPECT_EQ(at(time[0], 7, 25), "ANN LEE                  ");   // names in capitals, as every such file
    EXPECT_EQ(at(time[0], 32, 6), "5000  ");
    EXPECT_EQ(at(time[0], 51, 3), "E01");
    EXPECT_EQ(at(time[0], 54, 9), "   25.000");
    EXPECT_EQ(at(time[0], 63, 8), "    8.00");
    EXPECT_EQ(at(time[0], 71, 8), "20250103");
    // Hours and amounts have separate columns: an hours record shows 0.00 here, and the amount
    // record time[2] shows its 50.00 in the same place.
    EXPECT_EQ(at(time[0], 83, 9), "     0.00");
    EXPECT_EQ(at(time[0], 119, 11), "123-45-6789");
    EXPECT_EQ(at(time[1], 51, 3), "E02");
    EXPECT_EQ(at(time[1], 54, 9), "   37.500");
    EXPECT_EQ(at(time[2], 51, 3), "E B");
    EXPECT_EQ(at(time[2], 83, 9), "    50.00");
    EXPECT_EQ(at(time[3], 1, 6), "    42");
    EXPECT_EQ(at(time[3], 51, 3), "E V");

    const auto employees = records(out / "CVT1.TXT");
    ASSERT_EQ(employees.size(), 2u);       // Ann once although she has timesheets in both batches
    const std::string& e = employees[0];
    EXPECT_EQ(e.size(), 533u);
    EXPECT_EQ(at(e, 1, 4), "AB12");
    EXPECT_EQ(at(e, 5, 6), "   123");
    EXPECT_EQ(at(e, 11, 6), "D1    ");
    EXPECT_EQ(at(e, 29, 30), std::string("LEE") + std::string(27, ' '));
    EXPECT_EQ(at(e, 191, 11), "123-45-6789");
    EXPECT_EQ(at(e, 276, 2), "SS");
    EXPECT_EQ(at(e, 280, 10), "   25.0000");
    // Two ten-wide values of 00000.0000 standing side by side. Unlike the rate at 280, which is
    // filled with blanks, these are filled with zeros, so no gap separates them.
    EXPECT_EQ(at(e, 310, 20), "00000.000000000.0000");
    EXPECT_EQ(at(e, 344, 1), "1");
    EXPECT_EQ(at(e, 369, 23), std::string(23, 'N'));
    EXPECT_EQ(at(e, 504, 30), "0000000.000000000.000000000.00");
    // Moe has no tax table and comes out as "MM", where Ann's table Single gives "SS".
    EXPECT_EQ(at(employees[1], 276, 2), "MM");

    const auto deductions = records(out / "CVT1A.TXT");
    ASSERT_EQ(deductions.size(), 1u);
    EXPECT_EQ(deductions[0].size(), 93u);
    EXPECT_EQ(at(deductions[0], 11, 1), "D");
    EXPECT_EQ(at(deductions[0], 12, 2), "40");
    EXPECT_EQ(at(deductions[0], 15, 10), "    0.0500");
    EXPECT_EQ(at(deductions[0], 54, 2), "01");
    // The limit stands at the left of its field with blanks after it, while the rate at 15 stands
    // at the right. A shared number format for both would break one of them.
    EXPECT_EQ(at(deductions[0], 84, 10), "500.00    ");

    const auto deposits = records(out / "CVT1B.TXT");
    ASSERT_EQ(deposits.size(), 1u);
    EXPECT_EQ(deposits[0].size(), 67u);
    EXPECT_EQ(at(deposits[0], 11, 2), "99");
    EXPECT_EQ(at(deposits[0], 13, 20), "123456789           ");
    EXPECT_EQ(at(deposits[0], 33, 20), "555001              ");
    EXPECT_EQ(at(deposits[0], 53, 1), "C");
    EXPECT_EQ(at(deposits[0], 66, 2), "Y1");
}

// The company set up a vacation account but no sick pay account or cost codes: lines without an account, or
// on a job without a cost code, are ordinary regular pay.
TEST_F(ExportPaychexTest, ALineWithoutAnAccountIsNeverVacationOrSickPay)
{
    // The account of this line is blank, and so is every pay account the company has not set up.
    // Blank must therefore not count as a match, or these four hours would leave as something
    // other than E01.
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(7, "1")), .RecordType = 1, .REGHOURS = Decimal(4)});
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(42, "1")), .RecordType = 1, .JobID = "J1",
                   .REGHOURS = Decimal(3)});
    postingGlobals(s).TAGQUE = {1};
    ui.expectMessage("Process Complete", "Timesheets have been exported to |the " + out.string() + " folder.");
    run();
    const auto time = records(out / "AB12_TA.TXT");
    ASSERT_EQ(time.size(), 2u);
    EXPECT_EQ(at(time[0], 51, 3), "E01");
    EXPECT_EQ(at(time[1], 51, 3), "E01");
}

// Names are upper-case ASCII, accented letters as their base letters, and a line break or tab in a name never
// splits a record; a name with a letter of no Latin alphabet stops the export, naming the employee.
TEST_F(ExportPaychexTest, FieldsAreCutByCharactersAndNoRecordSplits)
{
    // A \x escape takes in every hex digit that follows it, so a letter from a to f directly after
    // one would change the byte. Split the literal there if a name is altered.
    PREMP e{.EmployeeID = 43, .LastName = "\xC3\x85ngstr\xC3\xB6m", .FullName = "Zo\xC3\xAB\r\nAngstrom-\xC3\x98vergaard\tSmith",
            .Status = 1};
    c.add(e);
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(43, "1")), .RecordType = 1, .GLAccount = "5000", .REGHOURS = Decimal(8)});
    postingGlobals(s).TAGQUE = {1};
    ui.expectMessage("Process Complete", "Timesheets have been exported to |the " + out.string() + " folder.");
    run();
    const auto time = records(out / "AB12_TA.TXT");
    ASSERT_EQ(time.size(), 1u);
    EXPECT_EQ(utf8Length(time[0]), 159u);
    // Carriage return and line feed each become one blank, hence two after ZOE, and the tab
    // becomes one too. The 24 characters up to that blank leave room for just the S of Smith.
    // substr counts from 0, so 6 is position 7.
    EXPECT_EQ(time[0].substr(6, 25), "ZOE  ANGSTROM-OVERGAARD S");
    for (const auto& file : {"CVT1.TXT"}) {
        const auto employees = records(out / file);
        ASSERT_EQ(employees.size(), 1u);
        EXPECT_EQ(utf8Length(employees[0]), 533u);
        EXPECT_EQ(employees[0].substr(28, 30), "ANGSTROM" + std::string(22, ' '));
    }

    // Setting the key field and calling get() loads the stored employee, and put() saves the
    // changed name. The timesheet from the first run is still in batch 1, so the second run meets
    // the same employee again.
    Alias<PREMP> named(s);
    named.EmployeeID = 43;
    ASSERT_EQ(get(named, PRE::KEYEMPLOYEEID), err::None);
    named.FullName = "Li \xE6\x9D\x8E";
    ASSERT_EQ(put(named), err::None);
    ui.expectMessage("Process Failed", "The name holds \xE6\x9D\x8E of employee 43, which the Paychex file has no letter "
                                       "for.|No export file was created.");
    run();
}

TEST_F(ExportPaychexTest, TheFourFilesReplaceTheEarlierOnesAllOrNone)
{
    annsWeek();
    postingGlobals(s).TAGQUE = {1};
    const std::vector<std::string> names = {"AB12_TA.TXT", "CVT1.TXT", "CVT1A.TXT", "CVT1B.TXT"};
    const std::string leftAlone = ".|The files in the " + out.string() + " folder were left as they were.";

    // Around Proceed: what goes wrong, and the message it must give. The time file is 320 bytes and the
    // employee file 534, so a 400-byte limit fails the second file half written.
    struct Case {
        const char* name;
        // The returned pointer owns the obstacle. A shared_ptr<void> remembers the real type, so
        // releasing it runs the destructor that unlocks the folder or lifts the limit; a null
        // pointer means there is nothing to undo.
        std::function<std::shared_ptr<void>()> around;
        std::function<std::string()> message;    // blank: the export completes
    };
    // Whether, and with what error, a folder can be locked here.
    const int refusal = [&] {
        fs::create_directories(c.folder() / "probe");
        // The value is copied out before the temporary is destroyed at the end of this statement,
        // so the probe folder is unlocked again. It lies beside `out`, in the same company folder.
        return LockedFolder(c.folder() / "probe").refusal;
    }();
    const Case cases[] = {
        {"folder not writable", [&] { return std::make_shared<LockedFolder>(out); },
         [&] {
             return "The Paychex files were not exported: AB12_TA.TXT could not be created in the folder (" +
                    std::string(std::strerror(refusal)) + ")" + leftAlone;
         }},
        {"second file fails half written", [] { return std::make_shared<FileSizeLimit>(400); },
         [&] { return "The Paychex files were not exported: CVT1.TXT could not be written (File too large)" + leftAlone; }},
        {"third target cannot be replaced",
         [&]() -> std::shared_ptr<void> {
             // A file cannot be renamed over a directory, so the export fails at the third name,
             // and the two named before it must still hold their earlier text.
             fs::remove(out / "CVT1A.TXT");
             fs::create_directory(out / "CVT1A.TXT");
             return nullptr;
         },
         [&] {
             return "The Paychex files were not exported: CVT1A.TXT could not be put in place (Is a directory)" +
                    leftAlone;
         }},
        {"all good", [] { return nullptr; }, [] { return std::string(); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        if (std::string(k.name) == "folder not writable" && refusal == 0) {
            GTEST_LOG_(WARNING) << "no folder can be locked here; its row is passed over";
            continue;
        }
        const std::string expected = k.message();
        if (expected.empty())
            ui.expectMessage("Process Complete", "Timesheets have been exported to |the " + out.string() + " folder.");
        else
            ui.expectMessage("Process Failed", expected);
        // Every row starts from four files with known text, which also clears away the directory
        // the third row leaves. This comes before the obstacle is set up, as it could not be done
        // in a locked folder.
        fs::remove_all(out);
        fs::create_directories(out);
        for (const std::string& n : names)
            std::ofstream(out / n) << "earlier " << n << "\n";
        ui.filesWritten.clear();
        // The obstacle exists only between the two call steps, so it meets the writes of Proceed
        // but not the closing of the window. The variable is local to the row and would release it
        // at the end in any case.
        std::shared_ptr<void> trouble;
        ui.on("ExportPaychex")
            .type("?LOC:PCCOMPANYID", "AB12")
            .type("?LOC:DESTINATION:2", out.string())
            .call([&] { trouble = k.around(); })
            .press("?PROCEED")
            .call([&] { trouble.reset(); })
            .press("?CLOSE");
        callProcedure(s, "EXPORTPAYCHEX@F");
        ui.done();

        std::set<std::string> present;
        for (const auto& entry : fs::directory_iterator(out))
            present.insert(entry.path().filename().string());
        // Nothing else is left in the folder: no temporary and no earlier copy.
        EXPECT_EQ(present, std::set<std::string>(names.begin(), names.end()));
        if (expected.empty()) {
            EXPECT_EQ(records(out / "AB12_TA.TXT").size(), 2u);
            EXPECT_EQ(records(out / "CVT1.TXT").size(), 1u);
            EXPECT_EQ(records(out / "CVT1A.TXT").size(), 1u);
            EXPECT_EQ(records(out / "CVT1B.TXT").size(), 1u);
            EXPECT_EQ(ui.filesWritten.size(), 4u);
            continue;
        }
        // In the third row CVT1A.TXT is a directory and has no text to compare, so it is passed
        // over here. The set of names above has already shown that it is still there.
        for (const std::string& n : names)
            if (fs::is_regular_file(out / n)) {
                EXPECT_EQ(contents(out / n), "earlier " + n + "\n") << n;
            }
        EXPECT_TRUE(ui.filesWritten.empty());
    }
}

TEST_F(ExportPaychexTest, NoTimesheetsOrAValueTooWideWritesNothing)
{
    // A header of type H does not count as a timesheet, so the batch is found empty although it
    // holds a record.
    timesheet(7, "1", "H");
    postingGlobals(s).TAGQUE = {1};
    ui.expectMessage("Process Failed", "The tagged batches hold no timesheets.|No export file was created.");
    run();
    EXPECT_TRUE(fs::is_empty(out));

    Alias<PREMP> e(s);
    e.EmployeeID = 42;
    ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
    // Here a timesheet of type T does exist, so the export gets as far as the values. One that is
    // too wide must stop all four files and not be cut to fit.
    e.YearlySalary = Decimal("12345678.00");
    ASSERT_EQ(put(e), err::None);
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(42, "1")), .RecordType = 6, .AMOUNT = Decimal(10)});
    ui.expectMessage("Process Failed", "The value of yearly salary 12345678.00 of employee 42 does not fit its field "
                                       "in the Paychex file.|No export file was created.");
    run();
    EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(ExportPaychexTest, EmptyCompanyIdIsAsked)
{
    // No batch is tagged and no timesheet exists, yet the message is about the ID: that question
    // comes before the batches are looked at.
    ui.expectMessage("Missing ID", "Please enter a Paychecx Company ID.");
    run("");
    EXPECT_TRUE(fs::is_empty(out));
}

} // namespace
} // namespace tespr
