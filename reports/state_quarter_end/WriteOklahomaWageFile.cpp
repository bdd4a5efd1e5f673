// The Oklahoma unemployment tax wage file: the employer record, one employee record per chosen employee
// with Oklahoma figures in the quarter, and the total record with the tax due and the employees working on
// the definition's day of each month. It follows the definition's employee selection, so a selection
// other than all is confirmed first: the state expects every employee.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/IcesaRecords.h"
#include "reports/state_quarter_end/StateFipsCodes.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

constexpr std::string_view oklahoma = "OK";

// The fiscal periods of the quarter's three months in the definition's year, from the ledger's periods
// (the latest first is the third month); none for a month the ledger has no period of.
std::array<std::optional<UShort>, 3> monthPeriods(Session& s, int year, int quarter)
{
    std::array<std::optional<UShort>, 3> months;
    int found = 0;
    Alias<GLFISCAL> f(s);
    set(f, GLF::KEYFISCALPERIODDOWN);
    while (found < 3 && next(f) == err::None) {
        if (f.StartDate == f.EndDate || f.Quarter != quarter || f.StartDate.year() != year)
            continue;
        months[std::size_t(2 - found++)] = f.FiscalPeriod;
    }
    return months;
}

// The days of a month on which a check's period must end for the employee to count as working: from the
// definition's day for the length of one of the employee's pay periods, at most to the 28th. Without pay
// periods on file the length is a week's.
std::pair<int, int> countDays(int firstDay, const Decimal& payPeriods)
{
    const long long periods = payPeriods.toInt();
    int last = periods > 0 ? int(365 / periods) + firstDay - 1 : firstDay + 6;
    if (last > 28)
        last = 28;
    if (last == 0)
        last = 1;
    return {firstDay, last};
}

// Whether the definition's employee selection takes the employee: a name range or a list.
bool selected(Session& s, const PRLIMITS& d, const PREMP& e)
{
    if (d.SELECTEDEMPLOYEES == 1) {
        const std::string name = upper(clip(e.LastName.view()) + ", " + clip(e.FirstName.view()) + " " + e.Middle.str());
        const std::string from = upper(d.NameFrom.str()), to = upper(d.NameTo.str());
        return name >= from && (to.empty() || name.substr(0, to.size()) <= to);
    }
    if (d.SELECTEDEMPLOYEES == 2)
        return exists(s, LL::KEYNUMERIC, Str<10>("PRLimits"), d.LimitID, Str<20>("EmployeeID"), Long(e.EmployeeID));
    return true;
}

// Whether a check has a posted line of Oklahoma.
bool paidInOklahoma(Session& s, Long transId)
{
    bool found = false;
    Alias<PRDETAIL> line(s);
    line.fileBuffer().columns = columnsOf(&PRDETAIL::TransID, &PRDETAIL::State);
    line.fileBuffer().prefix = {View<PRDETAIL>::fieldValue(transId)};
    set(line, PRDET::KEYTRANSID);
    while (!found && next(line) == err::None)
        found = equalNoCase(line.State.view(), oklahoma);
    return found;
}

struct OklahomaEmployee {
    PREMP who;
    Decimal gross, unemployment;
};

} // namespace

WageFileOutcome WriteOklahomaWageFile(Session& s, const WageFileRequest& r, WageFileErrorList& errors)
{
    errors.clear();
    const PRLIMITS& d = r.definition;
    const WageFileQuarter q = wageFileQuarter(d);
    if (refusedWageFile(s, r, "Oklahoma Wage File") || refusedQuarter(s, q.quarter))
        return WageFileOutcome::NotWritten;

    Alias<PRSTATE> state(s);
    state.StateID = oklahoma;
    if (get(state, PRS::KEYSTATEID) != err::None) {
        message(s, "Oklahoma (OK) is not in the state setup, so its unemployment rate is not known.|No file was "
                   "written.",
                "Oklahoma Wage File", Icon::Exclamation);
        return WageFileOutcome::NotWritten;
    }
    const Decimal rate = Decimal::fromDouble(state.UnempEmployerRate, 4);
    const long long rateDigits = (rate * Decimal(10000)).rescale(0).toInt();
    if (rate.sign() < 0 || rateDigits > 999999) {
        message(s, "The employer's unemployment rate of Oklahoma (" + plain(state.UnempEmployerRate) +
                       "%) does not fit the file's total record.|No file was written.",
                "Oklahoma Wage File", Icon::Exclamation);
        return WageFileOutcome::NotWritten;
    }
    if (d.SELECTEDEMPLOYEES != 0 &&
        message(s, "This definition selects employees, so the file will leave out every employee it does not "
                   "select, while the state expects all of them.|Write the file anyway?",
                "Oklahoma Wage File", Icon::Question, "&Yes|&No", 2) != 1)
        return WageFileOutcome::NotWritten;

    const auto periods = monthPeriods(s, q.year, q.quarter);
    std::array<long long, 3> working{};
    std::vector<OklahomaEmployee> employees;
    std::vector<std::uint16_t> ids;
    bool refused = false;
    // The gross is that charged to Oklahoma's unemployment, whichever state its days were worked in.
    const UnemploymentMoves moves(s, oklahoma, q.year);
    eachStateEmployee(s, oklahoma, q.year, [&](const PRPRIORS& figures) {
        Alias<PREMP> e(s);
        e.EmployeeID = figures.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None || !selected(s, d, e) || (e.Status == 0 && d.PRINTINACTIVE == 0))
            return true;

        // Working in a month: paid, in Oklahoma, in the month's period, for a period ending inside the count
        // days. A voided check and its reversal together paid nothing.
        const auto [firstDay, lastDay] = countDays(d.NONTAXDEDUCTIONS, e.PayPeriods);
        std::array<bool, 3> worked{};
        eachRow(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
            if (t.Paid == 0 || t.Voided != 0)
                return;
            for (std::size_t m = 0; m < 3; ++m)
                if (periods[m] && t.FPPaid == *periods[m] && !worked[m] && t.PeriodEndDate.day() >= firstDay &&
                    t.PeriodEndDate.day() <= lastDay && paidInOklahoma(s, t.TransID))
                    worked[m] = true;
        }, UShort(figures.EmployeeID));
        for (std::size_t m = 0; m < 3; ++m)
            working[m] += worked[m];

        const Decimal gross = unemploymentGross(figures, q.quarter, moves);
        const Decimal unemployment = quarterUnemploymentWages(figures, q.quarter);
        if (refusedNegative(s, e, "Oklahoma gross", gross) ||
            refusedNegative(s, e, "Oklahoma unemployment wages", unemployment)) {
            refused = true;
            return false;
        }
        if (!gross.isZero() || !unemployment.isZero()) {
            employees.push_back({static_cast<PREMP&>(e), gross, unemployment});
            ids.push_back(figures.EmployeeID);
        }
        return true;
    });
    if (refused || refusedForExecutives(s, ids))
        return WageFileOutcome::NotWritten;

    const SYSTEMS company = wageFileCompany(s);
    const std::string stateCode(fipsStateCode(oklahoma));
    const std::string account = r.stateAccount;
    const int lastMonth = 3 * q.quarter;

    WageFile file(s, r, errors, {.recordLength = IcesaRecord::length});
    const std::string ein = upper(withoutSeparators(company.FedTaxID.view()));
    const IcesaRecord employer = IcesaRecord("E")
                                     .number(2, 5, q.year).text(6, 14, ein)
                                     .text(24, 63, company.COMPANYNAME.str()).text(160, 160, "R").text(167, 170, "UTAX")
                                     .text(171, 172, stateCode).text(173, 187, account).number(188, 189, lastMonth)
                                     .text(190, 190, "1");
    file.add(employer.str(), employer.unfolded(), ein);
    Decimal totalGross, totalUnemployment;
    for (const OklahomaEmployee& e : employees) {
        totalGross += e.gross;
        totalUnemployment += e.unemployment;
        const std::string ssn = ssnDigits(e.who.SSN);
        checkSsn(errors, e.who.SSN, wageFileName(e.who), "Social Security Number [Position 2 through 10]", "S",
                 file.records());
        const IcesaRecord rec = IcesaRecord("S")
                                    .text(2, 10, ssn).text(11, 30, e.who.LastName.str())
                                    .text(31, 42, e.who.FirstName.str()).text(43, 43, utf8Left(e.who.Middle.view(), 1))
                                    .text(44, 45, stateCode).cents(64, 77, e.gross).cents(92, 105, e.unemployment)
                                    .text(143, 146, "UTAX").text(147, 161, account).number(215, 216, q.quarter)
                                    .number(217, 220, q.year);
        file.add(rec.str(), rec.unfolded(), ssn);
    }
    // The tax due is rounded to whole dollars and written in cents.
    const Decimal taxDue = div(totalUnemployment * rate, Decimal(100), 0);
    file.add(IcesaRecord("T")
                 .number(2, 8, static_cast<long long>(employees.size())).text(9, 12, "UTAX")
                 .cents(27, 40, totalGross).cents(55, 68, totalUnemployment).number(82, 87, rateDigits)
                 .cents(88, 100, taxDue).number(227, 233, working[0]).number(234, 240, working[1])
                 .number(241, 247, working[2])
                 .str());
    return file.deliver();
}

} // namespace tespr
