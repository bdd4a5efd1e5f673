// Federal earnings through a designed form: each employee's figures of a year with the employee's master
// record, in the form's filter and order.
#include "reports/designer/DesignedEarnings.h"

#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIOR.h"

namespace tespr {

namespace {

constexpr const char* kFederalType = "PrintFedEarningsQL";

constexpr std::string_view kPrior = R"(
EmployeeID @n_5
EarningsYear @n6
Q1RegHours
Q1RegHoursUser
Q2RegHours
Q2RegHoursUser
Q3RegHours
Q3RegHoursUser
Q4RegHours
Q4RegHoursUser
YTDRegHours
YTDRegHoursUser
Q1OvertimeHours
Q1OvertimeHoursUser
Q2OvertimeHours
Q2OvertimeHoursUser
Q3OvertimeHours
Q3OvertimeHoursUser
Q4OvertimeHours
Q4OvertimeHoursUser
YTDOvertimeHours
YTDOvertimeHoursUser
Q1PremiumHours
Q1PremiumHoursUser
Q2PremiumHours
Q2PremiumHoursUser
Q3PremiumHours
Q3PremiumHoursUser
Q4PremiumHours
Q4PremiumHoursUser
YTDPremiumHours
YTDPremiumHoursUser
Q1FedGross
Q1FedGrossUser
Q2FedGross
Q2FedGrossUser
Q3FedGross
Q3FedGrossUser
Q4FedGross
Q4FedGrossUser
YTDFedGross
YTDFedGrossUser
Q1OtherPay
Q1OtherPayUser
Q2OtherPay
Q2OtherPayUser
Q3OtherPay
Q3OtherPayUser
Q4OtherPay
Q4OtherPayUser
YTDOtherPay
YTDOtherPayUser
Q1FedTax
Q1FedTaxUser
Q2FedTax
Q2FedTaxUser
Q3FedTax
Q3FedTaxUser
Q4FedTax
Q4FedTaxUser
YTDFedTax
YTDFedTaxUser
Q1SocialSecurity
Q1SocialSecurityUser
Q2SocialSecurity
Q2SocialSecurityUser
Q3SocialSecurity
Q3SocialSecurityUser
Q4SocialSecurity
Q4SocialSecurityUser
YTDSocialSecurity
YTDSocialSecurityUser
Q1Medicare
Q1MedicareUser
Q2Medicare
Q2MedicareUser
Q3Medicare
Q3MedicareUser
Q4Medicare
Q4MedicareUser
YTDMedicare
YTDMedicareUser
YTDNonFUTA
YTDNonFUTAUser
YTDNonSS
YTDNonSSUser
YTDNonMC
YTDNonMCUser
YTDVacHours
YTDVacHoursUser
YTDVacDollars
YTDVacDollarsUser
YTDSickHours
YTDSickHoursUser
YTDSickDollars
YTDSickDollarsUser
YTDPenHours
YTDPenHoursUser
YTDPenDollars
YTDPenDollarsUser
Q1EIC
Q1EICUser
Q2EIC
Q2EICUser
Q3EIC
Q3EICUser
Q4EIC
Q4EICUser
YTDEIC
YTDEICUser
W27 @n10.2
W28 @n10.2
W29 @n11.2
W210 @n11.2
W211 @n11.2
W212 @n11.2
W213aDesc
W213aAmount @n10.2
W213bDesc
W213bAmount @n10.2
W213cDesc
W213cAmount @n10.2
W214Desc
W214Amount @n10.2
W213a @n3
W213b @n3
W213c @n3
W215d @n3
W215e @n3
W215f @n3
W215g @n3
Q1Tier2Emple
Q1Tier2EmpleUser
Q2Tier2Emple
Q2Tier2EmpleUser
Q3Tier2Emple
Q3Tier2EmpleUser
Q4Tier2Emple
Q4Tier2EmpleUser
YTDTier2Emple
YTDTier2EmpleUser
Q1Tier2Emplr
Q1Tier2EmplrUser
Q2Tier2Emplr
Q2Tier2EmplrUser
Q3Tier2Emplr
Q3Tier2EmplrUser
Q4Tier2Emplr
Q4Tier2EmplrUser
YTDTier2Emplr
YTDTier2EmplrUser
Q1Tips
Q1TipsUser
Q2Tips
Q2TipsUser
Q3Tips
Q3TipsUser
Q4Tips
Q4TipsUser
YTDTips
YTDTipsUser
Q1SSTips
Q1SSTipsUser
Q2SSTips
Q2SSTipsUser
Q3SSTips
Q3SSTipsUser
Q4SSTips
Q4SSTipsUser
YTDSSTips
YTDSSTipsUser
)";

} // namespace

const FieldDictionary& fedEarningsDictionary()
{
    static const FieldDictionary d{
        .procedure = kFederalType,
        .files = {{.caption = "'PRPrior'", .name = "PRPrior", .kind = 2, .depth = 1,
                   .fields = recordFields(schemaOf<PRPRIOR>(), "@n-21.2", kPrior)},
                  employeeFile(2, false)},
        .bindingOrder = {1, 0},
        .variables = companyNameVariable()};
    return d;
}

void PrintFedEarningsQL(Session& s)
{
    DesignedView view(s);
    view.primary<PRPRIOR>().join<PREMP, PRPRIOR>(PRE::KEYEMPLOYEEID,
                                                 [](const PRPRIOR& p, PREMP& e) { e.EmployeeID = p.EmployeeID; });
    DesignedReport(s,
                   {.reportType = kFederalType, .pdfName = "\\Federal Earnings.pdf", .pdfTitle = "Federal Earnings",
                    .count = records<PRPRIOR>, .employee = employeeOfRow<PRPRIOR>},
                   fedEarningsDictionary(), std::move(view))
        .run();
}

} // namespace tespr
