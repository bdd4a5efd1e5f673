// The fields both Form 941 layouts print alike, filled the same way in their tests: each value told apart
// from the others, the amounts numbered in the order the layout lists them.
#pragma once

#include <cstddef>
#include <initializer_list>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "reports/federal_returns/FederalReturnFigures.h"

namespace tespr::testing::forms {

inline void fillEvery941Field(FederalReturnFigures& f, int quarter, int year, std::initializer_list<Amount*> lines,
                              Date finalWages, Date signedOn)
{
    f.ModCompanyName = "Tessaro Builders";
    f.ModTradeName = "TB Framing";
    f.ModAddress = "100 Main St";
    f.ModAddress2 = "Suite 4";
    f.ModCity = "Salem";
    f.ModState = "OR";
    f.ModZip = "97301";
    f.ModEmployerID = "93-1234567";
    f.TAXID = {'9', '3', '1', '2', '3', '4', '5', '6', '7'};
    for (std::size_t q = 0; q < f.QCHECK.size(); ++q)
        f.QCHECK[q] = int(q) == quarter - 1 ? 'X' : ' ';
    f.ModQuarter = static_cast<decltype(f.ModQuarter)>(quarter);
    f.ModYear = static_cast<decltype(f.ModYear)>(year);
    f.Mod941_1 = 17;
    f.Mod941_4 = "X";
    int n = 0;
    for (Amount* a : lines) {
        ++n;
        *a = Decimal(1000000 + 11111 * n) + Decimal("0.01") * Decimal(n);
    }
    f.Mod941_7 = Decimal("-0.37");
    f.MOD941_15APPLY = 'X';
    f.ModNoMoreReturns = "1";
    f.ModFinalWageDate = finalWages;
    f.ModSeasonalEmployer = "1";
    f.ThirdPartyYes = "X";
    f.DesigneeName = "Ann Lee";
    f.DesigneePhone = "503-555-0100";
    f.DesigneePIN = "48213";
    f.PrintedNameTitle = "Grace Hale";
    f.SignerTitle = "Owner";
    f.DateSigned = signedOn;
    f.SignerPhone = "503-555-0199";
    f.DepositSchedule = 'S';
}

} // namespace tespr::testing::forms
