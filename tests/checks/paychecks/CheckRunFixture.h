// What the check run's tests share: a company whose week of three employees the real posting service has
// posted gross to net (transactions waiting for checks), clerk "JQ" (Jane Quill) on company "DEMO" with
// the paycheck window's settings as it leaves them, and recording stand-ins for the print job, the paper
// prompts and the reprint window. The print job stamps each pay-list employee's transactions as the print
// record builder does (paid status 2, the next check number), so that the real posting service posts them.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "checks/paychecks/PaycheckWork.h"
#include "checks/paychecks/Paychecks.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/testing/TestCompany.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/CHECKLOG.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/NETUSER.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {

inline constexpr int weekEmployees = 3;

// What one print job saw when it was called.
struct PrintJob {
    Decimal mode;                 // DECIMALVARIABLE
    std::uint8_t preview = 0;     // PREVIEWCHECKS
    bool inTransaction = false;   // the run's transaction was open
    std::string account;          // ACCOUNTFIELD
    std::vector<std::uint16_t> employees;
};

// One clerk of the company and the stand-ins of her session's procedure table.
struct CheckClerk {
    Session& s;
    ScriptUi ui;
    std::vector<PrintJob> jobs;
    std::vector<std::string> papers;          // PAPERTOLOAD of each paper prompt
    std::multiset<std::string> cancelPaper;   // papers whose next prompt the clerk cancels
    int cancelJobs = 0;                       // print jobs the clerk cancels (the voucher prompt)
    std::function<void(Session&)> reprint;    // the reprint window's choice
    int reprints = 0;
    std::function<void()> whilePrinting;      // runs inside the print job, after the stamps

    CheckClerk(Session& session, std::string user) : s(session)
    {
        s.setUi(ui);
        s.USERID = std::move(user);
        s.COMPANYID = "DEMO";
        overrideProcedure(s, "PRINTCHECKSERVER@F", [this](Session& x, const std::vector<ExportValue>&) {
            printJob(x);
            return ExportValue{};
        });
        overrideProcedure(s, "SWAPPAPERWINDOW@F", [this](Session& x, const std::vector<ExportValue>&) {
            auto& m = checkModule(x);
            papers.push_back(m.PAPERTOLOAD);
            if (auto it = cancelPaper.find(m.PAPERTOLOAD); it != cancelPaper.end()) {
                cancelPaper.erase(it);
                m.CANCELCHECKRUN = 1;
            }
            return ExportValue{};
        });
        overrideProcedure(s, "CHECKREPRINTWINDOW@F", [this](Session& x, const std::vector<ExportValue>&) {
            ++reprints;
            if (reprint)
                reprint(x);
            return ExportValue{};
        });
    }

    // As the print record builder does: each pay-list employee's unpaid transactions get the next check
    // number and paid status 2, and the row the number it was given.
    void printJob(Session& x)
    {
        auto& m = checkModule(x);
        PrintJob job{x.DECIMALVARIABLE, m.PREVIEWCHECKS,
                     postingGlobals(x).checkRun && postingGlobals(x).checkRun->active(),
                     postingGlobals(x).ACCOUNTFIELD, {}};
        for (PaycheckRow& row : m.pay) {
            job.employees.push_back(row.EMPID);
            std::vector<Long> ids;
            eachRow(x, PRTR::KEYPAID, [&](const PRTRANS& t) { ids.push_back(t.TransID); }, Byte(0), row.EMPID);
            row.CHECKNO = m.FIRSTCHECK.toString();
            for (Long id : ids) {
                Alias<PRTRANS> t(x);
                t.TransID = id;
                ASSERT_EQ(get(t, PRTR::KEYTRANSID), err::None);
                t.Paid = 2;
                t.CheckNo = row.CHECKNO;
                t.CheckDate = m.CHECKDATE;
                ASSERT_EQ(put(t), err::None);
            }
            m.FIRSTCHECK += Decimal(1);
        }
        jobs.push_back(job);
        if (whilePrinting)
            whilePrinting();
        if (cancelJobs > 0) {
            --cancelJobs;
            m.CANCELCHECKRUN = 1;
        }
    }
};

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

// The week posted and waiting for checks, and the paycheck window's settings for it.
inline void seedPostedWeek(TestCompany& c)
{
    testing::seedWeek(c, weekEmployees, 2);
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
    c.add(GLMASTER{.Account = "1000"});
    c.add(USERFILE{.USERID = "JQ", .FirstName = "Jane", .LastName = "Quill", .PrintChecks = 1});
    c.add(USERFILE{.USERID = "KB", .FirstName = "Karl", .LastName = "Berg", .PrintChecks = 1});
    c.add(NETUSER{.UserID = "JQ", .CompanyID = "DEMO"});
    c.add(NETUSER{.UserID = "KB", .CompanyID = "DEMO"});
    postingGlobals(s).TAGQUE = {1};
    s.POSTTYPE = 1;
    POSTINGCONTROL(s);
    if (s.POSTTYPE != 99)
        throw std::runtime_error("the week could not be posted");
    s.POSTTYPE = 0;
}

// The window's settings as it leaves them for a run: period 1, the checking account "1000", checks from
// 1001, every employee on the unpaid list (sort names in reverse, so that the pay list's order shows).
inline void openWindow(Session& s)
{
    auto& m = checkModule(s);
    m = CheckModule{};
    m.POSTINGFP = 1;
    m.CHECKDATE = Date::fromYmd(2026, 1, 12);
    m.FIRSTCHECK = Decimal(1001);
    m.PRINTHEIGHT = "Normal";
    m.CHECKFORMAT = "Default";
    m.checkingAccount = "1000";
    m.DDCASHACCOUNT = "1010";
    for (int i = 1; i <= weekEmployees; ++i) {
        PaycheckRow row;
        row.EMPID = static_cast<std::uint16_t>(i);
        row.FULLNAME = "Employee " + std::to_string(i);
        row.SORTNAME = std::string(1, char('Z' - i));
        m.unpaid.push_back(row);
    }
    postingGlobals(s).OFFSETDATE = Date::fromYmd(2026, 1, 12);
}

// A company with its posted week and the window open on it, the clerk signed on: a test's own, or one
// case's of a table.
struct RunCompany {
    TestCompany company;
    Session& x = company.session();
    CheckClerk jane{x, "JQ"};

    RunCompany()
    {
        x.currentFolder = company.folder();
        suiteSettings(x).INIPATH = company.folder().string();
        seedPostedWeek(company);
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
