// The form of one of an employee's deductions or employer accruals: which deduction, the employee's own
// rate and limits, and where the deducted or accrued money is remitted. The deduction's definition chooses
// the page, the prompts and which groups are open.
#include "core/library/Library.h"
#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/window/FileSource.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/Form.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIORD.h"

namespace tespr {

namespace {

constexpr const char* windowRatePicture = "@n-21.5b";

const char* limitPrompt(const PRDED& d)
{
    if (d.LIMITBASE != "Deduction")
        return "Annual Gross Limit";
    return d.REDUCELIMIT ? "Remaining Balance" : "Deduction Limit";
}

const char* ratePrompt(const PRDED& d)
{
    switch (deductionMethod(d)) {
    case DeductionMethod::AmountPerHour: return "Rate per Hour";
    case DeductionMethod::PercentOfGross: return "Percent of Gross Pay";
    case DeductionMethod::PercentOfNet: return "Percent of Net Pay";
    default: return "Rate per Pay Period";
    }
}

// Whether another of the employee's rows already carries the deduction number.
bool numberTaken(Session& s, const PREMPD& row)
{
    Alias<PREMPD> a(s);
    a.fileBuffer().prefix = {View<PREMPD>::fieldValue(row.EmployeeID), View<PREMPD>::fieldValue(row.DedNumber)};
    set(a.fileBuffer(), PRED::KEYEMPLOYEEDED.index);
    while (next(a) == err::None)
        if (a.RECORDID != row.RECORDID)
            return true;
    return false;
}

// The highest calculation priority in the whole file: a new row goes after it.
ULong highestPriority(Session& s)
{
    Alias<PREMPD> a(s);
    return last(a, PRED::KEYPRIORITY) == err::None ? a.PRIORITY : 0;
}

// The month-to-date figure of a year row: its monthly amount for the month (1-12).
Decimal monthFigure(const PRPRIORD& p, int month)
{
    const Dec<15, 2>* months[] = {&p.JAN, &p.FEB, &p.MAR, &p.APR, &p.MAY, &p.JUN,
                                  &p.JUL, &p.AUG, &p.SEP, &p.OCT, &p.NOV, &p.DEC};
    return month >= 1 && month <= 12 ? months[month - 1]->value() : Decimal();
}

// The employee's deposit accounts as the drop list shows them (the account masked), with their record ids.
struct DepositAccounts {
    std::vector<std::string> labels;
    std::vector<ULong> ids;
};
DepositAccounts depositAccountsOf(Session& s, UShort employee)
{
    DepositAccounts out;
    Alias<PRDDEP> d(s);
    d.EMPLOYEEID = employee;
    set(d, PRDD::KEYEMPLOYEEID);
    while (next(d) == err::None && d.EMPLOYEEID == employee) {
        out.labels.push_back(clip(d.BankName.view()) + "  " + maskedAccount(clip(d.Account.view())) + "  " +
                             clip(d.TYPE.view()));
        out.ids.push_back(d.RECORDID);
    }
    return out;
}

// A new row's priority is taken and the row stored inside one transaction on the file, so that two users
// adding deductions at once cannot take the same priority. When the transaction cannot begin, the row is
// stored without it.
class DeductionWindow : public FormWindow {
public:
    using FormWindow::FormWindow;

protected:
    bool complete() override
    {
        if (request_ != InsertRecord)
            return FormWindow::complete();
        auto& PRED = s_.buffer<PREMPD>();
        Transaction t(*s_.database());
        begin<PREMPD>(s_, t, std::chrono::seconds(1));
        PRED.PRIORITY = highestPriority(s_) + 1;
        const bool saved = FormWindow::complete();
        if (t.active())
            saved ? t.commit() : t.rollback();
        return saved;
    }
};

} // namespace

void UpdatePREmployeeDeduction(Session& s)
{
    auto& PRED = s.buffer<PREMPD>();
    auto& PRD = s.buffer<PRDED>();
    auto& PRE = s.buffer<PREMP>();
    const int request = s.GLOBALREQUEST;

    // Opened from elsewhere than the employee form (the timesheet's popup), the employee is read here.
    if (PRE.EmployeeID != PRED.EmployeeID) {
        Alias<PREMP> e(s);
        e.EmployeeID = PRED.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None)
            PRE = static_cast<PREMP&>(e);
    }
    if (!mayChangeEmployee(s, request)) {
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    // Any caller gets the current fiscal year and month, not only the employee form.
    setCurrentYear(s);

    DeductionWindow w(s, "UpdatePREmployeeDeduction", "Update Employee Deduction");
    Window& win = w.window();
    w.record(PRED);
    w.captions(newCaption("Adding an Employee Deduction"),
               changeCaption("Changing an Employee Deduction", PRE.FullName.view()));
    w.help("html/PR_Employees.htm#pr_inserting_or_changing_an_employee_deduction_screen").keepsPlace();
    w.history();
    // The caller primed the new row with the employee; priming the form's row clears the buffer.
    const UShort employee = PRED.EmployeeID;
    w.onPrime([&] {
        PRED.EmployeeID = employee;
        PRED.filler9 = PRED.filler10 = PRED.filler11 = PRED.filler12 = PRED.filler13 = 1;
    });
    const UShort openedNumber = request == InsertRecord ? 0 : PRED.DedNumber;

    w.prompt("Deduction Number");
    w.lookup({.field = "?PRED:DedNumber",
              .picker = [&PRED, &PRD](Session& ss) {
                  PRD.DEDNUMBER = PRED.DedNumber;
                  callProcedure(ss, "BROWSEPRDED@F");
              },
              .exists = [&PRED](Session& ss) {
                  return PRED.DedNumber == 0 || exists(ss, PRD::KEYDEDNUMBER, PRED.DedNumber);
              },
              .take = [&PRED, &PRD](Session&) { PRED.DedNumber = PRD.DEDNUMBER; },
              .value = bind(PRED.DedNumber),
              .picture = "@n3"});
    w.text("?PRED:DEDDESCRIPTION", PRED.DEDDESCRIPTION);

    auto& sheet = w.sheet("?Sheet");
    auto& dedTab = w.tab(sheet, "General Deduction Information", "?DeductionTab");
    auto& accrTab = w.tab(sheet, "General Accrual Information", "?AccrualTab");
    auto group = [&](Control& tab, const char* caption, std::string use = {}) -> Control& {
        win.inside(&tab);
        auto& g = w.group(caption, std::move(use));
        win.inside(&g);
        return g;
    };
    auto payment = [&](const std::string& prefix, ULong& vendor, UShort& batch, Byte& createNew, Procedure picker,
                       const char* vendorName, const char* batchName, const char* createNewName,
                       std::pair<const char*, const char*> choices) {
        w.prompt("Vendor ID");
        w.lookup(payablesVendor(vendor).on(prefix + vendorName));
        w.prompt("Batch ID");
        w.lookup(payablesBatch(batch, "@n4b", std::move(picker)).on(prefix + batchName));
        w.option(prefix + createNewName, "If invoice already exists in batch:", createNew,
                 {{"Add a Line Item", choices.first}, {"Create a New Invoice", choices.second}});
    };

    // The deduction page.
    group(dedTab, "General Deduction Information");
    auto& ratePromptControl = w.prompt("Rate per Pay Period", "?PRED:RATE:PROMPT");
    auto& rate = realEntry(w, "?PRED:RATE", PRED.RATE, windowRatePicture);
    auto& limitPromptControl = w.prompt("Annual Gross Limit", "?PRED:LIMIT:PROMPT");
    w.entry("?PRED:LIMIT", PRED.LIMIT, "@n$-13.2b");
    w.prompt("Limit Per Pay Period", "?PRED:NOTTOEXCEED:PROMPT");
    w.entry("?PRED:NOTTOEXCEED", PRED.NOTTOEXCEED, "@n$-13.2b");
    w.prompt("Monthly Deduction Limit");
    w.entry("?PRED:MONTHLYLIMIT", PRED.MONTHLYLIMIT, "@n$-13.2b");
    w.check("?PRED:IGNOREEXEMPTFLAGS", "Ignore Tax Exempt Flags", PRED.IGNOREEXEMPTFLAGS);
    w.option("?PRED:PERCENTOFCURRENTNET", "Percent Of Current Net:", PRED.PERCENTOFCURRENTNET,
             {{"Percentage of Net After Taxes", "0"}, {"Percentage of Net Check Amount", "1"}});
    w.prompt("Minimum Net Pay", "?PRED:NETLIMIT:PROMPT");
    w.entry("?PRED:NETLIMIT", PRED.NETLIMIT, "@n$-13.2b");
    w.prompt("The deduction is reduced so that the net pay of a pay period does not fall below this amount.",
             "?PRED:NETLIMIT:EXPLANATION");
    group(dedTab, "Payment of Deducted Amounts", "?PaymentGroup");
    payment("?PRED:", PRED.VENDORID, PRED.APBATCHID, PRED.APCREATENEW, SelectAPBatchPR, "VENDORID", "APBATCHID",
            "APCREATENEW", {"0", "1"});
    auto& matchGroup = group(dedTab, "Payment of Employer Match Amounts", "?MatchPaymentGroup");
    payment("?PRED:", PRED.MATCHVENDORID, PRED.MATCHAPBATCHID, PRED.MATCHAPCREATENEW, SelectAPBatchPR,
            "MATCHVENDORID", "MATCHAPBATCHID", "MATCHAPCREATENEW", {"0", "1"});

    // The deposit account of a direct-deposit deduction, chosen among the employee's accounts; the choice
    // opens only for a deduction of that kind.
    auto& depositGroup = group(dedTab, "Direct Deposit Account", "?DirectDepositGroup");
    const DepositAccounts accounts = depositAccountsOf(s, PRED.EmployeeID);
    std::string account;
    for (std::size_t i = 0; i < accounts.ids.size(); ++i)
        if (accounts.ids[i] == PRED.DirectDepAccountID)
            account = accounts.labels[i];
    w.dropList("?PRED:DirectDepAccountID", account, accounts.labels);
    auto takeAccount = [&] {
        for (std::size_t i = 0; i < accounts.labels.size(); ++i)
            if (accounts.labels[i] == account)
                PRED.DirectDepAccountID = accounts.ids[i];
    };
    w.after(EventKind::Accepted, "?PRED:DirectDepAccountID", [&](const UiEvent&) {
        takeAccount();
        return Proceed;
    });

    // The accrual page: the rate and the payment of the accrued amounts, over the match fields; its invoice
    // choice stores 1 and 2.
    group(accrTab, "General Accrual Information");
    w.prompt("Amount per Pay Period");
    realEntry(w, "?Accr:RATE", PRED.RATE, "@n$-21.3b");
    group(accrTab, "Payment of Accrued Amounts");
    payment("?Accr:", PRED.MATCHVENDORID, PRED.MATCHAPBATCHID, PRED.MATCHAPCREATENEW, SELECTAPBATCH,
            "MATCHVENDORID", "MATCHAPBATCHID", "MATCHAPCREATENEW", {"1", "2"});
    win.inside(nullptr);

    // The deduction's figures per year, display only; the years are edited in their own form.
    auto& PRPD = s.buffer<PRPRIORD>();
    DetailSetup yearSetup{.name = "Years",
                          .keys = {parentKey(PRPD.EmployeeID, PRED.EmployeeID), parentKey(PRPD.DedNumber, PRED.DedNumber)},
                          .form = tableProcedure("UPDATEPRPRIORD@F"),
                          .buttons = {{"Insert", "?AddYear", "&Add New Year"}, {"Change", "?EditYear", "&Edit Values"}},
                          .withParent = false};
    if (request == ViewRecord)
        yearSetup.buttons.clear();
    DetailList years(w, PRPD, PRPD::KEYEMPLOYEEDEDYEAR, std::move(yearSetup), {{"Year", PRPD.EARNINGSYEAR, "@n_4"}});
    auto& employeeHeader = w.prompt("Employee", "?EmployeeColumn");
    auto& matchHeader = w.prompt("Employer Match", "?MatchColumn");
    const std::pair<const char*, Dec<15, 2>*> figures[] = {
        {"?PRPD:QUARTER1USER", &PRPD.QUARTER1USER}, {"?PRPD:QUARTER2USER", &PRPD.QUARTER2USER},
        {"?PRPD:QUARTER3USER", &PRPD.QUARTER3USER}, {"?PRPD:QUARTER4USER", &PRPD.QUARTER4USER},
        {"?PRPD:YEARUSER", &PRPD.YEARUSER}};
    const std::pair<const char*, Dec<15, 2>*> matchFigures[] = {
        {"?PRPD:MATCHQUARTER1USER", &PRPD.MATCHQUARTER1USER}, {"?PRPD:MATCHQUARTER2USER", &PRPD.MATCHQUARTER2USER},
        {"?PRPD:MATCHQUARTER3USER", &PRPD.MATCHQUARTER3USER}, {"?PRPD:MATCHQUARTER4USER", &PRPD.MATCHQUARTER4USER},
        {"?PRPD:MATCHYEARUSER", &PRPD.MATCHYEARUSER}};
    for (const auto& [use, field] : figures)
        w.text(use, *field).picture = "@n-15.2";
    for (const auto& [use, field] : matchFigures)
        w.text(use, *field).picture = "@n-15.2";
    auto& monthGroup = w.group("Month to Date", "?MonthGroup");
    win.inside(&monthGroup);
    Decimal monthToDate;
    w.text("?LOC:Month", monthToDate).picture = "@n-15.2";
    win.inside(nullptr);
    // The selected year's row into the buffer; its month to date only for the current year.
    auto showYear = [&] {
        const auto id = years.list().selectedRow();
        if (!id || !years.list().source().load(*id))
            clear(On<PRPRIORD>(s));
        const auto& m = employeeModule(s);
        const bool current = id && PRPD.EARNINGSYEAR == m.CURRENTYEAR;
        monthToDate = current ? monthFigure(PRPD, m.currentMonth) : Decimal();
        monthGroup.hide(!current);
    };
    years.list().onFilled(showYear);
    w.after(EventKind::NewSelection, "?Years", [&](const UiEvent&) {
        showYear();
        return Proceed;
    });
    // An accrual has no employee column, and its match column is the accrued amount.
    auto yearColumns = [&](bool accrual) {
        employeeHeader.hide(accrual);
        for (const auto& f : figures)
            win.control(f.first).hide(accrual);
        matchHeader.text = accrual ? "Accrued Amount" : "Employer Match";
    };

    // As the window opens: the percent fields hidden, the match group closed.
    auto percentFields = [&](bool percent, bool net) {
        for (const char* use : {"?PRED:NOTTOEXCEED", "?PRED:NOTTOEXCEED:PROMPT"})
            win.control(use).hide(!percent);
        for (const char* use : {"?PRED:PERCENTOFCURRENTNET", "?PRED:NETLIMIT", "?PRED:NETLIMIT:PROMPT",
                                "?PRED:NETLIMIT:EXPLANATION"})
            win.control(use).hide(!net);
    };
    percentFields(false, false);
    matchGroup.disable();
    depositGroup.disable();
    accrTab.hide();

    // The form for the deduction's definition: `atOpen` keeps the stored row's own picture and remittance.
    auto layOut = [&](bool atOpen) {
        if (!exists(s, PRD::KEYDEDNUMBER, PRED.DedNumber))
            return;
        PRD.DEDNUMBER = PRED.DedNumber;
        get(s, PRD::KEYDEDNUMBER);
        PRED.DEDDESCRIPTION = PRD.DESCRIPTION.view();
        const DeductionMethod method = deductionMethod(PRD);
        const bool percent = ratesAsPercent(method);
        rate.picture = percent ? "@n-21.5~%~b" : atOpen ? windowRatePicture : "@n$-21.3b";
        limitPromptControl.text = limitPrompt(PRD);
        ratePromptControl.text = ratePrompt(PRD);
        if (w.request() == InsertRecord && !atOpen)
            PRED.LIMIT = PRD.LIMIT;
        const bool accrual = PRD.ACCRUAL != 0;
        yearColumns(accrual);
        accrTab.hide(!accrual);
        dedTab.hide(accrual);
        sheet.selected = accrual ? 2 : 1;
        if (accrual)
            return;
        percentFields(percent, method == DeductionMethod::PercentOfNet);
        matchGroup.disable(atOpen ? PRD.EMPLOYERMATCH == 0 : PRD.EMPLOYERMATCH != 1);
        depositGroup.disable(PRD.DIRECTDEPOSIT != 1);
        if (!atOpen) {
            if (PRED.VENDORID == 0)
                PRED.VENDORID = PRD.VENDORID;
            if (PRED.APBATCHID == 0)
                PRED.APBATCHID = PRD.APBATCHID;
        }
    };
    if (request == ChangeRecord)
        layOut(true);
    w.after(EventKind::Accepted, "?PRED:DedNumber", [&](const UiEvent&) {
        if (!w.inOkPass() && PRED.DedNumber != 0) {
            layOut(false);
            years.refresh();
        }
        return Proceed;
    });

    w.before(EventKind::Accepted, w.okButtonUse(), [&](const UiEvent&) {
        if (w.request() != InsertRecord && w.request() != ChangeRecord)
            return Proceed;
        if (PRED.DedNumber == 0) {
            win.select("?PRED:DedNumber");
            return Refuse;
        }
        // The employee's rows themselves, not a list the caller filled: any caller gets the check.
        if (PRED.DedNumber != openedNumber && numberTaken(s, PRED)) {
            if (s.AUDIBLEBEEPS)
                s.ui().beep();
            message(s,
                    "This deduction number has already been set up for this employee, please select a different "
                    "deduction number",
                    "Duplicate Deduction", Icon::Exclamation);
            return Refuse;
        }
        if (PRED.VENDORID != 0 && PRED.APBATCHID == 0) {
            message(s, "Please supply a batch number.", "Missing Batch Number", Icon::Information);
            win.select("?PRED:APBATCHID");
            return Refuse;
        }
        return Proceed;
    });
    w.beforeSave([&] {
        takeAccount();
        if (exists(s, PRD::KEYDEDNUMBER, PRED.DedNumber)) {
            PRD.DEDNUMBER = PRED.DedNumber;
            get(s, PRD::KEYDEDNUMBER);
            if (PRD.DIRECTDEPOSIT == 1 && PRED.DirectDepAccountType.view().empty())
                PRED.DirectDepAccountType = "C";
        }
        if (win.control("?PRED:NOTTOEXCEED").hidden || win.control("?DeductionTab").hidden)
            PRED.NOTTOEXCEED = 0;
        return Proceed;
    });
    // Raised only once the row is stored, so that the employee form reorders stored rows.
    w.afterSave([&] { employeeModule(s).DeductionSaved = 1; });
    w.run();
}

} // namespace tespr
