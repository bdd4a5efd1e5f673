// The laser layout: the face each payee gets, the blank-stock check with its MICR line, the order of the
// bands for each family, the print height, the hidden check number, and the PDF with its log row.
#include "tests/checks/paychecks/PrintCheckServerFixture.h"

#include "platform/report/Report.h"
#include "suite/tesdata/USERLOG.h"

namespace tespr {

namespace {

namespace fs = std::filesystem;
using report::PageMetafile;
using report::TextItem;

struct LaserLayout : PrintCheckServerFixture {
    LaserLayout()
    {
        c.add(PRLIMITS{.LimitID = 4});
        s.REPORTFILTER = "4";
        m.CHECKPASS = "All";
        m.CONAME = "SIERRA BUILDERS";
        m.COLINE1 = "1 LAKE RD";
    }

    void setSystem(std::function<void(SYSTEMS&)> change)
    {
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        change(sys);
        ASSERT_EQ(put(sys), err::None);
    }

    // The pages the printer got from one run of the layout over these records.
    std::vector<PageMetafile> print(std::vector<PRCPRINT> recs)
    {
        records[m.CHECKPASS] = std::move(recs);
        printer->jobs.clear();
        PrintPRLaser(s);
        return printer->jobs.empty() ? std::vector<PageMetafile>{} : printer->jobs.back().pages;
    }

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
};

const char* const kVoucher = "Non-Negotiable Direct Deposit Voucher For:";
const char* const kVoid = "VOID**VOID**VOID**VOID**";
const char* const kSignature = "AUTHORIZED SIGNATURE";

TEST_F(LaserLayout, BlankStockCheckCarriesCompanyBankAndMicrLine)
{
    const auto pages = print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")});
    ASSERT_EQ(pages.size(), 1u);
    const PageMetafile& p = pages[0];
    for (const char* text : {"SIERRA BUILDERS", "1 LAKE RD", "FIRST BANK OF RENO", "CHECK", "DATE", "AMOUNT", "PAY",
                             "TO THE", "ORDER OF", kSignature, "Bob Diaz", "12 Main St", "$512.00", "01/17/2025",
                             "Seven Hundred Fifty and 25/100 Dollars"})
        EXPECT_TRUE(p.findText(text)) << text;
    // The MICR line in the MICR face, where the blank stock's clear band is: on-us with the check number,
    // transit with the routing number, on-us with the account.
    const TextItem* micr = p.findText("C001002C A121000358A 123456789C");
    ASSERT_TRUE(micr);
    EXPECT_EQ(micr->font.family, report::MicrFace);
    EXPECT_EQ(micr->x, 250 + 1437);
    EXPECT_EQ(micr->y, 344 + report::lineHeight(report::Font{"Arial", 10}) + 2781);
    // The group prints its own large check number; the face's small one is hidden.
    const auto numbers = all(p, "1002");
    ASSERT_FALSE(numbers.empty());
    EXPECT_EQ(std::count_if(numbers.begin(), numbers.end(), [](const TextItem* t) { return t->font.size == 20; }), 1);
    EXPECT_TRUE(p.findText(kVoid) == nullptr);
}

TEST_F(LaserLayout, FaceFollowsDirectDepositNetPayAndMode)
{
    employee(10, "Dee", "Ray", "", "", 2);   // pre-notification: a paper check
    struct Case {
        std::uint16_t employee;
        const char* net;
        int mode;
        std::uint8_t force;
        const char* face;
    } cases[] = {
        {7, "750.25", 0, 0, kVoucher}, {7, "0.00", 0, 0, kVoucher}, {7, "0.00", 0, 1, kVoid},
        {8, "0.00", 0, 0, kVoid},      {8, "-5.00", 0, 0, kVoid},   {8, "512.00", 0, 0, kSignature},
        {8, "0.00", 1, 0, kSignature}, {7, "750.25", 3, 0, kSignature}, {10, "400.00", 0, 0, kSignature},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.employee) + " " + k.net + " mode " + std::to_string(k.mode));
        s.DECIMALVARIABLE = Decimal(k.mode);
        m.FORCEPAYCHECKS = k.force;
        const auto pages = print({printRecord(k.employee, "1002", "P", k.net, "Payee")});
        ASSERT_EQ(pages.size(), 1u);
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
        const auto pages = print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")});
        ASSERT_EQ(pages.size(), 1u);
        std::vector<int> stubs;
        for (const TextItem* t : all(pages[0], "Employee"))
            stubs.push_back(t->y);
        ASSERT_EQ(stubs.size(), 2u);
        ASSERT_EQ(all(pages[0], k.stubMark).size(), 2u);
        const int check = yOf(pages[0], "Bob Diaz");
        EXPECT_EQ(std::count_if(stubs.begin(), stubs.end(), [&](int y) { return y < check; }), k.stubsAbove);
        // Two stubs and the separator between them.
        const auto marks = all(pages[0], k.stubMark);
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
        const auto pages = print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")});
        ASSERT_EQ(pages.size(), 1u);
        const auto dates = all(pages[0], "01/17/2025");
        ASSERT_FALSE(dates.empty());
        // The face's date is the first one on the page; 9209 puts it at the top right.
        EXPECT_EQ(dates[0]->x > 250 + 6854, k.moved);
        EXPECT_EQ(all(pages[0], "Bob Diaz").size(), k.moved ? 2u : 1u);
        EXPECT_EQ(pages[0].findText("12 Main St")->x, 250 + (k.moved ? 1000 : 687));
        EXPECT_EQ(all(pages[0], k.stubMark).size(), 2u);
    }
}

TEST_F(LaserLayout, PrintHeightMovesThePageDownALineAtATime)
{
    const int line = report::lineHeight(report::Font{"Arial", 10});
    int higher = -1;
    for (auto [stored, lines] : {std::pair{1, 0}, {0, 1}, {2, 2}, {3, 3}}) {
        SCOPED_TRACE(stored);
        setSystem([v = stored](SYSTEMS& sys) { sys.LaserPrintHeight = std::uint8_t(v); });
        const auto pages = print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")});
        ASSERT_EQ(pages.size(), 1u);
        const int y = yOf(pages[0], kSignature);
        if (stored == 1)
            higher = y;
        EXPECT_EQ(y - higher, lines * line);
    }
}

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
        const auto pages = print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")});
        ASSERT_EQ(pages.size(), 1u);
        EXPECT_EQ(all(pages[0], "1002").size(), k.shown);
    }
}

TEST_F(LaserLayout, PreviewedChecksPrintOnlyWhenAskedAndMakeTheirPdfEither)
{
    m.PREVIEWCHECKS = 1;
    for (bool printIt : {false, true}) {
        SCOPED_TRACE(printIt);
        ui.answerPreview(printIt);
        const auto pages = print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")});
        EXPECT_EQ(pages.size(), printIt ? 1u : 0u);
        EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 1);
    }
    EXPECT_EQ(ui.log.size() >= 2 ? ui.log.back() : std::string(), "preview PrintPRLaser (1 pages)");
    // A preview run's checks are never printed from the previewer.
    m.DISABLEPRINTFROMPREVIEW = 1;
    ui.answerPreview(true);
    EXPECT_TRUE(print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")}).empty());
}

TEST_F(LaserLayout, ChecksPrintEvenWhenNoReportDefinitionIsLeft)
{
    // Another clerk's job removed the placeholder this job was to print on.
    ASSERT_EQ(emptyFile<PRLIMITS>(s), err::None);
    EXPECT_EQ(print({printRecord(8, "1002", "P", "512.00", "Bob Diaz")}).size(), 1u);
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
    print({printRecord(8, "1002", "P", "512.00", "Bob Diaz"), printRecord(9, "1003", "P", "300.00", "Cal Fox")});
    EXPECT_EQ(s.PDFFILENAME, m.APPDATAFOLDER + "\\Norvane\\Paychecks.pdf");
    EXPECT_EQ(pdfPages(file("Paychecks.pdf")), 2);
    std::filesystem::copy_file(file("Paychecks.pdf"), "/tmp/pd-sample.pdf", std::filesystem::copy_options::overwrite_existing);
    EXPECT_EQ(s.GLOBALRESPONSE, 1);

    m.CHECKPASS = "Vouchers";
    print({printRecord(7, "DD12", "D", "750.25", "Ann Lee")});
    EXPECT_EQ(pdfPages(file("Vouchers.pdf")), 1);

    // Nothing to print: the earlier file goes and no new one is made.
    m.CHECKPASS = "Checks";
    EXPECT_TRUE(print({}).empty());
    EXPECT_FALSE(fs::exists(file("Paychecks.pdf")));
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Type=Paychecks GotIn=1 Success=1 Errorcode=0 LocalResponse=1 PDFMe=1 CPCSPDFByPass=0",
                         "Type=Vouchers GotIn=1 Success=1 Errorcode=0 LocalResponse=1 PDFMe=1 CPCSPDFByPass=0",
                         "Type=Paychecks GotIn=0 Success=0 Errorcode=0 LocalResponse=1 PDFMe=1 CPCSPDFByPass=1"}));
}

} // namespace

} // namespace tespr
