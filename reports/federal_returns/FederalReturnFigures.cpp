// The Form 941 figures kept in forms.ini: one table of the saved keys in their order, read by the save and
// the restore alike. A save is one rewrite of the file under its lock and a restore one read of it, so
// two clerks saving at once leave the one section or the other, never a mix of both.
#include "reports/federal_returns/FederalReturnFigures.h"

#include <cstdlib>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/session/Session.h"

namespace tespr {

namespace {

constexpr std::string_view section941 = "941";

// The designee PIN: the one value kept sealed.
template <class T>
struct Sealed {
    T& pin;
};

// Every saved figure in the order of the section, then the Schedule B days.
template <class Figures, class Visit>
void eachSaved(Figures& f, Visit&& v)
{
    v("ModCompanyName", f.ModCompanyName);
    v("ModTradeName", f.ModTradeName);
    v("ModAddress", f.ModAddress);
    v("ModQuarterEnd", f.ModQuarterEnd);
    v("ModQuarter", f.ModQuarter);
    v("ModYear", f.ModYear);
    v("ModEmployerID", f.ModEmployerID);
    v("ModCity", f.ModCity);
    v("ModState", f.ModState);
    v("ModZip", f.ModZip);
    v("ModStateCode", f.ModStateCode);
    v("ModDifferentAddress", f.ModDifferentAddress);
    v("ModNoMoreReturns", f.ModNoMoreReturns);
    v("ModFinalWageDate", f.ModFinalWageDate);
    v("ModSeasonalEmployer", f.ModSeasonalEmployer);
    v("Mod941_1", f.Mod941_1);
    v("Mod941_2", f.Mod941_2);
    v("Mod941_3", f.Mod941_3);
    v("Mod941_4", f.Mod941_4);
    v("Mod941_5a1", f.Mod941_5a1);
    v("Mod941_5a2", f.Mod941_5a2);
    v("Mod941_5ai1", f.Mod941_5ai1);
    v("Mod941_5ai2", f.Mod941_5ai2);
    v("Mod941_5aii1", f.Mod941_5aii1);
    v("Mod941_5aii2", f.Mod941_5aii2);
    v("Mod941_5b1", f.Mod941_5b1);
    v("Mod941_5b2", f.Mod941_5b2);
    v("Mod941_5c1", f.Mod941_5c1);
    v("Mod941_5c2", f.Mod941_5c2);
    v("Mod941_5d1", f.Mod941_5d1);
    v("Mod941_5d2", f.Mod941_5d2);
    v("Mod941_5e", f.Mod941_5e);
    v("Mod941_5f", f.Mod941_5f);
    v("Mod941_6", f.Mod941_6);
    v("Mod941_7", f.Mod941_7);
    v("Mod941_8", f.Mod941_8);
    v("Mod941_9", f.Mod941_9);
    v("Mod941_10", f.Mod941_10);
    v("Mod941_11a", f.Mod941_11a);
    v("Mod941_11b", f.Mod941_11b);
    v("Mod941_11c", f.Mod941_11c);
    v("Mod941_11d", f.Mod941_11d);
    v("Mod941_12", f.Mod941_12);
    v("Mod941_13a", f.Mod941_13a);
    v("Mod941_13b", f.Mod941_13b);
    v("Mod941_13c", f.Mod941_13c);
    v("Mod941_13d", f.Mod941_13d);
    v("Mod941_13e", f.Mod941_13e);
    v("Mod941_13f", f.Mod941_13f);
    v("Mod941_13g", f.Mod941_13g);
    v("Mod941_14", f.Mod941_14);
    v("Mod941_15", f.Mod941_15);
    v("Mod941_15Check", f.Mod941_15Check);
    v("Mod941_16", f.Mod941_16);
    v("Mod941_16_1", f.Mod941_16_1);
    v("Mod941_16_2", f.Mod941_16_2);
    v("Mod941_16_3", f.Mod941_16_3);
    v("Mod941_16T", f.Mod941_16T);
    v("Mod941_19", f.Mod941_19);
    v("Mod941_20", f.Mod941_20);
    v("Mod941_21", f.Mod941_21);
    v("Mod941_22", f.Mod941_22);
    v("Mod941_23", f.Mod941_23);
    v("Mod941_24", f.Mod941_24);
    v("Mod941_25", f.Mod941_25);
    v("DepositSchedule", f.DepositSchedule);
    v("ModATotal", f.ModATotal);
    v("ModBTotal", f.ModBTotal);
    v("ModCTotal", f.ModCTotal);
    v("ModABCTotal", f.ModABCTotal);
    v("ThirdPartyYes", f.ThirdPartyYes);
    v("DesigneeName", f.DesigneeName);
    v("DesigneePhone", f.DesigneePhone);
    v("DesigneePIN", Sealed<std::remove_reference_t<decltype((f.DesigneePIN))>>{f.DesigneePIN});
    v("PrintedNameTitle", f.PrintedNameTitle);
    v("DateSigned", f.DateSigned);
    v("SignerPhone", f.SignerPhone);
    for (int day = 1; day <= 31; ++day) {
        const std::string n = std::to_string(day);
        v("BQAAmount" + n, f.days[0][day].amount);
        v("BQBAmount" + n, f.days[1][day].amount);
        v("BQCAmount" + n, f.days[2][day].amount);
    }
}

// Each figure as the section holds it.
struct Writer {
    SecretStore& secrets;
    std::vector<std::pair<std::string, std::string>> entries;

    void put(std::string key, std::string value) { entries.emplace_back(std::move(key), std::move(value)); }
    template <std::size_t N>
    void operator()(std::string key, const Str<N>& v) { put(std::move(key), std::string(v.view())); }
    template <int D, int P>
    void operator()(std::string key, const Dec<D, P>& v) { put(std::move(key), v.value().normalized().toString()); }
    void operator()(std::string key, const Date& v) { put(std::move(key), std::to_string(v.dayNumber())); }
    void operator()(std::string key, char v) { put(std::move(key), v == ' ' || v == 0 ? std::string() : std::string(1, v)); }
    template <class N>
        requires std::is_unsigned_v<N>
    void operator()(std::string key, N v) { put(std::move(key), std::to_string(v)); }
    template <class T>
    void operator()(std::string key, Sealed<T> v)
    {
        const std::string pin = clip(v.pin.view());
        put(std::move(key), pin.empty() ? std::string() : secrets.seal(pin));
    }
};

// Each figure from what one read of the section found; a missing key reads as an empty value.
struct Reader {
    Session& s;
    std::map<std::string, std::string> values;   // keys in capitals: the file's keys compare without case

    std::string text(const std::string& key) const
    {
        auto i = values.find(upper(key));
        return i == values.end() ? std::string() : i->second;
    }
    template <std::size_t N>
    void operator()(const std::string& key, Str<N>& v) { v = text(key); }
    template <int D, int P>
    void operator()(const std::string& key, Dec<D, P>& v) { v = val(text(key)); }
    void operator()(const std::string& key, Date& v) { v = Date(static_cast<std::int32_t>(number(key))); }
    void operator()(const std::string& key, char& v)
    {
        const std::string t = text(key);
        v = t.empty() ? ' ' : t[0];
    }
    template <class N>
        requires std::is_unsigned_v<N>
    void operator()(const std::string& key, N& v) { v = static_cast<N>(number(key)); }
    template <class T>
    void operator()(const std::string& key, Sealed<T> v)
    {
        const std::string t = text(key);
        std::optional<std::string> pin;
        if (!t.empty()) {
            try {
                pin = companySecrets(s).open(t);   // a plain PIN of an earlier save is taken as it stands
            } catch (const SecretStoreError&) {
            }
        }
        v.pin = pin.value_or(std::string());
    }
    // A count or day number; what is no number, or below zero, reads as 0.
    long long number(const std::string& key) const
    {
        const long long n = std::strtoll(text(key).c_str(), nullptr, 10);
        return n < 0 ? 0 : n;
    }
};

} // namespace

Decimal DailyLiabilityList::total() const
{
    Decimal sum;
    for (auto& r : rows)
        sum += r.amount.value();
    return sum;
}

std::filesystem::path formsIniPath(Session& s) { return toLocalPath(clip(s.DATAPATH), s.currentFolder) / "forms.ini"; }

bool SaveFigures(Session& s, const FederalReturnFigures& f)
{
    std::vector<std::pair<std::string, std::string>> entries;
    try {
        Writer w{companySecrets(s), {}};
        eachSaved(f, w);
        entries = std::move(w.entries);
    } catch (const SecretStoreError&) {
        return false;   // no PIN in clear: the save waits until the store can seal it
    }
    return IniFile(formsIniPath(s)).writeSection(section941, entries);
}

void RestoreFigures(Session& s, FederalReturnFigures& f)
{
    Reader r{s, {}};
    for (auto& [key, value] : IniFile(formsIniPath(s)).section(section941))
        r.values.emplace(upper(key), value);
    eachSaved(f, r);
    f.Mod941_16T = f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value();
    f.ModATotal = f.days[0].total();
    f.ModBTotal = f.days[1].total();
    f.ModCTotal = f.days[2].total();
    f.ModABCTotal = f.ModATotal.value() + f.ModBTotal.value() + f.ModCTotal.value();
}

} // namespace tespr
