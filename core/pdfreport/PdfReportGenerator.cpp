/*
 * Holds the settings for one PDF: output name, paper, compression, document texts and the lists
 * that go with them. Init resets most settings and creates the lists, so values set before it are
 * largely lost; SetDefaults frees the lists and lets Init run again. The current folder is read
 * while Init resolves the file name, so a caller sets it beforehand. Paper sizes end up in points,
 * 72 to the inch, whichever accepted unit came in.
 */
#include "core/pdfreport/PdfReport.h"
#include "platform/runtime/Strings.h"

#include "core/library/Library.h"
#include "platform/report/Report.h"
#include "platform/runtime/Paths.h"

namespace tespr {

namespace {

struct PaperRow {
    int code;
    double width, height;
};

// Codes 24 to 26 carry 720 x 720 points rather than the sheets' real sizes, as every printer set-up has.
constexpr PaperRow Papers[] = {
    {1, 612, 792}, {2, 612, 792}, {3, 792, 1224}, {4, 1224, 792}, {5, 612, 1008}, {6, 396, 612},
    {7, 522, 756}, {8, 841.89, 1190.551}, {9, 595.276, 841.89}, {10, 595.276, 841.89}, {11, 419.528, 595.276},
    {12, 708.661, 1003.465}, {13, 515.906, 728.504}, {14, 612, 936}, {15, 609.449, 779.528}, {16, 720, 1008},
    {17, 792, 1224}, {18, 612, 792}, {19, 279, 639}, {20, 297, 684}, {21, 324, 747}, {22, 342, 792},
    {23, 360, 828}, {24, 720, 720}, {25, 720, 720}, {26, 720, 720}, {27, 311.811, 623.622},
    {28, 459.213, 649.134}, {29, 918.425, 1298.268}, {30, 649.134, 918.425}, {31, 323.15, 459.213},
    {32, 323.15, 649.134}, {33, 708.661, 1000.63}, {34, 498.898, 708.661}, {35, 498.898, 354.331},
    {36, 311.811, 651.969}, {37, 279, 540}, {38, 261, 468}, {39, 1071, 792}, {40, 612, 864}, {41, 612, 936},
};

} // namespace

// Gives width then height in points, so code 9 yields 595.276 by 841.89. A code without a row,
// such as 0 or 256, yields nullopt, which SetPaper must handle.
std::optional<std::pair<double, double>> paperSize(int code)
{
    for (const auto& row : Papers)
        if (row.code == code)
            return std::pair{row.width, row.height};
    return std::nullopt;
}

PdfReportGenerator::PdfReportGenerator() = default;

void PdfReportGenerator::Construct()
{
    WPAR = std::make_unique<PageMetafileReader>();
    WPAR->ClearMarkers();
}

// Shared by Init and SetDefaults. Paper, orientation, folder and the lists are left alone here.
void PdfReportGenerator::plainDefaults()
{
    VBCOMPRESS = VBASCII = VBTEXT = 0;
    VCOLOR = 65535, VJPGQUAL = 50, VINDEXED = 65535, VMONO = 65535;
    VBENABLELINK = 0;
    VBENABLESECURITY = 0;
    VSOWNERPW.clear();
    VSUSERPW.clear();
    VVERSION = 20, VLAYOUT = 0, VPAGEMODE = 0, VVIEWERPREFS = 0;
    FILENAME.clear();
    AUTHOR.clear(), CREATOR.clear(), SUBJECT.clear(), TITLE.clear(), KEYWORDS.clear();
    PERMISSIONS = 0;
    KEYLENGTH = 0;
    DORUN = false;
    RUNAPPNAME.clear();
}

// Leaves the pointers null, which is why SetAnnotationStyle and OutputNameCount test them before
// use.
void PdfReportGenerator::freeLists()
{
    WATERMARKS.reset();
    BOOKMARKS.reset();
    EMBEDFONTQ.reset();
    ANNOTATIONS.reset();
    OUTFILENAMELIST.reset();
    GENFILENAMELIST.reset();
}

void PdfReportGenerator::Init(const report::Report* report, const std::string& folder, const std::string& fileName)
{
    // A second call changes nothing until SetDefaults has cleared the flag.
    if (DONEINIT)
        return;
    ORIENTATION = report && report->landscape() ? 1 : 0;
    plainDefaults();
    WATERMARKS = std::make_unique<PdfWatermarkList>();
    BOOKMARKS = std::make_unique<PdfBookmarkList>();
    EMBEDFONTQ = std::make_unique<std::vector<EmbedFont>>();
    ANNOTATIONS = std::make_unique<PdfAnnotationList>();
    OUTFILENAMELIST = std::make_unique<std::vector<std::string>>();
    GENFILENAMELIST = std::make_unique<std::vector<std::string>>();
    // Must be set before the name is resolved, because ResolveOutputName takes a missing drive or
    // directory from it. A blank folder means the process's temporary folder.
    FOLDERNAME = trim(folder).empty() ? processTempFolder().string() : trim(folder, 260);
    ResolveOutputName(fileName);
    DOEMBEDDEDFONTS = DOEMBEDALLOW = DOEMBEDFORCE = false;
    DONEINIT = true;
    EMBEDFILENAMES = false;
}

// Clears FILENAME too, so a caller that still needs the path copies it first.
void PdfReportGenerator::SetDefaults()
{
    plainDefaults();
    DONEINIT = false;
    freeLists();
}

void PdfReportGenerator::Destruct()
{
    WPAR.reset();
    SetDefaults();
}

// Completes a bare name from the folder and adds ".pdf" if it has no extension: "jan" with folder
// "C:\out" becomes "C:\out\jan.pdf". A blank name leaves FILENAME empty.
void PdfReportGenerator::ResolveOutputName(const std::string& fileName)
{
    std::string name = trim(fileName);
    if (name.empty()) {
        FILENAME.clear();
        return;
    }
    PathNameClass out;
    out.Split(name);
    // A directory that starts with a dot is kept as typed, and so is a name with both drive and
    // directory.
    const bool relative = !out.DIRECTORY.empty() && out.DIRECTORY.front() == '.';
    if (!relative && !(out.HasDrive() && out.HasDirectory())) {
        // A folder of this machine keeps its own separator, so the name stays one path.
        auto asFolder = [](std::string f) {
            // A slash is added only when the folder has slashes and no backslash: "/srv/out" gets
            // "/", while "C:\out" gets "\".
            if (!f.empty() && f.back() != '/' && f.back() != '\\')
                f += f.find('\\') == std::string::npos && f.find('/') != std::string::npos ? '/' : '\\';
            return f;
        };
        PathNameClass folder, current;
        folder.Split(asFolder(trim(FOLDERNAME)), true);
        auto here = currentFolder.empty() ? std::filesystem::current_path() : currentFolder;
        current.Split(asFolder(here.string()), true);
        // Drive and directory are filled separately, each from the folder first and the current
        // folder second.
        if (!out.HasDrive())
            out.DRIVE = folder.HasDrive() ? folder.DRIVE : current.DRIVE;
        if (!out.HasDirectory())
            out.DIRECTORY = folder.HasDirectory() ? folder.DIRECTORY : current.DIRECTORY;
    }
    if (out.EXT.empty())
        out.EXT = ".pdf";
    FILENAME = trim(out.Merge(), 260);
}

void PdfReportGenerator::SetCompression(int compress, int text, int ascii, int color, int jpegQuality, int indexed,
                                        int mono)
{
    VBCOMPRESS = compress, VBTEXT = text, VBASCII = ascii, VCOLOR = color, VJPGQUAL = jpegQuality,
    VINDEXED = indexed, VMONO = mono;
}

// Height comes before width in the arguments. Code 256 means the caller's own size, scaled to
// points; code 0 clears size and orientation; other codes are looked up in the table.
void PdfReportGenerator::SetPaper(int code, int units, std::optional<int> orientation, double height, double width)
{
    PAPERCODE = std::int16_t(code);
    ORIENTATION = orientation ? unsigned(std::uint8_t(*orientation)) : 0;
    if (code == 256) {
        if (units == UnitsThousandths || units == UnitsMillimetres) {
            // A width of 8500 thousandths gives 8500 * 72 / 1000 = 612 points, and 210 millimetres
            // give about 595.276.
            const double k = units == UnitsThousandths ? 72.0 / 1000 : 72 / 25.4;
            PAPERWIDTH = width * k;
            PAPERHEIGHT = height * k;
        } else if (units == UnitsPoints) {
            PAPERWIDTH = width;
            PAPERHEIGHT = height;
        } else {
            // An unknown unit cannot be scaled, so the code falls back to 0 and the earlier width
            // and height stay.
            PAPERCODE = 0;
        }
    } else if (code == 0) {
        PAPERWIDTH = PAPERHEIGHT = 0;
        ORIENTATION = 0;
    } else if (auto size = paperSize(code); size && size->first > 0) {
        PAPERWIDTH = size->first;
        PAPERHEIGHT = size->second;
    }
}

void PdfReportGenerator::SetRunAfter(bool open, const std::optional<std::string>& app)
{
    DORUN = open;
    // The program name is kept only when opening is asked for, so an earlier one does not linger.
    RUNAPPNAME = open && app ? trim(*app, 260) : std::string();
}

// In these five setters a missing text is stored as an empty one, which clears the earlier value.
void PdfReportGenerator::SetTitle(const std::optional<std::string>& text) { TITLE = trim(text.value_or(""), 260); }
void PdfReportGenerator::SetSubject(const std::optional<std::string>& text) { SUBJECT = trim(text.value_or(""), 260); }
void PdfReportGenerator::SetCreator(const std::optional<std::string>& text) { CREATOR = trim(text.value_or(""), 260); }
void PdfReportGenerator::SetAuthor(const std::optional<std::string>& text) { AUTHOR = trim(text.value_or(""), 260); }
void PdfReportGenerator::SetKeywords(const std::optional<std::string>& text) { KEYWORDS = trim(text.value_or(""), 1023); }

void PdfReportGenerator::SetAnnotationStyle(int opacity, std::uint32_t color, std::uint32_t flags, int borderWidth,
                                            int borderType, int dashCount, int dashArray)
{
    // The list exists only between Init and SetDefaults; outside that span the style is dropped.
    if (ANNOTATIONS)
        ANNOTATIONS->SetStyle(opacity, color, flags, borderWidth, borderType, dashCount, dashArray);
}

int PdfReportGenerator::OutputNameCount() const
{
    return DONEINIT && OUTFILENAMELIST ? int(OUTFILENAMELIST->size()) : 0;
}

std::string PdfReportGenerator::OutputName(int n) const
{
    // Numbers start at 1. The count is 0 before Init, so this test also keeps the null list from
    // being read.
    if (n < 1 || n > OutputNameCount())
        return {};
    return (*OUTFILENAMELIST)[std::size_t(n - 1)];
}

} // namespace tespr
