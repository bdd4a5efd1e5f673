// The form of one deduction definition on the shared definitions frame: the report type with its deduction,
// deduction list or 401(k) export settings, the employees, the dates, the print order and the page. Title,
// owner, lock, "Load Defaults" and "Save and &Print" are the frame's; the definition's deduction list is
// written again each time the definition is.
#include <algorithm>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/CodeLookup.h"
#include "platform/window/ListRows.h"
#include "reports/earnings/DeductionReports.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/USERDEF.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

// In a namespace of its own: the folder builds as one unit.
namespace deductionform {

struct Deduction {
    UShort number = 0;
    std::string description;
};

long whole(const Decimal& d) { return long(d.toInt()); }

// The description of the row a number names (blank for 0 or a number not on file).
template <class R, class D>
std::string described(Session& s, UShort R::*code, KeyRef<R> key, D R::*description, long number)
{
    Alias<R> row(s);
    row.*code = static_cast<UShort>(number);
    return number > 0 && get(row, key) == err::None ? clip((row.*description).view()) : std::string();
}
std::string deductionDescription(Session& s, long number)
{
    return described(s, &PRDED::DEDNUMBER, PRD::KEYDEDNUMBER, &PRDED::DESCRIPTION, number);
}

// A number of another file kept in a decimal field of the definition, with its prompt and the description of
// its row beside it: its picker opens on it, and leaving the field with a number not on file opens the picker.
template <class R, class D>
void numberField(DefinitionForm& f, const char* prompt, const std::string& promptUse, const std::string& use,
                 Dec<15, 2>& field, UShort R::*code, KeyRef<R> key, D R::*description, std::string picker,
                 const std::string& shownUse, std::string& shown)
{
    Session& s = f.session();
    f.prompt(prompt, promptUse);
    f.entry(use, field, "@n_5");
    f.text(shownUse, shown);
    Lookup l = pickerLookup(
        use,
        [&field, code, picker](Session& x) {
            x.buffer<R>().*code = static_cast<UShort>(whole(field));
            callProcedure(x, picker);
        },
        [&field, key](Session& x) { return whole(field) == 0 || exists(x, key, static_cast<UShort>(whole(field))); },
        [&field, code](Session& x) { field = Decimal(static_cast<long long>(x.buffer<R>().*code)); });
    l.button = "?CALLLOOKUP:" + use.substr(use.find(':') + 1);
    l.description = shownUse;
    l.describe = [&s, &field, code, key, description, &shown] {
        return shown = described(s, code, key, description, whole(field));
    };
    f.lookup(std::move(l));
}

// The employee user fields a note may show: "None", then the first ten fields' prompts.
std::vector<std::string> noteFields(Session& s)
{
    std::vector<std::string> out{"None"};
    Alias<USERDEF> u(s);
    u.File = "PREmp";
    if (get(u, USD::KEYFILE) != err::None)
        return out;
    for (const Str<40>* prompt : {&u.U1, &u.U2, &u.U3, &u.U4, &u.U5, &u.U6, &u.U7, &u.U8, &u.U9, &u.U10})
        out.push_back(cutTo(clip(prompt->view()), 20));
    return out;
}

void run(Session& s)
{
    auto& PRLIM = s.buffer<PRLIMITS>();
    const int request = s.GLOBALREQUEST;
    DefinitionForm f(s, deductionReportFamily());
    Window& w = f.window();
    f.remembers({"?PRLIM:JobFrom", "?PRLIM:NameFrom", "?PRLIM:NameTo", "?PRLIM:ReportTitle", "?PRLIM:W2Filename"});
    // A new definition reports this year, with its qualifying wages.
    f.onPrime([&] {
        PRLIM.W2YEAR = static_cast<UShort>(s.clock().today().year());
        PRLIM.INCLUDEEARNINGSSUMMARY = 1;
    });
    std::string deductionDesc, tableDesc;
    std::vector<Deduction> deductions;

    f.option("?PRLIM:INCLUDEOTHER", "Report Type", PRLIM.INCLUDEOTHER,
             {{"Report for a Single Deduction", "0"}, {"Combine Multiple Deductions", "1"},
              {"Export 401k Audit Information", "2"}});

    // The deduction of a single report, or the loan of a 401(k) export.
    numberField(f, "Report for Deduction", "?DeductionPrompt", "?PRLIM:REFTO", PRLIM.REFTO, &PRDED::DEDNUMBER,
                PRD::KEYDEDNUMBER, &PRDED::DESCRIPTION, "BROWSEPRDED@F", "?DeductionDescription", deductionDesc);

    // The deductions of a combined report, in number order, each once.
    ListRows list(f, "?DeductionList", {{.header = "Deduction", .picture = "@n3"}, {.header = "Description"}});
    auto showList = [&](std::optional<UShort> select) {
        list.clear();
        for (const Deduction& d : deductions)
            list.add({.values = {std::int64_t(d.number), d.description}});
        list.show();
        for (std::size_t i = 0; i < deductions.size(); ++i)
            if (select && deductions[i].number == *select)
                list.select(i);
    };
    f.button("?AddDeduction", "&Add", [&] {
        if (!f.pick("BROWSEPRDED@F"))
            return;
        const PRDED& picked = s.buffer<PRDED>();
        auto at = std::lower_bound(deductions.begin(), deductions.end(), picked.DEDNUMBER,
                                   [](const Deduction& d, UShort n) { return d.number < n; });
        if (at != deductions.end() && at->number == picked.DEDNUMBER)
            return;
        deductions.insert(at, {picked.DEDNUMBER, clip(picked.DESCRIPTION.view())});
        showList(picked.DEDNUMBER);
    });
    f.button("?DeleteDeduction", "&Delete", [&] {
        const auto at = list.selected();
        if (!at)
            return;
        deductions.erase(deductions.begin() + std::ptrdiff_t(*at));
        showList(std::nullopt);
    });

    // What only a 401(k) export uses.
    numberField(f, "Non Participant Fringe Table", "?FringePrompt", "?PRLIM:REFFROM", PRLIM.REFFROM, &PRUNTABL::TABLEID,
                PRUT::KEYTABLEID, &PRUNTABL::Description, "BROWSEPRUNTABL@F", "?FringeDescription", tableDesc);
    f.prompt("File to be Exported", "?FilePrompt");
    // The file whole, as the clerk sees and types it; the definition keeps it as keptPath says, never cut.
    std::string exportFile;
    f.entry("?PRLIM:W2Filename", exportFile);
    f.button("?CALLLOOKUP:W2Filename", "...", [&] {
        if (auto chosen = chooseFile(s, {.title = "Select a Filename", .fileName = clip(exportFile),
                                         .filter = "Text Files|*.txt;*.csv|All Files|*.*", .save = true,
                                         .keepFolder = true}))
            exportFile = *chosen;
    });
    f.onApply([&] { exportFile = storedPathShown(s, PRLIM.W2Filename.view()); });
    f.beforeWrite([&] {
        const KeptPath kept = keptPath(s, exportFile, PRLIM.W2Filename.capacity, "\"File to be Exported\"");
        if (!kept) {
            message(s, kept.refusal, "Select a Filename", Icon::Exclamation);
            w.select("?PRLIM:W2Filename");
            return Refuse;
        }
        PRLIM.W2Filename = kept.kept;
        return Proceed;
    });
    f.onKey(Key::F2, [&w, &f] {
        if (w.focus() == "?PRLIM:W2Filename")
            f.press("?CALLLOOKUP:W2Filename");
    });
    f.prompt("Plan Number", "?PlanPrompt");
    f.entry("?PRLIM:JobFrom", PRLIM.JobFrom);

    // The employees: a range by number or by name as the print order shows them, or the list.
    f.selector("?PRLIM:SELECTEDEMPLOYEES", PRLIM.SELECTEDEMPLOYEES, "EmployeeID", {}, "Edit Employee List", true);
    f.userDefinedButton();
    // An employee number taken shows his name in the range of names too.
    EmployeeRange employees(f, PRLIM);
    employees.numbers(true);
    employees.names();
    f.check("?PRLIM:PRINTINACTIVE", "Include Inactive Employees", PRLIM.PRINTINACTIVE);
    f.check("?PRLIM:OTHERINCOME", "Include Executive Employees", PRLIM.OTHERINCOME);
    f.check("?PRLIM:LOCALTAX", "Include Employees with No Deduction", PRLIM.LOCALTAX);
    f.check("?PRLIM:INCLUDEEARNINGSSUMMARY", "Calculate Qualifying Wages", PRLIM.INCLUDEEARNINGSSUMMARY);

    f.option("?PRLIM:QUARTER", "Dates", PRLIM.QUARTER,
             {{"Entire Year", "0"}, {"1st Quarter", "1"}, {"2nd Quarter", "2"}, {"3rd Quarter", "3"},
              {"4th Quarter", "4"}, {"Range of Pay Period End Dates", "5"}, {"Range of Check Dates", "6"}});
    f.prompt("Year", "?YearPrompt");
    f.entry("?PRLIM:W2YEAR", PRLIM.W2YEAR, "@n_4");
    f.prompt("From", "?DateFromPrompt");
    f.entry("?PRLIM:DATEFROM", PRLIM.DATEFROM, "@d1b");
    calendarButton(f, "?PRLIM:DATEFROM");
    lineDateKeys(f, "?PRLIM:DATEFROM", PRLIM.DATEFROM);
    f.prompt("To", "?DateToPrompt");
    f.entry("?PRLIM:DATETO", PRLIM.DATETO, "@d1b");
    calendarButton(f, "?PRLIM:DATETO");
    lineDateKeys(f, "?PRLIM:DATETO", PRLIM.DATETO);

    f.option("?PRLIM:PRINTORDER", "Print Order", PRLIM.PRINTORDER, {{"By Employee Name", "A"}, {"By Employee ID", "N"}});
    const std::vector<std::string> notes = noteFields(s);
    ListRows noteList(f, "?NoteField", {{.header = "User Defined Field for Report Note", .sortable = false}});
    for (const std::string& n : notes)
        noteList.add({.values = {n}});
    noteList.show();
    f.option("?PRLIM:ORIENTATION", "Orientation", PRLIM.ORIENTATION, {{"Portrait", "P"}, {"Landscape", "L"}});
    f.check("?PRLIM:COLORBARS", "Readability Bars", PRLIM.COLORBARS);
    auto& swatch = f.add(ControlType::Text, "?BarColorBox");
    f.button("?BarColor", "Bar Color...", [&] {
        if (auto chosen = s.ui().colourDialog("Readability Bar Color", PRLIM.BarColor)) {
            PRLIM.BarColor = static_cast<Long>(*chosen);
            swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1;
        }
    });

    // Shown, hidden, enabled after the values: at opening, after Load Defaults and as each choice changes.
    auto apply = [&] {
        employees.apply();
        const int type = PRLIM.INCLUDEOTHER;
        w.control("?DeductionPrompt").text = type == Export401k ? "Loan Repayment Deduction" : "Report for Deduction";
        for (const char* u : {"?DeductionPrompt", "?PRLIM:REFTO", "?CALLLOOKUP:REFTO", "?DeductionDescription"})
            w.control(u).hide(type == CombinedDeductions);
        for (const char* u : {"?DeductionList", "?AddDeduction", "?DeleteDeduction"})
            w.control(u).hide(type != CombinedDeductions);
        for (const char* u : {"?FringePrompt", "?PRLIM:REFFROM", "?CALLLOOKUP:REFFROM", "?FringeDescription",
                              "?FilePrompt", "?PRLIM:W2Filename", "?CALLLOOKUP:W2Filename", "?PlanPrompt",
                              "?PRLIM:JobFrom"})
            w.control(u).hide(type != Export401k);
        const bool dates = PRLIM.QUARTER == PeriodEndRange || PRLIM.QUARTER == CheckDateRange;
        for (const char* u : {"?PRLIM:DATEFROM", "?PRLIM:DATEFROM:Calendar", "?PRLIM:DATETO", "?PRLIM:DATETO:Calendar"})
            w.control(u).disable(!dates || f.locked());
        w.control("?PRLIM:W2YEAR").disable(dates || f.locked());
    };
    f.onApply([&] {
        if (clip(PRLIM.ORIENTATION.view()).empty())
            PRLIM.ORIENTATION = "P";
        if (PRLIM.BarColor == 0)
            PRLIM.BarColor = kLightGreenBars;
        swatch.colours.background = PRLIM.BarColor > 0 ? PRLIM.BarColor : -1;
        deductionDesc = deductionDescription(s, whole(PRLIM.REFTO));
        tableDesc = described(s, &PRUNTABL::TABLEID, PRUT::KEYTABLEID, &PRUNTABL::Description, whole(PRLIM.REFFROM));
        noteList.select(PRLIM.PRIORYEAR < notes.size() ? PRLIM.PRIORYEAR : 0);
        apply();
    });
    for (const char* choice : {"?PRLIM:SELECTEDEMPLOYEES", "?PRLIM:PRINTORDER", "?PRLIM:INCLUDEOTHER", "?PRLIM:QUARTER"})
        f.after(EventKind::Accepted, choice, [&](const UiEvent&) {
            apply();
            return Proceed;
        });

    // A combined report's deductions, as the definition keeps them.
    if (request != InsertRecord && PRLIM.INCLUDEOTHER == CombinedDeductions) {
        for (auto& row : walk(s, LL::KEYLIMIT)
                             .where(&LIMLIST::LimitFile, Condition::Eq, std::string(kLimitFile))
                             .where(&LIMLIST::LimitID, Condition::Eq, PRLIM.LimitID)
                             .where(&LIMLIST::ListName, Condition::Eq, std::string(kDeductionList))) {
            const auto number = static_cast<UShort>(row.NumericValue);
            if (std::none_of(deductions.begin(), deductions.end(), [number](const Deduction& d) { return d.number == number; }))
                deductions.push_back({number, deductionDescription(s, number)});
        }
        std::sort(deductions.begin(), deductions.end(), [](const Deduction& a, const Deduction& b) { return a.number < b.number; });
        showList(deductions.empty() ? std::nullopt : std::optional(deductions.front().number));
    }

    // A single report needs its deduction and a combined one its list; nothing is said, the focus goes there.
    f.beforeWrite([&] {
        if (PRLIM.INCLUDEOTHER == SingleDeduction && whole(PRLIM.REFTO) == 0) {
            w.select("?PRLIM:REFTO");
            return Refuse;
        }
        if (PRLIM.INCLUDEOTHER == CombinedDeductions && deductions.empty()) {
            w.select("?DeductionList");
            return Refuse;
        }
        PRLIM.MODIFYDATE = s.clock().today();
        PRLIM.PRIORYEAR = static_cast<Byte>(noteList.selected().value_or(0));
        return Proceed;
    });
    // The definition's deductions, written again with it: the list of a combined report, else the one.
    f.afterWrite([&] {
        std::vector<long> numbers;
        if (PRLIM.INCLUDEOTHER == CombinedDeductions)
            for (const Deduction& d : deductions)
                numbers.push_back(d.number);
        else
            numbers.push_back(whole(PRLIM.REFTO));
        Transaction t(*s.database());
        if (t.begin({schemaOf<LIMLIST>().table}) != err::None) {
            FileErrorMessage(s, " Deleting LimList");
            return;
        }
        std::vector<std::int32_t> old;
        eachRow(s, LL::KEYLIMIT, [&old](const LIMLIST& row) { old.push_back(row.RecordID); }, std::string(kLimitFile),
                PRLIM.LimitID, std::string(kDeductionList));
        Alias<LIMLIST> member(s);
        for (std::int32_t id : old) {
            member.RecordID = id;
            if (get(member, LL::KEYRECORDID) == err::None && del(member) != err::None)
                FileErrorMessage(s, " Deleting LimList");
        }
        for (long n : numbers) {
            clear(member);
            member.LimitFile = std::string(kLimitFile);
            member.LimitID = PRLIM.LimitID;
            member.ListName = kDeductionList;
            member.NumericValue = static_cast<Long>(n);
            if (add(member) != err::None)
                FileErrorMessage(s, " Inserting LimList");
        }
        if (t.commit() != err::None)
            FileErrorMessage(s, " Inserting LimList");
    });
    f.run();
}

} // namespace deductionform

void UpdateDeductionReportLimits(Session& s) { deductionform::run(s); }

} // namespace tespr
