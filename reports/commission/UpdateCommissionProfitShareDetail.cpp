// One manager of a profit-sharing definition: the manager's employee number and name and the nine
// profit-share percentages by job type and gross-profit band, kept as text in JCL:ShareRates. A rate a
// stored group cannot hold (outside 0 to 9.99) is refused at OK; a row without a manager keeps no name.
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/FileSource.h"
#include "platform/window/Form.h"
#include "platform/window/Messages.h"
#include "reports/commission/Commission.h"
#include "suite/tesdata/JCLIMITS.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {

ShareRates readShareRates(std::string_view text)
{
    ShareRates rates{};
    for (std::size_t i = 0; i < rates.size(); ++i) {
        const std::string group = trim(text.size() > 4 * i ? text.substr(4 * i, 4) : std::string_view());
        rates[i] = Decimal(0).rescale(2);
        if (auto v = Decimal::parse(group))
            rates[i] = v->rescale(2);
    }
    return rates;
}

std::optional<std::string> writeShareRates(const ShareRates& rates, int* bad)
{
    static const Decimal highest = *Decimal::parse(kHighestShareRate);
    std::string out;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (rates[i] < Decimal(0) || rates[i] > highest) {
            if (bad)
                *bad = int(i);
            return std::nullopt;
        }
        // Whole cents, written as d.dd.
        const long long cents = (rates[i] * Decimal(100)).rescale(0).toInt();
        out += std::to_string(cents / 100) + "." + char('0' + cents % 100 / 10) + char('0' + cents % 10);
    }
    return out;
}

namespace sharedetail {

struct Band {
    const char *use, *jobType, *band;
};
// The nine fields in the order of the stored groups.
const Band kBands[9] = {
    {"?ES1", "Emergency Services / Contents", "35%"}, {"?ES2", "", "36%-39%"}, {"?ES3", "", "40%-100%"},
    {"?R1", "Repairs", "33%"},                         {"?R2", "", "34%-35%"}, {"?R3", "", "36%-100%"},
    {"?C1", "Consult", "33%"},                         {"?C2", "", "34%-35%"}, {"?C3", "", "36%-100%"},
};

std::string managerName(const PREMP& e) { return cutTo(clip(e.FullName.view()), 30); }

} // namespace sharedetail

void UpdateCommissionProfitShareDetail(Session& s)
{
    using namespace sharedetail;
    auto& JCL = s.buffer<JCLIMITS>();
    const int request = s.GLOBALREQUEST;
    std::string caption = "Form JCLimits";
    if (request == InsertRecord)
        caption = "Adding an Employee";
    else if (request == ChangeRecord)
        caption = "Changing an Employee";
    else if (request == ViewRecord)
        caption = "View Record";
    FormWindow w(s, "UpdateCommissionProfitShareDetail", caption);
    w.record(JCL);
    w.help("UpdateCommissionProfitShareDetail").keepsPlace();
    w.history(Key::CtrlH);
    w.remembers({"?JCL:MANAGERID"});

    std::array<Dec<5, 2>, 9> fields{};
    auto fromRow = [&] {
        const ShareRates rates = readShareRates(JCL.ShareRates.view());
        for (std::size_t i = 0; i < fields.size(); ++i)
            fields[i] = rates[i];
    };
    w.onPrime([&] {
        JCL.Report = kProfitShareDetail;
        JCL.BillingType = static_cast<Long>(s.buffer<PRLIMITS>().LimitID);
        fromRow();
    });
    w.afterReload(fromRow);
    fromRow();

    w.prompt("Employee");
    w.entry("?JCL:MANAGERID", JCL.MANAGERID, "@n_6b");
    w.add(ControlType::Text, "?JCL:MANAGER");
    auto showName = [&] { w.window().control("?JCL:MANAGER").text = clip(JCL.MANAGER.view()); };
    Lookup manager = pickerLookup(
        "?JCL:MANAGERID",
        [&JCL](Session& x) {
            x.buffer<PREMP>().EmployeeID = static_cast<UShort>(JCL.MANAGERID);
            x.GLOBALREQUEST = SelectRecord;
            callProcedure(x, "BROWSEPREMP@F");
        },
        [&JCL](Session& x) {
            if (JCL.MANAGERID == 0 || JCL.MANAGERID > 65535)
                return JCL.MANAGERID == 0;
            Alias<PREMP> e(x);
            e.EmployeeID = static_cast<UShort>(JCL.MANAGERID);
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                return false;
            JCL.MANAGER = managerName(e);
            return true;
        },
        [&JCL](Session& x) {
            JCL.MANAGERID = x.buffer<PREMP>().EmployeeID;
            JCL.MANAGER = managerName(x.buffer<PREMP>());
        });
    manager.button = "?CALLLOOKUP:MANAGERID";
    manager.description = "?JCL:MANAGER";
    // A row without a manager names nobody, whatever employee the buffer last held.
    manager.describe = [&JCL] {
        if (JCL.MANAGERID == 0)
            JCL.MANAGER = "";
        return clip(JCL.MANAGER.view());
    };
    w.lookup(std::move(manager));

    w.prompt("Job Type", "?JobTypeHeading");
    w.prompt("% Gross Profit", "?GrossProfitHeading");
    w.prompt("% Profit Share", "?ProfitShareHeading");
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Band& b = kBands[i];
        if (*b.jobType)
            w.prompt(b.jobType, std::string(b.use) + ":JobType");
        w.prompt(b.band, std::string(b.use) + ":Band");
        w.entry(b.use, fields[i], "@n6.2~%~b").disable(request == ViewRecord);
    }
    if (request == ViewRecord)
        for (const char* u : {"?JCL:MANAGERID", "?CALLLOOKUP:MANAGERID"})
            w.window().control(u).disable();

    w.beforeSave([&] {
        ShareRates rates;
        for (std::size_t i = 0; i < fields.size(); ++i)
            rates[i] = fields[i].value();
        int bad = 0;
        const auto text = writeShareRates(rates, &bad);
        if (!text) {
            message(s, "A profit share of " + std::string(kBands[bad].band) + " must be from 0 to " +
                           std::string(kHighestShareRate) + " %.",
                    "Profit Share Rate", Icon::Exclamation);
            w.window().select(kBands[bad].use);
            return Refuse;
        }
        JCL.ShareRates = *text;
        if (JCL.MANAGERID == 0)
            JCL.MANAGER = "";
        return Proceed;
    });
    showName();
    w.run();
}

} // namespace tespr
