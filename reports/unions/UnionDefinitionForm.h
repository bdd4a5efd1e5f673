// The five families of saved union, fringe and time-off definitions, and what their forms share on the
// definitions frame: ranges of unions, tables and employees with their pickers, date ranges with their
// calendars, the orientation, and the ditto key. A family's form file holds only its own fields and rules.
//
//   DefinitionForm f(s, unionFamily(UnionFamily::Weekly));
//   unionForm(f);
//   f.selector("?PRLIM:SELECTEDFP", PRLIM.SELECTEDFP, "UnionID", rangeUses("?PRLIM:FPFROM", "?PRLIM:FPTO"),
//              "Edit Union List");
//   numberRange(f, RangeFile::Unions, PRLIM.FPFROM, PRLIM.FPTO, {.from = "?PRLIM:FPFROM", .to = "?PRLIM:FPTO"});
//   f.run();
#pragma once

#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"

namespace tespr {

enum class UnionFamily { MonthEnd, Weekly, TransactionList, FringeListing, TimeOff };

// The family's list, form, print, favourite name and defaults (a new definition and "Load Defaults").
const DefinitionFamily& unionFamily(UnionFamily family);

// The print of the lists of the weekly, listing, fringe and time-off families (entered in the procedure
// table as "PRINTUNIONDEFINITION"): the report of the family of the definition in the PRLIMITS buffer.
void printUnionDefinition(Session& s);

// The frame's parts every union form has: the ditto key on every field, the orientation's blank read as
// portrait when the form opens. Call it right after making the form.
void unionForm(DefinitionForm& f);

// The files the numbers of a range name.
enum class RangeFile { Unions, Tables, Employees };

struct RangeControls {
    std::string from, to;               // the entries' uses: "?PRLIM:FPFROM", "?PRLIM:FPTO"
    std::string picture = "@n_6b";      // whole numbers, blank when 0
    // The controls showing the named row's description beside each entry; blank: none.
    std::string fromDescription{}, toDescription{};
};

// The prompts, entries and lookup buttons of a range, for the selector or the switch box that governs it.
std::vector<std::string> rangeUses(const std::string& from, const std::string& to);

// A "From"/"To" pair of numbers of a file, kept in whole-number fields or in decimal ones. Each entry has
// its picker: a number not on file opens it when the entry is accepted (cancelling it keeps the typed
// number and the focus), the lookup button and F2 open it on the entry's number, 0 is never looked up.
// At OK only the union numbers are looked up again. An empty "To" takes its "From" when entered.
void numberRange(DefinitionForm& f, RangeFile file, UShort& from, UShort& to, const RangeControls& c);
void numberRange(DefinitionForm& f, RangeFile file, Dec<15, 2>& from, Dec<15, 2>& to, const RangeControls& c);

// A "From"/"To" pair of dates, each with its calendar button ("?...:Calendar"), F2 and the suite's date
// keys; an empty "To" takes its "From" when entered. Answers the prompts, entries and buttons.
std::vector<std::string> dateRange(DefinitionForm& f, Date& from, Date& to, const std::string& fromUse,
                                   const std::string& toUse);

// The orientation option, "Portrait" ('P') and "Landscape" ('L').
void orientationOption(DefinitionForm& f, Str<1>& orientation);

// The description of a union, a table or an employee by its number; blank when 0 or not on file.
std::string rangeDescription(Session& s, RangeFile file, long number);

} // namespace tespr
