// The handcheck import window end to end: one file or two, comma, tab or fixed, previewed with their refused
// records listed, then imported as handwritten checks of the open batch; a failure while writing leaves
// nothing; the device form builds a device's two lists.
#include "tests/interfaces/imports/ImportFixture.h"

#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRSTWC.h"

namespace tespr {
namespace {

struct ImportChecks : ImportFixture {
    ImportChecks()
    {
        c.add(PRDED{.DEDNUMBER = 3, .DESCRIPTION = "Union Dues"});
        // Employee 7's compensation code has a rate in the state; employee 8's has none.
        auto& e = s.buffer<PREMP>();
        e.EmployeeID = 7;
        EXPECT_EQ(get(s, PRE::KEYEMPLOYEEID), 0);
        e.WComp = "5403";
        e.WCompState = "CA";
        e.TaxState = "CA";
        EXPECT_EQ(put(On<PREMP>(s)), 0);
        PRSTWC rate{.STATEID = "CA", .WCID = "5403"};
        rate.EMPLOYERRATE = 4.5;
        c.add(rate);
    }
    // Highlighting a device: the device list is the window's second list, in the order of its key.
    UiEvent pickDevice(const std::string& name)
    {
        int row = 0, at = 0;
        eachRow<PRLIMITS>(s, PRLIM::KEYREPORT, [&](PRLIMITS& d) {
            ++at;
            if (clip(d.ReportTitle.view()) == name)
                row = at;
        }, std::string("Handcheck Import"));
        EXPECT_NE(row, 0) << name;
        return UiEvent{.kind = EventKind::NewSelection, .control = "?LIST", .row = row};
    }
    // What the import wrote, one text per row in the order written: checks, their lines, their deductions.
    std::vector<std::string> written()
    {
        std::vector<std::string> out;
        eachRow<PRTIMHD>(s, PRTH::KEYTIMESHEETID, [&](PRTIMHD& h) {
            out.push_back("check " + std::to_string(h.EmployeeID) + " " + h.TYPE.str() + " #" + clip(h.CheckNo.view()) +
                          " batch " + clip(h.BatchID.view()) + " net " + h.NETPAY.toString() + " fed " +
                          h.FEDERAL.toString() + " match " + std::to_string(h.FICAMATCH));
        });
        eachRow<PRTIMDET>(s, PRTD::KEYDETAILID, [&](PRTIMDET& l) {
            char rate[16];
            std::snprintf(rate, sizeof rate, "%.2f", double(l.WCEMPLRRATE));
            out.push_back("line " + std::to_string(l.EMPLOYEEID) + " type " + std::to_string(l.RecordType) + " " +
                          l.DETAILTYPE.str() + " " + clip(l.GLAccount.view()) + " hours " + l.REGHOURS.toString() +
                          " amount " + l.AMOUNT.toString() + " wc " + clip(l.WCID.view()) + "/" +
                          clip(l.WCState.view()) + " " + rate + " rate " + std::to_string(int(l.REGRATE)));
        });
        eachRow<PRHCKDET>(s, PRHCD::KEYRECORDID, [&](PRHCKDET& d) {
            out.push_back("deduction " + std::to_string(d.EmployeeID) + " " + std::to_string(d.DEDNUMBER) + " " +
                          clip(d.DESCRIPTION.view()) + " " + d.AMOUNT.toString());
        });
        return out;
    }
};

struct FileCase {
    const char* name;
    char format;
    int files, shift;
    const char* header;
    const char* detail;
    const char* text1;
    const char* text2;
    std::vector<std::pair<int, std::string>> errors;
    std::vector<std::string> written;
};

TEST_F(ImportChecks, FilesOfEachKindImportTheirChecksAndListTheirErrors)
{
    const std::vector<FileCase> cases{
        {"one comma file", 'C', 1, 0, "*01E05C10$10F10H01", "*01@01R05A09G10702",
         "H,8,2002,200.00,10.00,N\n"
         "D,T,8,200.00,5000,\n"
         "H,7,1001,300.00,20.00,Y\n"
         "D,T,8,300.00,5000,\n"
         "d,D,,12.50,,3\n"
         "D,T,4,100.00,9999,\n"
         "H,44,1003,1.00,0,\n"
         "D,T,1,1.00,5000,\n",
         "",
         {{6, "GL Account: 9999      "}, {7, "Employee: 44"}, {8, "Detail line without a check"}},
         {"check 7 H #1001 batch 1 net 300 fed 20 match 1", "check 8 H #2002 batch 1 net 200 fed 10 match 0",
          "line 7 type 2 G/L Account 5000 hours 8 amount 300 wc 5403/CA 4.50 rate 25",
          "line 8 type 2 G/L Account 5000 hours 8 amount 200 wc / 0.00 rate 20",
          "deduction 7 3 Union Dues 12.5"}},
        // Two files joined on the record id; a line of no check and an unknown deduction are refused.
        {"two tab files", 'T', 2, 0, "I05E05C10$10", "I05@01R05A09705", "1\t8\t3001\t50\n2\t7\t3002\t80\n",
         "2\tT\t8\t80\t\n1\tD\t\t4.00\t3\n9\tT\t1\t1\t\n1\tD\t\t2\t99\n",
         {{3, "No check for Record ID 9"}, {4, "Unknown Deduction: 99"}},
         {"check 7 H #3002 batch 1 net 80 fed 0 match 0", "check 8 H #3001 batch 1 net 50 fed 0 match 0",
          "line 7 type 2 G/L Account  hours 8 amount 80 wc 5403/CA 4.50 rate 25", "deduction 8 3 Union Dues 4"}},
        // Fixed positions with two implied decimals.
        {"one fixed file", 'F', 1, 2, "*01E05C06$08", "*01@01R04A08",
         "H000074001  00030000\r\nDT080000030000\r\n", "", {},
         {"check 7 H #4001 batch 1 net 300 fed 0 match 0",
          "line 7 type 2 G/L Account  hours 8 amount 300 wc 5403/CA 4.50 rate 25"}},
    };
    for (const FileCase& k : cases) {
        SCOPED_TRACE(k.name);
        emptyFile<PRTIMHD>(s);
        emptyFile<PRTIMDET>(s);
        emptyFile<PRHCKDET>(s);
        const std::string base = std::string(k.name);
        handcheckDevice(base, k.format, k.files, k.shift, k.header, k.detail, writeFile(base + " 1.txt", k.text1),
                    k.files == 2 ? writeFile(base + " 2.txt", k.text2) : std::string());
        std::vector<std::pair<int, std::string>> listed;
        ui.on("ImportCheckBrowse").send(pickDevice(base)).press("&Preview").press("&Import");
        if (!k.errors.empty())
            ui.on("BrowseErrQue").call([&] { listed = errors(); }).press("&Finish");
        ui.expectMessage("Process Complete", "The handchecks have been successfully imported.");
        ImportCheckBrowse(s);
        ui.done();
        EXPECT_EQ(listed, k.errors);
        EXPECT_EQ(written(), k.written);
    }
}

TEST_F(ImportChecks, NothingIsWrittenWhenTheImportFailsMidWayOrIsUndone)
{
    const auto file = writeFile("checks.csv", "H,7,1001,300.00\nD,T,8,300.00,\n"
                                              "H,8,1002,200.00\nD,T,8,200.00,\nD,D,,5.00,3\n"
                                              "H,9,1003,1.00\n");
    handcheckDevice("Checks", 'C', 1, 0, "*01E05C10$10", "*01@01R05A09702", file, "");
    // Undo after the error list: nothing to import.
    ui.on("ImportCheckBrowse")
        .send(pickDevice("Checks"))
        .press("&Preview")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?LIST1").rows.empty());
            EXPECT_TRUE(w.control("?IMPORT").disabled);
            EXPECT_FALSE(w.control("?PREVIEW").disabled);
        })
        .press("&Preview")
        .call([&] {
            // Employee 8's deduction goes away between the preview and the import: employee 7's check is
            // written first, then employee 8's deduction line fails.
            s.buffer<PRDED>().DEDNUMBER = 3;
            ASSERT_EQ(get(On<PRDED>(s), PRD::KEYDEDNUMBER), 0);
            ASSERT_EQ(del(On<PRDED>(s)), 0);
        })
        .press("&Import")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?LIST1").rows.empty());
            EXPECT_TRUE(w.control("?IMPORT").disabled);
        })
        .press("&Close");
    ui.on("BrowseErrQue").press("&Undo");
    ui.on("BrowseErrQue").press("&Finish");
    ui.expectMessage("Handchecks Not Imported",
                     "The handchecks were not imported; nothing was written.|Record 5: Unknown Deduction: 3");
    ImportCheckBrowse(s);
    ui.done();
    EXPECT_EQ(written(), std::vector<std::string>{});
}

TEST_F(ImportChecks, TheDeviceFormKeepsTheHeaderAndDetailListsOfADevice)
{
    ui.on("ImportCheckBrowse").press("&Add").press("&Close");
    std::vector<FieldItem> kept;
    auto item = [&](const char* form, const char* list, const char* contents) {
        ui.on(form).choose(list, contents).press("&OK");
    };
    ui.on("UpdateCheckImport")
        .type("?PRLIM:REPORTTITLE", "Outside checks")
        .press("?INSERT")
        .press("?INSERT")
        .press("?INSERT")
        .choose("?SHEET1", "Timesheet Detail File")
        .press("?INSERT:2")
        .press("?INSERT:2")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?DETAILFILEGROUP").hidden);
            EXPECT_EQ(w.control("?LIST2").rows.size(), 2u);
        })
        .choose("?PRLIM:QUARTER", "One File")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?DETAILFILEGROUP").hidden);
            EXPECT_EQ(clip(w.control("?LIST2").rows.at(0).at(2).text), "Record Type (D)");
        })
        .call([&] {
            kept = importModule(s).FieldQueue2;
            importModule(s).FieldQueue2.assign(34, FieldItem{'A', 0});
        })
        .press("?OK")
        .call([&] { importModule(s).FieldQueue2 = kept; })
        .press("?OK");
    item("UpdateTimeImportItem", "?FQFIELD", "Record ID");
    item("UpdateTimeImportItem", "?FQFIELD", "Employee ID");
    item("UpdateTimeImportItem", "?FQFIELD", "Net Pay");
    item("UpdateTimeImportItem2", "?FQ2FIELD", "Record ID");
    item("UpdateTimeImportItem2", "?FQ2FIELD", "Amount");
    // A list that does not fit its 100 characters is refused, and the form stays open.
    ui.expectMessage("Too Many Fields", "The detail field list holds more fields than a device keeps (33), or a "
                                        "field longer than 99 characters.  Remove fields before saving.");
    ImportCheckBrowse(s);
    ui.done();

    Alias<PRLIMITS> d(s);
    d.Report = "Handcheck Import";
    d.ReportTitle = "Outside checks";
    ASSERT_EQ(get(d, PRLIM::KEYREPORT), 0);
    EXPECT_EQ(d.QUARTER, 1);
    EXPECT_EQ(d.REPORTTYPE.str(), "C");
    EXPECT_EQ(d.FieldList.str(), "*00E00$00");
    EXPECT_EQ(d.NameFrom.str(), "*00A00");
}

// Both import windows: a missing file is replaced from the file dialog and kept on the device at once, and the
// preview reads the new file; a name longer than the device keeps is refused and the device keeps the old one.
TEST_F(ImportChecks, AMissingFileIsReplacedOnTheDeviceAndANameTooLongIsRefused)
{
    const std::string gone = (c.folder() / "gone.csv").string();
    const std::string checks = writeFile("checks.csv", "H,7,1001,300.00\n");
    const std::string clock = writeFile("clock.csv", "7,01/06/2025,8\n");
    struct Case {
        const char* name;
        bool handchecks, detail;
        std::string chosen;
        const char* refusal;   // blank: kept
    } cases[] = {
        {"handcheck header file kept", true, false, checks, ""},
        // Kept relative to the company: a name is too long only when that is.
        {"handcheck detail file too long", true, true, (c.folder() / std::string(101, 'd')).string(), "100"},
        {"timesheet file kept", false, false, clock, ""},
        {"timesheet file too long", false, false, (c.folder() / std::string(61, 't')).string(), "60"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::uint32_t id =
            k.handchecks ? handcheckDevice(k.name, 'C', k.detail ? 2 : 1, 0, "*01E05C10$10", "*01@01R05A09",
                                           k.detail ? checks : gone, k.detail ? gone : "").LimitID
                         : device(k.name, 'C', "E00D00R00", gone).LimitID;
        const std::string kind = k.detail ? "detail" : "header";
        if (k.handchecks)
            ui.expectMessage(k.detail ? "Detail File Not Found" : "Header File Not Found",
                             "The selected handcheck " + kind + " import file, " + gone +
                                 " does not exist.  Do you wish to select a different file?");
        else
            ui.expectMessage("Select New Filename",
                             "The selected import file, " + gone + " does not exist.  Do you wish to select a different file?");
        ui.answerFile(k.chosen);
        if (*k.refusal)
            ui.expectMessage("File Name Too Long", "The file name is longer than a device keeps (" + std::string(k.refusal) +
                                                       " characters).  Move the file to a shorter path and select it again.");
        const auto rows = [&](const char* list) {
            return [&, list](Window& w) { EXPECT_EQ(w.control(list).rows.size(), *k.refusal ? 0u : 1u); };
        };
        if (k.handchecks)
            ui.on("ImportCheckBrowse").send(pickDevice(k.name)).press("&Preview").check(rows("?LIST1")).press("&Close");
        else
            ui.on("ImportTimeBrowse").pick(k.name).press("&Preview").check(rows("?List")).press("&Close");
        k.handchecks ? ImportCheckBrowse(s) : ImportTimeBrowse(s);
        ui.done();

        Alias<PRLIMITS> d(s);
        d.LimitID = id;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), 0);
        const std::string kept = clip(k.detail ? d.Filename.view() : d.W2Filename.view());
        EXPECT_EQ(kept, *k.refusal ? gone : std::filesystem::path(k.chosen).filename().string());
    }
}

} // namespace
} // namespace tespr
