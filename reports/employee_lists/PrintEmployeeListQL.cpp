// The employee list through a form the clerk designs: every employee with each of his notes, in the form's
// order and filter, printed by the form designer's runtime, or the form opened in the designer. Executives
// are left out for a clerk without the executive right; pay figures, rates and bank fields are blank for
// one without the wage right, and the Social Security number for one who may not see numbers, before the
// form's filter reads the row.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/designer/DesignedReport.h"
#include "core/library/Library.h"
#include "platform/report/Designer.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace employeelists {

namespace designedlist {

constexpr const char* kType = "PrintEmployeeListQL";

constexpr std::string_view kEmployee = R"(
EmployeeID @n_5
FirstName @s20
LastName @s20
Middle @s20 | Initial
FullName @s50
Status @n3 | Active
SSN @p###-##-####p | Social Securiy #
TaxTable @n6
FedExempt @n2
StateExempt @n2
AdditionalFederal @n-21.2
AdditionalFederalType @n3
AdditionalState @n-21.2
Phone @s20
Phone2 @s20
Email @s60
DefaultUnion @n6
Address1 @s50
Address2 @s50
City @s30
State @s2
Zip @s10
DefaultLocality1 @s5
NoLocalOverride @n3
DefaultLocality2 @s5
FICA @n3
WComp @s8 | WC Craft
Liability @s8
Certified @s8 | Certified ID
LBState @s2
PaymentFlag @n3
PendingPayFlag @n3
TaxState @s2
WCompState @s2
UnempState @s2
DriverLicense @s20
BirthDate @d17
HireDate @d17
TerminationDate @d17
TerminationReason @s200
ReHireDate @d17
Classification @s15
Superintendent @n3
ProjectManager @n3
PayPeriods @n3
PayType @s10
RegularRate @n6.2
OvertimeRate @n6.2
PremiumRate @n6.2
YearlySalary @n12.2
HoursPerPayPeriod @n-7.2
PieceworkRate @n10.2
PieceworkUnit @s10
CommissionRate @n10.2
Sex @s6
EthnicCode @s16
MiscAccrual @n3
EmergencyCont @s30
EmergencyContPhone @s20
PostingsThisMonth @n3
LastFPPosted @n6
FPLastPaycheckPosted @n6
DirectDepAccountType @s1
DirectDeposit @n3
DirectDepAccountNumber @s20
DirectDepABARouting @s15
DirectDepositFullAmt @n3
DefaultAccount @s12
WCExempt @n3
Executive @n3
UD1 @s40 | User Defined Field 1
UD2 @s40 | User Defined Field 2
UD3 @s40 | User Defined Field 3
UD4 @s40 | User Defined Field 4
UD5 @s40 | User Defined Field 5
UD6 @s40 | User Defined Field 6
UD7 @s40 | User Defined Field 7
UD8 @s40 | User Defined Field 8
UD9 @s40 | User Defined Field 9
UD10 @s40 | User Defined Field 10
UD11 @s40
UD12 @s40
UD13 @s40
UD14 @s40
UD15 @s40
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
MTDFedGross @n-21.2
dYTDFedGross @n-21.2
WTDOtherPay @n10.2
MTDOtherPay @n-21.2
WTDFedTax @n10.2
MTDFedTax @n-21.2
IYTDFedTax @n-21.2
WTDSocialSecurity @n10.2
MTDSocialSecurity @n-21.2
YTDSocialSecurity @n-21.2
IYTDSocialSecurity @n-21.2
WTDMedicare @n10.2
MTDMedicare @n-21.2
IYTDMedicare @n-21.2
WTDFedNonTaxableDed @n10.2
IYTDFedNonTaxableDed @n-21.2
WTDStNonTaxableDed @n-21.2
WTDLocNonTaxableDed @n-21.2
IYTDStNonTaxableDed @n-21.2
IYTDLocNonTaxableDed @n-21.2
IYTDNonWC @n-21.2
IYTDNonLiab @n-21.2
IYTDNonSDI @n-21.2
WTDNonSSDed @n-21.2
WTDNonMCDed @n-21.2
WTDNonFUTA @n-21.2
YTDNonFUTA @n-21.2
IYTDNonFUTA @n-21.2
WTDNonSUTA @n-21.2 | WTD Non SUTA
IYTDNonSUTA @n-21.2
WTDLocalTaxes @n-21.2
WTDNonWC @n-21.2
WTDNonLiab @n-21.2
WTDNonSDI @n-21.2
YTDNonSS @n-21.2
IYTDNonSS @n-21.2
YTDNonMC @n-21.2
IYTDNonMC @n-21.2
VacType @s1
VacEarned @n10.2
WTDVacHours @n-10.2
WTDVacDollars @n-21.2
MTDVacHours @n-13.2
MTDVacDollars @n-21.2
YTDVacHours @n-13.2
YTDVacDollars @n-21.2
SickType @s1
SickEarned @n10.2
WTDSickHours @n-10.2
WTDSickDollars @n-21.2
MTDSickHours @n-13.2
MTDSickDollars @n-21.2
YTDSickHours @n-13.2
YTDSickDollars @n-21.2
PenType @s1
PenEarned @n10.2
WTDPenHours @n-10.2
WTDPenDollars @n-21.2
MTDPenHours @n-13.2
MTDPenDollars @n-21.2
YTDPenHours @n-13.2
YTDPenDollars @n-21.2
YTDSUTA @n-21.2
dYTDSUTA @n-21.2
YTDFUTA @n-21.2
dYTDFUTA @n-21.2
YTDWC @n-21.2
dYTDWC @n-21.2
YTDLiab @n-21.2
dYTDLiab @n-21.2
W213a @n3
W213b @n3
W213c @n3
)";

// The notes as this company's notes file keeps them (it has no vendor or customer number).
constexpr std::string_view kNotes = R"(
Note @s255
RecordID @n13
EmployeeID @n13
JobID @s10
Date @d1
Heading @s20
)";

const FieldDictionary& dictionary()
{
    static const FieldDictionary d{
        .procedure = kType,
        .files = {{.caption = "'PREmp'", .name = "PREmp", .kind = 2, .depth = 1,
                   .fields = recordFields(schemaOf<PREMP>(), "@n-21.2", kEmployee)},
                  {.caption = "'Notes'", .name = "Notes", .kind = 4, .depth = 2,
                   .fields = recordFields(schemaOf<NOTES>(), "@n-21.2", kNotes)}},
        .variables = {{"CompanyName", "Company Name", "@s50"}}};
    return d;
}

// The employee's pay figures and rates: the bound decimals other than hours.
const std::vector<int>& wageFields()
{
    static const std::vector<int> fields = [] {
        std::vector<int> out;
        const Schema& schema = schemaOf<PREMP>();
        for (const DictionaryField& f : dictionary().files[0].fields) {
            const std::string name = f.name.substr(f.name.find(':') + 1);
            const bool money = f.picture.rfind("@n", 0) == 0 && f.picture.find(".2") != std::string::npos;
            if (money && name.find("Hours") == std::string::npos)
                out.push_back(schema.findField(name));
        }
        for (const char* bank : {"DirectDepAccountNumber", "DirectDepABARouting"})
            out.push_back(schema.findField(bank));
        return out;
    }();
    return fields;
}

void conceal(Session& s, bool wages, bool numbers)
{
    const Schema& schema = schemaOf<PREMP>();
    void* record = &s.buffer<PREMP>();
    auto blank = [&](int f) { schema.fields[std::size_t(f)].ops->clear(schema.fields[std::size_t(f)].element(record), ClearTo::Blank); };
    if (!wages)
        for (int f : wageFields())
            blank(f);
    if (!numbers)
        blank(schema.findField("SSN"));
}

} // namespace designedlist

} // namespace employeelists

void PrintEmployeeListQL(Session& s)
{
    // It shows rates beside pay amounts to a clerk who may see them.
    FileRightScope rates(s, payAndRatesRights);
    using namespace employeelists::designedlist;
    const bool wages = mayViewWageRates(s), numbers = mayViewPayAmounts(s);
    DesignedView view(s);
    view.primary<PREMP>().joinMany<NOTES, PREMP>(NOTE::KEYEMPLOYEEID, [](const PREMP& e, NOTES& n) { n.EmployeeID = e.EmployeeID; });
    DesignedReport(s,
                   {.reportType = kType, .pdfName = "\\Employee List.pdf", .pdfTitle = "Employee List",
                    .count = records<PREMP>, .employee = [](Session& x) { return x.buffer<PREMP>().EmployeeID; },
                    .conceal = [wages, numbers](Session& x) { conceal(x, wages, numbers); }},
                   dictionary(), std::move(view))
        .run();
}

void OpenDesignedEmployeeList(Session& s)
{
    constexpr const char* kForm = "Employee List.frm";
    const std::string folder = clip(s.DATAPATH);
    std::error_code ec;
    // The form's file as any stored path is resolved: inside the company's folders.
    const ClerkPath form = resolveClerkPath(s, folder + "\\" + kForm);
    const bool drawn = form && std::filesystem::exists(form.path, ec);
    if (!drawn && report::desktopThread() != 0) {
        message(s, "The form designer is open for another clerk. Try again once it is closed.", "Designed Form",
                Icon::Exclamation);
        return;
    }
    auto& settings = report::designerSettings(s);
    settings.REPORTSEARCHPATH = folder;
    settings.REPORTFILENAME = kForm;
    settings.REPORTEDITACTION = drawn ? 0 : 1;
    PrintEmployeeListQL(s);
}

} // namespace tespr
