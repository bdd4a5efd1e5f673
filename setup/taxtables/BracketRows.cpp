// The rows of a withholding table as lists show them: in key order within one table, filtered by schedule
// and kind, with new rows primed from the list itself.
#include "setup/taxtables/BracketRows.h"

#include <algorithm>
#include <limits>

#include "platform/runtime/Strings.h"
#include "platform/window/CodeTable.h"
#include "platform/data/FileSource.h"
#include "platform/data/Session.h"

namespace tespr {

TableRows::TableRows(Session& s, RowScope scope)
    : buffer_(s.buffer<PRTAXITM>()), rows_(makeFileSource(s, buffer_)), scope_(scope)
{
    rows_->setOrder(keyName(PRTI::KEYTABLEID));
    setTable(scope_.table);
    rows_->setFilter([this] {
        return (!scope_.schedule || buffer_.SecondaryTable == *scope_.schedule) &&
               (!scope_.kind || buffer_.Type == *scope_.kind);
    });
}

TableRows::~TableRows() = default;

BrowseSource& TableRows::source() { return *rows_; }

void TableRows::setTable(UShort table)
{
    scope_.table = table;
    rows_->setRange(std::to_string(table), std::to_string(table));
}

void TableRows::prime()
{
    rows_->prime();
    buffer_.TableID = scope_.table;
    buffer_.SecondaryTable = scope_.schedule.value_or(0);
    buffer_.Type = scope_.kind.value_or(BracketRow);
}

bool TableRows::reserve() { return rows_->reserve(); }
void TableRows::release() { rows_->release(); }
SaveResult TableRows::insert() { return rows_->insert(); }
SaveResult TableRows::update() { return rows_->update(); }
bool TableRows::remove() { return rows_->remove(); }
bool TableRows::load(RowId id) { return rows_->load(id); }
void TableRows::watch() { rows_->watch(); }
std::optional<RowId> TableRows::identity() const { return rows_->identity(); }

BrowseClass& rowsInPlace(BrowseWindow& w, TableRows& rows, std::vector<BrowseColumn> columns)
{
    std::vector<BrowseClass::EditColumn> edited;
    for (int c = 1; c <= static_cast<int>(columns.size()); ++c)
        edited.push_back({c});
    return w.list(rows.source(), std::move(columns)).records(rows).editInPlace(rows, std::move(edited));
}

BrowseColumn minimumColumn(PRTAXITM& PRTI) { return BrowseColumn("Minimum", PRTI.Minimum, "@n-13"); }

void runRowsWindow(Session& s, const RowsWindow& how)
{
    auto& PRTI = s.buffer<PRTAXITM>();
    // Kept for callers that read the kind of the last rows window; our lists prime their own kind, and
    // the global is put back when the window closes so that no other list inherits it.
    s.DECIMALVARIABLE = Decimal(how.kind);
    TableRows rows(s, {.table = s.buffer<PRTAXTBL>().TABLEID, .kind = how.kind});
    BrowseWindow w(s, how.procedure, how.caption);
    w.help(how.help).keepsPlace();
    rowsInPlace(w, rows, {minimumColumn(PRTI), realColumn(how.amountHeader, PRTI.RATE, how.amountPicture)})
        .editGoesOn();
    w.window().control("?Help").hide();
    w.run();
    s.DECIMALVARIABLE = Decimal(0);
}

RowLines::RowLines(WindowManager& w, Session& s, std::string use, RowScope scope, std::vector<BrowseColumn> columns,
                   Procedure form)
    : w_(w), s_(s), use_(std::move(use)), rows_(s, scope), columns_(std::move(columns)),
      form_(std::move(form))
{
    auto& list = w.add(ControlType::List, use_);
    for (auto& c : columns_)
        list.columns.push_back({c.header, c.width, c.picture});
}

RowLines::~RowLines() = default;

Control& RowLines::control() { return w_.window().control(use_); }

void RowLines::fill()
{
    auto& PRTI = s_.buffer<PRTAXITM>();
    rows_.setTable(s_.buffer<PRTAXTBL>().TABLEID);
    const PRTAXITM keep = PRTI;
    ids_ = rows_.source().fetch(std::nullopt, true, std::numeric_limits<std::size_t>::max());
    auto& list = control();
    list.rows.clear();
    const long shade = windowSettings(s_).greenbar;
    for (std::size_t i = 0; i < ids_.size(); ++i) {
        rows_.load(ids_[i]);
        ListRow row;
        for (auto& c : columns_) {
            const std::string v = c.value.get();
            Cell cell{trim(c.picture.empty() ? v : pictureConverter().format(v, c.picture))};
            // Odd rows (the first, the third, ...) are shaded, as in every list.
            if (shade != -1 && i % 2 == 0)
                cell.colours.background = shade;
            row.push_back(std::move(cell));
        }
        list.rows.push_back(std::move(row));
    }
    PRTI = keep;
    list.selected = ids_.empty() ? 0 : std::clamp(list.selected, 1, static_cast<int>(ids_.size()));
}

void RowLines::insert()
{
    rows_.setTable(s_.buffer<PRTAXTBL>().TABLEID);
    rows_.prime();
    w_.run(form_, InsertRecord);
    fill();
}

void RowLines::open(int request)
{
    auto& list = control();
    if (list.selected < 1 || list.selected > static_cast<int>(ids_.size()) ||
        !rows_.load(ids_[static_cast<std::size_t>(list.selected - 1)]))
        return;
    w_.run(form_, request);
    fill();
}

} // namespace tespr
