// The checks the proof listing shows before a posting: its error lines, the employee summary with the
// regular-hours test (hours posting will convert to overtime), the active employees it leaves out, and the
// standard deductions posting is expected to take from each timesheet.
#include <algorithm>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesmisc/Tesmisc.h"
#include "time/batches/ProofListing.h"

namespace tespr::proof {

using report::Align;
using report::BandKind;

namespace {

// Leading blanks are dropped by left before the test, which is case-sensitive and looks only at
// the start of the text, so longer descriptions that begin with the word match too.
bool startsWithDeduction(const std::string& description)
{
    return left(description).starts_with("Deduction");
}

} // namespace

// The bands built here hold callbacks that capture this object, so it must stay at the same
// address and outlive every print of the report. addError and grow gather data while the listing
// runs, printDeductions prints for one employee at a time, and printEnd puts out what was
// gathered.
ProofChecks::ProofChecks(Session& s, report::Report& r, const RunSettings& settings)
    : s_(s), report_(r), settings_(settings)
{
    buildBands(r);
}

// Nothing is printed here. The text callbacks read the members at print time, so a caller sets
// members such as errLine_, sq_ or dedId_ first and then prints the band.
void ProofChecks::buildBands(report::Report& r)
{
    auto& err = r.addBand("ERRLINE", BandKind::Detail, kRow);
    err.text("?ERRSTRING", {0, 0, 10000, kRow}, [this] { return errLine_; });

    // A band of no height whose sole effect is the page break before it.
    auto& page = r.addBand("PAGE", BandKind::Detail, 0);
    page.pageBefore = true;

    // Name, number, regular, overtime, (premium), gross: the premium variants squeeze one more column in.
    auto summaryColumns = [this](report::Band& b, bool head, bool prem) {
        // Heading and detail bands take their positions from the same numbers, so figures stay
        // under their captions. With premium the hour columns start at 2750, 3350 and 3950, each
        // 550 wide with a gap of 50, and gross starts at 4550; without it the gaps grow to 150.
        const int reg = prem ? 2750 : 2900, ovt = prem ? 3350 : 3600, pre = 3950, gross = prem ? 4550 : 4300;
        const int w = 550;
        if (head) {
            b.text("?HeadName", {0, 0, 2000, kRow}, std::string("Name"));
            b.text("?HeadNumber", {2050, 0, 600, kRow}, std::string("Number"), Align::Right);
            b.text("?HeadRegular", {reg, 0, w, kRow}, std::string("Regular"), Align::Right);
            b.text("?HeadOvertime", {ovt, 0, w, kRow}, std::string("Overtime"), Align::Right);
            if (prem)
                b.text("?HeadPremium", {pre, 0, w, kRow}, std::string("Premium"), Align::Right);
            b.text("?HeadGross", {gross, 0, 650, kRow}, std::string("Gross"), Align::Right);
            b.line(0, kRow + 10, kHalf - 150, kRow + 10);
            return;
        }
        b.text("?SQ:EMPNAME", {0, 0, 2000, kRow}, [this] { return sq_.EMPNAME; });
        b.text("?SQ:EMPNUMBER", {2050, 0, 600, kRow}, [this] { return std::to_string(sq_.EMPNUMBER); }, Align::Right);
        b.text("?SQ:REGHOURS", {reg, 0, w, kRow}, [this] { return format(sq_.REGHOURS, "@n-10.2"); }, Align::Right);
        b.text("?SQ:OVTHOURS", {ovt, 0, w, kRow}, [this] { return format(sq_.OVTHOURS, "@n-10.2"); }, Align::Right);
        if (prem)
            b.text("?SQ:PREMHOURS", {pre, 0, w, kRow}, [this] { return format(sq_.PREMHOURS, "@n-10.2"); },
                   Align::Right);
        // With hideAmounts set the gross column stays blank while the hours still print.
        b.text("?SQ:GROSSPAY", {gross, 0, 650, kRow}, [this] {
            return settings_.hideAmounts ? std::string() : format(sq_.GROSSPAY, "@n-13.2");
        }, Align::Right);
    };
    // Both variants are always built; printEnd picks one by adding the same PREM suffix to the
    // band names, so the two places must agree on it.
    for (bool prem : {false, true}) {
        const std::string suffix = prem ? "PREM" : "";
        auto& head = r.addBand("SUMMARYHEAD" + suffix, BandKind::Detail, kRow + 60);
        // Half the page width leaves room for two employees side by side, which is why printEnd
        // prints this heading twice.
        head.width = kHalf;
        summaryColumns(head, true, prem);
        auto& detail = r.addBand("SUMMARYDETAIL" + suffix, BandKind::Detail, kRow);
        detail.width = kHalf;
        summaryColumns(detail, false, prem);
    }

    auto& bullet = r.addBand("BULLET", BandKind::Detail, 2 * kRow + 40);
    bullet.text("?NoteCaption", {0, 0, 600, kRow}, std::string("* Note:"));
    bullet.text("?LINEONE", {650, 0, 9000, kRow}, [this] { return lineOne_; });
    bullet.text("?LINETWO", {650, kRow, 9000, kRow}, [this] { return lineTwo_; });
    // The pointer is kept for printEnd, which places this band by position. More bands are added
    // below, so it relies on the report not moving its bands when it grows.
    bullet_ = &bullet;

    auto& missingHead = r.addBand("MISSINGEMPLOYEEHEADER", BandKind::Detail, kRow + 120);
    missingHead.text("?MissingCaption", {0, 60, 6000, kRow}, std::string("Active Employees Not Included In This Proof Listing"));
    missingHead.line(0, kRow + 70, 4000, kRow + 70);
    auto& missing = r.addBand("MISSINGEMPLOYEEDETAIL", BandKind::Detail, kRow);
    missing.text("?PRE:FullName", {0, 0, 5000, kRow}, [this] { return missingName_; });

    auto& dedHead = r.addBand("DEDUCTIONHEAD", BandKind::Detail, 2 * kRow + 40);
    dedHead.text("?DeductionCaption", {0, 0, 4000, kRow}, std::string("Anticipated Standard Deductions"));
    // The second pass repeats the captions one half page to the right, with a 2 at the end of each
    // control name. printDeductions looks these names up to hide the right half, so a renamed
    // control must be changed there as well.
    for (int half = 0; half < 2; ++half) {
        const int x = half * kHalf;
        const std::string side = half ? "2" : "";
        dedHead.text("?DedID" + side, {x, kRow, 350, kRow}, std::string("ID"), Align::Right);
        dedHead.text("?DedDescription" + side, {x + 450, kRow, 1400, kRow}, std::string("Description"));
        dedHead.text("?DedAbbrev" + side, {x + 1900, kRow, 600, kRow}, std::string("Abbrev."));
        dedHead.text("?DedCalculation" + side, {x + 2550, kRow, 2400, kRow}, std::string("Deduction Calculation"));
        dedHead.line(x, 2 * kRow + 20, x + kHalf - 200, 2 * kRow + 20).name = "?DedRule" + side;
    }
    deductionHead_ = &dedHead;
    auto& ded = r.addBand("DEDUCTIONDETAIL", BandKind::Detail, kRow);
    // The offsets below match those of the left half of the heading, and the half width lets a
    // second deduction print beside the first.
    ded.width = kHalf;
    ded.text("?PRED:DedNumber", {0, 0, 350, kRow}, [this] { return dedId_; }, Align::Right);
    ded.text("?PRED:DEDDESCRIPTION", {450, 0, 1400, kRow}, [this] { return dedDescription_; });
    ded.text("?PRED:ABBREVIATION", {1900, 0, 600, kRow}, [this] { return dedAbbreviation_; });
    ded.text("?DEDUCTIONCALCULATION", {2550, 0, 2400, kRow}, [this] { return dedCalculation_; });
}

// Keeps errors_ sorted and free of duplicates: adding B, A and B again leaves A, B. The text is
// cut before the search, so two messages that differ only after 200 characters count as one.
void ProofChecks::addError(const std::string& text)
{
    const std::string line = cutTo(text, 200);
    auto at = std::lower_bound(errors_.begin(), errors_.end(), line);
    if (at == errors_.end() || *at != line)
        errors_.insert(at, line);
}

void ProofChecks::grow(const TimesheetEntry& entry, const LineEntry& line)
{
    // Found by its place, not by a search of the summary: a listing of many employees stays linear.
    auto [at, added] = summaryAt_.try_emplace(entry.EMPLOYEEID, summary_.size());
    // The place stored for a new employee is the size of the summary before the push below, which
    // is the index the new entry gets. Names and pay periods come from the employee's first line;
    // later lines only add to the totals.
    if (added) {
        SummaryEntry e;
        e.EMPNUMBER = entry.EMPLOYEEID;
        // This is the sort key for print order E; EMPNAME is the name that gets printed.
        e.LASTNAMEFIRST = cutTo(clip(entry.LASTNAME) + clip(entry.FIRSTNAME) + clip(entry.MIDDLE), 50);
        e.EMPNAME = cutTo(entry.FULLNAME, 30);
        e.PAYPERIODS = entry.PAYPERIODS;
        summary_.push_back(std::move(e));
    }
    // Taken only after the push, because growing the summary can move its entries and leave an
    // earlier pointer dangling.
    SummaryEntry* it = &summary_[at->second];
    it->REGHOURS += line.REGHOURS;
    it->OVTHOURS += line.OVTHOURS;
    it->PREMHOURS += line.PREMIUMHOURS;
    // A deduction line still counts towards the hours above but not towards gross pay.
    if (!startsWithDeduction(line.ACCOUNTTYPE))
        it->GROSSPAY += line.GROSSPAY;
}

// Amounts go through the currency formatting and percentages are written as plain numbers. A
// method not listed here gives an empty text, so the column prints blank.
std::string ProofChecks::deductionCalculation(DeductionMethod method, double rate) const
{
    const Decimal r = Decimal::fromDouble(rate);
    switch (method) {
    case DeductionMethod::FlatAmount: return "Flat Amount of " + clip(EDITCURRENCY(r, "Amount", ""));
    case DeductionMethod::PercentOfGross: return plain(rate) + " Percent of Gross";
    case DeductionMethod::PercentOfNet: return plain(rate) + " Percent of Net";
    case DeductionMethod::AmountPerHour: return clip(EDITCURRENCY(r, "Amount", "")) + " Per Hour";
    default: return {};
    }
}

// Collects the employee's deductions with a rate other than zero, drops accruals and those whose
// limit is reached, and prints the rest under a heading.
void ProofChecks::printDeductions(report::ReportFrame& f, std::uint16_t employee)
{
    std::vector<PREMPD> rows;
    for (auto& d : walk(s_, PRED::KEYEMPLOYEEDED).where(&PREMPD::EmployeeID, Condition::Eq, employee))
        if (d.RATE != 0)
            rows.push_back(d);
    // With fewer than two rows the right half can never fill, so its captions and rule are hidden
    // for this employee.
    const bool oneSide = rows.size() < 2;
    for (const char* use : {"?DedID2", "?DedDescription2", "?DedAbbrev2", "?DedCalculation2", "?DedRule2"})
        if (auto* c = deductionHead_->control(use))
            c->hidden = oneSide;

    // Year-to-date figures are looked up for the year of the run date. An employee or deduction
    // without a record for that year counts as zero so far.
    const auto year = static_cast<std::uint16_t>(settings_.runDate.year());
    Alias<PRPRIOR> prior(s_);
    prior.EmployeeID = employee;
    prior.EarningsYear = year;
    const Decimal yearGross = get(prior, PRP::KEYEMPLOYEEYEAR) == err::None ? Decimal(prior.YTDFedGrossUser) : Decimal();

    bool headed = false;
    for (const PREMPD& d : rows) {
        Alias<PRDED> def(s_);
        def.DEDNUMBER = d.DedNumber;
        const bool defined = get(def, PRD::KEYDEDNUMBER) == err::None;
        // A deduction without a definition is not skipped: it gets no limit test and prints with
        // an empty calculation.
        if (defined && def.ACCRUAL)
            continue;
        Alias<PRPRIORD> priorDed(s_);
        priorDed.EmployeeID = employee;
        priorDed.DedNumber = Decimal(d.DedNumber);
        priorDed.EARNINGSYEAR = year;
        const Decimal deducted =
            get(priorDed, PRPD::KEYEMPLOYEEDEDYEAR) == err::None ? Decimal(priorDed.YEARUSER) : Decimal();
        const Decimal limit = d.LIMIT;
        const std::string base = defined ? clip(def.LIMITBASE.view()) : std::string();
        // The limit is reached: no more is deducted this year.
        if (base == "Deduction") {
            // With REDUCELIMIT 0 the limit is a fixed ceiling and zero means no ceiling: at a
            // limit of 500, a deducted total of 500 drops the row and 499.99 keeps it. With
            // REDUCELIMIT 1 a zero limit means the opposite, that nothing is left to deduct.
            if (def.REDUCELIMIT == 0 && !limit.isZero() && deducted >= limit)
                continue;
            if (def.REDUCELIMIT == 1 && limit.isZero())
                continue;
        } else if (base.starts_with("Gross") && !limit.isZero() && yearGross >= limit) {
            continue;
        }
        // The heading waits for the first row that passes the tests, so an employee with none gets
        // no heading.
        if (!headed) {
            f.print(*deductionHead_);
            headed = true;
        }
        dedId_ = std::to_string(d.DedNumber);
        dedDescription_ = clip(d.DEDDESCRIPTION.view());
        dedAbbreviation_ = clip(d.ABBREVIATION.view());
        dedCalculation_ = cutTo(deductionCalculation(defined ? deductionMethod(def) : DeductionMethod::None, d.RATE), 30);
        f.print("DEDUCTIONDETAIL");
    }
    // The heading band is shared by all employees, so the right half is shown again for the next
    // one.
    for (const char* use : {"?DedID2", "?DedDescription2", "?DedAbbrev2", "?DedCalculation2", "?DedRule2"})
        if (auto* c = deductionHead_->control(use))
            c->hidden = false;
    f.print("SPACE");
}

// Prints errors, then the summary, then the missing employees. It belongs after the last call of
// grow: the index is cleared here, so a later line would start a second entry for an employee
// already in the summary.
void ProofChecks::printEnd(report::ReportFrame& f)
{
    for (const auto& e : errors_) {
        errLine_ = e;
        f.print("ERRLINE");
    }

    if (!summary_.empty()) {
        f.print("PAGE");
        const std::string suffix = settings_.premium ? "PREM" : "";
        f.print("SUMMARYHEAD" + suffix);
        f.print("SUMMARYHEAD" + suffix);
        summaryAt_.clear();   // the sort below moves the entries
        // Employees with equal names keep the order in which they were first gathered.
        if (settings_.printOrder == 'E')
            std::stable_sort(summary_.begin(), summary_.end(),
                             [](const auto& a, const auto& b) { return a.LASTNAMEFIRST < b.LASTNAMEFIRST; });
        else
            std::stable_sort(summary_.begin(), summary_.end(),
                             [](const auto& a, const auto& b) { return a.EMPNUMBER < b.EMPNUMBER; });
        const int L = settings_.regularHourLimit;
        Decimal toConvert = Decimal().rescale(2);
        bool armed = false;
        for (const auto& e : summary_) {
            // The callbacks read this copy, so the star added below marks the printed line and
            // leaves the summary entry as it was.
            sq_ = e;
            // No pay periods: no period to hold the weekly limit to, so the employee is not tested.
            if (auto limit = periodHourLimit(L, e.PAYPERIODS); limit && e.REGHOURS > *limit) {
                // With a period limit of 80, an employee at 86.50 regular hours adds 6.50, while
                // one at exactly 80 adds nothing and gets no star.
                toConvert = (toConvert + (e.REGHOURS - *limit)).rescale(2);
                // The star and blank take two of the 30 characters, so a name that fills the
                // column loses its last two.
                sq_.EMPNAME = cutTo("* " + clip(e.EMPNAME), 30);
                armed = true;
            }
            f.print("SUMMARYDETAIL" + suffix);
        }
        lineOne_ = "Limit for regular hours in the System Setup is set for " + std::to_string(L) + " hours/week.";
        lineTwo_ = clip(left(format(toConvert, "@n-15.2"))) + " hours will be converted to overtime during posting.";
        // The note explains the star, so it prints only when at least one employee has one.
        if (armed) {
            // Near the foot of the page, just above the page footer.
            const report::Band* footer = report_.firstOf(BandKind::PageFooter);
            f.printAt(*bullet_, report_.pageArea().height - (footer ? footer->height : 0) - bullet_->height);
        }
    }

    if (settings_.missingEmployees) {
        bool headed = false;
        const bool seesExecutives = userRights(s_).EXECPR != 0;
        for (auto& e : walk(s_, PRE::KEYEMPLOYEENAME)) {
            // listed_ must already hold the employees of the listing at this point, or they would
            // be reported as missing.
            if (e.Status == 0 || listed_.count(e.EmployeeID))
                continue;
            // Executives this user may not see were left out on purpose; their names stay out too.
            if (e.Executive == 1 && !seesExecutives)
                continue;
            if (!headed) {
                f.print("MISSINGEMPLOYEEHEADER");
                headed = true;
            }
            missingName_ = clip(e.FullName.view());
            f.print("MISSINGEMPLOYEEDETAIL");
        }
    }
}

} // namespace tespr::proof
