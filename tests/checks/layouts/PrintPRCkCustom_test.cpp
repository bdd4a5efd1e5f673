// The custom layout printing the posted week: the face on top and the upper and lower stubs, their texts at
// their places, the plain non-taxable figure, premium stubs, the voucher's number, no log row, and the note
// when nothing prints.
#include "suite/tesdata/USERLOG.h"
#include "tests/checks/layouts/LayoutFixture.h"


namespace tespr {

namespace {

constexpr int kCustomLeft = 500, kCustomTop = 354, kFace = 3333, kUpper = 3333;

struct CustomLayout : LayoutFixture {
    CustomLayout()
    {
        m.CHECKFORMAT = "Custom";
        payByDirectDeposit(c, 2);   // Bob: a voucher
        setNetPay(3, "0.00");       // Cal: a void check
        manyDeductions(1);
    }
};

TEST_F(CustomLayout, FaceOnTopAndTwoStubsAtTheirPlaces)
{
    const auto words = print(PrintPRCkCustom);
    const auto recs = records();
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 3);
    const int upper = kCustomTop + kFace, lower = kCustomTop + kFace + kUpper;
    for (std::size_t i = 0; i < recs.size(); ++i) {
        const PRCPRINT& r = recs[i];
        const int page = int(i) + 1;
        SCOPED_TRACE("employee " + std::to_string(r.EmployeeID));
        const bool voucher = r.EmployeeID == 2, voided = r.EmployeeID == 3;
        EXPECT_TRUE(textAt(words, page, clip(r.FullName.view()), kCustomLeft + 438, kCustomTop + 1656));
        EXPECT_TRUE(textAt(words, page, clip(r.Address1.view()), kCustomLeft + 438, kCustomTop + 1833));
        // Amounts and check numbers stand right-aligned in their boxes, on the face and the upper stub.
        EXPECT_TRUE(textEndsAt(words, page, clip(r.CheckNumber.view()), kCustomLeft + 5646 + 1125, kCustomTop + 240));
        EXPECT_TRUE(textAt(words, page, "01/12/2026", kCustomLeft + 4688, kCustomTop + 1104));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.NetPayWTD, "@n$-13.2"), kCustomLeft + 6125 + 1250, kCustomTop + 1104));
        if (voucher) {
            EXPECT_TRUE(textAt(words, page, "Non-Negotiable Direct Deposit Voucher For:", kCustomLeft + 438, kCustomTop + 813));
            EXPECT_TRUE(textAt(words, page, "**** Non-Negotiable ****", kCustomLeft + 4115, kCustomTop + 2469));
        } else if (voided) {
            EXPECT_TRUE(textAt(words, page, "VOID**VOID**VOID**VOID**", kCustomLeft + 438, kCustomTop + 448));
        } else {
            EXPECT_TRUE(textAt(words, page, clip(r.NetAmountInWords.view()), kCustomLeft + 438, kCustomTop + 813));
        }
        EXPECT_EQ(onPage(words, page, "VOID**VOID**VOID**VOID**"), voided);
        EXPECT_EQ(onPage(words, page, "**** Non-Negotiable ****"), voucher);

        // The upper stub at the Part's places.
        EXPECT_TRUE(textAt(words, page, "PERIOD ENDING:", kCustomLeft + 188, upper + 156));
        EXPECT_TRUE(textAt(words, page, trim(format(r.PeriodEndDate, "@d1")), kCustomLeft + 1667, upper + 156));
        EXPECT_TRUE(textEndsAt(words, page, clip(r.CheckNumber.view()), kCustomLeft + 6104 + 1125, upper + 156));
        EXPECT_TRUE(textAt(words, page, "NON-TAX.", kCustomLeft + 3646, upper + 490));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.TaxableWTD, "@n12.2"), kCustomLeft + 2344 + 969, upper + 729));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.NonTaxableWTD, "@n12.2"), kCustomLeft + 3354 + 969, upper + 698));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.NetPayYTD, "@n12.2"), kCustomLeft + 6583 + 969, upper + 896));
        EXPECT_TRUE(textAt(words, page, "WITHOLDING TAXES", kCustomLeft + 729, upper + 1135));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.FicaWTD, "@n-10.2"), kCustomLeft + 1375 + 812, upper + 1500));
        EXPECT_TRUE(textAt(words, page, clip(r.DeductionName1.view()), kCustomLeft + 2344, upper + 1292));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.Deduction1YTD, "@n-10.2"), kCustomLeft + 2104 + 812, upper + 1698));
        EXPECT_TRUE(textAt(words, page, "EMPLOYEE:", kCustomLeft + 2323, upper + 2604));
        EXPECT_TRUE(textAt(words, page, clip(r.EmpNameNumberSSN.view()), kCustomLeft + 3281, upper + 2604));
        // The lower stub: the same elements 156 lower and 21 right, figures right-aligned in fixed widths.
        EXPECT_TRUE(textAt(words, page, "WITHOLDING TAXES", kCustomLeft + 750, lower + 1291));
        EXPECT_TRUE(textAt(words, page, "EMPLOYEE:", kCustomLeft + 2344, lower + 2760));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.NetPayWTD, "@n12.2"), kCustomLeft + 6604 + 969, lower + 854));
        EXPECT_TRUE(textEndsAt(words, page, shown(r.FedTaxWTD, "@n-10.2"), kCustomLeft + 469 + 812, lower + 1656));
    }
    // Ann's stub shows the twelfth deduction and the rest under "Other".
    const PRCPRINT& ann = recs[0];
    ASSERT_EQ(ann.EmployeeID, 1);
    EXPECT_TRUE(textAt(words, 1, clip(ann.DeductionName12.view()), kCustomLeft + 5979, upper + 1938));
    EXPECT_TRUE(textEndsAt(words, 1, shown(ann.Deduction12WTD, "@n-10.2"), kCustomLeft + 5740 + 812, upper + 2146));
    EXPECT_TRUE(textAt(words, 1, clip(ann.DeductionNameOther.view()), kCustomLeft + 7063, upper + 1938));
    EXPECT_TRUE(textEndsAt(words, 1, shown(ann.OtherDeductionsYTD, "@n-10.2"), kCustomLeft + 6750 + 812, upper + 2344));
    // No company lines and no log row of the PDF.
    EXPECT_EQ(tespr::records<USERLOG>(s), 0u);
}

TEST_F(CustomLayout, EicIsNotAddedToTheNonTaxableFigure)
{
    // The builder's record as the layout reads it: EIC beside the non-taxable pay.
    afterBuild(s, [](PRCPRINT& r) {
        r.NonTaxableWTD = Decimal(std::string_view("12.50"));
        r.EICWTD = Decimal(std::string_view("5.00"));
    });
    const auto words = print(PrintPRCkCustom);
    EXPECT_TRUE(textEndsAt(words, 1, "12.50", kCustomLeft + 3354 + 969, kCustomTop + kFace + 698));
    EXPECT_FALSE(onPage(words, 1, "17.50"));
}

TEST_F(CustomLayout, PremiumStubsTheVouchersNumberAndTheRangeOfPayDates)
{
    setSystem([](SYSTEMS& sys) {
        sys.TRACKPREMIUM = 1;
        sys.PRPRINTCHECKNUMBER = 0;
    });
    m.PAYPERIODPRINTTYPE = 1;
    const auto words = print(PrintPRCkCustom);
    const auto recs = records();
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(textAt(words, page, "PAY PERIOD:", kCustomLeft + 188, kCustomTop + kFace + 156));
        EXPECT_TRUE(textAt(words, page, GETPAYPERIODDISPLAY(s, recs[page - 1].PeriodEndDate, 52),
                           kCustomLeft + 1667, kCustomTop + kFace + 156));
        EXPECT_TRUE(textAt(words, page, "PREMIUM", kCustomLeft + 2104, kCustomTop + kFace + 490));
        EXPECT_TRUE(textAt(words, page, "PREMIUM", kCustomLeft + 2104, kCustomTop + kFace + kUpper + 490 + 177));
        // The stubs keep the number; of the faces only the voucher shows it.
        const bool voucher = recs[page - 1].EmployeeID == 2;
        EXPECT_EQ(findAll(words, page, clip(recs[page - 1].CheckNumber.view())).size(), voucher ? 3u : 2u);
    }
}

TEST_F(CustomLayout, NothingToPrintIsTold)
{
    m.pay.clear();
    for (auto [preview, caption, text] : {std::tuple{1, "Nothing to Print...", "The primary file has no records!"},
                                          {0, "NOTE...", "Nothing to Print."}}) {
        m.PREVIEWCHECKS = std::uint8_t(preview);
        clerk.ui.expectMessage(caption, text);
        EXPECT_TRUE(print(PrintPRCkCustom).empty());
        EXPECT_EQ(s.GLOBALRESPONSE, 1);
    }
    clerk.ui.done();
}

} // namespace

} // namespace tespr
