// What the check run's tests share: a company whose week of three employees (Ann Lee, Bob Diaz, Cal Fox)
// the real posting service has posted gross to net (transactions waiting for checks), the checking account
// "1000" and the direct-deposit cash account "1010" at a bank with a routing number, "Magnetic" checks,
// clerk "JQ" (Jane Quill) on company "DEMO" with the paycheck window's settings as it leaves them, her
// scripted screen and a recording printer. Every procedure of the run is the host's real one.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/CHECKLOG.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {

inline constexpr int weekEmployees = 3;
// The question the run asks once the checks are printed.
inline constexpr const char* printedProperly = "Did all checks print properly?";

// The host's whole procedure table, once per process.
inline void registerHost()
{
    static const bool once = (registerExports(), true);
    (void)once;
}

// One clerk of the company: her session signed on, her scripted screen and the printer her jobs go to.
// Every procedure of the run is the host's real one.
struct CheckClerk {
    Session& s;
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    CheckClerk(Session& session, std::string user) : s(session)
    {
        registerHost();
        s.setUi(ui);
        s.USERID = std::move(user);
        s.COMPANYID = "DEMO";
        setPrinter(s, printer);
    }

    // The clerk's answer to the next paper prompt.
    ScriptUi::Visit& paper(const char* button = "?CONTINUE") { return ui.on("SwapPaperWindow").press(button); }

    // The paper prompts she saw, by the paper each asked for: "C" check stock, "P" plain paper.
    std::vector<std::string> papers() const
    {
        std::vector<std::string> out;
        for (const auto& w : ui.windows)
            if (w.procedure == "SwapPaperWindow")
                out.push_back(w.caption.find("Check Stock") != std::string::npos ? "C" : "P");
        return out;
    }
    int opened(const std::string& procedure) const
    {
        return int(std::count_if(ui.windows.begin(), ui.windows.end(),
                                 [&](const WindowShown& w) { return w.procedure == procedure; }));
    }
    std::size_t pages() const
    {
        std::size_t n = 0;
        for (const auto& job : printer->jobs)
            n += job.pages.size();
        return n;
    }
};

// Whether the run's transaction stands, for a look from inside a window of the run.
inline bool runOpen(Session& s) { return postingGlobals(s).checkRun && postingGlobals(s).checkRun->active(); }

// The employees in the order of their check numbers.
inline std::vector<std::uint16_t> employeesByCheck(Session& s)
{
    std::map<std::string, std::uint16_t> byNumber;
    Alias<PRTRANS> a(s);
    setStored(On<PRTRANS>(a));
    while (next(a) == err::None)
        if (!clip(a.CheckNo.view()).empty())
            byNumber[clip(a.CheckNo.view())] = a.EmployeeID;
    std::vector<std::uint16_t> out;
    for (auto& [number, id] : byNumber)
        out.push_back(id);
    return out;
}

inline constexpr const char* bankRouting = "121000358";   // 1*3 + 2*7 + 1*1 + 0 + 0 + 0 + 3*3 + 5*7 + 8*1 = 70

inline void setRouting(Session& s, const char* account, const std::string& routing)
{
    Alias<GLBANK> b(s);
    b.Account = account;
    if (get(b, GLBK::KEYACCOUNT) != err::None)
        throw std::runtime_error(std::string("no bank for ") + account);
    b.RoutingNumber = routing;
    if (put(b) != err::None)
        throw std::runtime_error("the bank could not be saved");
}

// Employee `id` paid in full by direct deposit into an account of his bank.
inline void payByDirectDeposit(TestCompany& c, UShort id)
{
    Session& s = c.session();
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        throw std::runtime_error("no employee " + std::to_string(id));
    const auto bank = c.add(PRDDEP{.EMPLOYEEID = id, .BankName = "Credit Union", .Routing = bankRouting,
                                   .Account = "998877", .TYPE = "C"});
    e.DirectDeposit = e.DirectDepositFullAmt = 1;
    e.DirectDepAccountNumber = std::to_string(bank.RECORDID);
    put(e);
}

// An account's next check (or voucher) number as stored.
inline Decimal nextNumber(Session& s, const char* account, bool voucher = false)
{
    Alias<GLMASTER> g(s);
    g.Account = account;
    EXPECT_EQ(get(g, GLM::KEYACCOUNT), err::None);
    return voucher ? g.NextDepositNo.value() : g.NextCheckNo.value();
}

inline std::string activityOf(Session& s, const char* user)
{
    Alias<NETUSER> n(s);
    n.UserID = user;
    n.CompanyID = "DEMO";
    get(n, NET::KEYUSERCOMPANY);
    return clip(n.Activity.view());
}

// The transactions by paid status and check number, for "what is stamped".
struct Stamps {
    int unpaid = 0, printed = 0, paid = 0, numbered = 0;
    bool operator==(const Stamps&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Stamps& t)
{
    return o << "{unpaid " << t.unpaid << ", printed " << t.printed << ", paid " << t.paid << ", numbered "
             << t.numbered << "}";
}
inline Stamps stampsOf(Session& s)
{
    Stamps t;
    Alias<PRTRANS> a(s);
    setStored(On<PRTRANS>(a));
    while (next(a) == err::None) {
        (a.Paid == 0 ? t.unpaid : a.Paid == 2 ? t.printed : t.paid)++;
        t.numbered += !clip(a.CheckNo.view()).empty();
    }
    return t;
}
inline const Stamps nothingStamped{weekEmployees, 0, 0, 0};
inline const Stamps allPaid{0, 0, weekEmployees, weekEmployees};

// The week posted and waiting for checks, and the paycheck window's settings for it (the benchmark posts
// a larger company's week; the first three employees are named).
inline void seedPostedWeek(TestCompany& c, int employees = weekEmployees)
{
    testing::seedWeek(c, employees, 2);
    Session& s = c.session();
    c.clock().set(Date::fromYmd(2026, 1, 12));
    {
        Alias<GLFISCAL> f(s);
        f.FiscalPeriod = 1;
        get(f, GLF::KEYFISCALPERIODUP);
        f.StartDate = Date::fromYmd(2026, 1, 1);
        f.EndDate = Date::fromYmd(2026, 1, 31);
        put(f);
    }
    c.add(GLMASTER{.Account = "9999"});
    // The checking and direct-deposit cash accounts: a bank with a routing number and next numbers each.
    for (const char* account : {"1000", "1010"}) {
        c.add(GLMASTER{.Account = account, .NextCheckNo = Decimal(1001), .NextDepositNo = Decimal(7001)});
        c.add(GLBANK{.Account = account, .BankName = "First Valley Bank", .BankAccountNumber = "0012345678",
                     .RoutingNumber = bankRouting, .CheckFormat = "Default"});
    }
    {
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        next(sys);
        sys.PRChecking = "1000";
        sys.DDCashAccount = "1010";
        sys.PRCheckFormat = "Magnetic";
        put(sys);
    }
    const char* names[][2] = {{"Ann", "Lee"}, {"Bob", "Diaz"}, {"Cal", "Fox"}};
    for (int i = 1; i <= weekEmployees; ++i) {
        Alias<PREMP> e(s);
        e.EmployeeID = static_cast<UShort>(i);
        get(e, PRE::KEYEMPLOYEEID);
        e.FirstName = names[i - 1][0];
        e.LastName = names[i - 1][1];
        e.FullName = std::string(names[i - 1][1]) + ", " + names[i - 1][0];
        put(e);
    }
    c.add(USERFILE{.USERID = "JQ", .FirstName = "Jane", .LastName = "Quill", .PrintChecks = 1});
    c.add(USERFILE{.USERID = "KB", .FirstName = "Karl", .LastName = "Berg", .PrintChecks = 1});
    c.add(NETUSER{.UserID = "JQ", .CompanyID = "DEMO"});
    c.add(NETUSER{.UserID = "KB", .CompanyID = "DEMO"});
    postingGlobals(s).TAGQUE = {1};
    payrollGlobals(s).POSTTYPE = 1;
    POSTINGCONTROL(s);
    if (payrollGlobals(s).POSTTYPE != 99)
        throw std::runtime_error("the week could not be posted");
    payrollGlobals(s).POSTTYPE = 0;
}

// The window's settings as it leaves them for a run: period 1, the checking account "1000" and the cash
// account "1010" with their next numbers read as the window reads them (1001 and 7001 in a fresh company),
// every employee on the unpaid list (sort names in reverse, so that the pay list's order shows).
inline void openWindow(Session& s, int employees = weekEmployees)
{
    auto& m = checkModule(s);
    m = CheckModule{};
    m.POSTINGFP = 1;
    m.CHECKDATE = Date::fromYmd(2026, 1, 12);
    m.PRINTHEIGHT = "Normal";
    m.CHECKFORMAT = "Magnetic";
    m.checkingAccount = "1000";
    m.DDCASHACCOUNT = "1010";
    m.numbers.readChecks(s, m);
    m.numbers.readVouchers(s, m);
    for (int i = 1; i <= employees; ++i) {
        PaycheckRow row;
        row.EMPID = static_cast<std::uint16_t>(i);
        row.FULLNAME = "Employee " + std::to_string(i);
        row.SORTNAME = std::string(1, char('Z' - i % 26));
        m.unpaid.push_back(row);
    }
    postingGlobals(s).OFFSETDATE = Date::fromYmd(2026, 1, 12);
}

// A company folder with the posted week: a copy of one seeded once per process.
inline std::filesystem::path copyOfPostedWeek()
{
    struct Seeded {
        std::filesystem::path dir = TestCompany::makeFolder();
        Seeded()
        {
            TestCompany c(dir, false);
            c.session().currentFolder = dir;
            suiteSettings(c.session()).INIPATH = dir.string();
            seedPostedWeek(c);
        }
        ~Seeded()
        {
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    };
    static const Seeded seeded;
    const auto dir = TestCompany::makeFolder();
    std::filesystem::copy(seeded.dir, dir, std::filesystem::copy_options::recursive);
    return dir;
}

// A company with its posted week and the window open on it, the clerk signed on: a test's own, or one
// case's of a table.
struct RunCompany {
    TestCompany company{copyOfPostedWeek()};
    Session& x = company.session();
    CheckClerk jane{x, "JQ"};

    RunCompany()
    {
        x.currentFolder = company.folder();
        suiteSettings(x).INIPATH = company.folder().string();
        company.clock().set(Date::fromYmd(2026, 1, 12));
        openWindow(x);
    }
};

struct CheckRunTest : ::testing::Test {
    RunCompany run;
    TestCompany& c = run.company;
    Session& s = run.x;
    CheckClerk& clerk = run.jane;
};

} // namespace tespr
