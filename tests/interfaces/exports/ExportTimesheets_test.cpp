// The suite's own timesheet file, read back by Python's csv module.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExportsFixture.h"
#include "core/library/Library.h"
#include "interfaces/exports/Exports.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "setup/paytables/PayTables.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
namespace {

// The batch lies in the session's PRBATCH buffer, and a timesheet belongs to it through its
// BatchID text "1". Tests add timesheets, queue the expected messages in the order they appear,
// call run() and read the file back.
struct ExportTimesheetsTest : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    fs::path file = c.folder() / "week 1.txt";

    ExportTimesheetsTest()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = "JQ";
        c.add(SYSTEMS{.COMPANYNAME = "Demo"});
        // Only Ann has an outside number. For Moe that column stays empty, as the employee number
        // is not used in its place.
        c.add(PREMP{.EmployeeID = 7, .ExternalID = "A-7", .LastName = "Lee", .Status = 1});
        c.add(PREMP{.EmployeeID = 8, .LastName = "Moe", .Status = 1});
        s.buffer<PRBATCH>() = c.add(PRBATCH{.BatchID = 1, .Description = "Week 1"});
    }
    ULong timesheet(UShort employee, const char* type = "T", const char* batch = "1")
    {
        return c.add(PRTIMHD{.EmployeeID = employee, .BatchID = batch, .TYPE = type}).TimesheetID;
    }
    void run(bool header, bool preview = false, const std::string& name = "")
    {
        // The visit is kept by reference, so the optional steps join the same script ahead of
        // Proceed. An empty `name` stands for the fixture's own file.
        auto& visit = ui.on("ExportTimesheets").type("?ExportFilename", name.empty() ? file.string() : name);
        if (header)
            visit.type("?LOC:INCLUDEHEADER", "1");
        // The preview box is typed only to turn it off, so a test that wants the preview leaves
        // the window's own setting as it is.
        if (!preview)
            visit.type("?PREVIEWFILE", "0");
        visit.press("?PROCEED").press("?CANCEL");
        callProcedure(s, "EXPORTTIMESHEETS@F");
        ui.done();
    }
};

TEST_F(ExportTimesheetsTest, LinesOfTheBatchReadBackWithHeaderOnceAndQuotedDescription)
{
    const ULong ann = timesheet(7);
    // The description holds both a comma and quotes, the two characters that break a CSV line
    // unless the field is quoted and its quotes are doubled.
    PRTIMDET l{.TIMESHEETID = Long(ann), .EMPLOYEEID = 7, .RecordType = 1, .Description = "Pour, \"north\" slab",
               .GLAccount = "5000", .JobID = "J1", .CostCode = "01-100", .WCState = "CA", .State = "CA",
               .RegEarnings = Decimal("212.50"), .Date_ = Date::fromYmd(2025, 1, 3), .REGHOURS = Decimal("8.5")};
    c.add(l);
    c.add(PRTIMDET{.TIMESHEETID = Long(ann), .EMPLOYEEID = 7, .RecordType = 5, .AMOUNT = Decimal("-0.5"),
                   .DEDNUMBER = 3});
    timesheet(8, "H");                                      // a handcheck: skipped and counted
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(8)), .EMPLOYEEID = 8, .RecordType = 6, .AMOUNT = Decimal(1000)});
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(8, "T", "2")), .EMPLOYEEID = 8});   // another batch
    // One skipped record has its own wording. With two or more the title and text change and the
    // count is given as a number.
    ui.expectMessage("Timesheet Record Skipped",
                     "The export program skipped one timesheet record that was either a handcheck or a voided check.");
    ui.expectMessage("Payroll Timesheet Export", "Export Process Complete");
    run(true);

    const Rows rows = pythonCsv(file);
    // The header once, two lines for employee 7 and one for employee 8. The header does not come
    // again when the timesheet changes.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].size(), 31u);
    EXPECT_EQ(rows[0][0], "Employee ID");
    EXPECT_EQ(rows[0][23], "Finge Benefit Table");
    // The whole row in column order. Numbers lose their trailing zeros, so 212.50 reads 212.5, and
    // the year has two digits. The unset states at index 18 and 20 are two blanks, not empty
    // cells.
    const std::vector<std::string> first = {
        "7", "A-7", "01/03/25", "8.5", "0", "0", "5000", "J1", "01-100", "", "", "Pour, \"north\" slab", "1", "0",
        "", "", "CA", "", "  ", "CA", "  ", "", "", "0", "0", "0", "0", "212.5", "0", "0", "0"};
    EXPECT_EQ(rows[1], first);
    EXPECT_EQ(rows[2][11], "");
    // The second detail line has no hours, only an amount: its deduction number 3 stands at index
    // 13 and the -0.5 in the last column.
    EXPECT_EQ(rows[2][13], "3");
    EXPECT_EQ(rows[2][30], "-0.5");
    EXPECT_EQ(rows[3][0], "8");
    EXPECT_EQ(rows[3][1], "");
    EXPECT_EQ(rows[3][30], "1000");
}

TEST_F(ExportTimesheetsTest, VariantWithoutJobCostHas26ColumnsAndPreviewOffersTheFile)
{
    // This variant drops five of the 31 columns. Four of them stood before the description, which
    // moves from index 11 to 7, so header and lines must leave out the same ones.
    genericVariant(s) = 1;
    c.add(PRTIMDET{.TIMESHEETID = Long(timesheet(7)), .EMPLOYEEID = 7, .Description = "a,b"});
    run(true, true);
    const Rows rows = pythonCsv(file);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].size(), 26u);
    EXPECT_EQ(rows[1].size(), 26u);
    EXPECT_EQ(rows[0][7], "Description");
    EXPECT_EQ(rows[1][7], "a,b");
    // With the preview left on, the window reports the written file by its full path, and no
    // message is expected in this run.
    EXPECT_EQ(ui.filesWritten, std::vector<std::string>{file.string()});
}

TEST_F(ExportTimesheetsTest, OnlyChecksGiveAnEmptyFileAndAFailedWriteIsNotComplete)
{
    timesheet(7, "V");
    timesheet(8, "S");
    ui.expectMessage("Timesheet Records Skipped",
                     "The export program skipped 2 timesheets that were either handchecks or voided checks.");
    ui.expectMessage("Payroll Timesheet Export", "Export Process Complete");
    // A header was asked for, yet the file stays empty: the header goes out only when there is a
    // line to follow it.
    run(true);
    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "");

    const fs::path missing = c.folder() / "gone" / "x.txt";
    // Nothing changed since the first run, so the same two are skipped again. That message still
    // comes before the failure, and "Export Process Complete" must not follow.
    ui.expectMessage("Timesheet Records Skipped",
                     "The export program skipped 2 timesheets that were either handchecks or voided checks.");
    ui.expectMessage("Export Failed", "The export file was not written: cannot create a file in " +
                                          missing.parent_path().string() + ": No such file or directory");
    run(false, false, missing.string());
    // The export may not create the absent folder to make its write succeed.
    EXPECT_FALSE(fs::exists(missing.parent_path()));
}

} // namespace
} // namespace tespr
