// The name and address lines of the labels and cards, their employee walk, and the pictures they print.
#include "reports/employee_lists/LabelLines.h"

#include <algorithm>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeSelection.h"
#include "platform/report/Walk.h"

namespace tespr::employeelists {

namespace {

// The middle name gives one character and a period, and a blank one gives neither, so Ann, Marie,
// Lee becomes "Ann M. Lee" and Ann, blank, Lee becomes "Ann Lee". The initial is taken with
// utf8Left so that an accented letter of several bytes is not split.
std::string firstMiddleLast(const PREMP& e)
{
    std::string name = clip(e.FirstName.view());
    if (const std::string middle = trim(e.Middle.view()); !middle.empty())
        name += " " + std::string(utf8Left(middle, 1)) + ".";
    return name + " " + clip(e.LastName.view());
}

bool blank(const std::string& s) { return clip(s).empty(); }

} // namespace

std::string labelName(const PREMP& e, bool legal)
{
    return cutTo(legal ? firstMiddleLast(e) : clip(e.FullName.view()), 50);
}

std::array<std::string, 5> labelAddressLines(const PREMP& e, bool streets)
{
    std::array<std::string, 5> l;
    if (streets) {
        l[0] = clip(e.Address1.view());
        l[1] = clip(e.Address2.view());
    }
    const std::string city = clip(e.City.view()), state = clip(e.State.view()), zip = clip(e.Zip.view());
    // The comma depends on the city alone: Dayton, OH, 45402 gives "Dayton, OH 45402", and without
    // the city "OH 45402". With all three blank the line stays empty and drops out below.
    if (!city.empty())
        l[2] = city + ", " + state + " " + zip;
    else if (!state.empty() || !zip.empty())
        l[2] = state + " " + zip;
    l[2] = cutTo(clip(l[2]), 60);
    l[3] = clip(e.Province.view());
    l[4] = clip(e.Country.view());
    // Blank lines out, the others moved up in their order.
    std::array<std::string, 5> out;
    // Entries from n on stay empty, so the first empty entry ends the address; printAddressLabels
    // counts its filled lines by that rule.
    std::size_t n = 0;
    for (auto& line : l)
        if (!blank(line))
            out[n++] = line;
    return out;
}

void eachLabelEmployee(Session& s, report::ReportFrame& f, const PRLIMITS& d, bool expiredDocuments,
                       const std::function<void(const PREMP&)>& print)
{
    // The whole selection is made before the first label prints. The tick runs during that
    // selection, counting a record and answering false once the run is cancelled; the loop below
    // therefore tests for a cancel again.
    const auto chosen = chooseEmployees(s, d, {.expiredDocuments = expiredDocuments, .tick = [&f] {
                                                   f.record();
                                                   return !f.cancelled();
                                               }});
    for (const PREMP& e : chosen) {
        if (f.cancelled())
            return;
        print(e);
    }
}

report::FrameResult runCards(Session& s, report::Report& r, std::string caption, const std::function<void(report::ReportFrame&)>& work)
{
    const std::uint32_t wanted = wantedDefinition(s);
    auto& PRLIM = s.buffer<PRLIMITS>();
    report::FrameOptions options;
    // Labels print no title: the previewer, the print job and the PDF carry the definition's, as the clerk
    // named it.
    options.title = std::move(caption);
    {
        // The title is looked up through an alias in a scope of its own, which ends before the run
        // starts. A missing definition or a blank title leaves the caption in place.
        Alias<PRLIMITS> named(s);
        named.LimitID = wanted;
        if (get(named, PRLIM::KEYLIMITID) == err::None && !clip(named.ReportTitle.view()).empty())
            options.title = clip(named.ReportTitle.view());
    }
    options.askPreview = false;
    options.preview = definitionPrinting(s).PRINTPREVIEW != 0;
    options.emptyCheck = [&s] { return static_cast<long long>(records<PREMP>(s)); };
    options.keepDesignFont = true;
    return report::runReport(
        s, r, std::move(options),
        report::primaryFile<PRLIMITS>(s, PRLIM::KEYLIMITID, [&PRLIM, wanted] { return PRLIM.LimitID == wanted ? 0 : 2; }),
        work);
}

// The answer has one entry more than `lines`, the name's top first. `lines` indexes lineTops and
// so must lie between 0 and 5.
std::vector<int> fittedTops(int nameTop, const std::array<int, 5>& lineTops, int lines, int height, int lineHeight)
{
    std::vector<int> tops{nameTop};
    for (int i = 0; i < lines; ++i)
        tops.push_back(lineTops[std::size_t(i)]);
    constexpr int kEdge = 25;   // kept clear at the label's top and foot
    if (tops.back() + lineHeight <= height - kEdge)
        return tops;
    const int n = int(tops.size());
    // With 5160's tops, five lines and a line height of 160, the last line would end at 1110 +
    // 160, past 975. Six lines then share 950: pitch 158, first top 975 - 948 = 27, last top 817,
    // ending exactly at 975. The division rounds down, so the block cannot outgrow the label.
    const int pitch = std::min(lineHeight, (height - 2 * kEdge) / n);
    const int first = std::min(nameTop, height - kEdge - n * pitch);
    for (int i = 0; i < n; ++i)
        tops[std::size_t(i)] = first + i * pitch;
    return tops;
}

report::Band& labelBand(report::Report& r, int width, int height)
{
    r.defaultFont = report::Font{"Arial", 10};
    report::Band& band = r.addBand("DETAIL", report::BandKind::Detail, height);
    band.width = width;
    return band;
}

// The text keeps the pointer and reads it when the band prints, so the string must stay at its
// address for the whole run. Callers refill it before each print.
report::Control& labelText(report::Band& band, std::string name, report::Rect at, const std::string* value, report::Align a)
{
    auto& t = band.text(std::move(name), at, std::function<std::string()>([value] { return *value; }), a);
    t.fit = true;
    return t;
}

report::Rect fitPicture(int width, int height, int maxWidth, int maxHeight)
{
    // A 4000 by 3000 picture with a limit of 1500 becomes 2000 by 1500 by height, then 1500 by
    // 1125 by width. Doubles carry fractions between the steps; rounding comes once, at the end.
    double w = width, h = height;
    if (h > maxHeight && h > 0) {
        w = w * maxHeight / h;
        h = maxHeight;
    }
    if (w > maxWidth && w > 0) {
        h = h * maxWidth / w;
        w = maxWidth;
    }
    return report::Rect{0, 0, int(w + 0.5), int(h + 0.5)};
}

report::Rect fitPicture(int width, int height, int limit) { return fitPicture(width, height, limit, limit); }

// Constructor and destructor are defined here because the header only declares ExtractedCopy, and
// destroying the vector's unique_ptrs needs the complete type.
RunPictures::RunPictures() = default;
RunPictures::~RunPictures() = default;

std::optional<RunPictures::Picture> RunPictures::extract(Session& s)
{
    // The dispatcher's PDF name survives the store's use of PDFFILENAME for the written picture.
    const auto savedPdf = s.PDFFILENAME;
    auto copy = std::make_unique<ExtractedCopy>();
    copy->reset(EXTRACTIMAGEFILE(s));
    s.PDFFILENAME = savedPdf;
    Picture p;
    if (copy->path().empty())
        return p;
    const auto image = report::loadPng(copy->path());
    if (!image || image->pixelWidth <= 0 || image->pixelHeight <= 0)
        return p;   // not a picture the engine can draw: shown as one that could not be written
    p.path = copy->path();
    // The picture's own size: its pixels at the screen's 96 to the inch.
    p.width = image->pixelWidth * 1000 / 96;
    // Multiplying before dividing keeps the fraction of an inch: 480 pixels give 480000 / 96 =
    // 5000.
    p.height = image->pixelHeight * 1000 / 96;
    // Holding the copy keeps its file for the rest of the run; on the early returns above it is
    // destroyed at once.
    copies_.push_back(std::move(copy));
    return p;
}

std::optional<RunPictures::Picture> RunPictures::employeePhoto(Session& s, unsigned employeeId, bool* hasRow)
{
    auto& IMG = s.buffer<IMAGES>();
    clear(On<IMAGES>(s));
    IMG.Type = "Employee";
    IMG.NUMERICID = long(employeeId);
    IMG.CAPTION = "Employee Photograph";
    const bool found = get(On<IMAGES>(s), IMG::KEYTYPENUMERICID) == err::None;
    // Set before the file name is tested, so a caller can tell a missing row from a row without a
    // file.
    if (hasRow)
        *hasRow = found;
    if (!found || clip(IMG.FILENAME.view()).empty())
        return std::nullopt;
    return extract(s);
}

std::optional<RunPictures::Picture> RunPictures::definitionLogo(Session& s, unsigned limitId)
{
    auto& IMG = s.buffer<IMAGES>();
    clear(On<IMAGES>(s));
    IMG.Type = "PRLimits";
    IMG.NUMERICID = long(limitId);
    if (get(On<IMAGES>(s), IMG::KEYTYPENUMERICID) != err::None || clip(IMG.FILENAME.view()).empty())
        return std::nullopt;
    auto p = extract(s);
    // An unreadable logo is answered as no logo, whereas employeePhoto passes the empty path on so
    // that a placeholder can be shown.
    if (!p || p->path.empty())
        return std::nullopt;
    return p;
}

void PhotoPlaceholder::place(int right, int top)
{
    // The text is 160 high and starts 420 down, which centres it in the 1000 frame.
    frame->rect = report::Rect{right - 1000, top, 1000, 1000};
    text->rect = report::Rect{right - 1000, top + 420, 1000, 160};
}

void PhotoPlaceholder::show(bool on)
{
    frame->hidden = !on;
    text->hidden = !on;
}

PhotoPlaceholder addPhotoPlaceholder(report::Band& band, const std::string& name)
{
    PhotoPlaceholder p;
    p.frame = &band.box(report::Rect{0, 0, 1000, 1000});
    p.frame->name = name;
    p.text = &band.text(name + ":TEXT", report::Rect{0, 0, 1000, 160}, std::string("No Photo"), report::Align::Center);
    p.show(false);
    return p;
}

} // namespace tespr::employeelists
