// The earnings detail through a designed form: each posted check with its employee, one row for each of
// its distribution lines (a check without lines comes once, its line blank).
#include "reports/designer/DesignedEarnings.h"

#include "platform/session/Session.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

constexpr const char* kDetailType = "PrintEarningsDetailQL";

constexpr std::string_view kCheck = R"(
TransID @n14 | Record ID Number
EmployeeID @n_5 | Employee ID Number
BatchID | Batch ID Number
Paid @n3 | Payment Status Flag
PeriodEndDate @d1 | Pay Period Ending Date
FPPosted @n_6 | Fiscal Period in which Posting occurred
FPPostedLabel
PostedJournalNo @n-14
FPPaid @n_6 | Fiscal Period in which Payment Occurred
FPPaidLabel
CheckNo | Check Number
CheckDate @d1 | Paycheck Date
PaidJournalNo @n-14
GrossPay | Total Salary or Hours times Rate
RegHours | Total Regular Hours
OvtHours | Total Overtime Hours
PremiumHours | Total Premium Time Hours
VacationHours @n-10.2 | Total Vacation Hours
SickHours @n-10.2 | Total Sick Pay Hours
PensionHours @n-10.2
RegEarnings | Total Regular Earnings
OvtEarnings | Total Overtime Earnings
PremiumEarnings | Total Premium Time Earnings
NetPay
TXFringes | Total Taxable Fringe Benefits
NonTaxPay | Total Non Taxable Pay
VacationPay | Total Vacation Pay
SickPay | Total Sick Pay
PensionPay
Federal | Federal Withholding
SSWithheld | Social Security Withholding
SSAccrued | Social Security Accrual
MCWithheld | Medicare Withholding
MCAccrued | Medicare Accrual
FedUnemp | Federal Unemployment Accrual
State | State Tax Withholding
Local | Local Tax Withholding
WCWithheld | Workers Comp Withholding
WCAccrued | Workers Comp Accrual
LiabWithheld | Liability Withholding
LiabAccrued | Liability Accrual
StateUnempAccr | State Unemployment Accrual
StateUnempWith | State Unemployment Withholding
FREmpleTotal | Total Employee Paid Fringes
FREmplrTotal
SDIWithheld
CheckingAccount
SSWages
MCWages
FedWages
FUTAWages
StateWages
SUTAWages
WCWages
LBWages
SDIWages
LocWages
Loc2Wages
)";

constexpr std::string_view kLine = R"(
TransID @n14
EmployeeID @n6 | Employee ID Number
RecordType @n1 | Type of Timesheet Record
Paid @n1 | Payment Status Flag
Date @d1 | Timesheet Date
PeriodEndDate @d1 | Pay Period Ending Date
DetailType | Type of Cost
GLAccount | General Ledger Account Number
JobID | Job ID Number
CostCode | Job Cost Code with Type and Group
EquipmentID | Equipment ID Number
CostCategory | Equipment Cost Category
EightHrLaw @n1 | Eight Hour Law Flag
RegHours @n-10.2 | Regular Hours
RegRate @n10.2 | Regular Pay Rate
OvtHours @n-10.2 | Overtime Hours
OvtRate @n10.2 | Overtime Rate
PremiumHours @n-10.2
PremiumRate @n10.2
CertID | Certified Payroll Craft ID
WCID | Workers Comp Craft ID
LiabID | Liability Craft ID
WCState | Workers Comp State
WCEmplrRate @n10.2 | Employer Paid Workers Comp Rate
WCEmpleRate @n10.2 | Employee Paid Workers Comp Rate
AddWCEmplr @n-10.2
AddWCEmple @n-10.2
LBState | Liability Insurance State
LBEmplrRate @n10.2 | Employer Paid Liability Rate
LBEmpleRate @n10.2 | Employee Paid Liability Rate
State | Withholding State
Locality | Withholding Locality
Locality2 | Withholding Locality 2
FRTable @n6 | Fringe Benefit Rate Table
StateWith | State Withholding This Timesheet
LocWith | Local Withholding This Timesheet
Loc2With | Locality 2 Withholding This Timesheet
SSAccrual | Accrued Social Security
FedUnempAccr | Accrued Federal Unemployment
UnempState | Unemployment State
StateUnempAccr | Accrued State Unemployment
StateUnempWith | Withheld State Unemployment
MCAccrual | Accrued Medicare
WCEmplr | Employer Paid Workers Comp
WCEmple | Employee Paid Workers Comp
LBEmplr | Employer Paid Liability
LBEmple | Employee Paid Liability
FRTotal | Total Fringe Benefits
SDIWithheld
Description | Timesheet Description
RegEarnings | Regular Earnings
OvtEarnings | Overtime Earnings
PremiumEarnings
Amount | Amount of Pay
WCGross @n-37.16
LBGross @n-37.16
Deduction @n6
Piecework @n3
EquipmentUsed | Equipment Operated by Employee
EquipmentUnits | Equipment Units Used
EquipmentRate @n8.2 | Equipment Charge Rate
EquipmentCharge | Amount to Charge for Equipment Usage
EquipmentDetailType
EquipmentAccount
EquipmentJob
EquipmentCostCode
EquipmentLocation | Current Location of Equipment
MatchAmount
SDIGross @n-37.16
TaxableFRTotal | Total Taxable Fringe Benefits
StateUnempWages @n-37.16
SSWages
MCWages
FedWages
FUTAWages
StateWages
LocWages
Loc2Wages
)";

} // namespace

const FieldDictionary& earningsDetailDictionary()
{
    static const FieldDictionary d{
        .procedure = kDetailType,
        .files = {{.caption = "Posted Payroll", .name = "PRTrans", .kind = 2, .depth = 1,
                   .fields = recordFields(schemaOf<PRTRANS>(), "@n-21.2", kCheck)},
                  employeeFile(2, true),
                  {.caption = "Posted Detail", .name = "PRDetail", .kind = 4, .depth = 2,
                   .fields = recordFields(schemaOf<PRDETAIL>(), "@n-21.2", kLine)}},
        .variables = companyNameVariable()};
    return d;
}

void PrintEarningsDetailQL(Session& s)
{
    DesignedView view(s);
    view.primary<PRTRANS>()
        .join<PREMP, PRTRANS>(PRE::KEYEMPLOYEEID, [](const PRTRANS& t, PREMP& e) { e.EmployeeID = t.EmployeeID; })
        .joinMany<PRDETAIL, PRTRANS>(PRDET::KEYTRANSID, [](const PRTRANS& t, PRDETAIL& l) { l.TransID = t.TransID; });
    // The progress counts the detail lines, the file of the many rows.
    DesignedReport(s,
                   {.reportType = kDetailType, .pdfName = "\\Earnings Detail Report.pdf",
                    .pdfTitle = "Earnings Detail Report", .count = records<PRDETAIL>,
                    .employee = employeeOfRow<PRTRANS>},
                   earningsDetailDictionary(), std::move(view))
        .run();
}

} // namespace tespr
