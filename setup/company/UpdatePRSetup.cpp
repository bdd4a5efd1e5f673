// "Payroll Setup Options": the company record's payroll settings on seven tabs, and the lists through which
// the payroll code tables are kept. The record reaches the file at OK, after its activity sentences; only
// the paycheck options go at once, when the alignment check is printed with them. The lists write their
// own files through their forms.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/FileSource.h"
#include "platform/window/Messages.h"
#include "platform/window/FormTabs.h"
#include "setup/company/CompanySetup.h"
#include "setup/company/SetupWindow.h"
#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/pickers/Pickers.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace {

// Where "Order Checks and Forms Online" sends the user: the maker's catalogue page, which a site may point
// elsewhere in its settings file.
constexpr const char* checkOrdersSection = "Web";
constexpr const char* checkOrdersKey = "OrderChecksAndForms";
constexpr const char* checkOrdersPage = "https://forms.tessaro-suite.example/payroll-checks";

// The states and provinces offered for new employees ("OS": outside the states).
const std::vector<std::string> entryStates = {
    "AB", "AL", "AK", "AZ", "AR", "BC", "CA", "CO", "CT", "DE", "DC", "FL", "GA", "HI", "ID", "IL", "IN",
    "IA", "KS", "KY", "LA", "MB", "ME", "MD", "MA", "MI", "MN", "MS", "MO", "MT", "NB", "NC", "NE", "NL",
    "NS", "NT", "NU", "NV", "NH", "NJ", "NM", "NY", "ND", "OH", "OK", "ON", "OR", "PA", "PE", "PR", "QC",
    "RI", "SC", "SD", "SK", "TN", "TX", "UT", "VT", "VA", "WA", "WV", "WI", "WY", "YT", "OS"};

// The posting detail by its stored number, and the order the drop list offers it in.
const std::array<const char*, 3> postingDetails = {"Standard Level of Detail", "Summarize", "High Level of Detail"};
// The form keeps the chosen text, and beforeSave looks it up in postingDetails to find the number
// to store. The two lists differ in order, so each text must be spelled alike in both: "Summarize"
// is first here but is stored as 1. A text without a match there would leave the stored number as
// it was.
const std::vector<std::string> postingChoices = {"Summarize", "Standard Level of Detail", "High Level of Detail"};
// Here the position is the stored value: PAYRATEDEFAULT 1 shows the second text, and anything else
// shows the first.
const std::vector<std::string> wageSources = {"Job Wage Rate Table", "Certified Craft Dictionary"};

// Handed to helpByTab, which gets from it the place in the help page that belongs to a tab.
const char* setupHelpAnchor(int tab)
{
    // One entry for each tab in sheet order, while tab numbers start at 1: tab 5 reads anchors[4],
    // "#Federal". A tab added to the sheet needs an entry here and in setupTrainingTopic, and the
    // limit of 7 raised in both.
    static const char* const anchors[] = {"",      "#Accounts", "#StandardDeductions", "#OtherPay",
                                          "#Federal", "#State",  "#Unions"};
    return tab >= 1 && tab <= 7 ? anchors[tab - 1] : "";
}

// A tab number outside 1 to 7 falls back to the accounts topic, so the training button has a topic
// to pass in any case. Tabs 3 and 4 share one topic, and so do 5 and 6.
const char* setupTrainingTopic(int tab)
{
    static const char* const topics[] = {"SUPRAccounts", "SUPRPostings", "SUPRDed", "SUPRDed",
                                         "SUPRTax",      "SUPRTax",      "SUPRUnion"};
    return tab >= 1 && tab <= 7 ? topics[tab - 1] : "SUPRAccounts";
}

// Copies and collation apply to the laser formats, the custom layouts and the designed form.
bool checkCopiesApply(std::string_view format)
{
    // Only the first four characters count, so "Quillon" is matched as "Quil" and trailing blanks
    // in the field do no harm. A code shorter than four characters is compared whole and matches
    // none of these. The comparison is case-sensitive.
    const std::string_view first = format.substr(0, 4);
    return first == "9039" || first == "9085" || first == "9099" || first == "Cust" || first == "Quil";
}

// The federal values that the published values set; they are edited only once unlocked.
constexpr std::array federalValues = {
    "?SYS:EXEMPTIONAMT",        "?SYS:SSRATE2",          "?SYS:SSRATE",          "?SYS:SSLIMIT",
    "?SYS:MCRATE",              "?SYS:MCLIMIT",          "?SYS:MCADDITIONALRATE", "?SYS:MCADDITIONALTHRESHOLD",
    "?SYS:FEDUNEMPRATE",        "?SYS:FEDUNEMPLIMIT",    "?SYS:SINGLESTDDEDUCTION", "?SYS:MARRIEDSTDDEDUCTION",
    "?SYS:NONRESIDENTALIENAMOUNT"};

// Only these options go to the file before OK: the alignment check prints with what is stored.
void copyPaycheckOptions(const SYSTEMS& from, SYSTEMS& to)
{
    // The alignment check passes the edited buffer as from and the stored row as to. A field
    // missing from this list keeps its stored value there until OK, as the fund transfer settings
    // of the same group do. A new option that the printed check depends on has to be added here.
    to.PRCheckFormat = from.PRCheckFormat;
    to.PRCheckCopies = from.PRCheckCopies;
    to.PRCHECKCOLLATE = from.PRCHECKCOLLATE;
    to.PRCheckFilename = from.PRCheckFilename;
    to.SSONCHECK = from.SSONCHECK;
    to.PRPRINTCHECKNUMBER = from.PRPRINTCHECKNUMBER;
    to.PRVACATIONONSTUB = from.PRVACATIONONSTUB;
    to.PRSICKPAYONSTUB = from.PRSICKPAYONSTUB;
    to.SHOWZEROVACATIONONSTUB = from.SHOWZEROVACATIONONSTUB;
    to.SHOWZEROSICKPAYONSTUB = from.SHOWZEROSICKPAYONSTUB;
}

} // namespace

// Runs ahead of the window's own handling of the key. Refuse ends the event once the popup has
// dealt with it; a negative answer, or a key other than the right mouse button, lets it go on. The
// handler holds w by reference, so it belongs to a window that is still there while events arrive.
void entryEditMenu(WindowManager& w)
{
    w.before(EventKind::AlertKey, {}, [&w](const UiEvent& e) {
        if (e.key != Key::MouseRight)
            return Proceed;
        return EntryEditPopup(w, e.x, e.y, "") >= 0 ? Refuse : Proceed;
    });
}

// Reads without a key: the first row in stored order is taken as the company record. The buffer is
// cleared beforehand so that no values of an earlier read remain to steer the positioning. The
// answer is false when no row could be read.
bool readCompanyRecord(Session& s)
{
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    return next(On<SYSTEMS>(s)) == err::None;
}

void UpdatePRSetup(Session& s)
{
    auto& SYS = s.buffer<SYSTEMS>();
    // Whatever was asked, the window changes the one company record.
    s.GLOBALREQUEST = ChangeRecord;
    // Has to come before the locals below, since postingDetail, wageSource and checkFile are all
    // worked out from the record just read.
    readCompanyRecord(s);
    // The drop list works on text, so the stored number is turned into its caption here and back
    // again in beforeSave. A number past the end of the table shows as entry 0: a stored 5 appears
    // as "Standard Level of Detail", and OK then writes 0.
    std::string postingDetail = postingDetails[SYS.PRPostingDetail < postingDetails.size() ? SYS.PRPostingDetail : 0];
    EnsureBuiltInOtherPayTypes(s);

    Alias<USERFILE> USR(s);
    USR.USERID = s.USERID;
    // A failed read is reported and the form still opens; the two access flags below are then
    // taken from whatever the user buffer holds.
    if (get(USR, USR::KEYUSERID) != err::None)
        message(s, errorText(s) + " Getting User Record", "");
    // Both rights are read once, at opening, and hold for as long as the form is open. The first
    // goes to the unions list, the second guards the global pay increase.
    const bool unionsLocked = USR.ChangeUnions == 0;
    const bool wageRatesAllowed = USR.ViewWageRates != 0;
    // Used in the message that refuses the pay increase. The blank is put in only when there is a
    // first name: "Ann" and "Lee" give "Ann Lee", and a last name alone stands without a leading
    // blank.
    std::string userName = clip(USR.FirstName.view());
    if (auto last = clip(USR.LastName.view()); !last.empty())
        userName += (userName.empty() ? "" : " ") + last;

    // A text copy for the drop list, like postingDetail; beforeSave turns it back into 0 or 1.
    std::string wageSource = wageSources[SYS.PAYRATEDEFAULT == 1 ? 1 : 0];
    Date effectiveDate;

    FormWindow w(s, "UpdatePRSetup", "Payroll Setup Options");
    // Held under a name of its own because the alignment check also writes through it, with
    // storeBehind, while the form stays open.
    auto record = makeFileSource(s, SYS);
    w.record(*record).captions("Payroll Setup Options", "Payroll Setup Options");
    w.help("html/SU_Miscellaneous_Payroll_2.htm").keepsPlace();
    w.history(Key::CtrlH);
    Window& win = w.window();
    std::vector<std::string> textFields;          // remembered by the auto-entry kit
    std::vector<Control*> jobCostControls;        // hidden in the product without job cost
    std::vector<std::pair<std::string, std::string>> f2Buttons;   // field, the button F2 presses there
    // The check form's file whole, as the clerk sees and types it. The designer and the check run read and
    // write it, so it is a clerk's path: kept relative to the company as keptPath says, never cut, and one
    // leading outside the company or to its private files is refused before anything is kept.
    std::string checkFile = storedPathShown(s, SYS.PRCheckFilename.view());
    // Called both when the field is left and after the file dialog, so a typed name and a chosen
    // one pass the same tests. The record's field changes only after both tests have passed; on
    // Refuse it keeps its former value while checkFile still shows what was entered.
    auto takeCheckFile = [&]() -> Reply {
        const std::string typed = clip(checkFile);
        // An empty name skips this refusal, so the user can clear the field.
        if (const ClerkPath where = resolveClerkPath(s, typed); !typed.empty() && !where) {
            message(s, where.refusal, "Quillon Check Filename", Icon::Exclamation);
            return Refuse;
        }
        // The name is measured in the form in which it will be stored, against the field's own
        // capacity. One that does not fit is refused, since a shortened path would name a
        // different file.
        const KeptPath kept = keptPath(s, typed, SYS.PRCheckFilename.capacity, "\"Quillon Check Filename\"");
        if (!kept) {
            message(s, kept.refusal, "File Name Too Long", Icon::Exclamation);
            return Refuse;
        }
        // Stores the form that keptPath returned, not the typed text; storedPathShown does the
        // reverse when the form opens or reloads.
        SYS.PRCheckFilename = kept.kept;
        return Proceed;
    };

    auto& sheet = w.sheet("?Sheet");
    // Whatever is created after this call lands in the new group, until the next call or the next
    // win.inside. The tab is made current first; otherwise the new group would be nested in the
    // previous one. The group is returned so that a caller can hide it as a whole.
    auto group = [&](Control& tab, std::string caption, std::string use = {}) -> Control& {
        win.inside(&tab);
        auto& g = w.group(std::move(caption), std::move(use));
        win.inside(&g);
        return g;
    };
    // For fields whose earlier entries are to be remembered. The name is copied into textFields
    // before it is moved into the entry; the other way round an empty name would be listed.
    // Numeric fields call w.entry directly and so stay off the list.
    auto text = [&](std::string use, auto& field) -> Control& {
        textFields.push_back(use);
        return w.entry(std::move(use), field);
    };
    // A ledger account, checked against the ledger when the user leaves it.
    auto ledger = [&](std::string use, Str<12>& field) -> Control& {
        // Goes through text, so accounts are remembered too. The lookup's button is reached by the
        // field's name with ":Lookup" added, as fundSourceFollows does for the funds account.
        auto& c = text(use, field).upper();
        w.lookup(ledgerAccount(field).on(use));
        return c;
    };
    // A distribution value picked by kind; a "D" alone stands for "Distribute" where the field allows it.
    auto distribution = [&](std::string use, auto& field, std::string kind, bool distribute) -> Control& {
        // The handlers made here run long after this call has returned, and they hold field by
        // reference. It therefore has to be a field of the record buffer or something else that
        // outlives w.run(); kind is copied for the same reason.
        auto& c = text(use, field);
        // This name is a contract: the job columns look their buttons up by it to hide them
        // together with the fields.
        const std::string button = use + ":Lookup";
        w.button(button, "...", [&s, &field, kind] {
            s.GLOBALREQUEST = NoRequest;
            // The lookup starts from the present value, without trailing blanks and at most 20
            // characters long. An answer that holds no string, as when nothing was picked, leaves
            // the field as it is.
            auto answer = callProcedure(s, "OfficeLookupPR", {kind, cutTo(clip(field.view()), 20)});
            if (auto* value = std::get_if<std::string>(&answer))
                field = *value;
        }).linkTo(c);
        f2Buttons.emplace_back(use, button);
        if (distribute)
            w.onAccepted(use, [&field] {
                // Only the single letter is expanded, in either case: "d" becomes "Distribute",
                // while an entry such as "D100" stays as typed.
                if (clip(field.view()) == "D" || clip(field.view()) == "d")
                    field = "Distribute";
                return Proceed;
            });
        return c;
    };
    // A sibling window over the record buffer, which the bound controls keep up to date.
    auto around = [&s](const char* procedure) {
        // The returned handler keeps the pointer, not a copy of the text, so the name must be a
        // string literal or live equally long. The request is reset first because this form has
        // set ChangeRecord, which the sibling would otherwise find on opening.
        return [&s, procedure] {
            s.GLOBALREQUEST = NoRequest;
            callProcedure(s, procedure);
        };
    };

    // 1: accounts and the distribution of the employer's accruals.
    auto& accountsTab = w.tab(sheet, "Accounts && Accrual Distribution", "?ACCOUNTSTAB");
    group(accountsTab, "General");
    w.prompt("Payroll Checking");
    ledger("?SYS:PRCHECKING", SYS.PRChecking);
    w.prompt("Wages Payable");
    ledger("?SYS:WAGESPAYABLE", SYS.WagesPayable);
    w.prompt("Premium Pay");
    distribution("?SYS:PREMIUMEARNINGS", SYS.PremiumEarnings, "O", true);

    group(accountsTab, "Expense Distribution for Payroll Accruals");
    w.prompt("For time charged to GL Accounts", "?OFFICECOLUMN");
    w.prompt("For time charged to Equipment", "?EQUIPMENTCOLUMN");
    jobCostControls.push_back(&w.prompt("For time charged to Jobs", "?JOBCOLUMN"));
    // The job fields come in two lengths, hence two pointers, of which each row fills exactly one.
    // A null equipment pointer means that the row has no equipment column, as for Union.
    struct Row {
        const char* label;
        const char* use;
        Str<12>* office;
        Str<12>* equipment;
        Str<14>* job14;
        Str<12>* job12;
    };
    const Row rows[] = {
        {"FICA", "FICA", &SYS.OfficeAccrualsFICA, &SYS.EquipmentAccrualsFICA, &SYS.FieldAccrualsFICA, nullptr},
        {"Unemployment", "UNEMPLOYMENT", &SYS.OfficeAccrualsUnemployement, &SYS.EquipmentAccrualsUnemployment,
         &SYS.FieldAccrualsUnemployment, nullptr},
        {"Workers Comp", "WORKCOMP", &SYS.OfficeAccrualsWorkComp, &SYS.EquipmentAccrualsWorkComp,
         &SYS.FieldAccrualsWorkComp, nullptr},
        {"Liability", "LIABILITY", &SYS.OfficeAccrualsLiability, &SYS.EquipmentAccrualsLiability,
         &SYS.FieldAccrualsLiability, nullptr},
        {"Deduction Matching", "MATCH", &SYS.OfficeAccrualsMatch, &SYS.EquipmentAccrualsMatch, nullptr,
         &SYS.FieldAccrualsMatch},
        {"Union", "UNION", &SYS.UnionAccrualsNonJob, nullptr, &SYS.UnionAccruals, nullptr},
    };
    for (const Row& r : rows) {
        // The control names are built from this: "FICA" gives "?FICAPROMPT", "?OFFICE:FICA",
        // "?EQUIPMENT:FICA" and "?JOB:FICA". The railroad captions further down find "?FICAPROMPT"
        // and "?UNEMPLOYMENTPROMPT" by these names, so a changed use must be changed there too.
        const std::string name = r.use;
        w.prompt(r.label, "?" + name + "PROMPT");
        distribution("?OFFICE:" + name, *r.office, "O", true);
        if (r.equipment)
            distribution("?EQUIPMENT:" + name, *r.equipment, "O", true);
        auto& job = r.job14 ? distribution("?JOB:" + name, *r.job14, "F", true)
                            : distribution("?JOB:" + name, *r.job12, "F", true);
        // The field and its button are separate controls, and both are listed; otherwise the
        // button would stay visible beside a hidden field.
        jobCostControls.push_back(&job);
        jobCostControls.push_back(&win.control("?JOB:" + name + ":Lookup"));
    }

    group(accountsTab, "Special Pay");
    w.prompt("GL Account 1");
    w.prompt("GL Account 2");
    jobCostControls.push_back(&w.prompt("Job Cost Code", "?JOBCOSTCODECOLUMN"));
    struct SpecialPay {
        const char* use;
        Str<20>* title;
        Str<12>* account1;
        Str<12>* account2;
        Str<14>* costCode;
    };
    const SpecialPay specials[] = {
        {"VACATION", &SYS.VacationTitle, &SYS.VacationPay, &SYS.VacationPay2, &SYS.VacationPayCostCode},
        {"SICK", &SYS.SickTitle, &SYS.SickPay, &SYS.SickPay2, &SYS.SickPayCostCode},
        {"PENSION", &SYS.PensionTitle, &SYS.PensionPay, &SYS.PensionPay2, &SYS.PensionPayCostCode},
    };
    for (const SpecialPay& p : specials) {
        const std::string name = p.use;
        // The caption is put together from the title in the record: a title of "Vacation" gives
        // "Vacation Pay".
        w.prompt(clip(p.title->view()) + " Pay", "?" + name + "PAYPROMPT");
        // These fields do not expand a lone "D"; it stays as typed.
        distribution("?SYS:" + name + "PAY", *p.account1, "P", false);
        distribution("?SYS:" + name + "PAY2", *p.account2, "P", false);
        jobCostControls.push_back(&distribution("?SYS:" + name + "PAYCOSTCODE", *p.costCode, "p", false));
        jobCostControls.push_back(&win.control("?SYS:" + name + "PAYCOSTCODE:Lookup"));
    }

    // 2: postings and paychecks.
    auto& postingsTab = w.tab(sheet, "Postings && Paychecks", "?POSTINGSTAB");
    group(postingsTab, "Posting Options");
    w.check("?SYS:POSTINSUMMARY", "Print Posting in Summary", SYS.POSTINSUMMARY);
    w.check("?SYS:BREAKOUTBURDEN", "Separate Burden from Wages in Detail", SYS.BREAKOUTBURDEN);
    w.check("?SYS:OVERTIMESPREAD", "Overtime Hours Spread", SYS.OVERTIMESPREAD);
    jobCostControls.push_back(&w.check("?SYS:PRPRINTJCSUMMARY", "Print Job Cost Summaries", SYS.PRPRINTJCSUMMARY));
    w.check("?SYS:ADJUSTSS", "Automatically Adjust Social Security", SYS.ADJUSTSS);
    w.prompt("Limit for Regular Hours");
    w.entry("?SYS:REGULARHOURLIMIT", SYS.REGULARHOURLIMIT, "@n3b");
    w.prompt("Payroll Posting Transaction Detail");
    w.dropList("?POSTINGDETAIL", postingDetail, postingChoices);
    w.check("?SYS:CREATEAPINVOICE", "Create AP Invoice(s) for Payroll Accruals", SYS.CREATEAPINVOICE);
    w.button("?APSETTINGS", "Settings", around("APINVOICESETUP@F"));
    w.check("?SYS:WARNUNPAIDCOMMISSION", "Warn of Unpaid Commissions", SYS.WARNUNPAIDCOMMISSION);

    group(postingsTab, "Miscellaneous");
    w.prompt("State for Entry of New Employees");
    w.dropList("?SYS:DEFAULTSTATE", SYS.DEFAULTSTATE, entryStates);
    jobCostControls.push_back(&w.prompt("Source for Prevailing Wage Rates", "?PAYRATEDEFAULT:PROMPT"));
    jobCostControls.push_back(&w.dropList("?PAYRATEDEFAULT", wageSource, wageSources));
    jobCostControls.push_back(&w.check("?SYS:PRFORCECERTIFIEDDEFAULTS", "Ignore Default Certified Craft Unless",
                                       SYS.PRFORCECERTIFIEDDEFAULTS));
    jobCostControls.push_back(&w.prompt("Entering Certified Job Timesheets", "?PRFORCECERTIFIEDDEFAULTS:LINE2"));
    w.check("?SYS:TRACKPREMIUM", "Track Premium Hours", SYS.TRACKPREMIUM);
    w.button("?SETUPSHIFTS", "Setup Shift Differentials", around("BROWSEPRSHIFT@F"));

    group(postingsTab, "Paycheck Options");
    w.button("?ORDERCHECKS", "Order Checks and Forms Online", [&s] {
        ShellOpenDocument(s, currentIni(s)->fetch(checkOrdersSection, checkOrdersKey, checkOrdersPage));
    });
    // The parentheses are filled by formatFollows, and the button's action is attached below, once
    // the functions it needs exist. The alignment button gets its action there as well.
    w.button("?CHECKFORMAT", "Select Check Format ()");
    w.button("?ALIGNMENTCHECK", "Alignment Check");
    w.button("?COPIESCOLLATION", "Copies/Collation", around("SETUPCOPIESPR@F"));
    w.button("?DIRECTDEPOSIT", "Direct Deposit", around("UPDATEDIRECTDEPOSITSETTINGS@F"));
    w.prompt("Quillon Check Filename", "?SYS:PRCHECKFILENAME:PROMPT");
    // Bound to the local text and not to the record, so a name reaches SYS.PRCheckFilename only by
    // way of takeCheckFile.
    text("?SYS:PRCHECKFILENAME", checkFile);
    w.button("?LOOKUP:PRCHECKFILENAME", "...", [&] {
        FileDialog d{.title = "Select a Check Format", .fileName = checkFile,
                     .filter = "Quillon Reports|*.rpt|All Files|*.*", .keepFolder = true};
        // A cancelled dialog gives no name and leaves the field alone.
        if (auto chosen = chooseFile(s, d)) {
            checkFile = *chosen;
            takeCheckFile();
        }
    });
    f2Buttons.emplace_back("?SYS:PRCHECKFILENAME", "?LOOKUP:PRCHECKFILENAME");
    w.onAccepted("?SYS:PRCHECKFILENAME", [&] { return takeCheckFile(); });
    w.button("?MODIFYQUILLON", "Modify Quillon Checks", around("REPORTMANAGERCHECKSONLY@F"));
    const std::vector<std::pair<std::string, std::string>> stubChoices = {
        {"None", "0"}, {"Remaining Hours", "1"}, {"Remaining Hours and YTD Taken", "2"}};
    // The caption stays blank until stubCaptions sets it from the title the company uses; the sick
    // pay option below works the same way.
    w.option("?SYS:PRVACATIONONSTUB", "", SYS.PRVACATIONONSTUB, stubChoices);
    w.check("?SYS:SHOWZEROVACATIONONSTUB", "Display if Zero or Negative", SYS.SHOWZEROVACATIONONSTUB);
    w.option("?SYS:PRSICKPAYONSTUB", "", SYS.PRSICKPAYONSTUB, stubChoices);
    w.check("?SYS:SHOWZEROSICKPAYONSTUB", "Display if Zero or Negative", SYS.SHOWZEROSICKPAYONSTUB);
    w.option("?SYS:SSONCHECK", "Employee SSN on Check Stub", SYS.SSONCHECK,
             {{"Full SSN", "1"}, {"Last 4 Digits of SSN", "2"}, {"No SSN", "0"}});
    w.check("?SYS:PRPRINTCHECKNUMBER", "Print Check Number on Check Face", SYS.PRPRINTCHECKNUMBER);
    w.check("?SYS:TRANSFERPRFUNDS", "Transfer Funds During Check Posting", SYS.TRANSFERPRFUNDS);
    w.prompt("Source Account for Funds", "?SYS:PRFUNDSOURCE:PROMPT");
    ledger("?SYS:PRFUNDSOURCE", SYS.PRFundSource);
    w.option("?SYS:LOGEMPLOYEECHANGES", "When changes are made to Employee record", SYS.LOGEMPLOYEECHANGES,
             {{"Create a note to document the change", "1"}, {"Do not create a note", "0"},
              {"Ask the user whether to create a note", "2"}});

    group(postingsTab, "Labels for Time Off Accruals");
    w.prompt("Vacation");
    text("?SYS:VACATIONTITLE", SYS.VacationTitle);
    w.prompt("Sick");
    text("?SYS:SICKTITLE", SYS.SickTitle);
    w.prompt("Pension");
    text("?SYS:PENSIONTITLE", SYS.PensionTitle);

    // 3 and 4: standard deductions and other pay types.
    auto& deductionsTab = w.tab(sheet, "Standard Deductions", "?DEDUCTIONSTAB");
    group(deductionsTab, "Standard Deductions / Employer Accruals");
    auto deductions = deductionsList(w);
    auto& otherPayTab = w.tab(sheet, "Other Pay Types", "?OTHERPAYTAB");
    win.inside(&otherPayTab);
    auto otherPay = otherPayTypesList(w);

    // 5: federal taxes. The published values, their comparison and the hidden keys are the federal tab's own.
    auto& federalTab = w.tab(sheet, "Federal Taxes", "?FEDERALTAB");
    group(federalTab, "General Information");
    w.prompt("Federal ID");
    text("?SYS:FEDTAXID", SYS.FedTaxID);
    w.prompt("GL Withholding Account");
    ledger("?SYS:FEDERALTAX", SYS.FederalTax);
    w.prompt("Personal Exemption Amount (Withholding Allowance)");
    w.entry("?SYS:EXEMPTIONAMT", SYS.EXEMPTIONAMT, "@n10b");

    group(federalTab, "Social Security", "?SOCIALSECURITYGROUP");
    w.prompt("Social Security Deducted", "?SYS:SSDEDUCT:PROMPT");
    ledger("?SYS:SSDEDUCT", SYS.SSDeduct);
    w.prompt("Social Security Accrued", "?SYS:SSACCRUAL:PROMPT");
    ledger("?SYS:SSACCRUAL", SYS.SSAccrual);
    w.prompt("Withholding Rate (Employee)", "?SYS:SSRATE2:PROMPT");
    w.entry("?SYS:SSRATE2", SYS.SSRATE2, "@n7.3~%~b");
    w.prompt("Accrual Rate (Employer)", "?SYS:SSRATE:PROMPT");
    w.entry("?SYS:SSRATE", SYS.SSRATE, "@n7.3~%~b");
    w.prompt("Wage Limit", "?SYS:SSLIMIT:PROMPT");
    w.entry("?SYS:SSLIMIT", SYS.SSLIMIT, "@n8b");

    group(federalTab, "Medicare", "?MEDICAREGROUP");
    w.prompt("Medicare Deducted");
    ledger("?SYS:MCDEDUCT", SYS.MCDeduct);
    w.prompt("Medicare Accrued");
    ledger("?SYS:MCACCRUAL", SYS.MCAccrual);
    w.prompt("Medicare Rate");
    w.entry("?SYS:MCRATE", SYS.MCRATE, "@n7.3~%~b");
    w.prompt("Wage Limit", "?SYS:MCLIMIT:PROMPT");
    w.entry("?SYS:MCLIMIT", SYS.MCLIMIT, "@n9b");
    w.prompt("Additional MC Rate");
    w.entry("?SYS:MCADDITIONALRATE", SYS.MCADDITIONALRATE, "@n-6.1~%~");
    w.prompt("Wage Min. for Additional MC");
    w.entry("?SYS:MCADDITIONALTHRESHOLD", SYS.MCADDITIONALTHRESHOLD, "@n13");

    // Shown for railroad payrolls only, as recorded when the form opens.
    group(federalTab, "Tier II", "?TIER2GROUP").hide(SYS.PAYROLLTYPE != 1);
    w.prompt("Tier II Deducted");
    ledger("?SYS:T2DEDUCT", SYS.T2Deduct);
    w.prompt("Tier II Accrued");
    ledger("?SYS:T2ACCRUAL", SYS.T2Accrual);
    w.prompt("Employee Rate");
    w.entry("?SYS:T2EMPLERATE", SYS.T2EMPLERATE, "@n7.3~%~b");
    w.prompt("Employer Rate");
    w.entry("?SYS:T2EMPLRRATE", SYS.T2EMPLRRATE, "@n7.3~%~b");
    w.prompt("Employee Wage Limit");
    w.entry("?SYS:T2EMPLELIMIT", SYS.T2EMPLELIMIT, "@n9b");
    w.prompt("Employer Wage Limit");
    w.entry("?SYS:T2EMPLRLIMIT", SYS.T2EMPLRLIMIT, "@n9b");

    group(federalTab, "Unemployment", "?UNEMPLOYMENTGROUP");
    w.prompt("Unemployment Account");
    ledger("?SYS:FEDUNEMPACCT", SYS.FedUnempAcct);
    w.prompt("Unemployment Rate");
    w.entry("?SYS:FEDUNEMPRATE", SYS.FEDUNEMPRATE, "@n7.3~%~b");
    w.prompt("Wage Limit", "?SYS:FEDUNEMPLIMIT:PROMPT");
    w.entry("?SYS:FEDUNEMPLIMIT", SYS.FEDUNEMPLIMIT, "@n8b");
    w.check("?SYS:PAYROLLTYPE", "Railroad Payroll", SYS.PAYROLLTYPE);

    group(federalTab, "Income Tax Withholding");
    // Kept at hand because the list has to be refreshed when the federal tab reports that it has
    // rebuilt the tables.
    auto federalTables = federalTablesList(w);
    w.check("?SYS:ROUNDFEDERALTAX", "Round Federal Tax to the Nearest Dollar", SYS.ROUNDFEDERALTAX);
    w.prompt("Single Standard Deduction");
    w.entry("?SYS:SINGLESTDDEDUCTION", SYS.SINGLESTDDEDUCTION, "@n10b");
    w.prompt("Married Standard Deduction");
    w.entry("?SYS:MARRIEDSTDDEDUCTION", SYS.MARRIEDSTDDEDUCTION, "@n10b");
    w.prompt("Nonresident Alien Adjustment");
    w.entry("?SYS:NONRESIDENTALIENAMOUNT", SYS.NONRESIDENTALIENAMOUNT, "@n10b");
    w.button("?AUTOUPDATE", "Automatic Update");
    w.prompt("Effective Date");
    w.entry("?TABLEEFFECTIVEDATE", effectiveDate, "@d17");
    w.button("?CALENDAR", "...", [&] {
        if (auto d = s.ui().calendar("Select a Date", effectiveDate))
            effectiveDate = *d;
    });
    // The Tier II rates and limits are not among these names, so this loop leaves them open to
    // editing.
    for (auto use : federalValues)
        win.control(use).readonly();

    // 6 and 7: states, the fringe dictionary and the unions.
    auto& statesTab = w.tab(sheet, "State && Local Taxes", "?STATESTAB");
    win.inside(&statesTab);
    auto states = statesList(w);
    auto& unionsTab = w.tab(sheet, "Unions", "?UNIONSTAB");
    group(unionsTab, "Fringe Benefit Dictionary");
    auto fringes = fringesList(w);
    group(unionsTab, "Unions");
    // The right is tested on the press and not by disabling the button, so the user is told why
    // nothing opens.
    w.button("?GLOBALPAYINCREASE", "Global Pay Rate Increases", [&] {
        if (!wageRatesAllowed) {
            message(s, "User " + userName + " is not allowed to view or modify|employee wage rate information.",
                    "Insufficient Access Level", Icon::Exclamation);
            return;
        }
        s.GLOBALREQUEST = NoRequest;
        callProcedure(s, "GLOBALPAYINCREASE@F");
    });
    auto unions = unionsList(w, unionsLocked);
    // Ends the placing inside the last group, so that the buttons below belong to the window and
    // stay in view on every tab.
    win.inside(nullptr);

    w.button("?TRAINING", "Play training video", [&] {
        // The selected tab is read at the press, so the video follows the tab the user is on.
        callProcedure(s, "PLAYTRAINING@F*c", {std::string(setupTrainingTopic(sheet.selected))});
        w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::Tab});
    });
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");
    helpByTab(w, sheet, "html/SU_Payroll.htm", setupHelpAnchor);
    win.control("?Help").text = "&Help";
    // Pairs a tab number with the button that the add key presses there. Tabs 1 and 2 hold no list
    // and are left out; on tab 7, which has two lists, the key goes to the fringe dictionary.
    addKeysByTab(w, sheet, {{3, "?ADDDEDUCTION"}, {4, "?ADDOTHERPAY"}, {5, "?ADDFEDTAXTABLE"}, {6, "?ADDSTATE"},
                            {7, "?ADDFRINGE"}});
    // Must follow the last call of text, ledger or distribution, because those calls fill the
    // list.
    w.remembers(textFields);
    // Presses the button paired with the focused field; in a field without a pair the key does
    // nothing here.
    w.onKey(Key::F2, [&] {
        for (auto& [field, button] : f2Buttons)
            if (win.focus() == field)
                w.press(button);
    });
    // After the lists, so that a right click on a list still opens the list's own menu.
    entryEditMenu(w);

    // What enables what.
    auto settingsFollow = [&] { win.control("?APSETTINGS").disable(SYS.CREATEAPINVOICE == 0); };
    // The prompt, the field and its lookup button go together, so the account cannot be picked
    // while transfers are off.
    auto fundSourceFollows = [&] {
        for (auto use : {"?SYS:PRFUNDSOURCE:PROMPT", "?SYS:PRFUNDSOURCE", "?SYS:PRFUNDSOURCE:Lookup"})
            win.control(use).disable(SYS.TRANSFERPRFUNDS == 0);
    };
    // The check format chooses the button's caption, whether copies apply and whether a designed form is named.
    auto formatFollows = [&] {
        // Clipped for the caption and for the exact comparison with "Quillon" below, which
        // trailing blanks would spoil.
        const std::string code = clip(SYS.PRCheckFormat.view());
        win.control("?CHECKFORMAT").text = "Select Check Format (" + code + ")";
        const bool copies = checkCopiesApply(SYS.PRCheckFormat.view());
        win.control("?COPIESCOLLATION").disable(!copies);
        for (auto use : {"?SYS:PRCHECKFILENAME:PROMPT", "?SYS:PRCHECKFILENAME", "?LOOKUP:PRCHECKFILENAME",
                         "?MODIFYQUILLON"})
            win.control(use).hide(code != "Quillon");
        // Tells the caller whether copies apply, so that the format button can reset them; the
        // call at opening ignores the answer and leaves the stored numbers alone.
        return copies;
    };
    auto stubCaptions = [&] {
        win.control("?SYS:PRVACATIONONSTUB").text = clip(SYS.VacationTitle.view()) + " Accrual Information on Check Stub";
        win.control("?SYS:PRSICKPAYONSTUB").text = clip(SYS.SickTitle.view()) + " Accrual Information on Check Stub";
    };
    w.onAccepted("?SYS:CREATEAPINVOICE", [&] { settingsFollow(); return Proceed; }, false);
    w.onAccepted("?SYS:TRANSFERPRFUNDS", [&] { fundSourceFollows(); return Proceed; }, false);
    w.onAccepted("?SYS:VACATIONTITLE", [&] { stubCaptions(); return Proceed; }, false);
    w.onAccepted("?SYS:SICKTITLE", [&] { stubCaptions(); return Proceed; }, false);
    w.after(EventKind::Accepted, "?CHECKFORMAT", [&](const UiEvent&) {
        // FULLNAME carries the value both ways: in goes "PR" with the present format, and out
        // comes the chosen one. An empty answer means no choice, and then nothing changes.
        s.FULLNAME = "PR" + clip(SYS.PRCheckFormat.view());
        s.GLOBALREQUEST = NoRequest;
        callProcedure(s, "SELECTCHECKFORMAT@F");
        const std::string chosen = clip(s.FULLNAME);
        if (chosen.empty())
            return Proceed;
        SYS.PRCheckFormat = chosen;
        // The new format must be in the record before this call, which reads it. A format without
        // copies falls back to one uncollated copy, so that a count set for an earlier format does
        // not linger behind a disabled button.
        if (!formatFollows()) {
            SYS.PRCheckCopies = 1;
            SYS.PRCHECKCOLLATE = 0;
        }
        return Proceed;
    });
    // Declared ahead of the handlers that refer to it; its starting copy is taken later, once the
    // opening corrections are done.
    SetupChangeLog changes(s);
    w.after(EventKind::Accepted, "?ALIGNMENTCHECK", [&](const UiEvent&) {
        // Only the paycheck options go onto the stored row, over whatever another clerk saved meanwhile;
        // everything else waits for OK or Cancel.
        const int status = record->storeBehind([&SYS](SYSTEMS& stored) { copyPaycheckOptions(SYS, stored); });
        // If the options could not be stored, nothing is logged or printed, since the check would
        // come out with the old settings.
        if (status != err::None) {
            message(s, errorText(s) + " Saving Systems", "", Icon::Exclamation);
            return Proceed;
        }
        changes.write(true);
        s.GLOBALREQUEST = NoRequest;
        callProcedure(s, "PRINTALIGNMENTPRCHECK@F");
        return Proceed;
    });
    // The published values rebuilt the federal tables.
    w.onPrivate(federalTablesChangedEvent, [&] { federalTables->refresh(); });

    // The handlers above run only when a field is accepted, so the dependent controls are set once
    // here to fit the record as it was read.
    settingsFollow();
    fundSourceFollows();
    // A six-digit wage base that lost its leading digit, and the unemployment rate of the second half of 2011.
    if (SYS.SSLIMIT > 0 && SYS.SSLIMIT < 50000)
        SYS.SSLIMIT += Decimal(100000);
    const Date today = s.clock().today();
    if (today > Date::fromYmd(2011, 6, 30) && today < Date::fromYmd(2011, 12, 31) && SYS.FEDUNEMPRATE != Decimal(6))
        SYS.FEDUNEMPRATE = Decimal(6);
    // Comes after all the federal controls have been made and set to read-only. The result is held
    // in a local so that it lasts through w.run().
    auto federal = attachFederalTab(s, w);
    formatFollows();
    // The same two accrual rows serve railroad payrolls under other captions.
    if (SYS.PAYROLLTYPE == 1) {
        win.control("?FICAPROMPT").text = "RR Tax";
        win.control("?UNEMPLOYMENTPROMPT").text = "RUIA";
    }
    // Stands after everything has been added to the list. The controls are hidden, not removed, so
    // their fields keep their values in the record.
    if (genericVariant(s) != 0)
        for (Control* c : jobCostControls)
            c->hide();
    stubCaptions();
    // Later changes are told from this copy. Taken here, it already contains the corrections made
    // at opening, such as a wage limit of 6800 raised to 106800, so these are not logged as the
    // user's own.
    changes.takeCopy();

    // Carries the values that the controls keep outside the record back into it just before it is
    // written. The check file needs no line here, since takeCheckFile has already stored it.
    w.beforeSave([&] {
        // A blank choice takes the company's own state.
        if (clip(SYS.DEFAULTSTATE.view()).empty())
            SYS.DEFAULTSTATE = SYS.STATE;
        // The session keeps its own copy of this setting and of the payroll type below; both are
        // renewed here so that they agree with the record being saved.
        premiumTracking(s) = SYS.TRACKPREMIUM;
        SYS.PAYRATEDEFAULT = wageSource == wageSources[1] ? 1 : 0;
        // Stores the position of the chosen text in postingDetails: "High Level of Detail" is
        // found at 2.
        for (std::size_t i = 0; i < postingDetails.size(); ++i)
            if (postingDetail == postingDetails[i])
                SYS.PRPostingDetail = static_cast<Byte>(i);
        payrollTypeGlobal(s) = SYS.PAYROLLTYPE;
        return Proceed;
    });
    // Only a save that went through is logged; after "Record Changed" the row shown is the stored one, and
    // changes are told from it.
    w.afterSave([&] { changes.write(); });
    // These three controls show local copies, which a reload of the record does not touch. Without
    // renewing them the form would go on showing the old choices, and the next OK would write the
    // old posting detail and wage source over the reloaded ones.
    w.afterReload([&] {
        checkFile = storedPathShown(s, SYS.PRCheckFilename.view());
        postingDetail = postingDetails[SYS.PRPostingDetail < postingDetails.size() ? SYS.PRPostingDetail : 0];
        wageSource = wageSources[SYS.PAYRATEDEFAULT == 1 ? 1 : 0];
        changes.takeCopy();
    });
    // The handlers refer to locals of this function, so all of the form's work has to happen
    // within this call.
    w.run();
}

} // namespace tespr
