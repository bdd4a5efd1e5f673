// Reports turned into PDF files: the generator that renders a report's page files into one or more PDFs
// and finishes them, the page file reader and page writer under it, the editor that opens, cuts, joins
// and protects PDF files, and the optional bookmark, watermark and annotation lists.
//
// Operations answer 0 for success and -1 for failure (the reason stays in lastMessage()); page numbers
// count from 1. File names are the library's own (drive letters, backslashes) and reach the disk only
// through the path layer, against the owner's current folder.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/pdfkit/PdfKit.h"

namespace tespr {

class Session;
class Shell;
namespace report {
class Report;
struct PageMetafile;
}

// Unit codes of sizes given to the page writer and the generator's paper.
enum PaperUnits : int { UnitsMillimetres = 31772, UnitsThousandths = 31773, UnitsPoints = 31774 };

// What both kit documents share: the handle state, the last error and opening a written file.
class PdfKitDocument {
public:
    virtual ~PdfKitDocument() = default;

    bool UNICODE = false;                 // texts are handed over as UTF-8 either way; kept for callers
    int LASTERRORCODE = 0;
    std::string FILENAME;
    bool WINCOMPATY = true;               // y measured from the top
    std::filesystem::path currentFolder;  // relative names resolve here; empty = the process's folder
    Shell* shell = nullptr;               // opens finished files; none = opening fails

    void Kill() { release(); }
    int LastError() const { return LASTERRORCODE; }
    const std::string& lastMessage() const { return message_; }

    // Opens the file with the desktop's viewer (openDirect) or with `app`, never through a command line.
    // A negative show command opens nothing and answers 0.
    int OpenInViewer(int showCommand, bool useOwnName, bool openDirect, const std::string& app,
                     const std::string& file);

    // A library file name as a path of this machine.
    std::filesystem::path localPath(const std::string& name) const;

protected:
    virtual bool hasDocument() const = 0;
    virtual void release() = 0;
    int fail(std::string why, int code = -1);
    int done(const pdf::Status& st);
    void Reset();

    std::string message_;
};

// A page document built from page files: each page file is one image, placed over a whole page.
class PdfPageWriter : public PdfKitDocument {
public:
    ~PdfPageWriter() override { release(); }

    int CreateDocument(bool noName, const std::string& name, int flags);
    void Release() { release(); }
    int SetAnnotationStyle(int opacity, std::uint32_t color, std::uint32_t flags, int borderWidth, int borderType,
                           int dashCount, int dashArray);
    int SetCompression(int compress, int text, int ascii, int color, int jpegQuality, int indexed, int mono);
    int EnableLinkAnalyzer(int on);
    int SetEmbeddingOptions(int allow, int force, int third);
    int ClearNoEmbedList();
    int SetFontEmbedding(const std::string& fontName, int type);
    int AddImage(const std::string& fileName);
    int GetImageCount() const { return doc_ ? IMAGECOUNT : -1; }
    int GetImage(int n) const { return n >= 1 && n <= IMAGECOUNT ? n : -1; }
    int SetPage(int landscape, int units, double width, double height, double sideMargin, double topMargin);
    int AddPage();
    int NewPage(int landscape, int units, double width, double height, double sideMargin, double topMargin);
    int PlaceImage(int n, double h, double w, double topOffset, double leftOffset);
    int EndPage();
    int Write(bool useOwnName, const std::string& name, int flags);
    int pageCount() const { return doc_ ? doc_->pageCount() : 0; }

    int IMAGECOUNT = 0;
    bool PAGEINIT = false;
    int PAGEORIENTATION = 0;
    double PAGEWIDTH = 0, PAGEHEIGHT = 0, PAGELRMARGIN = 0, PAGETBMARGIN = 0;
    int LASTPAGEID = 0;

protected:
    bool hasDocument() const override { return doc_ != nullptr; }
    void release() override;

private:
    struct Placement {
        int image;
        double h, w, top, left;
    };
    std::unique_ptr<pdf::PageDocument> doc_;
    std::vector<std::shared_ptr<const report::PageMetafile>> images_;
    bool pageOpen_ = false;
    double pageW_ = 0, pageH_ = 0;
    std::vector<Placement> placed_;
};

// A marker object found in a page file.
struct WmfObject {
    int OBJTYPE = 0;          // 0 any text, 1 bookmark, 2 annotation, 3 watermark
    int PAGENO = 0;
    double XPOS = 0, YPOS = 0, TOPMARGIN = 0, LEFTMARGIN = 0, PAGEWIDTH = 0, PAGEHEIGHT = 0;
    int USER = 0;
    std::string MARKER;
    std::string TEXTFIELD;
};

// Reads a page file's size and takes marker texts out of it (they must not print).
class PageMetafileReader {
public:
    enum MarkerType { Bookmark = 1, Annotation = 2, Watermark = 3, OutputName = 4 };
    struct Marker {
        int TYPE = 0;
        int USER = 0;
        std::string MARKER;   // at most 20 characters
    };

    void AddMarker(int type, int user, const std::string& marker);
    void ClearMarkers() { WMFMARKQ.clear(); }
    void ClearObjects() { WMFOBJQ.clear(); }
    // Width and height stay when non-zero, else come from the file's header (points); margins become 0.
    int ReadPage(const std::string& fileName, int pageNo, double& width, double& height, double& sideMargin,
                 double& topMargin);
    std::string LastFileName() const;
    int ObjectCount() const { return int(WMFOBJQ.size()); }
    // Object n (from 1); -1 when there is none.
    int GetObject(int n, WmfObject& out);

    std::vector<Marker> WMFMARKQ;
    std::vector<WmfObject> WMFOBJQ;
    int LASTINDEX = 0;
    bool PARSEALL = false;
    std::string LASTFILENAME;
};

class PdfBookmarkList;
class PdfAnnotationList;
struct PdfWatermark;

// One PDF file open for changes.
class PdfDocumentEditor : public PdfKitDocument {
public:
    ~PdfDocumentEditor() override { release(); }

    int Init(bool noName, bool unicode, const std::string& name = {});
    int Open(bool useOwnName, bool passwordOmitted, const std::string& password, const std::string& fileName);
    int GetPageCount();
    // The source must stay open until this document is saved.
    int InsertPages(PdfDocumentEditor& source, int beforePage, int firstPage, int lastPage);
    // Protection is always AES (a key length up to 128 gives 128 bits, above it 256).
    int Encrypt(const std::string& ownerPassword, const std::string& userPassword, std::int32_t permissions,
                int keyLength);
    int EnableSecurity(int level, const std::string& userPassword, const std::string& ownerPassword,
                       bool userOmitted = false, bool ownerOmitted = false);
    int SetSecurity(int type, int keyLength, std::int32_t permissions, const std::string& ownerPassword,
                    const std::string& userPassword);
    int SetPermissions(int keyLength, std::int32_t permissions);
    int SetDocumentInfo(int item, const std::string& text);
    int SetSpecVersion(int version);
    int SetPageMode(int mode);
    int SetPageLayout(int layout);
    int SetViewerPreferences(int flags);
    int Optimize(bool fonts, bool namedDests, bool streams);
    int Save(bool useOwnName, int showCommand, int writeFlags, bool keep, const std::string& fileName);
    void Close() { release(); }

    int ApplyBookmarks(const PdfBookmarkList& list);
    int SetAnnotationStyle(double opacity, std::uint32_t color, std::uint32_t flags, double borderWidth,
                           int borderType, int dashCount, int dashArray);
    int AddTextWatermark(const PdfWatermark& wm);
    int AddImageWatermark(const PdfWatermark& wm);
    int AddTextAnnotation(int page, const pdf::Rect& r, const std::string& title, const std::string& text, int icon);
    int AddLink(int page, const pdf::Rect& r, const std::string& url);
    int AddGotoAction(int page, const pdf::Rect& r, int destPage, int mode, double v1, double v2, double v3, double v4);
    int AddLineAnnotation(int page, const pdf::Rect& r, const std::string& title, const std::string& text,
                          double startX, double startY, double endX, double endY);
    // Refused: a PDF that starts programs, 3D models and certificate signatures are not produced.
    int AddLaunchAction(int page, const pdf::Rect& r, const std::string& file, const std::string& params);
    int Add3DAnnotation(int page, const pdf::Rect& r, const std::string& model);
    int SignWithCertificate();
    int SignWithPfxFile(const std::string& pfxFile, const std::string& password);
    // Lays pages of another PDF over this one: pattern 0 page by page, 1 its last page repeated, 2 cycled.
    int Overlay(const std::string& file, const std::string& password, int pattern, int alignment);

    pdf::PdfDocument* document() { return doc_.get(); }

protected:
    bool hasDocument() const override { return doc_ != nullptr; }
    void release() override;

private:
    bool initialised_ = false;
    std::unique_ptr<pdf::PdfDocument> doc_;
    std::optional<pdf::Encryption> security_;
    std::vector<std::unique_ptr<pdf::PdfDocument>> overlays_;
};

// PDF files joined into one, in order, optionally with a top-level bookmark per file.
class PdfMergeList {
public:
    struct Entry {
        std::string PDFFILENAME;
        int PDFPAGECOUNT = 0;
        bool PDFPASSOMITTED = true;
        std::string PDFPASSWORD;
        std::string PDFBOOKMARK;
    };

    void Start(bool addBookmarks);
    int AddFile(const std::string& fileName, const std::string& password, const std::string& bookmark,
                bool passwordOmitted, bool bookmarkOmitted);
    int Merge(const std::string& outputName);
    void Finish(bool deleteFiles);
    const std::string& lastMessage() const { return message_; }

    bool DONEINIT = false;
    bool ADDBOOKMARKS = false;
    std::vector<Entry> FNQ;
    std::filesystem::path currentFolder;

private:
    std::string message_;
    std::vector<std::string> added_;   // every existing file handed to AddFile since Start
};

class PdfBookmarkList {
public:
    struct Entry {
        std::string TITLE;
        int TREELEVEL = 1;
        bool BOPEN = false;
        int STYLE = 0;        // 1 italic, 2 bold
        std::uint32_t COLOR = 0;
        int DESTTYPE = 0;
        int PAGENUMBER = 0;
        double LEFT = 0, TOP = 0, RIGHT = 0, BOTTOM = 0, ZOOM = 0;
    };

    void Reset(int fitType, double left, double right, double top, double bottom, double zoom);
    void Add(const std::string& title, int level, int page);
    void Place(int n, int page, bool keepTitle, const std::string& title);
    int Count() const { return int(BOOKMARKSQ.size()); }
    void Clear() { BOOKMARKSQ.clear(); }
    int Apply(PdfDocumentEditor& editor) const;
    // The outline the entries make: levels nest under the nearest entry of a lower level before them.
    std::vector<pdf::Bookmark> tree() const;

    int FITTYPE = 2;
    double LEFT = 0, RIGHT = 0, TOP = 0, BOTTOM = 0, ZOOM = 0;
    std::vector<Entry> BOOKMARKSQ;
};

struct PdfWatermark {
    std::string DESCRIPTION;
    int WMKTYPE = 0;          // 0 text, 1 image
    int PLACETYPE = 0;        // 5 = only on the pages markers place it
    int ORDERTYPE = 0;        // 0 over the page, 1 under it
    int OPACITY = 100;
    int ALIGN = 0;
    double HOFFSET = 0, VOFFSET = 0;
    int PAGENO = 0;           // 0 every page, -1 the last
    std::string FONTNAME;     // a font number (see watermarkFontName) or a font's name
    int FONTSIZE = 48;
    int TEXTMODE = 0;
    double LINEWIDTH = 1;
    std::uint32_t COLOR = 0;
    int IMAGEPAGE = 1, IMAGEWIDTH = 0, IMAGEHEIGHT = 0;
    bool KEEPASPECT = true;
    int ANGLE = 0;
    std::string NAMETEXT;     // the text, or the image file
};

// The font of a text watermark: numbers 1 to 13 name the standard faces, other numbers Arial, any other
// text is the font's own name.
std::string watermarkFontName(const std::string& fontName);

class PdfWatermarkList {
public:
    int Add(const PdfWatermark& wm);
    int Count() const { return int(WMQ.size()); }
    void Place(int n, int page);
    int Apply(PdfDocumentEditor& editor) const;

    std::vector<PdfWatermark> WMQ;
    std::vector<PdfWatermark> OUTPUTQ;
};

class PdfAnnotationList {
public:
    enum Type { ThreeD = 1, GotoAction = 2, LaunchAction = 3, Line = 4, Link = 5, Text = 6 };
    struct Style {
        int opacity = 255, color = 0, flags = 0, borderWidth = 0, borderType = 0, dashCount = 0, dashArray = 0;
    };
    struct Entry {
        int ANNOTYPE = 0;
        std::string PSZTITLE, PSZANNOT;
        int PAGENO = 0;       // 0 only where markers place it, -1 the last page
        pdf::Rect rect;
        Style style;
        std::string file, params, url;          // launch, 3D, link
        int destPage = 0, mode = 0;             // go-to
        double v[4] = {0, 0, 0, 0};
        double startX = 0, startY = 0, endX = 0, endY = 0;  // line
        int icon = 0;                           // text
    };
    struct Placed {
        int PINDEX = 0, PAGENO = 0;
        double PLEFT = 0, PTOP = 0;
    };

    void SetStyle(int opacity, std::uint32_t color, std::uint32_t flags, int borderWidth, int borderType,
                  int dashCount, int dashArray);
    int Add3DAnnotation(int page, const pdf::Rect& r, const Style& st, const std::string& model);
    int AddGotoAction(int page, const pdf::Rect& r, const Style& st, int destPage, int mode, double v1,
                      double v2, double v3, double v4);
    int AddLaunchAction(int page, const pdf::Rect& r, const Style& st, const std::string& file,
                        const std::string& params);
    int AddLineAnnotation(int page, const pdf::Rect& r, const Style& st, const std::string& title,
                          const std::string& text, double sx, double sy, double ex, double ey);
    int AddLink(int page, const pdf::Rect& r, const Style& st, const std::string& url);
    int AddTextAnnotation(int page, const pdf::Rect& r, const Style& st, const std::string& title,
                          const std::string& text, int icon);
    void Place(int n, int page, double x, double y);
    int Count() const { return int(ANNOTQ.size()); }
    int Apply(PdfDocumentEditor& editor) const;

    std::vector<Entry> ANNOTQ;
    std::vector<Placed> OUTPUTQ;
    double M_OPACITY = 1;
    std::uint32_t M_COLOR = 0, M_FLAGS = 0;
    double M_WIDTH = 0;
    int M_TYPE = 0, M_DASHCOUNT = 0, M_DASHARRAY = 0;
};

// The queue of a report's page files, in page order.
using PageQueue = std::vector<std::string>;

class PdfReportGenerator {
public:
    PdfReportGenerator();
    virtual ~PdfReportGenerator() = default;

    void Construct();
    void Init(const report::Report* report, const std::string& folder, const std::string& fileName);
    void SetDefaults();
    void Destruct();
    void SetCompression(int compress, int text, int ascii, int color, int jpegQuality, int indexed, int mono);
    void SetViewer(int flags) { VVIEWERPREFS = flags; }
    void SetPageMode(int code) { VPAGEMODE = code; }
    void SetPageLayout(int code) { VLAYOUT = code; }
    void SetVersion(int version) { VVERSION = version; }
    void SetEnableLinks(int on) { VBENABLELINK = on; }
    void SetPaper(int code, int units, std::optional<int> orientation, double height, double width);
    void SetRunAfter(bool open, const std::optional<std::string>& app = {});
    void SetTitle(const std::optional<std::string>& text = {});
    void SetSubject(const std::optional<std::string>& text = {});
    void SetCreator(const std::optional<std::string>& text = {});
    void SetAuthor(const std::optional<std::string>& text = {});
    void SetKeywords(const std::optional<std::string>& text = {});
    virtual void SetAnnotationStyle(int opacity, std::uint32_t color, std::uint32_t flags, int borderWidth,
                                    int borderType, int dashCount, int dashArray);
    virtual int PageHook() { return 0; }
    int OutputNameCount() const;
    std::string OutputName(int n) const;
    // Renders the page files into PDF: answers 1 when every output file was saved, 0 when nothing was
    // made, any file failed or the user cancelled. Runs in a status window of the session.
    virtual int Generate(Session& s, const PageQueue& pages, bool showStatus, int pagesPerDocument,
                         int pagesPerFile);
    // Why the last Generate made no file, in the words of the system or the PDF library; blank after a
    // file was made or the user cancelled.
    std::string failure;
    void ResolveOutputName(const std::string& fileName);

    bool DONEINIT = false;
    unsigned ORIENTATION = 0;
    int VBCOMPRESS = 0, VBASCII = 0, VBTEXT = 0, VCOLOR = 65535, VJPGQUAL = 50, VINDEXED = 65535, VMONO = 65535;
    int VBENABLELINK = 0;
    int VBENABLESECURITY = 0;
    std::string VSOWNERPW, VSUSERPW;
    int VVERSION = 20, VLAYOUT = 0, VPAGEMODE = 0, VVIEWERPREFS = 0;
    std::string FILENAME;
    std::string AUTHOR, CREATOR, SUBJECT, TITLE, KEYWORDS;
    std::int32_t PERMISSIONS = 0;
    int KEYLENGTH = 0;
    std::int16_t PAPERCODE = 0;
    double PAPERWIDTH = 0, PAPERHEIGHT = 0;
    bool DORUN = false;
    std::string RUNAPPNAME;
    std::string FOLDERNAME;
    std::unique_ptr<PdfBookmarkList> BOOKMARKS;
    std::unique_ptr<PdfWatermarkList> WATERMARKS;
    bool DOEMBEDDEDFONTS = false, DOEMBEDALLOW = false, DOEMBEDFORCE = false, DOEMPTYEMBEDLIST = false;
    struct EmbedFont {
        std::string FONTNAME;
        int EMBEDTYPE = 1;
    };
    std::unique_ptr<std::vector<EmbedFont>> EMBEDFONTQ;
    std::unique_ptr<PdfAnnotationList> ANNOTATIONS;
    struct Signature {
        int SOURCE = 0;       // 0 none, 1 certificate, 2 certificate file
        std::string PFXFILE, PFXPASSWORD;
    } DSG;
    bool DOOVERLAY = false;
    std::string PDFOLVERLAYFILE, PDFOLVERLAYPW;
    int OVLPATTERN = 0, OVLALIGNMENT = 0;
    std::unique_ptr<std::vector<std::string>> OUTFILENAMELIST;
    std::unique_ptr<std::vector<std::string>> GENFILENAMELIST;
    std::unique_ptr<PageMetafileReader> WPAR;
    bool EMBEDFILENAMES = false;

    // Where relative names resolve (the session's folder); set by the caller, else the process's.
    std::filesystem::path currentFolder;

private:
    void plainDefaults();
    void freeLists();
};

// Size in points of paper code 1 to 41; none for other codes.
std::optional<std::pair<double, double>> paperSize(int code);

// Makes the session's report frames write their PDFs through the generator: its status window with
// Cancel, the name completed by the frame's folder and ".pdf", the report's title and paper.
void installPdfReports(Session& s);

} // namespace tespr
