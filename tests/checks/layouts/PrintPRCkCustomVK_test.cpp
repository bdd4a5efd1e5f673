// The one-site custom layout: the stub's figures of a check run against its posted check and the
// employee's year, the faces, the alignment sample, and the dispatch that picks it under the site option.
#include "tests/checks/layouts/StubLayoutFixture.h"

#include "platform/runtime/IniFile.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRHCKDET.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"

namespace tespr {

namespace {

constexpr int kVkFace = kStubTop + 4833;   // the face stands below the stub

struct CustomVK : StubLayoutFixture {
    CustomVK() { m.CHECKPASS = "All"; }

    // A stub figure: right-aligned, 600 wide, at the Part's place.
    static std::string figure(const report::PageMetafile& p, int x, int y)
    {
        return at(p, kStubLeft + x + 600, kStubTop + y).value_or("");
    }
};

TEST_F(CustomVK, StubFiguresOfACheckRunComeFromThePostedCheckAndTheYear)
{
    employee(8, "Bob", "Baker");
    PRTRANS t{};
    t.TransID = 501;
    t.EmployeeID = 8;
    t.RegHours = testing::d("40");
    t.RegEarnings = testing::d("1000");
    t.OvtEarnings = testing::d("90");   // overtime pay without overtime hours: no rate
    t.PremiumHours = testing::d("2");
    t.PremiumEarnings = testing::d("60");
    t.GrossPay = testing::d("1170");   // as the posting keeps it: the non-taxable pay included
    t.NonTaxPay = testing::d("20");
    t.EICPaid = testing::d("5");
    t.Federal = testing::d("100");
    t.State = testing::d("30");
    t.SSWithheld = testing::d("50");
    t.MCWithheld = testing::d("12");
    t.Local = testing::d("8");
    t.NetPay = testing::d("700");
    c.add(t);
    // A deduction with a year figure only takes the first column with no amount; six more follow, of
    // which three are shown and all six counted.
    setupDeduction(61, "UNION");
    c.add(PREMPD{.EmployeeID = 8, .DedNumber = 61, .YEAR = testing::d("50")});
    for (int i = 2; i <= 7; ++i) {
        setupDeduction(std::uint16_t(60 + i), ("D" + std::to_string(i)).c_str());
        deduction(501, std::uint16_t(60 + i), (std::to_string(10 * (i - 1)) + ".00").c_str());
    }
    PREMPS state{};
    state.EmployeeID = 8;
    state.StateID = "CA";
    state.YTDStateTax = testing::d("120");
    c.add(state);
    PRPRIOR prior{};
    prior.EmployeeID = 8;
    prior.EarningsYear = 2026;
    prior.YTDFedGrossUser = testing::d("5000");
    prior.YTDOtherPayUser = testing::d("100");
    prior.YTDFedTaxUser = testing::d("400");
    prior.YTDSocialSecurityUser = testing::d("300");
    prior.YTDMedicareUser = testing::d("70");
    c.add(prior);
    pay(8, "Baker Bob");
    m.FIRSTCHECK = Decimal(7);

    const auto pages = print(PrintPRCkCustomVK);
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    struct Expect {
        const char* field;
        int x, y;
        const char* shown;
    } expected[] = {
        {"REGHOURSWK", 917, 3250, "40.00"},  {"REGURATE", 1615, 3250, "25.00"},  {"OVTHOURSWK", 2104, 3250, ""},
        {"OVTMRATE", 2792, 3250, ""},        {"PREMHOURSWK", 3292, 3250, "2.00"}, {"PREMRATE", 4198, 3250, "30.00"},
        {"REGEARN", 4885, 3250, "1,000.00"}, {"OVTEARN", 5625, 3250, "90.00"},    {"OTHEREARN", 6385, 3250, "85.00"},
        {"TOTALWK", 7313, 3250, "1,175.00"}, {"FICAWK", 63, 3958, "62.00"},       {"FEDWK", 1000, 3958, "100.00"},
        {"STATEWK", 1688, 3958, "30.00"},    {"DEDWK1", 2250, 3958, ""},          {"DEDWK2", 2875, 3958, "10.00"},
        {"DEDWK3", 3500, 3958, "20.00"},     {"DEDWK4", 4083, 3958, "30.00"},     {"TOTDEDWK", 4865, 3958, "410.00"},
        {"NETWK", 7313, 3958, "700.00"},     {"TOTALYD", 510, 4635, "6,275.00"},  {"FICAYD", 1948, 4635, "432.00"},
        {"FEDYD", 3260, 4635, "500.00"},     {"STATEYD", 4521, 4635, "150.00"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(figure(p, e.x, e.y), e.shown) << e.field;
    // Deduction names centred over their columns.
    const int columns[4] = {2396, 3021, 3646, 4229};
    const char* names[4] = {"UNION", "D2", "D3", "D4"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(at(p, kStubLeft + columns[i] + 479 / 2, kStubTop + 3865), names[i]);
    // The check below the stub, numbered on five digits.
    EXPECT_EQ(at(p, kStubLeft + 6271 + 1271, kVkFace + 719), "00007");
    EXPECT_EQ(at(p, kStubLeft + 1250, kVkFace + 2125), "Bob Baker");
    EXPECT_EQ(at(p, kStubLeft + 6188 + 1300, kVkFace + 1938), "$700.00");
    EXPECT_TRUE(has(p, AmountToWords(testing::d("700"), true)));
    EXPECT_EQ(transaction(501).Paid, 2);
    EXPECT_EQ(clip(transaction(501).CheckNo.view()), "7");
    EXPECT_EQ(m.numbers.lastCheck, Decimal(7));
}

TEST_F(CustomVK, PageReadBackFromThePdfHasTheStubAboveTheFace)
{
    employee(8, "Bob", "Baker");
    PRTRANS t{};
    t.TransID = 502;
    t.EmployeeID = 8;
    t.RegHours = testing::d("40");
    t.RegEarnings = testing::d("1000");
    t.GrossPay = testing::d("1000");
    t.NetPay = testing::d("812.50");
    c.add(t);
    pay(8, "Baker Bob");
    const auto pages = print(PrintPRCkCustomVK);
    ASSERT_EQ(pages.size(), 1u);
    const std::string pdf = (c.folder() / "custom.pdf").string();
    ASSERT_TRUE(report::writePdf(pages, pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const auto found = stubPdfWords(pdf);
    // Left-aligned words by their top-left corner, right-aligned figures by their top-right corner, each
    // within 1/100 inch.
    struct Expect {
        const char* text;
        int x, y;
        bool right;
    } expected[] = {
        {"Bob", kStubLeft + 1250, kVkFace + 2125, false},          {"4", kStubLeft + 1250, kVkFace + 2302, false},
        {"Eight", kStubLeft + 1042, kVkFace + 1510, false},        {"40.00", kStubLeft + 917 + 600, kStubTop + 3250, true},
        {"25.00", kStubLeft + 1615 + 600, kStubTop + 3250, true},    {"812.50", kStubLeft + 7313 + 600, kStubTop + 3958, true},
        {"1,000.00", kStubLeft + 510 + 600, kStubTop + 4635, true},
    };
    for (const Expect& e : expected) {
        const bool there = std::any_of(found.begin(), found.end(), [&](const StubPdfWord& w) {
            return w.text == e.text && std::abs((e.right ? w.right : w.x) - e.x) <= 10 && std::abs(w.y - e.y) <= 10;
        });
        EXPECT_TRUE(there) << e.text << " at " << e.x << ", " << e.y;
    }
}

TEST_F(CustomVK, FacesNumbersAndTheForceSwitch)
{
    employee(7, "Ann", "Adams", 1, 1);
    employee(8, "Bob", "Baker");
    employee(9, "Cal", "Cole");
    posted(7, "0.00");     // a voucher even without net pay
    posted(8, "0.00");     // a void check
    posted(9, "10.00");
    pay(7, "Adams Ann");
    pay(8, "Baker Bob");
    pay(9, "Cole Cal");
    m.FORCEPAYCHECKS = 1;  // not consulted here
    m.FIRSTCHECK = Decimal(123456);
    company([](SYSTEMS& sys) { sys.PRPRINTCHECKNUMBER = 0; });

    const auto pages = print(PrintPRCkCustomVK);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(has(pages[0], "Non-Negotiable Direct Deposit Voucher For:"));
    EXPECT_EQ(at(pages[0], kStubLeft + 6271 + 1271, kVkFace + 719), "123456");   // the voucher keeps its number
    EXPECT_TRUE(has(pages[1], "VOID**VOID**VOID**VOID**"));
    EXPECT_FALSE(at(pages[1], kStubLeft + 6271 + 1271, kVkFace + 719));
    EXPECT_EQ(at(pages[1], kStubLeft + 6188 + 1300, kVkFace + 1938), "$0.00");
    EXPECT_TRUE(has(pages[2], AmountToWords(testing::d("10"), true)));
    EXPECT_FALSE(at(pages[2], kStubLeft + 6271 + 1271, kVkFace + 719));
}

TEST_F(CustomVK, AlignmentSampleShowsThePartsFigures)
{
    s.DECIMALVARIABLE = Decimal(1);
    const auto pages = print(PrintPRCkCustomVK);
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    struct Expect {
        int x, y;
        const char* shown;
    } expected[] = {
        {917, 3250, "999.99"},    {2104, 3250, "999.99"},     {3292, 3250, ""},           {1615, 3250, ""},
        {7313, 3250, "109,999.98"}, {6385, 3250, "109,999.98"}, {510, 4635, "309,999.96"}, {63, 3958, "999.99"},
        {1000, 3958, "999.99"},   {1688, 3958, "999.99"},     {1948, 4635, "10,999.98"},  {3260, 4635, "10,999.98"},
        {4521, 4635, "10,999.98"}, {2250, 3958, "99.99"},     {4083, 3958, "99.99"},      {4865, 3958, "5,199.84"},
        {7313, 3958, "99,999.99"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(figure(p, e.x, e.y), e.shown) << e.x << ", " << e.y;
    EXPECT_EQ(at(p, kStubLeft + 2396 + 479 / 2, kStubTop + 3865), "Ded1");
    EXPECT_EQ(at(p, kStubLeft + 4229 + 479 / 2, kStubTop + 3865), "Ded4");
    EXPECT_EQ(at(p, kStubLeft + 1250, kVkFace + 2125), "Employee Name");
    EXPECT_EQ(at(p, kStubLeft + 6271 + 1271, kVkFace + 719), "00000");
}

TEST_F(CustomVK, HandwrittenCheckTakesItsOwnFiguresAndTheYearOfItsDate)
{
    employee(8, "Bob", "Baker");
    setupDeduction(62, "D2");
    c.add(PREMPD{.EmployeeID = 8, .DedNumber = 62});
    PREMPS state{};
    state.EmployeeID = 8;
    state.StateID = "CA";
    c.add(state);
    PRPRIORS stateYear{};
    stateYear.EmployeeID = 8;
    stateYear.EarningsYear = 2026;
    stateYear.StateID = "CA";
    stateYear.YTDStateTaxUser = testing::d("40");
    stateYear.YTDDisabilityUser = testing::d("9");
    c.add(stateYear);
    PRPRIOR prior{};
    prior.EmployeeID = 8;
    prior.EarningsYear = 2026;
    prior.YTDFedGrossUser = testing::d("1000");
    prior.YTDFedTaxUser = testing::d("100");
    prior.YTDSocialSecurityUser = testing::d("60");
    prior.YTDMedicareUser = testing::d("14");
    prior.YTDTier2EmpleUser = testing::d("500");   // no part of a handwritten check's FICA
    c.add(prior);
    PRTIMHD h{};
    h.EmployeeID = 8;
    h.ENDDATE = Date::fromYmd(2026, 1, 31);
    h.CheckNo = "77";
    h.CHECKDATE = Date::fromYmd(2026, 2, 3);
    h.NETPAY = testing::d("400");
    h.FEDERAL = testing::d("50");
    h.STATE = testing::d("20");
    h.LOCAL = testing::d("5");
    h.SOCSEC = testing::d("31");
    h.MEDICARE = testing::d("7");
    h.SDI = testing::d("4");
    const auto sheet = c.add(h).TimesheetID;
    PRTIMDET work{};
    work.TIMESHEETID = Long(sheet);
    work.REGHOURS = testing::d("40");
    work.AMOUNT = testing::d("450");
    c.add(work);
    PRTIMDET expenses{};
    expenses.TIMESHEETID = Long(sheet);
    expenses.AMOUNT = testing::d("25");
    expenses.NONTAXABLE = 1;
    c.add(expenses);
    c.add(PRHCKDET{.TIMESHEETID = Long(sheet), .EmployeeID = 8, .AMOUNT = testing::d("15"), .DEDNUMBER = 62});
    s.DECIMALVARIABLE = Decimal(3);
    s.GLOBALREPORTLIMIT = std::to_string(sheet);

    const auto pages = print(PrintPRCkCustomVK);
    ASSERT_EQ(pages.size(), 1u);
    const auto& p = pages[0];
    struct Expect {
        const char* field;
        int x, y;
        const char* shown;
    } expected[] = {
        {"REGHOURSWK", 917, 3250, "40.00"}, {"REGURATE", 1615, 3250, ""},     {"TOTALWK", 7313, 3250, "475.00"},
        {"OTHEREARN", 6385, 3250, "475.00"}, {"FEDWK", 1000, 3958, "50.00"},  {"FICAWK", 63, 3958, "38.00"},
        {"STATEWK", 1688, 3958, "20.00"},   {"DEDWK1", 2250, 3958, "4.00"},   {"DEDWK2", 2875, 3958, "15.00"},
        {"TOTDEDWK", 4865, 3958, "132.00"}, {"NETWK", 7313, 3958, "400.00"},  {"TOTALYD", 510, 4635, "1,475.00"},
        {"FEDYD", 3260, 4635, "150.00"},    {"FICAYD", 1948, 4635, "112.00"}, {"STATEYD", 4521, 4635, "60.00"},
    };
    for (const Expect& e : expected)
        EXPECT_EQ(figure(p, e.x, e.y), e.shown) << e.field;
    EXPECT_EQ(at(p, kStubLeft + 2396 + 479 / 2, kStubTop + 3865), "SDI");
    EXPECT_EQ(at(p, kStubLeft + 6271 + 1271, kVkFace + 719), "00077");
    EXPECT_EQ(at(p, kStubLeft + 4813 + 1271, kVkFace + 1938), "2/03/26");
    EXPECT_TRUE(rows<PRTRANS>().empty());
}

TEST_F(CustomVK, NothingToPrintIsToldAsThePreviewOrThePrinterSaysIt)
{
    for (int preview : {1, 0}) {
        m.PREVIEWCHECKS = std::uint8_t(preview);
        if (preview)
            ui.expectMessage("Nothing to Print...", "The primary file has no records!");
        else
            ui.expectMessage("NOTE...", "Nothing to Print.");
        EXPECT_TRUE(print(PrintPRCkCustomVK).empty());
    }
    EXPECT_EQ(ui.messages.size(), 2u);
}

TEST_F(CustomVK, PreviewedChecksPrintOnlyWhenAskedAndAllowed)
{
    employee(8, "Bob", "Baker");
    posted(8, "10.00");
    pay(8, "Baker Bob");
    m.PREVIEWCHECKS = 1;
    struct Case {
        bool asked;
        std::uint8_t disabled;
        std::size_t jobs;
    } cases[] = {{true, 0, 1}, {false, 0, 0}, {true, 1, 0}};
    for (const Case& k : cases) {
        m.DISABLEPRINTFROMPREVIEW = k.disabled;
        m.FIRSTCHECK = Decimal(1001);
        ui.answerPreview(k.asked);
        printer->jobs.clear();
        PrintPRCkCustomVK(s);
        EXPECT_EQ(printer->jobs.size(), k.jobs) << k.asked << int(k.disabled);
        EXPECT_EQ(ui.log.back(), "preview Checks 01-16-2026 (1 pages)");
    }
}

TEST_F(CustomVK, TheDispatchPicksTheLayoutOfTheFormatAndTheSiteOption)
{
    employee(8, "Bob", "Baker");
    posted(8, "10.00");
    pay(8, "Baker Bob");
    struct Case {
        const char* format;
        const char* option;
        int payeeX;   // where the layout puts the payee's name
    } cases[] = {{"Custom", "1", 1250}, {"9085(NGN)", "0", 688}};
    for (const Case& k : cases) {
        IniFile(c.folder() / "ZWSetup.ini").write("Site Options", "SiteCustomCheckLayout", k.option);
        m.CHECKFORMAT = k.format;
        m.FIRSTCHECK = Decimal(1001);
        printer->jobs.clear();
        PRINTCHECKSERVER(s);
        ASSERT_EQ(printer->jobs.size(), 1u) << k.format;
        const auto texts = printer->jobs[0].pages[0].texts();
        EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [&](const report::TextItem* t) {
            return t->text == "Bob Baker" && t->x == kStubLeft + k.payeeX;
        })) << k.format;
    }
}

} // namespace

} // namespace tespr
