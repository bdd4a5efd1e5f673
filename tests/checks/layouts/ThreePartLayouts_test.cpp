// The three-part layouts printing the posted week: one page per print record in record order, the stub
// and face texts at their places for each layout's band order, the face each payee gets, twelve
// deductions and "Other", the multi-rate and premium stubs, the print heights, and the company's settings.
#include "checks/layouts/CheckLayoutRun.h"
#include "tests/checks/layouts/LayoutFixture.h"

namespace tespr {

namespace {

// One row per layout: the codes that select it, its band order, and where its texts stand. The
// pairs are {x, y} offsets. Those for the check face and the company lines count from the left
// margin and the top of the check band, so they hold at each print height and only topsOf has to
// know where the band falls.
struct Form {
    const char* code;
    // Both codes run the same layout function. The value put in CHECKFORMAT before printing
    // decides whether the standard or the multi-rate stub comes out.
    const char* multiRateCode;
    void (*layout)(Session&);
    const char* order;          // "SCS", "CSS" or "SSC": where the check face is among the two stubs
    int checkHeight;
    // address1Y and voidAddress1Y have no x of their own, as the address lines up with payee[0].
    // The two differ only in 9039(b), 2323 against 2354. The caption place serves two texts: the
    // voucher's caption, or the amount in words on an ordinary check.
    int number[2], date[2], amount[2], payee[2], address1Y, voidText[2], voidAddress1Y, caption[2],
        nonNegotiable[2];
    // The hours column of the multi-rate stub, measured from kLeft and not from the check. It is
    // 5542 for 9085M(b) and 5583 for the other two, while the other stub offsets tested here are
    // shared by all three forms.
    int rateHoursX;
    int coName[2], coLine1[2];
};

// Rows are filled by position, so a field added to or moved in Form must be added or moved here
// too. Row order matters as well: tests take kForms[0] as 9039(b) and kForms[1] as 9085(b).
const Form kForms[] = {
    {"9039(b)", "9039M(b)", PrintPR9039b, "SCS", 3333, {6167, 656}, {5000, 1458}, {6010, 1458}, {344, 2177}, 2323,
     {344, 1563}, 2354, {344, 1708}, {4719, 2167}, 5583, {0, 198}, {271, 396}},
    {"9085(b)", "9085M(b)", PrintPR9085b, "CSS", 3333, {6573, 552}, {4938, 1198}, {6167, 1198}, {688, 1563}, 1708,
     {688, 594}, 1708, {688, 917}, {4823, 1677}, 5542, {0, 0}, {271, 198}},
    {"9099(b)", "9099M(b)", PrintPR9099b, "SSC", 2865, {6573, 292}, {4594, 1500}, {6000, 1500}, {688, 2021}, 2167,
     {688, 875}, 2167, {688, 1677}, {4750, 2333}, 5583, {0, 198}, {271, 396}},
};

// Left and top of the page area, the height of one stub, and the blank space that comes directly
// above the second stub in all three band orders.
constexpr int kLeft = 500, kTop = 344, kStub = 3083, kGap = 500;

// The tops of the first stub, the second stub and the check on the page, below `lines` SPACE bands.
struct Tops {
    int stub1, stub2, check;
};
// Adds up the heights of the bands above each part. With no SPACE lines, 9039(b) gives stub 344,
// check 344 + 3083 = 3427 and second stub 3427 + 3333 + 500 = 7260. 9085(b) gives check 344, stubs
// 3677 and 7260. 9099(b) gives stubs 344 and 3927, check 7010.
Tops topsOf(const Form& f, int lines)
{
    const int top = kTop + lines * report::lineHeight(report::Font{"Arial", 10});
    // The case numbers are labels, not the position of the check: 1 is the check on top, 0 in the
    // middle, 2 at the bottom. The last case never reads checkHeight, because no stub stands below
    // the check there.
    switch (f.order[0] == 'C' ? 1 : f.order[1] == 'C' ? 0 : 2) {
    case 0:
        return {top, top + kStub + f.checkHeight + kGap, top + kStub};
    case 1:
        return {top + f.checkHeight, top + f.checkHeight + kStub + kGap, top};
    default:
        return {top, top + kStub + kGap, top + 2 * kStub + kGap};
    }
}

struct ThreePartLayouts : LayoutFixture {
    // Gives each of the three employees a different face, so one print run covers check, voucher
    // and void. The tests identify them by these employee numbers. "Normal" height means one SPACE
    // line, which is why most tests call topsOf with 1.
    ThreePartLayouts()
    {
        payByDirectDeposit(c, 2);   // Bob: a voucher
        setNetPay(3, "0.00");       // Cal: a void check
        manyDeductions(1);          // Ann: twelve deductions and "Other"
        m.PRINTHEIGHT = "Normal";
    }
};

// Expected figures are read from the print records, so this checks where and in what format they
// appear, not how they were computed.
TEST_F(ThreePartLayouts, EachRecordsPageShowsItsStubsAndFaceAtTheFormsPlaces)
{
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.code);
        m.CHECKFORMAT = f.code;
        const auto words = print(f.layout);
        const auto recs = records();
        ASSERT_EQ(recs.size(), 3u);
        EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 3);
        const Tops t = topsOf(f, 1);
        for (std::size_t i = 0; i < recs.size(); ++i) {
            const PRCPRINT& r = recs[i];
            const int page = int(i) + 1;
            SCOPED_TRACE("page " + std::to_string(page) + ", employee " + std::to_string(r.EmployeeID));
            // Page N is print record N.
            const int cx = kLeft, cy = t.check;
            EXPECT_TRUE(textAt(words, page, clip(r.FullName.view()), cx + f.payee[0], cy + f.payee[1]));
            EXPECT_TRUE(textAt(words, page, "01/12/2026", cx + f.date[0], cy + f.date[1]));
            EXPECT_TRUE(textAt(words, page, shown(r.NetPayWTD, "@n$-17.2"), cx + f.amount[0], cy + f.amount[1]));
            EXPECT_TRUE(textAt(words, page, clip(r.CheckNumber.view()), cx + f.number[0], cy + f.number[1]));
            // Follows from the constructor: employee 2 is paid by direct deposit and employee 3
            // has zero net pay. The two checks below work in both directions, so the void and
            // voucher texts must also be missing from the other pages.
            const bool voucher = r.EmployeeID == 2, voided = r.EmployeeID == 3;
            EXPECT_EQ(onPage(words, page, "VOID**VOID**VOID**VOID**"), voided);
            EXPECT_EQ(onPage(words, page, "**** Non-Negotiable ****"), voucher);
            if (voucher) {
                EXPECT_TRUE(textAt(words, page, "Non-Negotiable Direct Deposit Voucher For:", cx + f.caption[0],
                                   cy + f.caption[1]));
                EXPECT_TRUE(textAt(words, page, "**** Non-Negotiable ****", cx + f.nonNegotiable[0],
                                   cy + f.nonNegotiable[1]));
            } else if (voided) {
                EXPECT_TRUE(textAt(words, page, "VOID**VOID**VOID**VOID**", cx + f.voidText[0], cy + f.voidText[1]));
                EXPECT_TRUE(textAt(words, page, clip(r.Address1.view()), cx + f.payee[0], cy + f.voidAddress1Y));
            } else {
                // The amount in words stands where the voucher's caption does.
                EXPECT_TRUE(textAt(words, page, clip(r.NetAmountInWords.view()), cx + f.caption[0],
                                   cy + f.caption[1]));
                EXPECT_TRUE(textAt(words, page, clip(r.Address1.view()), cx + f.payee[0], cy + f.address1Y));
            }
            // Both stubs carry the same record.
            for (int top : {t.stub1, t.stub2}) {
                // Stub offsets are plain numbers and not part of Form, because the standard stub
                // is the same in all three layouts and only its top moves.
                EXPECT_TRUE(textAt(words, page, "WITHOLDING TAXES", kLeft + 698, top + 1063));
                EXPECT_TRUE(textAt(words, page, clip(r.CheckNumber.view()), kLeft + 6104, top + 42));
                EXPECT_TRUE(textAt(words, page, "PERIOD ENDING:", kLeft + 188, top + 42));
                EXPECT_TRUE(textAt(words, page, "01/10/2026", kLeft + 1667, top + 42));
                // The stub shows net pay without the dollar sign that the face's "@n$-17.2"
                // picture adds.
                EXPECT_TRUE(textAt(words, page, shown(r.NetPayWTD, "@n12.2"), kLeft + 6583, top + 583));
                EXPECT_TRUE(textAt(words, page, shown(r.TaxableYTD, "@N12.2"), kLeft + 2042, top + 802));
                EXPECT_TRUE(textAt(words, page, shown(r.FedTaxWTD, "@n-10.2"), kLeft + 448, top + 1427));
                EXPECT_TRUE(textAt(words, page, clip(r.EmpNameNumberSSN.view()), kLeft + 2313, top + 2552));
                EXPECT_TRUE(textAt(words, page, "NON-TAX", kLeft + 3177, top + 365));
            }
        }
    }
}

TEST_F(ThreePartLayouts, TwelveDeductionsAndOtherFillTheStubsSlots)
{
    m.CHECKFORMAT = "9039(b)";
    const auto words = print(PrintPR9039b);
    // A copy, because the arrays below keep pointers into its fields for the rest of the test.
    const PRCPRINT ann = records().at(0);
    ASSERT_EQ(ann.EmployeeID, 1);
    // Without a name for "Other" the caption check at the end would be looking for an empty text.
    ASSERT_FALSE(clip(ann.DeductionNameOther.view()).empty());
    const Tops t = topsOf(kForms[0], 1);
    const int names[6] = {2344, 3063, 3781, 4500, 5219, 5979};
    const int amounts[6] = {2104, 2823, 3542, 4260, 4979, 5740};
    // Puts the numbered fields behind an index, with element 0 being deduction 1.
    const Dec<15, 2>* wtd[12] = {&ann.Deduction1WTD, &ann.Deduction2WTD, &ann.Deduction3WTD, &ann.Deduction4WTD,
                                 &ann.Deduction5WTD, &ann.Deduction6WTD, &ann.Deduction7WTD, &ann.Deduction8WTD,
                                 &ann.Deduction9WTD, &ann.Deduction10WTD, &ann.Deduction11WTD, &ann.Deduction12WTD};
    const Str<6>* name[12] = {&ann.DeductionName1, &ann.DeductionName2, &ann.DeductionName3, &ann.DeductionName4,
                              &ann.DeductionName5, &ann.DeductionName6, &ann.DeductionName7, &ann.DeductionName8,
                              &ann.DeductionName9, &ann.DeductionName10, &ann.DeductionName11, &ann.DeductionName12};
    for (int top : {t.stub1, t.stub2})
        for (int i = 0; i < 12; ++i) {
            SCOPED_TRACE(i + 1);
            // Six deductions to a row. Deduction 8 is i = 7, so second row, column 7 % 6 = 1: its
            // name is at x 3063, y 1875 and its amount at x 2823, y 2094. In the first row the
            // first three names stand slightly higher than the next three, 1208 against 1219.
            const int row = i < 6 ? 0 : 1;
            // (A deduction without an abbreviation has a blank name.)
            if (!clip(name[i]->view()).empty()) {
                EXPECT_TRUE(textAt(words, 1, clip(name[i]->view()), kLeft + names[i % 6],
                                   top + (row ? 1875 : i < 3 ? 1208 : 1219)));
            }
            EXPECT_TRUE(textAt(words, 1, shown(wtd[i]->value(), "@n-10.2"), kLeft + amounts[i % 6],
                               top + (row ? 2094 : 1427)));
        }
    // "Other" takes a seventh column, in the second row only. The year-to-date figure stands 219
    // below this check's figure, and is looked up on the second stub.
    EXPECT_TRUE(textAt(words, 1, clip(ann.DeductionNameOther.view()), kLeft + 7063, t.stub1 + 1875));
    EXPECT_TRUE(textAt(words, 1, shown(ann.OtherDeductionsWTD, "@n-10.2"), kLeft + 6750, t.stub1 + 2094));
    EXPECT_TRUE(textAt(words, 1, shown(ann.OtherDeductionsYTD, "@n-10.2"), kLeft + 6750, t.stub2 + 2313));
}

TEST_F(ThreePartLayouts, VouchersOnBlankPaperCarryTheCompanyName)
{
    m.CHECKPASS = "Vouchers";
    m.VOUCHERPAPER = "Blank";
    m.VOUCHERNUMBERPREFIX = "DD";
    m.VOUCHERCOMPANYADDRESS = 1;
    // Flags Bob's row alone as direct deposit, so the voucher pass should yield one record out of
    // three paychecks.
    for (PaycheckRow& row : m.pay)
        row.DD = row.EMPID == 2;
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.code);
        m.CHECKFORMAT = f.code;
        const auto words = print(f.layout);
        const auto recs = records();
        ASSERT_EQ(recs.size(), 1u);
        ASSERT_EQ(recs[0].EmployeeID, 2);
        // The voucher pass writes to its own file, not to Paychecks.pdf.
        EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 1);
        const Tops t = topsOf(f, 1);
        ASSERT_EQ(clip(m.CONAME), "SIERRA BUILDERS");
        EXPECT_TRUE(textAt(words, 1, "SIERRA BUILDERS", kLeft + f.coName[0], t.check + f.coName[1]));
        EXPECT_TRUE(textAt(words, 1, clip(m.COLINE1), kLeft + f.coLine1[0], t.check + f.coLine1[1]));
        // Above each stub too.
        EXPECT_TRUE(textAt(words, 1, "SIERRA BUILDERS", kLeft + 31, t.stub2 - 177));
        EXPECT_TRUE(onPage(words, 1, "**** Non-Negotiable ****"));
    }
}

TEST_F(ThreePartLayouts, MultiRateAndPremiumStubsReplaceTheStandardOne)
{
    for (const Form& f : kForms) {
        SCOPED_TRACE(f.multiRateCode);
        m.CHECKFORMAT = f.multiRateCode;
        auto words = print(f.layout);
        const PRCPRINT ann = records().at(0);
        const Tops t = topsOf(f, 1);
        for (int top : {t.stub1, t.stub2}) {
            EXPECT_TRUE(textAt(words, 1, "RATE BREAKDOWN", kLeft + 5365, top + 260));
            EXPECT_TRUE(textAt(words, 1, clip(ann.RateDefinition1.view()), kLeft + 4583, top + 604));
            // The trailing B in a picture leaves a zero blank, which the loop further down checks
            // line by line.
            EXPECT_TRUE(textAt(words, 1, shown(ann.Hours1, "@n-9.2B"), kLeft + f.rateHoursX, top + 604));
            EXPECT_TRUE(textAt(words, 1, shown(ann.Pay1, "@n-12.2B"), kLeft + 6458, top + 604));
            // This stub has room for seven deductions, with "Other" next to the seventh on the
            // same row.
            EXPECT_TRUE(textAt(words, 1, shown(ann.Deduction7WTD, "@n-10.2"), kLeft + 2677, top + 2542));
            EXPECT_TRUE(textAt(words, 1, shown(ann.OtherDeductionsWTD, "@n-10.2"), kLeft + 3521, top + 2542));
        }
        // A line's zero figures print blank.
        s.buffer<PRCPRINT>() = ann;
        // Counts from 1 because the field names are built from n, while ys is indexed by n - 1: n
        // = 3 reads Rate3 and Hours3 and looks at y 937. PrintRecordFields works on the session,
        // hence the copy of Ann's record into its buffer just before.
        for (int n = 1; n <= 12; ++n) {
            const std::string k = std::to_string(n);
            const int ys[12] = {604, 771, 937, 1104, 1271, 1437, 1604, 1771, 1937, 2104, 2271, 2437};
            if (PrintRecordFields(s).decimal("Rate" + k).isZero()) {
                EXPECT_TRUE(nothingAt(words, 1, kLeft + 6042, t.stub1 + ys[n - 1])) << "rate " << n;
            }
            if (PrintRecordFields(s).decimal("Hours" + k).isZero()) {
                EXPECT_TRUE(nothingAt(words, 1, kLeft + f.rateHoursX, t.stub1 + ys[n - 1])) << "hours " << n;
            }
        }
        // Deductions 8 to 12 are folded into "Other" there; the standard stub's captions are gone.
        EXPECT_FALSE(onPage(words, 1, clip(ann.DeductionName8.view())));
        EXPECT_FALSE(onPage(words, 1, "WITHOLDING TAXES"));
        // Exactly one breakdown for each stub.
        EXPECT_EQ(findAll(words, 1, "RATE BREAKDOWN").size(), 2u);
    }

    // Switched on after the multi-rate prints so that those run without it. The premium columns
    // are then checked on the standard code, without the M.
    setSystem([](SYSTEMS& sys) { sys.TRACKPREMIUM = 1; });
    m.CHECKFORMAT = "9085(b)";
    const auto words = print(PrintPR9085b);
    const Tops t = topsOf(kForms[1], 1);
    for (int top : {t.stub1, t.stub2}) {
        EXPECT_TRUE(textAt(words, 1, "PREMIUM", kLeft + 2031, top + 365));
        EXPECT_TRUE(textAt(words, 1, "HOURS", kLeft + 1365, top + 219));
    }
}

TEST_F(ThreePartLayouts, EveryPrintHeightKeepsOneRecordAPage)
{
    // Each height is paired with its number of SPACE lines. Spelling out std::pair in the first
    // entry gives the list its element type, which the bare braces after it cannot do.
    for (auto [height, lines] : {std::pair{"Higher", 0}, {"Normal", 1}, {"Lower", 2}, {"Lowest", 3}}) {
        for (const Form& f : kForms) {
            SCOPED_TRACE(std::string(f.code) + " " + height);
            m.CHECKFORMAT = f.code;
            m.PRINTHEIGHT = height;
            const auto words = print(f.layout);
            // A layout pushed down too far would spill onto extra pages and raise this count.
            EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 3);
            const Tops t = topsOf(f, lines);
            // The second stub's top depends on the SPACE lines, the gap and, in two of the forms,
            // the check height, so one text there tests the whole sum.
            for (int page = 1; page <= 3; ++page)
                EXPECT_TRUE(textAt(words, page, "WITHOLDING TAXES", kLeft + 698, t.stub2 + 1063));
        }
    }
}

TEST_F(ThreePartLayouts, NonTaxableColumnHeadingFollowsThisChecksEic)
{
    // The heading depends on this check's two amounts: EIC alone gives "EIC PMTS", both give
    // "NON-TAX/EIC", otherwise it is "NON-TAX". The second case has EIC only in the year-to-date
    // figure, which must not change the heading.
    struct Case {
        const char* nonTaxable;
        const char* eic;
        const char* eicYear;
        const char* heading;
    } cases[] = {{"0.00", "5.00", "0.00", "EIC PMTS"},
                 {"0.00", "0.00", "9.00", "NON-TAX"},
                 {"12.50", "5.00", "5.00", "NON-TAX/EIC"},
                 {"12.50", "0.00", "0.00", "NON-TAX"}};
    m.CHECKFORMAT = "9039(b)";
    const Tops t = topsOf(kForms[0], 1);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.heading);
        // Puts the case's figures on the print record, so it must be set before print runs. The
        // case is captured by value.
        afterBuild(s, [k](PRCPRINT& r) {
            r.NonTaxableWTD = Decimal(std::string_view(k.nonTaxable));
            r.EICWTD = Decimal(std::string_view(k.eic));
            r.NonTaxableYTD = Decimal();
            r.EICYTD = Decimal(std::string_view(k.eicYear));
        });
        const auto words = print(PrintPR9039b);
        EXPECT_TRUE(textAt(words, 1, k.heading, kLeft + 3177, t.stub1 + 365));
        // The column prints both amounts as one figure: 12.50 and 5.00 must show as 17.50 in the
        // third case.
        const Decimal sum = Decimal(std::string_view(k.nonTaxable)) + Decimal(std::string_view(k.eic));
        EXPECT_TRUE(textAt(words, 1, shown(sum, "@n12.2"), kLeft + 3354, t.stub1 + 583));
    }
}

TEST_F(ThreePartLayouts, RailroadCaptionsTheHiddenCheckNumberAndTheCompanysCurrency)
{
    // Three independent settings share one print run, each with its own check below.
    setSystem([](SYSTEMS& sys) {
        sys.PAYROLLTYPE = 1;
        sys.PRPRINTCHECKNUMBER = 0;
        sys.CurrencyFormat = 1;
    });
    m.CHECKFORMAT = "9039(b)";
    const auto words = print(PrintPR9039b);
    const auto recs = records();
    const Tops t = topsOf(kForms[0], 1);
    for (int page = 1; page <= 3; ++page) {
        EXPECT_TRUE(textAt(words, page, "RR Tax", kLeft + 1781, t.stub1 + 1208));
        EXPECT_FALSE(onPage(words, page, "FICA"));
        // The stubs keep the number; the voucher (Bob's page) keeps it on its face too.
        const std::string number = clip(recs[page - 1].CheckNumber.view());
        const bool voucher = recs[page - 1].EmployeeID == 2;
        // Two hits are the two stubs, so a check or void face shows no number. A third hit is the
        // voucher's face, which ignores the setting.
        EXPECT_EQ(findAll(words, page, number).size(), voucher ? 3u : 2u) << number;
        // The amount in the company's own currency: no dollar sign.
        EXPECT_TRUE(textAt(words, page, shown(recs[page - 1].NetPayWTD, "@n-17.2"), kLeft + 6010,
                           t.check + 1458));
    }
}

} // namespace

} // namespace tespr
