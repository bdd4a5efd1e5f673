// The crawler's runs: each window of the host's procedure table opened on a copy of the posted company, in
// each mode it has, crawled and cancelled, then the company (its rows with their versions, and every file
// of its folder) compared with what it held before; and in runs of their own its OK pressed, a Delete
// confirmed and its Proceed pressed, the company then holding only what that window writes.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tests/app/crawler/CompanyFiles.h"
#include "tests/app/crawler/CrawlCompany.h"
#include "tests/app/crawler/CrawlerUi.h"
#include "tests/support/CompanyPicture.h"

namespace tespr {
struct Ownership;
}

namespace tespr::crawler {

// The exports that open windows, in name order: what the host calls with no arguments. Those that take
// arguments and the library's own life (TESPR:INIT, TESPR:KILL) are left out. The tests' own definition
// family is crawled as the product's windows are, unless `withTestFamily` is false.
std::vector<std::string> windowExports(bool withTestFamily = true);
// Those of one shard of `shards`, by place in the list.
std::vector<std::string> shardOf(const std::vector<std::string>& exports, int shard, int shards);
// The exports a test case works on: its shard of windowExports(), or all those named in TESPR_CRAWL_ONLY
// (comma-separated, or "all") in the first shard and none in the others.
std::vector<std::string> chosenExports(int shard, int shards);

// The export of a window procedure ("UpdatePRState" -> "UPDATEPRSTATE@F"); blank when it is not exported.
std::string exportOf(const std::string& procedure);

// The company's relations a confirmed Delete must leave whole: the dictionary's ownerships (detail rows go
// with their parent) and the references docs/relations.md says the procedures keep themselves (a delete
// refused while rows name the row, or whose rows the procedure removes).
const std::vector<Ownership>& companyRelations();

// Data tables a window may write to without it being a change of the company's data, with why.
const std::map<std::string, std::string>& tablesNotCompared();
// What windows write at once by design, whatever comes after (a list edited in place, a row made as the
// window opens): procedure -> the tables its actions may change, with why. A change elsewhere, or by
// another window, is a failure.
const std::map<std::string, std::map<std::string, std::string>>& writesAtOnce();
// What a window's completion writes (its OK, a confirmed Delete, its Proceed): procedure -> the tables
// and files, with why. What a completion writes elsewhere is a failure.
const std::map<std::string, std::map<std::string, std::string>>& writesWhenCompleted();
// The tables the window of an export (its procedure's name in capitals with "@F") writes at once.
std::set<std::string> tablesWrittenAtOnceBy(const std::string& exportName);

// Steps a driver scripts for a window.
CrawlerUi::Step pickFirstRow();
// The last row the list shows (rows the company added come after those every company has).
CrawlerUi::Step pickLastRow();
CrawlerUi::Step press(std::string use);
// Opens another export from inside the window, with `request` and the buffers as the window left them.
CrawlerUi::Step callExport(Session& s, std::string exportName, int request);

const char* requestName(int request);

// The seed of a run's drawn moments: TESPR_CRAWL_SEED, or a fresh one.
std::uint64_t crawlSeed();

// What a window is, seen as it opens: a list window (its form reached through ?Insert, ?Change, ?Delete), a
// form (it has an OK), or neither.
struct WindowKind {
    std::string procedure;      // blank: the export opened no window
    bool listWindow = false;
    bool form = false;
    std::set<std::string> buttons;
    std::string file;           // a form's: the table it edits (fileOfForm)
    // The buttons beside OK that complete the form (a list's form, as its Change opens it): Save and Print.
    std::set<std::string> formCompletions;
};
// Opened as the host opens it and cancelled; a list window's form is opened by its Change too.
WindowKind openAndClose(Session& s, const std::string& exportName);

// Whether a form over `table` adds, changes and deletes its rows when the host asks (GLOBALREQUEST): not
// the company record, which its forms open whole and nothing deletes.
bool editsRows(const std::string& table);
// Whether the rows of `table` belong to many kinds of windows (the saved definitions of every report and
// import device): a form's own rows there are those it makes.
bool sharesFile(const std::string& table);
// Reads the first (or last) row of `table` in stored order into the session's buffer, as a host fetches
// the row it asks a form to change or delete, with the rows that own it in their buffers; false when the
// file has none.
bool loadRow(Session& s, const std::string& table, bool last = false);

// A completion of a window: the steps that press it in the window at the top or (with `subject`) in the
// window those steps open, and whether the first question is answered Yes (a Delete's or a Proceed's
// confirmation). Its last step is the press.
struct Completion {
    enum Kind { Ok, Delete, Proceed } kind = Ok;
    std::string mode;
    std::vector<CrawlerUi::Step> steps;
    std::optional<int> subject;
    std::vector<CrawlerUi::Step> subjectSteps;
    bool answerYes = false;
    int request = 0;            // the window is called with it
    std::string row;            // the table whose row is fetched first (loadRow); blank for none
    bool lastRow = false;
};
// A list's form's OK (and Save and Print) after Change (first row) and after Insert, Delete confirmed on
// its last row; a form's OK as the host opens it and, for a form of rows, after Insert, after Change of the
// file's first row and its Delete confirmed on the last; the Proceed of either.
std::vector<Completion> completionsOf(const WindowKind& k);
// A form of rows' OK (and Save and Print) after Change of its file's first (or last) row, and Delete
// confirmed on its last.
std::vector<Completion> rowCompletions(const WindowKind& k, bool lastRow);
// Plans a completion's run; `pressed` is told as the press goes to the window (a request to delete, which
// shows no window: as it is called), and `atPress` is shown the window pressed. Then the window is called
// with callCompletion().
void planCompletion(CrawlerUi& ui, Completion c, std::function<void()> pressed = {},
                    std::function<void(Window&)> atPress = {});
// Fetches the completion's row and calls its window, with the exception that escaped in `failed`; false
// (nothing called) when its file has no row. `pressed` is told of a press that is the call itself.
bool callCompletion(Session& s, const std::string& exportName, const Completion& c,
                    std::optional<std::string>* failed = nullptr, const std::function<void()>& pressed = {});

// How an export's form is opened to add a row: the list's ?Insert, or the form called to insert.
struct InsertRoute {
    std::string exportName;
    bool viaList = false;
};
std::vector<InsertRoute> insertRoutes(Session& s, const std::vector<std::string>& exports);
// Plans a run of the route's form in insert mode: `steps` for the form, crawled after them when `crawl`.
// Call the export with insertRequest(route) in GLOBALREQUEST.
void planInsert(CrawlerUi& ui, const InsertRoute& route, std::vector<CrawlerUi::Step> steps = {}, bool crawl = true);
int insertRequest(const InsertRoute& route);

// Calls an export with `request` on the session's Ui; the exception that escaped, if any, as text.
std::optional<std::string> callWindow(Session& s, const std::string& exportName, int request);

// Answers "Yes" to the question a completion asks first ("Confirm Delete", "Are you sure?").
std::optional<int> yesTo(const MessageBox& box);

// One failure of a run: the export, the mode, and what went wrong.
struct Failure {
    std::string exportName;
    std::string mode;
    std::string what;
};

// What a run of WindowCrawl is.
struct RunKind {
    bool completes = false;     // a completion: checked against writesWhenCompleted()
    // A request to delete that asked no question is the caller's confirmed delete (a form whose list has
    // asked): then checked as a completion.
    bool completesUnasked = false;
    bool keep = false;          // what it wrote stays for the window's later runs
    bool deletes = false;       // its completion is a confirmed Delete: no table may be left with orphans
};

// Runs a window's modes on one company copy and checks each.
class WindowCrawl {
public:
    explicit WindowCrawl(CrawlLimits limits = {.checkEveryRound = true});

    // Every mode of the export: opened as the host opens it, then (a list window) Insert, Change, Delete
    // and View of its form on its first row, or (a form) Insert, and for a form of rows Change, Delete and
    // View as the host asks them on a row of its file (one its own Insert made, when the company has none
    // or the file is shared), else View; then its completions (completionsOf), each on the window's copy.
    void crawl(const std::string& exportName);

    // What windows a test registers may write when completed, on top of writesWhenCompleted().
    std::map<std::string, std::set<std::string>> alsoWrittenWhenCompleted;

    CrawlStats stats;
    int okPressed = 0, deletesConfirmed = 0, proceedPressed = 0;
    // Completions by a button beside OK (Save and Print) that were pressed: "export [mode]".
    std::vector<std::string> otherButtonsPressed;
    int roundsCompared = 0;     // rounds of a subject window after which the company was compared
    std::vector<Failure> failures;
    std::vector<std::string> openedNoWindow;    // exports that ran without a window
    // Forms of rows whose file had none, and got none from their own Insert: not changed or deleted.
    std::vector<std::string> noRowToEdit;
    int runs = 0;

private:
    // One run: `prepare` plans the Ui; the window is called with `request`. Afterwards the company must be
    // as it was, with no orphans; a changed company is put back for the next run.
    // A completion run writes what writesWhenCompleted() lets its windows write, with numbers from their
    // files' sequences (moved on before it), and leaves no orphans.
    void run(const std::string& exportName, const std::string& mode, const std::function<bool(CrawlerUi&)>& call,
             const std::function<void(CrawlerUi&)>& prepare, const std::function<void(CrawlerUi&)>& after = {},
             RunKind kind = {});
    void run(const std::string& exportName, const std::string& mode, int request,
             const std::function<void(CrawlerUi&)>& prepare, const std::function<void(CrawlerUi&)>& after = {},
             RunKind kind = {});
    // A completion on the window's copy; true when the press was made.
    bool complete(const std::string& exportName, const Completion& c, bool keep = false);
    // A form of rows in change, delete and view, on its file's first row (last, to delete), cancelled.
    void crawlRowModes(const std::string& exportName, const std::string& procedure, const std::string& file,
                       bool lastRow);

    CrawlLimits limits_;
    CompanyCopy company_{CompanyTemplate::Posted};
    bool fresh_ = true;      // the copy is as the template made it
    CompanyState template_;  // the company as the template made it
    CompanyState before_;    // as the window's runs start from it
    // A field of a row that a completion's window showed in an entry nobody typed into, as it showed it at
    // the press: the completion must write it so, or leave it.
    struct ShownField {
        std::string label;       // "PRS:StateName"
        std::string table;
        int column = 0;
        std::string shown;
    };
    std::vector<ShownField> shownAtPress_;
    std::string procedure_;  // of the window crawled: the writer of what a run without a window writes
};

// The failures one per line, grouped by export and mode.
std::string report(const std::vector<Failure>& failures);
// "crawled 87 windows, 212 modes, 4,310 controls (17,220 events in 310 runs)".
std::string countsLine(const CrawlStats& stats, int runs);
// "OK pressed 40, Delete confirmed 20, Proceed pressed 6; 1,200 rounds compared".
std::string completionsLine(const WindowCrawl& crawl);
std::string withThousands(long long n);

} // namespace tespr::crawler
