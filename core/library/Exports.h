// The procedure table: every procedure the host or the sibling libraries call, under its export name
// ("BROWSEPRSTATE@F", "GETSSLIMIT@FUs"), and the procedures the library's subsystems call in one another
// or in the sibling libraries. The letters after "@F" are the argument codes; the table decodes text
// arguments by them before the procedure runs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tespr {

class Session;

// One argument or result: a whole number, a date (day number), or text.
using ExportValue = std::variant<std::monostate, long long, std::string>;

enum class ArgCode { Byte, Short, UShort, Long, ULong, Date, Text, Reference };

using ExportProc = std::function<ExportValue(Session&, const std::vector<ExportValue>&)>;

// The argument codes of an export name; nullopt when a code is not one we know.
std::optional<std::vector<ArgCode>> argumentCodes(std::string_view exportName);

// The process-wide table of procedures by name. The exports are what the host calls; internal entries are
// procedures the library's subsystems call in one another (or in the sibling libraries) that the host may
// not call.
class ExportTable {
public:
    // The process-wide table, filled once by registerExports().
    static ExportTable& instance();

    void add(std::string exportName, ExportProc proc);
    void addInternal(std::string name, ExportProc proc);
    // An export, as the host may call it; internal entries are not found.
    const ExportProc* find(std::string_view exportName) const;
    // An export or an internal entry.
    const ExportProc* findProcedure(std::string_view name) const;
    // The export names, internal entries left out.
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name;
        ExportProc proc;
        bool exported;
    };
    void enter(std::string name, ExportProc proc, bool exported);
    std::vector<Entry> entries_;
};

// Decodes text arguments by the export name's codes. On a bad argument, returns nullopt and says why.
std::optional<std::vector<ExportValue>> decodeArguments(std::string_view exportName,
                                                        const std::vector<std::string>& args, std::string& why);

// A procedure that takes no arguments and answers nothing, as most windows are entered ("...@F").
ExportProc noArguments(std::function<void(Session&)> procedure);

// Runs the procedure entered under `name`: the session's own entry when one was put there, else the
// process-wide table's. A name in neither throws std::logic_error (the host did not register it).
ExportValue callProcedure(Session& s, std::string_view name, const std::vector<ExportValue>& args = {});
// The same as a window's Procedure, for lookups, lists and buttons that open another subsystem's window.
std::function<void(Session&)> tableProcedure(std::string name);
// Puts `proc` in place of the table's entry for this session only (a test's fake); an empty proc takes
// the session's entry away again.
void overrideProcedure(Session& s, std::string name, ExportProc proc);

// Each subsystem enters its exported procedures; registerExports() (the host boundary's) calls them all.
void registerCoreExports(ExportTable& table);
// The sibling libraries' procedures the library's windows open (pickers, training videos), and the
// payroll batch picker the library exports.
void registerSiblingProcedures(ExportTable& table);
void registerTaxTableExports(ExportTable& table);
void registerPayTableExports(ExportTable& table);
// Fills the table with every exported procedure of the library; safe to call more than once.
void registerExports();

} // namespace tespr
