// The form of one check register definition on the shared definitions frame: the checking account and the
// limits by dates, fiscal periods, check numbers and deductions. Title, owner, lock, "Load Defaults" and
// "Save and &Print" are the frame's.
#include "checks/register/Register.h"
#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "core/definitions/Definitions.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/GLLIMITS.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

// The period numbers of the ledger's first and last fiscal period, in file order.
std::pair<long, long> periodRange(Session& s)
{
    Alias<GLFISCAL> f(s);
    setStored(On<GLFISCAL>(f));
    long first = -1, last = -1;
    while (next(f) == err::None) {
        if (first < 0)
            first = f.FiscalPeriod;
        last = f.FiscalPeriod;
    }
    return {first, last};
}

std::string periodDescription(Session& s, const Decimal& period)
{
    Alias<GLFISCAL> f(s);
    f.FiscalPeriod = static_cast<UShort>(period.toInt());
    return period.sign() > 0 && get(f, GLF::KEYFISCALPERIODUP) == err::None ? cutTo(clip(f.Description.view()), 15)
                                                                             : std::string();
}

std::string accountDescription(Session& s, const Str<12>& account)
{
    Alias<GLMASTER> gl(s);
    gl.Account = account;
    return get(gl, GLM::KEYACCOUNT) == err::None ? clip(gl.Description.view()) : std::string();
}

// A period entry: only periods of the ledger, its description beside it, its picker.
void period(DefinitionForm& f, Session& s, const std::string& use, Dec<5, 0>& field, const std::string& descUse,
            std::string& desc, const std::string& lookupButton)
{
    f.prompt(use == "?GLL:FPFROM" ? "From:" : "To:");
    f.entry(use, field, "@n5");
    f.text(descUse, desc);
    f.button(lookupButton, "...", [&f, &s, &field, &desc] {
        s.buffer<GLFISCAL>().FiscalPeriod = static_cast<UShort>(field.value().toInt());
        if (!f.pick("BROWSEGLFISCAL@F"))
            return;
        field = Decimal(static_cast<long long>(s.buffer<GLFISCAL>().FiscalPeriod));
        desc = periodDescription(s, field.value());
    });
    f.onKey(Key::F2, [&f, use, lookupButton] {
        if (f.window().focus() == use)
            f.press(lookupButton);
    });
    f.onAccepted(use, [&s, &field, &desc] {
        const auto [first, last] = periodRange(s);
        const long n = long(field.value().toInt());
        if (first < 0 || n < std::min(first, last) || n > std::max(first, last)) {
            message(s, "The fiscal period must lie between " + std::to_string(first) + " and " +
                           std::to_string(last) + ".",
                    "Fiscal Period", Icon::Exclamation);
            return Refuse;
        }
        desc = periodDescription(s, field.value());
        return Proceed;
    });
}

} // namespace

void UpdatePRCheckRegisterLimits(Session& s)
{
    auto& GLL = s.buffer<GLLIMITS>();
    std::string accountDesc, fromDesc, toDesc;
    DefinitionForm f(s, checkRegisterFamily());
    f.history(Key::CtrlQuote);
    // A new definition is for the company's payroll checking account.
    f.onPrime([&s, &GLL] {
        Alias<SYSTEMS> sys(s);
        set(sys.fileBuffer(), -1);
        if (next(sys) == err::None)
            GLL.AccountFrom = sys.PRChecking.view();
    });
    // The descriptions follow the values shown: at opening, after Load Defaults and after a reload.
    f.onApply([&] {
        accountDesc = accountDescription(s, GLL.AccountFrom);
        fromDesc = periodDescription(s, GLL.FPFROM.value());
        toDesc = periodDescription(s, GLL.FPTO.value());
    });

    f.prompt("Checking Account:");
    f.entry("?GLL:ACCOUNTFROM", GLL.AccountFrom);
    f.text("?ACCOUNTDESC", accountDesc);
    Lookup account = ledgerAccount(GLL.AccountFrom).on("?GLL:ACCOUNTFROM", "?CALLLOOKUP");
    account.description = "?ACCOUNTDESC";
    account.describe = [&s, &GLL] { return accountDescription(s, GLL.AccountFrom); };
    f.lookup(std::move(account));

    f.group("Selected Dates");
    f.switchBox("?GLL:SELECTEDDATES", "Select Dates:", GLL.SELECTEDDATES,
                {"?GLL:SELECTEDJOURNALS", "?GLL:DATEFROM", "?GLL:DATETO", "?POPCALENDAR", "?POPCALENDAR:2"});
    f.option("?GLL:SELECTEDJOURNALS", "", GLL.SELECTEDJOURNALS, {{"Check Dates", "0"}, {"Posted Dates", "1"}});
    f.prompt("From:");
    f.entry("?GLL:DATEFROM", GLL.DATEFROM, "@d1");
    calendarButton(f, "?GLL:DATEFROM", "?POPCALENDAR");
    f.prompt("To:");
    f.entry("?GLL:DATETO", GLL.DATETO, "@d1");
    calendarButton(f, "?GLL:DATETO", "?POPCALENDAR:2");

    f.group("Fiscal Periods");
    f.switchBox("?GLL:SELECTEDFP", "Select Fiscal Periods:", GLL.SELECTEDFP,
                {"?GLL:FPFROM", "?GLL:FPTO", "?FPFROMDESC", "?FPTODESC", "?CALLLOOKUP:2", "?CALLLOOKUP:3"});
    period(f, s, "?GLL:FPFROM", GLL.FPFROM, "?FPFROMDESC", fromDesc, "?CALLLOOKUP:2");
    period(f, s, "?GLL:FPTO", GLL.FPTO, "?FPTODESC", toDesc, "?CALLLOOKUP:3");

    f.group("Check Numbers");
    f.switchBox("?GLL:SELECTEDCHECKS", "Select Check Numbers:", GLL.SELECTEDCHECKS,
                {"?GLL:COSTCODEFROM", "?GLL:COSTCODETO"});
    f.prompt("From:");
    f.entry("?GLL:COSTCODEFROM", GLL.CostCodeFrom);
    f.prompt("To:");
    f.entry("?GLL:COSTCODETO", GLL.CostCodeTo);

    f.group("Deductions");
    f.switchBox("?GLL:SELECTEDREF", "Select Payroll Deductions", GLL.SELECTEDREF, {"?DEDUCTIONLIST"});
    f.listButton("?DEDUCTIONLIST", "List of Deductions to Include", "PRDed");
    f.check("?GLL:INCLUDEMARKED", "Include Direct Deposit Deductions in Net Pay", GLL.INCLUDEMARKED);
    f.option("?GLL:TYPEE", "Employee Identification", GLL.TYPEE,
             {{"Employee ID", "0"}, {"Social Security Number", "1"}});

    // "To" fields entered while empty take their "From".
    f.before(EventKind::Selected, "?GLL:DATETO", [&GLL](const UiEvent&) {
        if (GLL.DATETO == 0)
            GLL.DATETO = GLL.DATEFROM;
        return Proceed;
    });
    f.before(EventKind::Selected, "?GLL:COSTCODETO", [&GLL](const UiEvent&) {
        if (clip(GLL.CostCodeTo.view()).empty())
            GLL.CostCodeTo = GLL.CostCodeFrom.view();
        return Proceed;
    });
    f.run();
}

} // namespace tespr
