// The field dictionary of a designed report: fields taken from the records' schemas with their captions
// and pictures, and the data-source string the form designer is shown.
#include <cctype>
#include <stdexcept>

#include "core/designer/DesignedReport.h"
#include "platform/runtime/Strings.h"

namespace tespr {

namespace {

bool isUpper(char c) { return std::isupper(static_cast<unsigned char>(c)) != 0; }
bool isLower(char c) { return std::islower(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isLetter(char c) { return isUpper(c) || isLower(c); }

} // namespace

std::string fieldCaption(std::string_view name)
{
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        if (i > 0) {
            const char before = name[i - 1];
            const bool cut = (isLower(before) && isUpper(c)) || (isLetter(before) && isDigit(c)) ||
                             (isDigit(before) && isLetter(c)) ||
                             // a run of capitals keeps its last one: "YTDR eg"
                             (isLower(c) && isUpper(before) && i >= 2 && isUpper(name[i - 2]));
            if (cut)
                out += ' ';
        }
        out += c;
    }
    return out;
}

std::vector<DictionaryField> recordFields(const Schema& schema, std::string_view numberPicture, std::string_view table)
{
    std::vector<DictionaryField> out;
    std::string numbers(numberPicture);
    std::size_t at = 0;
    while (at < table.size()) {
        const std::size_t end = std::min(table.find('\n', at), table.size());
        const std::string line = trim(table.substr(at, end - at));
        at = end + 1;
        if (line.empty())
            continue;
        if (line.starts_with("@default")) {
            numbers = trim(std::string_view(line).substr(8));
            continue;
        }
        const std::size_t bar = line.find('|');
        const std::string head = trim(std::string_view(line).substr(0, bar));
        const std::string caption = bar == std::string::npos ? std::string() : trim(std::string_view(line).substr(bar + 1));
        const std::size_t blank = head.find(' ');
        const std::string name = head.substr(0, blank);
        const std::string picture = blank == std::string::npos ? std::string() : trim(std::string_view(head).substr(blank));
        const int f = schema.findField(name);
        if (f < 0)
            throw std::logic_error(schema.prefix + ":" + name + " is no field of " + schema.table);
        const Field& field = schema.fields[std::size_t(f)];
        out.push_back({schema.prefix + ":" + name, caption.empty() ? fieldCaption(name) : caption,
                       !picture.empty() ? picture
                       : field.isText() ? "@s" + std::to_string(field.size)
                                        : numbers});
    }
    return out;
}

std::string FieldDictionary::levelString() const
{
    std::string out = "@ProcessedFiles|1|0|" + procedure + "||";
    auto field = [&out](const DictionaryField& f, int level) {
        out += f.caption + "|5|" + std::to_string(level) + "|" + f.name + "|" + f.picture + "|";
    };
    for (const DictionaryFile& file : files) {
        out += file.caption + "|" + std::to_string(file.kind) + "|" + std::to_string(-file.depth) + "|" + file.name + "||";
        for (const DictionaryField& f : file.fields)
            field(f, file.depth + 1);
    }
    out += "@Others|1|0| ||@Data|2|-1| ||";
    for (const DictionaryField& v : variables)
        field(v, 2);
    return out;
}

std::size_t FieldDictionary::size() const
{
    std::size_t n = variables.size();
    for (const DictionaryFile& file : files)
        n += file.fields.size();
    return n;
}

} // namespace tespr
