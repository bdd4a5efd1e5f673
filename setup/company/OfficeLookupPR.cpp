// "Accrual Distribution Setup": one distribution value chosen as "Distribute", a ledger account, or a job
// cost code with its cost type. The value comes in and goes out as an argument, so that two windows never
// share it.
#include <algorithm>
#include <string_view>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "setup/company/CompanySetup.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace {

constexpr std::string_view costTypeLetters = "LMSEGB";
constexpr std::size_t costCodeDescriptionShown = 60;

} // namespace

std::string OfficeLookupPR(Session& s, AccrualLookupKind kind, const std::string& value)
{
    const std::size_t at = static_cast<std::size_t>(std::max(payrollGlobals(s).COSTCODELEN, 0));
    const std::string given = clip(value);
    // "D" Distribute, "G" G/L Account, "J" Job Cost Code: the type the value came in as.
    std::string type = "G";
    std::string costType = "L";
    std::string code;
    if (given.empty() || given == "Distribute") {
        type = "D";
    } else if (value.size() > at && costTypeLetters.find(value[at]) != std::string_view::npos) {
        type = "J";
        costType = std::string(1, value[at]);
        code = clip(value.substr(0, at));
    }
    switch (kind) {
    case AccrualLookupKind::SpecialPayAccount:
        type = "G";
        break;
    case AccrualLookupKind::SpecialPayCostCode:
        type = "J";
        break;
    default:
        break;
    }

    WindowManager w(s, "OfficeLookupPR", "Accrual Distribution Setup");
    w.option("?DistributionType", "Distribution Type", type,
             {{"Distribute", "D"}, {"G/L Account", "G"}, {"Job Cost Code", "J"}});
    ListRows accounts(w, "?AccountList", {{.header = "Account"}, {.header = "Description"}});
    for (auto& r : walk<GLMASTER>(s, GLM::KEYACCOUNT))
        accounts.add({.values = {clip(r.Account.str()), clip(r.Description.str())}});
    ListRows costCodes(w, "?CostCodeList", {{.header = "Cost Code"}, {.header = "Description"}});
    for (auto& r : walk<JCCODE>(s, JCD::KEYCOSTCODE)) {
        const std::string description = clip(cutTo(r.DESCRIPTION.view(), costCodeDescriptionShown));
        costCodes.add({.values = {clip(r.COSTCODE.str()), description}});
    }
    w.option("?CostType", "Cost Type", costType,
             {{"Labor", "L"}, {"General", "G"}, {"Material", "M"}, {"Burden", "B"}, {"Subcontract", "S"},
              {"Equipment", "E"}});

    auto& win = w.window();
    const bool ledgerOnly = kind == AccrualLookupKind::SpecialPayAccount;
    const bool costCodeOnly = kind == AccrualLookupKind::SpecialPayCostCode;
    win.control("?DistributionType:D").hide(ledgerOnly || costCodeOnly);
    win.control("?DistributionType:G").hide(costCodeOnly);
    win.control("?DistributionType:J").hide(kind == AccrualLookupKind::Ledger || ledgerOnly);

    // The incoming account or code is highlighted; the first row when it is not listed.
    auto highlight = [](ListRows& list, const std::string& wanted) {
        list.show();
        for (std::size_t n = 0; n < list.size(); ++n)
            if (std::get<std::string>(list.row(n).values[0]) == wanted) {
                list.select(n);
                return;
            }
        list.selectFirst();
    };
    highlight(accounts, type == "G" ? given : std::string());
    highlight(costCodes, type == "J" ? code : std::string());

    auto showType = [&] {
        accounts.control().hide(type != "G");
        costCodes.control().hide(type != "J");
        win.control("?CostType").hide(type != "J");
    };
    showType();
    w.after(EventKind::Accepted, "?DistributionType", [&](const UiEvent&) {
        showType();
        return Proceed;
    });

    std::string chosen = value;
    w.button("?OK", "OK", [&] {
        if (type == "D") {
            chosen = "Distribute";
        } else {
            auto& list = type == "G" ? accounts : costCodes;
            if (auto n = list.selected()) {
                chosen = std::get<std::string>(list.row(*n).values[0]);
                if (type == "J")
                    chosen += costType;
            }
        }
        w.close(RequestCompleted);
    });
    w.button("?Cancel", "Cancel");
    win.select("?DistributionType");
    return w.run() == RequestCompleted ? chosen : value;
}

} // namespace tespr
