// "940 Form Setup": Form 940 and its Schedule A worked out from the posted pay of a calendar year, every
// input line open to correction, kept in section "940" of forms.ini and printed. The window works on its
// own figures and hands them to the print as a value; at its close they stay with the session for the
// chooser's blank form.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CalendarButton.h"
#include "platform/window/Kits.h"
#include "platform/window/ListRows.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/EmployerIdCheck.h"
#include "reports/federal_returns/Form940Figures.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

void Update940Limits(Session& s)
{
    s.GLOBALREQUEST = 0;
    s.GLOBALRESPONSE = 0;
    Form940Figures& kept = lastForm940Figures(s);
    Form940Figures f = kept;   // the window's own figures; what the session held is where they start
    int paymentIncluded = 0;
    IrsAddress irs;

    // The calendar year of the quarter-end definition the dispatcher left current; opened from the menu, on
    // no definition, the year to file: that of the quarter that ended last.
    f.NumericCalendarYear = s.buffer<PRLIMITS>().W2YEAR;
    if (f.NumericCalendarYear == 0)
        f.NumericCalendarYear = static_cast<UShort>(lastEndedQuarter(s.clock().today()).year);
    Decimal wageBase;
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        const bool found = next(sys) == err::None;
        f.ModCompanyName = found ? std::string(sys.COMPANYNAME.view()) : std::string();
        f.ModAddress = found ? std::string(sys.ADDRESS1.view()) : std::string();
        f.ModEmployerID = found ? std::string(utf8Left(sys.FedTaxID.view(), 12)) : std::string();
        f.ModCity = found ? std::string(utf8Left(sys.CITY.view(), 20)) : std::string();
        f.ModState = found ? std::string(sys.STATE.view()) : std::string();
        f.ModZip = found ? std::string(sys.ZIP.view()) : std::string();
        wageBase = found ? sys.FEDUNEMPLIMIT.value() : Decimal(0);
    }
    f.states = creditReductionRows();

    WindowManager w(s, "Update940Limits", "940 Form Setup");
    // A line or year typed that the field cannot read is told, naming it.
    w.tellUnreadableEntries();
    w.help("html/PR_Form_940.htm").keepsPlace();
    Window& win = w.window();

    auto& sheet = w.sheet("?SHEET1");
    // Header.
    auto& header = w.tab(sheet, "Header", "?TAB1");
    win.inside(&header);
    w.group("General Information");
    w.prompt("Employer identification number");
    w.entry("?MODEMPLOYERID", f.ModEmployerID);
    w.prompt("Calendar year");
    std::vector<std::string> years;
    const int thisYear = s.clock().today().year();
    for (int y = thisYear; y > thisYear - 6; --y)
        years.push_back(std::to_string(y));
    w.dropList("?NUMERICCALENDARYEAR", f.NumericCalendarYear, years).picture = "@N_4";
    w.prompt("Name (not your trade name)");
    w.entry("?MODCOMPANYNAME", f.ModCompanyName);
    w.prompt("Trade name, if any");
    w.entry("?MODTRADENAME", f.ModTradeName);
    w.prompt("Address (number and street)");
    w.entry("?MODADDRESS", f.ModAddress);
    w.prompt("City, State, and ZIP code");
    w.entry("?MODCITY", f.ModCity);
    w.entry("?MODSTATE", f.ModState).picture = "@s2";
    w.entry("?MODZIP", f.ModZip);
    w.group("Type of Return");
    w.check("?AMENDEDRETURN", "a. Amended", f.AmendedReturn, "X", "");
    w.check("?MODSUCCESSOREMPLOYER", "b. Successor employer", f.ModSuccessorEmployer, "X", "");
    w.check("?MODNOPAYMENTS", "c. No payments to employees this year", f.ModNoPayments, "X", "");
    w.check("?MODFINAL", "d. Final: Business closed or stopped paying wages", f.ModFinal, "X", "");
    w.option("?LOC:PAYMENTINCLUDED", "Mail form to this IRS address", paymentIncluded,
             {{"Without a payment", "0"}, {"With a payment", "1"}});
    w.text("?LOC:IRSADDRESS1", irs.line1);
    w.text("?LOC:IRSADDRESS2", irs.line2);
    w.text("?LOC:IRSADDRESS3", irs.line3);
    w.button("?ENVELOPE", "Print Envelope/Label", [&] { printIrsEnvelope(s, irs); });

    // Part 1.
    auto& part1 = w.tab(sheet, "Part 1", "?TAB2");
    win.inside(&part1);
    w.group("Part 1: Tell us about your return. If any line does NOT apply, leave it blank");
    w.prompt("1a If you had to pay state unemployment tax in one state only, enter the state abbreviation");
    w.entry("?PART1STATE", f.Part1State).picture = "@s2";
    w.prompt("1b If you had to pay state unemployment tax in more than one state, you are a multi-state employer");
    w.check("?PART1B", "Check here. Complete Schedule A (Form 940).", f.Part1b, "X", "");
    w.prompt("2 If you paid wages in a state that is subject to CREDIT REDUCTION");
    w.check("?PART2", "Check here. Complete Schedule A (Form 940).", f.Part1_2, "X", "");

    // Part 2.
    const std::string amount = "@n-15.2";
    auto& part2 = w.tab(sheet, "Part 2", "?TAB3");
    win.inside(&part2);
    w.group("Part 2: Determine your FUTA tax before adjustments. If any line does NOT apply, leave it blank.");
    w.prompt("3    Total Payments to all employees");
    w.entry("?TOTALPAYMENTS", f.TotalPayments, amount);
    w.prompt("4    Payments exempt from FUTA tax");
    w.entry("?EXEMPTPAYMENTS", f.ExemptPayments, amount);
    w.prompt("Check all that apply:");
    w.check("?PART2_4A", "4a Fringe benefits", f.Part2_4a, "X", "");
    w.check("?PART2_4B", "4b Group-term life insurance", f.Part2_4b, "X", "");
    w.check("?PART2_4C", "4c Retirement/Pension", f.Part2_4c, "X", "");
    w.check("?PART2_4D", "4d Dependent care", f.Part2_4d, "X", "");
    w.check("?PART2_4E", "4e Other", f.Part2_4e, "X", "");
    w.prompt("5    Total of payments made to each employee in excess of $7,000");
    w.entry("?PAYMENTSOVER7000", f.PaymentsOver7000, amount);
    w.prompt("6    Subtotal (line 4 + line 5 = line 6)");
    w.entry("?TOTALEXEMPT", f.TotalExempt, amount).readOnly = true;
    w.prompt("7    Total taxable FUTA wages (line 3 - line 6 = line 7)");
    w.entry("?TOTALTAXABLE", f.TotalTaxable, amount).readOnly = true;
    w.prompt("8    FUTA tax before adjustments (line 7 x .006 = line 8)");
    w.entry("?GROSSFUTA", f.GrossFUTA, amount).readOnly = true;

    // Part 3.
    auto& part3 = w.tab(sheet, "Part 3", "?TAB4");
    win.inside(&part3);
    w.group("Part 3: Determine your adjustments. If any line does NOT apply, leave it blank.");
    w.prompt("9    If ALL of the taxable FUTA wages you paid were excluded from state unemployment tax, multiply line 7 "
             "by .054 (line 7 x .054 = line 9). Go to line 12");
    w.entry("?PART3_9", f.Part3_9, amount);
    w.prompt("10  If SOME of the taxable FUTA wages you paid were excluded from state unemployment tax, OR you paid "
             "ANY state unemployment tax late (after the due date for filing Form 940), fill out the worksheet in "
             "the instructions. Enter the amount from line 7 of the worksheet");
    w.entry("?PART3_10", f.Part3_10, amount);
    w.prompt("11  If credit reduction applies, enter the total from Schedule A (Form 940)");
    w.entry("?PART3_11", f.Part3_11, amount).readOnly = true;

    // Parts 4 and 5.
    auto& part4 = w.tab(sheet, "Part 4 - 5", "?TAB5");
    win.inside(&part4);
    w.group("Part 4: Determine your FUTA tax and balance due or overpayment. If any line does NOT apply, leave it "
            "blank.");
    w.prompt("12  Total FUTA tax after adjustments (lines 8 + 9 + 10 + 11 = line 12)");
    w.entry("?TOTALFUTATAX", f.TotalFUTATax, amount).readOnly = true;
    w.prompt("13  FUTA tax deposited for the year, including any overpayment applied from a prior year");
    w.entry("?TOTALFUTADEPOSITED", f.TotalFUTADeposited, amount);
    w.prompt("14  Balance due (If line 12 is more than line 13, enter the difference on line 14.)");
    w.entry("?BALANCEDUE", f.BalanceDue, amount).readOnly = true;
    w.prompt("15  Overpayment (If line 13 is more than line 12, enter the difference on line 15.)");
    w.entry("?OVERPAYMENT", f.Overpayment, amount).readOnly = true;
    auto& applyRefund = w.option("?APPLY_REFUND", "Check one:", f.Apply_Refund,
                                 {{"Apply to next return.", "A"}, {"Send a refund.", "R"}});
    w.group("Part 5: Report your FUTA tax liability by quarter only if line 12 is more than $500. If not, go to "
            "Part 6.");
    w.prompt("16a   1st quarter (January 1 - March 31)");
    w.entry("?Q1LIABILITY", f.Q1Liability, amount);
    w.prompt("16b   2nd quarter (April 1 - June 30)");
    w.entry("?Q2LIABILITY", f.Q2Liability, amount);
    w.prompt("16c   3rd quarter (July 1 - September 30)");
    w.entry("?Q3LIABILITY", f.Q3Liability, amount);
    w.prompt("16d   4th quarter (October 1 - December 31)");
    w.entry("?Q4LIABILITY", f.Q4Liability, amount);
    w.prompt("17  Total tax liability for the year (lines 16a + 16b + 16c + 16d = line 17)");
    w.entry("?TOTALLIABILITY", f.TotalLiability, amount).readOnly = true;
    w.prompt("Total must equal line 12.");

    // Parts 6 and 7.
    auto& part6 = w.tab(sheet, "Part 6 - 7", "?TAB6");
    win.inside(&part6);
    w.group("Part 6: May we speak with your third-party designee?");
    w.prompt("Do you want to allow an employee, a paid tax preparer, or another person to discuss this return with "
             "the IRS?");
    w.option("?THIRDPARTYYES", "", f.ThirdPartyYes, {{"Yes", "X"}, {"No", ""}});
    w.prompt("Designee's name and phone number");
    w.entry("?DESIGNEENAME", f.DesigneeName);
    w.entry("?DESIGNEEPHONE", f.DesigneePhone);
    w.prompt("Select a 5-digit Personal Identification Number (PIN) to use when talking to the IRS");
    w.entry("?DESIGNEEPIN", f.DesigneePIN).masked = true;
    w.group("Part 7: Sign here. You MUST fill out both pages of this form and SIGN it.");
    w.prompt("Printed Name");
    w.entry("?PART7_NAME", f.Part7_Name);
    w.prompt("Printed Title");
    w.entry("?PART7_TITLE", f.Part7_Title);
    w.prompt("Date");
    auto& signed_ = w.entry("?PART7_DATE", f.Part7_Date, "@d1b");
    calendarButton(w, "?PART7_DATE", "?POPCALENDAR");
    w.prompt("Best daytime phone");
    w.entry("?PART7_PHONE", f.Part7_Phone);

    // Schedule A.
    auto& scheduleA = w.tab(sheet, "Schedule A", "?TAB7");
    win.inside(&scheduleA);
    w.group("Tag states in which you were required to pay state unemployment tax. Enter the taxable wages for "
            "states with a reduction rate");
    ListRows list(w, "?LIST1",
                  {{.header = "", .sortable = false, .icon = true},
                   {.header = "State", .sortable = false},
                   {.header = "FUTA Taxable Wages", .picture = "@n-15.2", .sortable = false},
                   {.header = "Rate", .picture = "@n~x ~-7.3", .sortable = false},
                   {.header = "Credit Reduction", .picture = "@n-15.2", .sortable = false}});
    w.prompt("Total credit reduction");
    w.entry("?TOTALCREDITREDUCTION", f.TotalCreditReduction, "@n-21.2");
    std::function<void()> changeRow;
    w.button("?CHANGESCHEDULEA", "Modify Taxable Wages Amount", [&] { changeRow(); });
    win.inside(nullptr);

    auto showRows = [&] {
        const auto kept = list.selected();
        list.clear();
        for (auto& r : f.states)
            list.add({.values = {std::int64_t(r.RQTAGGED), std::string(r.RQSTATEID.view()), r.RQTAXABLEWAGES.value(),
                                 r.RQREDUCTIONRATE.value(), r.RQREDUCTIONAMOUNT.value()},
                      .icons = {r.RQTAGGEDICON == 2 ? "~Checkon.ico" : "~Checkoff.ico"}});
        list.show();
        if (kept)
            list.select(*kept);
    };
    auto recompute = [&] {
        applyRefund.disabled = !RecomputeForm940Lines(f);
        showRows();
    };
    auto compute = [&] {
        s.ui().setCursor(Cursor::Wait);
        ComputeFutaFigures(s, f, wageBase);
        s.ui().setCursor(Cursor::Arrow);
        recompute();
    };
    auto mailTo = [&] { irs = Form940IrsAddress(f.ModState.view(), paymentIncluded == 1); };
    auto toggle = [&](std::size_t n) {
        auto& r = f.states.at(n);
        r.RQTAGGED = r.RQTAGGED == 1 ? 0 : 1;
        r.RQTAGGEDICON = r.RQTAGGED == 1 ? 2 : 1;
        showRows();
        list.select(n);
    };
    changeRow = [&] {
        const auto n = list.selected();
        if (!n)
            return;
        f.TotalCreditReduction = changeCreditReductionRow(s, f.states, *n);
        recompute();
    };

    w.onAccepted("?NUMERICCALENDARYEAR", [&] { compute(); return Proceed; }, false);
    for (const char* line : {"?TOTALPAYMENTS", "?EXEMPTPAYMENTS", "?PAYMENTSOVER7000", "?PART3_9", "?PART3_10",
                             "?TOTALFUTADEPOSITED", "?Q1LIABILITY", "?Q2LIABILITY", "?Q3LIABILITY", "?Q4LIABILITY"})
        w.onAccepted(line, [&] { recompute(); return Proceed; }, false);
    w.onAccepted("?MODSTATE", [&] { mailTo(); return Proceed; }, false);
    w.onAccepted("?LOC:PAYMENTINCLUDED", [&] { mailTo(); return Proceed; }, false);
    list.onIconClick(toggle);
    list.control().alert({Key::MouseLeft2, charKey(' ')});
    w.before(EventKind::AlertKey, "?LIST1", [&](const UiEvent& e) {
        if (e.key == Key::MouseLeft2) {
            changeRow();
            return Refuse;
        }
        if (e.key == charKey(' ')) {
            if (auto n = list.selected()) {
                toggle(*n);
                if (*n + 1 < f.states.size())
                    list.select(*n + 1);
            }
            return Refuse;
        }
        return Proceed;
    });

    // The signing date: F2 is the calendar's; the other date keys step the date.
    static constexpr char dateKeys[] = {';', '[', ']', '\'', '=', '-', '+', '_', 'D', 'H', 'K', 'M', 'T', 'W', 'Y'};
    signed_.alert({Key::KeypadPlus, Key::KeypadMinus});
    for (char k : dateKeys)
        signed_.alerts.insert(charKey(k));
    w.before(EventKind::AlertKey, "?PART7_DATE", [&](const UiEvent& e) {
        const char key = e.key == Key::KeypadPlus ? '+' : e.key == Key::KeypadMinus ? '-' : keyChar(e.key);
        if (!key)
            return Proceed;
        f.Part7_Date = EDITDATE(s, f.Part7_Date, key);
        return Refuse;
    });

    // What the clerk typed into the header, designee and signer fields is offered again next time.
    const std::vector<std::string> remembered = {"?DESIGNEENAME", "?DESIGNEEPHONE", "?MODADDRESS", "?MODCITY",
                                                 "?MODCOMPANYNAME", "?MODEMPLOYERID", "?MODSTATE", "?MODTRADENAME",
                                                 "?MODZIP", "?PART1STATE", "?PART7_NAME", "?PART7_PHONE",
                                                 "?PART7_TITLE"};
    w.button("?RESTORE", "Restore Figures from Previous Session", [&] {
        if (message(s, "Do you wish to restore the figures from your last Form 940 printing?", "Confirm Restore",
                    Icon::Question, "&Yes|&No") != 1)
            return;
        RestoreForm940Figures(s, f);
        recompute();
    });
    w.button("?BUTTON6", "Reset Figures for Selected Year", compute);
    auto print = [&] {
        if (!einReadyForFiling(w, f.ModEmployerID.view()))
            return;
        if (auto warning = form940LiabilityWarning(f);
            warning && message(s, *warning, "Totals Do Not Match", Icon::Exclamation, "&Print|&Cancel") != 1)
            return;
        f.yearText = std::to_string(f.NumericCalendarYear);
        rememberEntries(s, win, remembered);
        SaveForm940Figures(s, f);
        kept = f;
        Print940(s, f);
        if (definitionPrinting(s).PRINTPREVIEW == 0)
            definitionPrinting(s).PRINTPREVIEW = 1;
    };
    w.button("?PRINT", "Print 940 Form", print);
    printChoiceOnRightClick(w, "?PRINT", print);
    w.button("?CLOSE", "Close", [&] {
        rememberEntries(s, win, remembered);
        SaveForm940Figures(s, f);
        w.close(RequestCompleted);
    });
    w.button("?HELP", "Help", [&] { s.ui().showHelp(win.helpFile, {}); });

    offerRemembered(s, win, remembered);
    mailTo();
    compute();
    s.GLOBALRESPONSE = w.run();
    kept = f;   // the figures stay with the session, as the chooser's blank form prints them
}

} // namespace tespr
