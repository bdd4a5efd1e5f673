// The published federal values served from a loopback server: compared, applied on Proceed, and refused
// whole when the file is not sound.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "platform/session/testing/TestCompany.h"
#include "tests/support/net/LoopbackServers.h"

namespace tespr {
namespace {

using Rows = std::vector<std::string>;
// Compared as a whole with the control's text, so the double space counts.
constexpr const char* waitingText = "Tax Table Update Available!  Click Here to Update...";

// The values in use, then the published file: the same except where a test changes a line.
std::map<std::string, std::string> published()
{
    // The date travels as a day number, not as text. The file has no second Married bracket and no
    // Head of Household keys, although the fixture stores rows for both: the first shows up as a
    // difference, the second is left out of the comparison.
    return {{"Effective Date Code", std::to_string(Date::fromYmd(2025, 1, 1).dayNumber())},
            {"Personal Exemption Amount", "0"}, {"Social Security Withholding Rate", "6.2"},
            {"Social Security Accrual Rate", "6.2"}, {"Social Security Wage Limit", "176100"},
            {"Medicare Rate", "1.45"}, {"Medicare Wage Limit", "0"}, {"Additional Medicare Rate", "0.9"},
            {"Additional Medicare Threshold", "200000"}, {"Unemployment Rate", "0.6"},
            {"Unemployment Wage Limit", "7000"}, {"Single Standard Deduction", "8600"},
            {"Married Standard Deduction", "12900"}, {"Nonresident Alien Adjustment", "0"},
            {"Single Table Minimum 1", "0"}, {"Single Table Rate 1", "0"},
            {"Single Table Minimum 2", "6400"}, {"Single Table Rate 2", "10"},
            {"Married Table Minimum 1", "17100"}, {"Married Table Rate 1", "10"}};
}

struct FederalUpdate : ::testing::Test {
    FederalUpdate()
    {
        s.setUi(ui);
        // The session's own address takes precedence over the company's setting, so the fetch goes
        // to the loopback server whatever ZWSetup.ini holds.
        s.slot<FederalUpdateSettings>().server = server.url("");
        // The rates are parsed from text, so 6.2 is held as an exact decimal and prints as "6.2"
        // again in the checks of stored().
        c.add(SYSTEMS{.SINGLESTDDEDUCTION = 8600, .MARRIEDSTDDEDUCTION = 12900, .SSRATE = *Decimal::parse("6.2"),
                      .SSRATE2 = *Decimal::parse("6.2"), .SSLIMIT = 176100, .MCRATE = *Decimal::parse("1.45"),
                      .MCADDITIONALRATE = *Decimal::parse("0.9"), .MCADDITIONALTHRESHOLD = 200000,
                      .FEDUNEMPRATE = *Decimal::parse("0.6"), .FEDUNEMPLIMIT = 7000});
        auto single = c.add(PRTAXTBL{.StateID = "US", .TableName = "Single"});
        auto married = c.add(PRTAXTBL{.StateID = "US", .TableName = "Married"});
        // Only the id is kept. The published keys name just the Single and Married tables, so this
        // table's one bracket has to survive every update.
        hoh = c.add(PRTAXTBL{.StateID = "US", .TableName = "Head of Household"}).TABLEID;
        c.add(PRTAXITM{.TableID = single.TABLEID, .Minimum = 0, .RATE = 0});
        c.add(PRTAXITM{.TableID = single.TABLEID, .Minimum = 6400, .RATE = 10});
        c.add(PRTAXITM{.TableID = married.TABLEID, .Minimum = 17100, .RATE = 10});
        // The bracket that published() lacks. Applying the file removes it, which shows that a
        // carried table is replaced as a whole and not merged row by row.
        c.add(PRTAXITM{.TableID = married.TABLEID, .Minimum = 40000, .RATE = 12});
        c.add(PRTAXITM{.TableID = hoh, .Minimum = 0, .RATE = 5});
    }
    void serve(const std::map<std::string, std::string>& values)
    {
        // The keys follow in the map's alphabetical order, not in the order written in
        // published(), so the reader of the file cannot depend on their sequence.
        std::string body = "[Federal Taxes]\r\n";
        for (auto& [k, v] : values)
            body += k + "=" + v + "\r\n";
        // The probe file is asked for besides the values. Without this route the fetch ends as a
        // failed connection, even though the server is running.
        server.route("/zlink.zw", {.body = "ok"});
        server.route("/FedTax.ini", {.body = body});
    }
    // Bracket rows as "table:minimum:rate", in row order.
    Rows brackets()
    {
        Rows out;
        // A separate alias, so the walk does not disturb the session's own record buffer. It
        // covers the rows of all tables, and the key keeps those of one table together.
        Alias<PRTAXITM> a(s);
        set(a, PRTI::KEYTABLEID);
        while (next(a) == err::None) {
            Alias<PRTAXTBL> t(s);
            t.TABLEID = a.TableID;
            get(t, PRTT::KEYTABLEID);
            // RATE is a double; rounding it to four places as a Decimal gives a stable text, such
            // as "10" for 10.0.
            out.push_back(clip(t.TableName.view()) + ":" + a.Minimum.toString() + ":" +
                          Decimal::fromDouble(a.RATE, 4).toString());
        }
        return out;
    }
    // Reads the company record back from the file, so it shows what was saved and not what a form
    // still held. The record is returned by value and outlives the alias.
    SYSTEMS stored()
    {
        Alias<SYSTEMS> a(s);
        setStored(On<SYSTEMS>(a));
        // Not an ASSERT, because the fatal form cannot be used in a function that returns a value.
        EXPECT_EQ(next(a), err::None);
        return static_cast<SYSTEMS&>(a);
    }
    void run()
    {
        // Opens the setup to change it. The view test sets its own request and so does not go
        // through here.
        s.GLOBALREQUEST = ChangeRecord;
        UpdatePRFed(s);
        ui.done();
    }

    // Members are initialised in declaration order: c has to stand before s, which binds to its
    // session.
    testnet::HttpTestServer server;
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    UShort hoh = 0;
    // The fixture's five brackets as brackets() renders them; a test that must change nothing
    // compares against this list.
    const Rows before{"Single:0:0", "Single:6400:10", "Married:17100:10", "Married:40000:12",
                      "Head of Household:0:5"};
};

TEST_F(FederalUpdate, ProceedAppliesTheFileAndOkSavesTheCompanyValues)
{
    auto values = published();
    // Three kinds of change in one file: a new rate (6.2 to 6.25), an added Single bracket, and
    // below a key that is left out.
    values["Social Security Accrual Rate"] = "6.25";
    values["Single Table Minimum 3"] = "48475";
    values["Single Table Rate 3"] = "12";
    values.erase("Social Security Wage Limit");        // missing: the value in use stays
    serve(values);
    // Notes what would be opened, so the publication's address can be checked without starting a
    // browser.
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    // An alternate schedule of Single: the file does not carry it, so it is neither compared nor replaced.
    Alias<PRTAXTBL> single(s);
    single.StateID = "US";
    single.TableName = "Single";
    // Fills in the TABLEID that the next row needs. The check is fatal because a failed lookup
    // would attach that row to the wrong table.
    ASSERT_EQ(get(single, PRTT::KEYSTATEID), err::None);
    c.add(PRTAXITM{.TableID = single.TABLEID, .Minimum = 0, .RATE = 7, .SecondaryTable = 1});
    ui.on("UpdatePRFed")
        .check([](Window& w) { EXPECT_EQ(w.control("?AutoUpdate").text, waitingText); })
        .press("?AutoUpdate")
        .check([](Window& w) { EXPECT_EQ(w.control("?AutoUpdate").text, "Automatic Update"); })
        .press("OK");
    // This window opens inside the setup's press of "?AutoUpdate"; scripts are queued per window
    // name, so it can be described after the setup's own steps.
    ui.on("UpdatePRFedBrowseDownload")
        .check([](Window& w) {
            Rows red;
            for (auto& r : w.control("?List").rows)
                if (r[0].colours.text == 255)
                    red.push_back(r[0].text + "=" + r[1].text + ">" + r[2].text);
            // The list is exact, so an equal value shown as different fails too. The missing wage
            // limit does not appear, while a bracket on only one side is compared with zero: the
            // second Married bracket reads 40,000 against 0, the third Single one 0 against
            // 48,475.
            EXPECT_EQ(red, (Rows{"Social Security Accrual Rate=6.200%>6.250%", "Married Table Minimum 2=40,000>0",
                                 "Married Table Rate 2=12.0000%>0.0000%", "Single Table Minimum 3=0>48,475",
                                 "Single Table Rate 3=0>12.0000%"}));
            EXPECT_EQ(w.control("?EffectiveDate").text,
                      "The effective date for the updated tax tables is January 1, 2025.");
        })
        .press("Publication 15")
        .press("Proceed");
    ui.expectMessage("Process Complete", "Federal Tax Calculation values have now been updated.");
    run();
    // The zero bracket of the file is not stored; the schedules the file does not carry stay.
    EXPECT_EQ(brackets(), (Rows{"Single:6400:10", "Single:48475:12", "Single:0:7", "Married:17100:10",
                                "Head of Household:0:5"}));
    auto r = stored();
    // The company values reach the file through OK on the setup; 6.25 is the accrual rate from the
    // served file.
    EXPECT_EQ(r.SSRATE.toString(), "6.25");
    EXPECT_EQ(r.SSLIMIT.toString(), "176100");
    EXPECT_EQ(shell->opened, (Rows{"https://www.irs.gov/pub/irs-pdf/p15.pdf"}));
}

TEST_F(FederalUpdate, AnUnsoundFileChangesNothingAndSaysWhy)
{
    // An empty value means that the key is removed from the file, not that it is written with
    // nothing after the equals sign.
    struct Case { std::string key, value, why; } cases[] = {
        {"Medicare Rate", "145", "the value of \"Medicare Rate\" is out of range"},
        {"Single Table Rate 2", "-1", "the value of \"Single Table Rate 2\" is out of range"},
        {"Unemployment Rate", "", "the key \"Unemployment Rate\" is missing"},
        {"Married Table Minimum 1", "", "the key \"Married Table Minimum 1\" is missing"},
        {"Effective Date Code", "soon", "the value of \"Effective Date Code\" is not a number"},
        // Values wider than their fields: never cut or wrapped into something else.
        {"Effective Date Code", "99999999999", "the value of \"Effective Date Code\" is out of range"},
        {"Effective Date Code", "80000.5", "the value of \"Effective Date Code\" is out of range"},
        {"Additional Medicare Threshold", "99999999999",
         "the value of \"Additional Medicare Threshold\" is out of range"},
        {"Personal Exemption Amount", "12345678901234567890",
         "the value of \"Personal Exemption Amount\" is out of range"},
        {"Social Security Withholding Rate", "100",
         "the value of \"Social Security Withholding Rate\" is out of range"},
        {"Single Table Minimum 2", "12345678901234", "the value of \"Single Table Minimum 2\" is out of range"},
    };
    for (auto& k : cases) {
        auto values = published();
        // A sound change beside the unsound one. Were any part of the file applied before the
        // refusal, OK would save 9 as SSRATE and the check for 6.2 would fail.
        values["Social Security Accrual Rate"] = "9";
        if (k.value.empty())
            values.erase(k.key);
        else
            values[k.key] = k.value;
        // Each round starts from a fresh published() and serves it over the last, so exactly one
        // fault is in play and the message can name it.
        serve(values);
        // An unsound file is not announced as a waiting update: the button keeps its usual text,
        // and the reason is told only when it is pressed.
        ui.on("UpdatePRFed")
            .check([](Window& w) { EXPECT_EQ(w.control("?AutoUpdate").text, "Automatic Update"); })
            .press("?AutoUpdate")
            .press("OK");
        ui.expectMessage("Update Refused", "The federal tax values from the server cannot be used: " + k.why +
                                               ".|Nothing has been changed.");
        run();
        EXPECT_EQ(brackets(), before) << k.key;
        EXPECT_EQ(stored().SSRATE.toString(), "6.2") << k.key;
    }
    // An empty file is answered by the probe as usual but has no section at all, which gets a
    // message of its own instead of a missing key.
    server.route("/FedTax.ini", {.body = ""});
    ui.on("UpdatePRFed").press("?AutoUpdate").press("OK");
    ui.expectMessage("Update Refused", "The federal tax values from the server cannot be used: the file holds no "
                                       "section \"Federal Taxes\".|Nothing has been changed.");
    run();
    EXPECT_EQ(brackets(), before);
}

// No address anywhere is told as such (none is made up); a server that serves no probe file is a failed
// connection.
TEST_F(FederalUpdate, NoAddressIsToldAndAServerWithoutTheFileIsAFailedConnection)
{
    struct Case {
        std::string address;
        const char* caption;
        const char* text;
    };
    // The second case points at the running server, but this test never calls serve(), so the
    // probe finds no file there.
    const Case cases[] = {
        {std::string(), "Update Address Not Set",
         "No address is set for the federal tax values: name one as FederalValuesServer in section Norvane Tessaro "
         "of ZWSetup.ini.|Nothing has been changed."},
        {server.url(""), "Connection Failed",
         "Attempts to download  Update |information from the internet have failed.  Either |you do not currently "
         "have an open connection to the |internet or some other problem has occurred."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.caption);
        s.slot<FederalUpdateSettings>().server = k.address;
        // No steps are queued for the comparison window: in both cases the message takes its place
        // and the setup stays open for Cancel.
        ui.on("UpdatePRFed").press("?AutoUpdate").press("Cancel");
        ui.expectMessage(k.caption, k.text);
        run();
    }
    EXPECT_EQ(brackets(), before);
}

TEST_F(FederalUpdate, NotYetEffectiveAsksAndACancelledComparisonIsShownAgainWithoutFetching)
{
    auto values = published();
    // Moves only the effective date, from January 1 to July 1, 2025, which brings up the question
    // before anything is applied.
    values["Effective Date Code"] = std::to_string(Date::fromYmd(2025, 7, 1).dayNumber());
    values["Medicare Rate"] = "1.5";
    serve(values);
    // Two presses mean two visits to the comparison, played in the order they are queued below. In
    // the first, answer 2 declines and leaves the window open for Cancel; in the second, answer 1
    // goes through.
    ui.on("UpdatePRFed").press("?AutoUpdate").press("?AutoUpdate").press("Cancel");
    ui.on("UpdatePRFedBrowseDownload").press("Proceed").press("Cancel");
    ui.expectMessage("Updated Tables Not Yet Effective",
                     "The updated tax tables will not be effective until July 1, 2025.|Are you sure you want to "
                     "update your tax tables at this time?", 2);
    ui.on("UpdatePRFedBrowseDownload").press("Proceed");
    ui.expectMessage("Updated Tables Not Yet Effective",
                     "The updated tax tables will not be effective until July 1, 2025.|Are you sure you want to "
                     "update your tax tables at this time?", 1);
    ui.expectMessage("Process Complete", "Federal Tax Calculation values have now been updated.");
    run();
    EXPECT_EQ(server.requests().size(), 2u);          // one probe and one file, at opening only
    EXPECT_EQ(stored().MCRATE.toString(), "1.45");    // Cancel on the setup drops the company values
    // The brackets are written by Proceed itself, so Cancel on the setup does not bring them back:
    // the zero Single row and the Married one at 40000 are gone although MCRATE is unchanged.
    EXPECT_EQ(brackets(), (Rows{"Single:6400:10", "Married:17100:10", "Head of Household:0:5"}));
}

TEST_F(FederalUpdate, AWindowOpenedToViewOffersNeitherTheUpdateNorTheTables)
{
    auto values = published();
    // One differing value, so the button announces an update; being disabled is then due to the
    // view request and not to a lack of news.
    values["Medicare Rate"] = "1.5";
    serve(values);
    ui.on("UpdatePRFed")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?AutoUpdate").text, waitingText);
            for (auto use : {"?AutoUpdate", "?Insert", "?Change", "?Delete"})
                EXPECT_TRUE(w.control(use).disabled) << use;
        })
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?AutoUpdate"})
        .key(Key::Insert)
        .press("Cancel");
    s.GLOBALREQUEST = ViewRecord;
    UpdatePRFed(s);
    ui.done();
    // The script tries both a raw accept event on the disabled button and the Insert key; exactly
    // one of the two counts as refused, and the checks below show that neither had an effect.
    EXPECT_EQ(ui.refusals.size(), 1u);
    EXPECT_EQ(brackets(), before);
    EXPECT_EQ(c.count<PRTAXTBL>(), 3);
    EXPECT_EQ(stored().MCRATE.toString(), "1.45");
}

TEST_F(FederalUpdate, ExportWritesTheValuesInUseAsAFileTheCheckFindsEqual)
{
    auto shell = std::make_shared<RecordingShell>();
    s.setShell(shell);
    // The export is written to the session's current folder, here the company's own, where the
    // test then looks for it.
    s.currentFolder = c.folder();
    ui.on("UpdatePRFed").key(Key::F11, {.shift = true}).press("Cancel");
    ui.expectMessage("Confirm", "Export Federal Tax Values?");
    // The stored values carry no effective date, so the export asks for one; the file then spells
    // it out as "January 1, 2025".
    ui.answerCalendar(Date::fromYmd(2025, 1, 1));
    run();
    auto file = c.folder() / "FedTax.ini";
    ASSERT_EQ(shell->opened, (Rows{file.string()}));
    IniFile ini(file);
    EXPECT_EQ(ini.getString("Federal Taxes", "Effective Date"), "January 1, 2025");
    EXPECT_EQ(ini.getString("Federal Taxes", "Married Table Minimum 2"), "40000");
    // Only brackets that exist are written: Single has two, so there is no third key, not even one
    // holding zero.
    EXPECT_FALSE(ini.find("Federal Taxes", "Single Table Minimum 3"));

    // Served back, every value equals the one in use.
    std::ifstream in(file, std::ios::binary);
    // The bytes are served exactly as written, line ends included, so the export itself is tested
    // and not a tidied copy.
    std::string body((std::istreambuf_iterator<char>(in)), {});
    server.route("/zlink.zw", {.body = "ok"});
    server.route("/FedTax.ini", {.body = body});
    ui.on("UpdatePRFed").check([](Window& w) { EXPECT_EQ(w.control("?AutoUpdate").text, "Automatic Update"); })
        .press("Cancel");
    // The exported file, unlike published(), carries the Married bracket at 40000, so nothing
    // differs and no update is announced.
    run();
    EXPECT_EQ(brackets(), before);
}

} // namespace
} // namespace tespr
