// The payroll check register: the paid checks of one checking account that a saved definition selects,
// grouped per check number and employee, with their deduction columns, printed three lines a check with
// the totals, and copied tab-separated into RXQUEUE for the export. Everything is gathered before the first
// band prints, so the deduction headings are the same on every page.
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "checks/register/Register.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "platform/window/Messages.h"
#include "core/definitions/Definitions.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/GLTRANS.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTDED.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr const char* kTitle = "Payroll Check Register";
// Height of one text line, in the same units as the page area. Band heights and vertical positions
// are multiples of it.
constexpr int kLine = 167;

// One check row: the checks of one number and employee added together.
struct CheckRow {
    std::string CHECKNO;
    Date CHECKDATE;
    std::uint16_t EMPLOYEEID = 0;
    Decimal REGHOURSWK, OVTHOURSWK, PREMHOURSWK, GROSSWK, NONTAXWK, FEDTAXABLEWK, FEDWK, SOCSECWK, MEDICAREWK,
        STATEWK, LOCAL1WK, LOCAL2WK, NETWK;
    // 1 for a check paid by direct deposit, otherwise 0. It is also the first sort key, so the
    // direct deposits print after the other checks.
    std::uint8_t DIRECTDEPOSIT = 0;
    // What prints under the employee's name: the Social Security number or the employee number, as
    // the definition asks.
    std::string EMPLOYEEPRINTID;
};

// A deduction column: 'S' a standard deduction, 'E' an employee-paid amount of the distribution lines.
struct Column {
    char type = 'S';
    // The deduction number for type 'S', or 10001 to 10004 for the four 'E' amounts. Type and id
    // together identify a column, so a standard deduction numbered 10001 would not mix with an 'E'
    // column.
    std::uint32_t id = 0;
    std::string abbreviation;
};

using CheckKey = std::pair<std::string, std::uint16_t>;            // check number, employee
using AmountKey = std::tuple<std::string, std::uint16_t, char, std::uint32_t>;

// Trimmed because the picture is wider than most amounts, and the same text goes into the
// tab-separated export.
std::string amount(const Decimal& v) { return trim(format(v, "@n-21.2")); }

// One run of the register. The bands are laid out first, then the definition is read, the checks
// are gathered into rows_, columns_ and amounts_, and only then are the rows printed. The bands
// hold references to members and functions that capture this object, so it must stay in place
// until the report has finished. Nothing clears the gathered rows or totals, so each run needs a
// new object.
class CheckRegister {
public:
    explicit CheckRegister(Session& s) : s_(s), r_(report::Paper::letter(), Rect{250, 250, 10500, 8000}, true)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
    }

    void run();

private:
    void prepare(ReportFrame& f);
    void parameterLines();
    void gather();
    bool selected(const PRTRANS& t, Alias<PREMP>& employee);
    void addCheck(const PRTRANS& t, const PREMP& employee);
    Column* column(char type, std::uint32_t id);
    void addAmount(const std::string& checkNo, std::uint16_t employee, char type, std::uint32_t id, const Decimal& v);
    void printRows(ReportFrame& f);
    void exportHeadings(ReportFrame& f);
    void buildBands();

    Session& s_;
    report::Report r_;
    // The definition as it stood when the report began. Selection and printing read this copy and
    // not the session's buffer.
    GLLIMITS def_{};
    SYSTEMS sys_{};
    std::string companyName_;
    // Set by prepare, before the first check is tested. It decides both which checks are taken and
    // whether the exclusion is stated in the limits.
    bool seesExecutives_ = false;
    std::vector<std::string> limits_;

    // Keyed by check number and employee, so several transactions under one number and employee
    // become one printed check.
    std::map<CheckKey, CheckRow> rows_;
    // Grows while the checks are read and is sorted afterwards. A position in it means nothing
    // until that sort is done.
    std::vector<Column> columns_;
    // Keyed by the type and id of the column, not its position, because the positions change until
    // every check has been read and the columns are sorted.
    std::map<AmountKey, Decimal> amounts_;
    // The twelve printed headings, with DEDWK holding the amounts of the row in hand under the
    // same indexes. Slots 0 to 3 are on the first line of a check, 4 to 7 on the second and 8 to
    // 11 on the third.
    std::array<std::string, 12> DEDNAME{};
    std::array<Decimal, 12> DEDWK{};

    // What the bands show: the row in hand and its employee, the totals.
    CheckRow row_{};
    std::string name_;
    // Sums of the rows printed so far. Each row is added after it prints, and the TOTAL band shows
    // the result.
    CheckRow total_{};
    std::array<Decimal, 12> totalDed_{};
};

void CheckRegister::run()
{
    // REPORTFILTER carries the id of the definition to print. Text that is not a number gives 0.
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    prepareDispatch(s_, "Payroll Check Register.pdf");
    buildBands();
    auto& GLL = s_.buffer<GLLIMITS>();
    // The report walks the definitions, not the checks: the primary file yields the one wanted
    // GLLIMITS record, and the function below does all the work for it. PRINTPREVIEW is read here,
    // so a choice made in the listing must be stored before the run starts.
    report::runReport(
        s_, r_,
        {.title = "Payroll Check Register", .askPreview = false, .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
         .emptyCheck = [this] { return static_cast<long long>(records<GLTRANS>(s_)); }, .parameterLinesExported = 7},
        report::primaryFile<GLLIMITS>(s_, GLL::KEYLIMITID, [&GLL, wanted] { return GLL.LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            // This order matters. prepare sets the executive right and the chosen deduction
            // columns, and gather depends on both when it selects and adds up the checks.
            prepare(f);
            gather();
            if (f.cancelled())
                return;
            // The columns in abbreviation order give the headings; the twelfth holds all the rest.
            std::stable_sort(columns_.begin(), columns_.end(),
                             [](const Column& a, const Column& b) { return a.abbreviation < b.abbreviation; });
            // Unused slots get an empty heading. With 14 columns, slots 0 to 10 show their own
            // abbreviations, and slot 11 reads "MORE." and adds up columns 12, 13 and 14. With
            // exactly 12 columns the last one keeps its own name.
            for (std::size_t i = 0; i < 12; ++i)
                DEDNAME[i] = i < columns_.size() ? columns_[i].abbreviation : std::string();
            if (columns_.size() > 12)
                DEDNAME[11] = "MORE.";
            // The headings are exported even when no check was selected, so an empty register
            // still has its columns in the export.
            exportHeadings(f);
            if (!rows_.empty())
                printRows(f);
        });
}

void CheckRegister::prepare(ReportFrame&)
{
    def_ = s_.buffer<GLLIMITS>();
    Alias<SYSTEMS> sys(s_);
    set(sys.fileBuffer(), -1);
    // Only the first SYSTEMS record is used. If there is none, sys_ keeps its default values and
    // the company name is that of an empty record.
    if (next(sys) == err::None)
        sys_ = sys;
    companyName_ = clip(sys_.COMPANYNAME.view());
    seesExecutives_ = userRights(s_).EXECPR != 0;
    // The control is found by the name buildBands gave it, so the bands must exist before this
    // runs and the two names must stay the same.
    if (sys_.PAYROLLTYPE == 1)
        if (auto* c = r_["HEADER"].control("SocSecCaption"))
            c->text = "RR Tax";

    // RXQUEUE is report state that outlives this object. It is emptied first, then opened with the
    // company, the title and a blank line, ahead of the headings and checks exported later.
    auto& q = report::reportState(s_).RXQUEUE;
    q.clear();
    q.push_back(companyName_);
    q.push_back(kTitle);
    q.emplace_back();
    parameterLines();
}

// Builds the lines that state the limits, in the order they print. Besides the text it creates the
// columns of the chosen deductions, so it has to run before the checks are gathered. At most seven
// lines can arise: title, check numbers, periods, executives, deductions, net pay and dates. That
// fits the seven lines of the footer.
void CheckRegister::parameterLines()
{
    limits_.clear();
    limits_.push_back("Report Title: " + clip(def_.ReportTitle.view()));
    if (def_.SELECTEDCHECKS == 1) {
        std::string from(def_.CostCodeFrom.view());    // all ten characters
        from.resize(10, ' ');
        limits_.push_back("Check #s " + from + " to " + clip(def_.CostCodeTo.view()));
    }
    if (def_.SELECTEDFP == 1) {
        // Gives the label of a fiscal period, or "?" when the period is not on file, so the line
        // still prints with its number.
        auto label = [this](long period) {
            Alias<GLFISCAL> f(s_);
            f.FiscalPeriod = static_cast<UShort>(period);
            return get(f, GLF::KEYFISCALPERIODUP) == err::None ? clip(f.Label.view()) : std::string("?");
        };
        const long from = long(def_.FPFROM.value().toInt()), to = long(def_.FPTO.value().toInt());
        if (from != to)
            limits_.push_back("Fiscal Periods from (" + std::to_string(from) + ")" + label(from) + " to (" +
                              std::to_string(to) + ")" + label(to));
        else
            limits_.push_back("Fiscal Period (" + std::to_string(from) + ")" + label(from));
    }
    if (!seesExecutives_)
        limits_.push_back("Executive Payroll Records Excluded");
    // A chosen deduction gets its column here, even if no selected check turns out to carry it.
    // While SELECTEDREF is 1 this list is final: addCheck adds no further columns.
    if (def_.SELECTEDREF == 1) {
        std::string line;
        for (auto& member : walk(s_, LL::KEYLIMIT)
                                .where(&LIMLIST::LimitFile, Condition::Eq, std::string(ownerKind(DefinitionFile::GLLimits)))
                                .where(&LIMLIST::LimitID, Condition::Eq, def_.LimitID)
                                .where(&LIMLIST::ListName, Condition::Eq, std::string("PRDed"))) {
            const auto number = static_cast<std::uint32_t>(member.NumericValue);
            Alias<PRDED> d(s_);
            d.DEDNUMBER = static_cast<UShort>(number);
            const bool found = get(d, PRD::KEYDEDNUMBER) == err::None;
            std::string abbreviation = found ? clip(d.ABBREVIATION.view()) : std::string();
            line = clip(line) + ", " + abbreviation;
            // The heading needs some text, so a deduction without an abbreviation, say number 7,
            // is headed "Ded7". The printed list was extended before this and shows a blank for
            // it.
            if (abbreviation.empty())
                abbreviation = "Ded" + std::to_string(number);
            // A deduction listed twice still gets only one column; a second one with the same type
            // and id would count its amounts twice.
            if (!column('S', number))
                columns_.push_back({'S', number, abbreviation});
        }
        // Each name was added with ", " in front, so the first two characters are dropped: ", MED,
        // DENT" becomes "MED, DENT".
        limits_.push_back("Deductions: " + (line.size() > 2 ? line.substr(2) : std::string()));
    }
    if (def_.INCLUDEMARKED == 1)
        limits_.push_back("Net Pay includes Direct Deposit Deduction amounts.");
    if (def_.SELECTEDDATES == 1)
        limits_.push_back(std::string(def_.SELECTEDJOURNALS == 1 ? "Posting Dates " : "Check Dates ") +
                          format(static_cast<long long>(def_.DATEFROM), "@d01") + " to " +
                          format(static_cast<long long>(def_.DATETO), "@d01"));
    auto& st = report::reportState(s_);
    // Every slot is written, the unused ones with empty text, so that limits left by an earlier
    // report do not show in the footer.
    for (std::size_t i = 0; i < st.LIMIT.size(); ++i)
        st.LIMIT[i] = i < 7 && i < limits_.size() ? limits_[i] : std::string();
}

// Tests one transaction against the definition and, when it passes, leaves its employee loaded for
// addCheck. After a false answer the employee record may still be that of an earlier check. The
// tests on the transaction itself come first, so the employee is read only for checks that passed
// them.
bool CheckRegister::selected(const PRTRANS& t, Alias<PREMP>& employee)
{
    // The checking account is tested for every check. The number, period and date limits below
    // apply only when their switch is 1.
    if (std::string(t.CheckingAccount.view()) != std::string(def_.AccountFrom.view()))
        return false;
    if (def_.SELECTEDCHECKS == 1) {
        // Text order of the numbers, as they are stored: "10000" comes before "9999".
        const std::string number = clip(t.CheckNo.view());
        // Both ends are included. As text, the range "100" to "200" also takes "1500", because it
        // sorts after "100" and before "200".
        if (number < clip(def_.CostCodeFrom.view()) || number > clip(def_.CostCodeTo.view()))
            return false;
    }
    if (def_.SELECTEDFP == 1 && (Decimal(static_cast<long long>(t.FPPaid)) < def_.FPFROM.value() ||
                                 Decimal(static_cast<long long>(t.FPPaid)) > def_.FPTO.value()))
        return false;
    if (def_.SELECTEDDATES == 1) {
        std::int32_t day = t.CheckDate.dayNumber();
        if (def_.SELECTEDJOURNALS == 1) {
            // The posting date is the check's ledger row's.
            std::optional<std::int32_t> posted;
            // The ledger is searched by check number first, which needs a number. If that finds
            // nothing, the first ledger row with the transaction's id gives the date.
            Alias<GLTRANS> gl(s_);
            gl.fileBuffer().prefix = {std::string(clip(t.CheckNo.view()))};
            set(gl.fileBuffer(), GLT::KEYCHECKNO.index);
            if (!clip(t.CheckNo.view()).empty() && next(gl) == err::None)
                posted = gl.Date_.dayNumber();
            if (!posted)
                for (auto& row : walk(s_, GLT::KEYRECORDID).where(&GLTRANS::TransID, Condition::Eq, t.TransID)) {
                    posted = row.Date_.dayNumber();
                    break;
                }
            // A check without a ledger row has no posting date and cannot fall inside a range of
            // them, so it is left out.
            if (!posted)
                return false;
            day = *posted;
        }
        if (day < def_.DATEFROM || day > def_.DATETO)
            return false;
    }
    if (t.Paid != 1)
        return false;
    // A missing employee is cleared so that the executive flag and SSN of the employee read before
    // do not carry over to this check.
    employee.EmployeeID = t.EmployeeID;
    if (get(employee, PRE::KEYEMPLOYEEID) != err::None)
        clear(employee);
    if (employee.Executive == 1 && !seesExecutives_)
        return false;
    return true;
}

// Finds a column by type and id, or answers null. The pointer goes into the vector and is no
// longer valid once a column is added, so it should be used at once; the callers here only test it
// for null.
Column* CheckRegister::column(char type, std::uint32_t id)
{
    for (auto& c : columns_)
        if (c.type == type && c.id == id)
            return &c;
    return nullptr;
}

void CheckRegister::addAmount(const std::string& checkNo, std::uint16_t employee, char type, std::uint32_t id,
                              const Decimal& v)
{
    // A first amount starts from zero and later ones are added, so two transactions of one check
    // with 20.00 and 15.00 of the same deduction show 35.00.
    amounts_[{checkNo, employee, type, id}] += v;
}

// Adds one selected transaction to its check row and its deductions to amounts_. The employee must
// be the one selected has just loaded for this transaction.
void CheckRegister::addCheck(const PRTRANS& t, const PREMP& employee)
{
    const std::string checkNo = clip(t.CheckNo.view());
    // Two transactions with the same number and employee share a row: gross pay of 500.00 and
    // 250.00 prints as 750.00. The date, the direct deposit mark and the printed id come from the
    // first one met, in transaction order.
    auto [it, fresh] = rows_.try_emplace({checkNo, t.EmployeeID});
    CheckRow& row = it->second;
    if (fresh) {
        row.CHECKNO = checkNo;
        row.EMPLOYEEID = t.EmployeeID;
        row.CHECKDATE = t.CheckDate;
        // As the check was paid, which its posting recorded; the employee may be paid otherwise today.
        row.DIRECTDEPOSIT = t.DirectDeposit == 1 ? 1 : 0;
        row.EMPLOYEEPRINTID = def_.TYPEE == 1 ? format(static_cast<long long>(employee.SSN), "@P###-##-####P")
                                              : std::to_string(t.EmployeeID);
    }
    row.REGHOURSWK += t.RegHours;
    row.OVTHOURSWK += t.OvtHours;
    row.PREMHOURSWK += t.PremiumHours;
    // The check's gross holds its non-taxable pay, which has a column of its own.
    row.GROSSWK += grossBeforeNonTaxable(t);
    row.NONTAXWK += t.NonTaxPay;
    row.FEDTAXABLEWK += t.FedWages;
    row.FEDWK += t.Federal;
    row.SOCSECWK += t.SSWithheld;
    // The posting keeps the additional Medicare withholding inside MCWithheld.
    row.MEDICAREWK += t.MCWithheld;
    row.STATEWK += t.State;
    row.LOCAL1WK += t.Local;
    row.NETWK += t.NetPay;

    // The amounts an employee pays on the distribution lines get columns only when the definition
    // names no deductions of its own.
    if (def_.SELECTEDREF == 0) {
        static const std::array<const char*, 4> names{"WCDed", "Unemp", "Liab", "SDI"};
        std::array<Decimal, 4> sums{};
        // Records that an amount occurred, apart from its sum. Lines of 5.00 and -5.00 add up to
        // zero but still create the column.
        std::array<bool, 4> used{};
        eachRow(s_, PRDET::KEYTRANSID, [&](const PRDETAIL& line) {
            if (!line.WCEmple.value().isZero() || !line.AddWCEmple.value().isZero()) {
                sums[0] += line.WCEmple.value() + line.AddWCEmple.value();
                used[0] = true;
            }
            // The order must follow names from its second entry on, because position i here adds
            // to sums[i + 1]: SDIWithheld is position 2, goes into sums[3] and becomes column
            // 10004.
            const Decimal* others[] = {&line.StateUnempWith.value(), &line.LBEmple.value(), &line.SDIWithheld.value()};
            for (int i = 0; i < 3; ++i)
                if (!others[i]->isZero()) {
                    sums[std::size_t(i + 1)] += *others[i];
                    used[std::size_t(i + 1)] = true;
                }
        }, t.TransID);
        for (std::uint32_t i = 0; i < 4; ++i) {
            if (!used[i])
                continue;
            if (!column('E', 10001 + i))
                columns_.push_back({'E', 10001 + i, names[i]});
            addAmount(checkNo, t.EmployeeID, 'E', 10001 + i, sums[i]);
        }
    }

    std::vector<PRTDED> deductions;
    eachRow(s_, PRTRD::KEYTRANSID, [&](const PRTDED& d) { deductions.push_back(d); }, t.TransID);
    for (const auto& d : deductions) {
        Alias<PRDED> setup(s_);
        setup.DEDNUMBER = d.DedNumber;
        // Without a setup record the cleared one has no abbreviation and no direct deposit mark.
        // The deduction then appears under its number and is not added back to net pay.
        if (get(setup, PRD::KEYDEDNUMBER) != err::None)
            clear(setup);
        if (!column('S', d.DedNumber)) {
            if (def_.SELECTEDREF == 1)
                continue;
            std::string abbreviation = clip(setup.ABBREVIATION.view());
            if (abbreviation.empty())
                abbreviation = "Ded" + std::to_string(d.DedNumber);
            columns_.push_back({'S', d.DedNumber, abbreviation});
        }
        addAmount(checkNo, t.EmployeeID, 'S', d.DedNumber, d.AMOUNT);
        // A deduction that is really a deposit to the employee's bank can be counted as pay. A net
        // of 900.00 with a 600.00 deposit then shows 1,500.00, and the 600.00 still appears in its
        // deduction column.
        if (setup.DIRECTDEPOSIT && def_.INCLUDEMARKED == 1)
            row.NETWK += d.AMOUNT;
    }
}

// Reads the whole transaction file once in id order and leaves the choice to selected. That order
// also decides which transaction of a shared check supplies its date and mark.
void CheckRegister::gather()
{
    Alias<PRTRANS> t(s_);
    clear(t, ClearTo::Lowest);
    set(t, PRTR::KEYTRANSID);
    // What the register takes of the employee: whether the clerk may see the check, and the SSN it may print.
    Alias<PREMP> employee(s_);
    // Only these two fields are asked for. Code in selected or addCheck that needs another field
    // of the employee must name it here first.
    employee.fileBuffer().columns = columnsOf(&PREMP::Executive, &PREMP::SSN);
    while (next(t) == err::None) {
        // A copy of the record, which stays the same while selected and addCheck read other files
        // for it.
        const PRTRANS check = t;
        if (selected(check, employee))
            addCheck(check, employee);
    }
}

// Four heading lines and a blank one. From the second line on, each matches one of the three lines
// exported per check, field by field, so a column added or moved here must be changed in printRows
// too.
void CheckRegister::exportHeadings(ReportFrame& f)
{
    auto names = [this](std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < from + 4; ++i)
            out.push_back(clip(DEDNAME[i]));
        return out;
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    f.exportLine({"", "Employee", "Hours", "Earnings", "", "Taxes", "", "", "Standard Deductions"});
    f.exportLine(join(join({"Check Number", "Name", "Regular", "Gross", "Federal", "State"}, names(0)), {"Net Pay"}));
    f.exportLine(join({"Check Date", "ID", "Overtime", "Non-Tax Other", "Soc Sec", "Medicare"}, names(4)));
    f.exportLine(join({"", "", "Premium", "Taxable Gross", "Local 1", "Local 2"}, names(8)));
    f.exportLine({});
}

void CheckRegister::printRows(ReportFrame& f)
{
    // The rows in print order, by reference: a run of thousands of checks is not held twice.
    std::vector<const CheckRow*> rows;
    rows.reserve(rows_.size());
    for (auto& [key, row] : rows_)
        rows.push_back(&row);
    // Checks not paid by direct deposit come first, then the number as text, then the employee.
    // "10000" therefore prints before "9999".
    std::stable_sort(rows.begin(), rows.end(), [](const CheckRow* a, const CheckRow* b) {
        return std::tie(a->DIRECTDEPOSIT, a->CHECKNO, a->EMPLOYEEID) < std::tie(b->DIRECTDEPOSIT, b->CHECKNO, b->EMPLOYEEID) ||
               (std::tie(a->DIRECTDEPOSIT, a->CHECKNO, a->EMPLOYEEID) == std::tie(b->DIRECTDEPOSIT, b->CHECKNO, b->EMPLOYEEID) &&
                a->CHECKDATE.dayNumber() < b->CHECKDATE.dayNumber());
    });
    auto deds = [this](std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < from + 4; ++i)
            out.push_back(amount(DEDWK[i]));
        return out;
    };
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    static const std::vector<int> named = columnsOf(&PREMP::FullName);
    for (std::size_t n = 0; n < rows.size(); ++n) {
        if (f.cancelled())
            return;
        // The row is copied into the member the DETAIL band is bound to. Changes made to it for
        // printing do not reach the gathered row.
        row_ = *rows[n];
        Alias<PREMP> e(s_);
        e.fileBuffer().columns = named;
        e.EmployeeID = row_.EMPLOYEEID;
        name_ = get(e, PRE::KEYEMPLOYEEID) == err::None ? clip(e.FullName.view()) : std::string();
        // Emptied for every check, or a deduction this check lacks would show the amount of the
        // one before.
        DEDWK.fill(Decimal());
        // The check's own amounts follow each other in the key order: a seek, not a pass over every check's.
        for (auto it = amounts_.lower_bound(AmountKey{row_.CHECKNO, row_.EMPLOYEEID, std::numeric_limits<char>::min(), 0});
             it != amounts_.end() && std::get<0>(it->first) == row_.CHECKNO && std::get<1>(it->first) == row_.EMPLOYEEID;
             ++it) {
            const auto& [key, v] = *it;
            // After the sort a column's index is its printed slot, and those from index 11 on
            // share the last one: column 13 adds to DEDWK[11], under "MORE.".
            for (std::size_t i = 0; i < columns_.size(); ++i)
                if (columns_[i].type == std::get<2>(key) && columns_[i].id == std::get<3>(key))
                    DEDWK[std::min<std::size_t>(i, 11)] += v;
        }
        // The mark adds 7 characters, so a number of up to 8 stays whole within the 15: "100234"
        // prints as "100234 (DDep)".
        if (row_.DIRECTDEPOSIT)
            row_.CHECKNO = cutTo(row_.CHECKNO + " (DDep)", 15);
        f.print("DETAIL");
        f.exportLine(join(join({row_.CHECKNO, name_, amount(row_.REGHOURSWK), amount(row_.GROSSWK), amount(row_.FEDWK),
                                amount(row_.STATEWK)}, deds(0)), {amount(row_.NETWK)}));
        f.exportLine(join({trim(format(row_.CHECKDATE, "@d1b")), row_.EMPLOYEEPRINTID, amount(row_.OVTHOURSWK),
                           amount(row_.NONTAXWK), amount(row_.SOCSECWK), amount(row_.MEDICAREWK)}, deds(4)));
        f.exportLine(join({"", "", amount(row_.PREMHOURSWK), amount(row_.FEDTAXABLEWK), amount(row_.LOCAL1WK),
                           amount(row_.LOCAL2WK)}, deds(8)));
        // Totals are taken from the row as printed, so net pay here includes any direct deposit
        // added back.
        for (auto [sum, v] : {std::pair{&total_.REGHOURSWK, &row_.REGHOURSWK}, {&total_.OVTHOURSWK, &row_.OVTHOURSWK},
                              {&total_.PREMHOURSWK, &row_.PREMHOURSWK}, {&total_.GROSSWK, &row_.GROSSWK},
                              {&total_.FEDTAXABLEWK, &row_.FEDTAXABLEWK}, {&total_.NONTAXWK, &row_.NONTAXWK},
                              {&total_.FEDWK, &row_.FEDWK}, {&total_.SOCSECWK, &row_.SOCSECWK},
                              {&total_.MEDICAREWK, &row_.MEDICAREWK}, {&total_.STATEWK, &row_.STATEWK},
                              {&total_.LOCAL1WK, &row_.LOCAL1WK}, {&total_.NETWK, &row_.NETWK}})
            *sum += *v;
        for (std::size_t i = 0; i < 12; ++i)
            totalDed_[i] += DEDWK[i];
        // The blank line goes between checks and not after the last, which is followed directly by
        // the totals.
        if (n + 1 < rows.size()) {
            f.print("SPACE");
            f.exportLine({});
        }
    }
    // Reached only when every row was printed; a cancelled run returns from the loop and shows no
    // totals.
    f.print("TOTAL");
    auto totals = [this](std::size_t from) {
        std::vector<std::string> out;
        for (std::size_t i = from; i < from + 4; ++i)
            out.push_back(amount(totalDed_[i]));
        return out;
    };
    f.exportLine({"---------- Totals -----------------------------------------------------------"});
    f.exportLine(join(join({"", "Line One:", amount(total_.GROSSWK), amount(total_.FEDWK), amount(total_.STATEWK)},
                           totals(0)), {amount(total_.NETWK)}));
    f.exportLine(join({"", "Line Two:", amount(total_.REGHOURSWK), amount(total_.OVTHOURSWK), amount(total_.PREMHOURSWK),
                       amount(total_.NONTAXWK), amount(total_.SOCSECWK), amount(total_.MEDICAREWK)}, totals(4)));
    f.exportLine(join({"", "Line Three:", amount(total_.FEDTAXABLEWK), amount(total_.LOCAL1WK), amount(Decimal())},
                      totals(8)));
}

// Lays out the page before any data is read. Values that arrive later are therefore bound by
// reference or fetched by a function when the band prints; only fixed text and the run date and
// time are settled here.
void CheckRegister::buildBands()
{
    // Columns: check, name, hours, earnings, two of taxes, four deductions, net pay.
    constexpr int xCheck = 0, wCheck = 1100, xName = 1150, wName = 2000, xHours = 3200, wHours = 700;
    constexpr int xEarn = 3950, wEarn = 950, xTaxA = 4950, xTaxB = 5850, wTax = 850, xDed = 6700, wDed = 680,
                  stepDed = 710, xNet = 9550, wNet = 950;
    const std::array<const char*, 3> hoursCaption{"Regular", "Overtime", "Premium"};
    const std::array<const char*, 3> earnCaption{"Gross", "Non-Tax Other", "Taxable Gross"};
    const std::array<const char*, 3> taxACaption{"Federal", "Soc Sec", "Local 1"};
    const std::array<const char*, 3> taxBCaption{"State", "Medicare", "Local 2"};
    const auto hours = "@n-10.2", money = "@n-14.2";

    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 1400);
    header.text("Title", Rect{0, 0, 10500, 250}, kTitle, Align::Center).font.size = 14;
    header.text("?COMPANYNAME", Rect{0, 250, 10500, 200}, [this] { return companyName_; }, Align::Center);
    // Taken once, so every page carries the same date and time however long the report runs.
    const Date runDate = s_.clock().today();
    const Time runTime = s_.clock().clock();
    header.text("RunDate", Rect{0, 0, 2000, kLine}, format(runDate, "@d1"));
    header.text("RunTime", Rect{0, kLine, 2000, kLine}, format(runTime, "@t3"));
    const int groups = 600, captions = 767;
    header.text("GroupEmployee", Rect{xCheck, groups, wCheck + wName, kLine}, "Employee");
    header.text("GroupHours", Rect{xHours, groups, wHours, kLine}, "Hours", Align::Right);
    header.text("GroupEarnings", Rect{xEarn, groups, wEarn, kLine}, "Earnings", Align::Right);
    header.text("GroupTaxes", Rect{xTaxA, groups, 2 * wTax + 50, kLine}, "Taxes", Align::Center);
    header.text("GroupDeductions", Rect{xDed, groups, 4 * stepDed, kLine}, "Standard Deductions", Align::Center);
    header.text("CaptionCheck1", Rect{xCheck, captions, wCheck, kLine}, "Check Number");
    header.text("CaptionCheck2", Rect{xCheck, captions + kLine, wCheck, kLine}, "Check Date");
    header.text("CaptionName1", Rect{xName, captions, wName, kLine}, "Name");
    header.text("CaptionName2", Rect{xName, captions + kLine, wName, kLine}, "ID");
    for (int i = 0; i < 3; ++i) {
        const int y = captions + i * kLine;
        header.text("CaptionHours" + std::to_string(i), Rect{xHours, y, wHours, kLine}, hoursCaption[std::size_t(i)], Align::Right);
        header.text("CaptionEarn" + std::to_string(i), Rect{xEarn, y, wEarn, kLine}, earnCaption[std::size_t(i)], Align::Right);
        // The middle caption has a name of its own because prepare looks it up to change its text
        // for one payroll type.
        header.text(i == 1 ? "SocSecCaption" : "CaptionTaxA" + std::to_string(i), Rect{xTaxA, y, wTax, kLine},
                    taxACaption[std::size_t(i)], Align::Right);
        header.text("CaptionTaxB" + std::to_string(i), Rect{xTaxB, y, wTax, kLine}, taxBCaption[std::size_t(i)], Align::Right);
        for (int c = 0; c < 4; ++c) {
            // Line i and column c give the slot: the third line's last column is 2 * 4 + 3 = 11,
            // named DEDNAME12. The heading and the amounts below it use the same formula.
            const std::size_t k = std::size_t(i * 4 + c);
            header.text("DEDNAME" + std::to_string(k + 1), Rect{xDed + c * stepDed, y, wDed, kLine},
                        [this, k] { return DEDNAME[k]; }, Align::Right);
        }
    }
    header.text("CaptionNet", Rect{xNet, captions, wNet, kLine}, "Net Pay", Align::Right);
    header.line(0, captions + 3 * kLine + 40, 10500, captions + 3 * kLine + 40);

    // The three lines of one check, and of the totals.
    auto amounts = [&](report::Band& band, CheckRow& r, std::array<Decimal, 12>& deds, int top) {
        band.text("Reg", Rect{xHours, top, wHours, kLine}, r.REGHOURSWK, hours, Align::Right);
        band.text("Ovt", Rect{xHours, top + kLine, wHours, kLine}, r.OVTHOURSWK, hours, Align::Right);
        band.text("Prem", Rect{xHours, top + 2 * kLine, wHours, kLine}, r.PREMHOURSWK, hours, Align::Right);
        band.text("Gross", Rect{xEarn, top, wEarn, kLine}, r.GROSSWK, money, Align::Right);
        band.text("NonTax", Rect{xEarn, top + kLine, wEarn, kLine}, r.NONTAXWK, money, Align::Right);
        band.text("Taxable", Rect{xEarn, top + 2 * kLine, wEarn, kLine}, r.FEDTAXABLEWK, money, Align::Right);
        band.text("Federal", Rect{xTaxA, top, wTax, kLine}, r.FEDWK, money, Align::Right);
        band.text("SocSec", Rect{xTaxA, top + kLine, wTax, kLine}, r.SOCSECWK, money, Align::Right);
        band.text("Local1", Rect{xTaxA, top + 2 * kLine, wTax, kLine}, r.LOCAL1WK, money, Align::Right);
        band.text("State", Rect{xTaxB, top, wTax, kLine}, r.STATEWK, money, Align::Right);
        band.text("Medicare", Rect{xTaxB, top + kLine, wTax, kLine}, r.MEDICAREWK, money, Align::Right);
        for (int i = 0; i < 3; ++i)
            for (int c = 0; c < 4; ++c) {
                const std::size_t k = std::size_t(i * 4 + c);
                band.text("DEDWK" + std::to_string(k + 1), Rect{xDed + c * stepDed, top + i * kLine, wDed, kLine},
                          deds[k], money, Align::Right);
            }
        band.text("Net", Rect{xNet, top, wNet, kLine}, r.NETWK, money, Align::Right);
    };
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, 3 * kLine);
    detail.text("?LCQ:CHECKNO", Rect{xCheck, 0, wCheck, kLine}, [this] { return row_.CHECKNO; });
    detail.text("?LCQ:CHECKDATE", Rect{xCheck, kLine, wCheck, kLine}, row_.CHECKDATE, "@d01");
    detail.text("?PRE:FullName", Rect{xName, 0, wName, kLine}, [this] { return name_; });
    detail.text("?LCQ:EMPLOYEEPRINTID", Rect{xName, kLine, wName, kLine}, [this] { return row_.EMPLOYEEPRINTID; });
    amounts(detail, row_, DEDWK, 0);
    detail.text("Local2", Rect{xTaxB, 2 * kLine, wTax, kLine}, row_.LOCAL2WK, money, Align::Right);

    // An empty band one line high, printed by name between two checks.
    r_.addBand("SPACE", BandKind::Detail, kLine);

    auto& total = r_.addBand("TOTAL", BandKind::Detail, 4 * kLine + 60);
    total.line(0, 20, 10500, 20);
    total.text("Totals", Rect{xCheck, 60, wCheck, kLine}, "Totals");
    total.text("LineOne", Rect{xName, 60, wName, kLine}, "Line One:");
    total.text("LineTwo", Rect{xName, 60 + kLine, wName, kLine}, "Line Two:");
    total.text("LineThree", Rect{xName, 60 + 2 * kLine, wName, kLine}, "Line Three:");
    // Starts 60 below the top of the band, level with the "Line One:" label and clear of the rule
    // drawn at 20.
    amounts(total, total_, totalDed_, 60);

    auto& footer = r_.addBand("FOOTER", BandKind::PageFooter, 8 * kLine);
    // Read from the report state when the footer prints, because parameterLines fills it only
    // after the bands are built.
    for (std::size_t i = 0; i < 7; ++i)
        footer.text("LIMIT" + std::to_string(i + 1), Rect{0, int(i) * kLine, 8000, kLine},
                    [this, i] { return report::reportState(s_).LIMIT[i]; });
    footer.pageText("PageNo", Rect{8500, 6 * kLine, 2000, kLine},
                    [](int page, int) { return "Page " + std::to_string(page); }, Align::Right);
}

} // namespace

// Answers whether the clerk may see pay amounts and tells them when not, under the caller's
// caption. A caller only has to stop on false.
bool mayViewPay(Session& s, const std::string& caption)
{
    if (mayViewPayAmounts(s))
        return true;
    message(s, "You are not allowed to view pay amounts.", caption, Icon::Exclamation);
    return false;
}

void PrintPRCkRegister(Session& s)
{
    // Pay, taxes and Social Security numbers are shown to clerks who may see pay amounts only.
    if (!mayViewPay(s, kTitle)) {
        // A refused clerk leaves here, before the report object exists or any check is read.
        s.GLOBALRESPONSE = 2;
        return;
    }
    // The temporary object lives until run returns, which keeps the members its bands refer to
    // valid for the whole report.
    CheckRegister(s).run();
}

} // namespace tespr
