// The "944 Form Setup" window: the employer's annual return computed from the year's pay at open, every
// line correctable, printed with its voucher from the window's own figures, saved to forms.ini on print
// and close and restored from there on request.
#include <functional>
#include <string>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/EmployerIdCheck.h"
#include "reports/federal_returns/Form944Figures.h"
#include "reports/federal_returns/FormDateKeys.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace form944 {

void beep(Session& s)
{
    if (s.AUDIBLEBEEPS)
        s.ui().beep();
}

// The year of a return prepared today: this year from October, else the last one.
std::uint16_t returnYear(Date today)
{
    return static_cast<std::uint16_t>(today.month() >= 10 ? today.year() : today.year() - 1);
}

// What a session's Form 944 setups keep between openings: the designee and the signer.
struct Kept {
    Form944Figures last;
};

// The figures as the window opens on them: cleared, the header from the company record, the year's
// figures and the dependent lines. The designee and signer stay as the last opening left them.
Decimal openFigures(Session& s, Form944Figures& f)
{
    Form944Figures fresh;
    fresh.Mod944DifferentAddress = f.Mod944DifferentAddress;
    fresh.ThirdPartyYes = f.ThirdPartyYes;
    fresh.DesigneeName = f.DesigneeName;
    fresh.DesigneePhone = f.DesigneePhone;
    fresh.DesigneePIN = f.DesigneePIN;
    fresh.PrintedName = f.PrintedName;
    fresh.PrintedTitle = f.PrintedTitle;
    f = fresh;
    f.Mod944_3 = "0";

    // The header as every federal return takes it from the company record.
    FederalReturnFigures header;
    fillHeaderFromCompany(s, header);
    f.Mod944CompanyName = header.ModCompanyName.view();
    f.Mod944Address = header.ModAddress.view();
    f.Mod944Address2 = header.ModAddress2.view();
    f.Mod944City = header.ModCity.view();
    f.Mod944State = header.ModState.view();
    f.Mod944Zip = header.ModZip.view();
    f.Mod944EmployerID = header.ModEmployerID.view();
    f.Mod944_14 = header.ModState.view();
    f.SignerPhone = header.SignerPhone.view();
    Decimal wageBase;
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) == err::None)
        wageBase = sys.SSLIMIT.value();
    const Date today = s.clock().today();
    f.Mod944Year = returnYear(today);
    f.DateSigned = today;
    Form944YearFigures(s, f, wageBase);
    Form944LineAmounts(f);
    return wageBase;
}

// "Print 944": the overpayment marks, the liabilities against line 9, the save, the EIN boxes, the print.
// False when the totals stop it (nothing saved or printed).
bool printReturn(Session& s, Form944Figures& f)
{
    if (!f.Mod944_12.isZero()) {
        const std::string choice = clip(f.Mod944_12Check.view());
        if (choice == "A" || choice == "S") {
            f.MOD944_12APPLY = choice == "A" ? 'X' : ' ';
            f.MOD944_12REFUND = choice == "S" ? 'X' : ' ';
        } else {
            const int answer = message(s,
                                       "There is an overpayment in line 12  Would you like this overpayment to be "
                                       "APPLIED to the next return or REFUNDED?",
                                       "Overpayment Handling", Icon::Question, "&Applied|&Refunded");
            if (answer == 1 || answer == 2) {
                f.MOD944_12APPLY = answer == 1 ? 'X' : ' ';
                f.MOD944_12REFUND = answer == 2 ? 'X' : ' ';
            }
        }
    } else {
        f.MOD944_12APPLY = f.MOD944_12REFUND = ' ';
    }
    if (form944MonthsRequired(f)) {
        if (f.Mod944_13m != form944DepositLine(f)) {
            beep(s);
            message(s, "The total Tax Liability from line 13 must match the figure in line 9.", "Totals Do Not Match",
                    Icon::Exclamation);
            return false;
        }
    } else {
        for (auto& m : f.Mod944_13)
            m = 0;
        f.Mod944_13m = 0;
    }
    if (!SaveForm944(s, f))
        message(s, "The figures could not be saved in forms.ini; the return is printed all the same.",
                "Figures Not Saved", Icon::Exclamation);
    form944EinDigits(f);
    Print944(s, f);
    afterPrint(s);
    beep(s);
    message(s,
            "Before filing this 944 Form with the IRS, |make sure you verify the printed numbers |against your Federal "
            "End of Quarter Report!",
            "Remember to Verify", Icon::Exclamation);
    return true;
}

} // namespace form944

void Update944Limits(Session& s)
{
    using namespace form944;
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;

    auto& kept = s.slot<Kept>();
    Form944Figures f = kept.last;
    openFigures(s, f);
    int payment = 0;
    IrsAddress irs;
    auto lookUpAddress = [&] { irs = IrsAddress944(f.Mod944State.view(), payment == 1); };
    lookUpAddress();

    WindowManager w(s, "Update944Limits", "944 Form Setup");
    // A line or year typed that the field cannot read is told, naming it.
    w.tellUnreadableEntries();
    w.help("html/PR_Quarter_End_Reports.htm#pr_qer_federal_form_944").keepsPlace();
    Window& win = w.window();
    auto& sheet = w.sheet("?Sheet1");

    auto& header = w.tab(sheet, "Header Information");
    win.inside(&header);
    w.prompt("Name (not your trade name)");
    w.entry("?MODCOMPANYNAME", f.Mod944CompanyName, "@s40");
    w.prompt("Trade name (if any)");
    w.entry("?MODTRADENAME", f.Mod944TradeName, "@s40");
    w.prompt("Address (number and street)");
    w.entry("?MODADDRESS", f.Mod944Address, "@s50");
    w.prompt("Suite or room number");
    w.entry("?MODADDRESS2", f.Mod944Address2, "@s50");
    w.prompt("City");
    w.entry("?MODCITY", f.Mod944City, "@s30");
    w.prompt("State");
    w.entry("?MODSTATE", f.Mod944State, "@s2");
    w.prompt("ZIP code");
    w.entry("?MODZIP", f.Mod944Zip, "@s10");
    w.prompt("Year");
    w.entry("?MODYEAR", f.Mod944Year, "@N_4");
    w.prompt("Employer identification number");
    w.entry("?MODEMPLOYERID", f.Mod944EmployerID, "@s20");
    w.option("?LOC:PAYMENTINCLUDED", "Mail form to this IRS address", payment,
             {{"Without a payment", "0"}, {"With a payment", "1"}});
    w.text("?LOC:IRSADDRESS1", irs.line1);
    w.text("?LOC:IRSADDRESS2", irs.line2);
    w.text("?LOC:IRSADDRESS3", irs.line3);
    w.button("?ENVELOPE", "Print Envelope/Label", [&] { printIrsEnvelope(s, irs); });

    const std::string amount = "@n-15.2";
    auto line = [&](const char* prompt, const std::string& use, Amount& value, const std::string& picture) {
        w.prompt(prompt);
        w.entry(use, value, picture);
    };
    auto& lines1 = w.tab(sheet, "Lines 1-9");
    win.inside(&lines1);
    line("1  Total wages, tips, and other compensation", "?MOD944_1", f.Mod944_1, amount);
    line("2  Total income tax withheld from wages, tips, and other compensation", "?MOD944_2", f.Mod944_2, amount);
    w.check("?MOD944_3", "No wages, tips, and other compensation are subject to social security or Medicare tax",
            f.Mod944_3, "X", "");
    auto taxed = [&](const char* prompt, const std::string& use, Amount& wages, const char* rate, Amount& tax) {
        line(prompt, use + "1", wages, amount);
        w.prompt(rate);
        w.entry(use + "2", tax, amount);
    };
    taxed("4a  Taxable social security wages", "?MOD944_4A", f.Mod944_4a1, "x .124 =", f.Mod944_4a2);
    taxed("4b  Taxable social security tips", "?MOD944_4B", f.Mod944_4b1, "x .124 =", f.Mod944_4b2);
    taxed("4c  Taxable Medicare wages and tips", "?MOD944_4C", f.Mod944_4c1, "x .029 =", f.Mod944_4c2);
    taxed("4d Taxable wages & tips subject to Additional Medicare Tax withholding", "?MOD944_4D", f.Mod944_4d1,
          "x .009 =", f.Mod944_4d2);
    line("4e  Total social security and Medicare taxes", "?MOD944_4E", f.Mod944_4e, amount);
    line("5 Total taxes before adjustments", "?MOD944_5", f.Mod944_5, "@n-21.2");
    line("6  Current year's adjustments", "?MOD944_6", f.Mod944_6, "@n-21.2");
    line("7  Total taxes after adjustments", "?MOD944_7", f.Mod944_7, amount);
    line("8  Qualified small business payroll tax credit for increasing research activities", "?MOD944_8",
         f.Mod944_8, amount);
    line("9  Total taxes after adjustments and credits. Subtract line 8 from line 7", "?MOD944_9", f.Mod944_9, amount);

    auto& lines2 = w.tab(sheet, "Lines 10-14");
    win.inside(&lines2);
    line("10 Total deposits for this year, including overpayment applied from a prior year and overpayments applied "
         "from Form 944-X, 944-X (SP), 941-X, or 941-X (PR)",
         "?MOD944_10", f.Mod944_10, amount);
    line("11  Balance due", "?MOD944_11", f.Mod944_11, amount);
    line("12  Overpayment (if line 10 is more than line 7)", "?MOD944_12", f.Mod944_12, amount);
    w.option("?MOD944_12CHECK", "", f.Mod944_12Check, {{"Apply to next return.", "A"}, {"Send a refund.", "S"}});
    auto& months = w.group("", "?LINE13GROUP");
    win.inside(&months);
    static const char* const monthNames[12] = {"Jan.", "Feb.", "Mar.", "Apr.", "May", "Jun.",
                                               "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};
    for (std::size_t m = 0; m < 12; ++m) {
        const char letter = char('a' + m);
        line((std::string("13") + letter + " (" + monthNames[m] + ")").c_str(),
             std::string("?MOD944_13") + char('A' + m), f.Mod944_13[m], amount);
    }
    line("13m (Total)", "?MOD944_13M", f.Mod944_13m, amount);
    win.inside(&lines2);
    w.check("?MODNOMORERETURNS", "My business has closed or I have stopped paying wages", f.Mod944NoMoreReturns, "1",
            "0");
    w.prompt("Date final wages were paid");
    w.entry("?MODFINALWAGEDATE", f.Mod944FinalWageDate, "@d1b");
    calendarButton(w, "?MODFINALWAGEDATE", "?CALENDAR");
    dateKeys(w, "?MODFINALWAGEDATE", f.Mod944FinalWageDate);

    auto& parts = w.tab(sheet, "Parts 4-5");
    win.inside(&parts);
    w.check("?THIRDPARTYYES",
            "Allow an employee, a paid tax preparer, or another person to discuss this return with the IRS?",
            f.ThirdPartyYes, "X", "");
    auto& designee = w.group("Part 4: Third Party Designee", "?GROUP2");
    win.inside(&designee);
    w.prompt("Designee's Name");
    w.entry("?DESIGNEENAME", f.DesigneeName, "@s50");
    w.prompt("Personal Identification Number (PIN)");
    w.entry("?DESIGNEEPIN", f.DesigneePIN, "@s5");
    w.prompt("Phone");
    w.entry("?DESIGNEEPHONE", f.DesigneePhone, "@s14");
    win.inside(&parts);
    auto& signature = w.group("Part 5: Signature", "?GROUP3");
    win.inside(&signature);
    w.prompt("Signer's Name");
    w.entry("?PRINTEDNAMETITLE", f.PrintedName, "@s100");
    w.prompt("Signer's Title");
    w.entry("?PRINTEDTITLE", f.PrintedTitle, "@s50");
    w.prompt("Date");
    w.entry("?DATESIGNED", f.DateSigned, "@d1b");
    calendarButton(w, "?DATESIGNED", "?CALENDAR:2");
    dateKeys(w, "?DATESIGNED", f.DateSigned);
    w.prompt("Phone");
    w.entry("?SIGNERPHONE", f.SignerPhone, "@s14");
    win.inside(nullptr);

    auto designeeShown = [&] { win.control("?GROUP2").disabled = clip(f.ThirdPartyYes.view()) != "X"; };
    designeeShown();
    w.onAccepted("?THIRDPARTYYES", [&] {
        designeeShown();
        return Proceed;
    });
    for (const char* use : {"?MODSTATE", "?LOC:PAYMENTINCLUDED"})
        w.onAccepted(use, [&] {
            lookUpAddress();
            return Proceed;
        });
    auto recalc = [&] {
        Form944LineAmounts(f);
        return Proceed;
    };
    for (const char* use : {"?MOD944_1", "?MOD944_2", "?MOD944_4A1", "?MOD944_4B1", "?MOD944_4C1", "?MOD944_4D1",
                            "?MOD944_6", "?MOD944_8", "?MOD944_9", "?MOD944_10", "?MOD944_12"})
        w.onAccepted(use, recalc);
    for (char m = 'A'; m <= 'L'; ++m)
        w.onAccepted(std::string("?MOD944_13") + m, recalc);

    w.button("?RESTORE", "Restore Figures from Last Session", [&] {
        if (!confirmRestore(s, "944"))
            return;
        RestoreForm944(s, f);
        designeeShown();
    });
    auto printBlank = [&] {
        s.REPORTFILTER = "VoucherOnly";
        Print944(s, f);
        afterPrint(s);
    };
    auto print944 = [&] {
        if (einReadyForFiling(w, f.Mod944EmployerID.view()))
            printReturn(s, f);
    };
    w.button("?BUTTON8", "Print Blank 944-V", printBlank);
    w.button("?PRINT", "Print 944", print944);
    printChoiceOnRightClick(w, "?PRINT", print944);
    printChoiceOnRightClick(w, "?BUTTON8", printBlank);
    w.button("?CLOSE", "Close", [&] {
        if (!SaveForm944(s, f))
            message(s, "The figures could not be saved in forms.ini.", "Figures Not Saved", Icon::Exclamation);
        w.close(RequestCompleted);
    });
    w.button("?HELP", "Help", [&] { s.ui().showHelp(win.helpFile, {}); });
    s.GLOBALRESPONSE = w.run();
    kept.last = f;
}

} // namespace tespr
