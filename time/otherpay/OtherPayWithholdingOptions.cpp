// "Special Pay Considerations": how posting treats the pay of one taxable other-pay line (special federal and
// state withholding, and the fringe, deduction and accrual exclusions). It edits the caller's PRTIMDET buffer
// in place and writes nothing; the values reach the file when the caller saves the line.
#include "time/otherpay/OtherPayLines.h"

#include <string>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

Decimal projectedAnnualWages(const Decimal& yearToDate, Date today)
{
    const int daysGone = today.dayNumber() - Date::fromYmd(today.year(), 1, 1).dayNumber();
    // On 1 January no day of the year has passed yet: there is nothing to project from.
    if (daysGone <= 0)
        return Decimal(0);
    return div(yearToDate * Decimal(365), Decimal(daysGone), 2);
}

void UpdateSpecialPay(Session& s)
{
    auto& PRTD = s.buffer<PRTIMDET>();
    const auto& PRE = s.buffer<PREMP>();

    if (PRTD.PROJECTEDANNUAL.isZero()) {
        const Date today = s.clock().today();
        Alias<PRPRIOR> prior(s);
        clear(prior);
        prior.EmployeeID = PRE.EmployeeID;
        prior.EarningsYear = UShort(today.year());
        const Decimal ytd = get(prior, PRP::KEYEMPLOYEEYEAR) == err::None ? Decimal(prior.YTDFedGrossUser) : Decimal(0);
        PRTD.PROJECTEDANNUAL = projectedAnnualWages(ytd, today);
    }

    Alias<SYSTEMS> company(s);
    clear(company);
    setStored(On<SYSTEMS>(company));
    next(company);
    auto accrue = [](const Str<20>& title, const char* otherwise) {
        return std::string("DO NOT Accrue ") + (title.empty() ? std::string(otherwise) : clip(title.view()));
    };

    WindowManager w(s, "UpdateSpecialPay", "Special Pay Considerations");
    w.keepsPlace();
    // The line keeps the option as its character ('N', 'C', 'S').
    auto& option = w.option("?PRTD:SPECIALTYPE", "Type of Withholding", PRTD.SPECIALTYPE,
                            {{"No Special Withholding Considerations", "N"},
                             {"Calculate Withholding Based on Projected Wages", "C"},
                             {"Specify Withholding Amount (0.00 Means NONE)", "S"}});
    option.value.get = [&PRTD] { return PRTD.SPECIALTYPE ? std::string(1, char(PRTD.SPECIALTYPE)) : std::string(); };
    option.value.set = [&PRTD](std::string_view t) {
        PRTD.SPECIALTYPE = t.empty() ? Byte(0) : Byte(t.front());
        return true;
    };
    w.prompt("Projected Annual Wages");
    w.entry("?PRTD:PROJECTEDANNUAL", PRTD.PROJECTEDANNUAL, "@n15.2");
    w.prompt("Amount of Federal Tax to Withhold");
    w.entry("?PRTD:FEDWITHHOLDINGAMOUNT", PRTD.FEDWITHHOLDINGAMOUNT, "@n-13.2");
    w.prompt("Amount of State Tax to Withhold");
    w.entry("?PRTD:STATEWITHHOLDINGAMOUNT", PRTD.STATEWITHHOLDINGAMOUNT, "@n-13.2");
    w.check("?PRTD:NOFRINGES", "DO NOT Calculate Fringe Benefits on this pay", PRTD.NOFRINGES);
    w.check("?PRTD:NOSTANDARDDEDUCTIONS", "DO NOT Take Standard Deductions from this pay", PRTD.NOSTANDARDDEDUCTIONS);
    w.check("?PRTD:NOVACATION", accrue(company.VacationTitle, "Vacation"), PRTD.NOVACATION);
    w.check("?PRTD:NOSICKPAY", accrue(company.SickTitle, "Sick Pay"), PRTD.NOSICKPAY);
    w.check("?PRTD:NOPENSION", accrue(company.PensionTitle, "Pension Pay"), PRTD.NOPENSION);
    w.button("?OK", "&OK", [&] {
        if (PRTD.SPECIALTYPE == Byte('S') &&
            Decimal(PRTD.FEDWITHHOLDINGAMOUNT) + PRTD.STATEWITHHOLDINGAMOUNT > PRTD.AMOUNT.value()) {
            // The message beeps first when the user asked for audible warnings.
            message(s, "You have specified a withholding amount which is greater than the amount to be paid.  "
                       "Please correct the situation before proceeding.",
                    "Too Much Withholding", Icon::Exclamation);
            w.window().select("?PRTD:FEDWITHHOLDINGAMOUNT");
            return;
        }
        w.close(RequestCompleted);
    });
    w.run();
}

} // namespace tespr
