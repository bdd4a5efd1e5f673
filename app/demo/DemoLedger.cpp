// What the demo company's ledger holds for payroll, written straight to its files as the ledger module
// would keep them: this year's twelve open fiscal periods with the current one set on the company, the
// "Missing Accounts" account, and the payroll checking account's next check number and its bank with the
// routing number, so that the week's checks print on blank stock with their MICR line.
#include <ostream>
#include <string>

#include "app/demo/Demo.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/tesdata/GLBANK.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

constexpr const char* months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr const char* checkingAccount = "1010";
constexpr const char* missingAccount = "9999";
constexpr const char* routingNumber = "121000358";   // a routing number whose ABA check digit holds

} // namespace

int demoLedger(Session& s, std::ostream& out, std::ostream& err)
{
    const Date today = s.clock().today();
    const int year = today.year();
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = 1;
    const bool kept = get(f, GLF::KEYFISCALPERIODUP) == err::None;
    for (int m = 1; m <= 12 && !kept; ++m) {
        clear(f);
        f.FiscalPeriod = static_cast<UShort>(m);
        f.Label = std::string(months[m - 1]) + std::to_string(year % 100 + 100).substr(1);
        f.Description = std::string(months[m - 1]) + " " + std::to_string(year);
        f.StartDate = Date::fromYmd(year, m, 1);
        f.EndDate = Date::fromYmd(year, m, daysInMonth(year, m));
        f.Status = "O";
        f.Quarter = static_cast<Byte>((m + 2) / 3);
        if (add(f) != err::None) {
            err << "cannot add fiscal period " << m << ": " << errorText(s) << "\n";
            return 1;
        }
    }

    Alias<GLMASTER> gl(s);
    gl.Account = missingAccount;
    if (get(gl, GLM::KEYACCOUNT) != err::None) {
        clear(gl);
        gl.Account = missingAccount;
        gl.Description = "Missing Accounts";
        if (add(gl) != err::None) {
            err << "cannot add the missing accounts account: " << errorText(s) << "\n";
            return 1;
        }
    }

    // The checks of the run are numbered on from the checking account's next number.
    clear(gl);
    gl.Account = checkingAccount;
    if (get(gl, GLM::KEYACCOUNT) == err::None && gl.NextCheckNo.isZero()) {
        gl.NextCheckNo = Decimal(5001);
        if (put(gl) != err::None) {
            err << "cannot save the checking account's next check number: " << errorText(s) << "\n";
            return 1;
        }
    }

    Alias<SYSTEMS> sys(s);
    set(sys.fileBuffer(), -1);
    if (next(sys) != err::None) {
        err << "the company record is missing\n";
        return 1;
    }
    if (!kept) {
        sys.CurrentFP = static_cast<UShort>(today.month());
        sys.CurrentFPLabel = std::string(months[today.month() - 1]) + std::to_string(year % 100 + 100).substr(1);
        sys.MissingAccounts = missingAccount;
        sys.PRCheckFormat = "Magnetic";
        if (put(sys) != err::None) {
            err << "cannot save the company's fiscal period: " << errorText(s) << "\n";
            return 1;
        }
    }

    Alias<GLBANK> bank(s);
    bank.Account = checkingAccount;
    if (get(bank, GLBK::KEYACCOUNT) != err::None) {
        clear(bank);
        bank.Account = checkingAccount;
        bank.BankName = "First Valley Bank";
        bank.BankAddress1 = "200 Commercial Street";
        bank.BankCity = "Salem";
        bank.BankState = "OR";
        bank.BankZip = "97301";
        bank.BankAccountNumber = "0012345678";
        bank.RoutingNumber = routingNumber;
        bank.CheckFormat = "Default";
        if (add(bank) != err::None) {
            err << "cannot add the checking account's bank: " << errorText(s) << "\n";
            return 1;
        }
    }
    out << "ledger: " << (kept ? "kept" : "added") << ", fiscal periods of " << year << ", current "
        << clip(sys.CurrentFPLabel.view()) << ", checking account " << checkingAccount << " at routing number "
        << routingNumber << "\n";
    return 0;
}

} // namespace tespr
