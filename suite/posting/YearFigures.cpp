// The year rows derived from the posted checks and compared with the stored ones: the proof that the
// posting, a void and the check run keep the year figures what the checks add up to.
#include "suite/posting/YearFigures.h"

#include <set>
#include <utility>

#include "platform/data/Records.h"
#include "platform/data/Schema.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "suite/posting/PostedPay.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

// Visits the rows of one employee's year in a file whose `key` starts with employee and then year.
// The callback gets the walk's own record, which the next read overwrites, so whatever must
// outlast the call has to be copied, as the emplace calls in storedYearFigures do.
template <class R, class K>
void eachOfYear(Session& s, K key, unsigned employee, int year, const std::function<void(const R&)>& each)
{
    Alias<R> a(s);
    eachRow(a, key, {std::int64_t(employee), std::int64_t(year)}, [&] {
        each(a);
        return true;
    });
}

// A figure as compared: to the cent (the state rows keep some figures as reals).
std::optional<Decimal> figureOf(const Field& f, const void* record)
{
    // Members of other types, whole-number ones among them, give no figure, and compareRows passes
    // them over.
    if (f.type != FieldType::Decimal && f.type != FieldType::Real && f.type != FieldType::SReal)
        return std::nullopt;
    const Value v = f.ops->get(f.element(record));
    if (const auto* d = std::get_if<Decimal>(&v))
        return *d;
    // A real carries binary noise, so it is brought to two places before the comparison:
    // 12.3400001 counts as 12.34 and raises no difference.
    if (const auto* r = std::get_if<double>(&v))
        return Decimal::fromDouble(*r, 2);
    return std::nullopt;
}

// Members that are no figure of the posted pay: the row's keys, the W-2 amounts typed on the row, fillers,
// and what the year-figures window keeps for itself.
bool keptApart(const std::string& name)
{
    // A row missing on one side is compared as a blank one, so a key such as DedNumber would
    // otherwise show up as a difference of its own (7 against 0).
    static const std::set<std::string> names = {"RECORDID", "DedNumber", "YTDSocialSecurityAtSave"};
    return names.count(name) || name.rfind("filler", 0) == 0 || name.rfind("W2", 0) == 0;
}

// The calculated member of a user member ("Q1FedGrossUser", "YEARUSER"); empty for another member.
std::string calculatedOf(const std::string& name)
{
    for (const char* suffix : {"User", "USER"}) {
        const std::string sfx = suffix;
        // The name must be longer than the suffix, so a member called just "User" has no
        // calculated partner. "Q1FedGrossUser" gives "Q1FedGross".
        if (name.size() > sfx.size() && name.compare(name.size() - sfx.size(), sfx.size(), sfx) == 0)
            return name.substr(0, name.size() - sfx.size());
    }
    return {};
}

// Compares two rows member by member through the schema, so a figure added to the record is
// compared without a change here. Either pointer may be null: that side then counts as a cleared
// row, and a missing row against one full of zeros yields no difference.
template <class R>
void compareRows(const std::string& prefix, const R* stored, const R* derived, unsigned employee, int year,
                 std::vector<FigureDifference>& out)
{
    static const R none{};
    const R& st = stored ? *stored : none;
    const R& de = derived ? *derived : none;
    const Schema& schema = schemaOf<R>();
    const auto fieldNamed = [&](const std::string& name) -> const Field* {
        for (const Field& f : schema.fields)
            if (f.name == name)
                return &f;
        return nullptr;
    };
    for (const Field& f : schema.fields) {
        if (keptApart(f.name))
            continue;
        const auto s = figureOf(f, &st), d = figureOf(f, &de);
        if (!s || !d || *s == *d)
            continue;
        FigureDifference diff{employee, year, prefix + f.name, *s, *d, false};
        // A user member the clerk typed apart from its calculated member, which is right: the clerk's.
        if (const std::string calc = calculatedOf(f.name); !calc.empty())
            if (const Field* c = fieldNamed(calc)) {
                const auto sc = figureOf(*c, &st), dc = figureOf(*c, &de);
                // With the calculated member at 500.00 on both sides and the user member stored as
                // 520.00, the difference is the clerk's. If the calculated member is itself off,
                // say 480.00 against 500.00, the user member's difference stays unexcused and the
                // calculated one is reported as well.
                diff.clerks = sc && dc && *sc == *dc && *s - *sc != Decimal();
            }
        // The year-figures window raises the year's FUTA tax to what its wages owe when it saves.
        if (f.name == "YTDFUTATax")
            diff.clerks = *s > *d;
        out.push_back(std::move(diff));
    }
}

template <class R>
void compareMaps(const std::string& file, const std::map<std::string, R>& stored, const std::map<std::string, R>& derived,
                 unsigned employee, int year, std::vector<FigureDifference>& out)
{
    // The ids of both sides are merged first, so a row found on one side only is still compared,
    // and each id comes up once, in text order.
    std::set<std::string> ids;
    for (auto& [id, row] : stored)
        ids.insert(id);
    for (auto& [id, row] : derived)
        ids.insert(id);
    for (const auto& id : ids) {
        auto a = stored.find(id), b = derived.find(id);
        compareRows<R>(file + ":" + id + ":", a == stored.end() ? nullptr : &a->second,
                       b == derived.end() ? nullptr : &b->second, employee, year, out);
    }
}

// An amount as the clerk reads it: cents always shown.
std::string money(const Decimal& d)
{
    // Works on whole cents: -5.07 becomes -507, then "5", "." and "07". The sign comes from the
    // cents because the whole part of -0.05 is 0 and would lose it.
    const long long cents = d.round(2).rescale(2).mantissa();
    const long long whole = (cents < 0 ? -cents : cents);
    std::string frac = std::to_string(whole % 100);
    return (cents < 0 ? "-" : "") + std::to_string(whole / 100) + "." + (frac.size() < 2 ? "0" : "") + frac;
}

} // namespace

YearRows storedYearFigures(Session& s, unsigned employee, int year)
{
    YearRows r;
    r.employee = employee;
    r.year = year;
    Alias<PRPRIOR> p(s);
    p.EmployeeID = static_cast<std::uint16_t>(employee);
    p.EarningsYear = static_cast<std::uint16_t>(year);
    // Copies the record out of the alias, which ends with this function. With no row on file
    // `federal` stays empty.
    if (get(p, PRP::KEYEMPLOYEEYEAR) == err::None)
        r.federal = static_cast<const PRPRIOR&>(p);
    eachOfYear<PRPRIORS>(s, PRPS::KEYEMPLOYEEYEAR, employee, year,
                         [&](const PRPRIORS& row) { r.states.emplace(clip(row.StateID.view()), row); });
    eachOfYear<PRPRIORL>(s, PRPL::KEYEMPLOYEEYEAR, employee, year,
                         [&](const PRPRIORL& row) { r.localities.emplace(clip(row.LocalityID.view()), row); });
    eachOfYear<PRPRIORD>(s, PRPD::KEYEMPLOYEEYEAR, employee, year, [&](const PRPRIORD& row) {
        r.deductions.emplace(static_cast<unsigned>(row.DedNumber.value().toInt()), row);
    });
    return r;
}

YearRows derivedYearFigures(Session& s, unsigned employee, int year)
{
    YearRows r;
    r.employee = employee;
    r.year = year;
    SetupRows setup(s);
    std::vector<PRTRANS> paid;
    Alias<PRTRANS> t(s);
    // The key narrows the walk to the employee only; the year depends on payDate, so it is tested
    // row by row. A check dated in January for a period ended in December counts in the new year.
    eachRow(t, PRTR::KEYEMPLOYEEID, {std::int64_t(employee)}, [&] {
        // The year figures hold paid pay: a check posted, a handwritten check, a void's reversal.
        if (t.Paid == 1 && payDate(t).year() == year)
            paid.push_back(t);
        return true;
    });
    // The checks are added up from nothing with sign 1, each with its stored lines, deductions and
    // fringes; one SetupRows serves them all, so a deduction's setup is read once.
    for (const PRTRANS& check : paid)
        addCheckFigures(r, check, postedRows(s, check.TransID), setup, 1);
    return r;
}

std::vector<FigureDifference> compareYearFigures(Session& s, unsigned employee, int year)
{
    const YearRows stored = storedYearFigures(s, employee, year), derived = derivedYearFigures(s, employee, year);
    std::vector<FigureDifference> out;
    compareRows<PRPRIOR>("PRP:", stored.federal ? &*stored.federal : nullptr,
                         derived.federal ? &*derived.federal : nullptr, employee, year, out);
    compareMaps<PRPRIORS>("PRPS", stored.states, derived.states, employee, year, out);
    compareMaps<PRPRIORL>("PRPL", stored.localities, derived.localities, employee, year, out);
    // compareMaps takes text ids, so the deduction numbers are turned into text; deduction 10 is
    // therefore reported ahead of 2.
    std::map<std::string, PRPRIORD> storedDeds, derivedDeds;
    for (auto& [n, row] : stored.deductions)
        storedDeds.emplace(std::to_string(n), row);
    for (auto& [n, row] : derived.deductions)
        derivedDeds.emplace(std::to_string(n), row);
    compareMaps<PRPRIORD>("PRPD", storedDeds, derivedDeds, employee, year, out);
    return out;
}

std::vector<FigureDifference> compareAllYearFigures(Session& s)
{
    // Gathers employee and year pairs from the paid transactions and from the four year files
    // alike: checks without a year row and year rows without a check both have to be found. The
    // set drops repeats and orders the result by employee, then year.
    std::set<std::pair<unsigned, int>> years;
    {
        Alias<PRTRANS> t(s);
        // The walk loads just these columns, so a field this loop or payDate newly relies on must
        // be added here.
        static const std::vector<int> fields =
            columnsOf(&PRTRANS::EmployeeID, &PRTRANS::Paid, &PRTRANS::PeriodEndDate, &PRTRANS::CheckDate);
        t.fileBuffer().columns = fields;
        set(t.fileBuffer(), PRTR::KEYTRANSID.index);
        while (next(t) == err::None)
            if (t.Paid == 1)
                years.emplace(t.EmployeeID, payDate(t).year());
    }
    // The accessors are passed in because the deduction rows spell their year member EARNINGSYEAR,
    // unlike the other three files.
    const auto rowsOf = [&](auto& a, auto employeeOf, auto yearOf) {
        set(a.fileBuffer(), -1);
        while (next(a) == err::None)
            years.emplace(employeeOf(a), yearOf(a));
    };
    {
        Alias<PRPRIOR> a(s);
        rowsOf(a, [](auto& r) { return unsigned(r.EmployeeID); }, [](auto& r) { return int(r.EarningsYear); });
    }
    {
        Alias<PRPRIORS> a(s);
        rowsOf(a, [](auto& r) { return unsigned(r.EmployeeID); }, [](auto& r) { return int(r.EarningsYear); });
    }
    {
        Alias<PRPRIORL> a(s);
        rowsOf(a, [](auto& r) { return unsigned(r.EmployeeID); }, [](auto& r) { return int(r.EarningsYear); });
    }
    {
        Alias<PRPRIORD> a(s);
        rowsOf(a, [](auto& r) { return unsigned(r.EmployeeID); }, [](auto& r) { return int(r.EARNINGSYEAR); });
    }
    std::vector<FigureDifference> out;
    for (auto [employee, year] : years) {
        auto some = compareYearFigures(s, employee, year);
        out.insert(out.end(), std::make_move_iterator(some.begin()), std::make_move_iterator(some.end()));
    }
    return out;
}

// Both amounts are shown to the cent, and the closing remark appears only where compareRows set
// `clerks`.
std::string describe(const FigureDifference& d)
{
    return "employee " + std::to_string(d.employee) + ", " + std::to_string(d.year) + ", " + d.figure + ": stored " +
           money(d.stored) + ", the checks " + money(d.derived) + (d.clerks ? " (typed by the clerk)" : "");
}

} // namespace tespr
