// The employee's fields as the designer earnings reports bind them: the employee master's fields in the
// order the form designer lists them, each with its picture and, where the rule does not make it, caption.
#include "reports/designer/DesignedEarnings.h"

#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace {

constexpr std::string_view kEmployee = R"(
EmployeeID @n_5
FirstName
LastName
Middle | Initial
FullName
Status @n3 | Active
SSN @p###-##-####p | Social Securiy #
TaxTable @n6
FedExempt @n2
StateExempt @n2
AdditionalFederal
AdditionalFederalType @n3
AdditionalState
Phone
Phone2
Email
DefaultUnion @n6
Address1
Address2
City
State
Zip
DefaultLocality1
NoLocalOverride @n3
DefaultLocality2
FICA @n3
WComp | WC Craft
Liability
Certified | Certified ID
LBState
PaymentFlag @n3
PendingPayFlag @n3
TaxState
WCompState
UnempState
DriverLicense
BirthDate @d17
HireDate @d17
TerminationDate @d17
TerminationReason
ReHireDate @d17
Classification
Superintendent @n3
ProjectManager @n3
PayPeriods @n3
PayType
RegularRate @n6.2
OvertimeRate @n6.2
PremiumRate @n6.2
YearlySalary @n12.2
HoursPerPayPeriod @n-7.2
PieceworkRate @n10.2
PieceworkUnit
CommissionRate @n10.2
Sex
EthnicCode
MiscAccrual @n3
EmergencyCont
EmergencyContPhone
PostingsThisMonth @n3
LastFPPosted @n6
FPLastPaycheckPosted @n6
DirectDepAccountType
DirectDeposit @n3
DirectDepAccountNumber
DirectDepABARouting
DirectDepositFullAmt @n3
DefaultAccount
WCExempt @n3
Executive @n3
UD1 | User Defined Field 1
UD2 | User Defined Field 2
UD3 | User Defined Field 3
UD4 | User Defined Field 4
UD5 | User Defined Field 5
UD6 | User Defined Field 6
UD7 | User Defined Field 7
UD8 | User Defined Field 8
UD9 | User Defined Field 9
UD10 | User Defined Field 10
W213a @n3
W213b @n3
W213c @n3
WTDRegHours @n10.2
MTDRegHours @n14.2
IYTDRegHours @n-14.2
WTDOvertimeHours @n10.2
MTDOvertimeHours @n-14.2
IYTDOvertimeHours @n-14.2
WTDPremiumHours @n10.2
MTDPremiumHours @n-14.2
IYTDPremiumHours @n-14.2
WTDFedGross @n10.2
MTDFedGross
dYTDFedGross
WTDOtherPay @n10.2
MTDOtherPay
WTDFedTax @n10.2
MTDFedTax
IYTDFedTax
WTDSocialSecurity @n10.2
MTDSocialSecurity
YTDSocialSecurity
IYTDSocialSecurity
WTDMedicare @n10.2
MTDMedicare
IYTDMedicare
WTDFedNonTaxableDed @n10.2
IYTDFedNonTaxableDed
WTDStNonTaxableDed
WTDLocNonTaxableDed
IYTDStNonTaxableDed
IYTDLocNonTaxableDed
IYTDNonWC
IYTDNonLiab
IYTDNonSDI
WTDNonSSDed
WTDNonMCDed
WTDNonFUTA
YTDNonFUTA
IYTDNonFUTA
WTDNonSUTA | WTD Non SUTA
IYTDNonSUTA
WTDLocalTaxes
WTDNonWC
WTDNonLiab
WTDNonSDI
YTDNonSS
IYTDNonSS
YTDNonMC
IYTDNonMC
VacType
VacEarned @n10.2
WTDVacHours @n-10.2
WTDVacDollars
MTDVacHours @n-13.2
MTDVacDollars
YTDVacHours @n-13.2
YTDVacDollars
SickType
SickEarned @n10.2
WTDSickHours @n-10.2
WTDSickDollars
MTDSickHours @n-13.2
MTDSickDollars
YTDSickHours @n-13.2
YTDSickDollars
PenType
PenEarned @n10.2
WTDPenHours @n-10.2
WTDPenDollars
MTDPenHours @n-13.2
MTDPenDollars
YTDPenHours @n-13.2
YTDPenDollars
)";

// The year figures that close the list: the detail report shows the year-to-date amounts beside them.
constexpr std::string_view kYearEnd = R"(
YTDSUTA
YTDFUTA
)";
constexpr std::string_view kYearEndDetail = R"(
YTDSUTA
dYTDSUTA
YTDFUTA
dYTDFUTA
YTDWC
dYTDWC
YTDLiab
dYTDLiab
)";

} // namespace

DictionaryFile employeeFile(int depth, bool detail)
{
    DictionaryFile f{.caption = "'PREmp'", .name = "PREmp", .kind = 3, .depth = depth};
    f.fields = recordFields(schemaOf<PREMP>(), "@n-21.2", kEmployee);
    auto end = recordFields(schemaOf<PREMP>(), "@n-21.2", detail ? kYearEndDetail : kYearEnd);
    f.fields.insert(f.fields.end(), end.begin(), end.end());
    return f;
}

std::vector<DictionaryField> companyNameVariable() { return {{"CompanyName", "Company Name", "@s50"}}; }

} // namespace tespr
