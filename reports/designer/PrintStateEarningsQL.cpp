// State earnings through a designed form: each employee's figures of a year in a state, with the
// employee's state settings, the state's tax header and the employee's master record.
#include "reports/designer/DesignedEarnings.h"

#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"

namespace tespr {

namespace {

constexpr const char* kStateType = "PrintStateEarningsQL";

constexpr std::string_view kPriorState = R"(
EmployeeID @n_5
EarningsYear @n6
StateID
Q1StateGross
Q1StateGrossUser
Q2StateGross
Q2StateGrossUser
Q3StateGross
Q3StateGrossUser
Q4StateGross
Q4StateGrossUser
YTDStateGross
YTDStateGrossUser
Q1StateTax
Q1StateTaxUser
Q2StateTax
Q2StateTaxUser
Q3StateTax
Q3StateTaxUser
Q4StateTax
Q4StateTaxUser
YTDStateTax
YTDStateTaxUser
Q1StateOtherPay
Q1StateOtherPayUser
Q2StateOtherPay
Q2StateOtherPayUser
Q3StateOtherPay
Q3StateOtherPayUser
Q4StateOtherPay
Q4StateOtherPayUser
YTDStateOtherPay
YTDStateOtherPayUser
Q1StateNonTaxableDed
Q1StateNonTaxableDedUser
Q2StateNonTaxableDed
Q2StateNonTaxableDedUser
Q3StateNonTaxableDed
Q3StateNonTaxableDedUser
Q4StateNonTaxableDed
Q4StateNonTaxableDedUser
YTDStateNonTaxableDed
YTDStateNonTaxableDedUser
@default @n-21.2
Q1Disability
Q1DisabilityUser
Q2Disability
Q2DisabilityUser
Q3Disability
Q3DisabilityUser
Q4Disability
Q4DisabilityUser
YTDDisability
YTDDisabilityUser
Q1SDIEmplr
Q1SDIEmplrUser
Q2SDIEmplr
Q2SDIEmplrUser
Q3SDIEmplr
Q3SDIEmplrUser
Q4SDIEmplr
Q4SDIEmplrUser
YTDSDIEmplr
YTDSDIEmplrUser
@default @n10.2
Q1WCEmployee
Q1WCEmployeeUser
Q2WCEmployee
Q2WCEmployeeUser
Q3WCEmployee
Q3WCEmployeeUser
Q4WCEmployee
Q4WCEmployeeUser
YTDWCEmployee
YTDWCEmployeeUser
Q1AddWCEmployee
Q1AddWCEmployeeUser
Q2AddWCEmployee
Q2AddWCEmployeeUser
Q3AddWCEmployee
Q3AddWCEmployeeUser
Q4AddWCEmployee
Q4AddWCEmployeeUser
YTDAddWCEmployee
YTDAddWCEmployeeUser
Q1UnempEmployee
Q1UnempEmployeeUser
Q2UnempEmployee
Q2UnempEmployeeUser
Q3UnempEmployee
Q3UnempEmployeeUser
Q4UnempEmployee
Q4UnempEmployeeUser
YTDUnempEmployee
YTDUnempEmployeeUser
Q1LiabEmployee
Q1LiabEmployeeUser
Q2LiabEmployee
Q2LiabEmployeeUser
Q3LiabEmployee
Q3LiabEmployeeUser
Q4LiabEmployee
Q4LiabEmployeeUser
YTDLiabEmployee
YTDLiabEmployeeUser
@default @n-21.2
YTDNonWC
YTDNonLB
YTDNonSUTA
YTDSDIWage
Q1UnemploymentWages
Q1UnemploymentWagesUser
Q2UnemploymentWages
Q2UnemploymentWagesUser
Q3UnemploymentWages
Q3UnemploymentWagesUser
Q4UnemploymentWages
Q4UnemploymentWagesUser
YTDUnemploymentWages
YTDUnemploymentWagesUser
)";

constexpr std::string_view kEmployeeState = R"(
EmployeeID @n_5
StateID
TaxTable @n6
AdditionalState @n-11.2
AdditionalStateType @n3
WTDStateGross @n10.2
MTDStateGross
Q1StateGross
Q2StateGross
Q3StateGross
Q4StateGross
YTDStateGross
IYTDStateGross
PYStateGross
dYTDStateGross @n-21.2
WTDStateTax @n10.2
MTDStateTax
Q1StateTax
Q2StateTax
Q3StateTax
Q4StateTax
YTDStateTax
IYTDStateTax
PYStateTax
WTDStateOtherPay @n10.2
MTDStateOtherPay
Q1StateOtherPay
Q2StateOtherPay
Q3StateOtherPay
Q4StateOtherPay
YTDStateOtherPay
IYTDStateOtherPay
PYStateOtherPay
WTDStateNonTaxableDed @n10.2
MTDStateNonTaxableDed
Q1StateNonTaxableDed
Q2StateNonTaxableDed
Q3StateNonTaxableDed
Q4StateNonTaxableDed
YTDStateNonTaxableDed
IYTDStateNonTaxableDed
PYStateNonTaxableDed
@default @n-21.2
WTDDisability
MTDDisability
Q1Disability
Q2Disability
Q3Disability
Q4Disability
YTDDisability
IYTDDisability
PYDisability
@default @n10.2
WTDWCEmployer
WTDWCEmployee
MTDWCEmployee
Q1WCEmployee
Q2WCEmployee
Q3WCEmployee
Q4WCEmployee
YTDWCEmployee
IYTDWCEmployee
WTDAddWCEmployer
WTDAddWCEmployee
MTDAddWCEmployee
Q1AddWCEmployee
Q2AddWCEmployee
Q3AddWCEmployee
Q4AddWCEmployee
YTDAddWCEmployee
IYTDAddWCEmployee
WTDUnempEmployer
WTDUnempEmployee
MTDUnempEmployee
Q1UnempEmployee
Q2UnempEmployee
Q3UnempEmployee
Q4UnempEmployee
YTDUnempEmployee
IYTDUnempEmployee
WTDLiabEmployer
WTDLiabEmployee
MTDLiabEmployee
Q1LiabEmployee
Q2LiabEmployee
Q3LiabEmployee
Q4LiabEmployee
YTDLiabEmployee
IYTDLiabEmployee
@default @n-21.2
WTDNonWC
YTDNonWC
IYTDNonWC
WTDNonLB
YTDNonLB
IYTDNonLB
WTDNonSDI
WTDSDIGross
WTDSDIGrossRaw
WTDNonSUTA
YTDNonSUTA
IYTDNonSUTA
StTaxRaw
StGrossRaw
SDIRaw
YTDSDIWage
dYTDSDIWage
MTDUnemploymentWages
Q1UnemploymentWages
Q2UnemploymentWages
Q3UnemploymentWages
Q4UnemploymentWages
YTDUnemploymentWages
)";

constexpr std::string_view kState = R"(
StateID
StateName
TaxID | State Tax Identification Number
WithholdingAccount | G/L Account for State Withholding
Tax
Rounding
TaxBase | Indicate whether the tax is based on Gross Pay or Federal Tax
Cumulative | Indicate whether tax tables for this state are Cumulative
StandardDed | Indicate whether Standard Deductions are calculated as a Flat Amount or a Percentage of Gross Pay
Exemptions | Indicate whether Exemptions are subtracted from the Gross or the calculated Tax
DeductFICA | Indicate whether FICA is deducted before computing tax
DeductFederal | Indicate whether Federal Tax is deducted before calculating tax
AnnualFedLimit @n6
AddWCEmployerAcct | Enter account number for employer paid portion of additional workers comp
AddWCEmployeeAcct | Enter account number for employee paid portion of additional workers comp
AddWCEmployerRate @n$7.3 | Enter employer rate for additional workers comp
AddWCEmployeeRate @n$7.3 | Enter employee rate for additional workers comp
AddWCDed | Enter Deduction Number into which amounts will accrue
SDIAccount | Indicate which GL Account will be used for the SDI will amount will accrual
SDIWageLimit @n10.2 | Indicate the wage limit for SDI Deductions
SDIRate @n6.2 | Enter the percentage rate for SDI deductions
UnempEmployerAcct | Enter the GL Account for employer paid Unemployment
UnemEmployeeAcct | Enter the GL Account for employee paid Unemployment
UnempEmployerRate @n10.2 | Enter the Employer paid Unemployment Rate
UnempEmployeeRate @n10.2 | Enter the Employee paid Unemployment Rate
UnempDed | Enter the Deduction number through which employee paid amounts will be deducted
UnempWageLimit @n-21.2 | Indicate the wage limit at which unemployment accrual stops
WCEmployerAcct | Enter the GL Account for employer paid workers comp
WCEmployeeAcct | Enter the GL Account for employee paid workers comp
WCBase | Select the Workers Comp calculation method
WCDeduction | Deduction number for employee paid workers comp
WCWageLimit @n-21.2 | Enter the wage limit at which calculation of workers comp stops
WCModFactor @n-8.3 | Experience Modification Factor
WCPayPeriodLimit @n-21.2
LBEmployerAcct | Enter the GL Account for employer paid liability insurance
LBEmployeeAcct | Enter the GL Account for employee paid liability insurance
LBBase | Select the Liability Insurance calculation method
LBDeduction | Deduction number for employee paid liability insurance
LBWageLimit @n-21.2 | Enter the wage limit at which calculation of liability insurance stops
LBModFactor @n-8.3 | Experience Modification Factor
LBPayPeriodLimit @n-10.2
WTDEmplrUnemp @n10.2
WTDEmpleUnemp @n10.2
WTDEmplrWC @n10.2
WTDEmpleWC @n10.2
WTDEmplrLiab @n10.2
WTDEmpleLiab @n10.2
WTDSDIAmount @n-21.2
WTDAddWCDed @n-21.2
WTDAddWCAccr @n-21.2
WTDTax @n10.2
SalesTaxRate @n8.4
SalesTaxMinimum @n-21.2
SalesTaxMaximum @n-21.2
)";

} // namespace

const FieldDictionary& stateEarningsDictionary()
{
    static const FieldDictionary d{
        .procedure = kStateType,
        .files = {{.caption = "'PRPriorS'", .name = "PRPriorS", .kind = 2, .depth = 1,
                   .fields = recordFields(schemaOf<PRPRIORS>(), "@n12.2", kPriorState)},
                  {.caption = "'PREmpS'", .name = "PREmpS", .kind = 3, .depth = 2,
                   .fields = recordFields(schemaOf<PREMPS>(), "@n12.2", kEmployeeState)},
                  {.caption = "State Tax Headers", .name = "PRState", .kind = 3, .depth = 3,
                   .fields = recordFields(schemaOf<PRSTATE>(), "@n3", kState)},
                  employeeFile(3, false)},
        .bindingOrder = {2, 3, 1, 0},
        .variables = companyNameVariable()};
    return d;
}

void PrintStateEarningsQL(Session& s)
{
    DesignedView view(s);
    view.primary<PRPRIORS>()
        .join<PREMPS, PRPRIORS>(PRES::KEYEMPLOYEESTATE,
                                [](const PRPRIORS& p, PREMPS& e) {
                                    e.EmployeeID = p.EmployeeID;
                                    e.StateID = p.StateID;
                                })
        // The state and the employee come from the year row itself: pay of a state the employee has no
        // state row for is still his and that state's.
        .join<PRSTATE, PRPRIORS>(PRS::KEYSTATEID, [](const PRPRIORS& p, PRSTATE& st) { st.StateID = p.StateID; })
        .join<PREMP, PRPRIORS>(PRE::KEYEMPLOYEEID, [](const PRPRIORS& p, PREMP& e) { e.EmployeeID = p.EmployeeID; });
    DesignedReport(s,
                   {.reportType = kStateType, .pdfName = "\\State Earnings.pdf", .pdfTitle = "State Earnings",
                    .count = records<PRPRIORS>, .employee = employeeOfRow<PRPRIORS>},
                   stateEarningsDictionary(), std::move(view))
        .run();
}

} // namespace tespr
