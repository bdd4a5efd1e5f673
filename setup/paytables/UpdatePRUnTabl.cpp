// The form of one union fringe table: its prevailing wage rates and the list of its fringe lines, which can
// be replaced by the lines of another table. A job-specific table is the same form in its job mode.
#include <map>

#include "core/library/Library.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/FieldCase.h"
#include "setup/paytables/Codes.h"
#include "setup/paytables/Fringes.h"
#include "setup/paytables/Deductions.h"
#include "setup/paytables/FiledRows.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRUNDET.h"
#include "suite/tesdata/PRUNHD.h"
#include "suite/tesdata/PRUNTABL.h"

namespace tespr {

namespace {

constexpr const char* area = "Setup Payroll Unions";

// Formatted, then left-aligned.
std::string shown(double v, const char* picture) { return trim(format(v, picture)); }

// The rate text of a line with its own regular, overtime and premium rate (types W and P).
struct ThreeRates {
    const char* picture;
    const char* all;           // all three alike
    const char* regularAndOvertime;
    const char* regularOnly;
    const char* perPart[3];    // one part each
};

std::string threeRates(const PRUNDET& l, const ThreeRates& t)
{
    const double v[3] = {l.RATE, l.OVERTIMERATE, l.PREMIUMRATE};
    std::string text[3];
    for (int i = 0; i < 3; ++i)
        text[i] = shown(v[i], t.picture);
    // Alike as shown: the binary noise of the doubles does not split equal rates.
    if (v[0] != 0 && v[1] != 0 && v[2] != 0 && text[0] == text[1] && text[1] == text[2])
        return text[0] + t.all;
    if (v[0] != 0 && v[1] != 0 && v[2] == 0 && text[0] == text[1])
        return text[0] + t.regularAndOvertime;
    if (v[0] != 0 && v[1] == 0 && v[2] == 0)
        return text[0] + t.regularOnly;
    std::string out;
    for (int i = 0; i < 3; ++i) {
        if (v[i] == 0)
            continue;
        if (!out.empty())
            out += "     ";
        out += text[i] + t.perPart[i];
    }
    return out;
}

const char* typeName(std::string_view type)
{
    if (type == "W")
        return "Hours Worked";
    if (type == "H")
        return "Hours Paid";
    if (type == "F")
        return "Flat Amount";
    if (type == "P")
        return "Percent of Gross";
    if (type == "R")
        return "% of Regular Rate";
    return "";
}

// Fields 12 to 31 of the caller's filter text (the job, then the craft) of a job-specific table.
struct JobCraft {
    std::string job, craft;
};
std::optional<JobCraft> jobCraft(const std::string& filter)
{
    if (!filter.starts_with("Job Fringes"))
        return std::nullopt;
    auto part = [&filter](std::size_t from) {
        return from < filter.size() ? clip(filter.substr(from, 10)) : std::string();
    };
    return JobCraft{part(11), part(21)};
}

// The record numbers of a table's lines.
std::vector<ULong> lineNumbers(Session& s, UShort table)
{
    std::vector<ULong> out;
    Alias<PRUNDET> line(s);
    clear(line, ClearTo::Lowest);
    line.TABLEID = table;
    setAt(line, PRUD::KEYTABLEID);
    while (next(line) == err::None && line.TABLEID == table)
        out.push_back(line.RECORDID);
    return out;
}

// Replaces the table's lines by copies of the chosen table's lines as the copy list names them, all or
// nothing. Lines that are gone since the list was gathered are skipped and counted.
int replaceLines(Session& s, UShort table, ULong from, int& missing)
{
    std::vector<PRUNDET> copies;
    Alias<PRUNDET> src(s);
    for (auto& r : s.slot<FringeCopyList>().rows) {
        if (r.TABLEID != from || r.FRINGEID == 0)
            continue;
        src.RECORDID = r.RECORDID;
        if (get(src, PRUD::KEYRECORDID) != err::None || src.TABLEID != from) {
            ++missing;
            continue;
        }
        copies.push_back(src);
    }
    const std::vector<ULong> old = lineNumbers(s, table);
    Alias<PRUNDET> line(s);
    Transaction t(*s.database());
    if (int rc = begin<PRUNDET>(s, t))
        return rc;
    for (ULong id : old) {
        line.RECORDID = id;
        if (int rc = get(line, PRUD::KEYRECORDID); rc || (rc = del(line)))
            return rc;   // leaving the scope rolls the transaction back
    }
    for (auto& c : copies) {
        static_cast<PRUNDET&>(line) = c;
        line.RECORDID = 0;   // a new number
        line.TABLEID = table;
        if (int rc = add(line))
            return rc;
    }
    return t.commit();
}

} // namespace

std::string fringeRateText(const PRUNDET& l)
{
    const std::string type = l.TYPE.str();
    if (type == "W")
        return threeRates(l, {"@n$15.3", " per Hour Worked", " per Regular and Overtime Hour Worked",
                              " per Regular Hour Worked",
                              {" / Reg Hr Worked", " / Ovt Hr Worked", " / Prem Hr Worked"}});
    if (type == "H")
        return shown(l.RATE, "@n$15.3") + " per Hour Paid";
    if (type == "F")
        return shown(l.RATE, "@n$15.2") + " per Pay Period";
    if (type == "P")
        return threeRates(l, {"@n8.3~%~", " of Gross Pay", " of Gross for Regular and Overtime Hours",
                              " of Gross for Regular Hours", {" of Regular Pay", " of Overtime Pay", " of Premium Pay"}});
    if (type == "R")
        return "All hours times " + shown(l.RATE, "@n8.3~%~") + " of Regular Rate";
    return {};
}

void gatherFringeCopyList(Session& s)
{
    auto& rows = s.slot<FringeCopyList>().rows;
    rows.clear();
    // The lines of every table in one pass, each table's in key order.
    std::map<UShort, std::vector<PRUNDET>> lines;
    Alias<PRUNDET> line(s);
    set(line, PRUD::KEYTABLEID);
    while (next(line) == err::None)
        lines[line.TABLEID].push_back(line);

    Alias<PRUNTABL> table(s);
    Alias<PRFRINGE> fringe(s);
    set(table, PRUT::KEYUNIONID);
    while (next(table) == err::None) {
        rows.push_back({.EXPAND = 0,
                        .TABLEID = table.TABLEID,
                        .DESCRIPTION = "Union " + table.UNIONID.str() + " Table " + std::to_string(table.TABLEID) +
                                       " - " + table.Description.str()});
        for (auto& l : lines[table.TABLEID]) {
            fringe.FRINGEID = l.FRINGEID;
            if (get(fringe, PRF::KEYFRINGEID) != err::None)
                clear(fringe);
            rows.push_back({.EXPAND = 2,
                            .TABLEID = table.TABLEID,
                            .FRINGEID = l.FRINGEID,
                            .DESCRIPTION = "    (" + std::to_string(l.FRINGEID) + ") " + fringe.Description.str(),
                            .TYPE = typeName(l.TYPE.view()),
                            .PAIDBY = l.PAIDBY.str(),
                            .REGRATE = Decimal::fromDouble(l.RATE, 3),
                            .OVTRATE = Decimal::fromDouble(l.filler17, 3),
                            .RECORDID = l.RECORDID});
        }
    }
}

void UpdatePRUnTabl(Session& s)
{
    auto& PRUT = s.buffer<PRUNTABL>();
    auto& PRUH = s.buffer<PRUNHD>();
    auto& PRUD = s.buffer<PRUNDET>();
    const std::string opened = toImage(PRUT);
    const int request = s.GLOBALREQUEST;
    const auto job = jobCraft(s.REPORTFILTER);

    // The number the table's lines are filed under: a stored table's own, a new table's first number typed
    // that no table holds. The lines follow the number the table is saved with.
    UShort filed = request == InsertRecord ? 0 : PRUT.TABLEID;
    CarryingRecord table(s, makeFileSource(s, PRUT),
                         {.file = "PRUNTABL",
                          .begin = [&s](Transaction& t) { return begin<PRUNTABL, PRUNDET>(s, t); },
                          .filedUnder = [&filed] { return filed ? codeText(filed) : std::string(); },
                          .code = [&PRUT] { return codeText(PRUT.TABLEID); },
                          .move = [&s](const std::string& from, const std::string& to) {
                              return refile(s, PRUD::KEYTABLEID, &PRUNDET::TABLEID, from, to);
                          }});
    FormWindow w(s, "UpdatePRUnTabl", "Update the PRUnTabl File");
    w.record(table).confirmDelete(false);   // the union form has asked already
    if (job)
        w.captions("Adding Fringe Benefits", "Changing Fringe Benefits");
    else
        w.captions("Adding a Union Table", "Changing a Union Table");
    w.help("html/SU_Unions.htm#insert_or_change_a_union_table_screen").keepsPlace();
    w.history();
    w.remembers({"?PRUT:Description"});
    w.onPrime([&] {
        if (job) {
            PRUT.JobID = job->job;
            PRUT.CertID = job->craft;
            PRUT.Description = "Job " + job->job + " Craft " + job->craft;
        } else if (PRUH.UNIONID != 0) {
            PRUT.UNIONID = std::to_string(PRUH.UNIONID);
        }
    });

    w.prompt("Table ID");
    w.entry("?PRUT:TABLEID", PRUT.TABLEID, "@n_6b").disable(request == ChangeRecord);
    w.prompt("Description");
    w.entry("?PRUT:Description", PRUT.Description).disable(job.has_value());
    FieldCasePopup(w, "?PRUT:Description", "PRUT:Description");

    w.group("Fringe Benefits");
    // The dictionary entry of the line in the buffer, read once per fringe number.
    Alias<PRFRINGE> fringe(s);
    std::optional<ULong> read;
    auto fringeOfLine = [&]() -> const PRFRINGE& {
        if (read != PRUD.FRINGEID) {
            read = PRUD.FRINGEID;
            fringe.FRINGEID = PRUD.FRINGEID;
            if (get(fringe, PRF::KEYFRINGEID) != err::None)
                clear(fringe);
        }
        return fringe;
    };
    DetailList lines(w, PRUD, PRUD::KEYTABLEID,
                     {.name = "Lines",
                      .keys = {parentKey(PRUD.TABLEID, filed)},
                      .form = withFiledCode<UShort>(UpdatePRUnDet, PRUT.TABLEID, filed),
                      .buttons = {{"SendTo", "?SendToLines"},
                                  {"Insert", "?InsertLine"},
                                  {"Change", "?ChangeLine"},
                                  {"Delete", "?DeleteLine"}},
                      .sendToTitle = [&] {
                          return "Fringes for Union (" + std::to_string(PRUH.UNIONID) + ") " + PRUH.Description.str() +
                                 ", Table (" + std::to_string(PRUT.TABLEID) + ") " + PRUT.Description.str();
                      }},
                     {{"ID", PRUD.FRINGEID, "@n3"},
                      BrowseColumn::computed("Description", [&] { return fringeOfLine().Description.str(); }),
                      BrowseColumn::computed("Account", [&] { return fringeOfLine().Account.str(); }),
                      {"Paid By", PRUD.PAIDBY},
                      BrowseColumn::computed("Rate", [&] { return fringeRateText(PRUD); })});
    lines.list().stepLocator("FRINGEID");
    // A number another table holds is refused at once: the list would show that table's lines, a copy
    // would replace them and lines added would join them.
    // A table's number is typed only when it is added.
    if (request == InsertRecord)
        claimsCode(w, "?PRUT:TABLEID", PRUT, PRUT::KEYTABLEID, &PRUNTABL::TABLEID, filed, 0, "PRUNTABL", lines);
    // Lines hang on the table's number: a new table needs its number first.
    auto numbered = [&] {
        if (filed != 0)
            return true;
        w.window().select("?PRUT:TABLEID");
        return false;
    };
    lines.list().beforeInsert([&] { return numbered() ? Proceed : Refuse; });
    auto copy = [&] {
        if (!numbered())
            return;
        // Gathered now rather than when the table opened, so that it names the lines as they are.
        gatherFringeCopyList(s);
        s.DECIMALVARIABLE = Decimal(0);
        w.run(CopyFringes, SelectRecord);
        const long long chosen = s.DECIMALVARIABLE.toInt();
        if (chosen == 0)
            return;
        if (chosen == filed) {
            message(s, "The selected table is the table being changed: its fringe benefits stay as they are.",
                    "Copy From Existing", Icon::Information);
            return;
        }
        if (exists(s, PRUD::KEYTABLEID, filed) &&
            !ask(s, "Are you sure you want to replace all the|existing fringe benefits with the fringes|from the "
                    "selected table?",
                 "Confirm Replacing Fringe Benefits"))
            return;
        int missing = 0;
        if (replaceLines(s, filed, static_cast<ULong>(chosen), missing) != err::None)
            message(s, errorText(s) + " Copying Fringe Benefits", "Copy From Existing", Icon::Exclamation);
        else if (missing)
            message(s, std::to_string(missing) + " fringe benefit(s) of the selected table no longer exist and "
                                                 "were not copied.",
                    "Copy From Existing", Icon::Information);
        lines.refresh();
    };
    // A new table given up takes the lines copied to it along, so that none waits under its number for a
    // later table; lines added through the list go with the list.
    w.whenAbandoned([&] {
        if (request != InsertRecord || filed == 0)
            return;
        Transaction t(*s.database());
        if (begin<PRUNDET>(s, t) != err::None)
            return;
        Alias<PRUNDET> line(s);
        for (ULong id : lineNumbers(s, filed)) {
            line.RECORDID = id;
            if (get(line, PRUD::KEYRECORDID) != err::None || del(line) != err::None)
                return;
        }
        t.commit();
    });
    const bool viewing = request == ViewRecord;
    for (auto use : {"?InsertLine", "?ChangeLine", "?DeleteLine"})
        w.window().control(use).hide(viewing);
    w.button("?CopyFrom", "Copy From Existing", copy).hide(viewing);
    for (Key k : {Key::Insert, Key::AltI})
        w.onKey(k, [&] { w.press("?InsertLine"); });

    auto& rates = w.group("Prevailing Wage Rates", "?Rates").hide(job.has_value());
    w.window().inside(&rates);
    w.prompt("Regular");
    realEntry(w, "?PRUT:REGULARRATE", PRUT.REGULARRATE, "@n10.3b").hide(job.has_value());
    w.prompt("Overtime");
    realEntry(w, "?PRUT:OVERTIMERATE", PRUT.OVERTIMERATE, "@n10.3b").hide(job.has_value());
    w.window().inside(nullptr);
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });


    w.beforeSave([&] {
        if (!PRUT.Description.view().empty())
            return Proceed;
        w.window().select("?PRUT:Description");
        return Refuse;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        const std::string what = "Table (" + std::to_string(PRUT.TABLEID) + ") " + PRUT.Description.str();
        const std::string owner = "Union (" + std::to_string(PRUH.UNIONID) + ") " + PRUH.Description.str();
        if (w.request() == InsertRecord)
            logActivity(s, area, "Added " + what + " to " + owner);
        else if (w.request() == ChangeRecord && toImage(PRUT) != opened)
            logActivity(s, area, "Changed " + what + " in " + owner);
    });
    w.run();
}

} // namespace tespr
