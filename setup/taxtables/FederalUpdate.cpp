// The published federal values: fetched, checked whole before anything is compared, compared value by
// value with those in use, and applied on request in one transaction. A file that fails its checks, or
// an apply that cannot finish, changes nothing.
#include <filesystem>
#include <map>
#include <optional>
#include <span>
#include <type_traits>
#include <unistd.h>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/net/Net.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Window.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

constexpr const char* section = "Federal Taxes";
constexpr int maxBrackets = 20;
constexpr long changedText = 255;
constexpr long changedSelectedText = 13158655;

struct CompanyValue {
    const char* label;
    bool rate;
    std::function<Decimal(SYSTEMS&)> get;
    std::function<void(SYSTEMS&, const Decimal&)> set;
    int wholeDigits;          // the field holds values below 10^wholeDigits, once rounded to its places
    int places;
};

template <auto Field>
CompanyValue value(const char* label, bool rate)
{
    using F = std::remove_cvref_t<decltype(SYSTEMS{}.*Field)>;
    return {label, rate, [](SYSTEMS& r) { return Decimal((r.*Field).value()); },
            [](SYSTEMS& r, const Decimal& d) { r.*Field = d; }, F::digits - F::places, F::places};
}

// Whether a value fits a field of `wholeDigits` digits before the point once rounded to its places.
bool fits(const Decimal& d, int wholeDigits, int places)
{
    const Decimal rounded = d.round(places);
    const Decimal magnitude = rounded < Decimal(0) ? -rounded : rounded;
    return magnitude.truncate(0).toString().size() <= static_cast<std::size_t>(wholeDigits) ||
           magnitude < Decimal(1);
}

const std::vector<CompanyValue>& companyValues()
{
    static const std::vector<CompanyValue> values{
        value<&SYSTEMS::EXEMPTIONAMT>("Personal Exemption Amount", false),
        value<&SYSTEMS::SSRATE2>("Social Security Withholding Rate", true),
        value<&SYSTEMS::SSRATE>("Social Security Accrual Rate", true),
        value<&SYSTEMS::SSLIMIT>("Social Security Wage Limit", false),
        value<&SYSTEMS::MCRATE>("Medicare Rate", true),
        value<&SYSTEMS::MCLIMIT>("Medicare Wage Limit", false),
        value<&SYSTEMS::MCADDITIONALRATE>("Additional Medicare Rate", true),
        // A ULONG: a whole number of at most ten digits, and no more than 4,294,967,295 (checked apart).
        {"Additional Medicare Threshold", false,
         [](SYSTEMS& r) { return Decimal(static_cast<long long>(r.MCADDITIONALTHRESHOLD)); },
         [](SYSTEMS& r, const Decimal& d) { r.MCADDITIONALTHRESHOLD = static_cast<ULong>(d.truncate(0).toDouble()); },
         10, 0},
        value<&SYSTEMS::FEDUNEMPRATE>("Unemployment Rate", true),
        value<&SYSTEMS::FEDUNEMPLIMIT>("Unemployment Wage Limit", false),
        value<&SYSTEMS::SINGLESTDDEDUCTION>("Single Standard Deduction", false),
        value<&SYSTEMS::MARRIEDSTDDEDUCTION>("Married Standard Deduction", false),
        value<&SYSTEMS::NONRESIDENTALIENAMOUNT>("Nonresident Alien Adjustment", false),
    };
    return values;
}

std::string shown(const Decimal& d, const char* picture) { return trim(format(d, picture)); }


// The six schedules of the file, in the order the apply builds them: the key's fixed text, the table it
// belongs to and its PRTI:SecondaryTable.
struct Schedule {
    const char* key;
    const char* table;
    Byte secondary;
};
constexpr Schedule schedules[] = {
    {"Single", "Single", 0},
    {"Married", "Married", 0},
    {"Head of Household", "Head of Household", 0},
    {"Alternate Single", "Single", 1},
    {"Alternate Married", "Married", 1},
    {"Alternate Head of Household", "Head of Household", 1},
};

std::span<const Schedule> inScope(FederalScope scope)
{
    return {schedules, scope == FederalScope::AllSchedules ? std::size(schedules) : 2};
}

std::string minimumKey(const Schedule& sc, int n) { return std::string(sc.key) + " Table Minimum " + std::to_string(n); }
std::string rateKey(const Schedule& sc, int n) { return std::string(sc.key) + " Table Rate " + std::to_string(n); }

// The schedule of the scope a bracket row of the named table belongs to, by the table's exact name.
const Schedule* scheduleOf(FederalScope scope, std::string_view table, Byte secondary)
{
    for (auto& sc : inScope(scope))
        if (table == sc.table && (secondary != 0) == (sc.secondary != 0))
            return &sc;
    return nullptr;
}

bool tableInScope(FederalScope scope, std::string_view table)
{
    for (auto& sc : inScope(scope))
        if (table == sc.table)
            return true;
    return false;
}

// The published file as numbers, or why it cannot be used. Every company value must be present (the wage
// limit may be left out: the value in use stays), rates must lie in 0..100, amounts must not be negative,
// every value must fit the field it is stored in, and every schedule of the scope must have a first
// bracket, so that a file cut short is refused rather than read as empty schedules.
struct Published {
    std::map<std::string, Decimal> values;
    Date effective;
};

std::optional<Published> readPublished(const std::filesystem::path& file, FederalScope scope, std::string& why)
{
    IniFile ini(file);
    if (ini.keys(section).empty()) {
        why = "the file holds no section \"Federal Taxes\"";
        return std::nullopt;
    }
    Published p;
    auto number = [&](const std::string& key) -> std::optional<Decimal> {
        auto text = ini.find(section, key);
        if (!text || trim(*text).empty())
            return std::nullopt;
        auto d = Decimal::parse(trim(*text));
        if (!d)
            why = "the value of \"" + key + "\" is not a number";
        return d;
    };
    // Signs, rates above 100 and values wider than the field they are stored in are all refused: a value
    // cut to fit would be applied silently.
    auto range = [&](const std::string& key, const Decimal& d, bool rate, int wholeDigits, int places) {
        if (d < Decimal(0) || (rate && d > Decimal(100)) || !fits(d, wholeDigits, places)) {
            why = "the value of \"" + key + "\" is out of range";
            return false;
        }
        return true;
    };
    auto code = number("Effective Date Code");
    if (!code) {
        if (why.empty())
            why = "the key \"Effective Date Code\" is missing";
        return std::nullopt;
    }
    // A day number the calendar can show: whole, and no later than the last day of 9999.
    static const Decimal lastDay(static_cast<long long>(Date::fromYmd(9999, 12, 31).dayNumber()));
    if (*code < Decimal(0) || *code > lastDay || code->truncate(0) != *code) {
        why = "the value of \"Effective Date Code\" is out of range";
        return std::nullopt;
    }
    p.effective = Date(static_cast<std::int32_t>(code->truncate(0).toDouble()));
    for (auto& v : companyValues()) {
        auto d = number(v.label);
        if (!d) {
            if (!why.empty())
                return std::nullopt;
            if (std::string_view(v.label) == "Social Security Wage Limit")
                continue;
            why = std::string("the key \"") + v.label + "\" is missing";
            return std::nullopt;
        }
        if (!range(v.label, *d, v.rate, v.wholeDigits, v.places))
            return std::nullopt;
        if (std::string_view(v.label) == "Additional Medicare Threshold" &&
            (*d > Decimal(4294967295LL) || d->truncate(0) != *d)) {
            why = std::string("the value of \"") + v.label + "\" is out of range";
            return std::nullopt;
        }
        p.values[v.label] = *d;
    }
    for (auto& sc : inScope(scope)) {
        for (int n = 1; n <= maxBrackets; ++n) {
            auto minKey = minimumKey(sc, n);
            auto rKey = rateKey(sc, n);
            auto min = number(minKey);
            if (!min) {
                if (!why.empty())
                    return std::nullopt;
                if (n == 1) {
                    why = "the key \"" + minKey + "\" is missing";
                    return std::nullopt;
                }
                break;
            }
            auto rate = number(rKey);
            if (!rate) {
                if (why.empty())
                    why = "the key \"" + rKey + "\" is missing";
                return std::nullopt;
            }
            using Minimum = decltype(PRTAXITM::Minimum);
            // RATE is a REAL: any rate of 0..100 fits; ten places are far more than any table gives.
            if (!range(minKey, *min, false, Minimum::digits - Minimum::places, Minimum::places) ||
                !range(rKey, *rate, true, 3, 10))
                return std::nullopt;
            p.values[minKey] = *min;
            p.values[rKey] = *rate;
        }
    }
    return p;
}

// A file in a private temporary folder, removed again whatever happens.
struct TemporaryFile {
    TemporaryFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "tespr-fedtax-XXXXXX").string();
        if (::mkdtemp(pattern.data()))
            folder = pattern;
    }
    ~TemporaryFile()
    {
        std::error_code ec;
        if (!folder.empty())
            std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
};

// A table's bracket rows (all schedules) in the order of the key by table.
std::vector<PRTAXITM> bracketRows(Session& s, UShort table)
{
    std::vector<PRTAXITM> out;
    Alias<PRTAXITM> a(s);
    set(a, PRTI::KEYTABLEID);
    while (next(a) == err::None)
        if (a.TableID == table)
            out.push_back(static_cast<PRTAXITM&>(a));
    return out;
}

std::vector<PRTAXTBL> tablesOf(Session& s, std::string_view state)
{
    std::vector<PRTAXTBL> out;
    Alias<PRTAXTBL> a(s);
    set(a, PRTT::KEYSTATEID);
    while (next(a) == err::None)
        if (a.StateID == state)
            out.push_back(static_cast<PRTAXTBL&>(a));
    return out;
}

Decimal rateOf(const PRTAXITM& r) { return Decimal::fromDouble(r.RATE, 4); }

constexpr const char* amountPicture = "@n-10";
constexpr const char* companyRatePicture = "@n-10.3~%~";
constexpr const char* bracketRatePicture = "@n-10.4~%~";

} // namespace

namespace {

// The company's setting "FederalValuesServer", none when the key is missing.
std::optional<std::string> federalValuesSetting(Session& s)
{
    // The company's own settings, not the current folder's: a file dialog may have moved that.
    const std::string& settings = suiteSettings(s).INIPATH;
    const std::filesystem::path folder = !settings.empty()       ? std::filesystem::path(settings)
                                         : !s.DATAPATH.empty() ? std::filesystem::path(s.DATAPATH)
                                                               : s.currentFolder;
    return IniFile(folder / "ZWSetup.ini").find("Norvane Tessaro", "FederalValuesServer");
}

} // namespace

bool federalValuesServerNamed(Session& s)
{
    return !s.slot<FederalUpdateSettings>().server.empty() || federalValuesSetting(s).has_value();
}

std::string federalValuesServer(Session& s)
{
    if (const std::string& own = s.slot<FederalUpdateSettings>().server; !own.empty())
        return own;
    const auto setting = federalValuesSetting(s);
    if (!setting)
        return {};
    std::string address = clip(*setting);
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    return address;
}

bool checkFederalUpdate(Session& s, FederalComparison& c)
{
    const std::string server = federalValuesServer(s);
    c.refused.clear();
    if (server.empty())
        return false;
    TemporaryFile tmp;
    if (tmp.folder.empty())
        return false;
    if (!s.http().download(server + "/zlink.zw", tmp.folder / "zlink.zw").ok ||
        !std::filesystem::exists(tmp.folder / "zlink.zw"))
        return false;
    auto file = tmp.folder / "FedTax.ini";
    auto st = s.http().download(server + "/FedTax.ini", file);
    if (!st.ok || !std::filesystem::exists(file)) {
        c.refused = "the values file did not arrive";
        return false;
    }
    auto published = readPublished(file, c.scope, c.refused);
    if (!published)
        return false;

    auto& SYS = s.buffer<SYSTEMS>();
    c.effective = published->effective;
    c.queue.clear();
    auto fileValue = [&](const std::string& key) {
        auto it = published->values.find(key);
        return it == published->values.end() ? Decimal(0) : it->second.round(4);
    };
    auto add = [&](std::string label, const Decimal& now, const Decimal& upd, const char* picture) {
        c.queue.push_back({label, shown(now, picture), shown(upd, picture), now, upd});
    };
    for (auto& v : companyValues()) {
        auto now = v.get(SYS);
        auto it = published->values.find(v.label);
        add(v.label, now, it == published->values.end() ? now : it->second.round(4),
            v.rate ? companyRatePicture : amountPicture);
    }
    // One count per schedule over the whole walk: the rows of a schedule are numbered in key order.
    std::map<const Schedule*, int> inUse;
    for (auto& t : tablesOf(s, "US")) {
        const std::string name = clip(t.TableName.view());
        for (auto& row : bracketRows(s, t.TABLEID)) {
            auto* sc = scheduleOf(c.scope, name, row.SecondaryTable);
            if (!sc)
                continue;
            const int n = ++inUse[sc];
            add(minimumKey(*sc, n), row.Minimum.value(), fileValue(minimumKey(*sc, n)), amountPicture);
            add(rateKey(*sc, n), rateOf(row), fileValue(rateKey(*sc, n)), bracketRatePicture);
        }
    }
    for (auto& sc : inScope(c.scope))
        for (int n = inUse[&sc] + 1; n <= maxBrackets; ++n) {
            if (!published->values.count(minimumKey(sc, n)))
                continue;
            // A bracket the table lacks shows its value in use as a plain "0".
            add(minimumKey(sc, n), Decimal(0), fileValue(minimumKey(sc, n)), amountPicture);
            c.queue.back().FTQCURRENT = "0";
            add(rateKey(sc, n), Decimal(0), fileValue(rateKey(sc, n)), bracketRatePicture);
            c.queue.back().FTQCURRENT = "0";
        }
    bool waiting = false;
    for (auto& r : c.queue) {
        r.changed = r.FTQCURRENT != r.FTQUPDATED;
        waiting = waiting || r.changed;
    }
    return waiting;
}

std::optional<std::string> exportFederalValues(Session& s, Date effective, FederalScope scope)
{
    auto file = (s.currentFolder.empty() ? std::filesystem::current_path() : s.currentFolder) / "FedTax.ini";
    std::error_code ec;
    std::filesystem::remove(file, ec);
    IniFile ini(file);
    bool ok = ini.write(section, "Effective Date", effective.dayNumber() ? trim(format(effective, "@d4")) : "");
    ok = ok && ini.write(section, "Effective Date Code", std::to_string(effective.dayNumber()));
    auto& SYS = s.buffer<SYSTEMS>();
    for (auto& v : companyValues())
        ok = ok && ini.write(section, v.label, v.get(SYS).toString());
    for (auto& t : tablesOf(s, "US")) {
        const std::string name = clip(t.TableName.view());
        // All schedules: a table's schedule goes by the first letter of its name, numbered per table.
        // The federal tax setup writes the standard schedules of its two tables by their exact names.
        std::string_view table = name;
        if (scope == FederalScope::AllSchedules) {
            const char first = name.empty() ? ' ' : name[0];
            table = first == 'S' ? "Single" : first == 'M' ? "Married" : first == 'H' ? "Head of Household" : "";
        }
        std::map<const Schedule*, int> counted;
        for (auto& row : bracketRows(s, t.TABLEID)) {
            auto* sc = scheduleOf(scope, table, row.SecondaryTable);
            if (!sc)
                continue;
            const int n = ++counted[sc];
            ok = ok && ini.write(section, minimumKey(*sc, n), row.Minimum.value().toString());
            ok = ok && ini.write(section, rateKey(*sc, n), rateOf(row).toString());
        }
    }
    if (!ok)
        return std::nullopt;
    return file.string();
}

FederalApply applyFederalUpdate(Session& s, FederalComparison& c, std::string* failedWrite)
{
    auto find = [&](const std::string& label) -> const FederalTaxRow* {
        for (auto& r : c.queue)
            if (r.FTQDESCRIPTION == label)
                return &r;
        return nullptr;
    };
    Transaction t(*s.database());
    if (begin<PRTAXTBL, PRTAXITM>(s, t) != err::None) {
        if (failedWrite)
            *failedWrite = errorText(s);
        return FederalApply::NotStarted;
    }
    // Leaving before the commit rolls everything back (the transaction's end).
    auto failed = [&](const char* what) {
        if (failedWrite)
            *failedWrite = clip(errorText(s)) + what;
        return FederalApply::Failed;
    };
    auto drop = [&](const PRTAXITM& row) {
        Alias<PRTAXITM> a(s);
        a.RECORDID = row.RECORDID;
        return get(a, PRTI::KEYRECORDID) == err::None && del(a) == err::None;
    };
    std::map<std::string, UShort> tableOf;
    for (auto& tb : tablesOf(s, "US")) {
        const std::string name = clip(tb.TableName.view());
        // Every federal table loses all its rows when all six schedules come; the federal tax setup
        // replaces only the standard schedules of its two tables.
        const bool all = c.scope == FederalScope::AllSchedules;
        if (!all && !tableInScope(c.scope, name))
            continue;
        for (auto& row : bracketRows(s, tb.TABLEID))
            if ((all || row.SecondaryTable == 0) && !drop(row))
                return failed(" Deleting PRTaxItm");
        if (tableInScope(c.scope, name) && !tableOf.count(name))
            tableOf[name] = tb.TABLEID;
    }
    for (auto& sc : inScope(c.scope))
        if (!tableOf.count(sc.table)) {
            Alias<PRTAXTBL> tb(s);
            clear(tb);
            tb.StateID = "US";
            tb.TableName = sc.table;
            if (add(tb) != err::None)
                return failed(" Adding PRTaxTbl");
            tableOf[sc.table] = tb.TABLEID;
        }
    for (auto& tb : tablesOf(s, "EI"))
        for (auto& row : bracketRows(s, tb.TABLEID))
            if (!drop(row))
                return failed(" Deleting PRTaxItm");
    for (int n = 1; n <= maxBrackets; ++n)
        for (auto& sc : inScope(c.scope)) {
            auto* min = find(minimumKey(sc, n));
            if (!min)
                continue;
            auto* rate = find(rateKey(sc, n));
            const Decimal r = rate ? rate->FTQUPDATEDVALUE : Decimal(0);
            if (min->FTQUPDATEDVALUE.isZero() && r.isZero())
                continue;
            Alias<PRTAXITM> a(s);
            clear(a);
            a.TableID = tableOf[sc.table];
            a.SecondaryTable = sc.secondary;
            a.Minimum = min->FTQUPDATEDVALUE;
            a.RATE = r.toDouble();
            if (add(a) != err::None)
                return failed(" Adding PRTaxItm");
        }
    if (t.commit() != err::None)
        return failed(" Committing PRTaxItm");

    // The company values go into the window's record only once the tables are in: OK stores them.
    auto& SYS = s.buffer<SYSTEMS>();
    for (auto& v : companyValues())
        if (auto* r = find(v.label); r && r->FTQCURRENTVALUE != r->FTQUPDATEDVALUE)
            v.set(SYS, r->FTQUPDATEDVALUE);
    c.queue.clear();
    return FederalApply::Applied;
}

FederalUpdateWindow::FederalUpdateWindow(Session& s, WindowManager& w, FederalScope scope, std::string button,
                                         std::function<void()> tablesChanged)
    : s_(s), w_(w), button_(std::move(button)), tablesChanged_(std::move(tablesChanged))
{
    comparison.scope = scope;
}

void FederalUpdateWindow::showWaiting()
{
    if (auto* b = w_.window().find(button_))
        b->text = waiting ? "Tax Table Update Available!  Click Here to Update..." : "Automatic Update";
}

void FederalUpdateWindow::fetch()
{
    waiting = checkFederalUpdate(s_, comparison);
    showWaiting();
}

void FederalUpdateWindow::update()
{
    auto& c = comparison;
    if (c.queue.empty())
        waiting = checkFederalUpdate(s_, c);
    if (c.queue.empty()) {
        if (!c.refused.empty())
            message(s_, "The federal tax values from the server cannot be used: " + c.refused +
                            ".|Nothing has been changed.", "Update Refused", Icon::Exclamation);
        else if (!federalValuesServerNamed(s_))
            message(s_, "No address is set for the federal tax values: name one as FederalValuesServer in "
                        "section Norvane Tessaro of ZWSetup.ini.|Nothing has been changed.",
                    "Update Address Not Set", Icon::Exclamation);
        else
            message(s_, "Attempts to download " + clip(s_.slot<FederalUpdateSettings>().GNAME) +
                            " Update |information from the internet have failed.  Either |you do not "
                            "currently have an open connection to the |internet or some other problem has "
                            "occurred.", "Connection Failed", Icon::Exclamation);
        showWaiting();
        return;
    }
    c.proceed = 0;
    UpdatePRFedBrowseDownload(s_, c);
    if (c.proceed == 1) {
        std::string why;
        s_.ui().setCursor(Cursor::Wait);
        const FederalApply done = applyFederalUpdate(s_, c, &why);
        s_.ui().setCursor(Cursor::Arrow);
        switch (done) {
        case FederalApply::Applied:
            if (tablesChanged_)
                tablesChanged_();
            message(s_, "Federal Tax Calculation values have now been updated.", "Process Complete",
                    Icon::Information);
            waiting = false;
            break;
        case FederalApply::NotStarted:
            message(s_, "The federal tax tables are in use by another user.|Nothing has been changed.",
                    "Update Refused", Icon::Exclamation);
            break;
        case FederalApply::Failed:
            message(s_, "The federal tax tables could not be updated: " + why + ".|Nothing has been changed.",
                    "Update Failed", Icon::Exclamation);
            break;
        }
    }
    showWaiting();
}

void FederalUpdateWindow::exportValues(Date& effective)
{
    if (!ask(s_, "Export Federal Tax Values?", "Confirm"))
        return;
    if (auto d = s_.ui().calendar("Tax Table Effective Date", effective))
        effective = *d;
    if (auto file = exportFederalValues(s_, effective, comparison.scope))
        s_.shell().open(*file);
    else
        message(s_, "The federal tax values could not be written to \"FedTax.ini\".", "Export Failed",
                Icon::Exclamation);
}

} // namespace tespr
