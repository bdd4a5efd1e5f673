// Paychecks on the three-part stock 9085: the check on top, then two stubs with a half-inch gap between
// them. Format "9085M(b)" prints the multi-rate stubs.
#include "checks/layouts/Layouts.h"
#include "checks/layouts/ThreePartLayout.h"

namespace tespr {

namespace {

const ThreePartForm k9085b{
    .name = "PrintPR9085b",
    .multiRateCode = "9085M(b)",
    .order = ThreePartForm::Order::CheckStubStub,
    .checkHeight = 3333,
    .number = {6573, 552},
    .date = {4938, 1198},
    .amount = {6167, 1198},
    .words = {688, 917},
    .payee = {688, 1563},
    .addressY = {1708, 1854, 2000},
    .voidText = {688, 594},
    .voidPayee = {688, 1563},
    .voidAddressY = {1708, 1854, 2000},
    .coName = {0, 0},
    .coLineX = 271,
    .coLineY = {198, 333, 469, 604},
    .voucherCaption = {688, 917},
    .nonNegotiable = {4823, 1677},
    .stubTitleWidth = 1198,
    .stubDisplayWidth = 1740,
    .stubDateX = 594,
    .stubDateWidth = 719,
    .stubWagesX = 2385,
    .stubTaxableX = 4760,
    .stubMessageWidth = 5375,
    .stubMessageHeight = 375,
    .premiumTaxableX = 4844,
    .premiumTitleWidth = 1198,
    .premiumMessage = false,
    .premiumMessageWidth = 0,
    .premiumMessageHeight = 0,
    .rateCheckCaptionX = 3542,
    .rateCheckNumberX = 4219,
    .rateTitleX = 5177,
    .rateDisplayX = 6333,
    .rateNameWidth = 3333,
    .rateDescriptionWidth = 2854,
    .rateWagesX = 1229,
    .rateTaxableX = 2792,
    .rateQtyX = 5917,
    .rateRateX = 6396,
    .ratePayX = 7042,
    .rateHoursX = 5542,
    .rateMessageY = 2656,
    .rateMessageWidth = 2969,
    .rateMessageHeight = 479,
};

} // namespace

void PrintPR9085b(Session& s) { printThreePart(s, k9085b); }

} // namespace tespr
