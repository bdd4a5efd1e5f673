// One bracket row of a state table with the federal tax that may be deducted in its range. The deductible
// amount keeps two codes: 10000.00 for all federal tax and 0 for none.
#include "platform/session/Session.h"
#include "platform/window/CodeTable.h"
#include "setup/taxtables/BracketRows.h"
#include "setup/taxtables/TaxTableForms.h"
#include "platform/window/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"

namespace tespr {

namespace {

const Decimal allDeductible(10000);

enum Deductible { All = 1, Specified = 2, None = 3 };

// A line item form: its captions name the request; a view keeps OK to close the window.
class LineItemWindow : public FormWindow {
public:
    LineItemWindow(Session& s, std::function<void()> opened)
        : FormWindow(s, "UpdatePRTaxItm", "Line Item"), opened_(std::move(opened))
    {
        okClosesView();
    }
    bool init() override
    {
        if (!FormWindow::init())
            return false;
        if (request_ == ViewRecord)
            w_.caption = "Viewing a Line Item";
        opened_();
        return true;
    }

private:
    std::function<void()> opened_;
};

} // namespace

void UpdatePRTaxItm(Session& s)
{
    auto& PRTI = s.buffer<PRTAXITM>();
    // The caller's list hands over a new row's table in the buffer; priming would clear it.
    const UShort table = PRTI.TableID;
    int deductible = None;

    LineItemWindow w(s, [&] {
        const Decimal amount = PRTI.AMOUNT.value();
        deductible = amount == allDeductible ? All : amount.isZero() ? None : Specified;
    });
    w.record(PRTI).captions("Inserting a Line Item", "Changing a Line Item");
    w.help("UpdatPRTaxItm");
    w.history(Key::CtrlH);
    w.onPrime([&] {
        PRTI.TableID = table;
        PRTI.SecondaryTable = 0;
        PRTI.Type = BracketRow;
    });

    w.prompt("Wages greater than or equal to ");
    w.entry("?PRTI:Minimum", PRTI.Minimum, "@n-13");
    w.prompt("Withholding rate");
    realEntry(w, "?PRTI:RATE", PRTI.RATE, "@n-9.4~%~");
    w.option("?Deductible", "Amount of federal tax that can be deducted", deductible,
             {{"All federal tax can be deducted", "1"}, {"Specified amount", "2"},
              {"No federal tax can be deducted", "3"}});
    w.entry("?PRTI:AMOUNT", PRTI.AMOUNT, "@n-10.2");
    w.button("?OK", "&OK");
    w.button("?Cancel", "&Cancel");

    w.beforeSave([&] {
        if (deductible == All)
            PRTI.AMOUNT = allDeductible;
        else if (deductible == None)
            PRTI.AMOUNT = Decimal(0);
        return Proceed;
    });
    w.run();
}

} // namespace tespr
