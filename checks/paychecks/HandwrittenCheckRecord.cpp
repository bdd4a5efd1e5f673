// The two single-record builds: one handwritten check entered but not posted, printed on check stock from
// its entered amounts and lines; and the alignment sample, fixed texts and figures that line the stock up.
#include "checks/paychecks/CheckBuilder.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

namespace tespr {

namespace {

constexpr std::size_t handwrittenLines = 5;

Decimal partEarnings(const Decimal& earnings, const Decimal& hours, double rate)
{
    // A line entered by hand may carry only hours and rate.
    if (!earnings.isZero() || hours.isZero())
        return earnings;
    return (hours * Decimal::fromDouble(rate, 3)).round(2);
}

void addHandwrittenLine(CheckWork& w, const PRTIMDET& line, const StubOptions& o)
{
    const Decimal hours[] = {line.REGHOURS, line.OVTHOURS, line.PREMIUMHOURS};
    const double rates[] = {line.REGRATE, line.OVTRATE, line.PREMIUMRATE};
    const Decimal earnings[] = {partEarnings(line.RegEarnings, hours[0], rates[0]),
                                partEarnings(line.OvtEarnings, hours[1], rates[1]),
                                partEarnings(line.PremiumEarnings, hours[2], rates[2])};
    if (o.stubLinesByJob) {
        const std::string job = clip(line.JobID.view());
        RateEntry* e = nullptr;
        for (auto& r : w.RQ)
            if (clip(r.JOBID) == job)
                e = &r;
        if (!e) {
            if (w.RQ.size() >= handwrittenLines)
                return;
            w.RQ.push_back({Decimal(), Decimal(), Decimal(), 0, job.empty() ? "Non-Job" : "Job " + job, job, 0});
            e = &w.RQ.back();
        }
        e->HOURS += hours[0] + hours[1] + hours[2];
        e->PAY += earnings[0] + earnings[1] + earnings[2];
        return;
    }
    static const char* titles[] = {"R", "O", "O"};
    for (int i = 0; i < 3; ++i) {
        if (hours[i].isZero())
            continue;
        const Decimal rate = Decimal::fromDouble(rates[i], 3);
        RateEntry* e = nullptr;
        for (auto& r : w.RQ)
            if (r.RATE == rate && r.TYPE == titles[i])
                e = &r;
        if (!e) {
            if (rate.isZero() || w.RQ.size() >= handwrittenLines)
                continue;
            w.RQ.push_back({Decimal(), rate, Decimal(), 0, titles[i], "", 0});
            e = &w.RQ.back();
        }
        e->HOURS += hours[i];
        e->PAY += earnings[i];
    }
}

} // namespace

int buildHandwrittenCheck(Session& s, CheckWork& w, const StubContext& c)
{
    auto& m = checkModule(s);
    w.DQ.clear();
    w.RQ.clear();

    // A check or employee that is gone prints nothing rather than whatever the buffers held.
    Alias<PRTIMHD> h(s);
    const Decimal id = val(s.GLOBALREPORTLIMIT);
    h.TimesheetID = static_cast<ULong>(id.toInt());
    if (id.sign() <= 0 || get(h, PRTH::KEYTIMESHEETID) != err::None) {
        message(s, "The handwritten check to print (entry " + clip(s.GLOBALREPORTLIMIT) +
                       ") is no longer on file.|Nothing was printed.",
                "Check Not Found", Icon::Exclamation);
        return 1;
    }
    Alias<PREMP> e(s);
    e.EmployeeID = h.EmployeeID;
    if (get(e, PRE::KEYEMPLOYEEID) != err::None) {
        message(s, "The employee of handwritten check " + clip(h.CheckNo.view()) + " (employee " +
                       std::to_string(h.EmployeeID) + ") is not on file.|Nothing was printed.",
                "Employee Not Found", Icon::Exclamation);
        return 1;
    }
    const int year = h.CHECKDATE.dayNumber() ? h.CHECKDATE.year() : s.clock().today().year();
    m.POSTINGYEAR = Decimal(year);
    w.employee = e;

    fillEmployeeTexts(s, w);
    const std::string ssn = ssnDigits(e.SSN);
    std::string line = "(" + std::to_string(e.EmployeeID) + ") " + clip(e.FullName.view());
    if (w.company.SSONCHECK == 1)
        line += "  " + ssn.substr(0, 3) + "-" + ssn.substr(3, 2) + "-" + ssn.substr(5);
    w.nameLine = cutTo(line, 50);
    const std::string number = clip(h.CheckNo.view());
    w.checkNumber = number.size() < 5 ? std::string(5 - number.size(), '0') + number : number;
    m.CHECKDATE = h.CHECKDATE;

    gatherEarlierFigures(s, w, year, c.options, true);

    w.NetPayWTD = h.NETPAY;
    w.FedTaxWTD = h.FEDERAL;
    w.FicaWTD = h.SOCSEC.value() + h.MEDICARE.value();
    w.StateTaxWTD = h.STATE;
    w.LocalTaxWTD = h.LOCAL;

    std::vector<PRTIMDET> lines;
    eachRow(s, PRTD::KEYTIMESHEETID, [&](const PRTIMDET& l) { lines.push_back(l); }, Long(h.TimesheetID));
    for (const auto& l : lines) {
        w.RegularHoursWTD += l.REGHOURS;
        w.OvertimeHoursWTD += l.OVTHOURS.value() + l.PREMIUMHOURS.value();
        Decimal amount = l.AMOUNT;
        if (amount.isZero())
            amount = partEarnings(l.RegEarnings, l.REGHOURS, l.REGRATE) +
                     partEarnings(l.OvtEarnings, l.OVTHOURS, l.OVTRATE) +
                     partEarnings(l.PremiumEarnings, l.PREMIUMHOURS, l.PREMIUMRATE);
        (l.NONTAXABLE ? w.NonTaxableWTD : w.TaxableWTD) += amount;
        addHandwrittenLine(w, l, c.options);
    }

    addStateItem(w, 4, h.SDI, &StubDeduction::DEDUCTIONWTD);
    std::vector<PRHCKDET> deductions;
    eachRow(s, PRHCD::KEYTIMESHEETID, [&](const PRHCKDET& d) { deductions.push_back(d); }, Long(h.TimesheetID));
    for (const auto& row : deductions) {
        bool made = false;
        StubDeduction& d = deductionEntry(w, 'T', row.DEDNUMBER, &made);
        if (made) {
            Alias<PRDED> setup(s);
            setup.DEDNUMBER = row.DEDNUMBER;
            if (get(setup, PRD::KEYDEDNUMBER) == err::None)
                d.DEDUCTIONNAME = cutTo(clip(setup.ABBREVIATION.view()), 6);
        }
        d.DEDUCTIONWTD += row.AMOUNT;
    }

    const PRPRIOR p = priorYearFigures(s, w, year);
    w.TaxableYTD = p.YTDFedGrossUser.value() + w.TaxableWTD;
    w.FicaYTD = p.YTDSocialSecurityUser.value() + p.YTDMedicareUser.value() + w.FicaWTD;
    w.EICWTD = w.EICYTD = Decimal();
    w.TotalPayWTD = w.TaxableWTD;
    w.TotalPayYTD = w.TaxableYTD;
    taxTotals(w);
    w.periodEnd = h.ENDDATE;

    return BuildCheckStub(s, w, c);
}

int buildAlignmentCheck(Session& s, CheckWork& w, const StubContext& c)
{
    const Decimal hours = Decimal(std::string_view("999.99"));
    const Decimal hoursYTD = Decimal(std::string_view("10999.98"));
    w.RegularHoursWTD = w.OvertimeHoursWTD = w.PremiumHoursWTD = hours;
    w.RegularHoursYTD = w.OvertimeHoursYTD = w.PremiumHoursYTD = hoursYTD;
    w.TaxableWTD = w.TotalPayWTD = w.NetPayWTD = Decimal(std::string_view("99999.99"));
    w.TaxableYTD = w.TotalPayYTD = Decimal(std::string_view("199999.98"));
    w.NonTaxableWTD = Decimal(std::string_view("9999.99"));
    w.NonTaxableYTD = Decimal(std::string_view("109999.98"));
    w.EICWTD = w.EICYTD = Decimal();
    w.FedTaxWTD = w.FicaWTD = w.StateTaxWTD = w.LocalTaxWTD = hours;
    w.FedTaxYTD = w.FicaYTD = w.StateTaxYTD = w.LocalTaxYTD = hoursYTD;
    w.TotalDeductionsWTD = Decimal(std::string_view("3999.96"));
    w.TotalDeductionsYTD = Decimal(std::string_view("55999.80"));

    w.DQ.clear();
    for (int n = 1; n <= 12; ++n)
        w.DQ.push_back({' ', n, "Ded" + std::to_string(n), Decimal(std::string_view("99.99")),
                        Decimal(std::string_view("999.99")), 0, 0});
    w.RQ.clear();
    for (int n = 1; n <= 9; ++n) {
        const Decimal rate(11 * n);
        const Decimal lineHours = Decimal(std::string_view("99.99"));
        w.RQ.push_back({lineHours, rate, rate * lineHours, 0, "", "", 0});
    }

    w.name = "Employee Name";
    w.address1 = "Employee Address 1";
    w.address2 = "Employee Address 2";
    w.address3 = "City, ST  99999-9999";
    w.nameLine = "(999) Employee Name  000-00-0000";
    w.checkNumber = "99999";
    w.periodEnd = s.clock().today();
    return BuildCheckStub(s, w, c);
}

} // namespace tespr
