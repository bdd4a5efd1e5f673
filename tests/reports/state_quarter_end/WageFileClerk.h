// The clerk the state wage files' tests share: how their states' figures come into the quarter company,
// as clerks bring them in through the windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/support/CompanyDatabase.h"
#include "tests/support/PostedClerk.h"
#include "tests/support/QuarterCompany.h"

namespace tespr::testing::wagefile {

// A day as the database keeps it, for SQL.
inline std::string dayNumber(int y, int m, int d) { return std::to_string(Date::fromYmd(y, m, d).dayNumber()); }

// Cents as the forms take them.
inline std::string amountText(long long cents)
{
    const long long whole = cents < 0 ? -cents : cents;
    return std::string(cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." + (whole % 100 < 10 ? "0" : "") +
           std::to_string(whole % 100);
}

// A clerk who may see executives' pay, on a copy of the quarter company, who brings a state's figures in as
// clerks do: the state added in the state list and form, an employee's state row in the employee state
// form, the quarter's figures typed as reported figures in the state figures form (the posting keeps the
// calculated ones). The company's EIN and address belong to the suite's company record, which payroll only
// shows, so they are written to that row.
struct WageFileClerk : posted::PostedClerk {
    CompanyDatabase db{company.folder(), false};

    // Every employee of the quarter company hired without a Social Security number, which a wage file
    // must carry: each is typed in the employee form.
    WageFileClerk() : WageFileClerk(quarter::copyOfQuarterCompany()) {}
    // The same on a copy of a company made from the quarter company (tests/support/StateWithoutRow.h).
    explicit WageFileClerk(std::filesystem::path copy) : PostedClerk(std::move(copy))
    {
        userRights(s).EXECPR = 1;
        for (auto [id, ssn] : ssns)
            editEmployee(id, [ssn = ssn](ScriptUi::Visit& v) { v.choose("?CURRENTTAB", "&Personal").type("?PRE:SSN", ssn); });
    }
    static constexpr std::pair<std::uint16_t, const char*> ssns[] = {{quarter::hourlyCalifornia, "123-45-6789"},
                                                                     {quarter::salariedCalifornia, "234-56-7890"},
                                                                     {quarter::salariedOregon, "345-67-8901"},
                                                                     {quarter::hourlyOregon, "456-78-9012"}};

    void companyIdentity(const std::function<void(SYSTEMS&)>& set)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.FedTaxID = "12-3456789";
        set(sys);
        ASSERT_EQ(put(sys), err::None);
    }

    // A state of the wage file; its withholding is no part of it, so none is calculated.
    void addState(const char* id, const char* taxId, const char* unemploymentRate)
    {
        ui.on("BrowsePRState").press("&Add").press("Close");
        ui.on("UpdatePRState")
            .choose("?PRS:StateID", id)
            .choose("?PRS:Tax", "0")
            .type("?PRS:TaxID", taxId)
            .choose("?Sheet", "Unemployment && Disability")
            .type("?PRS:UnempEmployerRate", unemploymentRate)
            .press("&OK");
        callProcedure(s, "BROWSEPRSTATE@F");
        ui.done();
    }

    void loadEmployee(std::uint16_t id)
    {
        s.buffer<PREMP>().EmployeeID = id;
        ASSERT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
    }

    void editEmployee(std::uint16_t id, const std::function<void(ScriptUi::Visit&)>& edit)
    {
        loadEmployee(id);
        auto& v = ui.on("UpdatePREmp");
        edit(v);
        v.press("?OK");
        s.GLOBALREQUEST = ChangeRecord;
        callProcedure(s, "UPDATEPREMP@F");
        ui.done();
        ASSERT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    }

    // The employee's reported state gross (and unemployment wages, when given) of a quarter of 2025 in his
    // figures of the state, his state row and his year row added first when he has none.
    void reportQuarter(std::uint16_t id, const char* state, int quarterOfYear, long long gross,
                       std::optional<long long> unemployment = std::nullopt)
    {
        auto& PRES = s.buffer<PREMPS>();
        if (!exists(s, PRES::KEYEMPLOYEESTATE, UShort(id), Str<2>(state))) {
            loadEmployee(id);
            clear(On<PREMPS>(s));
            PRES.EmployeeID = id;
            ui.on("UpdatePREmployeeStateTax").type("?PRES:StateID", state).press("?OK");
            s.GLOBALREQUEST = InsertRecord;
            callProcedure(s, "UpdatePREmployeeStateTax");
            ui.done();
            ASSERT_EQ(s.GLOBALRESPONSE, RequestCompleted);
        }
        PRES.EmployeeID = id;
        PRES.StateID = state;
        ASSERT_EQ(get(s, PRES::KEYEMPLOYEESTATE), err::None);
        loadEmployee(id);
        auto& PRPS = s.buffer<PRPRIORS>();
        PRPS.EmployeeID = id;
        PRPS.StateID = state;
        PRPS.EarningsYear = 2025;
        const bool have = get(s, PRPS::KEYEMPLOYEESTATEYEAR) == err::None;
        auto& form = ui.on("UpdatePRPriorS");
        if (!have)
            form.type("?EarningsYear", "2025");
        const std::string q = "?PRPS:Q" + std::to_string(quarterOfYear);
        form.type(q + "StateGrossUser", amountText(gross));
        if (unemployment)
            form.type(q + "UnemploymentWagesUser", amountText(*unemployment));
        form.press("OK");
        s.GLOBALREQUEST = have ? ChangeRecord : InsertRecord;
        callProcedure(s, "UPDATEPRPRIORS@F");
        ui.done();
        ASSERT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    }

    // What the employee's paid checks of the quarter company's quarter hold in a column of PRTRANS, in
    // cents (the void and its reversal together nothing).
    long long paidInQuarter(std::uint16_t id, const char* column)
    {
        return db.numbers(std::string("SELECT COALESCE(SUM(") + column + "), 0) FROM PRTRANS WHERE Paid = 1 AND "
                          "EmployeeID = " + std::to_string(id) + " AND CheckDate BETWEEN " + dayNumber(2025, 1, 1) +
                          " AND " + dayNumber(2025, 3, 31))[0][0];
    }

    // The employee made an executive and the right to see executives' payroll taken away: a government
    // file cannot leave him out, so the writer is to refuse the whole file (expectExecutiveRefusal).
    void hideExecutive(std::uint16_t id)
    {
        editEmployee(id, [](ScriptUi::Visit& v) { v.choose("?CURRENTTAB", "&Personal").choose("?PRE:EXECUTIVE", "1"); });
        userRights(s).EXECPR = 0;
    }
    void expectExecutiveRefusal()
    {
        ui.expectMessage("Executive Payroll", "This file would report executive payroll records, which you are not allowed "
                                              "to see.|No file was written.");
    }
};

} // namespace tespr::testing::wagefile
