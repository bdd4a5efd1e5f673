// What the stub reprint's tests share: the posted week of the check run's tests printed and posted by the
// real check run (Bob Diaz check 1001, Ann Lee 1002, Cal Fox paid by direct deposit, voucher DD7001, all
// dated 12 January 2026), and two more of Ann's checks posted earlier: one on 5 January 2026 with premium
// hours and one on 29 December 2025. Clerk JQ may see wages; KB may not.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "checks/stubs/Stubs.h"
#include "reports/definitions/Definitions.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRCPRINT.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTDED.h"
#include "tests/checks/paychecks/CheckRunFixture.h"

namespace tespr {

// Ann's earlier checks: a copy of her paid check with other numbers, dates and hours, and its deductions.
inline void postEarlierCheck(Session& s, const PRTRANS& paid, const char* number, Date date, int premiumHours,
                             const char* scale)
{
    const Decimal k = Decimal(std::string_view(scale));
    Alias<PRTRANS> t(s);
    t = paid;
    t.TransID = paid.TransID + 100 + premiumHours;
    t.CheckNo = number;
    t.CheckDate = date;
    t.PeriodEndDate = date - 2;
    t.PremiumHours = Decimal(premiumHours);
    for (auto* f : {&t.GrossPay, &t.NetPay, &t.Federal, &t.SSWithheld, &t.MCWithheld, &t.State, &t.SDIWithheld})
        *f = (Decimal(*f) * k).round(2);
    if (add(t) != err::None)
        throw std::runtime_error("an earlier check could not be added");
    std::vector<PRTDED> deductions;
    for (auto& d : walk(s, PRTRD::KEYTRANSID).where(&PRTDED::TransID, Condition::Eq, paid.TransID))
        deductions.push_back(d);
    for (PRTDED d : deductions) {
        Alias<PRTDED> row(s);
        row = d;
        row.TransID = t.TransID;
        row.AMOUNT = (Decimal(d.AMOUNT) * k).round(2);
        add(row);
    }
}

inline std::filesystem::path copyOfPaidWeek()
{
    struct Seeded {
        std::filesystem::path dir = copyOfPostedWeek();
        Seeded()
        {
            TestCompany c(dir, false);
            Session& s = c.session();
            s.currentFolder = dir;
            suiteSettings(s).INIPATH = dir.string();
            c.clock().set(Date::fromYmd(2026, 1, 12));
            openWindow(s);
            CheckClerk jane(s, "JQ");
            payByDirectDeposit(c, 3);
            checkModule(s) = {};
            jane.ui.on("PaycheckOptions").press("?PRINT");
            jane.ui.on("SwapPaperWindow").press("?CONTINUE");
            jane.ui.on("DDepPaperWindow").press("?CONTINUE");
            jane.ui.expectMessage("Paycheck Printing", "Did all checks print properly?", 1);
            jane.ui.on("SwapPaperWindow").press("?CONTINUE");
            PaycheckOptions(s);
            PRTRANS ann{};
            for (auto& t : walk<PRTRANS>(s, PRTR::KEYTRANSID))
                if (t.EmployeeID == 1)
                    ann = t;
            if (ann.Paid != 1)
                throw std::runtime_error("the week was not paid");
            postEarlierCheck(s, ann, "0990", Date::fromYmd(2026, 1, 5), 2, "0.5");
            postEarlierCheck(s, ann, "0980", Date::fromYmd(2025, 12, 29), 3, "0.75");
            for (const char* user : {"JQ", "KB"}) {
                Alias<USERFILE> u(s);
                u.USERID = user;
                get(u, USR::KEYUSERID);
                u.ViewPayAmounts = std::string(user) == "JQ" ? 1 : 0;
                put(u);
            }
            checkModule(s) = {};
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

struct PaidWeek : ::testing::Test {
    TestCompany c{copyOfPaidWeek()};
    Session& s = c.session();
    CheckClerk jane{s, "JQ"};
    ScriptUi& ui = jane.ui;

    PaidWeek()
    {
        s.currentFolder = c.folder();
        suiteSettings(s).INIPATH = c.folder().string();
        c.clock().set(Date::fromYmd(2026, 3, 2));
    }

    // A saved definition of the reprint, as the form leaves it; `edit` sets its limits.
    std::uint32_t definition(const std::function<void(PRLIMITS&)>& edit = {})
    {
        Alias<PRLIMITS> d(s);
        clear(On<PRLIMITS>(d));
        d.Report = "Print Pay Stubs";
        d.ReportTitle = "Stub reprint";
        d.USERID = "JQ";
        if (edit)
            edit(d);
        if (add(d) != err::None)
            throw std::runtime_error("the definition could not be added");
        return d.LimitID;
    }
    void listMember(std::uint32_t limitId, long employee)
    {
        c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = limitId, .ListName = "EmployeeID",
                      .NumericValue = static_cast<Long>(employee)});
    }
    void print(std::uint32_t limitId)
    {
        s.REPORTFILTER = std::to_string(limitId);
        PrintPayStubs(s);
    }
    std::vector<PRCPRINT> records()
    {
        std::vector<PRCPRINT> out;
        for (auto& r : walkPrintJob(s))
            out.push_back(r);
        return out;
    }
    std::vector<PRTRANS> checksOf(int employee)
    {
        std::vector<PRTRANS> out;
        for (auto& t : walk(s, PRTR::KEYEMPLOYEEID).where(&PRTRANS::EmployeeID, Condition::Eq, UShort(employee)))
            out.push_back(t);
        return out;
    }
};

} // namespace tespr
