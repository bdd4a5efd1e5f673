// The run of a designed report: entry, print path or form designer, the record walk through the form's
// filter and order, record images, output through the report frame, exit.
#include "core/designer/DesignedReport.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <stdexcept>

#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

using report::DesignerRuntime;

namespace {

long threadNumber() { return long(::syscall(SYS_gettid)); }

std::string companyName(Session& s)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        return {};
    return clip(sys.COMPANYNAME.view());
}

// The employee's bank fields (PRE:DirectDep...), which a user without the executive-payroll right does not see.
const std::vector<std::size_t>& bankFields()
{
    static const std::vector<std::size_t> fields = [] {
        std::vector<std::size_t> out;
        const Schema& schema = schemaOf<PREMP>();
        for (std::size_t i = 0; i < schema.fields.size(); ++i)
            if (upper(schema.fields[i].name).starts_with("DIRECTDEP"))
                out.push_back(i);
        return out;
    }();
    return fields;
}

} // namespace

struct DesignedReport::Sorted {
    struct Row {
        std::vector<ExprValue> key;
        DesignedView::Place place;
    };
    std::vector<Row> rows;
    std::size_t next = 0;
};

// Executives are left out, and bank fields blanked, for a user without the right.
struct DesignedReport::Executives {
    std::map<std::uint16_t, bool> executive;
};

DesignedReport::DesignedReport(Session& s, Shape shape, const FieldDictionary& dictionary, DesignedView view)
    : DesignerRuntime(s), shape_(std::move(shape)), dictionary_(dictionary), view_(std::move(view)),
      levelString_(dictionary.levelString()), variables_(dictionary.variables.size(), ExprValue(std::string()))
{
}

DesignedReport::~DesignedReport() = default;

ExprValue& DesignedReport::variable(std::string_view name)
{
    for (std::size_t i = 0; i < dictionary_.variables.size(); ++i)
        if (upper(dictionary_.variables[i].name) == upper(name))
            return variables_[i];
    throw std::logic_error("no variable " + std::string(name) + " in the dictionary of " + shape_.reportType);
}

std::string DesignedReport::pdfFileName() { return clip(session().DATAPATH) + shape_.pdfName; }

void DesignedReport::bindReportFields()
{
    auto& n = names();
    n.clear();
    auto bindFile = [&](const DictionaryFile& file) {
        for (const DictionaryField& f : file.fields)
            if (!n.bindField(f.name))
                throw std::logic_error(f.name + " of " + shape_.reportType + " is no field of the data dictionary");
    };
    if (dictionary_.bindingOrder.empty())
        for (const DictionaryFile& file : dictionary_.files)
            bindFile(file);
    else
        for (std::size_t i : dictionary_.bindingOrder)
            bindFile(dictionary_.files.at(i));
    for (std::size_t i = 0; i < dictionary_.variables.size(); ++i)
        n.bind(dictionary_.variables[i].name, [this, i] { return variables_[i]; });
}

void DesignedReport::run()
{
    Session& s = session();
    auto& settings = report::designerSettings(s);
    const int editAction = settings.REPORTEDITACTION;
    answer = 2;
    settings.REPORTEDITACTION = 0;
    names().clear();
    settings.LIBLANGUAGE = "English";
    LEVELSTRING = levelString_;
    s.PDFFILENAME = pdfFileName();
    report::reportState(s).PdfRequested = false;
    s.EMAILME = 0;
    for (const DictionaryField& v : dictionary_.variables)
        if (upper(v.name) == "COMPANYNAME")
            variable(v.name) = companyName(s);
    if (editAction == 0)
        printPath();
    else
        designPath();
    // Nothing of the run stays bound.
    names().clear();
    s.GLOBALRESPONSE = answer;
}

void DesignedReport::printPath()
{
    Session& s = session();
    auto& settings = report::designerSettings(s);
    HIDEPROGRESSSECONDS = 0;
    PRINTPREVIEWFLAG = previewFlag();
    REPORTTYPE = shape_.reportType;
    SEARCHPATH = settings.REPORTSEARCHPATH.substr(0, 128);
    FILENAME = composeFileName(SEARCHPATH, settings.REPORTFILENAME);
    bindReportFields();
    // A form that cannot be read prints nothing; the clerk was told why.
    if (!loadReport())
        return;
    if (clip(REPORTTYPE) != shape_.reportType) {
        s.ui().message({.text = clip(FILENAME) + NLS(" File contain report of type ", "ReportTypeWarning1", "ReportManager") +
                                "\"" + clip(REPORTTYPE) + "\"" +
                                NLS(". Required report type: ", "ReportTypeWarning2", "ReportManager") + "\"" +
                                shape_.reportType + "\"!",
                        .caption = NLS("Different report type", "ReportTypeCaption", "ReportManager"),
                        .icon = Icon::Hand,
                        .beep = true});
        return;
    }
    if (const std::string fault = report::formFault(form, names()); !fault.empty()) {
        message(s, NLS("The form file ", "FormDamaged1", "ReportManager") + clip(FILENAME) +
                       NLS(" reads what this report does not offer and is not printed:|", "FormRefused", "ReportManager") +
                       fault,
                NLS("Form File", "FormDamagedCaption", "ReportManager"), Icon::Hand);
        return;
    }
    if (!prepareData())
        return;
    MAXPROCESSEDRECORDS = shape_.count ? unsigned(std::max<long long>(0, shape_.count(s))) : 0;
    processData();
    // A run that found no records printed nothing: it answers as cancelled.
    answer = RECORDCOUNTER == 0 ? 2 : RESPONSE;
}

void DesignedReport::designPath()
{
    // One form designer in the process: the test and the claim are one step.
    if (!report::claimDesktop(threadNumber()))
        return;
    struct Release {
        ~Release() { report::releaseDesktop(); }
    } release;
    auto& settings = report::designerSettings(session());
    bindReportFields();
    FILENAME = composeFileName(settings.REPORTSEARCHPATH.substr(0, 128), settings.REPORTFILENAME);
    if (!clip(FILENAME).empty()) {
        // A damaged form opens with what can be read of it, so that the clerk can mend it.
        if (!loadForMending())
            return;
        if (clip(REPORTTYPE).empty())
            REPORTTYPE = shape_.reportType;
    } else {
        REPORTTYPE = shape_.reportType;
        REPORTNAME = NLS("New report", "NewReportName", "Report Manager");
    }
    editPage();
    answer = RESPONSE;
}

// ---- The record walk ----

bool DesignedReport::hidden()
{
    if (shape_.conceal)
        shape_.conceal(session());
    if (!executives_)
        return false;
    // The filter never sees what the user may not: an executive's row is left out, bank fields are blank.
    const std::uint16_t id = shape_.employee(session());
    auto [at, fresh] = executives_->executive.try_emplace(id, false);
    if (fresh) {
        Alias<PREMP> e(session());
        e.EmployeeID = id;
        at->second = get(e, PRE::KEYEMPLOYEEID) == err::None && e.Executive == 1;
    }
    if (at->second)
        return true;
    const Schema& schema = schemaOf<PREMP>();
    void* record = &session().buffer<PREMP>();
    for (std::size_t f : bankFields())
        schema.fields[f].ops->clear(schema.fields[f].element(record), ClearTo::Blank);
    return false;
}

bool DesignedReport::nextInView()
{
    while (view_.next())
        if (!hidden() && passes())
            return true;
    return false;
}

void DesignedReport::openView()
{
    prepareFilter();
    executives_.reset();
    if (shape_.employee && userRights(session()).EXECPR == 0)
        executives_ = std::make_unique<Executives>();
    sorted_.reset();
    view_.open();
    if (!ordered())
        return;
    // An order sorts the rows that pass first; each is read again when it is fetched.
    auto sorted = std::make_unique<Sorted>();
    while (nextInView())
        sorted->rows.push_back({orderKey(), view_.place()});
    view_.close();
    std::stable_sort(sorted->rows.begin(), sorted->rows.end(),
                     [this](const Sorted::Row& a, const Sorted::Row& b) { return orderLess(a.key, b.key); });
    sorted_ = std::move(sorted);
}

void DesignedReport::nextRecord()
{
    bool have = false;
    if (sorted_) {
        while (!have && sorted_->next < sorted_->rows.size())
            have = view_.reread(sorted_->rows[sorted_->next++].place) && !hidden();
    } else {
        have = nextInView();
    }
    if (!have) {
        FETCHERRORCODE = err::RecordNotAvailable;
        if (RECORDCOUNTER == 0)
            message(session(), clip(REPORTNAME) + "||" + NLS("No records found!", "Message", "NoRecordsFound"),
                    NLS("Report", "Caption", "NoRecordsFound"), Icon::Hand);
        return;
    }
    FETCHERRORCODE = 0;
    rowFetched();
}

void DesignedReport::closeView()
{
    if (!sorted_)
        view_.close();
    sorted_.reset();
}

// ---- Record images ----

void DesignedReport::saveRecordState()
{
    previous_ = std::move(current_);
    current_ = {view_.images(), variables_};
}

void DesignedReport::restore(const Image& image)
{
    if (image.records.empty())
        return;
    view_.restore(image.records);
    variables_ = image.variables;
}

void DesignedReport::restoreCurrentRecord() { restore(current_); }
void DesignedReport::restorePreviousRecord() { restore(previous_); }

// ---- Output ----

void DesignedReport::previewReport()
{
    Session& s = session();
    answer = RESPONSE;
    if (PRINTPREVIEWQUEUE.empty() || !REPORT) {
        message(s, "Nothing to Preview.", "NOTE...", Icon::Exclamation);
        return;
    }
    report::FrameOptions o;
    o.title = shape_.pdfTitle;
    o.askPreview = false;
    o.preview = PRINTPREVIEWFLAG != 0;
    o.offerExport = false;
    o.opening = report::designerPreviewOpening(s);
    o.copies = int(std::max(1u, COPIES));
    o.keepDesignFont = true;
    o.pdfSettings = report::PdfDocumentSettings{.compress = 1, .ascii = 0, .text = 1, .jpegQuality = 75,
                                                .creator = "Norvane Tessaro", .version = 21, .enableLinks = 1,
                                                .viewerPreferences = 32};
    s.GLOBALRESPONSE = report::deliverPages(s, *REPORT, o, PRINTPREVIEWQUEUE);
}

} // namespace tespr
