// The Federal Taxes tab of the payroll setup window over a loopback server: six schedules compared and
// applied, unsound files and failed writes changing nothing, the hidden keys and the railroad captions.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "platform/window/ListRows.h"
#include "platform/window/ScriptUi.h"
#include "setup/company/CompanySetup.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/support/net/LoopbackServers.h"

namespace tespr {
namespace {

using Rows = std::vector<std::string>;
using Values = std::map<std::string, std::string>;
// The button's caption while the server's file differs from what is stored; otherwise it reads
// "Automatic Update".
constexpr const char* waitingText = "Tax Table Update Available!  Click Here to Update...";

// Entries that stay read-only until Shift+F9 on the federal tab or a railroad payroll unlocks
// them. The names must match the entries SetupWindow makes, as the tests look controls up by them.
const char* const valueFields[] = {
    "?SYS:EXEMPTIONAMT", "?SYS:SSRATE2", "?SYS:SSRATE", "?SYS:SSLIMIT", "?SYS:MCRATE", "?SYS:MCLIMIT",
    "?SYS:MCADDITIONALRATE", "?SYS:MCADDITIONALTHRESHOLD", "?SYS:FEDUNEMPRATE", "?SYS:FEDUNEMPLIMIT",
    "?SYS:SINGLESTDDEDUCTION", "?SYS:MARRIEDSTDDEDUCTION", "?SYS:NONRESIDENTALIENAMOUNT",
};

// The setup window as far as the tab's work reaches it: its sheet, the tab's controls under their names
// and a list of the federal tables that reads them again when told.
void SetupWindow(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    // The request is set before the form is made, and the company record is read into the buffer
    // first, because the entries below are bound to that buffer's fields.
    s.GLOBALREQUEST = ChangeRecord;
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));
    FormWindow w(s, "UpdatePRSetup", "Payroll Setup Options");
    w.record(SYS).captions("Payroll Setup Options", "Payroll Setup Options");
    auto& sheet = w.sheet("?Sheet");
    for (auto tab : {"General", "Accounts", "Standard Deductions", "Other Pay Types", "Federal Taxes"})
        w.tab(sheet, tab);
    w.group("Social Security", "?SOCIALSECURITYGROUP");
    w.prompt("Social Security Withheld", "?SYS:SSDEDUCT:PROMPT");
    w.prompt("Social Security Accrued", "?SYS:SSACCRUAL:PROMPT");
    w.prompt("Accrual Rate (Employer)", "?SYS:SSRATE:PROMPT");
    w.group("Tier II", "?TIER2GROUP");
    w.group("Unemployment", "?UNEMPLOYMENTGROUP");
    w.prompt("Wage Limit", "?SYS:FEDUNEMPLIMIT:PROMPT");
    w.check("?SYS:PAYROLLTYPE", "Railroad Payroll", SYS.PAYROLLTYPE);
    w.entry("?SYS:EXEMPTIONAMT", SYS.EXEMPTIONAMT);
    w.entry("?SYS:SSRATE2", SYS.SSRATE2);
    w.entry("?SYS:SSRATE", SYS.SSRATE);
    w.entry("?SYS:SSLIMIT", SYS.SSLIMIT);
    w.entry("?SYS:MCRATE", SYS.MCRATE);
    w.entry("?SYS:MCLIMIT", SYS.MCLIMIT);
    w.entry("?SYS:MCADDITIONALRATE", SYS.MCADDITIONALRATE);
    w.entry("?SYS:MCADDITIONALTHRESHOLD", SYS.MCADDITIONALTHRESHOLD);
    w.entry("?SYS:FEDUNEMPRATE", SYS.FEDUNEMPRATE);
    w.entry("?SYS:FEDUNEMPLIMIT", SYS.FEDUNEMPLIMIT);
    w.entry("?SYS:SINGLESTDDEDUCTION", SYS.SINGLESTDDEDUCTION);
    w.entry("?SYS:MARRIEDSTDDEDUCTION", SYS.MARRIEDSTDDEDUCTION);
    w.entry("?SYS:NONRESIDENTALIENAMOUNT", SYS.NONRESIDENTALIENAMOUNT);
    ListRows tables(w, "?LIST:FEDERALTAXTABLES", {{.header = "Tax Withholding Tables"}});
    // Runs at opening and again on each tables-changed event, so it clears the list first. The
    // "EI" table is passed over: the fixture's four tables give three rows.
    auto fill = [&] {
        tables.clear();
        for (auto& t : walk<PRTAXTBL>(s, PRTT::KEYSTATEID))
            if (t.StateID == "US")
                tables.add({.values = {clip(t.TableName.str())}});
        tables.show();
    };
    fill();
    w.onPrivate(federalTablesChangedEvent, fill);
    w.button("?AUTOUPDATE", "Automatic Update");
    Date effective;
    w.entry("?TABLEEFFECTIVEDATE", effective, "@d17");
    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    // Attached once the controls exist and before the window runs; the result is kept in a local
    // so that it lives until run() returns.
    auto tab = attachFederalTab(s, w);
    w.run();
}

// Plain digits, as the served file and brackets() spell them; the comparison window shows the same
// number grouped, 10000 as 10,000.
std::string amount(int n) { return std::to_string(n); }

// Every test gets a loopback server, a company with stored federal values and a scripted window.
// The stored data agrees with published() in the company values, the Single rows and the first
// Married schedule, so a test sees a difference there only where it makes one.
struct FederalTab : ::testing::Test {
    FederalTab()
    {
        s.setUi(ui);
        // Must be set before a window opens, or the tab would ask the default server rather than
        // this one.
        s.slot<FederalUpdateSettings>().server = server.url("");
        c.add(SYSTEMS{.SINGLESTDDEDUCTION = 8600, .MARRIEDSTDDEDUCTION = 12900, .SSRATE = *Decimal::parse("6.2"),
                      .SSRATE2 = *Decimal::parse("6.2"), .SSLIMIT = 176100, .MCRATE = *Decimal::parse("1.45"),
                      .MCADDITIONALRATE = *Decimal::parse("0.9"), .MCADDITIONALTHRESHOLD = 200000,
                      .FEDUNEMPRATE = *Decimal::parse("0.6"), .FEDUNEMPLIMIT = 7000});
        // The bracket rows below refer to their table by the id the added record comes back with.
        single = c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"}).TABLEID;
        married = c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"}).TABLEID;
        // Another federal table loses its rows to the update; the "EI" table keeps itself, not its rows.
        const UShort supplemental = c.add(PRTAXTBL{.StateID = "US", .TableName = "Supplemental"}).TABLEID;
        ei = c.add(PRTAXTBL{.StateID = "EI", .TableName = "Insurance"}).TABLEID;
        // Minimums 0 to 9000 with rates 0 to 9, the same ten rows published() builds.
        for (int n = 0; n < 10; ++n)
            c.add(PRTAXITM{.TableID = single, .Minimum = n * 1000, .RATE = double(n)});
        c.add(PRTAXITM{.TableID = married, .Minimum = 0, .RATE = 0});
        c.add(PRTAXITM{.TableID = married, .Minimum = 20000, .RATE = 10});
        // The alternate schedule is marked by SecondaryTable = 1. Its rate of 5 against the
        // published 5.5 means that even an unaltered published() has something to update.
        c.add(PRTAXITM{.TableID = married, .Minimum = 0, .RATE = 5, .SecondaryTable = 1});
        c.add(PRTAXITM{.TableID = supplemental, .Minimum = 1, .RATE = 1});
        c.add(PRTAXITM{.TableID = ei, .Minimum = 500, .RATE = 2});
        // Taken last, when all rows are in: the tests where nothing may change compare against
        // this snapshot.
        before = brackets();
    }

    // The values in use as published, six schedules: Single as stored (ten rows), the rest as given.
    static Values published()
    {
        // Returned by value, so each test alters its own copy. The effective date travels as a day
        // number, not as a written date.
        Values v{{"Effective Date Code", std::to_string(Date::fromYmd(2025, 1, 1).dayNumber())},
                 {"Personal Exemption Amount", "0"}, {"Social Security Withholding Rate", "6.2"},
                 {"Social Security Accrual Rate", "6.2"}, {"Social Security Wage Limit", "176100"},
                 {"Medicare Rate", "1.45"}, {"Medicare Wage Limit", "0"}, {"Additional Medicare Rate", "0.9"},
                 {"Additional Medicare Threshold", "200000"}, {"Unemployment Rate", "0.6"},
                 {"Unemployment Wage Limit", "7000"}, {"Single Standard Deduction", "8600"},
                 {"Married Standard Deduction", "12900"}, {"Nonresident Alien Adjustment", "0"},
                 {"Married Table Minimum 1", "0"}, {"Married Table Rate 1", "0"},
                 {"Married Table Minimum 2", "20000"}, {"Married Table Rate 2", "10"},
                 {"Head of Household Table Minimum 1", "0"}, {"Head of Household Table Rate 1", "0"},
                 {"Head of Household Table Minimum 2", "15000"}, {"Head of Household Table Rate 2", "10"},
                 {"Alternate Single Table Minimum 1", "0"}, {"Alternate Single Table Rate 1", "6"},
                 {"Alternate Married Table Minimum 1", "0"}, {"Alternate Married Table Rate 1", "5.5"},
                 {"Alternate Head of Household Table Minimum 1", "100"},
                 {"Alternate Head of Household Table Rate 1", "7"},
                 {"Alternate Head of Household Table Minimum 2", "0"},
                 {"Alternate Head of Household Table Rate 2", "0"}};
        // Keys count from 1 while the values count from 0: n = 10 gives minimum 9000 and rate 9.
        for (int n = 1; n <= 10; ++n) {
            v["Single Table Minimum " + std::to_string(n)] = amount((n - 1) * 1000);
            v["Single Table Rate " + std::to_string(n)] = std::to_string(n - 1);
        }
        return v;
    }
    static std::string body(const Values& values)
    {
        std::string out = "[Federal Taxes]\r\n";
        // The map hands out its keys sorted, so the "Alternate" keys come first in the file and
        // the schedules are not in the order of published(). The tab has to find values by key,
        // not by position.
        for (auto& [k, v] : values)
            out += k + "=" + v + "\r\n";
        return out;
    }
    // Call it before the window opens, since the button's caption already depends on the file by
    // then. A later call gives the next window another file.
    void serve(const Values& values)
    {
        server.route("/zlink.zw", {.body = "ok"});
        server.route("/FedTax.ini", {.body = body(values)});
    }
    // Bracket rows as "table:schedule:minimum:rate", in the order of the key by table.
    Rows brackets()
    {
        Rows out;
        for (auto& r : walk<PRTAXITM>(s, PRTI::KEYTABLEID)) {
            // The table's name is looked up through an Alias, apart from the session's own
            // PRTAXTBL buffer.
            Alias<PRTAXTBL> t(s);
            t.TABLEID = r.TableID;
            get(t, PRTT::KEYTABLEID);
            // The tenth Single row reads "Single:0:9000:9". The rate is a double, so it goes
            // through a Decimal of four places to compare as text.
            out.push_back(clip(t.TableName.str()) + ":" + std::to_string(r.SecondaryTable) + ":" +
                          r.Minimum.toString() + ":" + Decimal::fromDouble(r.RATE, 4).toString());
        }
        return out;
    }
    // Reads the record back from the company's files rather than from the window's buffer, so a
    // test sees what was saved. The cast returns a plain copy that outlives the alias.
    SYSTEMS stored()
    {
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        EXPECT_EQ(next(a), err::None);
        return static_cast<SYSTEMS&>(a);
    }
    // The window runs to its end in here, so the scripts, expected messages and calendar answers
    // must all be queued beforehand.
    void run()
    {
        SetupWindow(s);
        ui.done();
    }
    // A write that fails inside the database whenever a bracket row with this minimum is inserted.
    void failInsertsOf(int minimum)
    {
        sqlite3* db = nullptr;
        // A connection of its own adds the trigger; being part of the database's schema, it also
        // acts on the session's inserts.
        ASSERT_EQ(sqlite3_open((c.folder() / "company.db").c_str(), &db), SQLITE_OK);
        // RAISE(ABORT) undoes only the failing insert and leaves the transaction open with its
        // earlier changes. The old rows therefore come back only if the update itself rolls back.
        const std::string sql = "CREATE TRIGGER failing BEFORE INSERT ON PRTAXITM WHEN NEW.Minimum = " +
                                std::to_string(minimum) + " BEGIN SELECT RAISE(ABORT, 'disk full'); END";
        char* why = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &why), SQLITE_OK) << (why ? why : "");
        // The message is allocated by SQLite and must be released by it; on success it is null,
        // which sqlite3_free accepts.
        sqlite3_free(why);
        sqlite3_close(db);
    }

    testnet::HttpTestServer server;
    TestCompany c;
    // Bound to c's session, so c must stay declared before it.
    Session& s = c.session();
    ScriptUi ui;
    UShort single = 0, married = 0, ei = 0;
    Rows before;
};

TEST_F(FederalTab, SixSchedulesAreComparedAndAppliedAndOkSavesTheCompanyValues)
{
    auto values = published();
    // 6.25 against the stored 6.2 is the one company value that differs.
    values["Social Security Accrual Rate"] = "6.25";
    // Twelve Single rows over the ten stored.
    values["Single Table Minimum 11"] = "10000";
    values["Single Table Rate 11"] = "10";
    values["Single Table Minimum 12"] = "11000";
    values["Single Table Rate 12"] = "11";
    serve(values);
    ui.on("UpdatePRSetup")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?AUTOUPDATE").text, waitingText);
            for (auto use : valueFields)
                EXPECT_TRUE(w.control(use).readOnly) << use;
        })
        .press("?AUTOUPDATE")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?AUTOUPDATE").text, "Automatic Update");
            Rows shown;
            // The list is read with the setup window still open: "Head of Household" is there only
            // because the changed event filled the list again.
            for (auto& r : w.control("?LIST:FEDERALTAXTABLES").rows)
                shown.push_back(r[0].text);
            EXPECT_EQ(shown, (Rows{"Head of Household", "Married", "Single", "Supplemental"}));
        })
        .press("OK");
    // This window opens from the press of ?AUTOUPDATE, in the middle of the script above; scripts
    // are matched by window name, not by the order they are written in.
    ui.on("UpdatePRFedBrowseDownload")
        .check([](Window& w) {
            Rows red;
            // Collects the rows shown in colour 255 as name=current>new, so a marked row that is
            // equal fails the test as surely as a differing row left unmarked.
            for (auto& r : w.control("?List").rows)
                if (r[0].colours.text == 255)
                    red.push_back(r[0].text + "=" + r[1].text + ">" + r[2].text);
            // "Head of Household Table Minimum 1" is absent because both sides read 0, while its
            // rate is listed, 0 against 0.0000%.
            EXPECT_EQ(red, (Rows{"Social Security Accrual Rate=6.200%>6.250%",
                                 "Alternate Married Table Rate 1=5.0000%>5.5000%",
                                 "Single Table Minimum 11=0>10,000", "Single Table Rate 11=0>10.0000%",
                                 "Single Table Minimum 12=0>11,000", "Single Table Rate 12=0>11.0000%",
                                 // A row the table lacks shows a plain "0", unlike any rate.
                                 "Head of Household Table Rate 1=0>0.0000%",
                                 "Head of Household Table Minimum 2=0>15,000",
                                 "Head of Household Table Rate 2=0>10.0000%",
                                 "Alternate Single Table Rate 1=0>6.0000%",
                                 "Alternate Head of Household Table Minimum 1=0>100",
                                 "Alternate Head of Household Table Rate 1=0>7.0000%",
                                 "Alternate Head of Household Table Rate 2=0>0.0000%"}));
        })
        .press("Proceed");
    ui.expectMessage("Process Complete", "Federal Tax Calculation values have now been updated.");
    run();

    // Rows of 0 and 0 are not stored; Head of Household is made for its rows.
    Rows expected;
    // Twelve rows were published but the first is 0 and 0, so eleven remain, from 1000 at rate 1
    // to 11000 at rate 11.
    for (int n = 1; n < 12; ++n)
        expected.push_back("Single:0:" + amount(n * 1000) + ":" + std::to_string(n));
    // A minimum of 0 alone does not drop a row: this one has a rate of 6.
    expected.push_back("Single:1:0:6");
    for (auto row : {"Married:0:20000:10", "Married:1:0:5.5", "Head of Household:0:15000:10",
                     "Head of Household:1:100:7"})
        expected.push_back(row);
    // An exact match also proves the old rows of "Supplemental" and "Insurance" gone.
    EXPECT_EQ(brackets(), expected);
    // The fixture's four tables and the new "Head of Household".
    EXPECT_EQ(c.count<PRTAXTBL>(), 5);
    EXPECT_EQ(stored().SSRATE.toString(), "6.25");
    // One wait cursor for the whole run, set back to the arrow afterwards.
    EXPECT_EQ(ui.cursors, (std::vector<Cursor>{Cursor::Wait, Cursor::Arrow}));
}

TEST_F(FederalTab, AFileCutShortOrWithoutKeysChangesNothingAndSaysWhy)
{
    struct Case {
        std::string key, why;
    } cases[] = {
        // The file ends before the last schedule: a truncated download.
        {"Alternate Head of Household Table Minimum 1",
         "the key \"Alternate Head of Household Table Minimum 1\" is missing"},
        {"Head of Household Table Rate 2", "the key \"Head of Household Table Rate 2\" is missing"},
        {"Medicare Rate", "the key \"Medicare Rate\" is missing"},
    };
    // The rounds share one company, so a change let through in one round would also show in the
    // next.
    for (auto& k : cases) {
        auto values = published();
        // A value that differs from the stored 1.45, so a partly applied file would show after OK.
        // It is set before the erase because the last case removes this very key; the other way
        // round would put it back.
        values["Medicare Rate"] = "2";
        values.erase(k.key);
        serve(values);
        // An unusable file is not announced on the button; the reason appears only when the button
        // is pressed.
        ui.on("UpdatePRSetup")
            .check([](Window& w) { EXPECT_EQ(w.control("?AUTOUPDATE").text, "Automatic Update"); })
            .press("?AUTOUPDATE")
            .press("OK");
        ui.expectMessage("Update Refused", "The federal tax values from the server cannot be used: " + k.why +
                                               ".|Nothing has been changed.");
        run();
        EXPECT_EQ(brackets(), before) << k.key;
        EXPECT_EQ(stored().MCRATE.toString(), "1.45") << k.key;
    }
    // No keys at all: a page the server sent in place of the file.
    server.route("/FedTax.ini", {.body = "<html>moved</html>"});
    // The route for the file now answers with the page, while the other route stays as the loop
    // left it.
    ui.on("UpdatePRSetup").press("?AUTOUPDATE").press("OK");
    ui.expectMessage("Update Refused", "The federal tax values from the server cannot be used: the file holds no "
                                       "section \"Federal Taxes\".|Nothing has been changed.");
    run();
    EXPECT_EQ(brackets(), before);
}

TEST_F(FederalTab, AWriteFailingMidwayLeavesTheTablesAndTheCompanyValuesAsTheyWere)
{
    auto values = published();
    values["Medicare Rate"] = "2";
    // An eleventh Single row whose minimum no other published row has, so the trigger below hits
    // this insert alone.
    values["Single Table Minimum 11"] = "10000";
    values["Single Table Rate 11"] = "10";
    serve(values);
    // Fails after every old row is gone and the first rows of each schedule are in.
    failInsertsOf(10000);
    // After the failure the caption still offers the update, and the list still holds the three
    // federal tables.
    ui.on("UpdatePRSetup")
        .press("?AUTOUPDATE")
        .check([](Window& w) { EXPECT_EQ(w.control("?AUTOUPDATE").text, waitingText); })
        .check([](Window& w) { EXPECT_EQ(w.control("?LIST:FEDERALTAXTABLES").rows.size(), 3u); })
        .press("OK");
    ui.on("UpdatePRFedBrowseDownload").press("Proceed");
    ui.expectMessage("Update Failed",
                     "The federal tax tables could not be updated: File System Error Adding PRTaxItm.|Nothing has been "
                     "changed.");
    run();
    EXPECT_EQ(brackets(), before);
    // Still four: the "Head of Household" table made for the update must be undone along with the
    // rows.
    EXPECT_EQ(c.count<PRTAXTBL>(), 4);
    // OK saves the record after the failure, so 1.45 shows that the new rate did not stay in the
    // buffer either.
    EXPECT_EQ(stored().MCRATE.toString(), "1.45");
}

TEST_F(FederalTab, TablesLockedByAnotherUserRefuseTheApply)
{
    auto values = published();
    values["Medicare Rate"] = "2";
    serve(values);
    // A second session on the same folder plays the other user.
    TestCompany other(c.folder(), false);
    Transaction held(*other.session().database());
    // The lock is taken before the window opens and held until run() has returned; released
    // earlier, it would not be in the way of Proceed.
    ASSERT_EQ(begin<PRTAXITM>(other.session(), held), err::None);
    ui.on("UpdatePRSetup").press("?AUTOUPDATE").press("OK");
    ui.on("UpdatePRFedBrowseDownload").press("Proceed");
    ui.expectMessage("Update Refused", "The federal tax tables are in use by another user.|Nothing has been changed.");
    run();
    held.rollback();
    EXPECT_EQ(brackets(), before);
    EXPECT_EQ(stored().MCRATE.toString(), "1.45");
}

TEST_F(FederalTab, HiddenKeysActOnTheFederalTabOnly)
{
    // Records what would be opened instead of opening it, so the test can read the exported file's
    // path.
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    // The export goes to the session's current folder.
    s.currentFolder = c.folder();
    serve(published());
    // The first two keys are pressed before the federal tab is chosen and must do nothing. Only
    // one "Editing Allowed" and one export question are expected, so a reaction there would be one
    // message too many. Plain F9 on the right tab must not unlock either.
    ui.on("UpdatePRSetup")
        .key(Key::F9, {.shift = true})
        .key(Key::F11, {.shift = true})
        .check([](Window& w) { EXPECT_TRUE(w.control("?SYS:SSRATE").readOnly); })
        .choose("?Sheet", "Federal Taxes")
        .key(Key::F9)
        .check([](Window& w) { EXPECT_TRUE(w.control("?SYS:SSRATE").readOnly); })
        .key(Key::F9, {.shift = true})
        .check([](Window& w) {
            for (auto use : valueFields)
                EXPECT_FALSE(w.control(use).readOnly) << use;
        })
        .key(Key::F11, {.shift = true})
        .check([](Window& w) {
            // The entry's value is the day number, whatever its picture displays.
            EXPECT_EQ(w.control("?TABLEEFFECTIVEDATE").value.get(),
                      std::to_string(Date::fromYmd(2025, 1, 1).dayNumber()));
        })
        .press("Cancel");
    ui.expectMessage("Editing Allowed", "Federal Tax Setup Fields are now available for editing.");
    ui.expectMessage("Confirm", "Export Federal Tax Values?");
    // The export asks for its effective date through the calendar.
    ui.answerCalendar(Date::fromYmd(2025, 1, 1));
    run();
    auto file = c.folder() / "FedTax.ini";
    ASSERT_EQ(shell->opened, (Rows{file.string()}));
    IniFile ini(file);
    EXPECT_EQ(ini.getString("Federal Taxes", "Effective Date"), "January 1, 2025");
    // The stored rate of 5, not the server's 5.5: the export writes the values in use, and no
    // update was applied here.
    EXPECT_EQ(ini.getString("Federal Taxes", "Alternate Married Table Rate 1"), "5");
    EXPECT_EQ(ini.getString("Federal Taxes", "Single Table Minimum 10"), "9000");

    // A folder that cannot take the file: said, nothing opened.
    s.currentFolder = c.folder() / "missing";
    ui.on("UpdatePRSetup").choose("?Sheet", "Federal Taxes").key(Key::F11, {.shift = true}).press("Cancel");
    ui.expectMessage("Confirm", "Export Federal Tax Values?");
    // The calendar is left without a date, and the export still goes on to try the file.
    ui.answerCalendar(std::nullopt);
    ui.expectMessage("Export Failed", "The federal tax values could not be written to \"FedTax.ini\".");
    run();
    // Still the one file from the first export.
    EXPECT_EQ(shell->opened.size(), 1u);
}

TEST_F(FederalTab, ARailroadPayrollRelabelsTheGroupsAndUnlocksTheValues)
{
    // The new record is copied over the alias only after next() has read the stored row, because
    // put() rewrites the row last read.
    auto r = stored();
    r.PAYROLLTYPE = 1;
    Alias<SYSTEMS> a(s);
    setStored(On<SYSTEMS>(a));
    next(a);
    static_cast<SYSTEMS&>(a) = r;
    ASSERT_EQ(put(a), err::None);
    auto captions = [](Window& w) {
        Rows out;
        for (auto use : {"?SOCIALSECURITYGROUP", "?SYS:SSDEDUCT:PROMPT", "?SYS:SSACCRUAL:PROMPT", "?SYS:SSRATE:PROMPT",
                         "?UNEMPLOYMENTGROUP", "?SYS:FEDUNEMPLIMIT:PROMPT"})
            out.push_back(w.control(use).text);
        return out;
    };
    ui.on("UpdatePRSetup")
        .check([&](Window& w) {
            EXPECT_EQ(captions(w), (Rows{"Tier I", "Tier I Deducted", "Tier I Accrued", "Tier I Rate",
                                         "Railroad Unemployment (RUIA)", "Monthly Wage Limit"}));
            EXPECT_FALSE(w.control("?TIER2GROUP").hidden);
            // The value is open from the start, without Shift+F9.
            EXPECT_FALSE(w.control("?SYS:FEDUNEMPLIMIT").readOnly);
        })
        .choose("?SYS:PAYROLLTYPE", "0")
        .check([&](Window& w) {
            // Clearing the box brings back the captions SetupWindow gave, within the same window.
            EXPECT_EQ(captions(w), (Rows{"Social Security", "Social Security Withheld", "Social Security Accrued",
                                         "Accrual Rate (Employer)", "Unemployment", "Wage Limit"}));
            EXPECT_TRUE(w.control("?TIER2GROUP").hidden);
            EXPECT_FALSE(w.control("?SYS:FEDUNEMPLIMIT").readOnly);     // unlocked stays unlocked
        })
        .press("Cancel");
    run();
}

} // namespace
} // namespace tespr

namespace tespr {
namespace {

TEST_F(FederalTab, TheExportedComparisonFetchesItsOwnAndAppliesNothing)
{
    auto values = published();
    values["Medicare Rate"] = "2";
    serve(values);
    // No setup window runs here to read the company record, so the test fills the buffer that the
    // comparison works from.
    s.buffer<SYSTEMS>() = stored();
    ui.on("UpdatePRFedBrowseDownload")
        .check([](Window& w) {
            auto& rows = w.control("?List").rows;
            // A key of the last schedule among the rows shows that the procedure fetched the file
            // for itself, as no tab did it beforehand.
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](auto& r) {
                return r[0].text == "Alternate Head of Household Table Minimum 1";
            }));
        })
        .press("Proceed");
    // The procedure is called by its exported name, so the table must hold it before the call.
    registerTaxTableExports(ExportTable::instance());
    callProcedure(s, "UPDATEPRFEDBROWSEDOWNLOAD@F");
    ui.done();
    // The served file has 5.5 where "Married" stores 5, so an applied update would show here.
    EXPECT_EQ(brackets(), before);
}

} // namespace
} // namespace tespr
