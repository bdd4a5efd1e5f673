// The form of one standard deduction or employer accrual. Both kinds share the record; the option at the
// top chooses the page, and the accrual page gives some of the match fields their accrual meaning.
#include <array>
#include <utility>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Form.h"
#include "suite/pickers/Pickers.h"
#include "setup/paytables/Deductions.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

constexpr const char* logArea = "Setup Payroll Standard Deductions";
constexpr const char* box14Entry = "Box 14 - Description:";
constexpr const char* grossWage = "Gross Wage";

// The W-2 box 12/14 list; the stored code is the entry's first letter, its first two letters for the
// double-letter codes, "14" for box 14 and blank for none.
const std::vector<std::string> w2Entries = {
    "None", "A", "B", "C", "D  401(k)", "E  403(b)", "F  408(k)(6)", "G  457(b)", "H  501(c)(18)(D)",
    "J  Nontaxable sick pay", "K", "L", "M", "N", "P", "Q", "R  MSA", "S  408(p)", "T", "V", "W  HSA", "Y", "Z",
    "AA Roth 401(k)", "BB Roth 403(b)", "DD Health Coverage", "EE Roth 457(b)", "FF Health Reimbursement",
    box14Entry};

std::string w2Code(const std::string& entry)
{
    if (entry == "None")
        return {};
    if (entry == box14Entry)
        return "14";
    if (entry.size() >= 2 && entry[1] != ' ')
        return entry.substr(0, 2);
    return entry.substr(0, 1);
}

// The entry of a stored code; nothing for a code the list does not offer.
std::optional<std::string> w2Entry(std::string_view code)
{
    for (auto& e : w2Entries)
        if (w2Code(e) == clipView(code))
            return e;
    return std::nullopt;
}

// One W-2 list: the entry shown, and the code it stood for when the form opened. A code the list does not
// offer shows as "None" and is stored back untouched unless the user picks another entry.
struct W2List {
    std::string entry;
    std::string openedEntry;
    std::string openedCode;
    void show(std::string_view code)
    {
        openedCode = std::string(clipView(code));
        entry = openedEntry = w2Entry(code).value_or("None");
    }
    std::string code() const { return entry == openedEntry ? openedCode : w2Code(entry); }
    bool box14() const { return entry == box14Entry; }
};

const std::vector<std::string> allTypes = {"Flat Amount", "Percent of Gross", "Percent of Net", "Amount per Hour"};
const std::vector<std::string> matchTypes = {"Flat Amount", "Percent of Gross", "Amount per Hour"};

struct Exemption {
    Byte PRDED::*field;
    const char* use;
    const char* caption;
};
const std::array<Exemption, 10> exemptionFlags = {{
    {&PRDED::EXEMPTFEDTAX, "EXEMPTFEDTAX", "Federal Tax"},
    {&PRDED::EXEMPTSS, "EXEMPTSS", "Social Security"},
    {&PRDED::EXEMPTMC, "EXEMPTMC", "Medicare"},
    {&PRDED::EXEMPTFEDUNEMP, "EXEMPTFEDUNEMP", "Federal Unemployment"},
    {&PRDED::EXEMPTSTATETAX, "EXEMPTSTATETAX", "State Tax"},
    {&PRDED::EXEMPTSTATEUNEMP, "EXEMPTSTATEUNEMP", "State Unemployment"},
    {&PRDED::EXEMPTWORKCOMP, "EXEMPTWORKCOMP", "Workers Comp"},
    {&PRDED::EXEMPTLIABILITY, "EXEMPTLIABILITY", "General Liability"},
    {&PRDED::EXEMPTLOCALTAX, "EXEMPTLOCALTAX", "Local Tax"},
    {&PRDED::EXEMPTDISABILITY, "EXEMPTDISABILITY", "Disability Insurance"},
}};

// The parts the two pages share: code fields with their lookups (each picker opens with the field's code in
// its buffer), the number and names, the payment group and the exemption group.
struct PageBuilder {
    Session& s;
    FormWindow& w;
    PRDED& PRD;

    // A group on a tab; the controls added next sit inside it.
    Control& group(Control& tab, std::string caption, std::string use = {})
    {
        w.window().inside(&tab);
        auto& g = w.group(std::move(caption), std::move(use));
        w.window().inside(&g);
        return g;
    }
    void account(const std::string& use, Str<12>& field)
    {
        w.prompt("GL Account", use + ":Prompt");
        w.lookup(ledgerAccount(field).on(use));
    }
    void names(const std::string& prefix, const char* numberCaption)
    {
        w.prompt(numberCaption);
        w.entry(prefix + "DEDNUMBER", PRD.DEDNUMBER, "@n3b");
        w.prompt("Description");
        w.entry(prefix + "DESCRIPTION", PRD.DESCRIPTION);
        w.prompt("Abbreviation");
        w.entry(prefix + "ABBREVIATION", PRD.ABBREVIATION);
        if (prefix == "?PRD:") {    // the deduction page's names keep the case their user chose
            FieldCasePopup(w, prefix + "DESCRIPTION", "PRD:Description");
            FieldCasePopup(w, prefix + "ABBREVIATION", "PRD:Abbreviation");
        }
    }
    // Vendor, batch and what to do when the vendor's invoice is already in the batch.
    void payment(const std::string& prefix, ULong& vendor, UShort& batch, Byte& createNew, Procedure batchPicker,
                 const char* vendorName, const char* batchName, const char* createNewName)
    {
        const std::string vendorUse = prefix + vendorName, batchUse = prefix + batchName;
        w.prompt("Vendor ID");
        w.lookup(payablesVendor(vendor).on(vendorUse));
        w.prompt("Batch ID");
        w.lookup(payablesBatch(batch, "@n4b", batchPicker).on(batchUse));
        w.option(prefix + createNewName, "If invoice already exists in batch:", createNew,
                 {{"Add a Line Item", "0"}, {"Create a New Invoice", "1"}});
    }
    void exemptions(const std::string& prefix)
    {
        for (auto& e : exemptionFlags)
            w.check(prefix + e.use, e.caption, PRD.*e.field);
    }
};

std::string dedText(const PRDED& d)
{
    return "Deduction (" + std::to_string(d.DEDNUMBER) + ") " + d.DESCRIPTION.str();
}

} // namespace

void UpdatePRDed(Session& s)
{
    auto& PRD = s.buffer<PRDED>();
    const std::string opened = toImage(PRD);
    const auto& variant = s.slot<ProductVariant>();
    const bool canada = payrollGlobals(s).COUNTRY == "Canada";

    // The company record, read once.
    auto& SYS = s.buffer<SYSTEMS>();
    clear(On<SYSTEMS>(s));
    setStored(On<SYSTEMS>(s));
    next(On<SYSTEMS>(s));

    FormWindow w(s, "UpdatePRDed", "Standard Deductions");
    Window& win = w.window();
    w.record(PRD).confirmDelete(false);   // the list asked already
    // Asked to delete by any caller, not only by a list that checked: a deduction employees carry stays.
    w.beforeDelete([&s, &PRD] { return refuseDeductionInUse(s, PRD.DEDNUMBER) ? Refuse : Proceed; });
    w.captions(newCaption("Adding a Standard Deduction"),
               changeCaption("Changing a Standard Deduction", PRD.DESCRIPTION.view()));
    if (s.GLOBALREQUEST == DeleteRecord)
        win.caption = changeCaption("", PRD.DESCRIPTION.view());
    w.help("html/SU_PR_Standard_Deductions.htm#su_insert_or_change_a_standard_deduction").keepsPlace();
    win.helpTopic = "UpdatePRDeductions";
    w.history();
    w.remembers({"?PRD:DESCRIPTION", "?PRD:ABBREVIATION", "?Accr:DESCRIPTION", "?Accr:ABBREVIATION",
                 "?PRD:BOX14DESCRIPTION", "?PRD:BOX14EMPLOYERDESCRIPTION", "?Accr:BOX14EMPLOYERDESCRIPTION",
                 "?PRD:GLACCOUNT", "?PRD:MATCHGLACCOUNT", "?Accr:MATCHGLACCOUNT"});
    w.onPrime([&] {
        PRD.MATCHLIMITTYPE = 1;
        PRD.TYPE = "Flat Amount";
        PRD.LIMITBASE = "Deduction";
        PRD.ACCRUAL = 0;
    });
    PageBuilder b{s, w, PRD};

    // Values of the form alone: the limit base as the list shows it, the two W-2 lists, the match limit base.
    std::string limitBase;
    W2List employeeW2, employerW2;
    Byte matchDollars = 0, matchYearToDate = 0;

    w.option("?PRD:ACCRUAL", "", PRD.ACCRUAL, {{"Standard Deduction", "0"}, {"Employer Accrual", "1"}});
    auto& sheet = w.sheet("?Sheet");
    auto& dedTab = w.tab(sheet, "Standard Deduction", "?DeductionTab");
    auto& accrTab = w.tab(sheet, "Employer Accrual", "?AccrualTab");

    // Page 1: a standard deduction.
    b.group(dedTab, "General Deduction Information");
    b.names("?PRD:", "Deduction Number");
    b.account("?PRD:GLACCOUNT", PRD.GLACCOUNT);
    w.prompt("Type");
    auto& type = w.dropList("?PRD:TYPE", PRD.TYPE, allTypes);
    w.prompt("Limit Based On");
    w.dropList("?LimitBase", limitBase, {grossWage, "Deduction"});
    w.prompt("Default Limit");
    w.entry("?PRD:LIMIT", PRD.LIMIT, "@n13.2");
    w.check("?PRD:REDUCELIMIT", "Treat deduction limit as a remaining balance", PRD.REDUCELIMIT);
    auto& cert = w.check("?PRD:CERTPRASSESSMENT", "Certified Payroll Assessment", PRD.CERTPRASSESSMENT)
                     .move({8, 110, 120, 10});
    auto& directDeposit = w.check("?PRD:DIRECTDEPOSIT", "Direct Deposit Deduction", PRD.DIRECTDEPOSIT)
                              .move({8, 122, 120, 10});
    auto& section125 = w.check("?PRD:SECTION125", "Section 125 Deduction", PRD.SECTION125).move({8, 134, 120, 10});
    w.prompt("W2 Box 12/14 Type");
    w.dropList("?EmployeeW2", employeeW2.entry, w2Entries);
    w.entry("?PRD:BOX14DESCRIPTION", PRD.BOX14DESCRIPTION);

    b.group(dedTab, "Payment of Deducted Amounts");
    b.payment("?PRD:", PRD.VENDORID, PRD.APBATCHID, PRD.APCREATENEW, SelectAPBatchPR, "VENDORID", "APBATCHID",
              "APCREATENEW");
    b.group(dedTab, "Exempt From The Following:");
    b.exemptions("?PRD:");

    auto& match = b.group(dedTab, "", "?MatchGroup");
    w.prompt("Match Amount =");
    w.entry("?PRD:MATCHPERCENT", PRD.MATCHPERCENT, "@n5.1~%~");
    w.prompt("of Deducted Amount");
    w.prompt("Match Limit");
    auto& matchLimit = realEntry(w, "?PRD:MATCHLIMIT", PRD.MATCHLIMIT, "@n$13.2");
    w.option("?MatchLimitBase", "Match Limit Base", matchDollars, {{"Percent of Gross", "0"}, {"Dollar Amount", "1"}});
    auto& yearToDate = w.check("?MatchYearToDate", "Base Limit on YTD Gross", matchYearToDate);
    b.account("?PRD:MATCHGLACCOUNT", PRD.MATCHGLACCOUNT);
    w.prompt("W2 Box 12/14 Type");
    w.dropList("?EmployerW2", employerW2.entry, w2Entries);
    w.entry("?PRD:BOX14EMPLOYERDESCRIPTION", PRD.BOX14EMPLOYERDESCRIPTION);

    win.inside(&dedTab);
    w.check("?PRD:EMPLOYERMATCH", "Employer Match", PRD.EMPLOYERMATCH);
    auto& matchPayment = b.group(dedTab, "Payment of Matched Amounts", "?MatchPaymentGroup");
    b.payment("?PRD:", PRD.MATCHVENDORID, PRD.MATCHAPBATCHID, PRD.MATCHAPCREATENEW, SelectAPBatchPR,
              "MATCHVENDORID", "MATCHAPBATCHID", "MATCHAPCREATENEW");

    // Page 2: an employer accrual, over the match fields.
    b.group(accrTab, "General Accrual Information");
    b.names("?Accr:", "Accrual Number");
    b.account("?Accr:MATCHGLACCOUNT", PRD.MATCHGLACCOUNT);
    w.prompt("W2 Box 12/14 Type");
    w.dropList("?Accr:EmployerW2", employerW2.entry, w2Entries);
    w.check("?Accr:SECTION125", "Display Accrued Amount on Check Stub", PRD.SECTION125);
    w.entry("?Accr:BOX14EMPLOYERDESCRIPTION", PRD.BOX14EMPLOYERDESCRIPTION);

    b.group(accrTab, "Payment of Accrued Amounts");
    b.payment("?Accr:", PRD.MATCHVENDORID, PRD.MATCHAPBATCHID, PRD.MATCHAPCREATENEW, SELECTAPBATCH,
              "MATCHVENDORID", "MATCHAPBATCHID", "MATCHAPCREATENEW");
    b.group(accrTab, "Exempt From The Following");
    b.exemptions("?Accr:");

    win.inside(nullptr);
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    // Without job cost there is no certified payroll: the two check boxes below it move up.
    if (variant.GENERIC) {
        cert.hide();
        section125.move(directDeposit.at);
        directDeposit.move(cert.at);
    }
    if (canada) {
        win.control("?PRD:EXEMPTSS").text = "Canada Pension Plan";
        win.control("?PRD:EXEMPTMC").text = "Employment Insurance";
        win.control("?PRD:EXEMPTSTATETAX").text = "Provincial Tax";
        for (const char* use : {"?PRD:EXEMPTFEDUNEMP", "?PRD:EXEMPTSTATEUNEMP", "?PRD:EXEMPTLOCALTAX",
                                "?PRD:EXEMPTDISABILITY"})
            win.control(use).hide();
    } else if (SYS.PAYROLLTYPE == 1) {
        win.control("?PRD:EXEMPTSS").text = "Tiers I && II";
    }

    auto showPage = [&] { sheet.selected = PRD.ACCRUAL == 1 ? 2 : 1; };
    auto directDepositAccount = [&] {
        const bool on = PRD.DIRECTDEPOSIT != 0;
        if (on)
            PRD.GLACCOUNT = SYS.WagesPayable;
        for (const char* use : {"?PRD:GLACCOUNT:Prompt", "?PRD:GLACCOUNT", "?PRD:GLACCOUNT:Lookup"})
            win.control(use).disable(on);
    };
    auto matchGroups = [&] {
        const bool on = PRD.EMPLOYERMATCH != 0;
        match.disable(!on);
        matchPayment.disable(!on);
        type.choices = on ? matchTypes : allTypes;
    };
    auto limitBalance = [&] { win.control("?PRD:REDUCELIMIT").disable(limitBase != "Deduction"); };
    auto box14Entries = [&] {
        win.control("?PRD:BOX14DESCRIPTION").hide(!employeeW2.box14());
        win.control("?PRD:BOX14EMPLOYERDESCRIPTION").hide(!employerW2.box14());
        win.control("?Accr:BOX14EMPLOYERDESCRIPTION").hide(!employerW2.box14());
    };
    auto matchLimitCaption = [&] {
        matchLimit.picture = matchDollars ? "@n$13.2" : "@n6.1~%~";
        yearToDate.text = matchDollars ? "Base Limit on YTD Deducted Amount" : "Base Limit on YTD Gross";
    };
    // The window as the record is now: at construction for a stored row, again once a new row is primed.
    auto show = [&] {
        limitBase = PRD.LIMITBASE == "Gross" ? std::string(grossWage) : PRD.LIMITBASE.str();
        directDepositAccount();
        matchGroups();
        limitBalance();
        employeeW2.show(PRD.BOX12CODE.view());
        employerW2.show(PRD.BOX12EMPLOYERCODE.view());
        box14Entries();
        matchDollars = PRD.MATCHLIMITTYPE & 1;
        matchYearToDate = (PRD.MATCHLIMITTYPE & 2) ? 1 : 0;
        matchLimitCaption();
        showPage();
    };
    show();
    w.onPrime(show);

    w.after(EventKind::Accepted, "?PRD:ACCRUAL", [&](const UiEvent&) { showPage(); return Proceed; });
    // The page follows the option alone.
    w.after(EventKind::NewSelection, "?Sheet", [&](const UiEvent&) { showPage(); return Proceed; });
    w.before(EventKind::Accepted, "?PRD:EMPLOYERMATCH", [&](const UiEvent&) {
        if (PRD.EMPLOYERMATCH && deductionMethod(PRD) == DeductionMethod::PercentOfNet)
            PRD.TYPE = "Percent of Gross";
        return Proceed;
    });
    w.after(EventKind::Accepted, "?PRD:EMPLOYERMATCH", [&](const UiEvent&) { matchGroups(); return Proceed; });
    w.after(EventKind::Accepted, "?PRD:DIRECTDEPOSIT", [&](const UiEvent&) { directDepositAccount(); return Proceed; });
    w.after(EventKind::Accepted, "?LimitBase", [&](const UiEvent&) { limitBalance(); return Proceed; });
    for (const char* use : {"?EmployeeW2", "?EmployerW2", "?Accr:EmployerW2"})
        w.after(EventKind::Accepted, use, [&](const UiEvent&) { box14Entries(); return Proceed; });
    w.after(EventKind::Accepted, "?MatchLimitBase", [&](const UiEvent&) { matchLimitCaption(); return Proceed; });
    // Entering either button of the base captions the limit as that button says, before it is accepted.
    for (const char* value : {"0", "1"})
        w.after(EventKind::Selected, std::string("?MatchLimitBase:") + value, [&, value](const UiEvent&) {
            matchDollars = value[0] == '1';
            matchLimitCaption();
            return Proceed;
        });
    w.after(EventKind::Selected, "?PRD:MATCHGLACCOUNT", [&](const UiEvent&) {
        if (PRD.MATCHGLACCOUNT.view().empty())
            PRD.MATCHGLACCOUNT = PRD.GLACCOUNT;
        return Proceed;
    });
    // The lists and the match limit base are the form's own values: the field history does not fill them.
    for (const char* use : {"?EmployeeW2", "?EmployerW2", "?Accr:EmployerW2", "?MatchLimitBase", "?MatchYearToDate"})
        w.before(EventKind::AlertKey, use, [](const UiEvent& e) { return e.key == Key::CtrlQuote ? Refuse : Proceed; });

    w.before(EventKind::Accepted, w.okButtonUse(), [&](const UiEvent&) {
        if (PRD.DEDNUMBER == 0)
            return Refuse;
        // The deduction's own vendor is paid only through a batch; an accrual does not use that vendor.
        if (PRD.ACCRUAL == 0 && PRD.VENDORID != 0 && PRD.APBATCHID == 0) {
            message(s, "Please supply a batch number.", "Missing Batch Number", Icon::Information);
            win.select("?PRD:APBATCHID");
            return Refuse;
        }
        if (PRD.VENDORID != 0 && PRD.APBATCHID != 0 && PRD.EMPLOYERMATCH && PRD.MATCHVENDORID == 0 &&
            PRD.MATCHAPBATCHID == 0 &&
            message(s, "Are you sure you want to create an AP Invoice Batch for the |Employee portion and NOT for "
                       "the Employer Match portion?",
                    "Confirm No Batching of Employer Portion", Icon::Question, "&Continue|&Fix") != 1)
            return Refuse;
        return Proceed;
    });
    w.beforeSave([&] {
        PRD.MATCHLIMITTYPE = static_cast<Byte>((matchDollars ? 1 : 0) | (matchYearToDate ? 2 : 0));
        PRD.BOX12CODE = employeeW2.code();
        PRD.BOX12EMPLOYERCODE = employerW2.code();
        PRD.LIMITBASE = limitBase == grossWage ? std::string("Gross") : limitBase;
        return Proceed;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        if (w.request() == InsertRecord)
            logActivity(s, logArea, "Added " + dedText(PRD));
        else if (w.request() == ChangeRecord && toImage(PRD) != opened)
            logActivity(s, logArea, "Changed " + dedText(PRD));
    });
    w.run();
}

} // namespace tespr
