// The union transactions of the posted checks: the checks by employee, newest period first (limited to an
// employee or a period end date), and for the chosen check its union transactions, kept through their form,
// and its posted lines with the union table each was charged to, which can be changed in place. A clerk
// without the executive right sees no executive's checks. The change of a posted line's table is checked
// against the line as stored (another clerk may have changed it) and logged.
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Browse.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/DetailList.h"
#include "platform/window/FileSource.h"
#include "reports/unions/UnionTransactions.h"
#include "reports/unions/Unions.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRUNTRAN.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace uniontransactions {

constexpr const char* kArea = "Union Transactions";

// The check list is the window's main list; its rows are not edited here.
class UnionTransactionsWindow : public BrowseWindow {
public:
    using BrowseWindow::BrowseWindow;
    bool init() override
    {
        BrowseWindow::init();
        for (const char* use : {"?Insert", "?Change", "?Delete"})
            w_.control(use).hide();
        return true;
    }
};

// A posted line's distribution as the list shows it.
std::string distribution(Session& s, const PRDETAIL& d)
{
    const std::string type = clip(d.DetailType.view());
    if (type == "G/L Account")
        return "Account: " + std::string(d.GLAccount.padded());
    if (type == "Job") {
        const std::string code = d.CostCode.padded();
        const std::size_t length = std::size_t(std::clamp(payrollGlobals(s).COSTCODELEN, 0, 10));
        return "Job: " + clip(d.JobID.view()) + " " + code.substr(0, length) + code.substr(10, 4);
    }
    if (type == "Equipment")
        return "Equipment: " + clip(d.EquipmentID.view()) + " " + std::string(d.CostCategory.padded());
    return {};
}

std::string tableName(Session& s, UShort table)
{
    Alias<PRUNTABL> t(s);
    t.TABLEID = table;
    return table != 0 && get(t, PRUT::KEYTABLEID) == err::None ? clip(t.Description.view()) : std::string("Not Defined");
}

std::string fringeName(Session& s, const Str<5>& id)
{
    const std::string text = trim(id.view());
    Alias<PRFRINGE> f(s);
    if (text.empty() || !numeric(text) || val(text).sign() < 0)
        return "Not Defined";
    f.FRINGEID = static_cast<ULong>(val(text).toInt());
    return get(f, PRF::KEYFRINGEID) == err::None ? clip(f.Description.view()) : std::string("Not Defined");
}

void run(Session& s)
{
    auto& PRTR = s.buffer<PRTRANS>();
    auto& PRUNTR = s.buffer<PRUNTRAN>();
    auto& PRDET = s.buffer<PRDETAIL>();
    UnionTransactionsWindow w(s, "BrowsePRUnTran", "Union Transactions");
    Window& win = w.window();
    w.help("html/PR_Union_Transactions.htm").keepsPlace();
    const bool excluded = executivesExcluded(s);

    // The limits of the check list.
    Byte LimByEmp = 0, LimByDate = 0;
    UShort EmpLim = 0;
    Date DateLim;
    Str<50> employeeShown;
    std::vector<std::pair<std::string, UShort>> employees;     // in name order
    for (auto& e : walk<PREMP>(s, PRE::KEYEMPLOYEENAME))
        if (!(excluded && e.Executive == 1))
            employees.emplace_back(clip(e.FullName.view()), e.EmployeeID);
    std::vector<std::string> names;
    for (const auto& [name, id] : employees)
        names.push_back(name);

    // The check's employee, read once per employee as the list fills.
    Alias<PREMP> employee(s);
    auto employeeOf = [&employee](UShort id) -> const PREMP& {
        if (employee.EmployeeID != id || id == 0) {
            employee.EmployeeID = id;
            if (get(employee, PRE::KEYEMPLOYEEID) != err::None) {
                clear(employee);
                employee.EmployeeID = id;
            }
        }
        return employee;
    };

    auto& checks = w.list(PRTR, {{"Emp ID", PRTR.EmployeeID, "@n_8"},
                                 BrowseColumn::computed("Name", [&] { return clip(employeeOf(PRTR.EmployeeID).FullName.view()); }, "@s30"),
                                 {"Period End Date", PRTR.PeriodEndDate, "@d1b"}})
                       .order("+PRTR:EmployeeID,-PRTR:PeriodEndDate")
                       .incrementalLocator("EmployeeID");
    checks.filter([&] {
        if (excluded && employeeOf(PRTR.EmployeeID).Executive == 1)
            return false;
        return (!LimByEmp || PRTR.EmployeeID == EmpLim) && (!LimByDate || PRTR.PeriodEndDate == DateLim);
    });
    // What a clerk without the right does not see is said, as the reports say it.
    w.add(ControlType::Text, "?ExecutiveNote", excluded ? std::string(kExecutivesExcluded) : std::string()).hide(!excluded);

    w.check("?LimByEmp", "Limit by Employee", LimByEmp);
    w.dropList("?LOC:EMPLOYEE", employeeShown, names);
    w.check("?LimByDate", "Limit by Period End Date", LimByDate);
    w.entry("?DateLim", DateLim, "@d1b");
    calendarButton(w, "?DateLim");

    auto& sheet = w.sheet("?CurrentTab");
    auto& transactionsTab = w.tab(sheet, "Union Transactions", "?UnionTransactionsTab");
    win.inside(&transactionsTab);
    DetailList transactions(w, PRUNTR, PRUNTR::KEYTRANSID,
                            {.name = "UnionTransactions",
                             .keys = {parentKey(PRUNTR.TRANSID, PRTR.TransID)},
                             .form = UpdatePRUnTran,
                             .buttons = {{"Insert", "?InsertTransaction", "&Add"},
                                         {"Change", "?ChangeTransaction", "&Change"},
                                         {"Delete", "?DeleteTransaction", "&Delete"},
                                         {"SendTo", "?SendTransactions"}},
                             .sendToTitle = [&] {
                                 const PREMP& e = employeeOf(PRTR.EmployeeID);
                                 return "Fringe Benefits for Employee (" + std::to_string(e.EmployeeID) + ") " +
                                        clip(e.FullName.view()) + ", Period Ending " + trim(format(PRTR.PeriodEndDate, "@d2b"));
                             },
                             .withParent = false},
                            {{"Union Table", PRUNTR.UnionID, "@n_6"},
                             BrowseColumn::computed("", [&] { return tableName(s, PRUNTR.UnionID); }, "@s30"),
                             {"Fringe", PRUNTR.FringeID, "@s5"},
                             BrowseColumn::computed("", [&] { return fringeName(s, PRUNTR.FringeID); }, "@s30"),
                             {"Date", PRUNTR.POSTINGDATE, "@d1b"},
                             {"Amount", PRUNTR.AMOUNT, "@n-10.2"}});
    // A new transaction belongs to the check, its employee and its period end date.
    transactions.onPrime([&] {
        PRUNTR.EMPLOYEEID = PRTR.EmployeeID;
        PRUNTR.POSTINGDATE = PRTR.PeriodEndDate;
    });
    auto caption = [&] {
        unionTransactions(s).PeriodEndingCaption = cutTo("Period Ending " + trim(format(PRTR.PeriodEndDate, "@d1")), 40);
        return Proceed;
    };
    transactions.list().beforeInsert(caption).beforeChange(caption);

    auto& detailTab = w.tab(sheet, "Timesheet Detail Union Identifier", "?DetailTab");
    win.inside(&detailTab);
    DetailList lines(w, PRDET, PRDET::KEYTRANSID,
                     {.name = "DetailLines",
                      .keys = {parentKey(PRDET.TransID, PRTR.TransID)},
                      .buttons = {},
                      .withParent = false,
                      .order = "+PRDET:TransID,+PRDET:Date"},
                     {{"Date", PRDET.Date_, "@d1b"},
                      BrowseColumn::computed("Distribution", [&] { return distribution(s, PRDET); }, "@s50"),
                      {"Reg Hours", PRDET.RegHours, "@n-10.2"},
                      {"Ovt Hours", PRDET.OvtHours, "@n-10.2"},
                      {"Prem Hours", PRDET.PremiumHours, "@n-10.2"},
                      {"Union Table", PRDET.FRTable, "@n_6b"},
                      BrowseColumn::computed("", [&] { return tableName(s, PRDET.FRTable); }, "@s30")});

    // The union tables in number order, for the in-place choice of a line's table.
    std::vector<std::pair<UShort, std::string>> tables;
    for (auto& t : walk<PRUNTABL>(s, PRUT::KEYTABLEID))
        tables.emplace_back(t.TABLEID, clip(t.Description.view()));
    std::vector<std::string> tableChoices;
    for (const auto& [id, description] : tables)
        tableChoices.push_back(std::to_string(id) + "  " + description);
    std::string chosenTable;
    // The line being changed, read into a buffer of its own and watched from the start of the change.
    Alias<PRDETAIL> edited(s);
    auto editedRow = makeFileSource(s, edited);
    std::optional<RowId> editing;
    auto& tablePick = w.dropList("?PRDET:FRTable", chosenTable, tableChoices);
    tablePick.disable();
    auto startEdit = [&] {
        if (w.request() == ViewRecord)
            return;
        const auto at = lines.list().selectedRow();
        if (!at || !editedRow->load(*at))
            return;
        editedRow->watch();
        editing = at;
        chosenTable.clear();
        for (std::size_t i = 0; i < tables.size(); ++i)
            if (tables[i].first == edited.FRTable)
                chosenTable = tableChoices[i];
        tablePick.disable(false);
        win.select("?PRDET:FRTable");
    };
    w.button("?ChangeDetail", "&Change", startEdit);
    lines.list().acceptsWith("?ChangeDetail");
    w.after(EventKind::Accepted, "?PRDET:FRTable", [&](const UiEvent&) {
        if (!editing)
            return Proceed;
        const auto at = std::find(tableChoices.begin(), tableChoices.end(), chosenTable);
        if (at == tableChoices.end())
            return Proceed;
        const UShort was = edited.FRTable, table = tables[std::size_t(at - tableChoices.begin())].first;
        edited.FRTable = table;
        // Only this field of the line changes (the line stays as it is when its table does); another clerk's
        // change since the edit began is told and kept.
        if (was != table && saveRecord(s, *editedRow, false))
            logActivity(s, kArea,
                        "Changed the union table of a posted line of employee " + std::to_string(edited.EmployeeID) +
                            " (check " + std::to_string(edited.TransID) + ", " + trim(format(edited.Date_, "@d1")) +
                            ") from " + std::to_string(was) + " to " + std::to_string(table),
                        true);
        editing.reset();
        tablePick.disable();
        lines.refresh();
        return Proceed;
    });
    win.inside(nullptr);

    w.button("?PrintListing", "&Print Union Transaction Listing", [&] {
        const int request = s.GLOBALREQUEST;
        s.GLOBALREQUEST = 0;
        callProcedure(s, "BROWSEPRUNTRANSLISTLIMITS@F");
        s.GLOBALREQUEST = request;
        checks.reset();
    });

    // The check's lists follow the check; a changed limit reads the checks again.
    auto follow = [&] {
        editing.reset();
        tablePick.disable();
        transactions.refresh();
        lines.refresh();
    };
    checks.onFilled(follow);
    w.after(EventKind::NewSelection, "?Browse:1", [&](const UiEvent&) {
        follow();
        return Proceed;
    });
    for (const char* limit : {"?LimByEmp", "?LimByDate", "?DateLim"})
        w.after(EventKind::Accepted, limit, [&](const UiEvent&) {
            checks.reset();
            return Proceed;
        });
    w.after(EventKind::Accepted, "?LOC:EMPLOYEE", [&](const UiEvent&) {
        for (const auto& [name, id] : employees)
            if (name == clip(employeeShown.view()))
                EmpLim = id;
        checks.reset();
        return Proceed;
    });
    // The suite's date keys move the date limit at once.
    auto& dateLimit = win.control("?DateLim");
    for (char k : {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'})
        dateLimit.alerts.insert(charKey(k));
    w.before(EventKind::AlertKey, "?DateLim", [&](const UiEvent& e) {
        const char key = keyChar(e.key);
        if (!key)
            return Proceed;
        DateLim = EDITDATE(s, DateLim, key);
        checks.reset();
        return Refuse;
    });
    w.run();
}

} // namespace uniontransactions

void BrowsePRUnTran(Session& s) { uniontransactions::run(s); }

} // namespace tespr
