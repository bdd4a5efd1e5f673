// The PDF kit: page documents built from drawing callbacks or page images (creation), and the editor that
// opens, joins, cuts, protects, marks and annotates existing PDF files (post-processing).
//
// Page numbers count from 1 everywhere in this header. Every operation answers a Status; a bad file, a
// wrong password or a page outside the document is an error with a message, never a crash.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

typedef struct _cairo cairo_t;

namespace tespr::pdf {

enum class Error {
    None,
    NoDocument,       // the operation needs an open document
    FileNotFound,
    Io,               // reading or writing a file failed
    Corrupt,          // the input is not a readable PDF (or PNG)
    Password,         // the file is protected and the password does not open it
    PageRange,        // a page or range outside the document
    InvalidArgument,
    Unsupported,      // an operation this kit does not offer (see its comment)
    Render,           // drawing a page failed
};

struct Status {
    Error code = Error::None;
    std::string message{};

    bool ok() const { return code == Error::None; }
    explicit operator bool() const { return ok(); }
    static Status fail(Error code, std::string message) { return {code, std::move(message)}; }
};

struct DocumentInfo {
    std::string title{}, author{}, subject{}, keywords{}, creator{}, producer{};
};

// ---------------------------------------------------------------------------------------------------
// Creation

using DrawPage = std::function<void(cairo_t*)>;

struct CreateOptions {
    // Off writes every stream uncompressed (readable page content); on deflates streams and packs objects.
    bool compress = true;
    DocumentInfo info{};
};

// A document built page by page. Each page has its own size in points (1/72 inch). Fonts: every font a
// page draws with is embedded as a subset of the glyphs it uses; nothing is ever left to the reader's
// fonts. That already meets any embedding setting a caller may ask for ("allow", "force", per-font
// embedding types, a list of fonts not to embed), so there are none to set.
class PageDocument {
public:
    explicit PageDocument(CreateOptions options = {});
    ~PageDocument();
    PageDocument(PageDocument&&) noexcept;
    PageDocument& operator=(PageDocument&&) noexcept;

    // A page whose content the callback draws; the context's origin is the top left corner, units points.
    // A callback that throws or leaves its context in an error state answers Render, and its page is
    // left out of the file.
    Status addPage(double widthPt, double heightPt, const DrawPage& draw);
    // A page filled by a PNG image, stretched to the page. A file that is no readable PNG adds no page.
    Status addImagePage(const std::filesystem::path& png, double widthPt, double heightPt);

    // Finding web addresses in page text and turning them into links is not offered (on answers
    // Unsupported): a page makes its links itself, drawing them between cairo link tags.
    Status enableLinkAnalyzer(bool on);

    int pageCount() const;
    // Writes the document, once; on failure no file (not even a partial one) is left under the target name.
    Status write(const std::filesystem::path& target);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// ---------------------------------------------------------------------------------------------------
// Post-processing

enum class InfoItem { Title, Subject, Author, Keywords, Creator, Producer };

// The document's permissions under encryption, as the standard security handler's P flags.
struct Permissions {
    bool print = true;
    bool printHighQuality = true;
    bool modify = true;
    bool copy = true;
    bool annotate = true;
    bool fillForms = true;
    bool extractForAccessibility = true;
    bool assemble = true;

    // From and to the P value (bit 3 print, 4 modify, 5 copy, 6 annotate, 9 forms, 10 accessibility,
    // 11 assemble, 12 high-quality print); -4 allows everything.
    static Permissions fromFlags(std::int32_t p);
    std::int32_t flags() const;
};

// AES with 128-bit (revision 4) or 256-bit (revision 6) keys. RC4 is not offered at any length.
struct Encryption {
    std::string userPassword{};
    std::string ownerPassword{};
    Permissions permissions{};
    int keyBits = 128;
};
// An owner password no one knows (32 random hex digits): the reader opens the file with the user password
// alone and no one can lift its restrictions.
std::string randomOwnerPassword();

struct Optimization {
    bool fonts = true;         // drop fonts and images that no page content uses
    bool namedDests = true;    // remove the named destinations tables
    bool streams = true;       // deflate every stream and pack objects into object streams
};

enum class PageLayout { Default, SinglePage, OneColumn, TwoColumnLeft, TwoColumnRight, TwoPageLeft, TwoPageRight };
enum class PageMode { Default, UseNone, UseOutlines, UseThumbs, FullScreen, UseOC, UseAttachments };
// Viewer preference flags (or-ed).
enum ViewerPreference : unsigned {
    HideToolbar = 1, HideMenubar = 2, HideWindowUI = 4, FitWindow = 8, CenterWindow = 16, DisplayDocTitle = 32,
};

// A rectangle in page coordinates (points, y up from the bottom).
struct Rect {
    double left = 0, top = 0, right = 0, bottom = 0;
};

enum class Fit { XYZ, Page, Width, Height, Rectangle, Bounds, BoundsWidth, BoundsHeight };

struct Destination {
    int page = 1;
    Fit fit = Fit::Page;
    double left = 0, top = 0, right = 0, bottom = 0, zoom = 0;   // as the fit type uses them
};

struct Bookmark {
    std::string title{};
    Destination dest{};
    bool open = false;
    bool italic = false;
    bool bold = false;
    std::uint32_t color = 0;          // runtime colour value 0x00BBGGRR; 0 = the viewer's default
    std::vector<Bookmark> children{};
};

struct PageRange {
    int first = 1;
    int last = 1;
};

// Where a mark goes on the page: nine positions; offsets move it right and up, in points.
enum class Align { Center, TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight };
enum class Layer { Over, Under };

struct MarkPlacement {
    std::vector<PageRange> pages{};   // empty = every page
    Layer layer = Layer::Over;
    Align align = Align::Center;
    double hOffset = 0, vOffset = 0;
    double angle = 0;                 // degrees, counterclockwise
    int opacity = 100;                // percent
};

enum class TextMode { Fill, Stroke, FillStroke };

struct TextWatermark {
    std::string text{};
    // A family name found through fontconfig; trailing words "Bold" and "Italic" select the face
    // ("Helvetica Bold", "Times New Roman Bold Italic").
    std::string fontName = "Arial";
    double fontSize = 48;
    TextMode mode = TextMode::Fill;
    double lineWidth = 1;
    std::uint32_t fillColor = 0;      // 0x00BBGGRR
    std::uint32_t strokeColor = 0;
    MarkPlacement place{};
};

struct ImageWatermark {
    std::filesystem::path image{};    // PNG
    int imagePage = 1;                // a PNG holds one image
    double width = 0, height = 0;     // points; 0 = the image's own size at 72 per inch
    bool keepAspect = true;
    MarkPlacement place{};
};

// One page of another document laid on a page of this one.
struct ContentPlacement {
    int page = 1;                     // page of this document
    int sourcePage = 1;               // page of the source document
    Align align = Align::Center;      // the source page's position when sizes differ
};

enum class BorderStyle { Solid, Dashed, Beveled, Inset, Underline };

// The appearance given to annotations added after it is set.
struct AnnotationStyle {
    double opacity = 1;               // 0 to 1
    std::uint32_t color = 0xFF0000;   // 0x00BBGGRR (blue)
    std::uint32_t flags = 0;          // annotation flags (print = 4, ...)
    double borderWidth = 1;
    BorderStyle border = BorderStyle::Solid;
    std::vector<int> dashes{};
};

enum class TextIcon { Comment, Key, Note, Help, NewParagraph, Paragraph, Insert };

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(PdfDocument&&) noexcept;
    PdfDocument& operator=(PdfDocument&&) noexcept;

    // A new empty document (no pages) to copy pages into.
    Status create();
    // Opens a file; a protected file needs its user or owner password (an empty user password opens
    // without one).
    Status open(const std::filesystem::path& file, const std::optional<std::string>& password = {});
    // Opens a PDF held in memory (read once, parsed by several documents without a seek per object); the
    // document keeps the bytes alive. `name` stands for the file in messages.
    Status open(std::shared_ptr<const std::string> bytes, const std::string& name,
                const std::optional<std::string>& password = {});
    bool isOpen() const;
    void close();
    // -1 without a document.
    int pageCount() const;
    // True when the file was opened with its owner password (or is not protected).
    bool ownerAccess() const;

    // Copies pages first..last of the source (last -1 = the source's last page) before page `before` of
    // this document (-1 = at the end). The source must stay alive until this document is saved.
    Status insertPages(const PdfDocument& source, int before, int first, int last);

    Status setInfo(InfoItem item, std::string_view text);
    std::string info(InfoItem item) const;
    // The lowest PDF version the saved file declares, as 0xMm (0x14 = 1.4, 0x17 = 1.7).
    Status setSpecVersion(int code);
    Status setPageLayout(PageLayout layout);
    Status setPageMode(PageMode mode);
    Status setViewerPreferences(unsigned flags);

    // Protects the file when it is next saved.
    Status encrypt(const Encryption& encryption);
    Status optimize(const Optimization& what);

    // Replaces the whole outline.
    Status setBookmarks(const std::vector<Bookmark>& bookmarks);
    std::vector<Bookmark> bookmarks() const;

    Status addTextWatermark(const TextWatermark& mark);
    Status addImageWatermark(const ImageWatermark& mark);
    // Lays source pages over (or under) pages of this document; the source stays alive until saved.
    Status placeContents(const PdfDocument& source, const std::vector<ContentPlacement>& placements,
                         Layer layer = Layer::Over);

    Status setAnnotationStyle(const AnnotationStyle& style);
    Status addTextAnnotation(int page, const Rect& rect, std::string_view title, std::string_view contents,
                             TextIcon icon = TextIcon::Note);
    // Only http, https, mailto and ftp addresses.
    Status addLink(int page, const Rect& rect, std::string_view url);
    Status addGotoLink(int page, const Rect& rect, const Destination& dest);
    Status addLineAnnotation(int page, const Rect& rect, std::string_view title, std::string_view contents,
                             double startX, double startY, double endX, double endY);
    // Not offered: an action that starts a program or opens a file from a PDF is refused by readers and
    // a way to run code; 3D models and signatures with a certificate have no equivalent here.
    Status addLaunchAction(int page, const Rect& rect, std::string_view file, std::string_view params);
    Status add3DAnnotation(int page, const Rect& rect, const std::filesystem::path& model);
    Status sign(const std::filesystem::path& certificate, std::string_view password);

    // Writes the document (protected when encrypt() was called, or as it was protected when opened).
    // The document stays open. On failure nothing is left under the target name.
    Status save(const std::filesystem::path& target);

    // The kit's own state; its definition is seen only by the kit's source files.
    struct Impl;

private:
    friend class PageCutter;
    std::unique_ptr<Impl> impl_;
};

struct MergeSource {
    std::filesystem::path file{};
    std::optional<std::string> password{};
};

// Joins the files in order into one.
Status mergeFiles(const std::vector<MergeSource>& sources, const std::filesystem::path& target);

struct SplitPart {
    PageRange pages{};
    std::filesystem::path target{};
};

// Writes each range of the input to its own file; perPage() gives one part per page.
Status splitFile(const std::filesystem::path& input, const std::optional<std::string>& password,
                 const std::vector<SplitPart>& parts);
std::vector<SplitPart> perPage(int pageCount, const std::function<std::filesystem::path(int page)>& name);

// Pages first..last of `source` as a file of their own, locked with `password` when there is one (AES-256,
// an owner password no one knows, the permissions of flags -4).
Status writePages(const PdfDocument& source, int first, int last, const std::filesystem::path& target,
                  const std::optional<std::string>& password);

// Pages of a long file, each written to a file of its own as writePages writes it, without the page list
// an open PdfDocument keeps: a few kilobytes a page, hundreds of megabytes for a job of fifty thousand
// checks. The cutter reads the file's cross-reference table and the references of its flat page tree,
// then only the pages it cuts. What it has read stays until it is opened again, so a long cut opens it
// again now and then. A page tree of more levels, or with attributes its pages inherit, is read whole.
class PageCutter {
public:
    PageCutter();
    ~PageCutter();
    PageCutter(PageCutter&&) noexcept;
    PageCutter& operator=(PageCutter&&) noexcept;

    Status open(const std::filesystem::path& file);
    // -1 while nothing is open.
    int pageCount() const;
    Status writePage(int page, const std::filesystem::path& target, const std::optional<std::string>& password);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace tespr::pdf
