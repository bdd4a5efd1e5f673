// The laser layout: the face each payee gets, the blank-stock check with its MICR line, the order of the
// bands for each family, the print height, the hidden check number, and the PDF with its log row.
#include <algorithm>

#include "tests/checks/layouts/LayoutFixture.h"

#include "platform/report/Report.h"
#include "checks/layouts/LaserLayout.h"
#include "checks/paychecks/Paychecks.h"
#include "platform/runtime/IniFile.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;
using report::PageMetafile;
using report::TextItem;

// Narrows the run to employee 2 on the Magnetic code, so a test that changes nothing prints one
// page. print() gives two views of a run: the returned pages are what the printer got, while words
// holds the text read back from the PDF, which is made even when a preview sends nothing to the
// printer.
struct LaserLayout : LayoutFixture {
    LaserLayout()
    {
        m.CHECKFORMAT = "Magnetic";
        only(2);
    }

    // The pay list holds this one employee.
    void only(std::uint16_t id)
    {
        // Rows the employee already has keep their values. If none is left, a row with nothing but
        // the number is added, so the layout has this payee to work on whatever list the base
        // fixture set up.
        m.pay.erase(std::remove_if(m.pay.begin(), m.pay.end(), [id](const PaycheckRow& r) { return r.EMPID != id; }),
                    m.pay.end());
        if (m.pay.empty()) {
            PaycheckRow row;
            row.EMPID = id;
            m.pay.push_back(row);
        }
    }

    // Stores dd in both flags: 1 is a deposit in full, 2 a pre-notification. The record is read by
    // its key first, so that put changes only these two fields of the employee. A failed ASSERT
    // leaves just this helper, and the calling test goes on.
    void directDeposit(std::uint16_t id, std::uint8_t dd)
    {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        ASSERT_EQ(get(e, PRE::KEYEMPLOYEEID), err::None);
        e.DirectDeposit = e.DirectDepositFullAmt = dd;
        ASSERT_EQ(put(e), err::None);
    }

    // The pages the printer got from one run of the layout over the pay list's print records.
    std::vector<PageMetafile> print()
    {
        // Cleared first, so that an empty list after the run means this run sent nothing to the
        // printer. Otherwise back() would hand out the pages of an earlier run.
        clerk.printer->jobs.clear();
        words = LayoutFixture::print(PrintPRLaser);
        return clerk.printer->jobs.empty() ? std::vector<PageMetafile>{} : clerk.printer->jobs.back().pages;
    }
    PRCPRINT first() { return records().at(0); }

    // Compares the whole text of an item, so a name inside a longer text does not count. The items
    // stay in the order of p.texts(), which callers rely on when they take the first date or the
    // distance between two stubs. Keep the page alive while using the pointers.
    static std::vector<const TextItem*> all(const PageMetafile& p, std::string_view text)
    {
        std::vector<const TextItem*> out;
        for (const TextItem* t : p.texts())
            if (t->text == text)
                out.push_back(t);
        return out;
    }
    static int yOf(const PageMetafile& p, std::string_view text)
    {
        const TextItem* t = p.findText(text);
        return t ? t->y : -1;
    }

    std::vector<PdfWord> words;   // the last job's PDF
};

const char* const kVoucher = "Non-Negotiable Direct Deposit Voucher For:";
const char* const kVoid = "VOID**VOID**VOID**VOID**";
const char* const kSignature = "AUTHORIZED SIGNATURE";

TEST_F(LaserLayout, BlankStockCheckCarriesCompanyBankAndMicrLine)
{
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    const PRCPRINT bob = first();
    const PageMetafile& p = pages[0];
    for (const std::string& text : {clip(m.CONAME), clip(m.COLINE1), clip(bob.BankLine1.view()), std::string("CHECK"),
                                    std::string("DATE"), std::string("AMOUNT"), std::string("PAY"), std::string("TO THE"),
                                    std::string("ORDER OF"), std::string(kSignature), clip(bob.FullName.view()),
                                    std::string("40 Pine Ave"), trim(format(bob.NetPayWTD, "@n$-19.2")),
                                    std::string("01/12/2026"), clip(bob.NetAmountInWords.view())})
        EXPECT_TRUE(p.findText(text)) << text;
    ASSERT_FALSE(clip(m.CONAME).empty());
    // The MICR line in the MICR face, where the blank stock's clear band is: on-us with the check number,
    // transit with the routing number, on-us with the account.
    EXPECT_EQ(clip(bob.MICRLine.view()), "C" + clip(bob.LongCheckNumber.view()) + "C A121000358A0012345678C");
    const TextItem* micr = p.findText(clip(bob.MICRLine.view()));
    ASSERT_TRUE(micr);
    EXPECT_EQ(micr->font.family, report::MicrFace);
    // The page starts one 10 point line below 344, the same offset the print height test finds for
    // the stored value 0. The check's offsets are added to this, so the MICR line is expected at
    // top + 2781.
    const int top = 344 + report::lineHeight(report::Font{"Arial", 10});
    EXPECT_EQ(micr->x, 250 + 1437);
    EXPECT_EQ(micr->y, top + 2781);
    // Read back from the PDF: the signature caption and the payee where the check face puts them.
    EXPECT_TRUE(textAt(words, 1, kSignature, 250 + 4979 + 2854 / 2 - report::textWidth({"Arial Narrow", 6}, kSignature) / 2,
                       top + 2208));
    EXPECT_TRUE(textAt(words, 1, "40 Pine Ave", 250 + 687, top + 1708));
    // The group prints its own large check number; the face's small one is hidden.
    const auto numbers = all(p, clip(bob.CheckNumber.view()));
    ASSERT_FALSE(numbers.empty());
    // The number also stands on the stubs, so finding it is not enough. The size tells the group's
    // own number apart: exactly one occurrence is in 20 point.
    EXPECT_EQ(std::count_if(numbers.begin(), numbers.end(), [](const TextItem* t) { return t->font.size == 20; }), 1);
    EXPECT_TRUE(p.findText(kVoid) == nullptr);
}

// The table shows which condition wins. A deposit in full gets the voucher even with a net of
// 0.00, unless paper checks are forced, when the same zero gives a void check. Mode 1 gives the
// signed face although the net is 0.00, and a pre-notification is still paid by check.
TEST_F(LaserLayout, FaceFollowsDirectDepositNetPayAndMode)
{
    struct Case {
        std::uint8_t directDeposit;   // 1 in full, 2 pre-notification
        const char* net;
        int mode;
        std::uint8_t force;
        const char* face;
    } cases[] = {
        {1, "750.25", 0, 0, kVoucher}, {1, "0.00", 0, 0, kVoucher},   {1, "0.00", 0, 1, kVoid},
        {0, "0.00", 0, 0, kVoid},      {0, "512.00", 0, 0, kSignature}, {0, "0.00", 1, 0, kSignature},
        {2, "400.00", 0, 0, kSignature},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.net) + " dd " + std::to_string(k.directDeposit) + " mode " + std::to_string(k.mode));
        if (k.directDeposit == 1)
            payByDirectDeposit(c, 2);
        // Done for each case, because the employee's record carries over from the one before: the
        // fourth case needs the flags back at 0 after three cases with 1.
        directDeposit(2, k.directDeposit);
        setNetPay(2, k.net);
        s.DECIMALVARIABLE = Decimal(k.mode);
        m.FORCEPAYCHECKS = k.force;
        const auto pages = print();
        ASSERT_EQ(pages.size(), 1u);
        // Looks for all three captions, so a case also fails when a second face is printed over
        // the right one.
        for (const char* face : {kVoucher, kVoid, kSignature})
            EXPECT_EQ(pages[0].findText(face) != nullptr, std::string(face) == k.face) << face;
    }
}

TEST_F(LaserLayout, FamiliesStackCheckAndStubsInTheirOrder)
{
    struct Case {
        const char* code;
        int stubsAbove;          // stubs printed above the check
        const char* stubMark;    // a caption only that stub has
        int stubHeight;
    } cases[] = {
        {"Magnetic", 0, "Withholding Taxes", 3083},  {"Magnetic-C", 1, "Withholding Taxes", 3083},
        {"Magnetic-B", 2, "Withholding Taxes", 3250}, {"MagneticMB", 2, "Rate Breakdown", 3250},
        {"9085M", 0, "Rate Breakdown", 3083},        {"9039L", 1, "Withholding Taxes", 3083},
        {"9000", 0, "Withholding Taxes", 3083},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        m.CHECKFORMAT = k.code;
        const auto pages = print();
        ASSERT_EQ(pages.size(), 1u);
        std::vector<int> stubs;
        // The caption stands once on each stub, so its y values tell where the stubs are. The
        // payee's street does the same for the check.
        for (const TextItem* t : all(pages[0], "Employee"))
            stubs.push_back(t->y);
        ASSERT_EQ(stubs.size(), 2u);
        ASSERT_EQ(all(pages[0], k.stubMark).size(), 2u);
        const int check = yOf(pages[0], "40 Pine Ave");
        EXPECT_EQ(std::count_if(stubs.begin(), stubs.end(), [&](int y) { return y < check; }), k.stubsAbove);
        // Two stubs and the separator between them.
        const auto marks = all(pages[0], k.stubMark);
        // Stubs that follow each other are one stub height and the 500 gap apart: 3083 + 500 =
        // 3583 for Magnetic, 3250 + 500 = 3750 for Magnetic-B. With one stub above the check, the
        // check's 3333 lies between them too: 3083 + 500 + 3333 = 6916 for Magnetic-C.
        EXPECT_EQ(marks[1]->y - marks[0]->y, k.stubHeight + 500 + (k.stubsAbove == 1 ? 3333 : 0));
    }
}

TEST_F(LaserLayout, The9209StockMovesDateNumberAndPayeeOnTheCheckOnTop)
{
    struct Case {
        const char* code;
        bool moved;
        const char* stubMark;
    } cases[] = {{"9085", false, "Withholding Taxes"}, {"9209", true, "Withholding Taxes"}, {"9209M", true, "Rate Breakdown"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.code);
        m.CHECKFORMAT = k.code;
        const auto pages = print();
        ASSERT_EQ(pages.size(), 1u);
        const auto dates = all(pages[0], "01/12/2026");
        ASSERT_FALSE(dates.empty());
        // The face's date is the first one on the page; 9209 puts it at the top right.
        EXPECT_EQ(dates[0]->x > 250 + 6854, k.moved);
        // The 9209 faces show the name as a text of its own twice, the plain 9085 face once. The
        // stubs add nothing to this count.
        EXPECT_EQ(all(pages[0], clip(first().FullName.view())).size(), k.moved ? 2u : 1u);
        EXPECT_EQ(pages[0].findText("40 Pine Ave")->x, 250 + (k.moved ? 1000 : 687));
        EXPECT_EQ(all(pages[0], k.stubMark).size(), 2u);
    }
}

TEST_F(LaserLayout, PrintHeightMovesThePageDownALineAtATime)
{
    const int line = report::lineHeight(report::Font{"Arial", 10});
    int higher = -1;
    // The stored value 1 has to come first, since its page is the zero line the others are
    // measured from. The stored order is not the printed order: 1 adds no line, 0 adds one, 2 adds
    // two and 3 adds three.
    for (auto [stored, lines] : {std::pair{1, 0}, {0, 1}, {2, 2}, {3, 3}}) {
        SCOPED_TRACE(stored);
        setSystem([v = stored](SYSTEMS& sys) { sys.LaserPrintHeight = std::uint8_t(v); });
        const auto pages = print();
        ASSERT_EQ(pages.size(), 1u);
        const int y = yOf(pages[0], kSignature);
        if (stored == 1)
            higher = y;
        EXPECT_EQ(y - higher, lines * line);
    }
}

// On 9085 the setting takes the face's number away, so the count falls from three to the two
// stubs. On Magnetic it stays at three, because the large number of the blank stock is printed
// whatever the setting says.
TEST_F(LaserLayout, CheckNumberSettingHidesOnlyThePlainFaceNumber)
{
    struct Case {
        const char* code;
        std::uint8_t printNumber;
        std::size_t shown;       // the two stubs and whatever the face shows
    } cases[] = {{"9085", 1, 3}, {"9085", 0, 2}, {"Magnetic", 1, 3}, {"Magnetic", 0, 3}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.code) + " " + std::to_string(k.printNumber));
        m.CHECKFORMAT = k.code;
        setSystem([&](SYSTEMS& sys) { sys.PRPRINTCHECKNUMBER = k.printNumber; });
        const auto pages = print();
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(all(pages[0], clip(first().CheckNumber.view())).size(), k.shown);
    }
}

TEST_F(LaserLayout, PreviewedChecksPrintOnlyWhenAskedAndMakeTheirPdfEither)
{
    m.PREVIEWCHECKS = 1;
    for (bool printIt : {false, true}) {
        SCOPED_TRACE(printIt);
        // The answer has to be waiting before print() runs, as the previewer asks during the run.
        // A refusal leaves the printer without pages, yet the PDF below still has its one page.
        clerk.ui.answerPreview(printIt);
        const auto pages = print();
        EXPECT_EQ(pages.size(), printIt ? 1u : 0u);
        EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 1);
    }
    // The size check keeps back() off an empty log; a short log then fails the comparison instead.
    EXPECT_EQ(clerk.ui.log.size() >= 2 ? clerk.ui.log.back() : std::string(), "preview Checks 01-12-2026 (1 pages)");
    // A preview run's checks are never printed from the previewer.
    m.DISABLEPRINTFROMPREVIEW = 1;
    clerk.ui.answerPreview(true);
    EXPECT_TRUE(print().empty());
}

TEST_F(LaserLayout, ChecksPrintEvenWhenNoReportDefinitionIsLeft)
{
    // Another clerk's job removed the placeholder this job was to print on.
    ASSERT_EQ(emptyFile<PRLIMITS>(s), err::None);
    EXPECT_EQ(print().size(), 1u);
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 1);
}

TEST_F(LaserLayout, EachRunWritesItsPdfAndLogsIt)
{
    auto log = [&] {
        std::vector<std::string> rows;
        for (auto& r : walk<USERLOG>(s, USL::KEYRECORDID)) {
            EXPECT_EQ(clip(r.Area.view()), "Print Paychecks PDF Creation");
            rows.push_back(clip(r.Activity.view()));
        }
        return rows;
    };
    payByDirectDeposit(c, 1);
    m.pay.clear();
    // Employee 1 is on direct deposit and 2 and 3 are not, so the same list gives two pages in the
    // Checks pass and one in the Vouchers pass.
    for (std::uint16_t id : {1, 2, 3}) {
        PaycheckRow row;
        row.EMPID = id;
        row.DD = id == 1;
        m.pay.push_back(row);
    }
    m.CHECKPASS = "Checks";
    print();
    EXPECT_EQ(s.PDFFILENAME, m.APPDATAFOLDER + "\\Norvane\\Paychecks.pdf");
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 2);
    EXPECT_EQ(s.GLOBALRESPONSE, 1);

    m.CHECKPASS = "Vouchers";
    print();
    EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 1);

    // Nothing to print: the earlier file goes and no new one is made.
    m.CHECKPASS = "Checks";
    m.pay.clear();
    EXPECT_TRUE(print().empty());
    EXPECT_FALSE(fs::exists(file("Paychecks.pdf")));
    // One row for each run, in record order. The last run had no pay rows and is still logged,
    // with GotIn=0 and CPCSPDFByPass=1 to tell "nothing to make" from a failure.
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Type=Paychecks GotIn=1 Success=1 Errorcode=0 LocalResponse=1 PDFMe=1 CPCSPDFByPass=0",
                         "Type=Vouchers GotIn=1 Success=1 Errorcode=0 LocalResponse=1 PDFMe=1 CPCSPDFByPass=0",
                         "Type=Paychecks GotIn=0 Success=0 Errorcode=0 LocalResponse=1 PDFMe=1 CPCSPDFByPass=1"}));
}

TEST_F(LaserLayout, APdfThatCannotBeWrittenIsToldAndLogged)
{
    // Something in the way of the job's PDF that the run cannot remove.
    fs::create_directories(fs::path(file("Paychecks.pdf")) / "held");
    clerk.ui.expectMessage("PDF Not Created",
                           "The PDF file of these checks could not be written:|" + file("Paychecks.pdf") +
                               "||The checks were printed, but they will not be filed or e-mailed as PDF files.");
    EXPECT_EQ(print().size(), 1u);
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    clerk.ui.done();
    Alias<USERLOG> row(s);
    setStored(On<USERLOG>(row));
    ASSERT_EQ(next(row), err::None);
    // GotIn=1 with Success=0 marks a PDF that was tried and failed. The bypass flag stays 0,
    // unlike in a run that had nothing to print.
    EXPECT_EQ(clip(row.Activity.view()),
              "Type=Paychecks GotIn=1 Success=0 Errorcode=5 LocalResponse=1 PDFMe=1 CPCSPDFByPass=0");
}

TEST_F(LaserLayout, InstallationSettingsAndTheCompanysCurrencyChangeTheBlankStockCheck)
{
    m.CHECKFORMAT = "MagneticMC";
    afterBuild(s, [](PRCPRINT& r) {
        r.RateDefinition1 = "Regular";
        r.Rate1 = Decimal(std::string_view("31.25"));
    });
    // Finds the second signature line by its ends alone, x from 5229 to 8073 (250 + 4979, then
    // 2844 more), since a line has no text to search for.
    auto secondLine = [](const PageMetafile& p) {
        for (const report::PageItem& item : p.items)
            if (auto* l = std::get_if<report::LineItem>(&item); l && l->x1 == 250 + 4979 && l->x2 == 250 + 4979 + 2844)
                return true;
        return false;
    };
    // As shipped: one signature line, the "Type" column, dollar amounts.
    auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_FALSE(secondLine(pages[0]));
    EXPECT_TRUE(pages[0].findText("Type"));
    EXPECT_TRUE(pages[0].findText("31.25"));
    EXPECT_TRUE(pages[0].findText(trim(format(first().NetPayWTD, "@n$-19.2"))));

    // Written only after the first print, so the second one also shows that the layout picks up
    // changed settings within the same session.
    IniFile ini(c.folder() / "ZWSetup.ini");
    ini.write("Site Options", "SecondSignatureLine", "1");
    ini.write("Site Options", "JobRateTypeLabel", "1");
    setSystem([](SYSTEMS& sys) { sys.CurrencyFormat = 1; });
    // Set before the run to show that printing clears the e-mail switch; it is expected back at 0
    // below.
    s.EMAILME = 1;
    pages = print();
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(secondLine(pages[0]));
    EXPECT_TRUE(pages[0].findText("Job"));
    EXPECT_FALSE(pages[0].findText("Type"));
    // The company's currency: no dollar sign on the amount, three places on the rates.
    EXPECT_TRUE(pages[0].findText(trim(format(first().NetPayWTD, "@n19.2"))));
    EXPECT_FALSE(pages[0].findText(trim(format(first().NetPayWTD, "@n$-19.2"))));
    EXPECT_TRUE(pages[0].findText("31.250"));
    EXPECT_EQ(s.EMAILME, 0);
}

TEST_F(LaserLayout, DailyDetailStubShowsThePayeesDaysAsTheSecondStub)
{
    m.CHECKFORMAT = "9085";
    IniFile(c.folder() / "ZWSetup.ini").write("Norvane Tessaro", "StubDistributionLines", "1");
    const auto pages = print();
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_FALSE(m.stubDistribution.empty());
    const PageMetafile& p = pages[0];
    EXPECT_TRUE(p.findText("Location Worked"));
    // The first stub is the standard one, the second the days of the payee.
    EXPECT_EQ(all(p, "Employee").size(), 1u);
    const StubDistributionLine& day = m.stubDistribution.front();
    ASSERT_EQ(day.EMPLOYEEID, 2);
    const char* names[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    const TextItem* name = p.findText(names[day.DATE.weekday()]);
    ASSERT_TRUE(name);
    // The second stub starts under the check (3333), the first stub (3083) and the gap (500): 344
    // + 6916 = 7260 plus the one line of print height.
    const int detailTop = 344 + report::lineHeight(report::Font{"Arial", 10}) + 3333 + 3083 + 500;
    EXPECT_EQ(name->x, 250 + 490);
    EXPECT_EQ(name->y, detailTop + 594);
    // The stub shows month and day only, so the year is cut from the mm/dd/yyyy text: "01/04/2026"
    // becomes "01/04".
    EXPECT_TRUE(p.findText(format(day.DATE, "@d02").substr(0, 5)));
    EXPECT_TRUE(p.findText(clip(day.DISTRIBUTION)));
}

TEST(LaserDetailStub, RowsAreThePayeesFirstFifteenLinesInQueueOrder)
{
    std::vector<StubDistributionLine> lines;
    const Date sunday = Date::fromYmd(2026, 1, 4);
    // Twenty lines of payee 9 alternate with twenty of payee 4. Row 14 must therefore be the
    // payee's own fifteenth line, "Job 14" with 200 + 14 = 214, and not the fifteenth of the
    // queue; the payee's last five lines do not fit.
    for (int i = 0; i < 20; ++i) {
        lines.push_back({.EMPLOYEEID = 9, .DISTRIBUTION = "Job " + std::to_string(i), .DATE = sunday + i,
                         .REGHOURS = Decimal(8), .AMOUNT = Decimal(200 + i)});
        lines.push_back({.EMPLOYEEID = 4, .DISTRIBUTION = "Other " + std::to_string(i), .DATE = sunday});
    }
    LaserPageValues v;
    // The same v is filled twice on purpose: rows left from payee 9 would show up in the second
    // fill for payee 5.
    fillDetailStub(v, lines, 9);
    EXPECT_EQ(v.detail[0].day, "Sun");
    EXPECT_EQ(v.detail[0].date, "01/04");
    EXPECT_EQ(v.detail[1].day, "Mon");
    EXPECT_EQ(v.detail[14].location, "Job 14");
    EXPECT_EQ(v.detail[14].amount, Decimal(214));
    // Someone without lines gets fifteen blank rows, whatever the last payee left.
    fillDetailStub(v, lines, 5);
    for (const DetailStubRow& row : v.detail) {
        EXPECT_EQ(row.day, "");
        EXPECT_EQ(row.location, "");
        EXPECT_TRUE(row.amount.isZero());
    }
}

} // namespace

} // namespace tespr
