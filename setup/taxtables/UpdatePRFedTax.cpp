// One federal withholding table: its filing status and its two bracket schedules, each in its own list.
// Bracket rows are written by their own form at once; the table row is written by OK.
#include <vector>

#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Form.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/Session.h"

namespace tespr {

namespace {

// One schedule's list: the rows of the table with the given SecondaryTable, in key order. Both lists share
// the bracket file's buffer, so each loads its own selected row before its form opens.
class ScheduleList {
public:
    ScheduleList(FormWindow& w, Session& s, std::string use, Byte schedule)
        : w_(w), s_(s), use_(std::move(use)), schedule_(schedule), source_(makeFileSource(s, s.buffer<PRTAXITM>()))
    {
        auto& list = w.add(ControlType::List, use_);
        list.columns = {{.header = "Minimum", .picture = "@n-13"}, {.header = "Rate", .picture = "@n9.4"}};
        source_->setOrder(keyName(PRTI::KEYTABLEID));
    }

    Control& control() { return w_.window().control(use_); }

    void fill()
    {
        auto& PRTT = s_.buffer<PRTAXTBL>();
        auto& PRTI = s_.buffer<PRTAXITM>();
        source_->setRange(std::to_string(PRTT.TABLEID), std::to_string(PRTT.TABLEID));
        source_->setFilter([&PRTI, this] { return PRTI.SecondaryTable == schedule_; });
        PRTAXITM keep = PRTI;
        ids_ = source_->fetch(std::nullopt, true, 1000);
        auto& list = control();
        list.rows.clear();
        const long shade = windowSettings(s_).greenbar;
        for (std::size_t i = 0; i < ids_.size(); ++i) {
            source_->load(ids_[i]);
            Colours c;
            if (i % 2 == 1)
                c.background = shade;
            list.rows.push_back({Cell{trim(format(PRTI.Minimum.value(), "@n-13")), c},
                                 Cell{trim(format(PRTI.RATE, "@n9.4")), c}});
        }
        PRTI = keep;
        if (list.selected > static_cast<int>(ids_.size()))
            list.selected = static_cast<int>(ids_.size());
        if (list.selected == 0 && !ids_.empty())
            list.selected = 1;
    }

    void insert()
    {
        auto& PRTI = s_.buffer<PRTAXITM>();
        PRTI.TableID = s_.buffer<PRTAXTBL>().TABLEID;
        PRTI.SecondaryTable = schedule_;
        open(InsertRecord);
    }

    void changeOrDelete(int request)
    {
        auto& list = control();
        if (list.selected < 1 || list.selected > static_cast<int>(ids_.size()))
            return;
        if (!source_->load(ids_[static_cast<std::size_t>(list.selected - 1)]))
            return;
        open(request);
    }

private:
    void open(int request)
    {
        w_.run(Procedure(UpdatePRFedTaxItem), request);
        fill();
    }

    FormWindow& w_;
    Session& s_;
    std::string use_;
    Byte schedule_;
    std::unique_ptr<FileSource<PRTAXITM>> source_;
    std::vector<RowId> ids_;
};

} // namespace

void UpdatePRFedTax(Session& s)
{
    auto& PRTT = s.buffer<PRTAXTBL>();
    FormWindow w(s, "UpdatePRFedTax", "Federal Tax Table");
    w.record(PRTT).captions("Adding a Federal Tax Table", "Changing a Federal Tax Table");
    w.help("html/SU_PR_Federal_Tax_Tables.htm#su_spftt_insert_or_change_a_federal_tax_table_screen");
    w.keepsPlace();
    // A new table has its number at once, so bracket rows can be added before the table is saved.
    w.onPrime([&] { PRTT.StateID = "US"; });

    const bool change = s.GLOBALREQUEST == ChangeRecord;
    w.prompt("Table Name", "?PRTT:TableName:Prompt").disable(change);
    w.dropList("?PRTT:TableName", PRTT.TableName, {"Single", "Married", "Head of Household"}).disable(change);

    w.prompt("Standard Withholding Rate Schedule");
    ScheduleList standard(w, s, "?List:Standard", 0);
    w.button("?Insert", "&Add", [&] { standard.insert(); });
    w.button("?Change", "&Change", [&] { standard.changeOrDelete(ChangeRecord); });
    w.button("?Delete", "&Delete", [&] { standard.changeOrDelete(DeleteRecord); });

    w.button("?OK", "OK");
    w.button("?Cancel", "Cancel");
    w.button("?Help", "Help", [&] { w.post(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });

    w.prompt("Alternate Withholding Rate Schedule");
    ScheduleList alternate(w, s, "?List:Alternate", 1);
    w.button("?Insert:2", "Add", [&] { alternate.insert(); });
    w.button("?Change:2", "Change", [&] { alternate.changeOrDelete(ChangeRecord); });
    w.button("?Delete:2", "Delete", [&] { alternate.changeOrDelete(DeleteRecord); });

    if (s.GLOBALREQUEST == ViewRecord)
        for (auto use : {"?Insert", "?Change", "?Delete", "?Insert:2", "?Change:2", "?Delete:2"})
            w.window().control(use).disable();

    w.beforeSave([&] {
        if (PRTT.TableName.view().find_first_not_of(' ') != std::string_view::npos)
            return Proceed;
        message(s, "Please select a table name.", "No Table Name Selected", Icon::Information);
        w.window().select("?PRTT:TableName");
        return Refuse;
    });
    // A new table has no rows yet, and its number comes only when the form reserves it.
    if (s.GLOBALREQUEST != InsertRecord) {
        standard.fill();
        alternate.fill();
    }
    w.run();
}

} // namespace tespr
