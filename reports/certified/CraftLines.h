// The figures of one printed craft line of the certified payroll report (one employee, one check, one
// craft in one job and week) and the writer interface through which the report hands every printed line
// to the export the definition chose (CSV, eCPR XML, TransXML). The report owns the walk and the figures;
// a writer only formats what it is handed, so the exported and the printed figures cannot part.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"

namespace tespr {

class Session;
struct PRLIMITS;
struct JCHEADER;
struct SYSTEMS;
struct PREMP;
struct PRCERT;
struct PRTRANS;
struct JCWAGE;

namespace certified {

// The layout of a run: the contractor's own report or Form WH-347.
enum class Layout { Contractor, WH347 };

// The job and week being printed, as every writer step sees it.
struct CertifiedWeek {
    const PRLIMITS& definition;
    const JCHEADER& job;            // the job's record as read for the run (payroll number as printed)
    const SYSTEMS& company;
    Layout layout = Layout::Contractor;
    std::array<Date, 7> dates{};    // day 1 (period end - 6) to day 7 (the period end, LOC:ENDDATE)
    std::uint16_t payrollNumber = 0; // the number printed for this week (a range of weeks counts up)
    bool work = false;              // some employee worked on the job in the week
    Date periodEnd() const { return dates[6]; }
};

// The figures of one printed craft line. Hours carry two decimals, rates four, fringe rates and money
// two. The check amounts (FICA, DEDUCTIONS, the WH-347 columns) are the line's as printed: a check split
// over several crafts shows its taxes on its first line only (`firstOfCheck`).
struct CraftFigures {
    Str<8> craftId;                 // CQ:CRAFTID
    std::string identification;     // the employee's identification text (15): the SSN, id or masked SSN
    bool firstOfCheck = true;

    std::array<Decimal, 7> DAY{}, DAYO{}, DAYP{};           // regular, overtime, premium hours per day
    Decimal CRAFTHOURS, CRAFTHOURSO, CRAFTHOURSP;
    Decimal RATEREG, RATEOVT, RATEPREM;                      // four decimals
    Decimal FRINGERATEREG, FRINGERATEOVT, FRINGERATEPREM;    // two decimals
    Decimal CRAFTGROSS;             // the line's gross: regular + overtime + premium + fringes + other pay
    Decimal CRAFTOTHER;             // other pay of the line (and the check's non-taxable pay on its first line)
    Decimal TRANSGROSS;             // the check's gross pay (WH-347: with its non-taxable pay)
    Decimal FICA;                   // Social Security + Medicare withheld, first line of a check only
    Decimal DEDUCTIONS;             // the check's other deductions, first line of a check only
    Decimal TOTALDEDUCTIONS;        // TRANSGROSS - net pay
    Decimal LOCALSDIAMT;            // local tax + SDI withheld
    std::string CHECKNUMBER;        // "CK# " + check number, blank without one
    // WH-347 columns.
    Decimal WITHHOLDING;            // LOC:WITHHOLDING: federal + state + local
    Decimal DEDUCTION3, DEDUCTION4; // LOC:DEDUCTION3, LOC:DEDUCTION4: the two deduction columns
    Decimal OTHERDEDUCTION;
    // The line's regular, overtime and premium gross and its fringe amounts (the fringe total as gathered
    // from the posted lines).
    Decimal grossRegular, grossOvertime, grossPremium;
    Decimal fringeRegular, fringeOvertime, fringePremium, fringeTotal;
    // TransXML's fringe rates of the line's fringe table (JDQ:HEALTWELLFARERATE ...).
    Decimal HEALTWELLFARERATE, VACATIONHOLIDAYRATE, APPRENTICESHIPFUNDRATE, PENSIONRATE;

    Decimal totalHours() const { return CRAFTHOURS + CRAFTHOURSO + CRAFTHOURSP; }
};

// One printed craft line: its figures and the records as they stand when it prints.
struct CraftLine : CraftFigures {
    const PREMP& employee;
    const PRCERT& craft;            // cleared with Description "Not Found" when the craft has no row
    const PRTRANS& check;
    const JCWAGE& wage;             // the job's wage row of the craft; cleared when there is none
};

// An export of the certified payroll. Every step answers 0 to go on; any other answer ends the run at
// once (no further pages, no preview, no statements). The report calls, in this order:
//   open                                   once, before the first job
//   for each job and week:
//     weekHeader                           when the week has work or no-work weeks are printed
//     employeesOpen, craftLine..., employeesClose   when the week has work
//     weekFooter                           under the header's condition
//   close                                  once, after the last job (also after a run that ended early)
// The report keeps the rules of when: a CSV writer gets craftLine for every printed line with gross of
// both layouts; an XML writer gets the week steps only for a job with a Project ID (the report lists the
// others once at the end of the run) and craftLine only on the contractor layout.
class CraftLineWriter {
public:
    virtual ~CraftLineWriter() = default;
    virtual int open(Session&) { return 0; }
    virtual int weekHeader(Session&, const CertifiedWeek&) { return 0; }
    virtual int employeesOpen(Session&, const CertifiedWeek&) { return 0; }
    virtual int craftLine(Session&, const CertifiedWeek&, const CraftLine&) = 0;
    virtual int employeesClose(Session&, const CertifiedWeek&) { return 0; }
    virtual int weekFooter(Session&, const CertifiedWeek&) { return 0; }
    virtual void close(Session&) {}
};

// The definition's export kind (PRLIM:MATERIAL): 1 CSV, 2 eCPR XML, 3 TransXML.
enum class ExportKind : int { None = 0, Csv = 1, Ecpr = 2, TransXml = 3 };

// Makes the writer of one run from the definition (as read for the run).
using CraftLineWriterMaker = std::function<std::unique_ptr<CraftLineWriter>(Session&, const PRLIMITS&)>;

// The writers known to the process, entered once when the certified procedures are registered.
void registerCraftLineWriter(ExportKind kind, CraftLineWriterMaker make);
// The writer of the definition's export kind for one run, or none (no export, or no writer entered).
// A session may put its own maker in place (tests: a writer that records what it was handed).
std::unique_ptr<CraftLineWriter> craftLineWriter(Session& s, const PRLIMITS& definition);
void setSessionCraftLineWriter(Session& s, CraftLineWriterMaker make);

} // namespace certified
} // namespace tespr
