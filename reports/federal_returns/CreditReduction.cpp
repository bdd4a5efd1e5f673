// The credit reduction states of Schedule A: their fixed rows, their keys in section "940" and the window
// that edits one state's FUTA wages. The window works on a copy of the row and writes it back on OK only,
// so that Cancel leaves the row as it was.
#include "reports/federal_returns/CreditReduction.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "setup/taxtables/TaxTables.h"

namespace tespr {

namespace {

constexpr std::string_view stateOrder[creditReductionStates] = {
    "AK", "AL", "AR", "AZ", "CA", "CO", "CT", "DC", "DE", "FL", "GA", "HI", "IA", "ID", "IL", "IN", "KS", "KY",
    "LA", "MA", "MD", "ME", "MI", "MN", "MO", "MS", "MT", "NC", "ND", "NE", "NH", "NJ", "NM", "NV", "NY", "OH",
    "OK", "OR", "PA", "RI", "SC", "SD", "TN", "TX", "UT", "VA", "VT", "WA", "WI", "WV", "WY", "PR", "VI"};

std::int32_t iconOf(std::uint8_t tagged) { return tagged == 1 ? 2 : 1; }

// The amount of `text` when it is a plain number, blanks around allowed.
std::optional<Decimal> number(std::string_view text) { return Decimal::parse(text); }

std::vector<std::string_view> barParts(std::string_view text)
{
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t bar = text.find('|', from);
        parts.push_back(text.substr(from, bar == std::string_view::npos ? std::string_view::npos : bar - from));
        if (bar == std::string_view::npos)
            return parts;
        from = bar + 1;
    }
}

} // namespace

CreditReductionRows creditReductionRows()
{
    CreditReductionRows rows;
    for (std::size_t i = 0; i < creditReductionStates; ++i)
        rows[i].RQSTATEID = stateOrder[i];
    rows.back().RQREDUCTIONRATE = Decimal("0.021");
    return rows;
}

std::string creditReductionStateName(std::string_view stateId)
{
    // The rows' states are among the first of the state form's names; the Virgin Islands have none there.
    return stateNameOf(stateId);
}

Decimal totalCreditReduction(const CreditReductionRows& rows)
{
    Decimal total;
    for (auto& r : rows)
        total += r.RQREDUCTIONAMOUNT.value();
    return total;
}

std::vector<std::pair<std::string, std::string>> creditReductionKeys(const CreditReductionRows& rows)
{
    std::vector<std::pair<std::string, std::string>> keys;
    for (auto& r : rows)
        keys.emplace_back(std::string(r.RQSTATEID.view()),
                          std::to_string(r.RQTAGGED) + "|" + r.RQTAXABLEWAGES.value().normalized().toString() + "|" +
                              r.RQREDUCTIONRATE.value().normalized().toString() + "|" +
                              r.RQREDUCTIONAMOUNT.value().normalized().toString());
    return keys;
}

Decimal restoreCreditReductionRows(const std::map<std::string, std::string>& section940, CreditReductionRows& rows)
{
    Decimal total;
    for (auto& r : rows) {
        auto found = section940.find(upper(r.RQSTATEID.view()));
        if (found == section940.end() || found->second.empty())
            continue;
        // Four numbers between three bars; anything else is no saved row. The credit reduction is the whole
        // rest of the value, however many digits it has.
        const auto parts = barParts(found->second);
        if (parts.size() != 4)
            continue;
        const auto tagged = number(parts[0]), wages = number(parts[1]), rate = number(parts[2]),
                   amount = number(parts[3]);
        if (!tagged || !wages || !rate || !amount)
            continue;
        r.RQTAGGED = *tagged == Decimal(1) ? 1 : 0;
        r.RQTAGGEDICON = iconOf(r.RQTAGGED);
        r.RQTAXABLEWAGES = *wages;
        r.RQREDUCTIONRATE = *rate;
        r.RQREDUCTIONAMOUNT = *amount;
        total += r.RQREDUCTIONAMOUNT.value();
    }
    return total;
}

Decimal changeCreditReductionRow(Session& s, CreditReductionRows& rows, std::size_t index)
{
    CreditReductionRow& row = rows.at(index);
    if (row.RQREDUCTIONRATE.isZero())
        message(s, "The Reduction Rate for this state is zero;|therefore, the FUTA Taxable Wages need|not be entered.",
                "No Entry Needed", Icon::Information);
    else
        UpdateCreditReductionQ(s, row);
    return totalCreditReduction(rows);
}

bool UpdateCreditReductionQ(Session& s, CreditReductionRow& row)
{
    s.GLOBALREQUEST = 0;
    CreditReductionRow edited = row;
    std::string stateName = creditReductionStateName(clip(row.RQSTATEID.view()));
    bool tagged = edited.RQTAGGED == 1;

    WindowManager w(s, "UpdateCreditReductionQ", "State Unemployment Credit Reduction");
    w.prompt("State:");
    w.text("?STATENAME", stateName);
    w.check("?RQTAGGED", "Unemployment Tax was paid in this state", tagged);
    w.prompt("FUTA Taxable Wages");
    w.entry("?RQTAXABLEWAGES", edited.RQTAXABLEWAGES, "@n-21.2");
    w.prompt("Reduction Rate");
    w.text("?RQREDUCTIONRATE", edited.RQREDUCTIONRATE).picture = "@n~x ~-7.3";
    w.prompt("Credit Reduction");
    w.text("?RQREDUCTIONAMOUNT", edited.RQREDUCTIONAMOUNT).picture = "@n-21.2";
    w.button("?OK", "&OK", [&] {
        edited.RQTAGGED = tagged ? 1 : 0;
        edited.RQTAGGEDICON = iconOf(edited.RQTAGGED);
        row = edited;
        w.close(RequestCompleted);
    });
    w.button("?CANCEL", "&Cancel", [&] { w.close(RequestCancelled); });
    w.after(EventKind::Accepted, "?RQTAXABLEWAGES", [&](const UiEvent&) {
        edited.RQREDUCTIONAMOUNT = edited.RQTAXABLEWAGES.value() * edited.RQREDUCTIONRATE.value();
        return Proceed;
    });
    return w.run() == RequestCompleted;
}

} // namespace tespr
