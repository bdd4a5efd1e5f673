// The form of one state withholding table: its deductions and exemptions, its brackets, its adjustment and
// surcharge ranges, and the parts only some states need. Which parts show is decided by the state in the
// PRSTATE buffer when the form opens. Bracket rows are written as their editing ends; the table row by OK.
#include <array>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "platform/window/DetailList.h"
#include "platform/window/FieldCase.h"
#include "platform/window/Kits.h"
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/Localities.h"
#include "setup/taxtables/StateForm.h"
#include "setup/taxtables/TaxTableForms.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"

namespace tespr {

namespace {

constexpr const char* taxTableHelp = "html/SU_PR_Tax_Tables.htm";

enum TaxTableTabs { GeneralTab = 1, BracketTab, AdjustmentTab };

const char* taxTableAnchor(int tab)
{
    switch (tab) {
    case BracketTab: return "#su_stt_tax_calculation_table_tab";
    case AdjustmentTab: return "#su_stt_adjustment_tables_tab";
    default: return "#su_inserting_or_changing_a_state_tax_table_screen";
    }
}

// "All", "None" or the deductible amount in whole dollars.
std::string deductibleText(const Decimal& amount)
{
    if (amount == Decimal(10000))
        return "All";
    if (amount.isZero())
        return "None";
    return trim(format(amount, "@n13"));
}

// The table row's form: opened to view, OK stays and only closes.
class TaxTableWindow : public FormWindow {
public:
    TaxTableWindow(Session& s, std::string procedure, std::string caption)
        : FormWindow(s, std::move(procedure), std::move(caption))
    {
        okClosesView();
    }
    bool init() override
    {
        if (!FormWindow::init())
            return false;
        // The Connecticut windows give a new table rows of their own; they go with it too, or they would
        // turn up under the next table given its number.
        if (const UShort table = s_.buffer<PRTAXTBL>().TABLEID; request_ == InsertRecord && table != 0)
            whenAbandoned([this, table] {
                Alias<PRTAXITM> row(s_);
                for (;;) {
                    clear(row);
                    row.TableID = table;
                    setAt(row, PRTI::KEYTABLEID);
                    if (next(row) != err::None || row.TableID != table || del(row) != err::None)
                        break;
                }
            });
        return true;
    }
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

    TaxTableWindow w(s, "UpdatePRTaxTbl", "State Tax Table");
    auto& win = w.window();
    // A new table is numbered when the form opens, so that brackets can be added to it before OK; they go
    // with it when it is cancelled.
    w.record(PRTT).captions(newCaption("Adding a State Tax Table"),
                            changeCaption("Changing a State Tax Table", PRTT.TableName.view()));
    w.onPrime([&] { PRTT.StateID = PRS.StateID; });
    w.help(std::string(taxTableHelp) + taxTableAnchor(GeneralTab)).keepsPlace();
    w.history(Key::CtrlQuote);
    w.remembers({"?PRTT:TableName"});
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
    // The brackets of the table, typed in place; Oregon's own list shows the deductible federal tax and
    // edits a row at a time through its form. Each list names its own rows: the table's bracket rows.
    const std::vector<DetailKey> keys = stateTableRows(s, BracketRow);
    DetailList inPlace(w, PRTI, PRTI::KEYTABLEID,
                       {.name = "Browse:1",
                        .keys = keys,
                        .buttons = browseButtons()},
                       {minimumColumn(PRTI), realColumn("Rate", PRTI.RATE, "@n9.4~%~")});
    const auto special = [&](void (*window)(Session&)) {
        s.GLOBALREQUEST = view ? ViewRecord : 0;
        window(s);
        inPlace.refresh();
    };
    w.button("?EditExemptions", "Edit Exemptions", [&] { special(UpdateCTExemptions); });
    w.button("?EditCredits", "Edit Personal Tax Credits", [&] { special(UpdateCTCredits); });
    auto deduct = BrowseColumn::computed("Deduct Fed Tax", [&PRTI] { return deductibleText(PRTI.AMOUNT.value()); });
    DetailList oregonList(w, PRTI, PRTI::KEYTABLEID,
                          {.name = "OregonList",
                           .keys = keys,
                           .form = UpdatePRTaxItm,
                           .buttons = {{"Insert", "?Insert:2"}, {"Change", "?Change:2"}, {"Delete", "?Delete:2"}}},
                          {trimmedColumn(minimumColumn(PRTI)), trimmedColumn(realColumn("Rate", PRTI.RATE, "@n9.4~%~")),
                           deduct});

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
    helpByTab(w, sheet, taxTableHelp, taxTableAnchor);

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
    inPlace.control().hide(oregon);
    for (auto use : {"?Insert", "?Change", "?Delete"})
        win.control(use).hide(oregon);
    for (auto use : {"?Insert:2", "?Change:2", "?Delete:2"})
        win.control(use).hide(!oregon);
    // Opened to view, the lists' buttons show but cannot be pressed.
    const auto lock = [&] {
        if (view)
            for (auto use : {"?Insert", "?Change", "?Delete", "?Insert:2", "?Change:2", "?Delete:2"})
                win.control(use).disable();
    };
    inPlace.list().onFilled(lock);
    oregonList.list().onFilled(lock);
    lock();

    // Only the list of the state's kind has its add button showing.
    addKeysByTab(w, sheet, {{BracketTab, "?Insert"}, {BracketTab, "?Insert:2"}});
    w.run();
}

} // namespace tespr
