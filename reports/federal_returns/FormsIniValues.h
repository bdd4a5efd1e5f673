// The value forms of forms.ini: every figure of a section written as text (amounts as plain decimal
// numbers, dates as day numbers, counts as numbers, marks as their character, the designee PIN sealed in
// the company's secret store) and read back the same way, for a section given as a list of its keys in
// order. Internal to reports/federal_returns.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/FederalReturns.h"

namespace tespr::formsini {

// The one value kept sealed.
struct SealedPin {
    Str<5>& pin;
};
inline SealedPin sealed(const Str<5>& pin) { return SealedPin{const_cast<Str<5>&>(pin)}; }

// The PIN as a section holds it, opened; a plain PIN of an earlier save is taken as it stands (the next
// save seals it), and what the store cannot open reads as no PIN.
inline std::string openedPin(Session& s, const std::string& held)
{
    std::optional<std::string> pin;
    if (!held.empty()) {
        try {
            pin = companySecrets(s).open(held);
        } catch (const SecretStoreError&) {
        }
    }
    return pin.value_or(std::string());
}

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
    void operator()(std::string key, SealedPin v)
    {
        const std::string pin = clip(v.pin.view());
        put(std::move(key), pin.empty() ? std::string() : secrets.seal(pin));
    }
};

struct Reader {
    Session& s;
    std::map<std::string, std::string> values;   // keys in capitals: the file's keys compare without case

    std::string text(const std::string& key) const
    {
        auto i = values.find(upper(key));
        return i == values.end() ? std::string() : i->second;
    }
    // A count or day number; what is no number, or below zero, reads as 0.
    long long number(const std::string& key) const
    {
        const long long n = std::strtoll(text(key).c_str(), nullptr, 10);
        return n < 0 ? 0 : n;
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
    void operator()(const std::string& key, N& v)
    {
        v = static_cast<N>(std::min<unsigned long long>(static_cast<unsigned long long>(number(key)),
                                                        static_cast<unsigned long long>(static_cast<N>(-1))));
    }
    void operator()(const std::string& key, SealedPin v) { v.pin = openedPin(s, text(key)); }
};

// Writes the keys `each` visits, in its order, into `section` in one rewrite; false when the PIN cannot be
// sealed or the file cannot be written (nothing of the save is then on file).
template <class Each>
bool saveSection(Session& s, std::string_view section, Each&& each)
{
    std::vector<std::pair<std::string, std::string>> entries;
    try {
        Writer w{companySecrets(s), {}};
        each(w);
        entries = std::move(w.entries);
    } catch (const SecretStoreError&) {
        return false;   // no PIN in clear: the save waits until the store can seal it
    }
    return IniFile(formsIniPath(s)).writeSection(section, entries);
}

// Reads the keys `each` visits from one read of `section`.
template <class Each>
void restoreSection(Session& s, std::string_view section, Each&& each)
{
    Reader r{s, {}};
    for (auto& [key, value] : IniFile(formsIniPath(s)).section(section))
        r.values.emplace(upper(key), value);
    each(r);
}

} // namespace tespr::formsini
