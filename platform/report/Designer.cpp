// The designer runtime: the bound names and the run of a form through the report engine (the form file's
// text is FormFile.cpp).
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
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"

namespace tespr::report {

namespace fs = std::filesystem;

namespace {

// Binding and lookup both go through this key, so names match without regard to case or
// surrounding blanks: " cus:name " and "CUS:NAME" are the same entry.
std::string keyOf(std::string_view name) { return upper(trim(name)); }
std::string utf8Cut(std::string_view text, std::size_t n) { return std::string(utf8Left(text, n)); }

} // namespace

// ---- Bound names ----

bool BoundNames::bindField(std::string name)
{
    // A name the session has no field for binds nothing and returns false; the caller decides
    // whether that matters.
    auto f = findField(s_, name);
    if (!f)
        return false;
    const FieldType t = f->type();
    const bool text = t == FieldType::String || t == FieldType::CString || t == FieldType::PString ||
                      t == FieldType::Memo;
    const bool date = t == FieldType::Date;
    // The getter calls the field's accessor at each lookup instead of storing a value now. Text
    // types yield text, dates and times their integer, and the remaining types a decimal. Only a
    // date sets the flag that show() uses to print the number as a date.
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
    // The key has to be made before the name is moved into the entry on the next line.
    std::string key = keyOf(name);
    entries_.push_back({std::move(name), std::move(key), std::move(value), isDate});
}

// Linear search in binding order, so when a name is bound twice the first binding wins. The result
// points into entries_, so it must not be kept across a later bind().
const BoundNames::Entry* BoundNames::find(std::string_view name) const
{
    const std::string key = keyOf(name);
    for (const Entry& e : entries_)
        if (e.key == key)
            return &e;
    return nullptr;
}

// An unbound name gives no value at all, which the caller can tell apart from a bound name whose
// value is empty or zero.
std::optional<ExprValue> BoundNames::lookup(std::string_view name) const
{
    const Entry* e = find(name);
    if (!e)
        return std::nullopt;
    return e->value();
}

// An unbound name shows as empty text. The getter runs once per call, so the type test and the
// formatting work on the same value.
std::string BoundNames::show(std::string_view name, std::string_view picture) const
{
    const Entry* e = find(name);
    if (!e)
        return {};
    const ExprValue v = e->value();
    // Without a picture, text is clipped, a date takes "@d2" and other values take their plain
    // text. A zero date prints blank here; with a picture, zero goes to format() like any other
    // date.
    if (picture.empty())
        return v.isText() ? clip(v.asText()) : e->date ? (v.asNumber().isZero() ? std::string() : format(Date(int(v.asNumber().toInt())), "@d2")) : v.asText();
    // A picture that format() throws on gives blank text, so one bad picture in a form does not
    // end the whole run.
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
    // A character's position in chars is the index of its pattern here, so the two tables must
    // change together. For example 'A' is at 10, and "100001001" becomes the widths 3 1 1 1 1 3 1
    // 1 3.
    static constexpr std::array<std::string_view, 44> patterns = {
        "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
        "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
        "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
        "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
        "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010101000",
        "010100010", "010001010", "000101010", "010010100"};
    std::vector<int> out;
    auto put = [&](char c) {
        // The position is used without a check; the loop over the text below has to reject unknown
        // characters before put() is called.
        const std::size_t at = chars.find(c);
        for (char e : patterns[at])
            out.push_back(e == '1' ? 3 : 1);
        out.push_back(1);   // the gap between characters
    };
    // The whole text is checked before anything is emitted, so a bad character gives an empty
    // result and not half a symbol. '*' is refused because it is the start and stop mark. Lower
    // case letters are accepted and coded as upper case.
    for (char c : text)
        if (c == '*' || chars.find(char(std::toupper(static_cast<unsigned char>(c)))) == std::string_view::npos)
            return {};
    put('*');
    for (char c : text)
        put(char(std::toupper(static_cast<unsigned char>(c))));
    put('*');
    // put() adds a gap after each character, and the last one has nothing to separate. "A" is
    // coded as *A*: three times ten elements less one makes 29.
    out.pop_back();
    return out;
}

// ---- Pictures ----

namespace {

// Width and height from a PNG file's header, without decoding the picture.
std::optional<std::pair<long long, long long>> pngSize(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A PNG begins with 8 signature bytes, then a 4-byte chunk length, the chunk type at 12, the
    // width at 16 and the height at 20. A file shorter than these 24 bytes is no picture.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return std::nullopt;
    static constexpr unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (!std::equal(std::begin(signature), std::end(signature), head) || std::string_view(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
        return std::nullopt;
    // PNG numbers are stored high byte first. Each shifted byte is widened before the shift,
    // because a byte of 0x80 or more shifted by 24 does not fit an int. The bytes 00 00 01 2C give
    // 300.
    auto big = [&](int at) {
        return (long long)head[at] << 24 | (long long)head[at + 1] << 16 | (long long)head[at + 2] << 8 | head[at + 3];
    };
    return std::pair{big(16), big(20)};
}

} // namespace

// A picture comes from where every typed path may lead (never the store's private files), and is a PNG file.
ImageFile formImageFile(Session& s, const fs::path& formFolder, std::string_view name, const FormLimits& limits)
{
    const std::string shown = clip(name);
    // A blank DATAPATH means the session's current folder; otherwise DATAPATH is turned into a
    // local path, with the current folder as its base.
    const fs::path company =
        clip(s.DATAPATH).empty() ? s.currentFolder : toLocalPath(clip(s.DATAPATH), s.currentFolder);
    const ClerkPath where = resolveClerkPath(company, shown, formFolder);
    if (!where)
        return {std::nullopt, where.refusal};
    const fs::path& real = where.path;
    // The extension is tested on the resolved path, not on the name as typed, and in either case
    // of letters. The content is tested separately below, since an extension proves nothing about
    // it.
    if (upper(real.extension().string()) != ".PNG")
        return {std::nullopt, shown + ": a picture is a PNG file"};
    const auto size = pngSize(real);
    if (!size)
        return {std::nullopt, shown + ": the file is no PNG picture"};
    // The size comes from the header alone, so an oversized picture is turned away before anything
    // decodes it.
    if (size->first <= 0 || size->second <= 0 || size->first * size->second > limits.imagePixels)
        return {std::nullopt, shown + ": the picture has more than " + std::to_string(limits.imagePixels) + " pixels"};
    return {real, {}};
}

// ---- Laying a form out ----

FormLayout::FormLayout(Session& s, const DesignedForm& form, const BoundNames& names, const fs::path& formFolder,
                       const FormLimits& limits, const std::function<bool(const FormObject&)>& setImage)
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
        // Only detail bands are listed, in form order. processData() prints this list once per
        // record and layOutOnce() prints it once in all.
        if (kind == BandKind::Detail)
            details_.push_back(&band);
        int c = 0;
        for (const FormObject& o : fb.objects) {
            // The counter rises for each object, including those that need no name and pictures
            // that are left out, so the number follows the object's place in the form. The second
            // object of the third band is OBJ3_2.
            const std::string name = "OBJ" + std::to_string(n) + "_" + std::to_string(++c);
            switch (o.kind) {
            case FormObjectKind::Text:
            case FormObjectKind::Field: {
                // The sources built below run when the engine asks for text, long after this
                // constructor. They hold the names by reference, so the BoundNames must outlive
                // the layout; the object's value and picture are copied.
                std::function<std::string()> source;
                const std::size_t most = limits.textCharacters;
                if (o.kind == FormObjectKind::Field) {
                    source = [&names, v = o.value, p = o.picture, most] { return utf8Cut(names.show(v, p), most); };
                } else if (!o.value.empty() && o.value[0] == '=') {
                    // The expression is parsed once here and evaluated on each request. One that
                    // does not parse, or fails on a record, prints blank; formFault() is where the
                    // reason for a parse error is told.
                    auto parsed = Expression::parse(std::string_view(o.value).substr(1));
                    if (parsed)
                        source = [&names, e = parsed.value(), most] {
                            auto r = e.evaluate(names);
                            return r ? utf8Cut(clip(r->asText()), most) : std::string();
                        };
                    else
                        source = [] { return std::string(); };
                } else {
                    // Fixed text is cut once, now, since it does not depend on the record.
                    source = [t = utf8Cut(o.value, most)] { return t; };
                }
                // Only a rectangle higher than two lines of its font becomes multi-line. With a
                // line height of 10, a height of 20 stays single-line and 21 does not.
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
                // The form keeps a line as a corner and an extent, while the band wants both end
                // points: x 100 with width 50 ends at 150.
                band.line(o.rect.x, o.rect.y, o.rect.x + o.rect.width, o.rect.y + o.rect.height, o.penWidth);
                break;
            case FormObjectKind::Image: {
                // These pictures are left out silently, with no entry in refused_. The order of
                // the tests matters: setImage() is asked only about objects that hold a plain file
                // name.
                if (o.value.empty() || o.value[0] == '=' || !setImage(o))
                    break;
                const ImageFile file = formImageFile(s, formFolder, o.value, limits);
                if (!file.path) {
                    // A refused picture does not stop the layout. The reason is collected, and
                    // processData() shows all of them in one message before printing.
                    refused_.push_back(file.refusal);
                    break;
                }
                band.image(name, o.rect, file.path->string());
                break;
            }
            case FormObjectKind::Barcode: {
                // Read as each record prints; a value longer than a barcode may be prints none.
                auto value = [&names, v = o.value, most = limits.barcodeCharacters] {
                    // The value is either a bound name or the literal text to code. An unbound
                    // name therefore is no error here and is itself coded. Bound values are shown
                    // without a picture, so a date appears in the "@d2" form.
                    std::string text = names.bound(v) ? names.show(v, "") : v;
                    return text.size() > most ? std::string() : text;
                };
                band.barcode(name, o.rect, std::move(value));
                break;
            }
            }
        }
    }
}

// ---- What a form may read ----

std::string formFault(const DesignedForm& form, const BoundNames& names)
{
    // Faults are joined with '|' and bands are counted from 1, for example "band 2: the field X is
    // not ...". An empty result means no fault was found.
    std::string out;
    auto fault = [&](std::size_t band, const std::string& what) {
        out += (out.empty() ? "" : "|") + ("band " + std::to_string(band + 1) + ": ") + what;
    };
    for (std::size_t b = 0; b < form.bands.size(); ++b)
        for (const FormObject& o : form.bands[b].objects) {
            // Fields and '=' texts are the kinds that must name something bound. An unbound
            // barcode value is legal, because the layout takes it as literal text.
            if (o.kind == FormObjectKind::Field && !names.bound(o.value)) {
                fault(b, "the field " + o.value + " is not one of the names this report offers");
            } else if (o.kind == FormObjectKind::Text && !o.value.empty() && o.value[0] == '=') {
                auto e = Expression::parse(std::string_view(o.value).substr(1));
                if (!e) {
                    fault(b, "the text " + o.value + " cannot be evaluated: " + e.error().describe());
                    continue;
                }
                for (const std::string& n : e->names())
                    if (!names.bound(n)) {
                        fault(b, "the text " + o.value + " reads " + n + ", which is not one of the names this report offers");
                        // One unknown name is enough to fault a text, so each object adds at most
                        // one entry.
                        break;
                    }
            }
        }
    return out;
}

// ---- The runtime's settings ----

DesignerSettings& designerSettings(Session& s) { return s.slot<DesignerSettings>(); }

PreviewOpening designerPreviewOpening(const Session& s)
{
    PreviewOpening o;
    // PREVIEWZOOM carries two meanings: 1 and 2 choose a fitting mode through the flags, and
    // larger values are a zoom figure. So 150 gives no flags and zoom 150, while 0 gives no flags
    // and zoom 100.
    o.flags = s.PREVIEWZOOM == 1 ? PreviewOpening::kPageWidth : s.PREVIEWZOOM == 2 ? PreviewOpening::kWholePage : 0;
    o.zoom = s.PREVIEWZOOM > 1 ? s.PREVIEWZOOM : 100;
    return o;
}

namespace {
// The thread that holds the desktop, with 0 for none. A thread number of 0 therefore cannot be
// used as a claim.
std::atomic<long> desktop{0};
}

bool claimDesktop(long thread)
{
    // The exchange succeeds only while the holder is 0, so of several threads claiming at once
    // exactly one gets true. A second claim by the holder itself also fails. On failure the call
    // writes the holder's number into this local, which is discarded.
    long none = 0;
    return desktop.compare_exchange_strong(none, thread);
}
// Clears the claim whoever holds it, so it should be called only after a claim that returned true.
void releaseDesktop() { desktop = 0; }
long desktopThread() { return desktop; }

// ---- The runtime ----

DesignerRuntime::DesignerRuntime(Session& s) : s_(s), names_(s) {}
DesignerRuntime::~DesignerRuntime() = default;

// Returns the English text unchanged and ignores the other two arguments.
std::string DesignerRuntime::NLS(std::string_view english, std::string_view, std::string_view)
{
    return std::string(english);
}

namespace {

// Why a run or a preview stopped at its form's limits.
std::string tooManyPages(const FormLimits& limits)
{
    return DesignerRuntime::NLS("The form makes more than ", "TooManyPages1", "ReportManager") +
           std::to_string(limits.pages) +
           DesignerRuntime::NLS(" pages; printing stopped.", "TooManyPages2", "ReportManager");
}

std::string tooLong(const FormLimits& limits)
{
    // The cast drops part minutes: a limit of 150 seconds is told as 2 minutes.
    return DesignerRuntime::NLS("The form took longer than ", "TooLong1", "ReportManager") +
           std::to_string(std::chrono::duration_cast<std::chrono::minutes>(limits.runTime).count()) +
           DesignerRuntime::NLS(" minutes to print; printing stopped.", "TooLong2", "ReportManager");
}

} // namespace

// Joins folder and name with one backslash: "forms" and "forms\" both give "forms\a.txt" for the
// name "a.txt". If either part is blank the result is the name alone.
std::string DesignerRuntime::composeFileName(std::string_view searchPath, std::string_view fileName)
{
    const std::string folder = clip(searchPath);
    const std::string name = clip(fileName);
    std::string out;
    if (!trim(folder).empty() && !trim(name).empty())
        out = folder + (folder.back() == '\\' ? "" : "\\") + name;
    else
        out = name;
    // The result is cut to 144 characters without notice.
    return out.substr(0, 144);
}

// The form's type, name, filter and order also live in the runtime's own fields. They are copied
// out here and copied back in saveReport() and editPage(), so between those points the fields are
// what counts.
void DesignerRuntime::take(DesignedForm loaded)
{
    form = std::move(loaded);
    REPORTTYPE = form.reportType;
    REPORTNAME = form.name;
    FILTER = form.filter;
    ORDER = form.order;
}

// Shows the refusal itself, so callers just give up on an empty result and need no message of
// their own.
std::optional<fs::path> formFilePath(Session& s, std::string_view name)
{
    const ClerkPath where = resolveClerkPath(s, clip(name));
    if (!where) {
        message(s, where.refusal, DesignerRuntime::NLS("Form File", "FormDamagedCaption", "ReportManager"), Icon::Hand);
        return std::nullopt;
    }
    return where.path;
}

bool DesignerRuntime::loadReport()
{
    const auto local = formFilePath(s_, FILENAME);
    if (!local)
        return false;
    // Strict reading: a form that cannot be loaded is reported and the runtime keeps the form it
    // had, as take() is reached only on success.
    FormLoad load = readFormFile(*local);
    if (!load.form) {
        message(s_, NLS("The form file ", "FormDamaged1", "ReportManager") + clip(FILENAME) +
                        NLS(" cannot be loaded:|", "FormDamaged2", "ReportManager") + load.error,
                NLS("Form File", "FormDamagedCaption", "ReportManager"), Icon::Hand);
        return false;
    }
    take(std::move(*load.form));
    return true;
}

bool DesignerRuntime::loadForMending()
{
    const auto local = formFilePath(s_, FILENAME);
    if (!local)
        return false;
    std::error_code ec;
    // A file that does not exist starts an empty form and is no failure. The error code keeps
    // exists() from throwing; when the check itself fails, that also counts as absent.
    FormLoad load = fs::exists(*local, ec) ? salvageFormFile(*local) : FormLoad{DesignedForm{}, {}};
    if (!load.form)
        return false;
    if (!load.error.empty()) {
        // A file of thousands of bad lines is told by its first few.
        std::string shown;
        std::size_t lines = 0, at = 0;
        // Shows at most ten lines. find() gives npos on a last line with no newline, which min()
        // turns into the end of the text; the position then passes the end and no "|..." is added.
        for (; at < load.error.size() && lines < 10; ++lines) {
            const std::size_t end = std::min(load.error.find('\n', at), load.error.size());
            shown += "|" + load.error.substr(at, end - at);
            at = end + 1;
        }
        if (at < load.error.size())
            shown += "|...";
        message(s_, NLS("These lines of the form file are left out; save the form to mend it:", "FormMend", "ReportManager") +
                        shown,
                NLS("Form File", "FormDamagedCaption", "ReportManager"), Icon::Exclamation);
    }
    take(std::move(*load.form));
    return true;
}

bool DesignerRuntime::saveReport()
{
    // The reverse of take(). The form receives the runtime's fields even if the path is then
    // refused or writing fails.
    form.reportType = REPORTTYPE;
    form.name = REPORTNAME;
    form.filter = FILTER;
    form.order = ORDER;
    const auto local = formFilePath(s_, FILENAME);
    if (!local)
        return false;
    const std::string error = writeFormFile(form, *local);
    if (!error.empty()) {
        message(s_, "The form cannot be saved: " + error, "Form File", Icon::Hand);
        return false;
    }
    return true;
}

bool DesignerRuntime::setImage(const FormObject&) { return true; }

// Turns ORDER and FILTER into order_ and filter_, which passes(), orderKey() and orderLess() work
// from. It has to run after the names are bound and again whenever either text changes.
void DesignerRuntime::prepareFilter()
{
    filter_.reset();
    order_.clear();
    // An order over names the form may not read is left out: the view keeps its own order.
    if (auto order = parseOrder(clip(ORDER))) {
        // A single unknown name drops the whole order, not just the term that uses it.
        bool known = true;
        for (const OrderTerm& t : *order)
            for (const std::string& n : t.expression.names())
                known = known && names_.bound(n);
        if (known)
            order_ = *order;
    }

    const std::string text = clip(FILTER);
    // A filter that cannot be used becomes "0 = 1", which no record meets, so the mistake prints
    // nothing and not everything. The message comes before the assignment because the text to show
    // may be FILTER itself.
    auto invalid = [&](const std::string& why, const std::string& shown) {
        message(s_, why + ":|" + shown, NLS("Filter", "FilterErrorCaption", "ReportManager"), Icon::Hand);
        FILTER = "0 = 1";
    };
    // A leading '=' marks an expression that produces the filter. It is evaluated once, with the
    // values the names have now, and its text replaces FILTER before the normal parsing below.
    if (!text.empty() && text[0] == '=') {
        auto e = Expression::parse(std::string_view(text).substr(1));
        // A parse error is wrapped as a failed evaluation, so one branch below reports both kinds.
        auto v = e ? e->evaluate(names_) : ExprResult<ExprValue>(e.error());
        if (v)
            FILTER = v->asText();
        else
            invalid(v.error().describe(), text);
    }
    // A blank filter leaves filter_ unset, and passes() then accepts each record.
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
                // The loop must end here: the expression whose names it was checking has just been
                // replaced by the parsed "0 = 1".
                break;
            }
    }
    filter_ = parsed.value();
}

bool DesignerRuntime::passes() const
{
    if (!filter_)
        return true;
    // A record on which the filter cannot be evaluated is left out, the same as one that fails it.
    auto r = filter_->test(names_);
    return r && *r;
}

std::vector<ExprValue> DesignerRuntime::orderKey() const
{
    std::vector<ExprValue> key;
    for (const OrderTerm& t : order_) {
        auto v = t.expression.evaluate(names_);
        // A term that fails still adds an empty value, so position i of the key keeps belonging to
        // order_[i].
        key.push_back(v ? *v : ExprValue());
    }
    return key;
}

// The first differing term decides, and a descending term reverses it. If the second term is
// descending, key (1, 5) comes before (1, 3). Equal keys give false both ways, as a sort requires.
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

// Prints the detail bands once per record into temporary page files, hands those to
// previewReport(), then deletes them. RESPONSE starts at 2 and turns to 1 only if the run was
// neither cancelled nor stopped by a limit.
void DesignerRuntime::processData()
{
    RESPONSE = 2;
    PRINTPREVIEWQUEUE.clear();
    recordPages.clear();
    // The form was read from there, so the folder of its pictures is that of the file it resolved to.
    const ClerkPath where = resolveClerkPath(s_, clip(FILENAME));
    const fs::path folder = where ? where.path.parent_path() : fs::path();
    FormLayout layout(s_, form, names_, folder, limits, [this](const FormObject& o) { return setImage(o); });
    if (!layout.refusedImages().empty()) {
        std::string text = NLS("These pictures of the form are not printed:", "PictureRefused", "ReportManager");
        for (const std::string& r : layout.refusedImages())
            text += "|" + r;
        message(s_, text, NLS("Form File", "FormDamagedCaption", "ReportManager"), Icon::Exclamation);
    }
    // REPORT points into a local object, so both ways out below set it back to null.
    REPORT = &layout.report();
    ReportRun run(layout.report(), [](int) { return newPageFile(); });
    RECORDCOUNTER = 0;

    // The run shows its progress and stops at Cancel, at the form's page limit and at its time limit.
    const auto started = s_.clock().now();
    bool cancelled = false;
    std::string stopped;
    ProgressView progress{.title = clip(REPORTNAME), .cancel = [&cancelled] { cancelled = true; }};
    s_.ui().progress(progress);
    openView();
    // Cancel and the time limit take effect between records, so a record that has begun gets its
    // remaining bands. The page limit is tested after each band and can cut a record short.
    while (stopped.empty() && !cancelled) {
        nextRecord();
        // A nonzero code is the normal end of the records and not a stop: the pages made so far
        // are finished and previewed.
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
            // The limit is the last page allowed: with 100, the run stops once a band lands on
            // page 101. The break leaves only the band loop; the text in stopped then ends the
            // record loop.
            if (run.page() > limits.pages) {
                stopped = tooManyPages(limits);
                break;
            }
            if (b->pageAfter)
                run.newPage();
        }
        // Tested only if the page limit has not already given a reason, so that the first reason
        // is the one shown.
        if (stopped.empty() && s_.clock().now() - started > limits.runTime)
            stopped = tooLong(limits);
        progress.records = RECORDCOUNTER;
        // A MAXPROCESSEDRECORDS of 0 gives no total to measure against and shows 0. Otherwise 50
        // of 200 gives 25, and a count beyond the total is held at 100.
        progress.percent = MAXPROCESSEDRECORDS ? int(std::min(100u, RECORDCOUNTER * 100 / MAXPROCESSEDRECORDS)) : 0;
        s_.ui().progress(progress);
    }
    closeView();
    // -1 lies outside the 0 to 100 used during the run and goes with the last progress call.
    progress.percent = -1;
    s_.ui().progress(progress);
    // The user's own cancel gets no message, a limit does. Either way the page files are removed
    // and the queue stays empty.
    if (cancelled || !stopped.empty()) {
        if (!stopped.empty())
            message(s_, stopped, clip(REPORTNAME), Icon::Exclamation);
        for (const std::string& f : run.pageFiles()) {
            std::error_code ec;
            fs::remove(f, ec);
        }
        REPORT = nullptr;
        return;
    }
    const bool written = run.finish();
    PRINTPREVIEWQUEUE = written ? run.pageFiles() : std::vector<std::string>{};
    RESPONSE = 1;
    setupPdf();
    // The page files exist only until this call returns, so whatever it does with the pages must
    // be complete by then.
    previewReport();
    resetPdf();
    for (const std::string& f : run.pageFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    PRINTPREVIEWQUEUE.clear();
    REPORT = nullptr;
}

// Prints each detail band once with the names' present values and reads no records. On success the
// page files belong to the caller, who must delete them. When a limit is passed they are deleted
// here, the list is empty and the reason is in stopped.
std::vector<std::string> layOutOnce(Session& s, const DesignedForm& form, const BoundNames& names,
                                    const fs::path& formFolder, std::string& stopped, const FormLimits& limits)
{
    // A preview is held to the page and time limits of a run: its form may come from anyone.
    stopped.clear();
    FormLayout layout(s, form, names, formFolder, limits, [](const FormObject&) { return true; });
    ReportRun run(layout.report(), [](int) { return newPageFile(); });
    const auto started = s.clock().now();
    for (Band* b : layout.details()) {
        run.print(*b);
        if (run.page() > limits.pages)
            stopped = tooManyPages(limits);
        else if (s.clock().now() - started > limits.runTime)
            stopped = tooLong(limits);
        if (!stopped.empty())
            break;
    }
    // With no detail bands the loop prints nothing, so a page is opened by hand to give such a
    // form a page to show.
    if (layout.details().empty())
        run.newPage();
    // The run is finished even after a limit, before its files are removed below.
    run.finish();
    if (stopped.empty())
        return run.pageFiles();
    for (const std::string& f : run.pageFiles()) {
        std::error_code ec;
        fs::remove(f, ec);
    }
    return {};
}

void DesignerRuntime::editPage()
{
    form.reportType = REPORTTYPE;
    form.name = REPORTNAME;
    form.filter = FILTER;
    form.order = ORDER;
    fs::path path;
    // A blank FILENAME is allowed and passes an empty path to the designer. A name that is refused
    // ends the edit with RESPONSE 2 before the designer opens.
    if (!clip(FILENAME).empty()) {
        const auto local = formFilePath(s_, FILENAME);
        if (!local) {
            RESPONSE = 2;
            return;
        }
        path = *local;
    }
    const bool saved = FormDesigner(s_, form, path, names_);
    // The fields are taken back from the form whether or not it was saved; RESPONSE alone tells
    // the two apart, 1 for saved and 2 for not.
    REPORTTYPE = form.reportType;
    REPORTNAME = form.name;
    FILTER = form.filter;
    ORDER = form.order;
    RESPONSE = saved ? 1 : 2;
}

} // namespace tespr::report
