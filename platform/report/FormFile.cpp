// The form file: a designed form as text and back. The text comes from a file a user may edit, so the
// reader takes nothing on trust: every line is checked, every number bounded, and a damaged file gives a
// message naming its line.
#include "platform/report/Designer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"

namespace tespr::report {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kMagic = "TESPR-FORM 1";
// A form is a page or two of objects; a file far beyond that is no form of ours.
constexpr std::size_t kMaxFileBytes = 1 << 20;
constexpr std::size_t kMaxObjects = 5000;
constexpr int kMaxCoordinate = 100000;   // 100 inches

constexpr std::array<std::string_view, 6> kObjectNames = {"text", "field", "box", "line", "image", "barcode"};
constexpr std::array<std::string_view, 3> kBandNames = {"header", "detail", "footer"};

std::string quoteValue(std::string_view v)
{
    std::string out = "\"";
    for (char c : v) {
        if (c == '"' || c == '\\')
            out += '\\', out += c;
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + '"';
}

std::string alignName(Align a)
{
    switch (a) {
    case Align::Right: return "right";
    case Align::Center: return "center";
    case Align::Decimal: return "decimal";
    default: return "left";
    }
}

std::string colorText(Color c)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "#";
    for (std::uint8_t v : {c.r, c.g, c.b})
        out += hex[v >> 4], out += hex[v & 15];
    return out;
}

// One line of the file: a keyword and its attributes, name=value, values bare or quoted.
struct Line {
    std::string keyword;
    std::vector<std::pair<std::string, std::string>> attrs;
};

struct ParseFail {
    std::string message;
};

Line splitLine(std::string_view text)
{
    Line line;
    std::size_t i = 0;
    auto skip = [&] {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
    };
    auto word = [&] {
        const std::size_t from = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '=')
            ++i;
        return std::string(text.substr(from, i - from));
    };
    skip();
    line.keyword = word();
    while (true) {
        skip();
        if (i >= text.size())
            break;
        std::string name = word();
        if (name.empty() || i >= text.size() || text[i] != '=')
            throw ParseFail{"expected name=value after \"" + line.keyword + "\""};
        ++i;
        std::string value;
        if (i < text.size() && text[i] == '"') {
            ++i;
            bool closed = false;
            while (i < text.size()) {
                char c = text[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\') {
                    if (i >= text.size())
                        break;
                    const char e = text[i++];
                    value += e == 'n' ? '\n' : e == 'r' ? '\r' : e == 't' ? '\t' : e;
                } else {
                    value += c;
                }
            }
            if (!closed)
                throw ParseFail{"the value of " + name + " has no closing quote"};
        } else {
            const std::size_t from = i;
            while (i < text.size() && text[i] != ' ' && text[i] != '\t')
                ++i;
            value = std::string(text.substr(from, i - from));
        }
        line.attrs.emplace_back(std::move(name), std::move(value));
    }
    return line;
}

int number(const std::string& name, const std::string& v, int low, int high)
{
    int n = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (ec != std::errc() || end != v.data() + v.size() || n < low || n > high)
        throw ParseFail{name + " must be a whole number from " + std::to_string(low) + " to " +
                        std::to_string(high) + ", not \"" + v + "\""};
    return n;
}

// A point size as the shortest text that reads back as the same number: a stream's six digits would
// turn 10.1234567 into 10.1235, and the form read back would differ from the one saved.
std::string pointsText(double size)
{
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, size);
    return ec == std::errc() ? std::string(buffer, end) : std::string("8");
}

double points(const std::string& v)
{
    auto d = pointSize(v);
    if (!d)
        throw ParseFail{"size must be from 1 to 500 points, not \"" + v + "\""};
    return *d;
}

bool flag(const std::string& name, const std::string& v)
{
    if (v == "1" || v == "0")
        return v == "1";
    throw ParseFail{name + " must be 0 or 1, not \"" + v + "\""};
}

Color color(const std::string& v)
{
    if (v.size() != 7 || v[0] != '#' || !std::all_of(v.begin() + 1, v.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }))
        throw ParseFail{"a colour is written #RRGGBB, not \"" + v + "\""};
    auto byte = [&](int at) { return std::uint8_t(std::stoi(v.substr(std::size_t(at), 2), nullptr, 16)); };
    return {byte(1), byte(3), byte(5)};
}

Align align(const std::string& v)
{
    if (v == "left") return Align::Left;
    if (v == "right") return Align::Right;
    if (v == "center") return Align::Center;
    if (v == "decimal") return Align::Decimal;
    throw ParseFail{"align must be left, right, center or decimal, not \"" + v + "\""};
}

void readRect(Rect& r, const std::string& name, const std::string& v, bool& known)
{
    known = true;
    if (name == "x") r.x = number(name, v, -kMaxCoordinate, kMaxCoordinate);
    else if (name == "y") r.y = number(name, v, -kMaxCoordinate, kMaxCoordinate);
    else if (name == "width") r.width = number(name, v, -kMaxCoordinate, kMaxCoordinate);
    else if (name == "height") r.height = number(name, v, -kMaxCoordinate, kMaxCoordinate);
    else known = false;
}

FormObject readObject(FormObjectKind kind, const Line& line)
{
    FormObject o;
    o.kind = kind;
    for (const auto& [name, v] : line.attrs) {
        bool known = false;
        readRect(o.rect, name, v, known);
        if (known)
            continue;
        if (name == "value") o.value = v;
        else if (name == "picture") {
            if (!v.empty()) {
                try {
                    (void)pictureWidth(v);
                } catch (const std::exception&) {
                    throw ParseFail{"the picture \"" + v + "\" is not one the formatter knows"};
                }
            }
            o.picture = v;
        }
        else if (name == "font") o.font.family = v;
        else if (name == "size") o.font.size = points(v);
        else if (name == "bold") o.font.bold = flag(name, v);
        else if (name == "italic") o.font.italic = flag(name, v);
        else if (name == "underline") o.font.underline = flag(name, v);
        else if (name == "color") o.font.color = color(v);
        else if (name == "align") o.align = align(v);
        else if (name == "pen") o.penWidth = number(name, v, 0, 1000);
        else if (name == "fill") o.fill = color(v);
        else throw ParseFail{"unknown attribute \"" + name + "\" of " + line.keyword};
    }
    return o;
}

} // namespace

std::string_view kindName(FormObjectKind k) { return kObjectNames[std::size_t(k)]; }
std::string_view kindName(FormBandKind k) { return kBandNames[std::size_t(k)]; }

std::optional<FormObjectKind> objectKind(std::string_view name)
{
    for (std::size_t i = 0; i < kObjectNames.size(); ++i)
        if (kObjectNames[i] == name)
            return FormObjectKind(i);
    return std::nullopt;
}

std::string formText(const DesignedForm& f)
{
    std::ostringstream out;
    out << kMagic << "\n";
    out << "form type=" << quoteValue(f.reportType) << " name=" << quoteValue(f.name) << " width=" << f.paper.width
        << " height=" << f.paper.height << " landscape=" << (f.landscape ? 1 : 0) << "\n";
    out << "area x=" << f.pageArea.x << " y=" << f.pageArea.y << " width=" << f.pageArea.width
        << " height=" << f.pageArea.height << "\n";
    out << "filter value=" << quoteValue(f.filter) << "\n";
    out << "order value=" << quoteValue(f.order) << "\n";
    for (const FormBand& b : f.bands) {
        out << "band kind=" << kindName(b.kind) << " height=" << b.height << " newpage=" << (b.pageAfter ? 1 : 0)
            << "\n";
        for (const FormObject& o : b.objects) {
            out << "  " << kindName(o.kind) << " x=" << o.rect.x << " y=" << o.rect.y << " width=" << o.rect.width
                << " height=" << o.rect.height;
            if (o.kind == FormObjectKind::Text || o.kind == FormObjectKind::Field ||
                o.kind == FormObjectKind::Barcode) {
                out << " font=" << quoteValue(o.font.family) << " size=" << pointsText(o.font.size);
                if (o.font.bold) out << " bold=1";
                if (o.font.italic) out << " italic=1";
                if (o.font.underline) out << " underline=1";
                if (!(o.font.color == Black)) out << " color=" << colorText(o.font.color);
                if (o.align != Align::Left) out << " align=" << alignName(o.align);
            }
            if (o.kind == FormObjectKind::Box || o.kind == FormObjectKind::Line)
                out << " pen=" << o.penWidth;
            if (o.fill)
                out << " fill=" << colorText(*o.fill);
            if (!o.value.empty())
                out << " value=" << quoteValue(o.value);
            if (!o.picture.empty())
                out << " picture=" << quoteValue(o.picture);
            out << "\n";
        }
    }
    return out.str();
}

namespace {

// The reader itself. With `skipped`, a line that breaks a rule is noted there and left out, and the rest
// is read: what the form designer opens so that a damaged file can be mended.
FormLoad readForm(std::string_view text, std::vector<std::string>* skipped)
{
    DesignedForm f;
    f.bands.clear();
    std::size_t lineNo = 0, objects = 0;
    bool sawForm = false;
    try {
        std::size_t at = 0;
        while (at <= text.size()) {
            const std::size_t end = std::min(text.find('\n', at), text.size());
            std::string_view raw = text.substr(at, end - at);
            at = end + 1;
            ++lineNo;
            if (!raw.empty() && raw.back() == '\r')
                raw.remove_suffix(1);
            if (lineNo == 1) {
                if (raw != kMagic)
                    throw ParseFail{"this is not a form file (it must begin with \"" + std::string(kMagic) + "\")"};
                continue;
            }
            const std::string content = trim(raw);
            if (content.empty() || content[0] == '#')
                continue;
            try {
                const Line line = splitLine(content);
                if (line.keyword == "form") {
                    sawForm = true;
                    for (const auto& [name, v] : line.attrs) {
                        if (name == "type") f.reportType = std::string(utf8Left(v, 32));
                        else if (name == "name") f.name = std::string(utf8Left(v, 64));
                        else if (name == "width") f.paper.width = number(name, v, 1000, kMaxCoordinate);
                        else if (name == "height") f.paper.height = number(name, v, 1000, kMaxCoordinate);
                        else if (name == "landscape") f.landscape = flag(name, v);
                        else throw ParseFail{"unknown attribute \"" + name + "\" of form"};
                    }
                } else if (line.keyword == "area") {
                    for (const auto& [name, v] : line.attrs) {
                        bool known = false;
                        readRect(f.pageArea, name, v, known);
                        if (!known)
                            throw ParseFail{"unknown attribute \"" + name + "\" of area"};
                    }
                } else if (line.keyword == "filter" || line.keyword == "order") {
                    for (const auto& [name, v] : line.attrs) {
                        if (name != "value")
                            throw ParseFail{"unknown attribute \"" + name + "\" of " + line.keyword};
                        if (v.size() > 1024)
                            throw ParseFail{"the " + line.keyword + " is longer than 1024 characters"};
                        (line.keyword == "filter" ? f.filter : f.order) = v;
                    }
                } else if (line.keyword == "band") {
                    FormBand b;
                    for (const auto& [name, v] : line.attrs) {
                        if (name == "kind") {
                            auto it = std::find(kBandNames.begin(), kBandNames.end(), v);
                            if (it == kBandNames.end())
                                throw ParseFail{"a band is a header, detail or footer, not \"" + v + "\""};
                            b.kind = FormBandKind(it - kBandNames.begin());
                        } else if (name == "height") b.height = number(name, v, 0, kMaxCoordinate);
                        else if (name == "newpage") b.pageAfter = flag(name, v);
                        else throw ParseFail{"unknown attribute \"" + name + "\" of band"};
                    }
                    f.bands.push_back(std::move(b));
                } else if (auto kind = objectKind(line.keyword)) {
                    if (f.bands.empty())
                        throw ParseFail{"a " + line.keyword + " object before the first band"};
                    if (++objects > kMaxObjects)
                        throw ParseFail{"more than " + std::to_string(kMaxObjects) + " objects"};
                    f.bands.back().objects.push_back(readObject(*kind, line));
                } else {
                    throw ParseFail{"unknown line \"" + line.keyword + "\""};
                }
            } catch (const ParseFail& e) {
                if (!skipped)
                    throw;
                skipped->push_back("line " + std::to_string(lineNo) + ": " + e.message);
            }
        }
    } catch (const ParseFail& e) {
        return {std::nullopt, lineNo <= 1 ? e.message : "line " + std::to_string(lineNo) + ": " + e.message};
    }
    if (!sawForm && !skipped)
        return {std::nullopt, "the form line is missing"};
    return {std::move(f), {}};
}

std::optional<std::string> fileText(const fs::path& path, std::string& why)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return why = "the file does not exist", std::nullopt;
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes)
        return why = "the file is too large for a form", std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return why = "the file cannot be read", std::nullopt;
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

std::string pointSizeText(double size) { return pointsText(size); }

std::optional<double> pointSize(std::string_view v)
{
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || !(d >= 1 && d <= 500))
        return std::nullopt;
    return d;
}

FormLoad parseForm(std::string_view text) { return readForm(text, nullptr); }

FormLoad salvageFormFile(const fs::path& path)
{
    std::string why;
    auto text = fileText(path, why);
    if (!text)
        return {std::nullopt, why};
    // A file that is not a form at all gives nothing to mend but its name.
    std::string_view body = *text;
    const std::size_t firstLine = std::min(body.find('\n'), body.size());
    std::vector<std::string> skipped;
    FormLoad load;
    std::string_view first = body.substr(0, firstLine);
    if (!first.empty() && first.back() == '\r')
        first.remove_suffix(1);
    if (first != kMagic) {
        skipped.push_back("this is not a form file (it must begin with \"" + std::string(kMagic) + "\")");
        load.form = DesignedForm{};
    } else {
        load = readForm(body, &skipped);
    }
    for (const std::string& s : skipped)
        load.error += (load.error.empty() ? "" : "\n") + s;
    return load;
}

FormLoad readFormFile(const fs::path& path)
{
    std::string why;
    auto text = fileText(path, why);
    if (!text)
        return {std::nullopt, why};
    return parseForm(*text);
}

std::string writeFormFile(const DesignedForm& form, const fs::path& path)
{
    const fs::path temp = path.string() + ".saving";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formText(form);
        out.flush();
        if (!out)
            return "the file " + temp.string() + " cannot be written";
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        fs::remove(temp, ec);
        return "the file " + path.string() + " cannot be replaced";
    }
    return {};
}

} // namespace tespr::report
