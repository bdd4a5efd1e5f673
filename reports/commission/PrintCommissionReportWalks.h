// What the commission report and the employee profitability report share: the definition's options as
// both read them, the employees it selects, its parameter lines, and the commission lines gathered for an
// employee from the unposted timesheets, the posted checks and the open commissions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/report/Frame.h"
#include "platform/report/Report.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"

namespace tespr {
class Session;
}

namespace tespr::commissionreport {

// The definition with the run's changes, which are never stored: with no include option set all three
// are, and an open end of a selected date range is today + 1000 days.
struct CommissionOptions {
    PRLIMITS d{};
    bool includeUnpaid() const { return d.INCLUDEOTHER != 0; }
    bool includePending() const { return d.INCLUDETAXDEFERRED != 0; }
    bool includePaid() const { return d.INCLUDEUNIONFRINGES != 0; }
    bool periodsSelected() const { return d.SELECTEDCHECKDATES == 1; }
    bool invoiceDatesSelected() const { return d.SELECTEDDATES == 1; }
    bool byNumber() const { return clipped(d.PRINTORDER.view()) == "N"; }
    bool inPeriods(const Date& periodEnd) const;
    bool inInvoiceDates(const Date& invoiceDate) const;

    static std::string clipped(std::string_view v);
};
// The options of a run of `d`: the include defaults taken; the open ends still open (see openEnds).
CommissionOptions commissionOptions(const PRLIMITS& d);
// Closes the open ends of the selected date ranges (after the parameter lines show them as stored).
void openEnds(Session& s, CommissionOptions& o);

// The parameter lines of both reports, in their order; `title` ends the first line.
std::vector<std::string> commissionLimitLines(Session& s, const CommissionOptions& o);

// The employees the definition selects, in the walk's order (number or name), each handed to `each` with
// the employee in the PREMP buffer. `tick` is called for every employee read; false stops the walk.
void eachSelectedEmployee(Session& s, const CommissionOptions& o, const std::function<void(const PREMP&)>& each,
                          const std::function<bool()>& tick = {});

// One line per invoice and salesperson (the commission queue).
struct CommissionLine {
    ULong CQARICID = 0;
    ULong CQINVOICEID = 0;    // a posted invoice (ARINV); 0 for an unposted one
    ULong CQINVOICEIDB = 0;   // an unposted invoice (ARINVB); 0 for a posted one
    ULong CQEMPID = 0;
    std::string CQEMPLOYEENAME, CQCUSTID, CQCUSTNAME, CQINVOICENO, CQJOBID, CQSORTNAME;
    Decimal CQCOMMISSIONABLE, CQAMOUNT, CQPERCENT, CQPAID, CQPENDING, CQREMAINING;
    Date CQINVOICEDATE;

    void settle() { CQREMAINING = CQAMOUNT - (CQPAID + CQPENDING); }
};

// Adds the employee's commission lines to `lines`: pending amounts on unposted timesheets, amounts paid
// on posted checks (a void's reversal takes back what its voided check paid), and, unless pay periods are
// selected without Include Unpaid, the open commissions no walk met.
void gatherCommissions(Session& s, const CommissionOptions& o, const PREMP& e, std::vector<CommissionLine>& lines);

// Drops, from last to first, the lines carrying an amount of a kind not included.
void applyIncludes(const CommissionOptions& o, std::vector<CommissionLine>& lines);

// What both reports share of their pages and their run: a letter page in the design font, the company's
// name, the page header's titles, the band print with its readability bar and export line, and the run
// on the definitions frame with its heading lines and parameter lines.
class CommissionPages {
public:
    CommissionPages(Session& s, std::string title);

    // Runs `work` for the definition REPORTFILTER names, as GLO:PRINTPREVIEW says; the PDF is `pdfName` in
    // the data folder.
    void run(const std::string& procedure, const std::string& pdfName, const std::function<void(report::ReportFrame&)>& work);
    // The run's options, landscape turn, export heading and parameter lines (`more` after the definition's),
    // then the open date ends; the progress counts the employees.
    void begin(report::ReportFrame& f, const std::vector<std::string>& heading, const std::vector<std::string>& more = {});
    // The company name, the title and the run date and time across the top of a page header; its height.
    int headerTitles(report::Band& header);
    void printBand(report::ReportFrame& f, std::string_view name, std::vector<std::string> cells);

protected:
    Session& s_;
    report::Report r_;
    std::string title_, company_;
    CommissionOptions o_;
    int bar_ = 0;
};

// An amount as both reports print and export it: two decimals, thousands separators, leading minus,
// no blanks around it.
std::string amountText(const Decimal& v);
// A date as mm/dd/yy, empty when there is none.
std::string dateText(const Date& d);

} // namespace tespr::commissionreport
