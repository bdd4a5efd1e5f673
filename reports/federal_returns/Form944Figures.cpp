// Form 944: the year's figures from the per-employee year figures and the paid checks, the dependent
// lines, the IRS address, and section "944" of forms.ini.
#include "reports/federal_returns/Form944Figures.h"

#include <algorithm>
#include <cctype>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/federal_returns/FormsIniValues.h"
#include "reports/federal_returns/TaxLiabilities.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

void Form944YearFigures(Session& s, Form944Figures& f, const Decimal& wageBase)
{
    for (Amount* a : {&f.Mod944_1, &f.Mod944_2, &f.Mod944_4a1, &f.Mod944_4a2, &f.Mod944_4b1, &f.Mod944_4b2,
                      &f.Mod944_4c1, &f.Mod944_4c2, &f.Mod944_4d1, &f.Mod944_4d2, &f.Mod944_4e, &f.Mod944_7})
        *a = 0;
    f.Mod944_3 = "0";
    for (auto& m : f.Mod944_13)
        m = 0;

    // Additional Medicare as line 5d of Form 941 takes it: each employee's Medicare wages over the company's
    // threshold, when the company withholds it. Left at 0, line 9 misses the tax the checks withheld.
    Alias<SYSTEMS> company(s);
    setStored(On<SYSTEMS>(company));
    if (next(company) != err::None)
        clear(company);
    const bool additionalMedicare = company.MCADDITIONALTHRESHOLD != 0 && !company.MCADDITIONALRATE.isZero();
    const Decimal threshold(static_cast<long long>(company.MCADDITIONALTHRESHOLD));

    // Every employee in file order, whatever his status.
    Alias<PREMP> e(s);
    setStored(On<PREMP>(e));
    while (next(e) == err::None) {
        const UShort id = e.EmployeeID;
        Alias<PRPRIOR> p(s);
        p.EmployeeID = id;
        p.EarningsYear = f.Mod944Year;
        if (get(p, PRP::KEYEMPLOYEEYEAR) != err::None)
            clear(p);   // no year figures: zeros, the checks still count
        f.Mod944_1 += p.YTDFedGrossUser.value();
        f.Mod944_2 += p.YTDFedTaxUser.value();
        f.Mod944_4b1 += p.YTDTipsUser.value();
        f.Mod944_4c1 += p.YTDFedGrossUser.value() + p.YTDTipsUser.value();
        Decimal ssWages = p.YTDFedGrossUser.value();

        for (auto& d : walk(s, PRED::KEYEMPLOYEEID).where(&PREMPD::EmployeeID, Condition::Eq, id)) {
            Alias<PRDED> ded(s);
            ded.DEDNUMBER = d.DedNumber;
            if (get(ded, PRD::KEYDEDNUMBER) != err::None)
                continue;
            Alias<PRPRIORD> pd(s);
            pd.EmployeeID = id;
            pd.DedNumber = Decimal(static_cast<long long>(d.DedNumber));
            pd.EARNINGSYEAR = f.Mod944Year;
            const Decimal amount = get(pd, PRPD::KEYEMPLOYEEDEDYEAR) == err::None ? pd.YEARUSER.value() : Decimal(0);
            if (ded.EXEMPTSS)
                ssWages -= amount;
            if (ded.EXEMPTMC)
                f.Mod944_4c1 -= amount;
            if (ded.EXEMPTFEDTAX)
                f.Mod944_1 -= amount;
        }
        // The base caps wages alone; tips are reported on 4b uncapped.
        f.Mod944_4a1 += std::min(ssWages, wageBase);
        if (additionalMedicare) {
            const Decimal medicare = p.Q1MCWAGEUSER.value() + p.Q2MCWAGEUSER.value() + p.Q3MCWAGEUSER.value() +
                                     p.Q4MCWAGEUSER.value();
            if (medicare > threshold)
                f.Mod944_4d1 += medicare - threshold;
        }

        for (auto& t : walk(s, PRTR::KEYEMPLOYEEID).where(&PRTRANS::EmployeeID, Condition::Eq, id)) {
            // A voided check and its reversal are both paid: together they add nothing.
            if (t.Paid == 0 || t.CheckDate.year() != f.Mod944Year)
                continue;
            f.Mod944_13[static_cast<std::size_t>(t.CheckDate.month() - 1)] += checkLiability(t);
        }
    }
    f.Mod944_13m = 0;
    for (auto& m : f.Mod944_13)
        f.Mod944_13m += m.value();
}

void Form944LineAmounts(Form944Figures& f)
{
    // Each product is stored to the cent, half a cent away from zero; sums and differences are exact.
    f.Mod944_4a2 = f.Mod944_4a1.value() * Decimal("0.124");
    f.Mod944_4b2 = f.Mod944_4b1.value() * Decimal("0.124");
    f.Mod944_4c2 = f.Mod944_4c1.value() * Decimal("0.029");
    f.Mod944_4d2 = f.Mod944_4d1.value() * Decimal("0.009");
    f.Mod944_4e = f.Mod944_4a2.value() + f.Mod944_4b2.value() + f.Mod944_4c2.value() + f.Mod944_4d2.value();
    f.Mod944_5 = f.Mod944_2.value() + f.Mod944_4e.value();
    f.Mod944_7 = f.Mod944_5.value() + f.Mod944_6.value();
    f.Mod944_9 = f.Mod944_7.value() - f.Mod944_8.value();
    if (f.Mod944_9 > f.Mod944_10) {
        f.Mod944_11 = f.Mod944_9.value() - f.Mod944_10.value();
        f.Mod944_12 = 0;
    } else {
        f.Mod944_12 = f.Mod944_10.value() - f.Mod944_9.value();
        f.Mod944_11 = 0;
    }
    f.Mod944_13m = 0;
    for (auto& m : f.Mod944_13)
        f.Mod944_13m += m.value();
}

const Amount& form944DepositLine(const Form944Figures& f) { return f.Mod944_9; }

bool form944MonthsRequired(const Form944Figures& f) { return form944DepositLine(f) >= Decimal(2500); }

IrsAddress IrsAddress944(std::string_view state, bool withPayment)
{
    // The same two groups of states as Form 941's address, with Form 944's boxes.
    const bool cincinnati = IrsAddressTable(state, false).city == "Cincinnati";
    if (cincinnati)
        return withPayment ? IrsAddress{"Internal Revenue Service", "P.O. Box 804522", "Cincinnati, OH 45280-4522",
                                        "Cincinnati", "OH", "45280-4522"}
                           : IrsAddress{"Department of the Treasury", "Internal Revenue Service",
                                        "Cincinnati, OH 45999-0044", "Cincinnati", "OH", "45999-0044"};
    return withPayment ? IrsAddress{"Internal Revenue Service", "PO Box 37940", "Hartford, CT 06176-7944", "Hartford",
                                    "CT", "06176-7944"}
                       : IrsAddress{"Department of the Treasury", "Internal Revenue Service", "Ogden, UT 84201-0044",
                                    "Ogden", "UT", "84201-0044"};
}

void form944EinDigits(Form944Figures& f)
{
    f.TAXID.fill(' ');
    std::size_t n = 0;
    for (char c : clip(f.Mod944EmployerID.view()))
        if (std::isdigit(static_cast<unsigned char>(c)) && n < f.TAXID.size())
            f.TAXID[n++] = c;
}

// In a namespace of its own: the folder builds as one unit.
namespace form944ini {

// Every saved figure in the order of the section.
template <class Figures, class Visit>
void eachSaved(Figures& f, Visit&& v)
{
    v("Mod944CompanyName", f.Mod944CompanyName);
    v("Mod944TradeName", f.Mod944TradeName);
    v("Mod944Address", f.Mod944Address);
    v("Mod944Year", f.Mod944Year);
    v("Mod944EmployerID", f.Mod944EmployerID);
    v("Mod944City", f.Mod944City);
    v("Mod944State", f.Mod944State);
    v("Mod944Zip", f.Mod944Zip);
    v("Mod944StateCode", f.Mod944StateCode);
    v("Mod944DifferentAddress", f.Mod944DifferentAddress);
    v("Mod944NoMoreReturns", f.Mod944NoMoreReturns);
    v("Mod944FinalWageDate", f.Mod944FinalWageDate);
    v("Mod944_1", f.Mod944_1);
    v("Mod944_2", f.Mod944_2);
    v("Mod944_3", f.Mod944_3);
    v("Mod944_4a1", f.Mod944_4a1);
    v("Mod944_4a2", f.Mod944_4a2);
    v("Mod944_4b1", f.Mod944_4b1);
    v("Mod944_4b2", f.Mod944_4b2);
    v("Mod944_4c1", f.Mod944_4c1);
    v("Mod944_4c2", f.Mod944_4c2);
    v("Mod944_4d1", f.Mod944_4d1);
    v("Mod944_4d2", f.Mod944_4d2);
    v("Mod944_4e", f.Mod944_4e);
    v("Mod944_5", f.Mod944_5);
    v("Mod944_6", f.Mod944_6);
    v("Mod944_7", f.Mod944_7);
    v("Mod944_8", f.Mod944_8);
    v("Mod944_9", f.Mod944_9);
    v("Mod944_10", f.Mod944_10);
    v("Mod944_11", f.Mod944_11);
    v("Mod944_12", f.Mod944_12);
    v("Mod944_12Check", f.Mod944_12Check);
    for (std::size_t m = 0; m < 12; ++m)
        v(std::string("Mod944_13") + char('a' + m), f.Mod944_13[m]);
    v("Mod944_13m", f.Mod944_13m);
    v("Mod944_14", f.Mod944_14);
    v("Mod944_14_1", f.Mod944_14_1);
    v("Mod944_14_2", f.Mod944_14_2);
    v("944ThirdPartyYes", f.ThirdPartyYes);
    v("944DesigneeName", f.DesigneeName);
    v("944DesigneePhone", f.DesigneePhone);
    v("944DesigneePIN", formsini::sealed(f.DesigneePIN));
    v("944PrintedName", f.PrintedName);
    v("944PrintedTitle", f.PrintedTitle);
    v("944DateSigned", f.DateSigned);
    v("944SignerPhone", f.SignerPhone);
}

} // namespace form944ini

bool SaveForm944(Session& s, const Form944Figures& f)
{
    return formsini::saveSection(s, "944", [&](formsini::Writer& w) { form944ini::eachSaved(f, w); });
}

void RestoreForm944(Session& s, Form944Figures& f)
{
    formsini::restoreSection(s, "944", [&](formsini::Reader& r) { form944ini::eachSaved(f, r); });
}

} // namespace tespr
