// The designer runtime: the form file's text, the bound names, and the run of a form through the report
// engine.
#include "platform/report/Designer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <unistd.h>

#include "platform/data/Records.h"
#include "platform/data/Session.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"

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

double points(const std::string& v)
{
    double d = 0;
    auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (ec != std::errc() || end != v.data() + v.size() || !(d >= 1 && d <= 500))
        throw ParseFail{"size must be from 1 to 500 points, not \"" + v + "\""};
    return d;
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

std::string keyOf(std::string_view name) { return upper(trim(name)); }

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
                out << " font=" << quoteValue(o.font.family) << " size=" << o.font.size;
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

FormLoad parseForm(std::string_view text)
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
            const Line line = splitLine(content);
            if (line.keyword == "form") {
                sawForm = true;
                for (const auto& [name, v] : line.attrs) {
                    if (name == "type") f.reportType = v.substr(0, 32);
                    else if (name == "name") f.name = v.substr(0, 64);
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
        }
    } catch (const ParseFail& e) {
        return {std::nullopt, lineNo <= 1 ? e.message : "line " + std::to_string(lineNo) + ": " + e.message};
    }
    if (!sawForm)
        return {std::nullopt, "the form line is missing"};
    return {std::move(f), {}};
}

FormLoad readFormFile(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return {std::nullopt, "the file does not exist"};
    const auto size = fs::file_size(path, ec);
    if (ec || size > kMaxFileBytes)
        return {std::nullopt, "the file is too large for a form"};
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return {std::nullopt, "the file cannot be read"};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return parseForm(text);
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

// ---- Bound names ----

bool BoundNames::bindField(std::string name)
{
    auto f = findField(s_, name);
    if (!f)
        return false;
    const FieldType t = f->type();
    const bool text = t == FieldType::String || t == FieldType::CString || t == FieldType::PString ||
                      t == FieldType::Memo;
    const bool date = t == FieldType::Date;
    if (text)
        bind(std::move(name), [d = *f] { return ExprValue(d.text()); });
    else if (date || t == FieldType::Time)
        bind(std::move(name), [d = *f] { return ExprValue(static_cast<long long>(d.integer())); }, date);
    else
        bind(std::move(name), [d = *f] { return ExprValue(d.decimal()); });
    return true;
}

void BoundNames::bind(std::string name, std::function<ExprValue()> value, bool isDate)
{
    std::string key = keyOf(name);
    entries_.push_back({std::move(name), std::move(key), std::move(value), isDate});
}

const BoundNames::Entry* BoundNames::find(std::string_view name) const
{
    const std::string key = keyOf(name);
    for (const Entry& e : entries_)
        if (e.key == key)
            return &e;
    return nullptr;
}

std::optional<ExprValue> BoundNames::lookup(std::string_view name) const
{
    const Entry* e = find(name);
    if (!e)
        return std::nullopt;
    return e->value();
}

std::string BoundNames::show(std::string_view name, std::string_view picture) const
{
    const Entry* e = find(name);
    if (!e)
        return {};
    const ExprValue v = e->value();
    if (picture.empty())
        return v.isText() ? clip(v.asText()) : e->date ? (v.asNumber().isZero() ? std::string() : format(Date(int(v.asNumber().toInt())), "@d2")) : v.asText();
    try {
        if (e->date)
            return trim(format(Date(int(v.asNumber().toInt())), picture));
        if (v.isText())
            return clip(format(v.asText(), picture));
        return trim(format(v.asNumber(), picture));
    } catch (const std::exception&) {
        return {};
    }
}

std::vector<std::string> BoundNames::names() const
{
    std::vector<std::string> out;
    for (const Entry& e : entries_)
        out.push_back(e.name);
    return out;
}

// ---- Code 39 ----

std::vector<int> code39(std::string_view text)
{
    // Each character: nine elements (bar, space, bar ...), a 1 for a wide one.
    static constexpr std::string_view chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%*";
    static constexpr std::array<std::string_view, 44> patterns = {
        "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
        "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
        "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
        "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
        "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
        "010100010", "010001010", "000101010", "010010100"};
    std::vector<int> out;
    auto put = [&](char c) {
        const std::size_t at = chars.find(c);
        for (char e : patterns[at])
            out.push_back(e == '1' ? 3 : 1);
        out.push_back(1);   // the gap between characters
    };
    for (char c : text)
        if (c == '*' || chars.find(char(std::toupper(static_cast<unsigned char>(c)))) == std::string_view::npos)
            return {};
    put('*');
    for (char c : text)
        put(char(std::toupper(static_cast<unsigned char>(c))));
    put('*');
    out.pop_back();
    return out;
}

// ---- Laying a form out ----

FormLayout::FormLayout(const DesignedForm& form, const BoundNames& names, const fs::path& formFolder,
                       const std::function<bool(const FormObject&)>& setImage)
    : report_(form.paper, form.pageArea, false)
{
    if (form.landscape)
        report_.setLandscape(true);
    int n = 0;
    for (const FormBand& fb : form.bands) {
        const BandKind kind = fb.kind == FormBandKind::PageHeader   ? BandKind::PageHeader
                              : fb.kind == FormBandKind::PageFooter ? BandKind::PageFooter
                                                                    : BandKind::Detail;
        Band& band = report_.addBand("BAND" + std::to_string(++n), kind, fb.height);
        band.pageAfter = fb.pageAfter;
        if (kind == BandKind::Detail)
            details_.push_back(&band);
        int c = 0;
        for (const FormObject& o : fb.objects) {
            const std::string name = "OBJ" + std::to_string(n) + "_" + std::to_string(++c);
            switch (o.kind) {
            case FormObjectKind::Text:
            case FormObjectKind::Field: {
                std::function<std::string()> source;
                if (o.kind == FormObjectKind::Field) {
                    source = [&names, v = o.value, p = o.picture] { return names.show(v, p); };
                } else if (!o.value.empty() && o.value[0] == '=') {
                    auto parsed = Expression::parse(std::string_view(o.value).substr(1));
                    if (parsed)
                        source = [&names, e = parsed.value()] {
                            auto r = e.evaluate(names);
                            return r ? clip(r->asText()) : std::string();
                        };
                    else
                        source = [] { return std::string(); };
                } else {
                    source = [t = o.value] { return t; };
                }
                const bool multi = o.rect.height > 2 * lineHeight(o.font);
                Control& ctl = multi ? band.multiLine(name, o.rect, std::move(source), o.align)
                                     : band.text(name, o.rect, std::move(source), o.align);
                ctl.font = o.font;
                break;
            }
            case FormObjectKind::Box: {
                Control& ctl = band.box(o.rect, o.fill, o.penWidth >= 0);
                ctl.penWidth = o.penWidth;
                break;
            }
            case FormObjectKind::Line:
                band.line(o.rect.x, o.rect.y, o.rect.x + o.rect.width, o.rect.y + o.rect.height, o.penWidth);
                break;
            case FormObjectKind::Image: {
                if (o.value.empty() || o.value[0] == '=' || !setImage(o))
                    break;
                fs::path file = o.value;
                if (!file.has_parent_path())
                    file = formFolder / file;
                band.image(name, o.rect, file.string());
                break;
            }
            case FormObjectKind::Barcode: {
                // Bars as filled boxes, the narrow bar a fraction of the width so the whole code fits.
                const std::string value = names.bound(o.value) ? names.show(o.value, "") : o.value;
                const std::vector<int> units = code39(value);
                int total = 0;
                for (int u : units)
                    total += u;
                if (total == 0)
                    break;
                double x = o.rect.x;
                const double unit = double(o.rect.width) / total;
                for (std::size_t i = 0; i < units.size(); ++i) {
                    const double w = units[i] * unit;
                    if (i % 2 == 0)
                        band.box({int(x), o.rect.y, std::max(1, int(w)), o.rect.height}, Black, false);
                    x += w;
                }
                break;
            }
            }
        }
    }
}

// ---- The runtime's settings ----

DesignerSettings& designerSettings(Session& s) { return s.slot<DesignerSettings>(); }

PreviewOpening designerPreviewOpening(const Session& s)
{
    PreviewOpening o;
    o.flags = s.PREVIEWZOOM == 1 ? PreviewOpening::kPageWidth : s.PREVIEWZOOM == 2 ? PreviewOpening::kWholePage : 0;
    o.zoom = s.PREVIEWZOOM > 1 ? s.PREVIEWZOOM : 100;
    return o;
}

namespace {
std::atomic<long> desktop{0};
}

bool claimDesktop(long thread)
{
    long none = 0;
    return desktop.compare_exchange_strong(none, thread);
}
void releaseDesktop() { desktop = 0; }
long desktopThread() { return desktop; }

// ---- The runtime ----

DesignerRuntime::DesignerRuntime(Session& s) : s_(s), names_(s) {}
DesignerRuntime::~DesignerRuntime() = default;

std::string DesignerRuntime::NLS(std::string_view english, std::string_view, std::string_view)
{
    return std::string(english);
}

std::string DesignerRuntime::composeFileName(std::string_view searchPath, std::string_view fileName)
{
    const std::string folder = clip(searchPath);
    const std::string name = clip(fileName);
    std::string out;
    if (!trim(folder).empty() && !trim(name).empty())
        out = folder + (folder.back() == '\\' ? "" : "\\") + name;
    else
        out = name;
    return out.substr(0, 144);
}

bool DesignerRuntime::loadReport()
{
    const fs::path local = toLocalPath(clip(FILENAME), s_.currentFolder);
    FormLoad load = readFormFile(local);
    if (!load.form) {
        message(s_, NLS("The form file ", "FormDamaged1", "ReportManager") + clip(FILENAME) +
                        NLS(" cannot be loaded:|", "FormDamaged2", "ReportManager") + load.error,
                NLS("Form File", "FormDamagedCaption", "ReportManager"), Icon::Hand);
        return false;
    }
    form = std::move(*load.form);
    REPORTTYPE = form.reportType;
    REPORTNAME = form.name;
    FILTER = form.filter;
    ORDER = form.order;
    return true;
}

bool DesignerRuntime::saveReport()
{
    form.reportType = REPORTTYPE;
    form.name = REPORTNAME;
    form.filter = FILTER;
    form.order = ORDER;
    const std::string error = writeFormFile(form, toLocalPath(clip(FILENAME), s_.currentFolder));
    if (!error.empty()) {
        message(s_, "The form cannot be saved: " + error, "Form File", Icon::Hand);
        return false;
    }
    return true;
}

bool DesignerRuntime::setImage(const FormObject&) { return true; }

void DesignerRuntime::prepareFilter()
{
    filter_.reset();
    order_.clear();
    // An order over names the form may not read is left out: the view keeps its own order.
    if (auto order = parseOrder(clip(ORDER))) {
        bool known = true;
        for (const OrderTerm& t : *order)
            for (const std::string& n : t.expression.names())
                known = known && names_.bound(n);
        if (known)
            order_ = *order;
    }

    const std::string text = clip(FILTER);
    auto invalid = [&](const std::string& why, const std::string& shown) {
        message(s_, why + ":|" + shown, NLS("Filter", "FilterErrorCaption", "ReportManager"), Icon::Hand);
        FILTER = "0 = 1";
    };
    if (!text.empty() && text[0] == '=') {
        auto e = Expression::parse(std::string_view(text).substr(1));
        auto v = e ? e->evaluate(names_) : ExprResult<ExprValue>(e.error());
        if (v)
            FILTER = v->asText();
        else
            invalid(v.error().describe(), text);
    }
    if (trim(FILTER).empty())
        return;
    auto parsed = Expression::parse(FILTER);
    if (!parsed) {
        invalid(parsed.error().describe(), FILTER);
        parsed = Expression::parse(FILTER);
    } else {
        // A name that is not bound fails once here, not record by record.
        for (const std::string& n : parsed->names())
            if (!names_.bound(n)) {
                invalid("Unknown name " + n, FILTER);
                parsed = Expression::parse(FILTER);
                break;
            }
    }
    filter_ = parsed.value();
}

bool DesignerRuntime::passes() const
{
    if (!filter_)
        return true;
    auto r = filter_->test(names_);
    return r && *r;
}

std::vector<ExprValue> DesignerRuntime::orderKey() const
{
    std::vector<ExprValue> key;
    for (const OrderTerm& t : order_) {
        auto v = t.expression.evaluate(names_);
        key.push_back(v ? *v : ExprValue());
    }
    return key;
}

bool DesignerRuntime::orderLess(const std::vector<ExprValue>& a, const std::vector<ExprValue>& b) const
{
    for (std::size_t i = 0; i < order_.size() && i < a.size() && i < b.size(); ++i) {
        const int c = compare(a[i], b[i]);
        if (c != 0)
            return order_[i].descending ? c > 0 : c < 0;
    }
    return false;
}

namespace {

std::string newPageFile()
{
    return uniqueTempFile("form", ".wmf").string();
}

} // namespace

void DesignerRuntime::processData()
{
    RESPONSE = 2;
    PRINTPREVIEWQUEUE.clear();
    recordPages.clear();
    const fs::path folder = toLocalPath(clip(FILENAME), s_.currentFolder).parent_path();
    FormLayout layout(form, names_, folder, [this](const FormObject& o) { return setImage(o); });
    REPORT = &layout.report();
    ReportRun run(layout.report(), [](int) { return newPageFile(); });
    RECORDCOUNTER = 0;
    openView();
    while (true) {
        nextRecord();
        if (FETCHERRORCODE != 0)
            break;
        ++RECORDCOUNTER;
        saveRecordState();
        restoreCurrentRecord();
        bool first = true;
        for (Band* b : layout.details()) {
            run.print(*b);
            // A band lands whole on one page: the record begins where its first band did.
            if (first)
                recordPages.push_back(run.page());
            first = false;
            if (b->pageAfter)
                run.newPage();
        }
    }
    closeView();
    const bool written = run.finish();
    PRINTPREVIEWQUEUE = written ? run.pageFiles() : std::vector<std::string>{};
    RESPONSE = 1;
    setupPdf();
    previewReport();
    resetPdf();
    for (const std::string& f : run.pageFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    PRINTPREVIEWQUEUE.clear();
    REPORT = nullptr;
}

std::vector<std::string> layOutOnce(const DesignedForm& form, const BoundNames& names, const fs::path& formFolder)
{
    FormLayout layout(form, names, formFolder, [](const FormObject&) { return true; });
    ReportRun run(layout.report(), [](int) { return newPageFile(); });
    for (Band* b : layout.details())
        run.print(*b);
    if (layout.details().empty())
        run.newPage();
    run.finish();
    return run.pageFiles();
}

void DesignerRuntime::editPage()
{
    form.reportType = REPORTTYPE;
    form.name = REPORTNAME;
    form.filter = FILTER;
    form.order = ORDER;
    const fs::path path = clip(FILENAME).empty() ? fs::path() : toLocalPath(clip(FILENAME), s_.currentFolder);
    const bool saved = FormDesigner(s_, form, path, names_);
    REPORTTYPE = form.reportType;
    REPORTNAME = form.name;
    FILTER = form.filter;
    ORDER = form.order;
    RESPONSE = saved ? 1 : 2;
}

} // namespace tespr::report
