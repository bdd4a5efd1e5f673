// The W-2 run: for the saved W-2 definition named in REPORTFILTER, builds every W-2 of the year into the
// session's W-2 figures, adds the totalling W-2 and the W-3 values, offers additional W-2s for the state
// and local lines that did not fit, then calls the chosen layouts, the W-3 and the electronic file writer
// through the procedure table. The window only shows progress and closes itself when the run is over.
#include <algorithm>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/w2/W2Figures.h"
#include "reports/w2/W2Limits.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace w2run {

using namespace w2;

// A file the run reads is usable when a read of it answers a row or the end of the file.
template <class R>
void checkUsable(Session& s, const char* name)
{
    Alias<R> a(s);
    setStored(On<R>(a));
    const int rc = next(a);
    if (rc != err::None && rc != err::RecordNotAvailable && rc != err::RecordNotFound)
        FileErrorMessage(s, std::string(" Accessing ") + name);
}

void checkFiles(Session& s)
{
    checkUsable<PRLIMITS>(s, "PRLimits");
    checkUsable<PREMP>(s, "PREmp");
    checkUsable<PRDED>(s, "PRDed");
    checkUsable<PREMPL>(s, "PREmpL");
    checkUsable<PREMPS>(s, "PREmpS");
    checkUsable<PREMPD>(s, "PREmpD");
    checkUsable<PRSTATE>(s, "PRState");
    checkUsable<PRLOCAL>(s, "PRLocal");
    checkUsable<PRPRIOR>(s, "PRPrior");
    checkUsable<SYSTEMS>(s, "Systems");
    checkUsable<LIMLIST>(s, "LimList");
    checkUsable<PRPRIORD>(s, "PRPriorD");
    checkUsable<PRPRIORS>(s, "PRPriorS");
    checkUsable<PRPRIORL>(s, "PRPriorL");
}

std::uint32_t definitionId(Session& s) { return static_cast<std::uint32_t>(val(s.REPORTFILTER).toInt()); }

// Reads the definition named by REPORTFILTER into the PRLIMITS buffer; false when it is not there.
bool readDefinition(Session& s)
{
    Alias<PRLIMITS> d(s);
    d.LimitID = definitionId(s);
    if (get(d, PRLIM::KEYLIMITID) != err::None)
        return false;
    s.buffer<PRLIMITS>() = static_cast<PRLIMITS&>(d);
    return true;
}

// A stored kind of payer or employer the run cannot use is set to its default and saved, each only when
// it was wrong.
void repairKinds(Session& s)
{
    Alias<PRLIMITS> d(s);
    d.LimitID = definitionId(s);
    if (get(d, PRLIM::KEYLIMITID) != err::None)
        return;
    const std::string payer = clip(d.ORIENTATION.view());
    const bool badPayer = payer.size() != 1 || kKindsOfPayer.find(payer[0]) == std::string_view::npos;
    const bool badEmployer = clip(d.PRINTORDER.view()).empty();
    if (!badPayer && !badEmployer)
        return;
    if (badPayer)
        d.ORIENTATION = "R";
    if (badEmployer)
        d.PRINTORDER = "N";
    if (put(d) != err::None) {
        FileErrorMessage(s, " Saving PRLimits");
        return;
    }
    s.buffer<PRLIMITS>() = static_cast<PRLIMITS&>(d);
}

// An employee's names as the range compares them: last, first and middle at full width, in capitals.
std::string nameKey(const PREMP& e)
{
    return upper(e.LastName.padded() + e.FirstName.padded() + e.Middle.padded());
}

struct Selection {
    int kind = 0;                       // 0 all, 1 range, 2 list
    std::uint32_t limitId = 0;
    std::string from, to;               // range: names of the first and last employee; to empty = open end
    bool userTests = false;
    double step = 0;                    // progress per employee, in percent
};

Selection selection(Session& s, const PRLIMITS& d)
{
    Selection sel;
    sel.kind = d.SELECTEDEMPLOYEES;
    sel.limitId = d.LimitID;
    sel.userTests = hasUserDefinedSelections(s, d.LimitID, "PREmpUD");
    long count = 0;
    if (sel.kind == 1) {
        Alias<PREMP> e(s);
        e.EmployeeID = d.EMPLOYEEFROM;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None)
            sel.from = nameKey(e);
        e.EmployeeID = d.EMPLOYEETO;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None)
            sel.to = nameKey(e);
        eachRow(s, PRE::KEYEMPLOYEENAME, [&](const PREMP& r) {
            const std::string k = nameKey(r);
            if (k >= sel.from && (sel.to.empty() || k <= sel.to))
                ++count;
        });
    } else if (sel.kind == 2) {
        eachRow(s, LL::KEYLIMIT, [&](const LIMLIST&) { ++count; }, std::string(kLimitFile), d.LimitID, std::string("EmployeeID"));
    } else {
        count = static_cast<long>(records<PREMP>(s));
    }
    // An empty selection walks nothing: its step is never a division by nought.
    sel.step = count > 0 ? 100.0 / static_cast<double>(count) : 0.0;
    return sel;
}

class Run {
public:
    Run(Session& s, int& percent) : s(s), percent(percent), d(w2Data(s)) {}

    void go()
    {
        checkFiles(s);
        // Nothing is built, printed or written for filing without the company's EIN.
        if (companyEinRefused(s, "W-2s", "printing"))
            return;
        PRLIMITS& lim = s.buffer<PRLIMITS>();
        d.startRun();
        d.TAXYEAR = std::to_string(lim.W2YEAR);
        d.SSLIMIT = socialSecurityBase(s, lim.W2YEAR);

        if (!readDefinition(s)) {
            message(s, "This W-2 report format is no longer on file: another user may have deleted it.",
                    "W-2 Printing", Icon::Exclamation);
            return;
        }
        repairKinds(s);
        employees();
        totals();
        additional();
        foldUndrawable();
        copies();
    }

private:
    void progress(double add)
    {
        progressDone = std::min(100.0, progressDone + add);
        percent = static_cast<int>(progressDone);
        s.ui().progress("Creating W-2 Records...", percent);
    }

    void employees()
    {
        const PRLIMITS lim = s.buffer<PRLIMITS>();
        const Selection sel = selection(s, lim);
        const std::string onlyState = clip(lim.StateID.view());
        const bool mayExecutives = userRights(s).EXECPR != 0;
        std::vector<PREMP> order;
        eachRow(s, PRE::KEYEMPLOYEENAME, [&](const PREMP& e) { order.push_back(e); });
        for (const PREMP& e : order) {
            if (sel.kind == 1) {
                const std::string k = nameKey(e);
                if (k < sel.from)
                    continue;
                if (!sel.to.empty() && k > sel.to)
                    break;
            }
            if (sel.kind == 2 && !inDefinitionList(s, sel.limitId, "EmployeeID", static_cast<long>(e.EmployeeID)))
                continue;
            s.buffer<PREMP>() = e;
            if (sel.userTests && !USERDEFTEST(s, "PREmpUD", sel.limitId))
                continue;
            if (e.Executive == 1 && !mayExecutives) {
                ++d.executivesLeftOut;
                continue;
            }
            progress(sel.step);
            d.buffer = W2Entry{};
            d.Box14List.clear();
            const bool found = GatherStateLines(s);
            if (onlyState.empty() || found)
                BuildEmployeeW2(s, BuildMode::First);
        }
    }

    // The totalling W-2 and the W-3 values, from the run totals of the employees' forms. A run that left
    // executives out has no true totals to give, so it gives none.
    void totals()
    {
        if (!d.madeOne || d.executivesLeftOut > 0) {
            d.RunTotals.clear();
            return;
        }
        const W2Limits lim(s.buffer<PRLIMITS>());
        const W2RunTotals& t = d.RunTotals;
        W2Entry& b = d.buffer;
        b.kind = FormKind::Summary;
        b.W2CONTROL = "Summary-Total";
        b.W2SSN = "000-00-0000";
        b.W2SSNMASKED = "XXX-XX-0000";
        b.W2FIRSTMIDDLE = b.W2FULLNAME = "       * * Summary W-2 * *";
        b.W2LASTNAME.clear(), b.W2LASTNOSUFFIX.clear(), b.W2SUFFIX.clear();
        b.W2LINEONE.clear(), b.W2LINETWO.clear(), b.W2LINETHREE.clear();
        for (int n = 1; n <= 11; ++n)
            b.box(n) = t.boxes[n - 1];
        b.W2BOX13A.clear(), b.W2BOX13B.clear(), b.W2BOX13C.clear();
        for (int i = 0; i < 4; ++i) {
            b.box12Code(i).clear(), b.box12Amount(i) = Decimal();
            if (i < static_cast<int>(t.box12.size()))
                b.box12Code(i) = t.box12[i].code, b.box12Amount(i) = t.box12[i].amount;
            b.box14Desc(i).clear();
            b.box14Amount(i) = t.box14[i];
        }
        b.W2BOX15STATE.clear(), b.W2BOX15ID.clear(), b.W2BOX15STATEB.clear(), b.W2BOX15IDB.clear();
        b.W2BOX16 = t.box16to19[0], b.W2BOX17 = t.box16to19[1], b.W2BOX18 = t.box16to19[2], b.W2BOX19 = t.box16to19[3];
        b.W2BOX16B = b.W2BOX17B = b.W2BOX18B = b.W2BOX19B = Decimal();
        b.W2BOX20.clear(), b.W2BOX20B.clear();
        b.W2EMPLOYEEID = 0;
        if (!lim.omitTotallingW2()) {
            d.W2Queue.push_back(b);
            // Codes after the fourth go on a further totalling form rather than being left off.
            for (std::size_t from = 4; from < t.box12.size(); from += 4) {
                W2Entry c = b;
                c.kind = FormKind::SummaryContinuation;
                for (int n = 1; n <= 11; ++n)
                    c.box(n) = Decimal();
                c.W2BOX16 = c.W2BOX17 = c.W2BOX18 = c.W2BOX19 = Decimal();
                for (int i = 0; i < 4; ++i) {
                    c.box12Code(i).clear(), c.box12Amount(i) = Decimal(), c.box14Amount(i) = Decimal();
                    if (from + i < t.box12.size())
                        c.box12Code(i) = t.box12[from + i].code, c.box12Amount(i) = t.box12[from + i].amount;
                }
                d.W2Queue.push_back(c);
            }
        }
        if (lim.w3() == 'A' || lim.w3() == 'B') {
            d.W3CONTROL = "Summary-Total";
            for (int n = 1; n <= 11; ++n)
                d.w3Box(n) = t.boxes[n - 1];
            Decimal deferred;
            for (const Box12Line& l : t.box12) {
                static constexpr std::string_view deferredCodes[] = {"D", "E", "F", "G", "H", "S", "Y", "AA", "BB", "EE"};
                if (std::find(std::begin(deferredCodes), std::end(deferredCodes), clip(l.code.view())) !=
                    std::end(deferredCodes))
                    deferred += l.amount;
            }
            d.W3BOX12 = deferred;
            d.W3BOX13 = d.W3BOX14 = Decimal();
        }
        d.RunTotals.clear();
    }

    void additional()
    {
        if (d.W2StateLineQueue.empty())
            return;
        if (message(s,
                    "Do you want to create additional W-2s for employees|that had withholding for more than two "
                    "states or|localities during the year?",
                    "W-2 Form Printing", Icon::Question, "&Yes|&No", 2) != 1)
            return;
        std::vector<W2StateLine> lines = d.W2StateLineQueue;
        std::stable_sort(lines.begin(), lines.end(),
                         [](const W2StateLine& a, const W2StateLine& b) { return a.SORTNAME < b.SORTNAME; });
        for (const W2StateLine& l : lines) {
            auto first = std::find_if(d.W2Queue.begin(), d.W2Queue.end(), [&](const W2Entry& e) {
                return e.kind == FormKind::First && e.W2EMPLOYEEID == l.EMPLOYEEID;
            });
            // An employee who got no W-2 has no federal figures for a further form to carry.
            if (first == d.W2Queue.end())
                continue;
            Alias<PREMP> e(s);
            e.EmployeeID = l.EMPLOYEEID;
            if (get(e, PRE::KEYEMPLOYEEID) != err::None)
                continue;
            s.buffer<PREMP>() = static_cast<PREMP&>(e);
            W2Entry& b = d.buffer;
            b = *first;
            b.W2BOX15STATEB.clear(), b.W2BOX15IDB.clear(), b.W2BOX20B.clear();
            b.W2BOX16B = b.W2BOX17B = b.W2BOX18B = b.W2BOX19B = Decimal();
            b.W2BOX15STATE = l.STATEID;
            b.W2BOX15ID = l.STATETAXID;
            b.W2BOX16 = l.STATEWAGES;
            b.W2BOX17 = l.STATETAX;
            const bool local = !l.LOCALNAME.empty();
            b.W2BOX20 = local ? left(l.LOCALNAME.view(), 20) : std::string();
            b.W2BOX18 = local ? l.LOCALWAGES : Decimal();
            b.W2BOX19 = local ? l.LOCALTAX : Decimal();
            BuildEmployeeW2(s, BuildMode::Additional);
        }
        d.W2StateLineQueue.clear();
    }

    // The names print in Windows-1252, the page metafiles' code page: a letter it lacks would print as "?".
    // It prints as its plain letter, as the electronic file writes it, and the clerk is told which names,
    // before anything prints.
    void foldUndrawable()
    {
        std::vector<std::string> told;
        auto fold = [&](auto& field, bool tell) {
            const std::string value = clip(field.view());
            const std::string lacking = windows1252Lacks(value);
            if (lacking.empty())
                return;
            if (tell && std::find(told.begin(), told.end(), value + " (" + lacking + ")") == told.end())
                told.push_back(value + " (" + lacking + ")");
            std::string printed;
            for (std::size_t i = 0; i < value.size();) {
                std::size_t len = 1;
                while (i + len < value.size() && (static_cast<unsigned char>(value[i + len]) & 0xC0) == 0x80)
                    ++len;
                const std::string_view one = std::string_view(value).substr(i, len);
                i += len;
                if (windows1252Lacks(one).empty()) {
                    printed.append(one);
                    continue;
                }
                const std::string plain = trim(asciiCapitals(one).text);
                printed += plain.empty() ? "?" : plain;
            }
            field = printed;
        };
        for (std::size_t n = 0; n < d.W2Queue.size(); ++n) {
            W2Entry& e = d.W2Queue[n];
            // Every form of an employee carries the names of the first: each name is told once.
            const bool tell = e.kind == FormKind::First || n == 0;
            fold(e.W2COMPANYNAME, n == 0);
            fold(e.W2FULLNAME, tell);
            fold(e.W2FIRSTMIDDLE, false);
            fold(e.W2LASTNAME, false);
            fold(e.W2LASTNOSUFFIX, false);
            fold(e.W2SUFFIX, false);
        }
        if (told.empty())
            return;
        std::string text = "These names hold characters the W-2 forms cannot print; each prints as its plain "
                           "letter, or as ?:";
        constexpr std::size_t shown = 10;
        for (std::size_t i = 0; i < told.size() && i < shown; ++i)
            text += "|" + told[i];
        if (told.size() > shown)
            text += "|and " + std::to_string(told.size() - shown) + " more";
        message(s, text, "W-2 Printing", Icon::Exclamation);
    }

    std::string selectionWord()
    {
        return s.buffer<PRLIMITS>().SELECTEDEMPLOYEES != 0 ? "selected" : "";
    }

    void call(const char* procedure)
    {
        if (procedureExists(s, procedure))
            callProcedure(s, procedure);
        else
            message(s, "This report is not installed.", "W-2 Printing", Icon::Exclamation);
    }

    void copies()
    {
        const std::string folder = clip(s.DATAPATH);
        // Government filings made without the executives would understate the company's totals.
        const bool filingsComplete = d.executivesLeftOut == 0;
        if (!filingsComplete)
            message(s,
                    "Executive Payroll Records Excluded.|W-2s for the IRS, the W-3 and the electronic file are made "
                    "only by a user|who may see executive payroll, so none is made now.",
                    "W-2 Printing for IRS", Icon::Exclamation);

        // Government copies.
        readDefinition(s);
        s.PDFFILENAME = folder + "\\W2 Report.pdf";
        s.EMAILME = 0;
        d.COPYKIND = "Fed";
        const std::string word = clip(selectionWord());
        const char fed = W2Limits(s.buffer<PRLIMITS>()).governmentCopies();
        if (filingsComplete && fed != 'N') {
            struct Choice {
                char kind;
                const char* paper;
                int preformatted;     // -1: left as it is
                const char* procedure;
            };
            static constexpr Choice choices[] = {
                {'A', "Please load the printer with blank paper.", 1, "PRINTW2@F"},
                {'B', "Please load the printer with Single Wide W-2 Forms.", 0, "PRINTW2@F"},
                {'C', "Please load the printer with Double Wide W-2 Forms.", -1, "PRINTW2DOUBLEWIDE@F"},
                {'D', "Please load the printer with Double Wide Self-Mailer W-2 Forms.", -1, "PRINTW2SELFMAILER@F"},
            };
            for (const Choice& c : choices)
                if (c.kind == fed) {
                    message(s, "W-2 forms for distribution to the IRS will now|be printed for all " + word +
                                   " employees.|" + c.paper,
                            "W-2 Printing for IRS", Icon::Information);
                    if (c.preformatted >= 0)
                        d.PREFORMATTED = static_cast<std::uint8_t>(c.preformatted);
                    call(c.procedure);
                }
        }

        // Employees' copies.
        readDefinition(s);
        d.COPYKIND = "Emp";
        struct EmployeeChoice {
            char kind;
            const char* opening;
            const char* closing;
            const char* paper;
            int preformatted;
            const char* procedure;
        };
        static constexpr EmployeeChoice employeeChoices[] = {
            {'A', "W-2 forms for distribution to employees will now|be printed for all ", " employees.|",
             "Please load the printer with blank paper.", -1, "PRINTW24UPC@F"},
            {'B', "W-2 forms for distribution to employees will now|printed for all ", " employees.|",
             "Please load the printer with blank paper.", 0, "PRINTW24UP@F"},
            {'C', "W-2 forms for distribution to employees will now|be printed for all ", " employees.|",
             "Please load the printer with Single Wide W-2 Forms.", 0, "PRINTW2@F"},
            {'D', "W-2 forms for distribution to employees will now |be printed for all ", " employees. |",
             "Please load the printer with Double Wide W-2 Forms.", -1, "PRINTW2DOUBLEWIDE@F"},
            {'E', "W-2 forms for distribution to employees will now|be printed for all ", " employees.|",
             "Please load the printer with Double Wide Self-Mailer W-2 Forms.", -1, "PRINTW2SELFMAILER@F"},
        };
        const char emp = W2Limits(s.buffer<PRLIMITS>()).employeeCopies();
        for (const EmployeeChoice& c : employeeChoices)
            if (c.kind == emp) {
                message(s, std::string(c.opening) + word + c.closing + c.paper, "W-2 Printing for IRS",
                        Icon::Information);
                if (c.preformatted >= 0)
                    d.PREFORMATTED = static_cast<std::uint8_t>(c.preformatted);
                call(c.procedure);
            }

        // The W-3.
        readDefinition(s);
        d.COPYKIND = "Fed";
        s.PDFFILENAME = folder + "\\W3 Report.pdf";
        s.EMAILME = 0;
        const char w3 = W2Limits(s.buffer<PRLIMITS>()).w3();
        if (filingsComplete && (w3 == 'A' || w3 == 'B')) {
            d.PREFORMATTED = w3 == 'A' ? 1 : 0;
            call("PRINTW3@F");
        }

        // The electronic file.
        readDefinition(s);
        if (filingsComplete && W2Limits(s.buffer<PRLIMITS>()).electronicFile())
            call("PRINTW2MAG@F");
    }

    Session& s;
    int& percent;
    W2Data& d;
    double progressDone = 0;
};

class ServerWindow : public WindowManager {
public:
    ServerWindow(Session& s) : WindowManager(s, "PrintW2Server", "Creating W-2 Records...")
    {
        keepsPlace();
        progress("?GLO:PERCENTCOMPLETE").value = bind(percent);
    }
    void open() override
    {
        WindowManager::open();
        Run(s_, percent).go();
        close(RequestCompleted);
    }
    int percent = 0;
};

} // namespace w2run

void PrintW2Server(Session& s)
{
    // A W-2 shows every box of the year's pay: clerks who may see pay amounts only.
    if (!mayViewPayAmounts(s)) {
        message(s, "You are not allowed to view pay amounts.", "W-2 Printing", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    w2run::ServerWindow w(s);
    w.run();
}

} // namespace tespr
