// The naira layout: its page read back from the PDF at the layout's coordinates, the three faces, the
// hidden check number, the voucher's company lines and the company's own currency.
#include "tests/checks/layouts/StubLayoutFixture.h"

#include <cmath>
#include <regex>

#include "platform/runtime/Paths.h"

namespace tespr {

namespace {

struct NairaLayout : StubLayoutFixture {
    NairaLayout()
    {
        employee(8, "Bob", "Baker");
        setupDeduction(41, "LOAN");
        const long bob = posted(8, "1234.56");
        deduction(bob, 41, "40.00");
        line(bob, "5000", "1274.56");
        pay(8, "Baker Bob");
        m.CHECKPASS = "All";
    }
};

struct Word {
    double x, y;
    std::string text;
};

// The words of a PDF page with their top-left corners in thousandths of an inch (pdftotext -bbox).
std::vector<Word> words(const std::string& pdf)
{
    const ToolRun r = runTool({"pdftotext", "-bbox", "-q", pdf, "-"});
    std::vector<Word> out;
    static const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="[0-9.]+" yMax="[0-9.]+">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(r.out.begin(), r.out.end(), word); it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1]) * 1000 / 72, std::stod((*it)[2]) * 1000 / 72, (*it)[3]});
    return out;
}

TEST_F(NairaLayout, PageReadBackFromThePdfHasEachBandAtItsPlace)
{
    const auto pages = print(PrintPRCkNigeria);
    ASSERT_EQ(pages.size(), 1u);
    const std::string pdf = (c.folder() / "naira.pdf").string();
    ASSERT_TRUE(report::writePdf(pages, pdf));
    EXPECT_EQ(pdfPages(pdf), 1);
    const auto found = words(pdf);

    // Left-aligned texts: their top-left corner within 1/100 inch of the control's.
    const int stub2 = kTop + 3333 + 3083 + 500;
    struct Expect {
        const char* text;
        int x, y;
    } expected[] = {
        {"Bob", kLeft + 688, kTop + 1563},          // payee on the check face
        {"One", kLeft + 688, kTop + 917},           // the amount in words
        {"PERIOD", kLeft + 188, kTop + 3333 + 42},  // first stub
        {"Deduction", kLeft + 4323, kTop + 3333 + 323},
        {"LOAN", kLeft + 4333, kTop + 3333 + 521},
        {"MESSAGES:", kLeft + 1479, kTop + 3333 + 2771},
        {"PERIOD", kLeft + 188, stub2 + 42},        // the second stub, below the gap
        {"LOAN", kLeft + 4333, stub2 + 521},
    };
    for (const Expect& e : expected) {
        const bool there = std::any_of(found.begin(), found.end(), [&](const Word& w) {
            return w.text == e.text && std::abs(w.x - e.x) <= 10 && std::abs(w.y - e.y) <= 10;
        });
        EXPECT_TRUE(there) << e.text << " at " << e.x << ", " << e.y;
    }
}

TEST_F(NairaLayout, FacesFollowTheEmployeeAndTheNetPay)
{
    employee(9, "Cal", "Cole", 1, 1);
    posted(9, "800.00");
    pay(9, "Cole Cal", 1);
    employee(10, "Dee", "Dunn");
    posted(10, "0.00");
    pay(10, "Dunn Dee");
    company([](SYSTEMS& sys) {
        sys.PRPRINTCHECKNUMBER = 0;
        sys.ADDRESS1 = "9 Granite Way";
        sys.Address2 = "";
        sys.CITY = "Denver";
        sys.STATE = "CO";
        sys.ZIP = "80202";
        sys.PHONE = "303-555-0100";
    });
    m.CHECKPASS = "Vouchers";
    m.VOUCHERCOMPANYADDRESS = 1;
    m.VOUCHERNUMBERPREFIX = "";
    m.pay[0].DD = 1;
    m.pay[2].DD = 1;
    const auto pages = print(PrintPRCkNigeria);
    ASSERT_EQ(pages.size(), 3u);   // Bob, Cal, Dee: paid by check, voucher, and a void check

    // Bob's paper check: no number on the face; the stubs keep it.
    EXPECT_FALSE(at(pages[0], kLeft + 6573, kTop + 552));
    EXPECT_EQ(at(pages[0], kLeft + 6104, kTop + 3333 + 42), "1001");   // a voucher pass: unpadded
    EXPECT_EQ(at(pages[0], kLeft + 5885 + 1800, kTop + 1198), "1,234.56");
    // Cal's voucher keeps its number and carries the company lines without a gap.
    const auto& voucher = pages[1];
    EXPECT_TRUE(has(voucher, "Non-Negotiable Direct Deposit Voucher For:"));
    EXPECT_TRUE(has(voucher, "**** Non-Negotiable ****"));
    EXPECT_EQ(at(voucher, kLeft + 6573, kTop + 552), "1002");
    EXPECT_EQ(at(voucher, kLeft, kTop), "Granite Ridge Builders");
    EXPECT_EQ(at(voucher, kLeft + 271, kTop + 198), "9 Granite Way");
    EXPECT_EQ(at(voucher, kLeft + 271, kTop + 333), "Denver, CO  80202");
    EXPECT_EQ(at(voucher, kLeft + 271, kTop + 469), "PHONE  303-555-0100");
    EXPECT_FALSE(at(voucher, kLeft + 271, kTop + 604));
    EXPECT_EQ(at(voucher, kLeft + 6167 + 1500, kTop + 1198), "$800.00");
    // Dee's net of nothing voids the check.
    EXPECT_TRUE(has(pages[2], "VOID**VOID**VOID**VOID**"));
    EXPECT_EQ(at(pages[2], kLeft + 6167 + 1500, kTop + 1198), "$0.00");
    EXPECT_FALSE(has(pages[2], "Non-Negotiable Direct Deposit Voucher For:"));
}

TEST_F(NairaLayout, TheCompanysOwnCurrencyDropsTheDollar)
{
    for (bool own : {false, true}) {
        company([own](SYSTEMS& sys) { sys.CurrencyFormat = own; });
        // Printed again each time: a stamped check is taken again in the same run.
        m.FIRSTCHECK = Decimal(1001);
        const auto pages = print(PrintPRCkNigeria);
        ASSERT_EQ(pages.size(), 1u);
        const std::string words = AmountToWords(testing::d("1234.56"), !own);
        EXPECT_TRUE(has(pages[0], words)) << words;
        EXPECT_EQ(words.ends_with(" Dollars"), !own);
        EXPECT_EQ(at(pages[0], kLeft + 6354 + 1635, kTop + 3333 + 583), "1,234.56");
    }
}

TEST_F(NairaLayout, AnEarlierJobsPdfIsNotCutIntoThisJobsChecks)
{
    m.APPDATAFOLDER = (c.folder() / "appdata").string();
    m.CHECKFORMAT = "9085(NGN)";
    // A laser job's PDF and print record of an earlier run of this clerk.
    const std::filesystem::path stale = toLocalPath(checkPdfName(s, "Paychecks.pdf"), s.currentFolder);
    ASSERT_FALSE(stale.empty());
    std::ofstream(stale) << "%PDF-1.4 stale";
    s.buffer<PRCPRINT>() = printRecord(8, "990", "P", "12.00", "Bob Baker");
    ASSERT_EQ(addPrintRecord(s), err::None);

    PRINTCHECKSERVER(s);
    EXPECT_EQ(printer->jobs.size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_FALSE(std::filesystem::exists(stale.parent_path() / "Paycheck #990.pdf"));
    removeCheckPdfs(s);
}

TEST_F(NairaLayout, PrintHeightMovesThePageDownAndKeepsOneCheckAPage)
{
    employee(9, "Cal", "Cole");
    posted(9, "10.00");
    pay(9, "Cole Cal");
    const int line = report::lineHeight(report::Font{"Arial", 10});
    for (auto [height, spaces] : {std::pair{"Normal", 1}, {"Lower", 2}, {"Lowest", 3}, {"Higher", 0}}) {
        m.PRINTHEIGHT = height;
        m.FIRSTCHECK = Decimal(1001);
        const auto pages = print(PrintPRCkNigeria);
        ASSERT_EQ(pages.size(), 2u) << height;
        EXPECT_TRUE(at(pages[1], kLeft + 688, kTop + spaces * line + 1563)) << height;
    }
}

} // namespace

} // namespace tespr
