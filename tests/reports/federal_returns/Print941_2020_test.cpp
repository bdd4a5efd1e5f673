// Form 941 (2020 layout) printed from figures: every value stands inside its box of the form (the PDF read
// back with pdftotext -bbox against the boxes of FormBoxes.h), Schedule B only for a semiweekly depositor
// with liabilities, line 16's boxes by the deposit schedule, the designee's boxes, the year in the title
// and the voucher, and the voucher alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/federal_returns/Form941.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/federal_returns/Form941Fields.h"
#include "tests/reports/federal_returns/FormBoxes.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;
namespace forms = testing::forms;

// A return with a value in every printed field, each told apart.
FederalReturnFigures everyField()
{
    FederalReturnFigures f;
    forms::fillEvery941Field(
        f, 2, 2021,
        {&f.Mod941_2,   &f.Mod941_3,    &f.Mod941_5a1,   &f.Mod941_5a2,  &f.Mod941_5ai1, &f.Mod941_5ai2,
         &f.Mod941_5aii1, &f.Mod941_5aii2, &f.Mod941_5b1, &f.Mod941_5b2, &f.Mod941_5c1,  &f.Mod941_5c2,
         &f.Mod941_5d1, &f.Mod941_5d2,  &f.Mod941_5e,    &f.Mod941_5f,   &f.Mod941_6,    &f.Mod941_8,
         &f.Mod941_9,   &f.Mod941_10,   &f.Mod941_11a,   &f.Mod941_11b,  &f.Mod941_11c,  &f.Mod941_11d,
         &f.Mod941_12,  &f.Mod941_13a,  &f.Mod941_13b,   &f.Mod941_13c,  &f.Mod941_13d,  &f.Mod941_13e,
         &f.Mod941_13f, &f.Mod941_13g,  &f.Mod941_14,    &f.Mod941_15,   &f.Mod941_19,   &f.Mod941_20,
         &f.Mod941_21,  &f.Mod941_22,   &f.Mod941_23,    &f.Mod941_24,   &f.Mod941_25},
        Date::fromYmd(2021, 6, 25), Date::fromYmd(2021, 7, 20));
    f.days[0][1].amount = Decimal("101.01");
    f.days[1][15].amount = Decimal("2202.02");
    f.days[2][31].amount = Decimal("-3.03");
    f.days[2][30].amount = Decimal("303.30");
    f.ModATotal = Decimal("101.01");
    f.ModBTotal = Decimal("2202.02");
    f.ModCTotal = Decimal("300.27");
    f.ModABCTotal = Decimal("2603.30");
    return f;
}

struct PrintForm941 : ::testing::Test {
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    PrintForm941()
    {
        s.setUi(ui);
        report::setPrinter(s, printer);
        c.add(SYSTEMS{});
        c.add(PRLIMITS{});
        definitionPrinting(s).PRINTPREVIEW = 0;   // straight to the printer; the test makes the PDF of its pages
    }

    // The pages the printer got, as one PDF.
    std::string print(FederalReturnFigures& f)
    {
        printer->jobs.clear();
        Print941_2020(s, f);
        EXPECT_EQ(printer->jobs.size(), 1u);
        if (printer->jobs.empty())
            return {};
        const std::string pdf = uniqueTempFile("form941", ".pdf").string();
        EXPECT_TRUE(report::writePdf(printer->jobs[0].pages, pdf));
        files.push_back(pdf);
        return pdf;
    }
    ~PrintForm941() override
    {
        for (auto& f : files)
            fs::remove(f);
    }
    std::vector<std::string> files;

    // The words of a page standing inside a box, joined by blanks, in reading order.
    static std::string inBox(const std::vector<forms::Word>& words, int page, const forms::Box& b)
    {
        std::string text;
        for (const auto& w : words)
            if (w.page == page && b.holds(w.left, w.top, w.right, w.bottom))
                text += (text.empty() ? "" : " ") + w.text;
        return text;
    }
    // The words whose middle falls inside the box, whether or not they fit it.
    static std::string touching(const std::vector<forms::Word>& words, int page, const forms::Box& b)
    {
        std::string text;
        for (const auto& w : words) {
            const double x = (w.left + w.right) / 2, y = (w.top + w.bottom) / 2;
            if (w.page == page && x >= b.x && x <= b.x + b.width && y >= b.y && y <= b.y + b.height)
                text += (text.empty() ? "" : " ") + w.text;
        }
        return text;
    }
};

TEST_F(PrintForm941, EveryValueStandsInsideItsBox)
{
    FederalReturnFigures f = everyField();
    const std::string pdf = print(f);
    ASSERT_EQ(forms::pdfPageCount(pdf), 6);   // pages 1 to 4, Schedule B, the voucher
    const auto words = forms::pdfWords(pdf);

    const FederalReturnFigures given = everyField();
    auto amount = [](const Decimal& d) {
        return trim(format(d, "@n-15.2b"));
    };
    std::map<std::string, std::string> page1{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?MODTRADENAME", "TB Framing"}, {"?MODADDRESS", "100 Main St"},
        {"?MODADDRESS2", "Suite 4"}, {"?MODCITY", "Salem"}, {"?MODSTATE", "OR"}, {"?MODZIP", "97301"},
        {"?Q1CHECK", ""}, {"?Q2CHECK", "X"}, {"?Q3CHECK", ""}, {"?Q4CHECK", ""}, {"?MOD941_1", "17"},
        {"?MOD941_4", "X"}, {"?MOD941_7", "-0.37"},
    };
    const char* digits = "931234567";
    for (int i = 0; i < 9; ++i)
        page1["?TAXID" + std::to_string(i + 1)] = std::string(1, digits[i]);
    const std::pair<const char*, const Amount*> amounts1[] = {
        {"?MOD941_2", &given.Mod941_2},     {"?MOD941_3", &given.Mod941_3},       {"?MOD941_5A1", &given.Mod941_5a1},
        {"?MOD941_5A2", &given.Mod941_5a2}, {"?MOD941_5AI1", &given.Mod941_5ai1}, {"?MOD941_5AI2", &given.Mod941_5ai2},
        {"?MOD941_5AII1", &given.Mod941_5aii1}, {"?MOD941_5AII2", &given.Mod941_5aii2}, {"?MOD941_5B1", &given.Mod941_5b1},
        {"?MOD941_5B2", &given.Mod941_5b2}, {"?MOD941_5C1", &given.Mod941_5c1},   {"?MOD941_5C2", &given.Mod941_5c2},
        {"?MOD941_5D1", &given.Mod941_5d1}, {"?MOD941_5D2", &given.Mod941_5d2},   {"?MOD941_5E", &given.Mod941_5e},
        {"?MOD941_5F", &given.Mod941_5f},   {"?MOD941_6", &given.Mod941_6},       {"?MOD941_8", &given.Mod941_8},
        {"?MOD941_9", &given.Mod941_9},     {"?MOD941_10", &given.Mod941_10},     {"?MOD941_11A", &given.Mod941_11a},
        {"?MOD941_11B", &given.Mod941_11b}, {"?MOD941_11C", &given.Mod941_11c},
    };
    for (auto [name, v] : amounts1)
        page1[name] = amount(*v);
    std::map<std::string, std::string> page2{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?MODEMPLOYERID", "93-1234567"}, {"?MOD941_15APPLY", "X"},
        {"?MOD941_15REFUND", ""}, {"?SEMIWEEKLY", "X"}, {"?MONTHLY", ""}, {"?LESSTHAN2500", ""},
        {"?MOD941_16_1", ""}, {"?MOD941_16T", ""},
    };
    const std::pair<const char*, const Amount*> amounts2[] = {
        {"?MOD941_11D", &given.Mod941_11d}, {"?MOD941_12", &given.Mod941_12},   {"?MOD941_13A", &given.Mod941_13a},
        {"?MOD941_13B", &given.Mod941_13b}, {"?MOD941_13C", &given.Mod941_13c}, {"?MOD941_13D", &given.Mod941_13d},
        {"?MOD941_13E", &given.Mod941_13e}, {"?MOD941_13F", &given.Mod941_13f}, {"?MOD941_13G", &given.Mod941_13g},
        {"?MOD941_14", &given.Mod941_14},   {"?MOD941_15", &given.Mod941_15},
    };
    for (auto [name, v] : amounts2)
        page2[name] = amount(*v);
    std::map<std::string, std::string> page3{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?MODEMPLOYERID", "93-1234567"}, {"?MODNOMORERETURNS", "X"},
        {"?MODFINALWAGEDATE", "6/25/21"}, {"?MODSEASONALEMPLOYER", "X"}, {"?THIRDPARTYYES", "X"},
        {"?DESIGNEENAME", "Ann Lee"}, {"?DESIGNEEPHONE", "503-555-0100"}, {"?DESIGNEENO", ""},
        {"?DP1", "4"}, {"?DP2", "8"}, {"?DP3", "2"}, {"?DP4", "1"}, {"?DP5", "3"},
        {"?PRINTEDNAMETITLE", "Grace Hale"}, {"?SIGNERTITLE", "Owner"}, {"?DATESIGNED", "7/20/21"},
        {"?SIGNERPHONE", "503-555-0199"},
    };
    const Amount* lines19[] = {&given.Mod941_19, &given.Mod941_20, &given.Mod941_21, &given.Mod941_22,
                               &given.Mod941_23, &given.Mod941_24, &given.Mod941_25};
    for (int line = 19; line <= 25; ++line)
        page3["?MOD941_" + std::to_string(line)] = amount(*lines19[line - 19]);
    std::map<std::string, std::string> scheduleB{
        {"?MODCOMPANYNAME", "Tessaro Builders"}, {"?YEAR1", "2"}, {"?YEAR2", "0"}, {"?YEAR3", "2"}, {"?YEAR4", "1"},
        {"?Q2CHECK", "X"}, {"?Q1CHECK", ""}, {"?A1", "101.01"}, {"?A2", ""}, {"?B15", "2,202.02"},
        {"?C30", "303.30"}, {"?C31", "-3.03"}, {"?C1", ""}, {"?MODATOTAL", "101.01"}, {"?MODBTOTAL", "2,202.02"},
        {"?MODCTOTAL", "300.27"}, {"?MODABCTOTAL", "2,603.30"},
    };
    for (int i = 0; i < 9; ++i)
        scheduleB["?TAXID" + std::to_string(i + 1)] = std::string(1, digits[i]);

    const std::pair<int, std::pair<const char*, const std::map<std::string, std::string>*>> pages[] = {
        {1, {"PAGE1", &page1}}, {2, {"PAGE2", &page2}}, {3, {"PAGE3", &page3}}, {5, {"SCHEDULEB", &scheduleB}}};
    for (const auto& [page, band] : pages)
        for (const auto& [field, expected] : *band.second) {
            const forms::Box& box = forms::form941Boxes(band.first).at(field);
            EXPECT_EQ(touching(words, page, box), expected) << band.first << " " << field;
            EXPECT_EQ(inBox(words, page, box), expected) << band.first << " " << field << " runs out of its box";
        }
    EXPECT_EQ(inBox(words, 6, forms::form941Boxes("VOUCHER").at("?MODYEAR")), "2021");

    // The year in the title, the quarter heading and the voucher's tax periods.
    std::string page1Text, voucherText;
    for (const auto& w : words) {
        if (w.page == 1)
            page1Text += w.text + " ";
        if (w.page == 6)
            voucherText += w.text + " ";
    }
    EXPECT_NE(page1Text.find("941 for 2021:"), std::string::npos);
    EXPECT_NE(page1Text.find("Report for this Quarter of 2021"), std::string::npos);
    EXPECT_NE(voucherText.find("1st Quarter 2021,"), std::string::npos);
    EXPECT_NE(voucherText.find("4th Quarter 2021,"), std::string::npos);
    EXPECT_EQ(voucherText.find("????"), std::string::npos);
}

TEST_F(PrintForm941, TheDepositScheduleChoosesLine16AndScheduleB)
{
    const struct {
        char schedule;
        const char* scheduleBTotal;
        int pages;
        const char* marked;       // the line 16 box marked
        const char* month1;       // what month 1 prints
    } cases[] = {
        // The print shows what the figures hold: the setup empties a semiweekly return's months before it.
        {'S', "2603.30", 6, "?SEMIWEEKLY", "500.00"},
        {'S', "0", 5, "?SEMIWEEKLY", "500.00"},
        {'M', "2603.30", 5, "?MONTHLY", "500.00"},
        {'L', "2603.30", 5, "?LESSTHAN2500", ""},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(1, k.schedule) + " with Schedule B total " + k.scheduleBTotal);
        FederalReturnFigures f = everyField();
        f.DepositSchedule = k.schedule;
        f.ModABCTotal = Decimal(k.scheduleBTotal);
        f.Mod941_16_1 = Decimal(500);
        f.Mod941_16T = Decimal(500);
        const std::string pdf = print(f);
        EXPECT_EQ(forms::pdfPageCount(pdf), k.pages);
        const auto words = forms::pdfWords(pdf);
        for (const char* box : {"?SEMIWEEKLY", "?MONTHLY", "?LESSTHAN2500"})
            EXPECT_EQ(touching(words, 2, forms::form941Boxes("PAGE2").at(box)), std::string(box) == k.marked ? "X" : "")
                << box;
        EXPECT_EQ(touching(words, 2, forms::form941Boxes("PAGE2").at("?MOD941_16_1")), k.month1);
        // Line 16's months less than $2,500 are no liabilities of the return: the setup shows them at 0.
        EXPECT_EQ(f.Mod941_16_1, k.schedule == 'L' ? Decimal(0) : Decimal(500));
        EXPECT_EQ(f.Mod941_16T, k.schedule == 'L' ? Decimal(0) : Decimal(500));
    }
}

TEST_F(PrintForm941, WithoutADesigneeItsBoxesAreClearedAndNoIsMarked)
{
    FederalReturnFigures f = everyField();
    f.ThirdPartyYes = "";
    f.Mod941_4 = "Y";   // anything but X prints an empty box
    f.Mod941_1 = 0;
    f.Mod941_2 = Decimal("-12.50");
    f.Mod941_3 = 0;
    f.DesigneePIN = "12";
    const auto words = forms::pdfWords(print(f));
    const auto& p3 = forms::form941Boxes("PAGE3");
    EXPECT_EQ(touching(words, 3, p3.at("?DESIGNEENO")), "X");
    EXPECT_EQ(touching(words, 3, p3.at("?THIRDPARTYYES")), "");
    EXPECT_EQ(touching(words, 3, p3.at("?DESIGNEENAME")), "");
    EXPECT_EQ(touching(words, 3, p3.at("?DP1")), "");
    EXPECT_EQ(f.DesigneeName, "");
    EXPECT_EQ(f.DesigneePIN, "");
    const auto& p1 = forms::form941Boxes("PAGE1");
    EXPECT_EQ(touching(words, 1, p1.at("?MOD941_4")), "");
    EXPECT_EQ(f.Mod941_4, "");
    EXPECT_EQ(touching(words, 1, p1.at("?MOD941_1")), "");
    EXPECT_EQ(touching(words, 1, p1.at("?MOD941_2")), "-12.50");
    EXPECT_EQ(touching(words, 1, p1.at("?MOD941_3")), "");

    // A short PIN leaves the last boxes empty.
    FederalReturnFigures g = everyField();
    g.DesigneePIN = "12";
    const auto short_ = forms::pdfWords(print(g));
    EXPECT_EQ(touching(short_, 3, p3.at("?DP2")), "2");
    EXPECT_EQ(touching(short_, 3, p3.at("?DP3")), "");
}

TEST_F(PrintForm941, TheVoucherAloneIsOnePageWithTheYear)
{
    FederalReturnFigures f = everyField();
    s.REPORTFILTER = "VoucherOnly";
    const std::string pdf = print(f);
    EXPECT_EQ(forms::pdfPageCount(pdf), 1);
    EXPECT_EQ(s.REPORTFILTER, "");
    EXPECT_EQ(fs::path(s.PDFFILENAME).filename(), "Form 941-V.pdf");
    const auto words = forms::pdfWords(pdf);
    EXPECT_EQ(inBox(words, 1, forms::form941Boxes("VOUCHER").at("?MODYEAR")), "2021");
}

} // namespace
} // namespace tespr
