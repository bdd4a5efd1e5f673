// The export table: every procedure the host or the sibling libraries call, under its export name
// ("BROWSEPRSTATE@F", "GETSSLIMIT@FUs"). The letters after "@F" are the argument codes; the table
// decodes text arguments by them before the procedure runs.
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

class ExportTable {
public:
    // The process-wide table, filled once by registerExports().
    static ExportTable& instance();

    void add(std::string exportName, ExportProc proc);
    const ExportProc* find(std::string_view exportName) const;
    std::vector<std::string> names() const;

private:
    std::vector<std::pair<std::string, ExportProc>> entries_;
};

// Decodes text arguments by the export name's codes. On a bad argument, returns nullopt and says why.
std::optional<std::vector<ExportValue>> decodeArguments(std::string_view exportName,
                                                        const std::vector<std::string>& args, std::string& why);

// A procedure that takes no arguments and answers nothing, as most windows are exported ("...@F").
ExportProc noArguments(void (*procedure)(Session&));

// Each subsystem enters its exported procedures; registerExports() (the host boundary's) calls them all.
void registerCoreExports(ExportTable& table);
void registerTaxTableExports(ExportTable& table);
void registerPayTableExports(ExportTable& table);
// Fills the table with every exported procedure of the library; safe to call more than once.
void registerExports();

} // namespace tespr
