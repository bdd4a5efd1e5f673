// The employee information file beside a timesheet file: read at Preview (nothing written), applied at
// Import in the import's transaction, its new employees numbered and their timesheets written with them.
#include "tests/interfaces/imports/ImportFixture.h"

#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PREMPS.h"

namespace tespr {
namespace {

using EmployeeInfoFile = ImportFixture;

std::string employeeLine(const char* external, const char* last, const char* first, const char* city,
                         const char* rateWhole, const char* rateCents)
{
    std::string line(252, ' ');
    auto put = [&](std::size_t at, std::string_view v) { line.replace(at - 1, v.size(), v); };
    put(1, "E");
    put(7, external);
    put(22, last);
    put(37, first);
    put(112, city);
    put(181, rateWhole);
    put(186, rateCents);
    put(236, "H");
    put(237, "000000");
    put(243, "000000");
    put(252, "A");
    return line;
}

TEST_F(EmployeeInfoFile, PreviewWritesNothingAndImportAddsAndUpdatesEmployees)
{
    writeFile("ZWSetup.ini", "[Site Options]\nEmployeeInfoImport=1\n");
    s.currentFolder = c.folder();
    {
        Alias<PREMP> e(s);
        e.EmployeeID = 7;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), 0);
        e.ExternalID = "X7";
        e.LastName = "Lee";
        ASSERT_EQ(put(e), 0);
    }
    writeFile("crewPXE01.txt", "B batch header\n" + employeeLine("X7", "Lee", "", "Springfield", "00026", "50") + "\n" +
                                   employeeLine("X200", "Sample", "Alex", "Shelbyville", "00018", "00") + "\n");
    device("Service", 'C', "X00D00R00", writeFile("crewPXP01.txt", "X7,01/06/2025,8\nX200,01/06/2025,6\n"));
    ui.on("ImportTimeBrowse")
        .pick("Service")
        .press("&Preview")
        .call([&] {
            EXPECT_EQ(c.count<PREMP>(), 2);
            EXPECT_EQ(c.count<PREMPHST>(), 0);
        })
        .press("&Import");
    ui.on("GetPeriodEndDate").type("?MDATE", "01/11/25").press("OK");
    ImportTimeBrowse(s);
    ui.done();

    Alias<PREMP> added(s);
    added.ExternalID = "X200";
    ASSERT_EQ(get(added, PRE::KEYEXTERNALID), 0);
    EXPECT_EQ(added.EmployeeID, 9);
    EXPECT_EQ(added.FullName.str(), "Alex Sample");
    EXPECT_EQ(added.RegularRate, 18.0);
    EXPECT_EQ(lines(), (std::vector<Line>{{7, "01/06/2025", "8", "0", "", 1}, {9, "01/06/2025", "6", "0", "", 1}}));

    std::vector<std::string> memos;
    eachRow<PREMPHST>(s, PREH::KEYRECORDID, [&](PREMPHST& h) {
        EXPECT_EQ(h.EMPLOYEEID, 7);
        EXPECT_EQ(h.Type.str(), "Auto");
        EXPECT_EQ(h.NEWWAGE.toString(), "26.5");
        memos.push_back(h.MEMO.str());
    });
    ASSERT_EQ(memos.size(), 1u);
    EXPECT_EQ(memos[0].rfind("List of Changes:\r\nCity changed from  to Springfield\r\nRegular rate changed from ", 0), 0u)
        << memos[0];
}

TEST_F(EmployeeInfoFile, OffByDefaultAndPxpOnlyInTheFileName)
{
    // Without the site option the employee file is never read: the unknown outside number is an error.
    writeFile("crewPXE01.txt", employeeLine("X200", "Sample", "Alex", "", "00018", "00") + "\n");
    device("Service", 'C', "X00D00R00", writeFile("crewPXP01.txt", "X200,01/06/2025,6\n"));
    ui.on("ImportTimeBrowse").pick("Service").press("&Preview").press("&Close");
    // The list printed from the error window, which then still offers Undo.
    ui.answerPreview(false);
    ui.on("BrowseErrQue").call([&] {
        EXPECT_EQ(errors(), (std::vector<std::pair<int, std::string>>{{1, "Employee not found"}}));
    }).press("&Print").press("&Undo");
    ImportTimeBrowse(s);
    ui.done();
    EXPECT_EQ(c.count<PREMP>(), 2);
    EXPECT_EQ(employeeInfoFileName("/srv/PXP/timePXP.txt"), "/srv/PXP/timePXE.txt");
}

} // namespace
} // namespace tespr
