// The tax-forms export of pay the real posting service posted and paid: a worker in a state with an
// employer disability rate, whose check's lines carry the employer's disability, gets one "state
// disability, company" item per line. The data file is read back with the record layout of the published
// format below, not with the writer's code.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "interfaces/taxforms/TaxForms.h"
#include "platform/runtime/Strings.h"
#include "platform/window/ScriptUi.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/interfaces/taxforms/TaxFormsClerk.h"
#include "tests/suite/posting/PayFixture.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;
using testing::d;

// The state item record of the data file: 13 tab-separated fields.
enum Esi { Kind, State, CheckDate, Code, Wage, WageAgain, Further, Tax, Empty9, Empty10, Empty11, Empty12, PeriodEnd };
constexpr std::size_t esiFields = 13;
// The item code record: 8 fields.
enum Pim { PimKind, Description, PimCode, ItemText, TaxCode, PimState, Flag, Account };
constexpr std::size_t pimFields = 8;

std::vector<std::vector<std::string>> records(const fs::path& file, const std::string& kind)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<std::vector<std::string>> out;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> f;
        std::size_t at = 0;
        for (std::size_t tab; (tab = line.find('\t', at)) != std::string::npos; at = tab + 1)
            f.push_back(line.substr(at, tab - at));
        f.push_back(line.substr(at));
        if (f[0] == kind)
            out.push_back(f);
    }
    return out;
}

// Two places, no grouping; empty for zero (the format's amount fields).
std::string amount(const Decimal& v)
{
    if (v.isZero())
        return {};
    const long long cents = (v * Decimal(100)).round(0).toInt();
    const long long whole = cents < 0 ? -cents : cents;
    char text[32];
    std::snprintf(text, sizeof text, "%s%lld.%02lld", cents < 0 ? "-" : "", whole / 100, whole % 100);
    return text;
}

const Date weekEnd = Date::fromYmd(2026, 1, 10);
const Date checkDate = Date::fromYmd(2026, 1, 12);

struct AatrixExportPosted : ::testing::Test, TaxFormsClerk {
    AatrixExportPosted()
    {
        testing::openJanuary(c, [](SYSTEMS& sys) {
            sys.COMPANYNAME = "Shore Builders";
            sys.FedTaxID = "22-1234567";
            sys.PRChecking = "1000";
        });
        PRBATCH b{};
        b.BatchID = 1;
        c.add(b);

        // Employee disability 0.23 %, employer 0.70 %, on the first 165,400.00 of a year; no income tax.
        PRSTATE nj{};
        nj.StateID = "NJ";
        nj.SDIRate = d("0.23");
        nj.SDIEMPLRRATE = d("0.70");
        nj.SDIWageLimit = d("165400");
        c.add(nj);

        PREMP e{};
        e.EmployeeID = 5;
        e.FirstName = "Nia";
        e.LastName = "Shore";
        e.FullName = "Nia Shore";
        e.Status = 1;
        e.TaxTable = 1;
        e.W4Year = 2020;
        e.FICA = 1;
        e.PayPeriods = 52;
        e.TaxState = "NJ";
        e.DefaultAccount = "5000";
        c.add(e);
        PRTIMHD h{};
        h.EmployeeID = 5;
        h.BatchID = "1";
        h.ENDDATE = weekEnd;
        h.TimesheetID = 51;
        h.TYPE = "T";
        c.add(h);
        // A day of framing (8 hours at 30.00) and a taxable bonus of 120.00.
        PRTIMDET framing{};
        framing.TIMESHEETID = 51;
        framing.EMPLOYEEID = 5;
        framing.RecordType = 1;
        framing.DETAILTYPE = "G/L Account";
        framing.GLAccount = "5000";
        framing.Description = "Framing";
        framing.REGHOURS = d("8");
        framing.REGRATE = 30;
        framing.Date_ = weekEnd;
        c.add(framing);
        PRTIMDET bonus = framing;
        bonus.RecordType = 3;
        bonus.Description = "Bonus";
        bonus.REGHOURS = Decimal();
        bonus.REGRATE = 0;
        bonus.AMOUNT = d("120");
        c.add(bonus);
    }

    void postAndPay()
    {
        postingGlobals(s).TAGQUE = {1};
        payrollGlobals(s).POSTTYPE = 1;
        POSTINGCONTROL(s);
        ASSERT_EQ(payrollGlobals(s).POSTTYPE, 99);
        // The check run's share: the check stamped with its number and date; then its posting pays it.
        Transaction run(*s.database());
        ASSERT_EQ(run.begin(checkRunFiles()), err::None);
        Alias<PRTRANS> t(s);
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        ASSERT_EQ(next(t), err::None);
        t.Paid = 2;
        t.CheckNo = "4001";
        t.CheckDate = checkDate;
        ASSERT_EQ(put(t), err::None);
        ASSERT_EQ(testing::postStampedChecks(s, run), 99);
    }

    std::vector<PRDETAIL> postedLines()
    {
        std::vector<PRDETAIL> out;
        Alias<PRDETAIL> l(s);
        set(l.fileBuffer(), PRDET::KEYTRANSID.index);
        while (next(l) == err::None)
            out.push_back(l);
        return out;
    }
};

TEST_F(AatrixExportPosted, EachPostedLineGivesItsEmployerDisabilityAsTheCompanyDisabilityItem)
{
    ASSERT_NO_FATAL_FAILURE(postAndPay());
    // 360.00 of pay, all under the base: employer 0.70 % = 2.52, parted by pay: 240/360 of it is 1.68 on
    // the framing, the 0.84 left on the bonus.
    const auto lines = postedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].SDIEmplr, d("1.68"));
    EXPECT_EQ(lines[1].SDIEmplr, d("0.84"));

    ui.expectMessage("Aatrix Form is Unavailable",
                     "Aatrix Software must be installed correctly to view this form.|Notepad will display the "
                     "data in the proper Aatrix format.");
    s.buffer<PRLIMITS>() = c.add(PRLIMITS{.Report = "Aatrix", .AccountFrom = "One Quarter", .JobFrom = "1st Quarter",
                                          .FPFROM = 2026, .StateID = "NJ", .REPORTTYPE = "S", .NameFrom = "NJ927"});
    AatrixExport(s);
    ui.done();

    const fs::path file = data / "AtrxData.auf";
    // New Jersey's company disability item carries the forms program's own code 1096; its PIM line once.
    std::vector<std::vector<std::string>> items;
    for (auto& r : records(file, "ESI")) {
        ASSERT_EQ(r.size(), esiFields);
        if (r[Code] == "1096")
            items.push_back(r);
    }
    ASSERT_EQ(items.size(), lines.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto& r = items[i];
        const PRDETAIL& l = lines[i];
        EXPECT_EQ(r[State], "NJ");
        EXPECT_EQ(r[CheckDate], "01/12/2026");
        EXPECT_EQ(r[Wage], amount(l.Amount));
        EXPECT_EQ(r[WageAgain], amount(l.Amount));
        EXPECT_EQ(r[Further], amount(l.SDIGross));
        EXPECT_EQ(r[Tax], amount(l.SDIEmplr));
        for (int f : {Empty9, Empty10, Empty11, Empty12})
            EXPECT_EQ(r[f], "");
        EXPECT_EQ(r[PeriodEnd], "01/10/2026");
    }
    EXPECT_EQ(items[0][Tax], "1.68");
    EXPECT_EQ(items[1][Wage], "120.00");
    EXPECT_EQ(items[1][Tax], "0.84");

    std::vector<std::vector<std::string>> pims;
    for (auto& r : records(file, "PIM")) {
        ASSERT_EQ(r.size(), pimFields);
        if (r[PimCode] == "1096")
            pims.push_back(r);
    }
    ASSERT_EQ(pims.size(), 1u);
    EXPECT_EQ(pims[0][Description], "NJ State Disability Ins Co");
    EXPECT_EQ(pims[0][ItemText], "Framing");
    EXPECT_EQ(pims[0][TaxCode], "1096");
    EXPECT_EQ(pims[0][PimState], "NJ");
    EXPECT_EQ(pims[0][Flag], "F");
    EXPECT_EQ(pims[0][Account], "");
}

} // namespace
} // namespace tespr
