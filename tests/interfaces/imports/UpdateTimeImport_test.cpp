// The device form from the import window: a fixed-position device made item by item with a translation
// entry, then used to import; a default device keeps its layout; a deleted device takes its entries along.
#include "tests/interfaces/imports/ImportFixture.h"

#include "suite/tesdata/PRTIMX.h"

namespace tespr {
namespace {

using DeviceForm = ImportFixture;

std::vector<std::string> column(Window& w, const char* list, std::size_t n)
{
    std::vector<std::string> out;
    for (const auto& row : w.control(list).rows)
        out.push_back(clip(left(row.at(n).text)));
    return out;
}

TEST_F(DeviceForm, AFixedDeviceWithATranslationEntryImportsThroughIt)
{
    ui.on("ImportTimeBrowse").press("&Add").pick("Fixed Clock").press("&Preview").press("&Import");
    ui.on("UpdateTimeImport")
        .type("?PRLIM:REPORTTITLE", "Fixed Clock")
        .choose("?PRLIM:REPORTTYPE", "Fixed Position")
        .type("?PRLIM:W2FILENAME", writeFile("fixed.txt", "00007OFFICE 8.00\r\n00008SHOP   8.00\r\n"))
        .press("&Add")
        .press("&Add")
        .press("&Add")
        .check([](Window& w) {
            EXPECT_EQ(column(w, "?LIST1", 1), (std::vector<std::string>{"A", "B", "C"}));
            EXPECT_EQ(column(w, "?LIST1", 2), (std::vector<std::string>{"Employee ID", "Cost Distribution", "Regular Hours"}));
            EXPECT_EQ(column(w, "?LIST1", 4), (std::vector<std::string>{"1", "6", "12"}));
        })
        .press("?INSERT")
        .press("?OK");
    auto item = [&](const char* contents, const char* length) {
        ui.on("UpdateTimeImportItem").choose("?FQFIELD", contents).type("?FQLENGTH", length).press("&OK");
    };
    item("Employee ID", "5");
    item("Cost Distribution", "6");
    item("Regular Hours", "5");
    ui.on("UpdateTranslateTable").type("?PRTX:IMPORTCODE", "OFFICE").type("?PRTX:GLACCOUNT", "5000").press("?OK");
    // After an entry is saved the form opens again for the next; Cancel ends the series.
    ui.on("UpdateTranslateTable").press("?Cancel");
    ui.on("BrowseErrQue").call([&] {
        EXPECT_EQ(errors(), (std::vector<std::pair<int, std::string>>{{2, "Unknown Import Code:SHOP"}}));
    }).press("&Finish");
    ui.on("GetPeriodEndDate").type("?MDATE", "01/11/25").press("OK");
    ImportTimeBrowse(s);
    ui.done();

    Alias<PRLIMITS> d(s);
    d.Report = kTimesheetDevice;
    d.ReportTitle = "Fixed Clock";
    ASSERT_EQ(get(d, PRLIM::KEYREPORT), 0);
    EXPECT_EQ(d.NameFrom.str(), "E05C06R05");
    EXPECT_EQ(d.REPORTTYPE.str(), "F");
    EXPECT_EQ(c.count<PRTIMX>(), 1);
    EXPECT_EQ(lines(), (std::vector<Line>{{7, "", "8", "0", "5000", 1}}));

    // Deleting the device takes its translation entries along.
    s.buffer<PRLIMITS>() = d;
    ASSERT_EQ(del(On<PRLIMITS>(s)), 0);
    EXPECT_EQ(c.count<PRTIMX>(), 0);
}

TEST_F(DeviceForm, DefaultDevicesAreMadeOnceAndTheSuiteDeviceIsKept)
{
    ui.expectMessage("Cannot Delete", "This Import Type cannot be deleted.");
    ui.on("ImportTimeBrowse").pick(kSuiteDevice).press("&Delete").press("&Close");
    ImportTimeBrowse(s);
    ui.on("ImportTimeBrowse").press("&Close");
    ImportTimeBrowse(s);
    ui.done();
    std::vector<std::pair<std::string, std::string>> made;
    eachRow<PRLIMITS>(s, PRLIM::KEYREPORT, [&](PRLIMITS& d) {
        made.emplace_back(clip(d.ReportTitle.view()), clip(deviceFieldList(d)));
        EXPECT_EQ(d.USERID.str(), "JQ");
    }, std::string(kTimesheetDevice));
    EXPECT_EQ(made, (std::vector<std::pair<std::string, std::string>>{
                        {kHoralinkDevice, "E00D00v00y00G00100200300400500"},
                        {kSuiteDevice, "E00X00D00R00O00P00G00100200300400500600700800900w00L00l00T00Y00%00&00#00]00}00H00r00o00p00a00"}}));
}

// The device list hands the form a row it read earlier; the form must save over that very row, whatever the
// session's buffer read last (the default devices were just made through it).
TEST_F(DeviceForm, ADefaultDeviceIsSavedWithItsNewFile)
{
    const std::string file = writeFile("clock.csv", "7,01/06/2025,8\r\n");
    ui.on("ImportTimeBrowse").pick(kHoralinkDevice).press("&Change").press("&Close");
    ui.on("UpdateTimeImport").type("?PRLIM:W2FILENAME", file).press("?OK");
    ImportTimeBrowse(s);
    ui.done();
    for (const auto& shown : ui.messages)
        EXPECT_NE(shown.caption, "Record Changed") << shown.text;

    Alias<PRLIMITS> d(s);
    d.Report = kTimesheetDevice;
    d.ReportTitle = kHoralinkDevice;
    ASSERT_EQ(get(d, PRLIM::KEYREPORT), 0);
    EXPECT_EQ(clip(d.W2Filename.view()), "clock.csv");   // inside the company: kept relative to it
    EXPECT_EQ(clip(deviceFieldList(d)), "E00D00v00y00G00100200300400500");
    d.ReportTitle = kSuiteDevice;
    ASSERT_EQ(get(d, PRLIM::KEYREPORT), 0);
    EXPECT_EQ(clip(d.W2Filename.view()), "");
}

} // namespace
} // namespace tespr
