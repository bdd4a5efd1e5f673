// The definition's options, its employees, its parameter lines and the commission lines of one employee,
// as the commission report and the employee profitability report both read them (PrintCommissionReportWalks.h).
#include "reports/commission/PrintCommissionReportWalks.h"

#include <filesystem>
#include <map>
#include <optional>
#include <tuple>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/report/LimitLines.h"
#include "platform/report/ReadabilityBars.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/ARCUST.h"
#include "suite/tesdata/ARINV.h"
#include "suite/tesdata/ARINVB.h"
#include "suite/tesdata/ARINVC.h"
#include "suite/tesdata/ARINVCP.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PRTIMHD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::commissionreport {

namespace {

// Turns one saved definition into the data and page frame of a commission report. A run goes
// through begin, which takes the options from the PRLIMITS buffer, sets the parameter lines and
// then closes open date ends; eachSelectedEmployee next hands over employees one at a time, and
// gatherCommissions appends each one's lines to a vector the caller owns. Inside a gathering,
// pending, paid and open amounts meet on one line per invoice through a shared index, and settle
// keeps the remainder in step. applyIncludes comes last, because it judges lines by their finished
// amounts.
constexpr long kOpenEndDays = 1000;
constexpr int kHighestEmployee = 65535;

// Both ends count as inside. A To date still at day number 0 would shut out every later date, so
// openEnds has to run before a selected range is tested.
bool within(const Date& d, const Date& from, const Date& to)
{
    return d.dayNumber() >= from.dayNumber() && d.dayNumber() <= to.dayNumber();
}

// The whole name key, as the name order compares it: letter case aside, each part at its full width.
std::string nameKey(const PREMP& e)
{
    // The padding makes one string comparison work part by part. "Li, Zoe" must sort before "Lia,
    // Ann": run together, LIZOE would come after LIAANN, but with LI filled to 20 places its third
    // place is a blank, which is lower than A.
    return padTo(upper(clip(e.LastName.view())), 20) + padTo(upper(clip(e.FirstName.view())), 20) +
           padTo(upper(clip(e.Middle.view())), 20) + padTo(upper(clip(e.Suffix.view())), 8);
}

std::optional<PREMP> employeeNumbered(Session& s, long id)
{
    Alias<PREMP> e(s);
    e.EmployeeID = static_cast<UShort>(id);
    // The range test stands before the read because the cast above wraps: 65537 becomes 1, and
    // without the test the read would answer with employee 1.
    if (id <= 0 || id > kHighestEmployee || get(e, PRE::KEYEMPLOYEEID) != err::None)
        return std::nullopt;
    return static_cast<PREMP&>(e);
}

// The invoice a commission row names, blank when it is not on file.
struct Invoice {
    bool posted = false;
    ULong id = 0;
    bool found = false;
    ULong customer = 0;
    std::string number, job;
    Date date;
};

Invoice invoiceOf(Session& s, const ARINVC& c)
{
    // The posted flag and the id are kept even when the read below fails, so a line can still name
    // its invoice while its number, customer and date stay blank.
    Invoice v{.posted = c.INVOICEPOSTED != 0, .id = c.INVOICEID};
    if (v.id == 0)
        return v;
    // One generic filler serves both files, since ARINV and ARINVB rows carry these fields under
    // the same names.
    auto fill = [&v](const auto& row) {
        v.found = true;
        v.customer = row.CustomerID;
        v.number = clip(row.InvoiceNumber.view());
        v.job = clip(row.JobID.view());
        v.date = row.InvoiceDate;
    };
    // An id means something only together with the posted flag: the same number may stand in both
    // files for different invoices, so just the file the flag names is read.
    if (v.posted) {
        Alias<ARINV> i(s);
        i.InvoiceID = v.id;
        if (get(i, ARI::KEYINVOICEID) == err::None)
            fill(static_cast<ARINV&>(i));
    } else {
        Alias<ARINVB> i(s);
        i.InvoiceID = v.id;
        if (get(i, ARIB::KEYINVOICEID) == err::None)
            fill(static_cast<ARINVB&>(i));
    }
    return v;
}

std::string customerName(Session& s, ULong customer)
{
    Alias<ARCUST> c(s);
    c.CUSTOMERID = customer;
    return get(c, ARC::KEYCUSTOMERID) == err::None ? clip(c.CUSTOMERNAME.view()) : std::string();
}

// A preferred name takes the place of first name, middle name and suffix together. The parts are
// joined at their padded width so that they compare column by column.
std::string sortName(const PREMP& e)
{
    if (!clip(e.PreferredName.view()).empty())
        return e.LastName.padded() + e.PreferredName.padded();
    return e.LastName.padded() + e.FirstName.padded() + e.Middle.padded() + e.Suffix.padded();
}

// The employee's lines of one run of gatherCommissions, found by invoice kind, invoice and employee.
class Gathering {
public:
    // The session, options, employee and vector are held by reference and must outlive the
    // gathering.
    Gathering(Session& s, const CommissionOptions& o, const PREMP& e, std::vector<CommissionLine>& lines)
        : s_(s), o_(o), e_(e), lines_(lines)
    {
    }

    // The line of the commission row's invoice, made from the row when there is none; nothing when the
    // invoice lies outside the selected invoice dates.
    CommissionLine* take(const ARINVC& c, bool* made)
    {
        *made = false;
        // A line found here passed the invoice date test when it was made, so the invoice isn't
        // read or tested again.
        if (auto* line = find(c))
            return line;
        const Invoice v = invoiceOf(s_, c);
        // A refused invoice leaves no entry in the index, so a later row of the same invoice comes
        // back here and is refused again.
        if (o_.invoiceDatesSelected() && !o_.inInvoiceDates(v.date))
            return nullptr;
        CommissionLine l;
        // Exactly one of the two invoice ids is set below, by the posted flag; the other keeps its
        // 0, which is how a reader of the line tells the two kinds apart.
        l.CQARICID = c.CommissionID;
        (v.posted ? l.CQINVOICEID : l.CQINVOICEIDB) = v.id;
        l.CQEMPID = e_.EmployeeID;
        l.CQSORTNAME = sortName(e_);
        l.CQEMPLOYEENAME = cutTo(clip(e_.FullName.view()) + " (" + std::to_string(e_.EmployeeID) + ")", 30);
        if (v.found) {
            l.CQCUSTID = cutTo(std::to_string(v.customer), 5);
            l.CQCUSTNAME = customerName(s_, v.customer);
            l.CQINVOICENO = v.number;
            l.CQJOBID = v.job;
            l.CQINVOICEDATE = v.date;
        }
        // These three figures come from the row that made the line. Later rows of the same invoice
        // add to pending or paid but leave them as they are.
        l.CQCOMMISSIONABLE = c.COMMISSIONABLE;
        l.CQPERCENT = Decimal(c.COMMISSIONPERCENT).round(2);
        l.CQAMOUNT = c.COMMISSIONAMOUNT;
        // The size before the push is the position the new line is about to take: with 12 lines
        // already there from earlier employees, this one is entered as 12.
        index_[keyOf(c)] = lines_.size();
        lines_.push_back(std::move(l));
        *made = true;
        // The pointer is good until the next line is added, as the vector may then move its
        // elements. Callers use it at once and don't keep it.
        return &lines_.back();
    }
    CommissionLine* find(const ARINVC& c)
    {
        auto at = index_.find(keyOf(c));
        return at == index_.end() ? nullptr : &lines_[at->second];
    }

private:
    using Key = std::tuple<bool, ULong>;
    // The posted flag is part of the key, so posted invoice 70 and unposted invoice 70 stay two
    // lines.
    static Key keyOf(const ARINVC& c) { return {c.INVOICEPOSTED != 0, c.INVOICEID}; }

    Session& s_;
    const CommissionOptions& o_;
    const PREMP& e_;
    std::vector<CommissionLine>& lines_;
    // Holds positions, not pointers, because the vector moves as it grows. It starts empty for
    // each gathering, so another employee's line for the same invoice isn't found and each gets a
    // line of their own.
    std::map<Key, std::size_t> index_;
};

// The commission row a payment names; blank but for its id when it is not on file.
ARINVC commissionNumbered(Session& s, ULong id)
{
    Alias<ARINVC> c(s);
    c.CommissionID = id;
    if (id == 0 || get(c, ARIC::KEYCOMMISSIONID) != err::None) {
        ARINVC blank{};
        blank.CommissionID = id;
        return blank;
    }
    return c;
}

// The payments the distribution lines of one check made.
template <class F>
void eachPaymentOfCheck(Session& s, Long transId, F each)
{
    // The numbers are collected first, so the walk over the distribution lines has ended before
    // the payments are read.
    std::vector<ULong> details;
    eachRow(s, PRDET::KEYTRANSID, [&](const PRDETAIL& d) {
        // A line without a number of its own was paid by nothing.
        if (d.DETAILID != 0)
            details.push_back(d.DETAILID);
    }, transId);
    for (ULong detail : details)
        eachRow(s, ARICP::KEYPRDETAILID, [&](const ARINVCP& p) { each(p); }, detail);
}

} // namespace

std::string CommissionOptions::clipped(std::string_view v) { return upper(clip(v)); }

bool CommissionOptions::inPeriods(const Date& periodEnd) const
{
    return !periodsSelected() || within(periodEnd, d.CHECKDATEFROM, d.CHECKDATETO);
}

bool CommissionOptions::inInvoiceDates(const Date& invoiceDate) const
{
    return !invoiceDatesSelected() || within(invoiceDate, d.DATEFROM, d.DATETO);
}

CommissionOptions commissionOptions(const PRLIMITS& d)
{
    CommissionOptions o{d};
    // An example: 0, 0, 0 becomes 1, 1, 1, after which applyIncludes drops nothing, while 0, 0, 1
    // stays as it is and means paid commissions alone. The change is made in the copy, not in the
    // caller's definition.
    if (o.d.INCLUDEOTHER == 0 && o.d.INCLUDETAXDEFERRED == 0 && o.d.INCLUDEUNIONFRINGES == 0)
        o.d.INCLUDEOTHER = o.d.INCLUDETAXDEFERRED = o.d.INCLUDEUNIONFRINGES = 1;
    return o;
}

void openEnds(Session& s, CommissionOptions& o)
{
    // From ends need no such step: a blank one has day number 0, which the lower test of a range
    // lets every later date pass.
    const Date far = Date(s.clock().today().dayNumber() + std::int32_t(kOpenEndDays));
    if (o.periodsSelected() && o.d.CHECKDATETO.dayNumber() == 0)
        o.d.CHECKDATETO = far;
    if (o.invoiceDatesSelected() && o.d.DATETO.dayNumber() == 0)
        o.d.DATETO = far;
}

std::vector<std::string> commissionLimitLines(Session& s, const CommissionOptions& o)
{
    const PRLIMITS& d = o.d;
    auto day = [](const Date& v) { return clip(format(v, "@d01b")); };
    std::vector<std::string> lines{"Payroll > Reports > Commission Report", "Report Title: " + clip(d.ReportTitle.view())};
    if (d.PRINTINACTIVE == 1)
        lines.emplace_back("Print Inactive Employees");
    const bool range = d.SELECTEDEMPLOYEES == 1;
    if (CommissionOptions::clipped(d.PRINTORDER.view()) == "A") {
        lines.emplace_back("Sort by Employee Name");
        if (range)
            lines.push_back("Employees: " + clip(d.NameFrom.view()) + " TO " + clip(d.NameTo.view()));
    } else {
        lines.emplace_back("Sort by Employee ID");
        if (range)
            lines.push_back("Employees: " + std::to_string(d.EMPLOYEEFROM) + " TO " + std::to_string(d.EMPLOYEETO));
    }
    // The same condition keeps executives out in eachSelectedEmployee; change the two together, or
    // the printed line and the selection will disagree.
    if (executivesExcluded(s) || d.OTHERINCOME == 0)
        lines.emplace_back(kExecutivesExcluded);
    if (d.SELECTEDEMPLOYEES == 2) {
        std::string line = "Employees:";
        eachRow(s, LL::KEYLIMIT, [&](const LIMLIST& m) {
            const auto e = employeeNumbered(s, m.NumericValue);
            // The number is printed even when no such employee is on file. Two entries may read
            // "Employees: (12) Ann Lee. Jr (15) Bo Ray".
            line += " (" + std::to_string(m.NumericValue) + ") ";
            if (e) {
                line += clip(e->FirstName.view()) + " " + clip(e->LastName.view());
                if (!clip(e->Suffix.view()).empty())
                    line += ". " + clip(e->Suffix.view());
            }
        }, std::string(kLimitFile), d.LimitID, std::string("EmployeeID"));
        lines.push_back(cutListLine(line, true));
    }
    for (std::string& l : userDefinedLimitLines(s, d.LimitID))
        lines.push_back(std::move(l));
    if (o.periodsSelected())
        lines.push_back("Pay Period Ending Dates: " + day(d.CHECKDATEFROM) + " TO " + day(d.CHECKDATETO));
    if (o.invoiceDatesSelected())
        lines.push_back("Invoice Dates: " + day(d.DATEFROM) + " TO " + day(d.DATETO));
    if (o.includeUnpaid())
        lines.emplace_back("Includes Open (Unpaid) Commissions");
    if (o.includePending())
        lines.emplace_back("Includes Pending Commissions (selected for payment on unposted timesheets)");
    if (o.includePaid())
        lines.emplace_back("Includes Paid Commissions");
    // The cut takes lines from the end, so the include lines go first when user-defined lines are
    // many. Lines that begin adds come after this and aren't counted in the 14.
    if (lines.size() > 14)
        lines.resize(14);
    return lines;
}

void eachSelectedEmployee(Session& s, const CommissionOptions& o, const std::function<void(const PREMP&)>& each,
                          const std::function<bool()>& tick)
{
    const PRLIMITS& d = o.d;
    const bool range = d.SELECTEDEMPLOYEES == 1, list = d.SELECTEDEMPLOYEES == 2;
    // A To number of 0 means no upper end, so the walk runs up to the highest number an employee
    // can have.
    const int to = d.EMPLOYEETO == 0 ? kHighestEmployee : d.EMPLOYEETO;
    const bool userDefined = hasUserDefinedSelections(s, d.LimitID);
    std::string endKey;
    Alias<PREMP> e(s);
    // Without a range the key fields stay blank, and the walk starts from the beginning of the
    // chosen order.
    clear(e);
    if (o.byNumber()) {
        if (range)
            e.EmployeeID = d.EMPLOYEEFROM;
        setAt(e, PRE::KEYEMPLOYEEID);
    } else {
        if (range) {
            // In name order the range is still given by employee numbers, so the names of the two
            // employees are looked up to serve as bounds. A From employee not on file leaves the
            // start blank.
            if (auto from = employeeNumbered(s, d.EMPLOYEEFROM)) {
                e.LastName = from->LastName.view();
                e.FirstName = from->FirstName.view();
                e.Middle = from->Middle.view();
                e.Suffix = from->Suffix.view();
            }
            // A To employee not on file leaves a blank bound, past which every name lies.
            if (auto last = employeeNumbered(s, d.EMPLOYEETO))
                endKey = nameKey(*last);
        }
        setAt(e, PRE::KEYEMPLOYEENAME);
    }
    while (next(e) == err::None) {
        // Asked before any selection test, so employees who are then skipped count towards
        // progress and a cancel takes effect on them too.
        if (tick && !tick())
            return;
        // The rows come in the order of the bound, so the first one past it ends the walk instead
        // of being skipped.
        if (range && (o.byNumber() ? e.EmployeeID > to : nameKey(e) > endKey))
            return;
        const PREMP row = e;
        if (list && !inDefinitionList(s, d.LimitID, "EmployeeID", long(row.EmployeeID)))
            continue;
        // The user-defined test isn't given the employee, so the row is put in the buffer before
        // it is called.
        s.buffer<PREMP>() = row;
        if (userDefined && !USERDEFTEST(s, "PREmpUD", d.LimitID))
            continue;
        // In this walk LOCALTAX is a plain switch: at 1 it keeps the employees whose MAILINGLABEL
        // is set and has no bearing on tax.
        if (d.LOCALTAX == 1 && row.MAILINGLABEL == 0)
            continue;
        if (row.Executive == 1 && (executivesExcluded(s) || d.OTHERINCOME == 0))
            continue;
        if (row.Status == 0 && d.PRINTINACTIVE == 0)
            continue;
        // Put back once more, so that the callback finds this employee there whatever the tests
        // above did with the buffer.
        s.buffer<PREMP>() = row;
        each(row);
    }
}

void gatherCommissions(Session& s, const CommissionOptions& o, const PREMP& e, std::vector<CommissionLine>& lines)
{
    // One gathering serves the three passes, so their amounts meet on one line. With an amount of
    // 100, 25 pending and 40 paid, settle leaves 35 remaining.
    Gathering g(s, o, e, lines);

    // Pending: what the employee's unposted timesheets are paying now.
    std::vector<PRTIMHD> timesheets;
    eachRow(s, PRTH::KEYEMPLOYEEID, [&](const PRTIMHD& h) {
        if (o.inPeriods(h.ENDDATE))
            timesheets.push_back(h);
    }, e.EmployeeID);
    for (const PRTIMHD& h : timesheets) {
        std::vector<ARINVC> rows;
        eachRow(s, ARIC::KEYTIMHDID, [&](const ARINVC& c) {
            // A row with nothing to pay makes no line here; if it is still unpaid, the last pass
            // can pick it up.
            if (!c.AMOUNTTOPAY.isZero())
                rows.push_back(c);
        }, h.TimesheetID);
        for (const ARINVC& c : rows) {
            bool made = false;
            if (CommissionLine* l = g.take(c, &made)) {
                l->CQPENDING += c.AMOUNTTOPAY;
                l->settle();
            }
        }
    }

    // Paid: what the lines of the employee's posted checks paid. A void's reversal names the check it
    // turns round; its own lines paid nothing, so it takes back what that check's lines paid.
    std::vector<PRTRANS> checks;
    eachRow(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        if (!t.CommissionPay.isZero())
            checks.push_back(t);
    }, e.EmployeeID);
    for (const PRTRANS& t : checks) {
        // The period tested is that of the check returned here, so a reversal is in or out
        // together with the check it turns round, whatever its own date.
        const PRTRANS paying = selectionCheck(s, t);
        if (!o.inPeriods(paying.PeriodEndDate))
            continue;
        const bool reversal = paying.TransID != t.TransID;
        std::vector<ARINVCP> payments;
        eachPaymentOfCheck(s, paying.TransID, [&](const ARINVCP& p) { payments.push_back(p); });
        for (const ARINVCP& p : payments) {
            const ARINVC c = commissionNumbered(s, p.CommissionID);
            bool made = false;
            if (CommissionLine* l = g.take(c, &made)) {
                // If check 500 paid 80 and check 501 reverses it, 500 adds 80 and 501, reading the
                // payments of 500, takes 80 away: the line ends with 0 paid and the commission
                // open again.
                l->CQPAID += reversal ? -Decimal(p.AMOUNT) : Decimal(p.AMOUNT);
                l->settle();
            }
        }
    }

    // Open: the commissions not yet paid that no timesheet or check of the selection met.
    if (o.periodsSelected() && !o.includeUnpaid())
        return;
    std::vector<ARINVC> open;
    eachRow(s, ARIC::KEYEMPLOYEEID, [&](const ARINVC& c) {
        if (c.Paid == 0)
            open.push_back(c);
    }, ULong(e.EmployeeID));
    for (const ARINVC& c : open) {
        // This pass must come last. A commission whose invoice already has a line shows its open
        // part there as the remainder.
        if (g.find(c))
            continue;
        bool made = false;
        if (CommissionLine* l = g.take(c, &made))
            l->settle();
    }
}

void applyIncludes(const CommissionOptions& o, std::vector<CommissionLine>& lines)
{
    if (o.includeUnpaid() && o.includePending() && o.includePaid())
        return;
    // Going backwards keeps the positions still to be visited valid after an erase. Three lines
    // are visited as 2, 1, 0, and an empty vector ends the loop at once, before the unsigned index
    // could wrap.
    for (std::size_t i = lines.size(); i-- > 0;) {
        const CommissionLine& l = lines[i];
        // A line is dropped whole, not reduced: with unpaid left out, one with 40 paid and 60
        // remaining goes, its 40 included. A line whose three amounts are zero stays.
        if ((!o.includeUnpaid() && !l.CQREMAINING.isZero()) || (!o.includePending() && !l.CQPENDING.isZero()) ||
            (!o.includePaid() && !l.CQPAID.isZero()))
            lines.erase(lines.begin() + long(i));
    }
}

CommissionPages::CommissionPages(Session& s, std::string title)
    : s_(s), r_(report::Paper::letter(), report::Rect{500, 500, 7500, 10000}), title_(std::move(title))
{
    r_.defaultFont = report::Font{"Arial Narrow", 8};
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    company_ = next(sys) == err::None ? clip(sys.COMPANYNAME.view()) : std::string();
}

void CommissionPages::run(const std::string& procedure, const std::string& pdfName,
                          const std::function<void(report::ReportFrame&)>& work)
{
    // The folder is clipped before the join, or its trailing blanks would end up in the middle of
    // the path.
    s_.PDFFILENAME = (std::filesystem::path(clip(s_.DATAPATH)) / pdfName).string();
    runDefinition(s_, r_,
                  {.title = title_.empty() ? procedure : title_,   // the report as its header names it
                   .askPreview = false,
                   .preview = definitionPrinting(s_).PRINTPREVIEW != 0,
                   .emptyCheck = [this] { return static_cast<long long>(records<PREMP>(s_)); }},
                  work);
}

void CommissionPages::begin(report::ReportFrame& f, const std::vector<std::string>& heading,
                            const std::vector<std::string>& more)
{
    // Read from the buffer here and not in the constructor, so the definition must already be in
    // the PRLIMITS buffer when the work calls begin.
    o_ = commissionOptions(s_.buffer<PRLIMITS>());
    if (clip(o_.d.ORIENTATION.view()) == "L")
        report::turnToLandscape(r_);
    auto& rx = report::reportState(s_).RXQUEUE;
    rx.clear();
    rx.push_back(company_);
    rx.push_back(title_);
    rx.emplace_back();
    rx.insert(rx.end(), heading.begin(), heading.end());
    auto limits = commissionLimitLines(s_, o_);
    limits.insert(limits.end(), more.begin(), more.end());
    report::setLimitLines(s_, limits);
    // Must follow the parameter lines above, which would otherwise print a date 1000 days ahead
    // where the user left the end open.
    openEnds(s_, o_);
    f.expect(records<PREMP>(s_));
}

int CommissionPages::headerTitles(report::Band& header)
{
    using report::Align;
    using report::Rect;
    const int width = 7500, line = 167;
    header.box(Rect{0, 0, width, 560}, std::nullopt, false).name = "?HEADERSHADING";
    header.text("?COMPANYNAME", Rect{0, 20, width - 1600, 250}, company_).font.size = 12;
    header.text("?REPORTTITLE", Rect{0, 270, width - 1600, 250}, title_).font.size = 12;
    // Date and time fill 6000 to 7500, while the titles stop at 5900, so a long title can't run
    // into them. The 580 returned is 20 below the shaded box.
    header.text("?REPORTRUNDATE", Rect{width - 1500, 20, 1500, line}, format(s_.clock().today(), "@d1"), Align::Right);
    header.text("?REPORTRUNTIME", Rect{width - 1500, 20 + line, 1500, line}, format(s_.clock().clock(), "@t3"), Align::Right);
    return 580;
}

void CommissionPages::printBand(report::ReportFrame& f, std::string_view name, std::vector<std::string> cells)
{
    auto& band = r_[name];
    // The band object is used again for each row, so a bar left from the row before has to be
    // cleared first.
    band.background.reset();
    if (o_.d.COLORBARS != 0)
        report::readabilityBar(band, bar_, o_.d.BarColor);
    f.print(band);
    f.exportLine(cells);
}

// This picture has no blank-when-zero mark, so a zero is exported as 0.00, and trimming removes
// the fill up to the picture's width.
std::string amountText(const Decimal& v) { return trim(format(v, "@n-15.2")); }
std::string dateText(const Date& d) { return trim(format(d, "@d01b")); }

} // namespace tespr::commissionreport
