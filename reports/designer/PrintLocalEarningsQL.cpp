// Local earnings through a designed form: each employee's figures of a year in a locality, with the
// employee's locality settings, the locality's tax header and the employee's master record.
#include "reports/designer/DesignedEarnings.h"

#include "platform/session/Session.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"

namespace tespr {

namespace {

constexpr const char* kLocalType = "PrintLocalEarningsQL";

constexpr std::string_view kPriorLocal = R"(
EmployeeID @n_5
EarningsYear @n6
LocalityID
Q1LocalGross
Q1LocalGrossUser
Q2LocalGross
Q2LocalGrossUser
Q3LocalGross
Q3LocalGrossUser
Q4LocalGross
Q4LocalGrossUser
YTDLocalGross
YTDLocalGrossUser
Q1LocalTax
Q1LocalTaxUser
Q2LocalTax
Q2LocalTaxUser
Q3LocalTax
Q3LocalTaxUser
Q4LocalTax
Q4LocalTaxUser
YTDLocalTax
YTDLocalTaxUser
Q1LocalOtherPay
Q1LocalOtherPayUser
Q2LocalOtherPay
Q2LocalOtherPayUser
Q3LocalOtherPay
Q3LocalOtherPayUser
Q4LocalOtherPay
Q4LocalOtherPayUser
YTDLocalOtherPay
YTDLocalOtherPayUser
Q1LocalNonTaxableDed
Q1LocalNonTaxableDedUser
Q2LocalNonTaxableDed
Q2LocalNonTaxableDedUser
Q3LocalNonTaxableDed
Q3LocalNonTaxableDedUser
Q4LocalNonTaxableDed
Q4LocalNonTaxableDedUser
YTDLocalNonTaxableDed
YTDLocalNonTaxableDedUser
)";

constexpr std::string_view kEmployeeLocal = R"(
EmployeeID @n_5
LocalityID
AdditionalLocal @n-11.2
AdditionalLocalType @n3
WTDLocalGross @n10.2
MTDLocalGross
Q1LocalGross
Q2LocalGross
Q3LocalGross
Q4LocalGross
YTDLocalGross
IYTDLocalGross
dYTDLocalGross
PYLocalGross
WTDLocalTax @n12.2
MTDLocalTax
Q1LocalTax
Q2LocalTax
Q3LocalTax
Q4LocalTax
YTDLocalTax
IYTDLocalTax
PYLocalTax
WTDLocalOtherPay @n10.2
MTDLocalOtherPay
Q1LocalOtherPay
Q2LocalOtherPay
Q3LocalOtherPay
Q4LocalOtherPay
YTDLocalOtherPay
IYTDLocalOtherPay
PYLocalOtherPay
WTDLocalNonTaxableDed @n10.2
MTDLocalNonTaxableDed
Q1LocalNonTaxableDed
Q2LocalNonTaxableDed
Q3LocalNonTaxableDed
Q4LocalNonTaxableDed
YTDLocalNonTaxableDed
IYTDLocalNonTaxableDed
PYLocalNonTaxableDed
LocTaxRaw @n-21.2
LocGrossRaw @n-13.2
)";

constexpr std::string_view kLocal = R"(
LocalID | Locality
StateID
LocalName | Locality Name
TaxID | Local Tax Identification Number
WithholdingAccount | G/L Account for Local Withholding
TaxBase | Indicate whether the tax is based on Gross Pay, Federal Tax, or State Tax
Cumulative | Indicate whether tax tables for this state are Cumulative
WTDTax @n-21.2
NoStateTax
)";

} // namespace

const FieldDictionary& localEarningsDictionary()
{
    static const FieldDictionary d{
        .procedure = kLocalType,
        .files = {{.caption = "'PRPriorL'", .name = "PRPriorL", .kind = 2, .depth = 1,
                   .fields = recordFields(schemaOf<PRPRIORL>(), "@n12.2", kPriorLocal)},
                  {.caption = "'PREmpL'", .name = "PREmpL", .kind = 3, .depth = 2,
                   .fields = recordFields(schemaOf<PREMPL>(), "@n12.2", kEmployeeLocal)},
                  {.caption = "Local Tax Headers", .name = "PRLocal", .kind = 3, .depth = 3,
                   .fields = recordFields(schemaOf<PRLOCAL>(), "@n3", kLocal)},
                  employeeFile(3, false)},
        .bindingOrder = {3, 1, 2, 0},
        .variables = companyNameVariable()};
    return d;
}

void PrintLocalEarningsQL(Session& s)
{
    DesignedView view(s);
    view.primary<PRPRIORL>()
        .join<PREMPL, PRPRIORL>(PREL::KEYEMPLOYEELOCALITY,
                                [](const PRPRIORL& p, PREMPL& e) {
                                    e.EmployeeID = p.EmployeeID;
                                    e.LocalityID = p.LocalityID;
                                })
        .join<PRLOCAL, PREMPL>(PRLO::KEYLOCALID, [](const PREMPL& e, PRLOCAL& l) { l.LocalID = e.LocalityID; })
        .join<PREMP, PREMPL>(PRE::KEYEMPLOYEEID, [](const PREMPL& el, PREMP& e) { e.EmployeeID = el.EmployeeID; });
    DesignedReport(s,
                   {.reportType = kLocalType, .pdfName = "\\Local Earnings.pdf", .pdfTitle = "Local Earnings",
                    .count = records<PRPRIORL>, .employee = employeeOfRow<PRPRIORL>},
                   localEarningsDictionary(), std::move(view))
        .run();
}

} // namespace tespr
