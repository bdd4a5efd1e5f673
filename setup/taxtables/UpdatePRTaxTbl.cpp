// The form of one state withholding table: its deductions and exemptions, its brackets, its adjustment and
// surcharge ranges, and the parts only some states need. Which parts show is decided by the state in the
// PRSTATE buffer when the form opens. Bracket rows are written as their editing ends; the table row by OK.
#include <array>
#include <map>
#include <memory>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Kits.h"
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/TaxTableForms.h"
#include "platform/data/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "platform/data/Session.h"

namespace tespr {

namespace {

const char* const generalHelp = "html/SU_PR_Tax_Tables.htm#su_inserting_or_changing_a_state_tax_table_screen";
const char* const bracketHelp = "html/SU_PR_Tax_Tables.htm#su_stt_tax_calculation_table_tab";
const char* const adjustmentHelp = "html/SU_PR_Tax_Tables.htm#su_stt_adjustment_tables_tab";

// The last saved table's field values, per session, for the history key.
struct TaxTableHistory {
    std::map<std::string, std::string> fields;
};

// "All", "None" or the deductible amount in whole dollars.
std::string deductibleText(const Decimal& amount)
{
    if (amount == Decimal(10000))
        return "All";
    if (amount.isZero())
        return "None";
    return trim(format(amount, "@n13"));
}

// The table row's form over the window's own list of brackets: a new table is reserved at opening so that
// brackets can be added to it before OK, and removed again with the brackets given it when cancelled.
class TaxTableWindow : public BrowseWindow {
public:
    TaxTableWindow(Session& s, TableRows& brackets)
        : BrowseWindow(s, "UpdatePRTaxTbl", "State Tax Table"), table_(makeFileSource(s, s.buffer<PRTAXTBL>())),
          brackets_(brackets)
    {
    }
    std::function<void()> opened;       // the table has its number: fill the lists

    bool init() override
    {
        BrowseWindow::init();
        auto& PRTT = s_.buffer<PRTAXTBL>();
        actions_["?Help"] = [this] { helpOfTab(); };
        switch (request_) {
        case DeleteRecord:
            if (ask(s_, "Are you sure you want to delete the highlighted record?", "Confirm Delete") &&
                table_->remove())
                close(RequestCompleted);
            else
                close(RequestCancelled);
            return true;
        case InsertRecord:
            table_->prime();
            PRTT.StateID = s_.buffer<PRSTATE>().StateID;
            if (!table_->reserve()) {
                close(RequestCancelled);
                return false;
            }
            reserved_ = PRTT.TABLEID;
            w_.caption = newCaption("Adding a State Tax Table");
            break;
        case ChangeRecord:
            table_->watch();
            w_.caption = changeCaption("Changing a State Tax Table", PRTT.TableName.view());
            break;
        case ViewRecord:
            w_.caption = "View Record";
            w_.makeReadOnly();
            break;
        default:
            break;
        }
        brackets_.setTable(PRTT.TABLEID);
        browse().reset();
        if (opened)
            opened();
        return true;
    }

protected:
    bool complete() override
    {
        if (request_ == ViewRecord) {
            close(RequestCancelled);
            return false;
        }
        if (request_ != InsertRecord && request_ != ChangeRecord)
            return true;
        if (!saveRecord(s_, *table_, request_ == InsertRecord))
            return false;
        reserved_ = 0;
        s_.slot<TaxTableHistory>().fields = w_.editableValues();
        autoEntry(s_).remember(w_.procedure(), "?PRTT:TableName",
                               clip(s_.buffer<PRTAXTBL>().TableName.view()));
        return true;
    }

    void cancel() override
    {
        if (reserved_) {
            table_->release();
            // Brackets already given to the new table would otherwise turn up under the next table that
            // is given its number.
            Alias<PRTAXITM> row(s_);
            for (;;) {
                clear(row);
                row.TableID = reserved_;
                setAt(row, PRTI::KEYTABLEID);
                if (next(row) != err::None || row.TableID != reserved_ || del(row) != err::None)
                    break;
            }
            reserved_ = 0;
        }
        close(RequestCancelled);
    }

private:
    void helpOfTab()
    {
        auto& sheet = w_.control("?Sheet");
        static const char* const pages[] = {generalHelp, bracketHelp, adjustmentHelp};
        if (sheet.selected >= 1 && sheet.selected <= 3)
            w_.helpFile = pages[sheet.selected - 1];
        takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1});
    }

    std::unique_ptr<FileSource<PRTAXTBL>> table_;
    TableRows& brackets_;
    UShort reserved_ = 0;
};

} // namespace

void UpdatePRTaxTbl(Session& s)
{
    auto& PRTT = s.buffer<PRTAXTBL>();
    auto& PRTI = s.buffer<PRTAXITM>();
    auto& PRS = s.buffer<PRSTATE>();
    const std::string state = clip(PRS.StateID.view());
    const bool utah = state == "UT", connecticut = state == "CT", oregon = state == "OR";
    const bool oklahoma = state == "OK", percent = PRS.StandardDed == "P";
    const bool view = s.GLOBALREQUEST == ViewRecord;

    TableRows brackets(s, {.kind = BracketRow});
    TaxTableWindow w(s, brackets);
    auto& win = w.window();
    w.help(generalHelp).keepsPlace();
    win.helpTopic = "UpdatePRStTax";

    auto& sheet = w.sheet("?Sheet");
    auto& general = w.tab(sheet, "General Information", "?Tab:General");
    win.inside(&general);
    w.prompt("Table Name");
    w.entry("?PRTT:TableName", PRTT.TableName);
    FieldCasePopup(w, "?PRTT:TableName", "PRTT:TableName");
    w.option("?PRTT:CTFILINGSTATUS", "Filing Status", PRTT.CTFILINGSTATUS,
             {{"A", "A"}, {"B", "B"}, {"C", "C"}, {"D", "D"}, {"F", "F"}});
    auto& percentGroup = w.group("Standard Deduction", "?Group:PercentDeduction");
    win.inside(&percentGroup);
    const auto amount = [&](const char* label, std::string use, Dec<15, 2>& field) {
        w.prompt(label);
        w.entry(std::move(use), field, "@n-15.2");
    };
    amount("Additive Amount", "?PRTT:ADDITIVEAMOUNT", PRTT.ADDITIVEAMOUNT);
    w.prompt("Rate");
    realEntry(w, "?PRTT:STDEDRATE", PRTT.STDEDRATE, "@n-7.2");
    amount("Minimum", "?PRTT:STDEDMIN", PRTT.STDEDMIN);
    amount("Maximum", "?PRTT:STDEDMAX", PRTT.STDEDMAX);
    amount("Standard Tax Credit", "?PRTT:STDTAXCREDIT", PRTT.STDTAXCREDIT);
    win.inside(&general);
    auto& flatGroup = w.group("Standard Deduction", "?Group:FlatDeduction");
    win.inside(&flatGroup);
    amount("Annual Amount", "?PRTT:STDEDAMT", PRTT.STDEDAMT);
    amount("Standard Tax Credit", "?PRTT:STDTAXCREDIT:2", PRTT.STDTAXCREDIT);
    win.inside(&general);
    auto& exemptions = w.group("Personal Exemption Amounts", "?Group:Exemptions");
    win.inside(&exemptions);
    amount("First Exemption", "?PRTT:EXEMPTION1", PRTT.EXEMPTION1);
    amount("Second Exemption", "?PRTT:EXEMPTION2", PRTT.EXEMPTION2);
    amount("Each Dependent", "?PRTT:EXEMPTION3", PRTT.EXEMPTION3);
    win.inside(&general);
    w.button("?OKSpecial", "Additional Oklahoma Calculations", [&] {
        s.GLOBALREQUEST = view ? ViewRecord : 0;
        UpdateOKSpecial(s);
    });

    auto& bracketTab = w.tab(sheet, "Tax Calculation Table", "?Tab:Brackets");
    win.inside(&bracketTab);
    auto& inPlace = rowsInPlace(w, brackets, {minimumColumn(PRTI), realColumn("Rate", PRTI.RATE, "@n9.4~%~")});
    inPlace.beforeInsert([&s] {
        s.DECIMALVARIABLE = Decimal(BracketRow);
        return Proceed;
    });
    const auto special = [&](void (*window)(Session&)) {
        s.GLOBALREQUEST = view ? ViewRecord : 0;
        window(s);
        w.browse().reset();
    };
    w.button("?EditExemptions", "Edit Exemptions", [&] { special(UpdateCTExemptions); });
    w.button("?EditCredits", "Edit Personal Tax Credits", [&] { special(UpdateCTCredits); });
    std::string FedLimitString;
    BrowseColumn deduct("Deduct Fed Tax", FedLimitString);
    deduct.value.get = [&PRTI] { return deductibleText(PRTI.AMOUNT.value()); };
    RowLines oregonList(w, s, "?OregonList", {.kind = BracketRow},
                        {minimumColumn(PRTI), realColumn("Rate", PRTI.RATE, "@n9.4~%~"), deduct},
                        UpdatePRTaxItm);
    w.button("?Insert:2", "&Add", [&] { oregonList.insert(); });
    w.button("?Change:2", "&Change", [&] { oregonList.change(); });
    w.button("?Delete:2", "&Delete", [&] { oregonList.remove(); });

    auto& adjustTab = w.tab(sheet, "Adjustment Tables", "?Tab:Adjustments");
    win.inside(&adjustTab);
    auto& gross = w.group("Taxable Gross Adjustment");
    win.inside(&gross);
    w.prompt("Minimum of Range");
    w.prompt("Percent Adjustment");
    w.prompt("Additive Adjustment");
    // Three ranges, stored field by field.
    const std::array<Dec<15, 2>*, 3> gaMinimum{&PRTT.GAMINIMUM1, &PRTT.GAMINIMUM2, &PRTT.GAMINIMUM3};
    const std::array<Dec<5, 2>*, 3> gaPercent{&PRTT.GAPERCENT1, &PRTT.GAPERCENT2, &PRTT.GAPERCENT3};
    const std::array<Dec<7, 4>*, 3> gaAdd{&PRTT.GAADD1, &PRTT.GAADD2, &PRTT.GAADD3};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        w.entry("?PRTT:GAMINIMUM" + n, *gaMinimum[i], "@n-13");
        w.entry("?PRTT:GAPERCENT" + n, *gaPercent[i], "@n-7.2~%~");
        w.entry("?PRTT:GAADD" + n, *gaAdd[i], "@n-9.4");
    }
    win.inside(&adjustTab);
    auto& surcharge = w.group("Tax Surcharge");
    win.inside(&surcharge);
    w.prompt("Gross Wage Min. of Range");
    w.prompt("Surcharge Rate");
    const std::array<Dec<15, 2>*, 3> tsMinimum{&PRTT.TSMINIMUM1, &PRTT.TSMINIMUM2, &PRTT.TSMINIMUM3};
    const std::array<Dec<5, 2>*, 3> tsSurcharge{&PRTT.TSSURCHARGE1, &PRTT.TSSURCHARGE2, &PRTT.TSSURCHARGE3};
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        w.entry("?PRTT:TSMINIMUM" + n, *tsMinimum[i], "@n-13");
        w.entry("?PRTT:TSSURCHARGE" + n, *tsSurcharge[i], "@n-7.2~%~");
    }

    // The Utah worksheet: the same record fields under the worksheet's lines; nothing is computed.
    auto& formulaTab = w.tab(sheet, "Tax Formula", "?Tab:Formula");
    win.inside(&formulaTab);
    w.prompt("1. Utah taxable wages");
    w.prompt("2. Multiply line 1 by ");
    w.entry("?PRTT:GAPERCENT1:2", PRTT.GAPERCENT1, "@n-7.2~%~");
    w.prompt("Enter figures found on table for Annual payroll period");
    w.prompt("3. Base allowance");
    w.entry("?PRTT:EXEMPTION2:2", PRTT.EXEMPTION2, "@n-15.2");
    w.prompt("4. Line 1 minus");
    w.entry("?PRTT:STDTAXCREDIT:3", PRTT.STDTAXCREDIT, "@n-15.2");
    w.prompt("(not less than 0)");
    w.prompt("5. Multiply line 4 by");
    w.entry("?PRTT:GAPERCENT2:2", PRTT.GAPERCENT2, "@n-7.2~%~");
    w.prompt("6. Line 3 minus line 5 (not less than 0)");
    w.prompt("7. Withholding tax");
    w.prompt("line 2 minus line 6 (not less than 0)");
    win.inside(nullptr);

    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    // The list's own buttons: Help serves the whole window, Close is the form's Cancel.
    auto& helpButton = win.control("?Help");
    helpButton.text = "Help";
    helpButton.parent = 0;
    win.control("?Close").hide();

    // The parts of the form the state needs.
    win.control("?Tab:Brackets").hide(utah);
    win.control("?Tab:Adjustments").hide(utah);
    win.control("?Tab:Formula").hide(!utah);
    percentGroup.hide(utah || !percent);
    flatGroup.hide(utah || percent);
    exemptions.hide(utah);
    win.control("?PRTT:CTFILINGSTATUS").hide(!connecticut);
    win.control("?EditExemptions").hide(!connecticut);
    win.control("?EditCredits").hide(!connecticut);
    // Oklahoma's settings are reachable only from Oklahoma's tables.
    win.control("?OKSpecial").hide(!oklahoma);
    oregonList.control().hide(!oregon);
    for (auto use : {"?Insert:2", "?Change:2", "?Delete:2"})
        win.control(use).hide(!oregon).disable(view);
    inPlace.control().hide(oregon);

    const auto onBracketTab = [&] { return !utah && sheet.selected == 2; };
    for (Key k : {Key::Insert, Key::AltI})
        w.onKey(k, [&] {
            if (!onBracketTab())
                return;
            w.press(oregon ? "?Insert:2" : "?Insert");
        });
    w.onKey(Key::CtrlQuote, [&] {
        auto& history = s.slot<TaxTableHistory>().fields;
        auto it = history.find(win.focus());
        if (auto* c = win.find(win.focus()); c && c->editable() && it != history.end())
            c->value.set(it->second);
    });
    w.onKey(Key::F10, [&] { w.press("?OK"); });
    w.opened = [&] {
        // The list's own buttons are shown again by the browse's opening.
        for (auto use : {"?Insert", "?Change", "?Delete"})
            win.control(use).hide(oregon).disable(view);
        oregonList.fill();
    };
    w.run();
}

} // namespace tespr
