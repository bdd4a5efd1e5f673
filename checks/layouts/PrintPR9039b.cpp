// Paychecks on the three-part stock 9039: a stub, the check in the middle, a half-inch gap, the second
// stub. Format "9039M(b)" prints the multi-rate stubs.
#include "checks/layouts/Layouts.h"
#include "checks/layouts/ThreePartLayout.h"

namespace tespr {

namespace {

const ThreePartForm k9039b{
    .name = "PrintPR9039b",
    .multiRateCode = "9039M(b)",
    .order = ThreePartForm::Order::StubCheckStub,
    .checkHeight = 3333,
    .number = {6167, 656},
    .date = {5000, 1458},
    .amount = {6010, 1458},
    .words = {344, 1708},
    .payee = {344, 2177},
    .addressY = {2323, 2469, 2615},
    .voidText = {344, 1563},
    .voidPayee = {344, 2177},
    .voidAddressY = {2354, 2531, 2698},
    .coName = {0, 198},
    .coLineX = 271,
    .coLineY = {396, 531, 667, 802},
    .voucherCaption = {344, 1708},
    .nonNegotiable = {4719, 2167},
    .stubTitleWidth = 0,
    .stubDisplayWidth = 0,
    .stubDateX = 521,
    .stubDateWidth = 0,
    .stubWagesX = 2375,
    .stubTaxableX = 4771,
    .stubMessageWidth = 5031,
    .stubMessageHeight = 320,
    .premiumTaxableX = 4854,
    .premiumTitleWidth = 0,
    .premiumMessage = true,
    .premiumMessageWidth = 5031,
    .premiumMessageHeight = 320,
    .rateCheckCaptionX = 3448,
    .rateCheckNumberX = 4125,
    .rateTitleX = 5073,
    .rateDisplayX = 6229,
    .rateNameWidth = 3187,
    .rateDescriptionWidth = 2823,
    .rateWagesX = 1219,
    .rateTaxableX = 2833,
    .rateQtyX = 5979,
    .rateRateX = 6406,
    .ratePayX = 7073,
    .rateHoursX = 5583,
    .rateMessageY = 2625,
    .rateMessageWidth = 2885,
    .rateMessageHeight = 583,
};

} // namespace

void PrintPR9039b(Session& s) { printThreePart(s, k9039b); }

} // namespace tespr
