// The timesheet import window end to end: a file of each kind previewed, its rejected records listed,
// Finish or Undo, and the import into the open batch with the daily and weekly overtime conversion.
#include "tests/interfaces/imports/ImportFixture.h"

namespace tespr {
namespace {

using ImportTimeBrowseTest = ImportFixture;

struct Row {
    const char* employee;
    const char* date;
    const char* hours;
    const char* account;
};
const Row kRows[] = {
    {"7", "01/06/2025", "6", "5000"}, {"7", "01/06/2025", "4", "5000"}, {"7", "01/06/2025", "3", "5000"},
    {"8", "01/07/2025", "8", "5000"}, {"9", "01/07/2025", "8", "5000"}, {"8", "02/30/2025", "8", "5000"},
    {"8", "01/08/2025", "8", "9999"},
};

std::string fileOf(char format)
{
    std::string text;
    for (const Row& r : kRows) {
        if (format == 'F') {
            text += padTo(std::string(5 - std::string(r.employee).size(), '0') + r.employee, 5) + r.date +
                    padTo(std::string(r.hours) + ".00", 5) + r.account + "\r\n";
        } else {
            const char d = format == 'C' ? ',' : '\t';
            text += std::string(r.employee) + d + r.date + d + r.hours + d + r.account + "\n";
        }
    }
    return text;
}

TEST_F(ImportTimeBrowseTest, EachKindOfFileImportsItsRecordsAndListsItsErrors)
{
    for (char kind : {'C', 'T', 'F'}) {
        SCOPED_TRACE(kind);
        emptyFile<PRTIMDET>(s);
        emptyFile<PRTIMHD>(s);
        const std::string name = std::string("Clock ") + kind;
        device(name, kind, kind == 'F' ? "E05D10R05G04" : "E00D00R00G00", writeFile(name + ".txt", fileOf(kind)),
               /*daily*/ 1);
        std::vector<std::pair<int, std::string>> listed;
        ui.on("ImportTimeBrowse").pick(name).press("&Preview").press("&Import");
        ui.on("BrowseErrQue").call([&] { listed = errors(); }).press("&Finish");
        ui.on("GetPeriodEndDate").type("?MDATE", "01/11/25").press("OK");
        ImportTimeBrowse(s);
        ui.done();

        EXPECT_EQ(listed, (std::vector<std::pair<int, std::string>>{
                              {5, "Employee not found"}, {6, "Date is not valid: 02/30/2025"},
                              {7, "GL Account 9999 does not exist."}}));
        // Over 8 hours a day becomes overtime, record by record in the order read.
        EXPECT_EQ(lines(), (std::vector<Line>{{7, "01/06/2025", "6", "0", "5000", 1},
                                              {7, "01/06/2025", "2", "2", "5000", 1},
                                              {7, "01/06/2025", "0", "3", "5000", 1},
                                              {8, "01/07/2025", "8", "0", "5000", 1}}));
        std::vector<std::tuple<int, std::string, std::string, std::string>> headers;
        eachRow<PRTIMHD>(s, PRTH::KEYTIMESHEETID, [&](PRTIMHD& h) {
            headers.emplace_back(h.EmployeeID, clip(h.BatchID.view()), day(h.ENDDATE), h.TYPE.str());
        });
        EXPECT_EQ(headers, (std::vector<std::tuple<int, std::string, std::string, std::string>>{
                               {7, "1", "01/11/2025", "T"}, {8, "1", "01/11/2025", "T"}}));
        // The line takes the employee's rates and earns hours x rate.
        eachRow<PRTIMDET>(s, PRTD::KEYDETAILID, [&](PRTIMDET& l) {
            if (l.EMPLOYEEID == 8) {
                EXPECT_EQ(l.REGRATE, 20.0);
                EXPECT_EQ(l.RegEarnings.toString(), "160");
                EXPECT_EQ(l.DETAILTYPE.str(), "G/L Account");
            }
        });
    }
}

TEST_F(ImportTimeBrowseTest, WeeklyConversionCountsTheLastWeekAndTheRestApart)
{
    // Saturday 11 January ends the period: Sunday the 5th to Saturday is the first week, the 3rd the rest.
    std::string text = "7,01/03/2025,10\n";
    for (int day = 5; day <= 9; ++day)
        text += "7,01/0" + std::to_string(day) + "/2025,9\n";
    device("Weekly", 'C', "E00D00R00", writeFile("weekly.csv", text), 0, /*weekly*/ 1);
    ui.on("ImportTimeBrowse").pick("Weekly").press("&Preview").press("&Import");
    ui.on("GetPeriodEndDate").type("?MDATE", "01/11/25").press("OK");
    ImportTimeBrowse(s);
    ui.done();
    EXPECT_EQ(lines(), (std::vector<Line>{{7, "01/03/2025", "10", "0", "", 1}, {7, "01/05/2025", "9", "0", "", 1},
                                          {7, "01/06/2025", "9", "0", "", 1}, {7, "01/07/2025", "9", "0", "", 1},
                                          {7, "01/08/2025", "9", "0", "", 1}, {7, "01/09/2025", "4", "5", "", 1}}));
}

TEST_F(ImportTimeBrowseTest, UndoAndACancelledDateWriteNothing)
{
    device("Mixed", 'C', "E00D00R00", writeFile("mixed.csv", "7,01/06/2025,8\n7,13/45/2025,8\n"));
    ui.on("ImportTimeBrowse")
        .pick("Mixed")
        .press("&Preview")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?Import").disabled);
            EXPECT_TRUE(w.control("?List").rows.empty());
        })
        .press("&Close");
    ui.on("BrowseErrQue").press("&Undo");
    ImportTimeBrowse(s);
    ui.done();
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(c.count<PRTIMDET>(), 0);

    // Finish, then the date dialog closed without OK: the Import stops before writing.
    ui.on("ImportTimeBrowse").pick("Mixed").press("&Preview").press("&Import").press("&Close");
    ui.on("BrowseErrQue").press("&Finish");
    ui.on("GetPeriodEndDate").close();
    ImportTimeBrowse(s);
    ui.done();
    EXPECT_EQ(c.count<PRTIMHD>(), 0);
    EXPECT_EQ(c.count<PRTIMDET>(), 0);
}

TEST_F(ImportTimeBrowseTest, TwoClerksImportIntoTwoBatchesAtOnce)
{
    device("Crew A", 'C', "E00D00R00", writeFile("a.csv", "7,01/06/2025,8\n7,01/07/2025,7\n"));
    device("Crew B", 'C', "E00D00R00", writeFile("b.csv", "8,01/06/2025,5\n"));
    c.add(PRBATCH{.BatchID = 2, .Description = "Week 2"});
    Session other;
    ASSERT_EQ(other.openCompany(c.folder()), 0);
    ScriptUi otherUi;
    other.setUi(otherUi);
    other.USERID = "KM";
    other.buffer<PRBATCH>().BatchID = 2;

    ui.on("ImportTimeBrowse")
        .pick("Crew A")
        .press("&Preview")
        .call([&] {
            // The other clerk previews and imports while this one has its preview open.
            otherUi.on("ImportTimeBrowse").pick("Crew B").press("&Preview").press("&Import");
            otherUi.on("GetPeriodEndDate").type("?MDATE", "01/18/25").press("OK");
            ImportTimeBrowse(other);
            otherUi.done();
        })
        .press("&Import");
    ui.on("GetPeriodEndDate").type("?MDATE", "01/11/25").press("OK");
    ImportTimeBrowse(s);
    ui.done();
    other.closeCompany();

    std::vector<Line> all = lines();
    std::sort(all.begin(), all.end(), [](const Line& a, const Line& b) { return std::get<5>(a) < std::get<5>(b); });
    EXPECT_EQ(all, (std::vector<Line>{{7, "01/06/2025", "8", "0", "", 1}, {7, "01/07/2025", "7", "0", "", 1},
                                      {8, "01/06/2025", "5", "0", "", 2}}));
    // Nothing is left behind in the company folder but what the test wrote.
    for (const auto& entry : std::filesystem::directory_iterator(c.folder()))
        EXPECT_NE(entry.path().filename(), "Import.txt");
}

} // namespace
} // namespace tespr
