// Raises the pay rates of the employees whose default fringe table is the chosen union table, by a
// percent, with a dated history note per employee raised.
#include <algorithm>
#include <array>
#include <optional>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/ListRows.h"
#include "setup/paytables/Codes.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Lets the user pick a union, then one of its fringe tables, and raises the rates of the tagged
// employees who default to that table. Control runs downwards: showUnion refills the tables and
// calls showTable, which refills the employees and their proposed rates. The handlers share the
// vectors declared at the top of GlobalPayIncrease and redraw through fillRows after changing
// them. Applying writes the proposed rates with a history note per employee, then marks the table
// as done for as long as the window is open.
constexpr const char* tagOn = "~Checkon.ico";
constexpr const char* tagOff = "~Checkoff.ico";
const char* const rateNames[] = {"Regular Rate", "Overtime Rate", "Premium Rate"};

// One line of the employee list; its place in the vector is also its row number in the list
// control. Rows start tagged, so a raise covers the whole table unless some are untagged.
struct EmployeeRow {
    bool tagged = true;
    UShort id = 0;
    std::string name;
    std::array<Decimal, 3> current;     // as stored (a certified rate may carry a third decimal)
    std::array<Decimal, 3> proposed;
};

// Brings a stored floating-point rate to four decimals. Loading and applying both go through here,
// so an untouched rate compares equal to itself.
Decimal stored(double rate) { return Decimal::fromDouble(rate, 4); }

// A rate the percent leaves unchanged keeps its stored value, so that its precision is never cut.
Decimal raise(const Decimal& current, const Decimal& percent)
{
    // With 10.125 and 3 percent the sum is 10.42875, stored as 10.43. With 0 percent it rounds to
    // the same cents as the current rate, so 10.125 is returned whole. A percent too small to move
    // the cents, such as 0.04 on 10.00, changes nothing either.
    Decimal raised = (current + current * percent / Decimal(100)).round(2);
    return raised == current.round(2) ? current : raised;
}

// The wage-rate right, checked here so that every way into the window is covered.
bool mayChangeWages(Session& s)
{
    Alias<USERFILE> USR(s);
    USR.USERID = s.USERID;
    // A user record that cannot be read refuses the window just as a missing right does.
    if (get(USR, USR::KEYUSERID) != err::None) {
        message(s, errorText(s) + " Getting User Record", "");
        return false;
    }
    if (USR.ViewWageRates != 0)
        return true;
    std::string name = clip(USR.FirstName.str());
    if (!clip(USR.LastName.str()).empty())
        name += (name.empty() ? "" : " ") + clip(USR.LastName.str());
    message(s, "User " + name + " is not allowed to view or modify|employee wage rate information.",
            "Insufficient Access Level", Icon::Information);
    return false;
}

} // namespace

void GlobalPayIncrease(Session& s)
{
    const int request = s.GLOBALREQUEST;
    if (!mayChangeWages(s)) {
        // The caller finds the request cleared and a cancelled response, as if the user had backed
        // out.
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    // unionIds[i] and tableIds[i] belong to the i-th row added to their lists, so each vector has
    // to be filled and cleared together with its list. done lives for this one call: reopening the
    // window forgets which tables were raised.
    std::vector<UShort> unionIds, tableIds, done;     // the unions and tables by their list rows' numbers
    std::vector<EmployeeRow> employees;
    Dec<7, 2> percent;

    WindowManager w(s, "GlobalPayIncrease", "Global Pay Increase by Union Table");
    w.help("html/SU_Unions.htm#GlobalPayIncrease").keepsPlace();
    ListRows unions(w, "?Unions", {{.header = "Union", .picture = "@n3"}, {.header = ""}});
    // Nothing is picked in this window, so a caller that asked for a selection gets a cancelled
    // answer.
    w.button("?Close", "&Close", [&] { w.close(request == SelectRecord ? RequestCancelled : RequestCompleted); });
    w.button("?Help", "&Help", [&] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    ListRows tables(w, "?Tables", {{.header = "Fringe Benefit Table", .picture = "@n_6"}, {.header = ""}});
    auto& percentPrompt = w.prompt("Percent Increase", "?PercentPrompt");
    auto& percentEntry = w.entry("?Percent", percent, "@n-10.2~%~");
    auto& listPrompt = w.prompt("Employees whose default Fringe Benefit Table matches the highlighted table:",
                                "?EmployeesPrompt");
    auto& apply = w.button("?Apply", "Apply Pay Increase to Tagged Employees");
    w.prompt("Select the desired Union and Fringe Benefit Table:");
    auto& tag = w.button("?Tag", "Tag / Untag");
    auto& tagAll = w.button("?TagAll", "Tag All");
    auto& untagAll = w.button("?UntagAll", "Untag All");
    const std::string ratePicture = "@n-10.2";
    ListRows employeeRows(w, "?Employees",
                          {{.header = "", .sortable = false, .icon = true},
                           {.header = "ID", .picture = "@n_6"}, {.header = "Name"},
                           {.header = "Regular", .picture = ratePicture}, {.header = "Overtime", .picture = ratePicture},
                           {.header = "Premium", .picture = ratePicture}, {.header = "Regular", .picture = ratePicture},
                           {.header = "Overtime", .picture = ratePicture}, {.header = "Premium", .picture = ratePicture}});
    auto& list = employeeRows.control();

    // Empty when no table is highlighted, as for a union without tables; callers must test it
    // before use.
    auto currentTable = [&]() -> std::optional<UShort> {
        auto row = tables.selected();
        if (!row || *row >= tableIds.size())
            return std::nullopt;
        return tableIds[*row];
    };
    auto isDone = [&](UShort t) { return std::find(done.begin(), done.end(), t) != done.end(); };
    // The rows are numbered as the employees are, whatever order a header sorts them in.
    auto fillRows = [&] {
        // Rebuilds the list from employees, so a change to a tag or rate shows only after this
        // runs. The values follow the column order, with an empty text under the icon column.
        employeeRows.clear();
        for (auto& e : employees)
            employeeRows.add({.values = {std::string(), std::int64_t(e.id), e.name, e.current[0], e.current[1],
                                         e.current[2], e.proposed[0], e.proposed[1], e.proposed[2]},
                              .icons = {e.tagged ? tagOn : tagOff}});
        employeeRows.show();
    };
    // Works from the current rates, not the earlier proposals, so changing the percent from 3 to 5
    // proposes 5 percent and does not compound.
    auto propose = [&] {
        for (auto& e : employees)
            for (std::size_t i = 0; i < 3; ++i)
                e.proposed[i] = raise(e.current[i], percent);
        fillRows();
    };
    auto showTable = [&] {
        // The employees are read afresh, so tags set for a table are lost when another is
        // highlighted.
        employees.clear();
        list.selected = 1;
        auto table = currentTable();
        if (table) {
            // The walk leaves its row in the session's PREMP buffer, and the fields are read from
            // there, not through the loop variable.
            auto& PRE = s.buffer<PREMP>();
            for (auto& e : walk(s, PRE::KEYEMPLOYEENAME).where(&PREMP::DefaultUnion, Condition::Eq, *table)) {
                (void)e;
                employees.push_back({.id = PRE.EmployeeID,
                                     .name = clip(PRE.FullName.str()),
                                     .current = {stored(PRE.RegularRate), stored(PRE.OvertimeRate),
                                                 stored(PRE.PremiumRate)}});
            }
        }
        // A finished table shows its newly stored rates with zero proposals, and its controls are
        // disabled, so the same raise is not applied on top of itself.
        const bool finished = table && isDone(*table);
        for (auto& e : employees)
            for (std::size_t i = 0; i < 3; ++i)
                e.proposed[i] = finished ? Decimal(0) : raise(e.current[i], percent);
        fillRows();
        listPrompt.text = finished ? "Pay Increases have already been applied to employees whose Fringe Benefit "
                                     "Table matches the highlighted table:"
                                   : "Employees whose default Fringe Benefit Table matches the highlighted table:";
        for (Control* c : {&list, &percentPrompt, &percentEntry, &apply, &tag, &tagAll, &untagAll})
            c->disable(finished);
    };
    auto showUnion = [&] {
        tables.clear();
        tableIds.clear();
        auto row = unions.selected();
        if (row && *row < unionIds.size()) {
            auto& PRUT = s.buffer<PRUNTABL>();
            // The table's UNIONID is matched as text, so the union's number is turned into its
            // digits first.
            const std::string id = std::to_string(unionIds[*row]);
            for (auto& t : walk(s, PRUT::KEYUNIONID).where(&PRUNTABL::UNIONID, Condition::Eq, id)) {
                (void)t;
                tableIds.push_back(PRUT.TABLEID);
                tables.add({.values = {std::int64_t(PRUT.TABLEID), clip(PRUT.Description.str())}});
            }
        }
        tables.show();
        // The first table is highlighted and its employees loaded here, so callers need not call
        // showTable after this.
        tables.selectFirst();
        showTable();
    };
    // Takes a row number, meaning an index into employees, and not a position on screen. The range
    // check covers an empty list.
    auto flip = [&](std::optional<std::size_t> row) {
        if (!row || *row >= employees.size())
            return;
        auto& e = employees[*row];
        e.tagged = !e.tagged;
        fillRows();
    };
    auto tagEvery = [&](bool on) {
        for (auto& e : employees)
            e.tagged = on;
        fillRows();
    };

    // Digits typed into the union list move to the first union at or after the number they make.
    std::string typedUnion;
    // With unions 1, 12 and 20, typing 1 goes to union 1 and a following 2 makes 12; typing 1 then
    // 5 makes 15 and lands on 20. Anything but digits, or a sixth digit, forgets the number typed
    // so far.
    w.before(EventKind::Typed, "?Unions", [&](const UiEvent& e) {
        const std::string typed = e.text.value_or("");
        if (typed.empty() || !std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; }) ||
            typedUnion.size() + typed.size() > 5) {
            typedUnion.clear();
            return Refuse;
        }
        typedUnion += typed;
        if (unionIds.empty())
            return Refuse;
        const long wanted = std::stol(typedUnion);
        // Stays on the last union when none is as high as the number typed.
        std::size_t at = unionIds.size() - 1;
        for (std::size_t i = 0; i < unionIds.size(); ++i)
            if (unionIds[i] >= wanted) {
                at = i;
                break;
            }
        unions.select(at);
        // typedUnion is kept here so that the next digit extends it; choosing a union by hand
        // clears it instead.
        showUnion();
        return Refuse;
    });
    w.after(EventKind::NewSelection, "?Unions", [&](const UiEvent&) {
        typedUnion.clear();
        showUnion();
        return Proceed;
    });
    w.after(EventKind::NewSelection, "?Tables", [&](const UiEvent&) { showTable(); return Proceed; });
    w.after(EventKind::Accepted, "?Percent", [&](const UiEvent&) { propose(); return Proceed; });
    w.before(EventKind::AlertKey, "?Employees", [&](const UiEvent& e) {
        // A click in the icon column flips the tag; clicks further right go on as usual.
        if (e.key != Key::MouseLeft || e.column > 1)
            return Proceed;
        flip(employeeRows.selected());
        return Refuse;
    });
    w.onKey(Key::MouseLeft, [] {});
    // Space tags or untags the highlighted employee and moves down to the next, so that rows are tagged
    // one after another.
    w.before(EventKind::Typed, "?Employees", [&](const UiEvent& e) {
        auto row = employeeRows.selected();
        if (e.text != " " || !row)
            return Refuse;
        flip(row);
        // The next row is looked up in the order shown, which a sorted header changes. If the list
        // shows rows 2, 0, 1, a space on row 0 moves to row 1; on the last row shown the highlight
        // stays.
        const auto& order = employeeRows.shown();
        if (auto at = std::find(order.begin(), order.end(), *row); at != order.end() && at + 1 != order.end())
            employeeRows.select(*(at + 1));
        return Refuse;
    });
    w.onAccepted("?Tag", [&] { flip(employeeRows.selected()); return Proceed; }, false);
    w.onAccepted("?TagAll", [&] { tagEvery(true); return Proceed; }, false);
    w.onAccepted("?UntagAll", [&] { tagEvery(false); return Proceed; }, false);

    w.onAccepted("?Apply", [&] {
        auto table = currentTable();
        // Covers both an empty table and no table highlighted; nothing has been written yet.
        if (employees.empty() || !table) {
            message(s, "There are no employees in the employee list. Please|select an appropriate Wage Rate Table.",
                    "No Records", Icon::Information);
            return Proceed;
        }
        if (std::none_of(employees.begin(), employees.end(), [](auto& e) { return e.tagged; })) {
            message(s, "There are no tagged employees in the employee list. Please|tag one or more employees and "
                       "retry.", "No Employees Tagged", Icon::Information);
            return Proceed;
        }
        // The employee rows and their history notes go together.
        Transaction t(*s.database());
        const bool began = begin<PREMP, PREMPHST>(s, t) == err::None;
        // Marked before the rows are written, so the table counts as done even if some of them
        // fail. A second pass would start from the rates already saved and raise those employees
        // twice.
        done.push_back(*table);
        int changed = 0;
        std::vector<std::string> failed;
        const Date today = s.clock().today();
        for (auto& row : employees) {
            if (!row.tagged)
                continue;
            // Each employee is read again by number, since the list holds copies taken when the
            // table was shown.
            Alias<PREMP> PRE(s);
            PRE.EmployeeID = row.id;
            if (get(PRE, PRE::KEYEMPLOYEEID) != err::None) {
                failed.push_back(row.name);
                continue;
            }
            std::array<Real*, 3> rates{&PRE.RegularRate, &PRE.OvertimeRate, &PRE.PremiumRate};
            // The rates as the file holds them now; the comparison, the write and the memo below
            // all use these.
            std::array<Decimal, 3> before{stored(PRE.RegularRate), stored(PRE.OvertimeRate), stored(PRE.PremiumRate)};
            bool differs = false;
            for (std::size_t i = 0; i < 3; ++i)
                differs = differs || row.proposed[i] != before[i];
            // An employee whose rates all stay the same gets no write and no history note, and is
            // not counted.
            if (!differs)
                continue;
            for (std::size_t i = 0; i < 3; ++i)
                if (row.proposed[i] != before[i])
                    *rates[i] = row.proposed[i].toDouble();
            if (put(PRE) != err::None) {
                message(s, clip(errorText(s)) + " Saving PREmp", "");
                failed.push_back(row.name);
                // Without a saved raise there must be no note of one, so the history step is
                // skipped.
                continue;
            }
            Alias<PREMPHST> PREH(s);
            clear(PREH);
            PREH.EMPLOYEEID = row.id;
            PREH.Date_ = today;
            PREH.USERID = s.USERID;
            PREH.Type = "Auto";
            // NEWWAGE stands for the regular rate alone; when just the overtime or premium rate
            // moves, it stays as cleared and the memo tells the change.
            if (row.proposed[0] != before[0])
                PREH.NEWWAGE = row.proposed[0];
            PREH.Description = "Changes to Employee Pay Rates through Union Setup (by " + s.USERID + ")";
            std::string memo = "List of Changes:";
            // Adds one line per changed rate, for example "Regular Rate changed from 10.00 to
            // 10.30." The names are in the same order as the rates array.
            for (std::size_t i = 0; i < 3; ++i)
                if (row.proposed[i] != before[i])
                    memo += std::string("\r\n") + rateNames[i] + " changed from " + trim(format(before[i], "@n7.2")) +
                            " to " + trim(format(row.proposed[i], "@n7.2")) + ".";
            PREH.MEMO = memo;
            if (add(PREH) != err::None) {
                message(s, clip(errorText(s)) + " Adding PREmpHst", "");
                failed.push_back(row.name);
                continue;
            }
            // Reached once both the rates and the note are written, so this is the number the
            // closing message reports.
            ++changed;
        }
        if (began)
            t.commit();
        std::string text = "The system changed the pay rates of " +
                           (changed == 1 ? std::string("1 employee") : std::to_string(changed) + " employees") + ".";
        if (!failed.empty()) {
            text += "|These could not be saved:";
            for (auto& n : failed)
                text += " " + n + (&n == &failed.back() ? "." : ",");
        }
        message(s, text, "Process Complete");
        // Reads the employees again; as the table is now done, this also zeroes the proposals and
        // disables the controls.
        showTable();
        return Proceed;
    }, false);

    // The unions are added in key order, which the search by typed digits relies on to find the
    // first number high enough.
    for (auto& u : walk(s, PRUH::KEYUNIONID)) {
        (void)u;
        auto& PRUH = s.buffer<PRUNHD>();
        unionIds.push_back(PRUH.UNIONID);
        unions.add({.values = {std::int64_t(PRUH.UNIONID), clip(PRUH.Description.str())}});
    }
    unions.show();
    unions.selectFirst();
    // Fills the tables and employees for the first union before the window starts to run.
    showUnion();
    w.run();
}

} // namespace tespr
