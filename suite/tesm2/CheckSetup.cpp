// Stand-ins for the paycheck setup procedures of TESM2: small windows that do what their callers rely on,
// and note what they were asked to do so that the callers can be checked.
#include "suite/tesm2/Tesm2.h"

#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"

namespace tespr {

const std::vector<CheckFormat>& payrollCheckFormats()
{
    static const std::vector<CheckFormat> formats = {
        {"9039", "Laser Check, Stub Above and Below"},
        {"9085", "Laser Check on Top, Two Stubs"},
        {"9099", "Laser Check in the Middle"},
        {"1000", "Continuous Form Check"},
        {"CustPR1", "Custom Check Layout"},
        {"Quillon", "Designed Check Form"},
    };
    return formats;
}

const std::vector<CheckFormat>& employeeLabelStocks()
{
    static const std::vector<CheckFormat> stocks = {
        {"5160", "Address Labels, 3 Across, 10 Down"},
        {"5161", "Address Labels, 2 Across, 10 Down"},
        {"5366", "File Folder Labels, 2 Across, 15 Down"},
        {"5385", "Rotary Cards with Photo"},
        {"8371", "Employee ID Cards"},
    };
    return stocks;
}

void SELECTCHECKFORMAT(Session& s)
{
    // The module letters say whose formats are meant: "PR" payroll checks, "EL" employee-label stocks.
    const bool labels = s.FULLNAME.starts_with("EL");
    const std::string current = s.FULLNAME.size() > 2 ? clip(s.FULLNAME.substr(2)) : std::string();
    s.FULLNAME.clear();

    WindowManager w(s, "SELECTCHECKFORMAT", "Select Check Format");
    ListRows list(w, "?List", {{.header = "Format", .sortable = false}, {.header = "Description", .sortable = false}});
    const auto& formats = labels ? employeeLabelStocks() : payrollCheckFormats();
    for (auto& f : formats)
        list.add({.values = {std::string(f.code), std::string(f.description)}});
    list.show();
    list.selectFirst();
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (equalNoCase(current, formats[i].code))
            list.select(i);
    w.button("?Select", "&Select", [&] {
        if (auto row = list.selected()) {
            s.FULLNAME = formats[*row].code;
            w.close(RequestCompleted);
        }
    });
    w.button("?Cancel", "Cancel", [&] { w.close(RequestCancelled); });
    w.run();
}

namespace {

void noteOpening(Session& s, const char* procedure, const char* caption)
{
    s.slot<Tesm2Openings>().procedures.push_back(procedure);
    WindowManager w(s, procedure, caption);
    w.button("?Close", "Close", [&w] { w.close(RequestCompleted); });
    w.run();
}

} // namespace

void UPDATEDIRECTDEPOSITSETTINGS(Session& s) { noteOpening(s, "UPDATEDIRECTDEPOSITSETTINGS", "Direct Deposit Settings"); }
void REPORTMANAGERCHECKSONLY(Session& s) { noteOpening(s, "REPORTMANAGERCHECKSONLY", "Check Designer"); }

} // namespace tespr
