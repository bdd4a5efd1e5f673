// The form of a profit-sharing definition on the definitions frame: the readability bars, which jobs print
// (unpaid, paid), the managers who share in job profits (each edited in the rate-table form and written at
// once), and which of the job's fifteen user fields hold the costs, bill dates, approval, payment and check.
#include <algorithm>
#include <array>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "reports/commission/Commission.h"
#include "reports/commission/CommissionForms.h"
#include "suite/tesdata/JCLIMITS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/USERDEF.h"

namespace tespr {

namespace profitshareform {

// "n  prompt": the number keeps entries apart where prompts are blank or alike.
std::vector<std::string> userFieldChoices(Session& s)
{
    Alias<USERDEF> u(s);
    u.File = "JCHeader";
    const bool found = get(u, USD::KEYFILE) == err::None;
    const Str<40>* prompts[15] = {&u.U1, &u.U2, &u.U3, &u.U4, &u.U5, &u.U6, &u.U7, &u.U8,
                                  &u.U9, &u.U10, &u.U11, &u.U12, &u.U13, &u.U14, &u.U15};
    std::vector<std::string> out{""};
    for (int n = 1; n <= 15; ++n)
        out.push_back(clip(std::to_string(n) + "  " + (found ? cutTo(clip(prompts[n - 1]->view()), 30) : std::string())));
    return out;
}

} // namespace profitshareform

std::vector<JCLIMITS> profitShareManagers(Session& s, ULong limitId)
{
    std::vector<JCLIMITS> out;
    for (auto& row : walk(s, JCL::KEYREPORT)
                         .where(&JCLIMITS::Report, Condition::Eq, std::string(kProfitShareDetail))
                         .where(&JCLIMITS::BillingType, Condition::Eq, static_cast<Long>(limitId)))
        out.push_back(row);
    return out;
}

void UpdateCommissionProfitShareReport(Session& s)
{
    using namespace profitshareform;
    auto& PRLIM = s.buffer<PRLIMITS>();
    const int request = s.GLOBALREQUEST;
    DefinitionForm f(s, profitShareFamily());
    Window& w = f.window();
    f.remembers({"?PRLIM:ReportTitle"});

    auto& options = f.group("Report Options", "?OptionsGroup");
    w.inside(&options);
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    const auto showColour = barColourBox(f, PRLIM);
    f.check("?PRLIM:INCLUDEFRINGES", "Include Unpaid", PRLIM.INCLUDEFRINGES);
    f.check("?PRLIM:INCLUDEOTHER", "Include Paid", PRLIM.INCLUDEOTHER);
    w.inside(nullptr);

    // The managers, as the rate-table form keeps them.
    auto& employees = f.group("Employees", "?EmployeesGroup");
    w.inside(&employees);
    ListRows managers(f, "?ManagerList", {{.header = "ID", .picture = "@n06"}, {.header = "Name"}});
    std::vector<JCLIMITS> rows;
    auto refresh = [&] {
        rows = profitShareManagers(s, PRLIM.LimitID);
        managers.clear();
        for (const JCLIMITS& r : rows)
            managers.add({.values = {std::int64_t(r.MANAGERID), clip(r.MANAGER.view())}});
        managers.show();
    };
    auto edit = [&](int managerRequest) {
        if (request == ViewRecord || f.locked())
            return;
        if (managerRequest != InsertRecord) {
            const auto at = managers.selected();
            if (!at)
                return;
            s.buffer<JCLIMITS>() = rows[*at];
        }
        s.GLOBALREQUEST = managerRequest;
        UpdateCommissionProfitShareDetail(s);
        if (s.GLOBALRESPONSE == RequestCompleted)
            refresh();
    };
    f.button("?InsertManager", "&Insert", [&] { edit(InsertRecord); });
    f.button("?ChangeManager", "&Change", [&] { edit(ChangeRecord); });
    f.button("?DeleteManager", "&Delete", [&] { edit(DeleteRecord); });
    managers.control().alert({Key::MouseLeft2});
    f.before(EventKind::AlertKey, "?ManagerList", [&](const UiEvent& e) {
        if (e.key != Key::MouseLeft2)
            return Proceed;
        edit(ChangeRecord);
        return Refuse;
    });
    for (const char* u : {"?InsertManager", "?ChangeManager", "?DeleteManager"})
        w.control(u).disable(request == ViewRecord);
    w.inside(nullptr);

    // Which job user field holds each of the seven values the report reads (0: none).
    auto& pickers = f.group("Select which User Defined fields are used for the following", "?UserFieldGroup");
    w.inside(&pickers);
    const std::vector<std::string> choices = userFieldChoices(s);
    struct Picker {
        const char *use, *prompt;
        Byte PRLIMITS::*field;
    };
    const std::array<Picker, 7> seven{{{"?JobCosts", "User Supplied Job Costs", &PRLIMITS::LABOR},
                                       {"?FinalBillDate", "Final Bill Date", &PRLIMITS::MATERIAL},
                                       {"?FinalBillReceived", "Final Bill Received Date", &PRLIMITS::SUBCONTRACT},
                                       {"?Approval", "Approval", &PRLIMITS::EQUIPMENT},
                                       {"?ApprovalDate", "Approval Date", &PRLIMITS::GENERAL},
                                       {"?DatePaid", "Date Paid", &PRLIMITS::BURDEN},
                                       {"?CheckNumber", "Check Number", &PRLIMITS::QUARTER}}};
    std::array<std::string, 7> chosen{};
    for (std::size_t i = 0; i < seven.size(); ++i) {
        f.prompt(seven[i].prompt, std::string(seven[i].use) + ":Prompt");
        // A new definition's choices are made once it is saved, as the stored ones are shown.
        f.dropList(seven[i].use, chosen[i], request == ChangeRecord ? choices : std::vector<std::string>{""});
        const Byte stored = PRLIM.*seven[i].field;
        if (request == ChangeRecord && stored >= 1 && stored <= 15)
            chosen[i] = choices[stored];
    }
    w.inside(nullptr);
    f.beforeWrite([&] {
        for (std::size_t i = 0; i < seven.size(); ++i) {
            const auto at = std::find(choices.begin(), choices.end(), chosen[i]);
            PRLIM.*seven[i].field = at == choices.end() || chosen[i].empty() ? 0 : Byte(at - choices.begin());
        }
        return Proceed;
    });

    f.onApply([&] {
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = 14155735;
        showColour();
        refresh();
    });
    f.run();
}

} // namespace tespr
