// The read loop the fixed-position wage-file readers share, written from the public layouts' common rules
// and never from the writers: records of one length, each ended by CR LF, a record code at the start that
// names the record's fields, every field checked for its kind. Each file kind keeps its own layout table
// and the order its records come in.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tespr::testing::fixed {

enum class Kind {
    Text,     // left-justified, blank filled (all blank allowed)
    Digits,   // right-justified, zero filled, no sign
    Rate,     // a decimal point and five digits (".02700" for 2.7 per cent)
    Blank,    // reserved: blanks
    Fixed     // the value given
};

struct Field {
    const char* name;
    std::size_t from;   // positions counted from 1, both ends included
    std::size_t to;
    Kind kind;
    const char* value = "";   // a Fixed field's value
};

using Records = std::map<std::string, std::vector<Field>>;

struct Record {
    std::string code;
    std::map<std::string, std::string> fields;   // by the layout's names, as found (blanks kept)
    const std::string& operator[](const std::string& name) const { return fields.at(name); }
};

struct File {
    std::vector<Record> records;
    std::vector<std::string> faults;   // empty when the file keeps its layout
};

inline bool only(std::string_view value, std::string_view characters)
{
    return value.find_first_not_of(characters) == std::string_view::npos;
}

// The records of a file, split by position: `length` bytes each, the code in the first `codeWidth`
// positions; `label` starts every fault's record name. The order of the records is the caller's to check.
inline File readRecords(std::string_view bytes, std::size_t length, std::size_t codeWidth, const Records& layout,
                        const std::string& label = "")
{
    File f;
    std::size_t at = 0, number = 0;
    while (at < bytes.size()) {
        ++number;
        const std::string where = label + "record " + std::to_string(number);
        const std::size_t end = bytes.find("\r\n", at);
        if (end == std::string_view::npos) {
            f.faults.push_back(where + " does not end in CR LF");
            break;
        }
        const std::string_view line = bytes.substr(at, end - at);
        at = end + 2;
        if (line.size() != length) {
            f.faults.push_back(where + " has " + std::to_string(line.size()) + " bytes");
            continue;
        }
        Record r{.code = std::string(line.substr(0, codeWidth))};
        auto it = layout.find(r.code);
        if (it == layout.end()) {
            f.faults.push_back(where + " has the code " + r.code);
            continue;
        }
        std::size_t next = 1;
        for (const Field& field : it->second) {
            if (field.from != next)
                f.faults.push_back("the layout of " + r.code + " skips to " + std::to_string(field.from));
            next = field.to + 1;
            const std::string value(line.substr(field.from - 1, field.to - field.from + 1));
            const std::string named = where + " (" + r.code + ") " + field.name + " \"" + value + "\"";
            switch (field.kind) {
            case Kind::Blank:
                if (!only(value, " "))
                    f.faults.push_back(named + " is not blank");
                break;
            case Kind::Digits:
                if (!only(value, "0123456789"))
                    f.faults.push_back(named + " is not zero-filled digits");
                break;
            case Kind::Rate:
                if (value.size() != 6 || value[0] != '.' || !only(std::string_view(value).substr(1), "0123456789"))
                    f.faults.push_back(named + " is not a point and five digits");
                break;
            case Kind::Fixed:
                if (value != field.value)
                    f.faults.push_back(named + " is not \"" + field.value + "\"");
                break;
            case Kind::Text:
                if (!value.empty() && value[0] == ' ' && !only(value, " "))
                    f.faults.push_back(named + " is not left-justified");
                break;
            }
            r.fields[field.name] = value;
        }
        if (next != length + 1)
            f.faults.push_back("the layout of " + r.code + " ends at " + std::to_string(next - 1));
        f.records.push_back(std::move(r));
    }
    return f;
}

// A Digits field as a number (cents for amounts).
inline long long number(const std::string& digits) { return digits.empty() ? 0 : std::stoll(digits); }

// The records of a code, in file order.
inline std::vector<Record> ofCode(const File& f, std::string_view code)
{
    std::vector<Record> out;
    for (const Record& r : f.records)
        if (r.code == code)
            out.push_back(r);
    return out;
}

} // namespace tespr::testing::fixed
