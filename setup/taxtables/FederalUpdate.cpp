// The published federal values: fetched, checked whole before anything is compared, compared value by
// value with those in use, and applied on request. A file that fails its checks changes nothing.
#include <filesystem>
#include <map>
#include <type_traits>
#include <unistd.h>

#include "platform/net/Net.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Window.h"
#include "setup/taxtables/FederalTaxes.h"
#include "suite/tesdata/PRTAXITM.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "platform/data/Session.h"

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

// The published file as numbers, or why it cannot be used. Every company value must be present (the wage
// limit may be left out: the value in use stays), rates must lie in 0..100, amounts must not be negative,
// every value must fit the field it is stored in, and both tables must have a first bracket.
struct Published {
    std::map<std::string, Decimal> values;
    Date effective;
};

std::optional<Published> readPublished(const std::filesystem::path& file, std::string& why)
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
    for (std::string table : {"Single", "Married"}) {
        for (int n = 1; n <= maxBrackets; ++n) {
            auto minKey = table + " Table Minimum " + std::to_string(n);
            auto rateKey = table + " Table Rate " + std::to_string(n);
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
            auto rate = number(rateKey);
            if (!rate) {
                if (why.empty())
                    why = "the key \"" + rateKey + "\" is missing";
                return std::nullopt;
            }
            using Minimum = decltype(PRTAXITM::Minimum);
            // RATE is a REAL: any rate of 0..100 fits; ten places are far more than any table gives.
            if (!range(minKey, *min, false, Minimum::digits - Minimum::places, Minimum::places) ||
                !range(rateKey, *rate, true, 3, 10))
                return std::nullopt;
            p.values[minKey] = *min;
            p.values[rateKey] = *rate;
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

// A table's standard-schedule bracket rows in key order, as (minimum, rate): the rows the file carries.
std::vector<std::pair<Decimal, Decimal>> brackets(Session& s, UShort table)
{
    std::vector<std::pair<Decimal, Decimal>> out;
    Alias<PRTAXITM> a(s);
    set(a, PRTI::KEYTABLEID);
    while (next(a) == err::None)
        if (a.TableID == table && a.SecondaryTable == 0)
            out.push_back({a.Minimum.value(), Decimal::fromDouble(a.RATE, 4)});
    return out;
}

std::vector<PRTAXTBL> federalTables(Session& s)
{
    std::vector<PRTAXTBL> out;
    Alias<PRTAXTBL> a(s);
    set(a, PRTT::KEYSTATEID);
    while (next(a) == err::None)
        if (a.StateID == "US")
            out.push_back(static_cast<PRTAXTBL&>(a));
    return out;
}

} // namespace

bool checkFederalUpdate(Session& s)
{
    auto& u = s.slot<FederalTaxUpdate>();
    auto& server = s.slot<FederalUpdateSettings>().server;
    u.refused.clear();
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
        u.refused = "the values file did not arrive";
        return false;
    }
    auto published = readPublished(file, u.refused);
    if (!published)
        return false;

    auto& SYS = s.buffer<SYSTEMS>();
    u.effective = published->effective;
    u.queue.clear();
    auto add = [&](std::string label, const Decimal& now, const Decimal& upd, const char* picture) {
        u.queue.push_back({label, shown(now, picture), shown(upd, picture), now, upd});
    };
    for (auto& v : companyValues()) {
        auto now = v.get(SYS);
        auto it = published->values.find(v.label);
        add(v.label, now, it == published->values.end() ? now : it->second, v.rate ? "@n-10.3~%~" : "@n-10");
    }
    auto fileValue = [&](const std::string& key) {
        auto it = published->values.find(key);
        return it == published->values.end() ? Decimal(0) : it->second;
    };
    std::map<std::string, std::size_t> inUse;
    for (auto& t : federalTables(s)) {
        std::string name = clip(t.TableName.view());
        if (name != "Single" && name != "Married")
            continue;
        std::size_t n = 0;
        for (auto& [min, rate] : brackets(s, t.TABLEID)) {
            auto k = std::to_string(++n);
            add(name + " Table Minimum " + k, min, fileValue(name + " Table Minimum " + k), "@n-10");
            add(name + " Table Rate " + k, rate, fileValue(name + " Table Rate " + k), "@n-10.4~%~");
        }
        inUse[name] = std::max(inUse[name], n);
    }
    for (std::string name : {"Single", "Married"})
        for (int n = static_cast<int>(inUse[name]) + 1; n <= maxBrackets; ++n) {
            auto k = std::to_string(n);
            if (!published->values.count(name + " Table Minimum " + k))
                continue;
            // A bracket the table lacks shows its value in use as a plain "0".
            add(name + " Table Minimum " + k, Decimal(0), fileValue(name + " Table Minimum " + k), "@n-10");
            u.queue.back().FTQCURRENT = "0";
            add(name + " Table Rate " + k, Decimal(0), fileValue(name + " Table Rate " + k), "@n-10.4~%~");
            u.queue.back().FTQCURRENT = "0";
        }
    bool waiting = false;
    for (auto& r : u.queue) {
        r.changed = r.FTQCURRENT != r.FTQUPDATED;
        waiting = waiting || r.changed;
    }
    return waiting;
}

std::optional<std::string> exportFederalValues(Session& s, Date effective)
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
    for (auto& t : federalTables(s)) {
        std::string name = clip(t.TableName.view());
        if (name != "Single" && name != "Married")
            continue;
        int n = 0;
        for (auto& [min, rate] : brackets(s, t.TABLEID)) {
            auto k = std::to_string(++n);
            ok = ok && ini.write(section, name + " Table Minimum " + k, min.toString());
            ok = ok && ini.write(section, name + " Table Rate " + k, rate.toString());
        }
    }
    if (!ok)
        return std::nullopt;
    return file.string();
}

void applyFederalUpdate(Session& s)
{
    auto& u = s.slot<FederalTaxUpdate>();
    auto& SYS = s.buffer<SYSTEMS>();
    auto find = [&](const std::string& label) -> const FederalTaxRow* {
        for (auto& r : u.queue)
            if (r.FTQDESCRIPTION == label)
                return &r;
        return nullptr;
    };
    for (auto& v : companyValues())
        if (auto* r = find(v.label); r && r->FTQCURRENTVALUE != r->FTQUPDATEDVALUE)
            v.set(SYS, r->FTQUPDATEDVALUE);

    // `standardOnly`: the file brings the standard schedule only, so a table it rebuilds keeps its other
    // schedules.
    auto dropBrackets = [&](UShort table, bool standardOnly) {
        Alias<PRTAXITM> a(s);
        std::vector<PRTAXITM> rows;
        set(a, PRTI::KEYRECORDID);
        while (next(a) == err::None)
            if (a.TableID == table && clip(a.LOCALID.view()).empty() && (!standardOnly || a.SecondaryTable == 0))
                rows.push_back(static_cast<PRTAXITM&>(a));
        for (auto& r : rows) {
            a.RECORDID = r.RECORDID;
            if (get(a, PRTI::KEYRECORDID) != err::None || del(a) != err::None)
                message(s, errorText(s) + " Deleting PRTaxItm", "PRTAXITM", Icon::Exclamation);
        }
    };
    std::map<std::string, UShort> tableOf;
    // Only the tables the file brings lose their standard brackets; Head of Household and the alternate
    // schedules are kept, as the federal tables keep them.
    for (auto& t : federalTables(s)) {
        std::string name = clip(t.TableName.view());
        if (name == "Single" || name == "Married") {
            dropBrackets(t.TABLEID, true);
            tableOf[name] = t.TABLEID;
        }
    }
    for (std::string name : {"Single", "Married"})
        if (!tableOf.count(name)) {
            Alias<PRTAXTBL> t(s);
            clear(t);
            t.StateID = "US";
            t.TableName = name;
            if (add(t) == err::None)
                tableOf[name] = t.TABLEID;
        }
    {
        Alias<PRTAXTBL> t(s);
        std::vector<UShort> ei;
        set(t, PRTT::KEYSTATEID);
        while (next(t) == err::None)
            if (t.StateID == "EI")
                ei.push_back(t.TABLEID);
        for (auto id : ei)
            dropBrackets(id, false);
    }
    for (int n = 1; n <= maxBrackets; ++n)
        for (std::string name : {"Single", "Married"}) {
            auto* min = find(name + " Table Minimum " + std::to_string(n));
            if (!min)
                continue;
            auto* rate = find(name + " Table Rate " + std::to_string(n));
            Alias<PRTAXITM> a(s);
            clear(a);
            a.TableID = tableOf[name];
            a.SecondaryTable = 0;
            a.Minimum = min->FTQUPDATEDVALUE;
            Decimal r = rate ? rate->FTQUPDATEDVALUE : Decimal(0);
            a.RATE = r.toDouble();
            if (min->FTQUPDATEDVALUE.isZero() && r.isZero())
                continue;
            if (add(a) != err::None)
                message(s, errorText(s) + " Adding PRTaxItm", "PRTAXITM", Icon::Exclamation);
        }
    u.queue.clear();
}

} // namespace tespr
