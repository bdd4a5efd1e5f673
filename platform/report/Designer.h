// The report designer runtime: forms that users design (bands of text, field, box, line, image and barcode
// objects placed in thousandths of an inch, a record filter and an order) kept in a form file of our own
// text format (docs/designed-forms.md), loaded, bound to the names a procedure offers, laid out through the
// report engine into page files, and edited in the form designer window.
//
// A form comes from a file a user may edit, so what it can read is only what the procedure bound, and its
// expressions go through the side-effect-free expression evaluator: no file, shell or procedure call.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <cstdint>

#include "platform/data/Expression.h"
#include "platform/report/Report.h"
#include "platform/window/Ui.h"

namespace tespr {
class Session;
}

namespace tespr::report {

// ---- The form ----

enum class FormObjectKind { Text, Field, Box, Line, Image, Barcode };
enum class FormBandKind { PageHeader, Detail, PageFooter };

struct FormObject {
    FormObjectKind kind = FormObjectKind::Text;
    Rect rect;                 // within its band; a line runs from the top-left to the bottom-right corner
    Font font;
    Align align = Align::Left;
    // Text: fixed text, or "=" and an expression over the bound names. Field and Barcode: a bound name.
    // Image: a PNG file (beside the form when no folder is given), or "=" and an expression, left alone.
    std::string value;
    std::string picture;       // Field: a display picture ("@n-15.2"); blank: the value as it is
    int penWidth = 0;          // Box, Line
    std::optional<Color> fill; // Box
    friend bool operator==(const FormObject&, const FormObject&) = default;
};

struct FormBand {
    FormBandKind kind = FormBandKind::Detail;
    int height = 1000;
    bool pageAfter = false;    // Detail: each record on a page of its own (a check form)
    std::vector<FormObject> objects;
    friend bool operator==(const FormBand&, const FormBand&) = default;
};

struct DesignedForm {
    std::string reportType;    // which procedure prints it: "PrintPRCheckQL"
    std::string name;          // its title
    std::string filter;        // an expression over the bound names; "=" first: an expression giving one
    std::string order;         // "+PRCP:CheckNumber,-PRCP:EmployeeID"; blank: the view's own order
    Paper paper = Paper::letter();
    bool landscape = false;
    Rect pageArea{0, 0, 8500, 11000};
    std::vector<FormBand> bands;
    friend bool operator==(const DesignedForm&, const DesignedForm&) = default;
};

std::string_view kindName(FormObjectKind k);
std::string_view kindName(FormBandKind k);
std::optional<FormObjectKind> objectKind(std::string_view name);

// The form as the text of a form file, and back. A damaged text gives a message naming the line.
std::string formText(const DesignedForm& form);
struct FormLoad {
    std::optional<DesignedForm> form;
    std::string error;         // when there is no form: what is wrong, "line 7: unknown object "cirle""
};
FormLoad parseForm(std::string_view text);
FormLoad readFormFile(const std::filesystem::path& path);
// What can be read of a damaged form file, so that the clerk can mend it in the form designer: the lines
// that break a rule are left out and listed in `error`, one a line. No form when the file cannot be read.
FormLoad salvageFormFile(const std::filesystem::path& path);
// A font size as the form file writes it (the shortest text that reads back the same) and as it reads
// it (1 to 500 points); the form designer shows and takes sizes through the same two.
std::string pointSizeText(double size);
std::optional<double> pointSize(std::string_view text);

// What one form may cost to print, so that a form a clerk (or anyone who can write its file) made cannot
// tie up the machine: the longest barcode, the largest picture, the longest text an object wraps, the
// pages of a run and its time on the session's clock.
struct FormLimits {
    std::size_t barcodeCharacters = 64;
    long long imagePixels = 6000LL * 6000;
    std::size_t textCharacters = 4000;
    int pages = 10000;
    std::chrono::seconds runTime{600};
};
// Written whole to a temporary file beside it, then renamed over it. Empty on success, else the reason.
std::string writeFormFile(const DesignedForm& form, const std::filesystem::path& path);
// Where the form file that a clerk typed or a stored setting names may be read or written: resolved as every
// typed path is (resolveClerkPath), so inside the company's folder and never one of its private files. None
// when it is refused, and the clerk is told why.
std::optional<std::filesystem::path> formFilePath(Session& s, std::string_view name);

// ---- Bound names ----

// The only names a form's filter, order, text expressions and fields may read, in the order bound.
// Names compare without case.
class BoundNames : public Bindings {
public:
    explicit BoundNames(Session& s) : s_(s) {}
    // A dictionary field of the session's live buffers ("PRCP:NetPayWTD"); false when there is none.
    bool bindField(std::string name);
    void bind(std::string name, std::function<ExprValue()> value, bool isDate = false);
    void clear() { entries_.clear(); }

    std::optional<ExprValue> lookup(std::string_view name) const override;
    bool bound(std::string_view name) const { return find(name) != nullptr; }
    // The value as a form shows it: through the picture, or plain (text without its trailing blanks).
    std::string show(std::string_view name, std::string_view picture) const;
    std::vector<std::string> names() const;

private:
    struct Entry {
        std::string name, key;
        std::function<ExprValue()> value;
        bool date = false;
    };
    const Entry* find(std::string_view name) const;
    Session& s_;
    std::vector<Entry> entries_;
};

// What in a form reads more than the names bound: a field naming a name that is not bound, a text
// expression the evaluator refuses (a function it does not have, a file, process or settings call among
// them) or one reading a name that is not bound. The faults separated by "|", a message's line break
// ("band 2: ..."); empty when none. A form with a fault is not printed.
std::string formFault(const DesignedForm& form, const BoundNames& names);

// ---- The runtime's settings ----

// What a caller sets before it runs a designed report, one set per session.
struct DesignerSettings {
    std::string REPORTFILENAME;        // 80: the form's file name
    std::string REPORTSEARCHPATH;      // 128: its folder
    int REPORTEDITACTION = 0;          // 0 prints; anything else opens the form designer
    std::uint8_t USESAVEDDEVMODE = 0;
    std::string LIBLANGUAGE;           // 7
};
DesignerSettings& designerSettings(Session& s);

// How the runtime's previewer opens from the session's GLO:PREVIEWZOOM: 1 at the page's width, 2 the whole
// page, else at the global when it is above 1 (100 when not). The global is left as it is.
PreviewOpening designerPreviewOpening(const Session& s);

// The designer window is one in the whole process: DESKTOPTHREAD holds the number of the thread that has
// it open, 0 when none. Claiming tests and sets in one step.
bool claimDesktop(long thread);
void releaseDesktop();
long desktopThread();

// ---- The runtime ----

// Runs one designed form. A procedure derives from it, binds its names, supplies the data hooks and the
// output hook, loads the form and calls processData(); or calls editPage() to open the form designer.
class DesignerRuntime {
public:
    explicit DesignerRuntime(Session& s);
    virtual ~DesignerRuntime();
    DesignerRuntime(const DesignerRuntime&) = delete;
    DesignerRuntime& operator=(const DesignerRuntime&) = delete;

    std::string SEARCHPATH;                 // 128
    std::string FILENAME;                   // 144
    std::string REPORTTYPE;                 // 32
    std::string REPORTNAME;                 // 64
    std::string FILTER, ORDER;              // 1024 each
    std::string_view LEVELSTRING;           // the names the procedure offers, for the designer's name list
    std::vector<std::string> PRINTPREVIEWQUEUE;   // the page files of the last processData
    int RESPONSE = 2;                       // 1 completed, 2 cancelled
    unsigned COPIES = 1;
    unsigned RECORDCOUNTER = 0, MAXPROCESSEDRECORDS = 0;
    int FETCHERRORCODE = 0;
    int HIDEPROGRESSSECONDS = 0;
    int PRINTPREVIEWFLAG = 0;

    DesignedForm form;
    FormLimits limits;
    BoundNames& names() { return names_; }
    Session& session() { return s_; }
    // The report the form was laid out into; valid during processData and its hooks.
    Report* REPORT = nullptr;
    // The page on which each record fetched began, in fetch order.
    std::vector<int> recordPages;

    // FILENAME as the folder and file name: "folder\name", one backslash; the name alone without a folder.
    static std::string composeFileName(std::string_view searchPath, std::string_view fileName);

    // Reads FILENAME; fills REPORTTYPE, REPORTNAME, FILTER and ORDER. A missing or damaged file is told
    // to the user (stop icon) and answers false, with the object left as it was.
    bool loadReport();
    // For the form designer after loadReport failed: what can be read of FILENAME (a missing file gives an
    // empty form of that name), the lines left out told to the user. False when there is nothing to open.
    bool loadForMending();
    // The form read, with its type, name, filter and order.
    void take(DesignedForm loaded);
    // Writes the form (with REPORTTYPE, REPORTNAME, FILTER, ORDER) to FILENAME; false when it cannot.
    bool saveReport();
    // Walks the data through the hooks, lays the pages out and calls previewReport; sets RESPONSE.
    void processData();
    // The form designer window on the form; RESPONSE 1 when the user saved it.
    void editPage();

    // FILTER once its "=" form is evaluated, parsed; an invalid one tells the user and becomes "0 = 1".
    // Data hooks call it in openView and test each record with passes().
    void prepareFilter();
    bool passes() const;
    // The ORDER terms evaluated for the records in the buffers; compare two with orderLess.
    std::vector<ExprValue> orderKey() const;
    bool orderLess(const std::vector<ExprValue>& a, const std::vector<ExprValue>& b) const;
    // Whether the form's order sorts the records (prepareFilter kept terms of it).
    bool ordered() const { return !order_.empty(); }

    // The runtime texts; English only.
    static std::string NLS(std::string_view english, std::string_view key, std::string_view section);

protected:
    // The hooks. Data: openView, nextRecord (sets FETCHERRORCODE; 0 when a record came), closeView; record
    // images: saveRecordState, restoreCurrentRecord, restorePreviousRecord; output: setupPdf before
    // previewReport, resetPdf after; pictures: setImage answers whether the object's picture is loaded.
    virtual void openView() = 0;
    virtual void nextRecord() = 0;
    virtual void closeView() = 0;
    virtual void saveRecordState() {}
    virtual void restoreCurrentRecord() {}
    virtual void restorePreviousRecord() {}
    virtual void previewReport() = 0;
    virtual void setupPdf() {}
    virtual void resetPdf() {}
    virtual bool setImage(const FormObject& o);

private:
    friend class FormLayout;
    Session& s_;
    BoundNames names_;
    std::optional<Expression> filter_;
    std::vector<OrderTerm> order_;
};

// Lays a form out into a report structure whose controls read the bound names when they print. The
// report lives as long as this object.
class FormLayout {
public:
    FormLayout(Session& s, const DesignedForm& form, const BoundNames& names, const std::filesystem::path& formFolder,
               const FormLimits& limits, const std::function<bool(const FormObject&)>& setImage);
    Report& report() { return report_; }
    std::vector<Band*> details() { return details_; }
    // Pictures the form names that are not printed, each with the reason ("Logo.png: ...").
    const std::vector<std::string>& refusedImages() const { return refused_; }

private:
    Report report_;
    std::vector<Band*> details_;
    std::vector<std::string> refused_;
};

// The file of a picture a form names: beside the form when the name has no folder; only a PNG file inside
// the company's folder. None (with the reason) otherwise.
struct ImageFile {
    std::optional<std::filesystem::path> path;
    std::string refusal;
};
ImageFile formImageFile(Session& s, const std::filesystem::path& formFolder, std::string_view name,
                        const FormLimits& limits);

// The pages of a form over the records the hooks deliver, without a procedure around it (the designer's
// preview): one pass through `form` with the given names, written as page files. A pass over the page or
// time limit writes none and says why in `stopped`.
std::vector<std::string> layOutOnce(Session& s, const DesignedForm& form, const BoundNames& names,
                                    const std::filesystem::path& formFolder, std::string& stopped,
                                    const FormLimits& limits = {});

// The form designer window ("FormDesigner"): the form's objects listed with their properties, added,
// moved, changed, deleted and previewed; saved to `path`. Answers true when the form was saved.
bool FormDesigner(Session& s, DesignedForm& form, const std::filesystem::path& path, const BoundNames& names);

} // namespace tespr::report
