// The demo company served to a browser: the demo's mail server runs beside the server at the address its
// Email Server Setup names, so a voucher the clerk sends from the browser reaches it and is kept in the
// company's Mail folder; a company the demo did not make gets no mail server. The demo's posting clerk posts
// two weeks in a row from a browser.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/demo/Demo.h"
#include "app/serve/Server.h"
#include "core/library/Library.h"
#include "core/pdfreport/PdfReport.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/FileOrigins.h"
#include "platform/secrets/Secrets.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/app/serve/ServeClients.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/CompanyMaking.h"

namespace tespr::serve {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using namespace std::chrono_literals;
namespace making = testing::making;

constexpr const char* password = "served demo";

std::vector<fs::path> mailIn(const fs::path& company)
{
    std::vector<fs::path> out;
    std::error_code ec;
    for (const auto& f : fs::directory_iterator(company / "Mail", ec))
        out.push_back(f.path());
    return out;
}

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

struct ServedDemo : ::testing::Test {
    void SetUp() override
    {
        const char* made = std::getenv("TESPR_DEMO_COMPANY");
        if (!made || !fs::exists(fs::path(made) / "company.db"))
            GTEST_SKIP() << "no demo company (CTest's app.demo makes one)";
        folder = TestCompany::makeFolder();
        fs::copy(made, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        LoadOptions load;
        load.currentFolder = processTempFolder();
        loadLibrary(load);
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!folder.empty())
            fs::remove_all(folder, ec);
    }
    fs::path folder;
};

TEST_F(ServedDemo, AVoucherSentFromTheBrowserReachesTheDemosMailServerAndIsKeptInTheMailFolder)
{
    SecretStore::forCompany(folder).keepUserPassword("DEM", password);
    ServeOptions o;
    o.folder = folder;
    o.web = TESPR_WEB_DIR;
    o.port = 0;
    o.log = [](const std::string&) {};
    ASSERT_TRUE(keepsDemoMail(folder));
    o.prepareSession = [this](Session& s) { sendThroughDemoMail(s, folder); };
    // As `tespr serve` does: the mail server's threads start after the session starter is forked.
    Server server(o);
    auto mail = startDemoMailServer(folder);
    ASSERT_TRUE(mail) << "no mail server for the demo company";
    // At the address the company's Email Server Setup names, where the clerk's sessions send.
    IniFile ini(folder / "ZWSetup.ini");
    EXPECT_EQ(ini.getString("Email", "Server"), "127.0.0.1");
    EXPECT_EQ(ini.getInt("Email", "Port", 0), mail->port());

    test::BrowserClerk clerk(server.bind());
    std::thread running([&] { server.run(); });
    const auto before = mailIn(folder);

    ASSERT_EQ(clerk.signIn("DEM", password)->status, 200);
    ASSERT_EQ(clerk.post("/api/open", {{"export", "BROWSEEMAILVOUCHERS@F"}})->status, 202);
    // What the clerk does in each window, a step per state that follows the last.
    const auto accepted = [](const char* control, const char* text = nullptr) {
        json e = {{"kind", "Accepted"}, {"control", control}};
        if (text)
            e["text"] = text;
        return e;
    };
    std::map<std::string, std::vector<std::vector<json>>> steps = {
        {"BrowseEmailVouchers", {{accepted("?PROCEED")}, {accepted("?CLOSE")}}},
        // The voucher made again from the stub, a sender, Send, and the window closed once the message went.
        {"EmailVouchers",
         {{accepted("?LISTSOURCE", "1")},
          {accepted("?TAGALL")},   // the demo sent her voucher already: it is listed untagged
          {accepted("?EMAILFROM", "Demo Clerk <payroll@tessaro.example>")},
          {accepted("?EMAILSEND")},
          {json{{"kind", "CloseWindow"}}}}},
    };
    std::map<int, std::string> procedures;
    std::uint64_t acted = 0, answered = 0, refused = 0;
    std::vector<json> last;
    std::vector<std::string> told;
    std::string why;
    clerk.follow([&](const json& e) {
        for (auto& w : e["windows"])
            if (w.contains("snapshot"))
                procedures[w["id"].get<int>()] = w["snapshot"]["procedure"].get<std::string>();
        const auto number = e["number"].get<std::uint64_t>();
        if (e["question"].is_object()) {
            const auto id = e["question"]["id"].get<std::uint64_t>();
            if (id != answered) {
                answered = id;
                told.push_back(e["question"]["text"].get<std::string>());
                clerk.post("/api/action", {{"seen", number}, {"answer", {{"question", id}, {"choice", 1}}}});
            }
            return true;
        }
        const auto order = e["order"].get<std::vector<int>>();
        if (order.empty())
            return acted == 0;
        // Not while the window works (a report being made): the clerk waits for it.
        if (number <= acted || !e["progress"].is_null() || e.value("cursor", "") == "Wait")
            return true;
        const int top = order.back();
        auto& todo = steps[procedures[top]];
        // A step refused (the window was asking something meanwhile) is taken again.
        if (e["refusal"].is_object() && e["refusal"]["state"].get<std::uint64_t>() >= acted && !last.empty() &&
            refused != e["refusal"]["state"].get<std::uint64_t>()) {
            refused = e["refusal"]["state"].get<std::uint64_t>();
            todo.insert(todo.begin(), last);
        }
        if (todo.empty())
            return true;   // its last step is still being taken
        // The window is closed once it has told how the sending went, as a clerk waits for that: a close
        // sent earlier would meet the window still taking the mail client's reports.
        if (todo.front().front().value("kind", "") == "CloseWindow" && told.empty())
            return true;
        acted = number;
        last = todo.front();
        for (const json& event : todo.front()) {
            auto r = clerk.post("/api/action", {{"seen", number}, {"window", top}, {"event", event}});
            if (!r || r->status != 202)
                why = "an action was not taken";
        }
        todo.erase(todo.begin());
        return why.empty();
    });
    server.stop();
    running.join();
    ASSERT_EQ(why, "");
    mail->waitKept(1, 90s);   // a guard against a hang, not a measure

    EXPECT_EQ(told, std::vector<std::string>{"Email sending finished: sent 1, failed 0."});
    auto after = mailIn(folder);
    std::erase_if(after, [&](const fs::path& f) { return std::find(before.begin(), before.end(), f) != before.end(); });
    ASSERT_EQ(after.size(), 1u) << "told: " << (told.empty() ? "" : told.back());
    const std::string m = contents(after.front());
    EXPECT_NE(m.find("rosa.alvarez@example.com"), std::string::npos);
    EXPECT_NE(m.find("application/pdf"), std::string::npos);
}

TEST(DemoMailServer, NoneRunsForACompanyTheDemoDidNotMake)
{
    TestCompany company;
    IniFile(company.folder() / "ZWSetup.ini").write("Email", "Server", "127.0.0.1");
    IniFile(company.folder() / "ZWSetup.ini").write("Email", "Port", "2525");
    EXPECT_FALSE(startDemoMailServer(company.folder()));
    EXPECT_FALSE(keepsDemoMail(company.folder()));
}

// A window's controls as the page keeps them: its first snapshot, then each diff applied by control number.
void keepControls(json& controls, const json& diff)
{
    const auto place = [&controls](const json& c) {
        for (auto& had : controls)
            if (had["number"] == c["number"]) {
                had = c;
                return;
            }
        controls.push_back(c);
    };
    for (const auto& c : diff["changed"])
        place(c);
    for (const auto& c : diff["added"])
        place(c);
    json kept = json::array();
    for (const auto& c : controls)
        if (std::find(diff["removed"].begin(), diff["removed"].end(), c["number"]) == diff["removed"].end())
            kept.push_back(c);
    controls = std::move(kept);
}

// What the clerk does at a browser: per window the events she sends, a step per state that follows the last
// (each made from the window's controls as shown), and her answer to each question (none: she was not meant
// to be asked it). Empty when every window closed, else what went wrong; `told` gets each question's text.
using Step = std::function<json(const json& controls)>;
using Answering = std::function<std::optional<json>(const json& question)>;
std::string browse(test::BrowserClerk& clerk, const std::string& open, std::map<std::string, std::vector<Step>> steps,
                   const Answering& answering, std::vector<std::string>& told)
{
    auto opened = clerk.post("/api/open", {{"export", open}});
    if (!opened || opened->status != 202)
        return open + " did not open";
    std::map<int, std::string> procedures;
    std::map<int, json> controls;
    std::uint64_t acted = 0, answered = 0, refused = 0;
    Step last;
    int lastWindow = 0;
    std::string why;
    clerk.follow([&](const json& e) {
        for (auto& w : e["windows"]) {
            const int id = w["id"].get<int>();
            if (w.contains("snapshot")) {
                procedures[id] = w["snapshot"]["procedure"].get<std::string>();
                controls[id] = w["snapshot"]["controls"];
            } else if (w.contains("diff")) {
                keepControls(controls[id], w["diff"]);
            }
        }
        const auto number = e["number"].get<std::uint64_t>();
        if (e["question"].is_object()) {
            const json& q = e["question"];
            const auto id = q["id"].get<std::uint64_t>();
            if (id == answered)
                return true;
            answered = id;
            told.push_back(q["text"].get<std::string>());
            const auto a = answering(q);
            if (!a) {
                why = "asked: " + q["title"].get<std::string>() + ": " + q["text"].get<std::string>();
                return false;
            }
            json body = *a;
            body["question"] = id;
            auto r = clerk.post("/api/action", {{"seen", number}, {"answer", body}});
            if (!r || r->status != 202)
                why = "an answer was not taken";
            return why.empty();
        }
        const auto order = e["order"].get<std::vector<int>>();
        if (order.empty())
            return acted == 0;
        // Not while the window works (a report being made): the clerk waits for it.
        if (number <= acted || !e["progress"].is_null() || e.value("cursor", "") == "Wait")
            return true;
        // A step refused (sent before the window it followed had opened, or while it asked something) is taken
        // again at its own window.
        if (const json& r = e["refusal"]; r.is_object() && last && r["window"] == lastWindow &&
                                          r["state"].get<std::uint64_t>() > refused) {
            refused = r["state"].get<std::uint64_t>();
            auto& again = steps[procedures[lastWindow]];
            again.insert(again.begin(), last);
        }
        const int top = order.back();
        auto& todo = steps[procedures[top]];
        if (todo.empty())
            return true;   // a window that runs on its own, or its last step still being taken
        acted = number;
        last = todo.front();
        lastWindow = top;
        todo.erase(todo.begin());
        const json event = last(controls[top]);
        if (event.contains("missing")) {
            why = procedures[top] + ": no row showing \"" + event["missing"].get<std::string>() + "\"";
            return false;
        }
        auto r = clerk.post("/api/action", {{"seen", number}, {"window", top}, {"event", event}});
        if (!r || r->status != 202)
            why = "an action was not taken";
        return why.empty();
    });
    if (why.empty())
        for (const auto& [procedure, left] : steps)
            if (!left.empty())
                why = procedure + " closed with steps left";
    return why;
}

Step press(const char* control)
{
    return [control](const json&) { return json{{"kind", "Accepted"}, {"control", control}}; };
}

// The row of the window's first list that shows `text`; the script stops when none does.
Step pick(const char* text)
{
    return [text](const json& controls) {
        for (const auto& c : controls) {
            if (c["type"] != "List")
                continue;
            const auto& rows = c["rows"];
            for (std::size_t r = 0; r < rows.size(); ++r)
                for (const auto& cell : rows[r])
                    if (clip(cell["text"].get<std::string>()) == text)
                        return json{{"kind", "NewSelection"}, {"control", c["use"]}, {"row", r + 1}};
            break;
        }
        return json{{"missing", text}};
    };
}

// Per period end, the employees paid by the company's posted checks, or those of a batch's timesheets.
using Weeks = std::map<long long, std::vector<long long>>;
Weeks checksByWeek(const fs::path& company)
{
    testing::CompanyDatabase db{company, false};
    Weeks out;
    for (const auto& r : db.numbers("SELECT PeriodEndDate, EmployeeID FROM PRTRANS ORDER BY PeriodEndDate, EmployeeID"))
        out[r[0]].push_back(r[1]);
    return out;
}
Weeks timesheetsOf(const fs::path& company, const std::string& batch)
{
    testing::CompanyDatabase db{company, false};
    Weeks out;
    for (const auto& r : db.numbers("SELECT ENDDATE, EmployeeID FROM PRTIMHD WHERE RTRIM(BatchID) = '" + batch +
                                    "' ORDER BY ENDDATE, EmployeeID"))
        out[r[0]].push_back(r[1]);
    return out;
}

// The demo's posting clerk, who may see rates but not pay amounts, posts two weeks in a row from a browser in
// one sign-in: the demo's next week (batch 2) and the week after it, which the demo's clerk entered through
// the windows before. Each proof listing is printed over the last, the first over the demo's own; each is
// hers to replace.
TEST_F(ServedDemo, ThePostingClerkPostsTwoWeeksInARowFromABrowserEachProofListingPrintedOverTheLast)
{
    registerExports();   // the processing window opens the proof listing definitions and the posting by name
    const fs::path pdf = folder / "Timesheet Proof Listing.pdf";
    const Weeks nextWeek = timesheetsOf(folder, "2");
    ASSERT_EQ(nextWeek.size(), 1u) << "the demo leaves one week in batch 2";
    // The week after, of the carpenter (hourly, in the shop) and the manager (salaried), entered on the day
    // the server runs, as the demo's clerk enters a batch.
    static constexpr std::uint16_t carpenter = 101, manager = 102;
    const Date weekAfter = Date(static_cast<std::int32_t>(nextWeek.begin()->first)) + 7;
    making::PayBatch third{"Crew week after", weekAfter, {{carpenter, "5100", false}, {manager, "6000", true}}, {}};
    std::string thirdBatch;
    {
        std::ostringstream out, err;
        ASSERT_EQ(making::asClerk(folder, "DEM",
                                  [&](Session& s) {
                                      s.setClock(std::make_shared<SystemClock>());
                                      // The carpenter's timesheet asks first about his pay package, and about
                                      // a document of his that expires soon, as the demo's own weeks do.
                                      std::vector<std::string> expiring;
                                      const Date today = s.clock().today();
                                      for (auto& d : walk<EXPIRE>(s, EXP::KEYEMPLOYEEID))
                                          if (const long days = d.EXPIREDATE.dayNumber() - today.dayNumber();
                                              d.EMPLOYEEID == carpenter && days > 1 && days <= 20)
                                              expiring.push_back("Rosa Alvarez has a " + d.Document.str() +
                                                                 " which expires in " + std::to_string(days) +
                                                                 " days.  Are you sure you want to enter this timesheet?");
                                      third.questions = [expiring](ScriptUi& ui, std::uint16_t employee) {
                                          if (employee != carpenter)
                                              return;
                                          for (const auto& text : expiring)
                                              ui.expectMessage("Expired Document", text);
                                          ui.on("SelectPayPak").press("DO NOT Apply a Pay Package");
                                      };
                                      if (making::enterBatch(s, third, out, err) != 0)
                                          return 1;
                                      for (auto& b : walk<PRBATCH>(s, PRB::KEYBATCHID))
                                          if (clip(b.Description.view()) == third.description)
                                              thirdBatch = std::to_string(b.BatchID);
                                      return 0;
                                  },
                                  err),
                  0)
            << err.str() << out.str();
    }
    ASSERT_EQ(timesheetsOf(folder, thirdBatch), (Weeks{{weekAfter.dayNumber(), {carpenter, manager}}}));
    {
        TestCompany c(folder, false);
        Alias<USERFILE> user(c.session());
        user.USERID = "DEM";
        ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
        user.ViewPayAmounts = 0;   // as she was when she posted the first week
        ASSERT_EQ(put(user), err::None);
    }
    SecretStore::forCompany(folder).keepUserPassword("DEM", password);
    ASSERT_TRUE(fs::exists(pdf)) << "the demo's first week printed its proof listing";
    // Recorded with the rates she was shown, not the pay she was not; the copy keeps that record (a record
    // goes by the file's inode, which a copy does not keep).
    const fs::path made = std::getenv("TESPR_DEMO_COMPANY");
    ASSERT_EQ(fileOrigin(made, made / pdf.filename()).value_or("none"), viewWageRatesRight);
    ASSERT_TRUE(recordFileOrigin(folder, pdf, viewWageRatesRight));
    const Weeks before = checksByWeek(folder);
    ASSERT_FALSE(before.contains(nextWeek.begin()->first));
    ASSERT_FALSE(before.contains(weekAfter.dayNumber()));

    test::RunningServer served;
    ServeOptions o;
    o.folder = folder;
    o.web = TESPR_WEB_DIR;
    o.port = 0;
    const int port = served.start(std::move(o));
    std::string posting;   // the batch being posted
    const Answering answering = [&](const json& q) -> std::optional<json> {
        const std::string kind = q["kind"], text = q["text"];
        // The preview closed with "Generate PDF File" (the toolbar's buttons come after Print and Close), to
        // the name of the last listing, not viewed.
        if (kind == "Preview") {
            const auto& tools = q["choices"];
            for (std::size_t k = 0; k < tools.size(); ++k)
                if (tools[k] == "Generate PDF File")
                    return json{{"choice", k + 2}};
            return std::nullopt;
        }
        if (kind == "File")
            return json{{"text", pdf.filename().string()}};
        if (text == "Do you wish to view the PDF file when it is created?")
            return json{{"choice", 2}};
        if (text == "The timesheets of batch " + posting + " will be posted.|Do you wish to post them now?" ||
            text == "The timesheets of batch " + posting + " have been posted.")
            return json{{"choice", 1}};
        return std::nullopt;
    };
    // In one sign-in she opens the processing window for each week on a page of its own (each browse follows
    // a new event stream), prints the week's listing and posts it.
    test::BrowserClerk clerk(port);
    ASSERT_EQ(clerk.signIn("DEM", password)->status, 200);
    for (const auto& [batch, description] : {std::pair<std::string, std::string>{"2", "Crew next week"},
                                             std::pair<std::string, std::string>{thirdBatch, third.description}}) {
        SCOPED_TRACE("batch " + batch);
        posting = batch;
        const auto printed = fs::last_write_time(pdf);
        std::vector<std::string> told;
        const std::string why = browse(
            clerk, "BROWSEPRBATCH@F",
            {{"BrowsePRBatch",
              {pick(description.c_str()), press("?DASTAG"), press("?PROOFLIST"), press("?POST"), press("?CLOSE")}},
             {"BrowseTimeProofLimits", {pick("Crew week proof"), press("?Print"), press("?Close")}}},
            answering, told);
        ASSERT_EQ(why, "") << served.log();
        EXPECT_NE(fs::last_write_time(pdf), printed) << "the proof listing was not printed again";
        EXPECT_EQ(fileOrigin(folder, pdf).value_or("none"), viewWageRatesRight);
        ASSERT_FALSE(told.empty());
        EXPECT_EQ(told.back(), "The timesheets of batch " + batch + " have been posted.") << ::testing::PrintToString(told);
    }
    EXPECT_EQ(clerk.post("/api/signout", json::object())->status, 200);
    served.stop();
    EXPECT_EQ(timesheetsOf(folder, "2"), Weeks{}) << "the second week is still in its batch";
    EXPECT_EQ(timesheetsOf(folder, thirdBatch), Weeks{}) << "the week after is still in its batch";
    // Two weeks of checks more, each of the employees whose timesheets the week's batch held.
    Weeks expected = before;
    expected.insert(*nextWeek.begin());
    expected[weekAfter.dayNumber()] = {carpenter, manager};
    EXPECT_EQ(checksByWeek(folder), expected);
}

} // namespace
} // namespace tespr::serve

