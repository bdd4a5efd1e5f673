// A clerk's session on a fresh copy of the posted company (PostedCompany.h): clerk DEM signed on, her
// scripted screen, a recording printer, the clock on the day of the second check run; and the posted rows
// read back, so that a test finds them by what they are and sums them itself.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/PostedCompany.h"

namespace tespr::testing::posted {

struct PostedClerk {
    TestCompany company;
    Session& s = company.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    PostedClerk() : PostedClerk(copyOfPostedCompany()) {}
    // The same clerk on another copy of a made company (the reporting company, tests/support/ReportingCompany.h).
    explicit PostedClerk(std::filesystem::path copy) : company(std::move(copy))
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        s.setUi(ui);
        s.USERID = clerkUser;
        s.currentFolder = company.folder();
        suiteSettings(s).INIPATH = company.folder().string();
        report::setPrinter(s, printer);
        company.clock().set(Date::fromYmd(firstRunYear, firstRunMonth, secondRunDay));
    }

    // Another clerk of the company (a user row: set-up, not posted pay), who may see pay or not.
    void addClerk(const char* user, bool seesPay)
    {
        company.add(USERFILE{.USERID = user, .FirstName = "Karl", .LastName = "Berg", .PrintChecks = 1,
                             .ViewPayAmounts = static_cast<Byte>(seesPay ? 1 : 0)});
    }
    void seePay(const char* user, bool on)
    {
        Alias<USERFILE> u(s);
        u.USERID = user;
        if (get(u, USR::KEYUSERID) != err::None)
            throw std::runtime_error(std::string("no user ") + user);
        u.ViewPayAmounts = on ? 1 : 0;
        put(u);
    }
};

// Every posted transaction, in transaction order.
inline std::vector<PRTRANS> postedRows(Session& s)
{
    std::vector<PRTRANS> out;
    for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
        out.push_back(t);
    return out;
}

// The posted checks that `keep` chooses.
template <class Pred>
std::vector<PRTRANS> postedRows(Session& s, Pred keep)
{
    auto all = postedRows(s);
    all.erase(std::remove_if(all.begin(), all.end(), [&](const PRTRANS& t) { return !keep(t); }), all.end());
    return all;
}

inline std::vector<PRTRANS> checksOf(Session& s, std::uint16_t employee)
{
    return postedRows(s, [&](const PRTRANS& t) { return t.EmployeeID == employee; });
}

inline std::string checkNumber(const PRTRANS& t) { return clip(t.CheckNo.view()); }

// A voucher of a check run: the carpenter is paid by direct deposit in both runs, so her checks other than
// the handwritten one are the runs' vouchers (the company numbers vouchers as checks, without a prefix).
inline bool isVoucher(const PRTRANS& t) { return t.EmployeeID == carpenter && checkNumber(t) != handCheckNumber; }

inline PREMP employeeRow(Session& s, std::uint16_t id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = id;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None)
        throw std::runtime_error("no employee " + std::to_string(id));
    return e;
}

inline std::string fullName(Session& s, std::uint16_t id) { return clip(employeeRow(s, id).FullName.view()); }

} // namespace tespr::testing::posted
