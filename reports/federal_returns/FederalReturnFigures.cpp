// The Form 941 figures kept in forms.ini: one table of the saved keys in their order, read by the save and
// the restore alike. A save is one rewrite of the file under its lock and a restore one read of it, so
// two clerks saving at once leave the one section or the other, never a mix of both.
#include "reports/federal_returns/FederalReturnFigures.h"

#include <string_view>

#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/FormsIniValues.h"

namespace tespr {

namespace {

constexpr std::string_view section941 = "941";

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
    v("DesigneePIN", formsini::sealed(f.DesigneePIN));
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

} // namespace

Decimal DailyLiabilityList::total() const
{
    Decimal sum;
    for (auto& r : rows)
        sum += r.amount.value();
    return sum;
}

void scheduleBBoxes(const FederalReturnFigures& f, std::array<std::array<Amount, 31>, 3>& boxes)
{
    for (std::size_t m = 0; m < 3; ++m)
        for (const auto& row : f.days[m].rows)
            if (row.day >= 1 && row.day <= 31)
                boxes[m][row.day - 1u] = row.amount;
}

// The session's own company folder, not a clerk's path: resolveClerkPath refuses every .ini file.
std::filesystem::path formsIniPath(Session& s) { return toLocalPath(clip(s.DATAPATH), s.currentFolder) / "forms.ini"; }

bool SaveFigures(Session& s, const FederalReturnFigures& f)
{
    return formsini::saveSection(s, section941, [&](formsini::Writer& w) { eachSaved(f, w); });
}

void RestoreFigures(Session& s, FederalReturnFigures& f)
{
    formsini::restoreSection(s, section941, [&](formsini::Reader& r) { eachSaved(f, r); });
    f.Mod941_16T = f.Mod941_16_1.value() + f.Mod941_16_2.value() + f.Mod941_16_3.value();
    f.ModATotal = f.days[0].total();
    f.ModBTotal = f.days[1].total();
    f.ModCTotal = f.days[2].total();
    f.ModABCTotal = f.ModATotal.value() + f.ModBTotal.value() + f.ModCTotal.value();
}

} // namespace tespr
