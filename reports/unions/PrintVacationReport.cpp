// The Time Off Report of one time-off definition: per employee the posted lines charged to the company's
// vacation, sick pay or pension accounts or cost codes within the chosen timesheet dates, with hours,
// amounts, charged account and paying check, optionally each kind's accrual settings and remaining balance,
// totals per employee and for the report; the same lines tab-separated for the export.
#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/ReadabilityBars.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/unions/UnionListingLines.h"
#include "reports/unions/Unions.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace timeoffreport {

using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;
using unionlistings::cell;
using unionlistings::kLine;

// The values index the three-element arrays throughout. The flags in chosen, the accounts, codes
// and titles in prepare, the headings and the accrual band names are all listed in this same
// order, so a change of order has to be made in each of them.
enum Kind { Vacation, Sick, Pension };
constexpr std::array<const char*, 3> kHeadings{"Vacation", "Sick Pay", "Pension"};

// Filled by prepare. The title is set for all three kinds, but accounts and costCode stay empty
// for a kind that is not chosen.
struct KindSetup {
    std::set<std::string> accounts;   // the kind's ledger accounts, clipped
    std::string costCode;             // its cost code as the posted lines store it, clipped; empty for none
    std::string title;                // the company's title of the kind
};

// One employee shown: name, sort name, accrual text and remaining balance of each kind, and his totals.
struct Employee {
    ULong EMPLOYEEID = 0;
    std::string NAME, SORTNAME;
    std::array<std::string, 3> description{};
    // Kept with fifteen digits: a balance of 100,000 or more must fit.
    std::array<Dec<15, 2>, 3> remaining{};
    // Running sums that gatherLines adds to. They stay zero for an employee who is listed without
    // time off.
    std::array<Decimal, 3> hours{}, amount{};
};

// One selected posted line.
struct Line {
    ULong EMPLOYEEID = 0;
    Date DATE;
    // Only the entries of kinds the line belongs to are filled. One account set up for two kinds
    // fills both entries from the same line.
    std::array<Decimal, 3> hours{}, amount{};
    std::string ACCOUNT, CHECKNO;
    // Left at its default for an unpaid line.
    Date DATEPAID;
};

// The accrual text of one kind: "No Accrual Defined", or the rate with its unit and how often it accrues.
std::string accrualText(double rate, std::string_view basis, const Decimal& frequency, std::string_view interval)
{
    // Tested first, because with a zero rate the basis, frequency and interval have nothing to
    // describe.
    if (rate == 0)
        return "No Accrual Defined";
    // Any basis other than "H" reads as dollars, and the plural depends on the rate alone. A rate
    // of 2 on basis "H" with interval "Week" becomes "2 Hours per Week" at frequency 1 and "2
    // Hours every 2 Weeks" at frequency 2. A frequency of zero also takes the "per" form. The
    // final cut is needed because the interval lengthens a text that was already cut to 30.
    std::string text = cutTo(plain(rate) + " " + (basis == "H" ? "Hour" : "Dollar") + (rate > 1 ? "s" : ""), 30);
    if (frequency > Decimal(1))
        text = clip(text) + " every " + plain(frequency) + " " + clip(interval) + "s";
    else
        text = clip(text) + " per " + clip(interval);
    return cutTo(text, 30);
}

// A company cost code (code in its first COSTCODELEN characters, type behind it) as the posted lines hold
// it: the code padded with blanks to ten characters, then the four characters of type and group.
std::string postedCostCode(std::string_view code, int codeLength)
{
    // With a code length of 6, "123456L100" becomes "123456", four blanks and "L100". The type is
    // taken from position 7, counted from one, so the caller must pass the code with its padding
    // intact, or a short code would shift the type forward.
    const std::string text(code);
    // Keeps the length within the ten characters the posted form reserves for the code, whatever
    // the setting holds.
    const std::size_t n = static_cast<std::size_t>(std::clamp(codeLength, 0, 10));
    return clip(padTo(std::string(utf8Left(text, n)), 10) + sub(text, long(n) + 1, 4));
}

// One object serves one run. run builds the bands first, then for the chosen definition prepare
// resolves the accounts and codes, gather fills EQ and LPQ with the sums, and print sorts both and
// walks them. The bands are laid out over the shown and total members before any data is read, so
// print changes their content by assigning to those members.
class TimeOffReport : unionlistings::LetterReport {
public:
    explicit TimeOffReport(Session& s) : LetterReport(s) {}
    void run();

private:
    // The flag names do not tell their use here: INCLUDEFRINGES switches vacation, INCLUDEOTHER
    // sick pay and INCLUDETAXDEFERRED pension. k must be 0 to 2, as it indexes the array
    // unchecked.
    bool chosen(int k) const
    {
        const Byte flags[] = {d_.INCLUDEFRINGES, d_.INCLUDEOTHER, d_.INCLUDETAXDEFERRED};
        return flags[k] == 1;
    }
    void prepare();
    void parameterLines();
    bool employeeSelected(const PREMP& e);
    bool charged(const PRDETAIL& line) const;
    bool belongs(const PRDETAIL& line, int k) const;
    Employee& employee(const PREMP& e);
    void gather();
    void gatherLines();
    void print(ReportFrame& f);
    void printBand(ReportFrame& f, std::string_view name);
    void buildBands();

    PRLIMITS d_{};
    SYSTEMS sys_{};
    std::array<KindSetup, 3> kinds_{};
    // True once a chosen kind has at least one account or a cost code. Without it gather skips the
    // posted lines altogether.
    bool anySetUp_ = false;
    std::string company_;
    // In the order employees are first met, until print sorts it by name.
    std::vector<Employee> EQ;
    // Employee number to position in EQ. The positions hold only while EQ is being filled, since
    // the sort in print moves the elements.
    std::map<ULong, std::size_t> byEmployee_;
    std::vector<Line> LPQ;
    std::array<Decimal, 3> totalHours_{}, totalAmount_{};
    // What the bands print.
    Employee shownEmployee_;
    Line shownLine_;
    int shownKind_ = Vacation;
    // Carried from band to band, so that the colour bars run on across employees and band types.
    int bar_ = 0;
};

// The company record is read before buildBands because the page header takes the company name. The
// bands must exist before prepare, which looks up the heading controls in HEADER.
void TimeOffReport::run()
{
    sys_ = unionlistings::companyRecord(s_);
    company_ = clip(sys_.COMPANYNAME.view());
    buildBands();
    unionlistings::runDefinition(
        s_, r_,
        {.title = "Time Off Report", .previewTitle = "Generating Time Off Report",
         .emptyCheck = [this] { return static_cast<long long>(records<PREMP>(s_)); }},
        [this](ReportFrame& f) {
            // The other methods read the definition from d_, so it has to be filled before
            // prepare.
            d_ = s_.buffer<PRLIMITS>();
            prepare();
            gather();
            if (!f.cancelled())
                print(f);
        });
}

void TimeOffReport::prepare()
{
    if (clip(d_.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
    s_.EXPORTME = 0;
    const int codeLength = payrollGlobals(s_).COSTCODELEN;
    // Two accounts can be set for each kind. A line charged to either one counts.
    const std::array<std::array<const Str<12>*, 2>, 3> accounts{{{&sys_.VacationPay, &sys_.VacationPay2},
                                                                  {&sys_.SickPay, &sys_.SickPay2},
                                                                  {&sys_.PensionPay, &sys_.PensionPay2}}};
    const std::array<const Str<14>*, 3> codes{&sys_.VacationPayCostCode, &sys_.SickPayCostCode, &sys_.PensionPayCostCode};
    const std::array<const Str<20>*, 3> titles{&sys_.VacationTitle, &sys_.SickTitle, &sys_.PensionTitle};
    // The title is taken before the chosen test because the page heading and the export heading
    // have columns for all three kinds. A kind that is skipped keeps no accounts and no code, and
    // its columns stay without figures.
    for (int k = 0; k < 3; ++k) {
        kinds_[k].title = clip(titles[k]->view());
        if (!chosen(k))
            continue;
        for (const Str<12>* a : accounts[k])
            if (!clip(a->view()).empty())
                kinds_[k].accounts.insert(clip(a->view()));
        // The emptiness test uses the clipped view, but the conversion gets the padded one,
        // because the type is found by its fixed position behind the code.
        if (!clip(codes[k]->view()).empty())
            kinds_[k].costCode = postedCostCode(codes[k]->padded(), codeLength);
        anySetUp_ = anySetUp_ || !kinds_[k].accounts.empty() || !kinds_[k].costCode.empty();
    }
    // A company title replaces the built-in heading; an empty one leaves the built-in heading in
    // place.
    for (int k = 0; k < 3; ++k)
        if (auto* heading = r_["HEADER"].control("?HEADING" + std::to_string(k)))
            heading->text = kinds_[k].title.empty() || kinds_[k].title == kHeadings[k] ? kHeadings[k] : kinds_[k].title;
    auto& rx = report::reportState(s_).RXQUEUE;
    rx.clear();
    rx.push_back(company_);
    rx.push_back("Time Off Report");
    rx.emplace_back();
    // Five tabs put the first title above the sixth column, the first "Hours" of the next line.
    // Two tabs between titles skip that kind's "Amount" column.
    rx.push_back("\t\t\t\t\t" + kinds_[0].title + "\t\t" + kinds_[1].title + "\t\t" + kinds_[2].title);
    rx.push_back("Employee\tDate\tCheck Number\tCheck Date\tCharged Account\tHours\tAmount\tHours\tAmount\tHours\tAmount");
    parameterLines();
    // The run goes on after this message. With INCLUDEPERSONALDATA set the employees are still
    // listed, otherwise the report shows "No Time Off Taken".
    if (!anySetUp_)
        message(s_, "No accounts or cost codes have been specified for tracking |Vacation / Sick Pay / Pension.  Select "
                   "'Accounts & Accrual |Distribution' from the Setup > Accounting Options > Payroll |Options menu to "
                   "complete the setup.",
                   "Incomplete Setup", Icon::Exclamation);
}

// Describes the chosen selection in words. A date with day number zero is an open end, the same
// reading gatherLines uses when it filters.
void TimeOffReport::parameterLines()
{
    auto day = [](Date d) { return clip(format(d, "@d02")); };
    std::vector<std::string> lines{"Payroll > Reports > Time Off Report", "Report Title: " + clip(d_.ReportTitle.view())};
    const bool from = d_.DATEFROM.dayNumber() != 0, to = d_.DATETO.dayNumber() != 0;
    if (from && to)
        lines.push_back(d_.DATEFROM == d_.DATETO ? "Timesheet Date: " + day(d_.DATEFROM)
                                                 : "Timesheet Dates from " + day(d_.DATEFROM) + " to " + day(d_.DATETO));
    else if (to)
        lines.push_back("Timesheet Dates through " + day(d_.DATETO));
    else if (from)
        lines.push_back("Timesheet Dates from " + day(d_.DATEFROM) + " to present");
    else
        lines.emplace_back("All Timesheet Dates");
    if (d_.PRINTINACTIVE == 1)
        lines.emplace_back("Includes Inactive Employees");
    if (executivesExcluded(s_))
        lines.emplace_back(kExecutivesExcluded);
    // If the employee cannot be read, the record is cleared so that nothing left in the buffer is
    // printed as a name; the number in brackets still appears.
    auto named = [this](long number) {
        Alias<PREMP> e(s_);
        e.EmployeeID = static_cast<UShort>(number);
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            clear(e);
        std::string name = "(" + std::to_string(number) + ") " + clip(e.FirstName.view()) + " " + clip(e.LastName.view());
        if (!clip(e.Suffix.view()).empty())
            name += " " + clip(e.Suffix.view());
        return name;
    };
    if (d_.SELECTEDEMPLOYEES == 1) {
        lines.push_back("Employees: " + named(d_.EMPLOYEEFROM) + " to " + named(d_.EMPLOYEETO));
    } else if (d_.SELECTEDEMPLOYEES == 2) {
        // Starts the employee list on the fifth line at the earliest. Title, date and neither
        // optional line make three, so one blank is added; with both optional lines there are five
        // already and none is added.
        while (lines.size() < 4)
            lines.emplace_back();
        std::string text = "Employees:";
        eachRow(s_, LL::KEYLIMIT, [&](const LIMLIST& m) { text += " " + named(m.NumericValue); }, std::string(kLimitFile),
                d_.LimitID, std::string("EmployeeID"));
        // A long list goes on over several lines, each broken before an employee's "(".
        while (utf8Length(text) > 100) {
            const std::string head(utf8Left(text, 100));
            // The cut falls before the last "(" within the first 100 characters, so number and
            // name stay together. A continued text itself starts with "(", so when one entry alone
            // is too long the position found is 0; cutting at the full 100 characters then keeps
            // the loop moving forward. The position is in bytes, as substr expects, while the
            // limit counts characters.
            std::size_t cut = head.rfind('(');
            if (cut == std::string::npos || cut == 0)
                cut = head.size();
            lines.push_back(clip(text.substr(0, cut)));
            text = text.substr(cut);
        }
        lines.push_back(text);
    }
    unionlistings::setLimitLines(s_, lines);
}

// The executive and inactive tests come before the selection and override it: an employee picked
// by number is still left out when one of them fails.
bool TimeOffReport::employeeSelected(const PREMP& e)
{
    if (executivesExcluded(s_) && e.Executive == 1)
        return false;
    if (d_.PRINTINACTIVE != 1 && e.Status != 1)
        return false;
    return selectorPasses(s_, d_.LimitID, d_.SELECTEDEMPLOYEES, "EmployeeID", e.EmployeeID, d_.EMPLOYEEFROM, d_.EMPLOYEETO);
}

// The line's type decides what is compared: a ledger line by its account, a job line by its cost
// code. Other types belong to no kind.
bool TimeOffReport::belongs(const PRDETAIL& line, int k) const
{
    if (!chosen(k))
        return false;
    const std::string type = clip(line.DetailType.view());
    if (type == "G/L Account")
        return kinds_[k].accounts.contains(clip(line.GLAccount.view()));
    // An empty code is ruled out first, or a job line with a blank cost code would match a kind
    // that has none. The 14 characters are the ten of the code and the four of type and group that
    // postedCostCode builds.
    if (type == "Job")
        return !kinds_[k].costCode.empty() && clip(utf8Left(line.CostCode.padded(), 14)) == kinds_[k].costCode;
    return false;
}

// Lets gatherLines drop unrelated lines before it reads an employee or a check.
bool TimeOffReport::charged(const PRDETAIL& line) const
{
    for (int k = 0; k < 3; ++k)
        if (belongs(line, k))
            return true;
    return false;
}

// Finds the employee's entry or adds it on first sight. The reference points into EQ and is
// invalid once another employee is added, so use it before the next call.
Employee& TimeOffReport::employee(const PREMP& e)
{
    if (auto at = byEmployee_.find(e.EmployeeID); at != byEmployee_.end())
        return EQ[at->second];
    Employee q;
    q.EMPLOYEEID = e.EmployeeID;
    q.NAME = cutTo(clip(e.FullName.view()), 30);
    q.SORTNAME = clip(e.LastName.view()) + " " + clip(e.FirstName.view());
    q.description = {accrualText(e.VacRate, clip(e.VacType.view()), e.VacFrequency, e.VacInterval.view()),
                     accrualText(e.SickRate, clip(e.SickType.view()), e.SickFrequency, e.SickInterval.view()),
                     accrualText(e.PenRate, clip(e.PenType.view()), e.PenFrequency, e.PenInterval.view())};
    // These are the balances on the employee record, not worked out from the lines, so the chosen
    // dates do not affect them.
    q.remaining = {Decimal::fromDouble(e.VacEarned, 2), Decimal::fromDouble(e.SickEarned, 2),
                   Decimal::fromDouble(e.PenEarned, 2)};
    // The size before the push is the position the new entry will get, so this line must come
    // first.
    byEmployee_[e.EmployeeID] = EQ.size();
    EQ.push_back(std::move(q));
    return EQ.back();
}

void TimeOffReport::gather()
{
    // Nothing tracked: no line is taken, but the employees without time off are still listed.
    if (anySetUp_)
        gatherLines();
    // Adds employees for whom gatherLines took no line; it has to run first so that byEmployee_
    // already knows the others. The entries added here have zero totals and no detail lines.
    if (d_.INCLUDEPERSONALDATA == 1) {
        Alias<PREMP> e(s_);
        setStored(On<PREMP>(e));
        while (next(e) == err::None)
            if (!byEmployee_.contains(e.EmployeeID) && (e.Status != 0 || d_.PRINTINACTIVE == 1) &&
                !(executivesExcluded(s_) && e.Executive == 1))
                employee(e);
    }
}

// Reads through the posted lines once. Each line taken ends up in LPQ, in its employee's sums and
// in the report sums, so the three agree.
void TimeOffReport::gatherLines()
{
    const bool from = d_.DATEFROM.dayNumber() != 0, to = d_.DATETO.dayNumber() != 0;
    Alias<PRDETAIL> line(s_);
    setStored(On<PRDETAIL>(line));
    while (next(line) == err::None) {
        // Both dates are inclusive, and a missing one does not limit. These tests need no further
        // reads, so they stand before the employee lookup.
        if ((from && line.Date_ < d_.DATEFROM) || (to && line.Date_ > d_.DATETO) || !charged(line))
            continue;
        Alias<PREMP> e(s_);
        e.EmployeeID = line.EmployeeID;
        // A line whose employee record is not found is left out, as is one of an employee who is
        // not selected.
        if (get(e, PRE::KEYEMPLOYEEID) != err::None || !employeeSelected(e))
            continue;
        Employee& q = employee(e);
        Line l;
        l.EMPLOYEEID = line.EmployeeID;
        l.DATE = line.Date_;
        const std::string type = clip(line.DetailType.view());
        if (type == "G/L Account")
            l.ACCOUNT = cutTo("Account " + clip(line.GLAccount.view()), 30);
        else if (type == "Job")
            l.ACCOUNT = cutTo("Job " + clip(line.JobID.view()) + " Code " + clip(line.CostCode.view()), 30);
        // A line may belong to more than one kind. With the same account set for vacation and sick
        // pay, an 8-hour line adds 8 hours to both columns and to both sets of totals, yet prints
        // as a single detail line.
        for (int k = 0; k < 3; ++k) {
            if (!belongs(line, k))
                continue;
            // Regular, overtime and premium hours count alike: 6 regular and 2 overtime hours give
            // 8.
            l.hours[k] = Decimal(line.RegHours) + line.OvtHours + line.PremiumHours;
            // An hours line keeps its pay in its earnings, not in its amount.
            l.amount[k] = linePay(line);
            q.hours[k] += l.hours[k];
            q.amount[k] += l.amount[k];
            totalHours_[k] += l.hours[k];
            totalAmount_[k] += l.amount[k];
        }
        // A failed read clears the record, which leaves the check number empty. A line without a
        // check record and one whose check has no number yet both show as "Unpaid".
        Alias<PRTRANS> check(s_);
        check.TransID = line.TransID;
        if (get(check, PRTR::KEYTRANSID) != err::None)
            clear(check);
        if (!clip(check.CheckNo.view()).empty()) {
            l.CHECKNO = clip(check.CheckNo.view());
            l.DATEPAID = check.CheckDate;
        } else {
            l.CHECKNO = "Unpaid";
        }
        LPQ.push_back(std::move(l));
    }
}

void TimeOffReport::printBand(ReportFrame& f, std::string_view name)
{
    auto& band = r_[name];
    // The band object is reused, so the colour of its previous printing is removed before a new
    // one may be set.
    band.background.reset();
    if (d_.COLORBARS == 1)
        report::readabilityBar(band, bar_, d_.BarColor);
    f.print(band);
}

void TimeOffReport::print(ReportFrame& f)
{
    if (LPQ.empty() && d_.INCLUDEPERSONALDATA != 1) {
        shownEmployee_ = Employee{};
        shownEmployee_.NAME = "No Time Off Taken";
        f.print("EMPLOYEEHEADER");
        return;
    }
    // Employees print by name without regard to case, while the lines are sorted by employee
    // number for the search below. The stable sort keeps lines of the same employee and date in
    // the order they were read.
    std::stable_sort(EQ.begin(), EQ.end(), [](const Employee& a, const Employee& b) {
        return upper(a.SORTNAME) < upper(b.SORTNAME);
    });
    std::stable_sort(LPQ.begin(), LPQ.end(), [](const Line& a, const Line& b) {
        return a.EMPLOYEEID != b.EMPLOYEEID ? a.EMPLOYEEID < b.EMPLOYEEID : a.DATE < b.DATE;
    });
    auto figures = [](std::vector<std::string>& cells, const std::array<Decimal, 3>& hours, const std::array<Decimal, 3>& amount) {
        for (int k = 0; k < 3; ++k) {
            cells.push_back(cell(hours[k], "@n-19.2b"));
            cells.push_back(cell(amount[k], "@n-19.2b"));
        }
    };
    const char* accrualBands[] = {"VACATIONHEADER", "SICKHEADER", "PENSIONHEADER"};
    for (const Employee& q : EQ) {
        if (f.cancelled())
            return;
        shownEmployee_ = q;
        printBand(f, "EMPLOYEEHEADER");
        f.exportLine({q.NAME});
        // In this report INCLUDEUNIONFRINGES switches the accrual and balance lines on. They
        // appear only for chosen kinds.
        if (d_.INCLUDEUNIONFRINGES == 1)
            for (int k = 0; k < 3; ++k) {
                if (!chosen(k))
                    continue;
                shownKind_ = k;
                printBand(f, accrualBands[k]);
                f.exportLine({kinds_[k].title, q.description[k], "", cell(q.remaining[k].value(), "@n-10.2") + " Remaining"});
            }
        // Needs LPQ sorted by employee number. The search compares a line with a number and a
        // number with a line, so the comparison picks its form by the type of its first argument.
        // An employee without lines gets an empty range and goes straight to the totals.
        auto [first, last] = std::equal_range(LPQ.begin(), LPQ.end(), q.EMPLOYEEID, [](const auto& a, const auto& b) {
            if constexpr (std::is_same_v<std::decay_t<decltype(a)>, Line>)
                return a.EMPLOYEEID < b;
            else
                return a < b.EMPLOYEEID;
        });
        for (auto l = first; l != last; ++l) {
            shownLine_ = *l;
            printBand(f, "DETAIL");
            // The empty first cell stands under "Employee", as the name has its own line. Five
            // cells before the figures keep hours and amounts under the export headings; the total
            // lines fill up with blanks for the same reason.
            std::vector<std::string> cells{"", trim(format(l->DATE, "@d01b")), l->CHECKNO, trim(format(l->DATEPAID, "@d01b")),
                                           clip(l->ACCOUNT)};
            figures(cells, l->hours, l->amount);
            f.exportLine(cells);
        }
        printBand(f, "EMPLOYEETOTAL");
        std::vector<std::string> cells{"", "", "", "", "Totals for " + q.NAME};
        figures(cells, q.hours, q.amount);
        f.exportLine(cells);
    }
    // Reached only when the loop ran to its end; a cancelled run returns without grand totals.
    printBand(f, "GRANDTOTAL");
    std::vector<std::string> cells{"", "", "", "", "Grand Totals"};
    figures(cells, totalHours_, totalAmount_);
    f.exportLine(cells);
}

// Columns: the line's date, check, check date and account, then hours and amount of each kind.
constexpr int kDate = 150, kCheck = 700, kPaid = 1420, kAccount = 1930, kFigures = 3640, kPair = 1270, kHours = 560,
              kAmount = 680;

// Runs before a definition is read, so text that depends on one is supplied by functions called at
// printing or replaced later by prepare. The band names must match those that print uses.
void TimeOffReport::buildBands()
{
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 560 + 3 * kLine + 60);
    const int top = unionlistings::headerTitles(header, 7500, company_, "Time Off Report", s_.clock().today(), s_.clock().clock());
    const int row1 = top + 20, row2 = top + 20 + kLine;
    header.text("Caption:Employee", Rect{0, row2, 600, kLine}, std::string("Employee"));
    header.text("Caption:Date", Rect{kDate, row2 + kLine, 540, kLine}, std::string("Date"));
    header.text("Caption:Check", Rect{kCheck, row2 + kLine, 700, kLine}, std::string("Check Number"));
    header.text("Caption:CheckDate", Rect{kPaid, row2 + kLine, 500, kLine}, std::string("Check Date"));
    header.text("Caption:Account", Rect{kAccount, row2 + kLine, 1700, kLine}, std::string("Charged Account"));
    for (int k = 0; k < 3; ++k) {
        // The three kinds start at 3640, 4910 and 6180. Hours and amount take 1240 of the 1270
        // units, which leaves a gap of 30, and the last pair ends inside the 7500 width of the
        // rule.
        const int x = kFigures + k * kPair;
        // The control name is the key by which prepare finds this heading to put in the company's
        // own title.
        header.text("?HEADING" + std::to_string(k), Rect{x, row1, kPair, kLine}, std::string(kHeadings[k]), Align::Center)
            .font.bold = true;
        header.text("Caption:Hours" + std::to_string(k), Rect{x, row2 + kLine, kHours, kLine}, std::string("Hours"), Align::Right);
        header.text("Caption:Amount" + std::to_string(k), Rect{x + kHours, row2 + kLine, kAmount, kLine}, std::string("Amount"),
                    Align::Right);
    }
    header.line(0, row2 + 2 * kLine + 20, 7500, row2 + 2 * kLine + 20);

    r_.addBand("EMPLOYEEHEADER", BandKind::Detail, kLine)
        .text("?EQ:NAME", Rect{0, 0, 3000, kLine}, shownEmployee_.NAME, "@s30")
        .font.bold = true;
    const char* accrualBands[] = {"VACATIONHEADER", "SICKHEADER", "PENSIONHEADER"};
    for (int k = 0; k < 3; ++k) {
        auto& band = r_.addBand(accrualBands[k], BandKind::Detail, kLine);
        // k is captured by value because the loop variable is gone by the time the band prints.
        band.text("?TITLE", Rect{kDate, 0, 1200, kLine}, [this, k] { return kinds_[k].title; });
        band.text("?DESCRIPTION", Rect{kPaid, 0, 2000, kLine}, [this, k] { return shownEmployee_.description[k]; });
        band.text("?REMAINING", Rect{kFigures, 0, 800, kLine},
                  [this, k] { return format(shownEmployee_.remaining[k].value(), "@n-10.2"); }, Align::Right);
        band.text("?REMAININGTEXT", Rect{kFigures + 850, 0, 700, kLine}, std::string("Remaining"));
    }
    auto& detail = r_.addBand("DETAIL", BandKind::Detail, kLine);
    detail.text("?LPQ:DATE", Rect{kDate, 0, 540, kLine}, shownLine_.DATE, "@d01b");
    detail.text("?LPQ:CHECKNO", Rect{kCheck, 0, 700, kLine}, shownLine_.CHECKNO, "@s20");
    detail.text("?LPQ:DATEPAID", Rect{kPaid, 0, 500, kLine}, shownLine_.DATEPAID, "@d01b");
    detail.text("?LPQ:ACCOUNT", Rect{kAccount, 0, 1700, kLine}, shownLine_.ACCOUNT, "@s30");
    for (int k = 0; k < 3; ++k) {
        const int x = kFigures + k * kPair;
        detail.text("?LPQ:HOURS" + std::to_string(k), Rect{x, 0, kHours, kLine}, shownLine_.hours[k], "@n-9.2b", Align::Right);
        detail.text("?LPQ:AMOUNT" + std::to_string(k), Rect{x + kHours, 0, kAmount, kLine}, shownLine_.amount[k], "@n-9.2b",
                    Align::Right);
    }
    // The arrays come by reference because the bands are defined while the sums are still zero.
    // They must be members, which outlive this method; a local array would not do.
    auto totalsBand = [&](const char* name, const char* label, std::array<Decimal, 3>& hours, std::array<Decimal, 3>& amount,
                          const char* wide, const char* narrow, bool named) {
        auto& band = r_.addBand(name, BandKind::Detail, 60 + kLine);
        band.line(kFigures, 20, 7500, 20);
        band.text("?LABEL", Rect{kAccount - 600, 40, 2300, kLine},
                  [this, label, named] { return std::string(label) + (named ? " " + shownEmployee_.NAME : std::string()); });
        for (int k = 0; k < 3; ++k) {
            const int x = kFigures + k * kPair;
            const char* picture = k < 2 ? wide : narrow;
            // The hours field starts 100 units further left than in the detail band but ends at
            // the same right edge, so larger totals have room and still line up.
            band.text("?HOURS" + std::to_string(k), Rect{x - 100, 40, kHours + 100, kLine}, hours[k], picture, Align::Right);
            band.text("?AMOUNT" + std::to_string(k), Rect{x + kHours, 40, kAmount, kLine}, amount[k], picture, Align::Right);
        }
    };
    totalsBand("EMPLOYEETOTAL", "Totals for", shownEmployee_.hours, shownEmployee_.amount, "@n-21.2", "@n-13.2", true);
    totalsBand("GRANDTOTAL", "Grand Totals", totalHours_, totalAmount_, "@n-15.2", "@n-13.2", false);
    unionlistings::pageFooter(s_, r_, 7500, 12);
}

} // namespace timeoffreport

// A new object for each call, so sums, lists and the bar position start fresh.
void PrintVacationReport(Session& s) { timeoffreport::TimeOffReport(s).run(); }

} // namespace tespr
