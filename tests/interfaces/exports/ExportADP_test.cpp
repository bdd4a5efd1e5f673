// The ADP time file as ADP's side reads it: parsed back by Python's csv module.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "ExportsFixture.h"

#include "core/library/Library.h"
#include "interfaces/exports/Exports.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/IniFile.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// Runs the ADP export in a temporary company and checks the file it leaves, the messages shown and
// the folder it remembers. The fixture seeds three employees and two batches; each test adds
// timesheets with their lines, tags batches in the posting globals, queues the expected message
// and then drives the window through runExport. Tagging and expectations have to come before
// runExport, since the procedure runs to its end inside that call. The last two tests call the
// formatting and file writing helpers directly, without a company.
struct ExportADPTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    fs::path out = c.folder() / "adp out";

    ExportADPTest()
    {
        // The constructor runs for each test, but a function static is initialised once per
        // process, so the exports are registered only once; the comma expression just gives the
        // static a value.
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        suiteSettings(s).INIPATH = c.folder().string();
        // The company code holds a comma and quotes, so every exported row depends on correct CSV
        // quoting.
        IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "ADP Company Code", "Co, \"A\"");
        fs::create_directories(out);
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        // The three employees cover the forms of the file number: 123 is padded to 000123, the
        // blank before ABCDEFGH is dropped and the rest cut to ABCDEF, and employee 42 has no
        // external ID, so its own number gives 000042.
        c.add(PREMP{.EmployeeID = 7, .ExternalID = "123", .LastName = "Lee", .Status = 1});
        c.add(PREMP{.EmployeeID = 9, .ExternalID = " ABCDEFGH", .LastName = "Ott", .Status = 1});
        c.add(PREMP{.EmployeeID = 42, .LastName = "Moe", .Status = 1});
        c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
        c.add(PRBATCH{.BatchID = 2, .Description = "Week 2"});
    }
    // Returns the number of the stored sheet, which line() needs to attach details. The fixed end
    // date of January 3, 2025 is what appears as 01032025 in the Batch ID column.
    ULong timesheet(UShort employee, const char* batch, const char* type = "T")
    {
        return c.add(PRTIMHD{.EmployeeID = employee, .BatchID = batch, .ENDDATE = Date::fromYmd(2025, 1, 3),
                             .TYPE = type})
            .TimesheetID;
    }
    // Pay is passed as text to reach Decimal exactly; hours come as double and are converted with
    // two decimals.
    void line(ULong sheet, Byte type, double reg, double ovt, const char* regPay, const char* ovtPay = "0")
    {
        c.add(PRTIMDET{.TIMESHEETID = Long(sheet), .RecordType = type, .RegEarnings = Decimal(regPay),
                       .OvtEarnings = Decimal(ovtPay), .REGHOURS = Decimal::fromDouble(reg, 2),
                       .OVTHOURS = Decimal::fromDouble(ovt, 2)});
    }
    // The window's answers are queued first because callProcedure returns only after the window
    // has closed.
    void runExport(const std::string& folder)
    {
        ui.on("ExportADP").type("?LOC:DESTINATION", folder).press("?PROCEED").press("?CLOSE");
        callProcedure(s, "EXPORTADP@F");   // through the procedure table, as the batch window opens it
        ui.done();
    }
};

TEST_F(ExportADPTest, TaggedBatchesReadBackByPythonCsv)
{
    const ULong ann = timesheet(7, "1");
    // Each detail line becomes a row of its own: these two give one row with 8.00 hours and
    // 200.00, and one with 1.50 overtime hours and 56.25. Zero figures are left blank.
    line(ann, 1, 8, 0, "200");
    line(ann, 1, 0, 1.5, "0", "56.25");
    line(ann, 5, 0, 0, "15");                // a deduction line: not ADP's
    line(ann, 4, 0, 0, "30");                // non-taxable other pay: not ADP's
    line(timesheet(7, "1", "H"), 1, 8, 0, "200");    // a handcheck is passed over
    line(timesheet(9, "2"), 6, 0, 0, "123456.78");   // a salary of six figures keeps its digits
    line(timesheet(42, "2"), 1, 40, 0, "1000");
    line(timesheet(42, "3"), 1, 40, 0, "1000");      // batch 3 is not tagged
    postingGlobals(s).TAGQUE = {1, 2};
    ui.expectMessage("Process Complete", "Timesheets have been exported to |the " + out.string() + " folder.");
    runExport(out.string());

    const fs::path file = out / "ADP_Time_Export.csv";
    const Rows rows = pythonCsv(file);
    const std::string code = "Co, \"A\"";
    const Rows expected = {
        {"Co Code", "Batch ID", "File #", "Temp Cost Number", "Reg Hours", "O/T Hours", "Reg Earnings", "O/T Earnings",
         "Hours 3 Code", "Hours 3 Amount", "Earnings 3 Code", "Earnings 3 Amount", "Adjust Ded Code",
         "Adjust Ded Amount", "Special Action"},
        {code, "01032025", "000123", "", "8.00", "", "200.00", "", "Prem Hours", "", "Prem Earnings", "", "", "", ""},
        {code, "01032025", "000123", "", "", "1.50", "", "56.25", "Prem Hours", "", "Prem Earnings", "", "", "", ""},
        {code, "01032025", "ABCDEF", "", "", "", "123456.78", "", "Prem Hours", "", "Prem Earnings", "", "", "", ""},
        {code, "01032025", "000042", "", "40.00", "", "1000.00", "", "Prem Hours", "", "Prem Earnings", "", "", "",
         ""},
    };
    EXPECT_EQ(rows, expected);
    // The written file is also reported to the user interface, once and by its full path.
    EXPECT_EQ(ui.filesWritten, std::vector<std::string>{file.string()});
    // Only the file itself is left in the folder: no work file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 1);
    // The folder typed in the window is kept in the ini file, in the section that holds the
    // company code.
    EXPECT_EQ(IniFile(c.folder() / "ZWSetup.ini").getString("Norvane Tessaro", "ADP Transfer Folder"), out.string());
}

TEST_F(ExportADPTest, NothingToExportKeepsTheEarlierFile)
{
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // export starts.
    std::ofstream(out / "ADP_Time_Export.csv") << "earlier\n";
    const ULong ann = timesheet(7, "1");
    line(ann, 5, 0, 0, "15");
    // The deduction line and this sheet of type V yield no rows, though their batch is tagged.
    line(timesheet(7, "1", "V"), 1, 8, 0, "200");
    postingGlobals(s).TAGQUE = {1};
    ui.expectMessage("Process Failed", "No export file was created.");
    runExport(out.string());
    std::ifstream in(out / "ADP_Time_Export.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "earlier\n");
    EXPECT_TRUE(ui.filesWritten.empty());
}

TEST_F(ExportADPTest, AMissingFolderIsReportedNotCompleted)
{
    // This line would be exported, so only the missing folder can make the run fail.
    line(timesheet(7, "1"), 1, 8, 0, "200");
    postingGlobals(s).TAGQUE = {1};
    const fs::path missing = c.folder() / "gone";
    ui.expectMessage("Process Failed", "The ADP file was not written: cannot create a file in " + missing.string() +
                                           ": No such file or directory");
    runExport(missing.string());
    // The export does not create the folder it was given.
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(ui.filesWritten.empty());
}

TEST(ExportForms, FileNumbersAndAmounts)
{
    EXPECT_EQ(adpFileNumber("123", 5), "000123");
    EXPECT_EQ(adpFileNumber("ABCDEFGH", 5), "ABCDEF");
    EXPECT_EQ(adpFileNumber("   ", 42), "000042");
    EXPECT_EQ(adpAmount(Decimal("1.5")), "1.50");
    // Zero becomes an empty field, not 0.00.
    EXPECT_EQ(adpAmount(Decimal("0")), "");
    EXPECT_EQ(adpAmount(Decimal("-12.5")), "-12.50");
    EXPECT_EQ(adpAmount(Decimal("100000")), "100000.00");
    // A field with a comma or quotes is wrapped in quotes and its inner quotes are doubled.
    EXPECT_EQ(csvField("a, \"b\""), "\"a, \"\"b\"\"\"");
    EXPECT_EQ(csvField("plain"), "plain");
}

TEST(ExportForms, ExportFileIsWrittenWholeWithUsualPermissions)
{
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path folder = fs::temp_directory_path() / ("tespr-export-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const fs::path target = folder / "x.csv";
    ASSERT_EQ(writeExportFile(target, "a\nb\n"), "");
    ASSERT_EQ(writeExportFile(target, "c\n"), "");     // a second export replaces the first
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "c\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the file must have mode 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    EXPECT_EQ(st.st_mode & 0777, 0666 & ~mask);
    // One entry after two writes: neither left a work file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    fs::remove_all(folder);
}

} // namespace
} // namespace tespr
