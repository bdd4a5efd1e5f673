// The procedure shape every report printed through a designed form follows (the paycheck form, the
// designer earnings reports, the employee lists): its field dictionary (the names a form may read, bound to
// the session's record buffers, and the data-source string that shows them to the form designer), its view
// (a primary file with the files joined to each row), and the run: entry, the print path or the form
// designer, the record walk through the form's filter and order, the record images, the output through
// the report frame, the exit with the answer in GLOBALRESPONSE.
//
// A form is a file anyone who can write it may have made: it reads only the names bound, through the
// side-effect-free evaluator, and a form that reads more is refused with the reason.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Records.h"
#include "platform/report/Designer.h"
#include "platform/session/Session.h"

namespace tespr {

class Session;

// ---- The field dictionary ----

struct DictionaryField {
    std::string name;       // "PRE:EmployeeID", or a variable's name ("CompanyName")
    std::string caption;
    std::string picture;    // "@n_5"
};

// One file of the data-source tree with its fields, in the order bound.
struct DictionaryFile {
    std::string caption;    // "Posted Payroll", or the name in quotes where the file has no description
    std::string name;       // "PREmp"
    int kind = 2;           // 2 the primary file, 3 joined with one row, 4 joined with many rows
    int depth = 1;          // 1 the primary file, 2 a file joined to it, 3 one joined below such a file
    std::vector<DictionaryField> fields;
};

struct FieldDictionary {
    std::string procedure;                    // the "@ProcessedFiles" entry
    std::vector<DictionaryFile> files;        // in the order of the tree (depth first)
    std::vector<std::size_t> bindingOrder;    // the files in the order they are bound; empty: the tree's
    std::vector<DictionaryField> variables;   // the run's own values, under "@Data"

    // Entries "caption|kind|level|name|picture|" one after another, the string handed over whole.
    std::string levelString() const;
    // Every bound name, variables included.
    std::size_t size() const;
};

// A field's caption from its name without the prefix: a blank between a lower-case letter and a capital,
// between a letter and a digit and back, and before the lower-case letter that ends a run of capitals
// ("YTDRegHours" gives "YTDR eg Hours", "Q1EICUser" "Q 1 EICU ser").
std::string fieldCaption(std::string_view name);

// A record's fields from a table, one a line: "Name", "Name @picture", "Name | Caption" or
// "Name @picture | Caption"; a line "@default @picture" sets the picture of the numbers and dates that
// follow. A text field's picture is "@s" and its size unless the line gives one. Names are the record's
// fields (the prefix comes from the schema); a name it does not hold is a broken invariant.
std::vector<DictionaryField> recordFields(const Schema& schema, std::string_view numberPicture, std::string_view table);

// ---- The view ----

// The rows a designed report walks: its primary file in the order its walk gives, each row with the
// records of the files joined to it read into their buffers (blank when there is none); at most one file
// is joined with many rows to each row above it, and a row above without any comes once with it blank.
// Files joined after the many-rows file are read for each of its rows.
class DesignedView {
public:
    explicit DesignedView(Session& s);

    // The primary file, named first, walked by `walk`; in stored order when none is given.
    template <class P>
    DesignedView& primary(std::function<View<P>(Session&)> walk = {});
    // The file R read by `key` after `link` set its key fields from the record of `Above`.
    template <class R, class Above>
    DesignedView& join(KeyRef<R> key, void (*link)(const Above&, R&));
    // The same with every row of R whose key begins with the fields `link` set.
    template <class R, class Above>
    DesignedView& joinMany(KeyRef<R> key, void (*link)(const Above&, R&));

    void open();
    // The next row into the buffers; false at the end.
    bool next();
    void close();

    // Where a row was, to read it again after the walk (an order sorts the rows first).
    struct Place {
        std::int64_t primary = 0, many = 0;
    };
    Place place() const;
    bool reread(const Place& at);

    // The byte images of the view's records, and back into the buffers.
    std::vector<std::string> images() const;
    void restore(const std::vector<std::string>& images) const;

    struct File;
    struct Walk;

private:
    void readJoins(std::size_t from, std::size_t to);
    // The joins of the primary row in the buffers, the many-rows file read by `readMany`.
    void readRow(const std::function<void(File&)>& readMany);

    Session* s_;
    std::vector<std::shared_ptr<File>> files_;   // the primary first, then the joins in order
    std::shared_ptr<Walk> walk_;
    std::optional<std::size_t> many_;            // the index of the many-rows file in files_
    bool inMany_ = false;
};

// ---- The run ----

class DesignedReport : public report::DesignerRuntime {
public:
    struct Shape {
        std::string reportType;   // REPORTTYPE: which forms this procedure prints
        std::string pdfName;      // after DATAPATH: "\Federal Earnings.pdf"
        std::string pdfTitle;
        // MAXPROCESSEDRECORDS: the records of the report's counting file.
        std::function<long long(Session&)> count;
        // The employee of the row in the buffers. Given, a user without the executive-payroll right gets
        // no executive's rows and no employee's bank fields.
        std::function<std::uint16_t(Session&)> employee{};
        // Blanks in the row's buffers what the user may not see, before the form's filter reads the row.
        std::function<void(Session&)> conceal{};
    };

    DesignedReport(Session& s, Shape shape, const FieldDictionary& dictionary, DesignedView view);
    ~DesignedReport() override;

    // Entry, the print path or (with an edit action) the form designer, exit; the answer in GLOBALRESPONSE.
    void run();

    // A variable of the dictionary, as the run holds it now.
    ExprValue& variable(std::string_view name);

protected:
    // What instances change: whether the pages are previewed, the run's PDF file name, what is made
    // before the records are read (false: nothing prints), and a row as it is handed to the form.
    virtual int previewFlag() { return 1; }
    virtual std::string pdfFileName();
    virtual bool prepareData() { return true; }
    virtual void rowFetched() {}

    void openView() override;
    void nextRecord() override;
    void closeView() override;
    void saveRecordState() override;
    void restoreCurrentRecord() override;
    void restorePreviousRecord() override;
    // Preview, print, PDF and its e-mail of the finished pages, through the report frame.
    void previewReport() override;

    DesignedView& view() { return view_; }
    const Shape& shape() const { return shape_; }
    int answer = 2;

private:
    struct Image {
        std::vector<std::string> records;
        std::vector<ExprValue> variables;
    };
    void printPath();
    void designPath();
    void bindReportFields();
    bool nextInView();
    bool hidden();
    void restore(const Image& image);

    Shape shape_;
    const FieldDictionary& dictionary_;
    DesignedView view_;
    std::string levelString_;
    std::vector<ExprValue> variables_;
    Image current_, previous_;
    struct Sorted;
    std::unique_ptr<Sorted> sorted_;
    struct Executives;
    std::unique_ptr<Executives> executives_;
};

// ---- The view's templates ----

struct DesignedView::File {
    virtual ~File() = default;
    virtual std::string image(Session& s) const = 0;
    virtual void restore(Session& s, std::string_view image) const = 0;
    virtual void clear(Session& s) const = 0;
    virtual std::int64_t position(Session& s) const = 0;
    virtual bool reget(Session& s, std::int64_t at) const = 0;
    // Joins: read the one row (blank when none), or start the many rows and read the next of them.
    virtual void readOne(Session&) const {}
    virtual void startMany(Session&) const {}
    virtual bool nextMany(Session&) const { return false; }
    virtual void endMany(Session&) const {}
};

struct DesignedView::Walk {
    virtual ~Walk() = default;
    virtual void start(Session& s) = 0;
    virtual bool next() = 0;
    virtual void stop() = 0;
};

namespace designedview {

template <class R>
struct FileOf : DesignedView::File {
    std::string image(Session& s) const override { return toImage(static_cast<const R&>(s.buffer<R>())); }
    void restore(Session& s, std::string_view image) const override { fromImage(s.buffer<R>(), image); }
    void clear(Session& s) const override { tespr::clear(On<R>(s)); }
    std::int64_t position(Session& s) const override { return tespr::position(On<R>(s)); }
    bool reget(Session& s, std::int64_t at) const override { return tespr::reget(On<R>(s), at) == err::None; }
};

template <class R, class Above>
struct JoinOf : FileOf<R> {
    KeyRef<R> key;
    void (*link)(const Above&, R&);
    JoinOf(KeyRef<R> k, void (*l)(const Above&, R&)) : key(k), link(l) {}
    void readOne(Session& s) const override
    {
        link(s.buffer<Above>(), s.buffer<R>());
        if (get(s, key) != err::None)
            this->clear(s);
    }
    void startMany(Session& s) const override
    {
        link(s.buffer<Above>(), s.buffer<R>());
        FileBuffer& b = fileBuffer<R>(s);
        const Schema& schema = schemaOf<R>();
        b.prefix.clear();
        for (const KeyPart& p : schema.keys[std::size_t(key.index)].parts)
            b.prefix.push_back(schema.get(&s.buffer<R>(), p.column));
        set(s, key);
    }
    bool nextMany(Session& s) const override { return next(On<R>(s)) == err::None; }
    void endMany(Session& s) const override { fileBuffer<R>(s).prefix.clear(); }
};

template <class P>
struct WalkOf : DesignedView::Walk {
    std::function<View<P>(Session&)> make;
    std::optional<View<P>> view;
    explicit WalkOf(std::function<View<P>(Session&)> m) : make(std::move(m)) {}
    void start(Session& s) override
    {
        view.reset();
        if (make)
            view.emplace(make(s));
        else
            view.emplace(s, KeyRef<P>{});
    }
    bool next() override { return view && view->next(); }
    void stop() override { view.reset(); }
};

} // namespace designedview

template <class P>
DesignedView& DesignedView::primary(std::function<View<P>(Session&)> walk)
{
    files_.insert(files_.begin(), std::make_shared<designedview::FileOf<P>>());
    walk_ = std::make_shared<designedview::WalkOf<P>>(std::move(walk));
    return *this;
}

template <class R, class Above>
DesignedView& DesignedView::join(KeyRef<R> key, void (*link)(const Above&, R&))
{
    files_.push_back(std::make_shared<designedview::JoinOf<R, Above>>(key, link));
    return *this;
}

template <class R, class Above>
DesignedView& DesignedView::joinMany(KeyRef<R> key, void (*link)(const Above&, R&))
{
    many_ = files_.size();
    files_.push_back(std::make_shared<designedview::JoinOf<R, Above>>(key, link));
    return *this;
}

} // namespace tespr
