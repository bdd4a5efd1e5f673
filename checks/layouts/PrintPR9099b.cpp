// Paychecks on the three-part stock 9099: two stubs with a half-inch gap between them, the check at the
// bottom. Format "9099M(b)" prints the multi-rate stubs.
#include "checks/layouts/Layouts.h"
#include "checks/layouts/ThreePartLayout.h"

namespace tespr {

namespace {

const ThreePartForm k9099b{
    .name = "PrintPR9099b",
    .multiRateCode = "9099M(b)",
    .order = ThreePartForm::Order::StubStubCheck,
    .checkHeight = 2865,
    .number = {6573, 292},
    .date = {4594, 1500},
    .amount = {6000, 1500},
    .words = {688, 1677},
    .payee = {688, 2021},
    .addressY = {2167, 2313, 2458},
    .voidText = {688, 875},
    .voidPayee = {688, 2021},
    .voidAddressY = {2167, 2313, 2458},
    .coName = {0, 198},
    .coLineX = 271,
    .coLineY = {396, 531, 667, 802},
    .voucherCaption = {688, 1677},
    .nonNegotiable = {4750, 2333},
    .stubTitleWidth = 0,
    .stubDisplayWidth = 0,
    .stubDateX = 521,
    .stubDateWidth = 0,
    .stubWagesX = 2354,
    .stubTaxableX = 4760,
    .stubMessageWidth = 5250,
    .stubMessageHeight = 365,
    .premiumTaxableX = 4844,
    .premiumTitleWidth = 1240,
    .premiumMessage = true,
    .premiumMessageWidth = 5250,
    .premiumMessageHeight = 365,
    .rateCheckCaptionX = 3646,
    .rateCheckNumberX = 4323,
    .rateTitleX = 5323,
    .rateDisplayX = 6458,
    .rateNameWidth = 3250,
    .rateDescriptionWidth = 2854,
    .rateWagesX = 1240,
    .rateTaxableX = 2792,
    .rateQtyX = 5948,
    .rateRateX = 6375,
    .ratePayX = 7042,
    .rateHoursX = 5583,
    .rateMessageY = 2625,
    .rateMessageWidth = 2917,
    .rateMessageHeight = 521,
};

} // namespace

void PrintPR9099b(Session& s) { printThreePart(s, k9099b); }

} // namespace tespr
