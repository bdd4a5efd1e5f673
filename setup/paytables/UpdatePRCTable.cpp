// The form of one billing craft table with the list of its crafts; each craft row has its own form.
#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "setup/paytables/Crafts.h"
#include "setup/taxtables/StateTaxes.h"
#include "suite/tesdata/FileSource.h"
#include "suite/tesdata/PRCTABLE.h"
#include "suite/tesdata/PRCTDET.h"

namespace tespr {

namespace {

// The craft rows of the table in the buffer, in craft order, shown in the form's list.
class TableLines {
public:
    TableLines(Session& s, Control& list) : s_(s), list_(list), rows_(s) { rows_.setOrder(keyName(PRCTD::KEYTABLEID)); }

    void fill()
    {
        auto& PRCT = s_.buffer<PRCTABLE>();
        auto& PRCTD = s_.buffer<PRCTDET>();
        const int selected = list_.selected;
        rows_.setRange(PRCT.TableID.str(), PRCT.TableID.str());
        ids_ = rows_.fetch(std::nullopt, true, 100000);
        list_.rows.clear();
        for (RowId id : ids_) {
            rows_.load(id);
            list_.rows.push_back({Cell{PRCTD.Craft.str()}, Cell{PRCTD.Description.str()},
                                  Cell{pictureConverter().format(PRCTD.BILLRATE.toString(), "@n-21.2b")}});
        }
        list_.selected = ids_.empty() ? 0 : std::clamp(selected, 1, static_cast<int>(ids_.size()));
    }

    // Puts the highlighted row into the buffer; false when there is none.
    bool loadSelected()
    {
        if (list_.selected < 1 || list_.selected > static_cast<int>(ids_.size()))
            return false;
        return rows_.load(ids_[static_cast<std::size_t>(list_.selected - 1)]);
    }

private:
    Session& s_;
    Control& list_;
    FileSource<PRCTDET> rows_;
    std::vector<RowId> ids_;
};

bool sameTable(const PRCTABLE& a, const PRCTABLE& b)
{
    return a.TableID == b.TableID.view() && a.Description == b.Description.view();
}

} // namespace

void UpdatePRCTable(Session& s)
{
    auto& PRCT = s.buffer<PRCTABLE>();
    const PRCTABLE opened = PRCT;
    const int request = s.GLOBALREQUEST;
    FormWindow w(s, "UpdatePRCTable", "Update the PRCTable File");
    w.record(PRCT);
    codeForm(w, {.addAction = "Adding a Billing Craft Table",
                 .changeAction = "Changing a Billing Craft Table",
                 .detail = PRCT.Description.str(),
                 .help = "html/PR_Certified_Payroll_Codes.htm#pr_insert_or_change_a_certified_payroll_code",
                 .remembered = {"?PRCT:Description", "?PRCT:TableID"}});

    w.prompt("Table ID:");
    w.entry("?PRCT:TableID", PRCT.TableID);
    w.prompt("Description:");
    w.entry("?PRCT:Description", PRCT.Description);

    auto& list = w.add(ControlType::List, "?Lines");
    list.columns = {{"Craft"}, {"Description"}, {"Bill Rate", 0, "@n-21.2b"}};
    TableLines lines(s, list);
    auto line = [&](int lineRequest) {
        if (lineRequest != InsertRecord && !lines.loadSelected())
            return;
        w.run(UpdatePRCTDet, lineRequest);
        lines.fill();
    };
    const bool viewing = request == ViewRecord;
    w.button("?InsertLine", "&Add", [&] { line(InsertRecord); }).hide(viewing);
    w.button("?ChangeLine", "&Change", [&] { line(ChangeRecord); }).hide(viewing);
    w.button("?DeleteLine", "&Delete", [&] { line(DeleteRecord); }).hide(viewing);
    w.button("?Help", "Help", [&w] { w.takeWindowEvent(UiEvent{.kind = EventKind::AlertKey, .key = Key::F1}); });
    if (request != InsertRecord)
        lines.fill();

    w.beforeSave([&] {
        if (PRCT.TableID.view().empty()) {
            message(s, "Please enter a Table ID.", "Missing Table ID", Icon::Information);
            w.window().select("?PRCT:TableID");
            return Refuse;
        }
        if (PRCT.Description.view().empty()) {
            message(s, "Please enter a description.", "Missing Description", Icon::Information);
            w.window().select("?PRCT:Description");
            return Refuse;
        }
        return Proceed;
    });
    // Logged once the row is stored, so that a refused save leaves no trace in the log.
    w.afterSave([&] {
        const std::string what = "Billing Craft Table (" + clip(PRCT.TableID.view()) + ") " + PRCT.Description.str();
        if (w.request() == InsertRecord)
            logActivity(s, "PR Billing Craft Table", "Added " + what);
        else if (w.request() == ChangeRecord && !sameTable(opened, PRCT))
            logActivity(s, "PR Billing Craft Table", "Changed " + what);
    });
    w.run();
}

} // namespace tespr
