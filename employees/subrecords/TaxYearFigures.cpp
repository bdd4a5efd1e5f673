// The year figures grid of the state and local tax forms.
#include "employees/subrecords/TaxYearFigures.h"

#include "platform/runtime/Picture.h"
#include "platform/window/DetailList.h"
#include "platform/window/ListRows.h"

namespace tespr {

std::string shownFigure(const Decimal& v) { return format(v, "@n-15.2"); }
std::string shownFigure(double v) { return shownFigure(Decimal::fromDouble(v, 2)); }

YearFigureGrid::YearFigureGrid(WindowManager& w)
{
    year_ = std::make_unique<ListRows>(
        w, "?Figures",
        std::vector<ListRows::Column>{{.header = "", .sortable = false},
                                      {.header = "First Quarter", .sortable = false},
                                      {.header = "Second Quarter", .sortable = false},
                                      {.header = "Third Quarter", .sortable = false},
                                      {.header = "Fourth Quarter", .sortable = false},
                                      {.header = "Year to Date", .sortable = false}});
    monthGroup_ = &w.group("Month to Date", "?MonthToDate");
    monthGroup_->hide();
    w.window().inside(monthGroup_);
    month_ = std::make_unique<ListRows>(
        w, "?MonthFigures", std::vector<ListRows::Column>{{.header = "Month to Date", .sortable = false}});
    w.window().inside(nullptr);
}

YearFigureGrid::~YearFigureGrid() = default;

void YearFigureGrid::show(const std::vector<YearFigureRow>& rows, bool currentYear)
{
    year_->clear();
    month_->clear();
    for (const auto& r : rows) {
        ListRows::Row row{.values = {r.label}};
        row.texts.push_back(r.label);
        for (const auto& f : r.year) {
            row.values.push_back(f);
            row.texts.push_back(f);
        }
        year_->add(std::move(row));
        month_->add({.values = {r.month}, .texts = {r.month}});
    }
    year_->show();
    month_->show();
    monthGroup_->hide(rows.empty() || !currentYear);
}

void YearFigureGrid::follow(WindowManager& w, DetailList& years, std::function<void()> refresh)
{
    years.list().onFilled(refresh);
    w.after(EventKind::NewSelection, years.control().use, [refresh](const UiEvent&) {
        refresh();
        return Proceed;
    });
}

} // namespace tespr
