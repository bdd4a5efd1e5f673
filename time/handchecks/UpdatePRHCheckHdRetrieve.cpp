// Retrieve: the employee's standard deductions as deduction lines of the check, by each deduction's method,
// within its yearly limit or remaining balance. Hours for a per-hour deduction come from the check's
// distribution lines, or from the user when they have none.
#include "time/handchecks/HandCheckForm.h"

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "time/lines/TimesheetLines.h"

namespace tespr {

namespace {

constexpr int standardRatePlaces = 10;   // REAL rates are taken to 10 places, as the line rates are

// Adds regular, overtime and premium hours over every line of the check, whatever its RecordType.
// A zero result is the caller's signal to get the hours from GETTOTALHOURS instead.
Decimal checkHours(Session& s, Long timesheetId)
{
    Decimal hours;
    for (auto& l : checkLines(s, timesheetId))
        hours += l.REGHOURS.value() + l.OVTHOURS.value() + l.PREMIUMHOURS.value();
    return hours;
}

} // namespace

// Walks the employee's PREMPD rows and adds one PRHCKDET row for each that passes the rate,
// duplicate and limit tests. Each add stands alone: a failed one is reported and the loop goes on,
// so the earlier rows remain.
void retrieveStandardDeductions(HandCheckForm& f)
{
    Session& s = f.s;
    PRTIMHD& PRTH = f.PRTH;
    if (PRTH.EmployeeID == 0) {
        message(s, "Please select an employee first.", "No Employee Selected", Icon::Information);
        return;
    }
    if (!ask(s,
             "This process will retrieve standard deductions from| employee setup and place them in the list box.  "
             "Is |this what you wish to do?",
             "Confirm Retrieve Standard Deductions"))
        return;
    const Long id = Long(PRTH.TimesheetID);
    // What the check already has; rows added now are not looked for again.
    std::vector<std::pair<UShort, std::string>> listed;
    for (auto& r : checkDeductionRows(s, id))
        listed.emplace_back(r.DEDNUMBER, r.DESCRIPTION.str());

    // The year is that of today's date, not of the check date, and it selects both year-to-date
    // records below.
    const int year = s.clock().today().year();
    Alias<PRPRIOR> prior(s);
    prior.EmployeeID = PRTH.EmployeeID;
    prior.EarningsYear = static_cast<UShort>(year);
    if (get(prior, PRP::KEYEMPLOYEEYEAR) != err::None)
        clear(prior);
    const UShort employee = PRTH.EmployeeID;
    // The standing deductions are read into a list before the loop, so the questions and lookups
    // made for one cannot disturb the reading of the next.
    const auto standing = rowsFrom<PREMPD>(
        s, PRED::KEYEMPLOYEEID, [employee](PREMPD& d) { d.EmployeeID = employee; },
        [employee](const PREMPD& d) { return d.EmployeeID == employee; });

    // Stays unset until the first per-hour deduction needs it. Later ones reuse the value, so the
    // user is asked for hours at most once per retrieval.
    std::optional<Decimal> hours;
    for (const PREMPD& d : standing) {
        if (d.RATE == 0)
            continue;
        Alias<PRPRIORD> priorDed(s);
        priorDed.EmployeeID = PRTH.EmployeeID;
        priorDed.DedNumber = Decimal(int(d.DedNumber));
        priorDed.EARNINGSYEAR = static_cast<UShort>(year);
        if (get(priorDed, PRPD::KEYEMPLOYEEDEDYEAR) != err::None)
            clear(priorDed);
        auto known = std::find_if(listed.begin(), listed.end(), [&d](auto& l) { return l.first == d.DedNumber; });
        if (known != listed.end() &&
            !ask(s,
                 "Deduction number " + std::to_string(d.DedNumber) + " (" + clip(known->second) +
                     ") has already been added |to the list, are you sure you wish to add it again?",
                 "Confirm Adding Deduction"))
            continue;
        Alias<PRDED> ded(s);
        ded.DEDNUMBER = d.DedNumber;
        // A standard deduction whose deduction is gone has no method to work by.
        if (get(ded, PRD::KEYDEDNUMBER) != err::None)
            continue;
        const std::string base = clip(ded.LIMITBASE.str());
        // Zero means no limit for the two yearly tests below, but for a balance deduction it means
        // nothing is left to collect.
        const Decimal limit = d.LIMIT.value();
        // A limit reached stops the deduction: "reached or above".
        if (base == "Gross" && !limit.isZero() && (prior.YTDFedGrossUser.value() - limit).sign() >= 0)
            continue;
        // With REDUCELIMIT set, LIMIT is the amount still owed, so it is compared with this
        // check's amount and not with the year's total. It is only read here, not reduced.
        const bool balance = base == "Deduction" && ded.REDUCELIMIT != 0;
        if (base == "Deduction" && !balance && !limit.isZero() && (priorDed.YEARUSER.value() - limit).sign() >= 0)
            continue;
        if (balance && limit.isZero())
            continue;

        const Decimal rate = Decimal::fromDouble(d.RATE, standardRatePlaces);
        const DeductionMethod method = deductionMethod(ded);
        Decimal amount;
        if (method == DeductionMethod::FlatAmount) {
            amount = rate;
        } else if (method == DeductionMethod::PercentOfNet) {
            // The rate is a percentage: 5 on a net of 800.00 gives 5 * 800 / 100 = 40.00.
            amount = rate * PRTH.NETPAY.value() / Decimal(100);
        } else if (method == DeductionMethod::PercentOfGross) {
            // The totals are worked out again first because DISTTOTAL is read from the form on the
            // next line.
            showHandCheckTotals(f);
            amount = rate * f.DISTTOTAL / Decimal(100);
        } else if (method == DeductionMethod::AmountPerHour) {
            if (!hours) {
                auto& module = timesheetModule(s);
                // TOTALHOURS is shared with the called procedure: it goes in as zero and is read
                // back afterwards as the user's answer.
                module.TOTALHOURS = checkHours(s, id);
                if (module.TOTALHOURS.isZero())
                    callProcedure(s, "GETTOTALHOURS@F");
                hours = module.TOTALHOURS;
            }
            amount = rate * *hours;
        }
        // Rounded to cents before the cap, so the stored amount cannot exceed the balance: 45.505
        // against a balance of 30.00 is stored as 30.00.
        amount = amount.round(2);
        if (balance && (amount - limit).sign() > 0)
            amount = limit;

        Alias<PRHCKDET> row(s);
        clear(row);
        row.TIMESHEETID = id;
        row.EmployeeID = PRTH.EmployeeID;
        row.DESCRIPTION = std::string(utf8Left(ded.DESCRIPTION.str(), 25));
        row.AMOUNT = amount;
        row.DEDNUMBER = d.DedNumber;
        if (add(row) != err::None)
            message(s, errorText(s) + " Inserting PRHCkDet", "", Icon::Exclamation);
    }
    // Both lists are read again before the totals, so the window shows the rows just added.
    f.deductions->refresh();
    f.distribution->refresh();
    showHandCheckTotals(f);
}

} // namespace tespr
