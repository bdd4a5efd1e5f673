// Section "940" of forms.ini: the Form 940 figures in the order the setup saves them, the designee PIN
// sealed, then the Schedule A states. A save is one rewrite of the section under the file's lock; a restore
// tells a key the section lacks (the figure stays) from a key saved empty (the figure is cleared).
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/secrets/CompanySecrets.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "reports/federal_returns/Form940Figures.h"
#include "reports/federal_returns/FormsIniValues.h"

namespace tespr {

namespace {

constexpr std::string_view section940 = "940";

// The saved figures in the order of the section.
template <class Figures, class Visit>
void each940Key(Figures& f, Visit&& v)
{
    v("ModEmployerID", f.ModEmployerID);
    v("ModCompanyName", f.ModCompanyName);
    v("ModTradeName", f.ModTradeName);
    v("ModAddress", f.ModAddress);
    v("ModCity", f.ModCity);
    v("ModState", f.ModState);
    v("ModZip", f.ModZip);
    v("NumericCalendarYear", f.NumericCalendarYear);
    v("AmendedReturn", f.AmendedReturn);
    v("ModSuccessorEmployer", f.ModSuccessorEmployer);
    v("ModNoPayments", f.ModNoPayments);
    v("ModFinal", f.ModFinal);
    v("Part1State", f.Part1State);
    v("Part1b", f.Part1b);
    v("Part1_2", f.Part1_2);
    v("TotalPayments", f.TotalPayments);
    v("ExemptPayments", f.ExemptPayments);
    v("Part2_4a", f.Part2_4a);
    v("Part2_4b", f.Part2_4b);
    v("Part2_4c", f.Part2_4c);
    v("Part2_4d", f.Part2_4d);
    v("Part2_4e", f.Part2_4e);
    v("PaymentsOver7000", f.PaymentsOver7000);
    v("TotalExempt", f.TotalExempt);
    v("TotalTaxable", f.TotalTaxable);
    v("TotalTaxableB", f.TotalTaxableB);
    v("TotalTaxableC", f.TotalTaxableC);
    v("TotalTaxableD", f.TotalTaxableD);
    v("TotalTaxableE", f.TotalTaxableE);
    v("GrossFUTA", f.GrossFUTA);
    v("Part3_9", f.Part3_9);
    v("Part3_10", f.Part3_10);
    v("TotalFUTATax", f.TotalFUTATax);
    v("TotalFUTADeposited", f.TotalFUTADeposited);
    v("BalanceDue", f.BalanceDue);
    v("Overpayment", f.Overpayment);
    v("Apply_Refund", f.Apply_Refund);
    v("Q1Liability", f.Q1Liability);
    v("Q2Liability", f.Q2Liability);
    v("Q3Liability", f.Q3Liability);
    v("Q4Liability", f.Q4Liability);
    v("TotalLiability", f.TotalLiability);
    v("ThirdPartyYes", f.ThirdPartyYes);
    v("DesigneeName", f.DesigneeName);
    v("DesigneePhone", f.DesigneePhone);
    v("DesigneePIN", formsini::sealed(f.DesigneePIN));
    v("Part7_Title", f.Part7_Title);
    v("Part7_Date", f.Part7_Date);
    v("Part7_Phone", f.Part7_Phone);
}

// A key the section lacks leaves its figure as it was; a key saved empty clears it (a box saved
// cleared comes back cleared).
struct Restore940 {
    Session& s;
    const std::map<std::string, std::string>& values;   // keys in capitals

    const std::string* find(const char* key) const
    {
        auto i = values.find(upper(key));
        return i == values.end() ? nullptr : &i->second;
    }
    static long long number(const std::string& t)
    {
        const auto n = wholeNumber(trim(t));
        return n && *n > 0 ? *n : 0;
    }
    template <std::size_t N>
    void operator()(const char* key, Str<N>& v)
    {
        if (auto t = find(key))
            v = *t;
    }
    void operator()(const char* key, Amount& v)
    {
        if (auto t = find(key))
            v = Decimal::parse(trim(*t)).value_or(Decimal(0));
    }
    void operator()(const char* key, std::uint16_t& v)
    {
        if (auto t = find(key))
            v = static_cast<std::uint16_t>(std::min(number(*t), 65535LL));
    }
    void operator()(const char* key, Date& v)
    {
        if (auto t = find(key))
            v = Date(static_cast<std::int32_t>(std::min(number(*t), 0x7FFFFFFFLL)));
    }
    void operator()(const char* key, formsini::SealedPin v)
    {
        if (auto t = find(key))
            v.pin = formsini::openedPin(s, *t);
    }
};

std::map<std::string, std::string> sectionInCapitals(const IniFile& ini, std::string_view section)
{
    std::map<std::string, std::string> values;
    for (auto& [key, value] : ini.section(section))
        values.emplace(upper(key), value);
    return values;
}

} // namespace

bool SaveForm940Figures(Session& s, const Form940Figures& f)
{
    return formsini::saveSection(s, section940, [&](formsini::Writer& w) {
        each940Key(f, w);
        for (auto& key : creditReductionKeys(f.states))
            w.entries.push_back(std::move(key));
    });
}

void RestoreForm940Figures(Session& s, Form940Figures& f)
{
    const IniFile ini(formsIniPath(s));
    if (auto name = ini.find("941", "ModCompanyName"); name && !name->empty())
        f.ModCompanyName = *name;
    const auto values = sectionInCapitals(ini, section940);
    each940Key(f, Restore940{s, values});
    restoreCreditReductionRows(values, f.states);
    f.TotalCreditReduction = totalCreditReduction(f.states);
    RecomputeForm940Lines(f);
}

} // namespace tespr
