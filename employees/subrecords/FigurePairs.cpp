// The figure-pair rules of the period-figure editors, written once.
#include "employees/subrecords/FigurePairs.h"

#include <stdexcept>

#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "employees/master/Employees.h"
#include "platform/session/Session.h"

namespace tespr {

std::string restoreTip(const Decimal& calculated)
{
    std::string shown = format(calculated, "@n-21.2");
    shown.erase(0, shown.find_first_not_of(' '));
    return "Ctrl-Click to restore value of " + shown;
}

FigureGrid::FigureGrid(FormWindow& w, const Schema& schema, void* record) : w_(w), schema_(schema), record_(record)
{
    // Every cell shows its colour from the start (after a new row was primed).
    w_.before(EventKind::OpenWindow, {}, [this](const UiEvent&) {
        refreshAll();
        return Proceed;
    });
}

int FigureGrid::field(std::string_view name) const
{
    const int f = schema_.findField(name);
    if (f < 0)
        throw std::logic_error(schema_.table + " has no field " + std::string(name));
    const auto t = schema_.fields[std::size_t(f)].type;
    if (t != FieldType::Decimal && t != FieldType::Real)
        throw std::logic_error(schema_.table + ":" + std::string(name) + " is no figure");
    return f;
}

FigureGrid::Pair FigureGrid::makePair(std::string_view calcName, std::string_view userName)
{
    Pair p;
    p.calc = field(calcName);
    p.user = field(userName);
    return p;
}

namespace {
// A figure as a decimal: reals (the state records' compensation and liability figures) compare as reals
// but show with two places like the others.
Decimal figureOf(const Field& f, const void* record)
{
    const void* at = f.element(record);
    if (f.type == FieldType::Real)
        return Decimal::fromDouble(*static_cast<const double*>(at), 2);
    return *static_cast<const Dec<15, 2>*>(at);
}
} // namespace

bool FigureGrid::edited(const Pair& p) const
{
    const Field& c = schema_.fields[std::size_t(p.calc)];
    const Field& u = schema_.fields[std::size_t(p.user)];
    if (c.type == FieldType::Real)
        return *static_cast<const double*>(c.element(record_)) != *static_cast<const double*>(u.element(record_));
    return figureOf(c, record_) != figureOf(u, record_);
}

void FigureGrid::restore(const Pair& p)
{
    const Field& c = schema_.fields[std::size_t(p.calc)];
    const Field& u = schema_.fields[std::size_t(p.user)];
    if (c.type == FieldType::Real)
        *static_cast<double*>(u.element(record_)) = *static_cast<const double*>(c.element(record_));
    else
        *static_cast<Dec<15, 2>*>(u.element(record_)) = *static_cast<const Dec<15, 2>*>(c.element(record_));
}

void FigureGrid::refresh(const Pair& p)
{
    if (!p.cell)
        return;
    if (edited(p)) {
        p.cell->colours.text = editedFigureColour;
        p.cell->tip = restoreTip(figureOf(schema_.fields[std::size_t(p.calc)], record_));
    } else {
        p.cell->colours.text = -1;
        p.cell->tip.clear();
    }
}

Binding FigureGrid::bindField(int f)
{
    const Field& fd = schema_.fields[std::size_t(f)];
    if (fd.type == FieldType::Real) {
        auto* v = static_cast<double*>(fd.element(record_));
        Binding b;
        b.get = [v] { return Decimal::fromDouble(*v, 2).toString(); };
        b.set = [v](std::string_view t) {
            auto d = Decimal::parse(t.empty() ? "0" : t);
            if (!d)
                return false;
            *v = d->toDouble();
            return true;
        };
        return b;
    }
    return bind(*static_cast<Dec<15, 2>*>(fd.element(record_)));
}

Control& FigureGrid::addCell(Pair& p, std::string use)
{
    auto& c = w_.add(ControlType::Entry, std::move(use));
    c.value = bindField(p.user);
    c.picture = picture;
    p.cell = &c;
    return c;
}

void FigureGrid::row(std::string label, const std::array<std::string, 5>& periods)
{
    w_.prompt(std::move(label));
    std::array<std::size_t, 5> at{};
    for (std::size_t i = 0; i < 5; ++i) {
        Pair p = makePair(periods[i], periods[i] + "User");
        p.row = int(rows_.size());
        p.year = i == 4;
        at[i] = pairs_.size();
        pairs_.push_back(p);
        auto& c = addCell(pairs_.back(), "?" + schema_.prefix + ":" + schema_.fields[std::size_t(p.user)].name);
        if (p.year && yearsRestore)
            c.readonly();    // the quarters' total, put back by Ctrl+click only
        else if (p.year)
            c.disable();     // the quarters' total: never typed, focused or clicked
    }
    rows_.push_back(at);
    for (std::size_t i = 0; i < 5; ++i)
        accepted(at[i]);
}

void FigureGrid::row(std::string label, std::string_view stem)
{
    const std::string s(stem);
    row(std::move(label), {"Q1" + s, "Q2" + s, "Q3" + s, "Q4" + s, "YTD" + s});
}

Control& FigureGrid::yearRow(std::string label, std::string_view name)
{
    w_.prompt(std::move(label));
    Pair p = makePair(name, std::string(name) + "User");
    p.year = true;
    pairs_.push_back(p);
    auto& c = addCell(pairs_.back(), "?" + schema_.prefix + ":" + schema_.fields[std::size_t(p.user)].name);
    accepted(pairs_.size() - 1);
    return c;
}

Control& FigureGrid::singleFigure(std::string label, std::string_view name)
{
    w_.prompt(std::move(label));
    const int f = field(name);
    auto& c = w_.add(ControlType::Entry, "?" + schema_.prefix + ":" + schema_.fields[std::size_t(f)].name);
    c.value = bindField(f);
    c.picture = picture;
    return c;
}

void FigureGrid::restoresAlso(std::string_view stem)
{
    const std::string s(stem);
    for (const char* period : {"Q1", "Q2", "Q3", "Q4", "YTD"})
        pairs_.push_back(makePair(period + s, period + s + "User"));
}

// Rules 2 to 4: the cell's colour; a quarter's row takes the total of its quarters as the year figure.
void FigureGrid::accepted(std::size_t index)
{
    w_.onAccepted(pairs_[index].cell->use, [this, index] {
        const Pair& p = pairs_[index];
        refresh(p);
        if (p.row >= 0 && !p.year) {
            const auto& r = rows_[std::size_t(p.row)];
            const Pair& year = pairs_[r[4]];
            const Field& yf = schema_.fields[std::size_t(year.user)];
            if (yf.type == FieldType::Real) {
                double sum = 0;
                for (std::size_t q = 0; q < 4; ++q)
                    sum += *static_cast<const double*>(schema_.fields[std::size_t(pairs_[r[q]].user)].element(record_));
                *static_cast<double*>(yf.element(record_)) = sum;
            } else {
                Decimal sum;
                for (std::size_t q = 0; q < 4; ++q)
                    sum += figureOf(schema_.fields[std::size_t(pairs_[r[q]].user)], record_);
                *static_cast<Dec<15, 2>*>(yf.element(record_)) = sum;
            }
            refresh(year);
        }
        return Proceed;
    }, false);
    // Rule 5: Ctrl with the left button puts the calculated figure back and accepts the cell again.
    w_.before(EventKind::AlertKey, pairs_[index].cell->use, [this, index](const UiEvent& e) {
        if (e.key != Key::MouseLeft || !e.modifiers.ctrl)
            return Proceed;
        const Pair& p = pairs_[index];
        const bool restorableYear = yearsRestore && p.year && p.row >= 0 && !w_.window().viewOnly;
        if (!p.cell->editable() && !restorableYear)
            return Refuse;
        restore(p);
        w_.press(p.cell->use);
        return Refuse;
    });
}

void FigureGrid::refreshAll()
{
    for (auto& p : pairs_)
        refresh(p);
}

void FigureGrid::restoreAll()
{
    for (auto& p : pairs_)
        restore(p);
    refreshAll();
}

Control& FigureGrid::restoreAllButton(std::string text)
{
    return w_.button("?RestoreAll", std::move(text), [this] {
        if (ask(w_.session(),
                "Any figures displayed in GREEN have been edited by the user.|This process will restore the system "
                "calculated figures for all|figures currently displayed in GREEN.|Do you wish to proceed?",
                "Confirm Restore of Calculated Figures", 2))
            restoreAll();
    });
}

Control& FigureGrid::cell(std::string_view userField)
{
    const int f = field(userField);
    for (auto& p : pairs_)
        if (p.user == f && p.cell)
            return *p.cell;
    throw std::logic_error("no cell shows " + std::string(userField));
}

bool openFigureEditor(FormWindow& w, int request)
{
    Session& s = w.session();
    if (request != DeleteRecord && !mayChangeEmployee(s, request)) {
        s.GLOBALREQUEST = 0;
        s.GLOBALRESPONSE = RequestCancelled;
        return false;
    }
    w.refuseDelete().okClosesView();
    w.keepsPlace();
    w.window().helpTopic = w.window().procedure();
    return true;
}

Control& yearField(FormWindow& w, int request, UShort& year)
{
    if (request == InsertRecord)
        return w.entry("?EarningsYear", year, "@n_4b");
    auto& c = w.text("?EarningsYear", year);
    c.picture = "@n_4";
    return c;
}

Control& editedFiguresNoteText(FormWindow& w)
{
    auto& note = w.prompt(editedFiguresNote, "?GreenNote");
    note.colours.text = editedFigureColour;
    return note;
}

Reply refuseSecondYear(FormWindow& w, bool onFile, int year)
{
    if (!onFile)
        return Proceed;
    message(w.session(), "This employee already has figures for " + std::to_string(year) +
            ".  Change that year's figures instead of adding it again.", "Duplicate Year", Icon::Exclamation);
    if (w.window().find("?EarningsYear"))
        w.window().select("?EarningsYear");
    return Refuse;
}

} // namespace tespr
