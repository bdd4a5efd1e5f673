// The full employee listing's run as its sections see it: the definition being printed, the user's
// rights, the company's texts, the band printer and the export-line sink. The listing (PrintEmployeeList)
// fills one ListingRun per run and calls each section the definition switches on, for every employee it
// prints, in the listing's order.
//
// A section lays out its bands on run.report before the run starts (the layout functions below; the
// listing turns the report to landscape afterwards when the definition asks for it), and for each
// employee prints them through run.print and adds each band's export lines through run.exportLine right
// after it. Band controls may bind to the run's members: the run outlives the report's printing.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "reports/employee_lists/EmployeeListDefinition.h"

namespace tespr {
class Date;
class Session;
struct PREMP;
struct PRPRIOR;
namespace report {
class Band;
class Report;
} // namespace report
} // namespace tespr

namespace tespr::employeelists {

struct ListingRun {
    ListingRun(Session& s, report::Report& report) : s(s), report(report) {}

    Session& s;
    report::Report& report;
    // The page area's width the bands are laid out on (portrait; the landscape turn widens them).
    int width = 7500;

    // The run's copy of the definition, with a year of 0 and a quarter of 0 replaced (never written
    // back); set when the run reaches the definition's row.
    PRLIMITS definition{};
    int year = 0;
    int quarter = 1;

    // USR:VIEWWAGERATES of the user running the listing: without it no rate, salary, money figure, history
    // or note prints, and bank numbers show masked.
    bool viewWageRates = false;
    // The definition's choice, already narrowed for a user without the wage-rate right (a full number
    // then prints as its last four digits).
    SsnPrinting ssn = SsnPrinting::Full;

    // The company's accrual titles, each followed by " Accrual", and the accruals' heading
    // ("Vacation, Sick Pay, and Pension Accruals"); the bare titles for the "No ... Accrual Defined" text.
    std::string vacationTitle, sickTitle, pensionTitle;
    std::string vacationAccrual, sickAccrual, pensionAccrual, accrualsHeading;
    // The prompts of the employee user fields U1..U15, each followed by ":".
    std::array<std::string, 15> prompts{};

    // The printed employee's row of per-year figures for `year` (all zero when none is stored); set
    // before the employee's first section.
    const PRPRIOR* prior = nullptr;

    // Prints the named band below the last one.
    std::function<void(std::string_view band)> print;
    // Adds one tab-separated export line.
    std::function<void(const std::vector<std::string>& cells)> exportLine;
};

// The export line of the separator between employees (DETAILLINE).
inline constexpr std::string_view kListingSeparator = "____________________________________________________________";

// A Social Security number as the run prints it: "123-45-6789", blank, or "xxx-xx-6789". Zero prints blank.
std::string listingSsn(const ListingRun& run, std::uint64_t number);
// The same for a number held as text (a dependant's): its digits read as a number.
std::string listingSsn(const ListingRun& run, std::string_view digits);

// A date as the sections show and export it: month/day/two-digit year, blank for none.
std::string listingDate(Date d);
// A section's heading in bold with its rule under it, across `width`; answers the top of what follows.
int listingHeading(report::Band& band, const std::string& name, const std::string& text, int width);

// ---- The record sections (user fields, history, notes, accruals, tenure, documents, dependants,
// direct deposit) ----

// Adds every band of the record sections to run.report: DETAILUSERDEFINED, HISTORYTITLE, EMPHISTORY,
// NOTESTITLE, EMPNOTES, NOTESPACER, VACSICKPENTITLE, VACATION, SICKPAY, PENSION, NOVACSICKPEN, TENURE,
// EXPIRATIONHEADER, EXPIRATIONDETAIL, DEPENDENTHEADER, DEPENDENTDETAIL, DDHEADER, DDACCOUNTHEADER, DDDETAIL.
void layoutListingRecordSections(ListingRun& run);

// Each prints its section for one employee; the listing calls it only when the definition switches the
// section on. History and notes print nothing for a user without the wage-rate right.
void printListingUserFields(ListingRun& run, const PREMP& e);
void printListingEmploymentHistory(ListingRun& run, const PREMP& e);
void printListingNotes(ListingRun& run, const PREMP& e);
void printListingAccruals(ListingRun& run, const PREMP& e);
void printListingTenure(ListingRun& run, const PREMP& e);
void printListingDocuments(ListingRun& run, const PREMP& e);
void printListingDependants(ListingRun& run, const PREMP& e);
void printListingDirectDeposit(ListingRun& run, const PREMP& e);

// ---- The money sections (earnings and tax, deductions, states, localities, earnings history) and the
// grand totals ----

class ListingMoney {
public:
    // Adds the sections' bands to run.report.
    explicit ListingMoney(ListingRun& run);
    ~ListingMoney();
    ListingMoney(const ListingMoney&) = delete;
    ListingMoney& operator=(const ListingMoney&) = delete;

    // Reads the employee's figures of the run's year and quarter (tax state, first locality, the year
    // row, which run.prior then points to); for every printed employee, before its name band.
    void readEmployee(const PREMP& e);
    // Each prints its section when the user has the wage-rate right; the totals grow either way.
    void earnings(const PREMP& e);
    void deductions(const PREMP& e);
    void states(const PREMP& e);
    void localities(const PREMP& e);
    void earningsHistory(const PREMP& e);
    // After the walk: the totals of the switched-on sections, with the right and more than one employee.
    void grandTotals(std::size_t employeesListed);

private:
    struct Figures;
    ListingRun& run_;
    std::unique_ptr<Figures> f_;
};

} // namespace tespr::employeelists
