// Form 940 on paper: each value stands inside its box of the form (read back from the PDF with its word
// positions), the EIN and PIN split into their boxes, the choices turned into marks, Schedule A only when
// line 1b or 2 asks for it, the voucher always; the blank 940-EZ; the chooser; the form printed once
// whatever the walk of the saved report definitions met.
#include "reports/federal_returns/Form940Figures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "platform/report/Report.h"
#include "suite/tesdata/PRLIMITS.h"
#include "tests/reports/federal_returns/FormBoxes.h"
#include "tests/support/PostedClerk.h"

namespace tespr {
namespace {

using FormBox = testing::forms::Box;
using Words = std::vector<testing::forms::Word>;

struct BoxReading {
    std::string text;     // the words whose middle lies in the box, joined by blanks
    bool wholly = true;   // each of them within the box's lines
};

BoxReading readBox(const Words& words, int page, const FormBox& b)
{
    BoxReading r;
    for (auto& w : words) {
        const double cx = (w.left + w.right) / 2, cy = (w.top + w.bottom) / 2;
        if (w.page != page || cx < b.x || cx > b.x + b.width || cy < b.y || cy > b.y + b.height)
            continue;
        r.text += (r.text.empty() ? "" : " ") + w.text;
        r.wholly = r.wholly && b.holds(w.left, w.top, w.right, w.bottom);
    }
    return r;
}

// The data boxes of the four pages, in thousandths of an inch from the page's top left corner: page 1
// (EIN digits two, a gap, seven; name and address block; type of return; Parts 1 to 4 with lines 4 and 5
// in the inner column), page 2 (Parts 5 to 7), Schedule A (two columns of state rows), the voucher.
const std::map<std::string, std::pair<int, FormBox>>& form940Boxes()
{
    static const auto table = [] {
        std::map<std::string, std::pair<int, FormBox>> b = {
            {"MODCOMPANYNAME", {1, {2500, 1400, 3800, 230}}},   {"MODTRADENAME", {1, {2500, 1680, 3800, 230}}},
            {"MODADDRESS", {1, {2500, 1960, 2600, 230}}},       {"MODCITY", {1, {2500, 2240, 2200, 230}}},
            {"MODSTATE", {1, {4750, 2240, 400, 230}}},          {"MODZIP", {1, {5200, 2240, 1100, 230}}},
            {"AMENDEDRETURN", {1, {6600, 1350, 220, 220}}},     {"MODSUCCESSOREMPLOYER", {1, {6600, 1600, 220, 220}}},
            {"MODNOPAYMENTS", {1, {6600, 1850, 220, 220}}},     {"MODFINAL", {1, {6600, 2200, 220, 220}}},
            {"LOCSTATE1", {1, {6600, 2850, 250, 250}}},         {"LOCSTATE2", {1, {6900, 2850, 250, 250}}},
            {"PART1B", {1, {7500, 3150, 220, 220}}},            {"PART2", {1, {7500, 3450, 220, 220}}},
            {"TOTALPAYMENTS", {1, {6300, 4050, 1700, 230}}},    {"EXEMPTPAYMENTS", {1, {4300, 4350, 1700, 230}}},
            {"PART2_4A", {1, {800, 4650, 220, 220}}},           {"PART2_4B", {1, {2400, 4650, 220, 220}}},
            {"PART2_4C", {1, {4000, 4650, 220, 220}}},          {"PART2_4D", {1, {800, 4910, 220, 220}}},
            {"PART2_4E", {1, {2400, 4910, 220, 220}}},          {"PAYMENTSOVER7000", {1, {4300, 5250, 1700, 230}}},
            {"TOTALEXEMPT", {1, {6300, 5550, 1700, 230}}},      {"TOTALTAXABLE", {1, {6300, 5850, 1700, 230}}},
            {"GROSSFUTA", {1, {6300, 6150, 1700, 230}}},        {"PART3_9", {1, {6300, 6700, 1700, 230}}},
            {"PART3_10", {1, {6300, 7000, 1700, 230}}},         {"PART3_11", {1, {6300, 7300, 1700, 230}}},
            {"TOTALFUTATAX", {1, {6300, 7850, 1700, 230}}},     {"TOTALFUTADEPOSITED", {1, {6300, 8150, 1700, 230}}},
            {"BALANCEDUE", {1, {6300, 8450, 1700, 230}}},       {"OVERPAYMENT", {1, {6300, 8750, 1700, 230}}},
            {"APPLYCHECK", {1, {4300, 9050, 220, 220}}},        {"REFUNDCHECK", {1, {6300, 9050, 220, 220}}},
            {"MODCOMPANYNAME:2", {2, {500, 600, 4500, 230}}},   {"MODEMPLOYERID", {2, {5200, 600, 2500, 230}}},
            {"Q1LIABILITY", {2, {4300, 1450, 1700, 230}}},      {"Q2LIABILITY", {2, {4300, 1750, 1700, 230}}},
            {"Q3LIABILITY", {2, {4300, 2050, 1700, 230}}},      {"Q4LIABILITY", {2, {4300, 2350, 1700, 230}}},
            {"TOTALLIABILITY", {2, {6300, 2650, 1700, 230}}},   {"THIRDPARTYYES", {2, {600, 3800, 220, 220}}},
            {"DESIGNEENAME", {2, {1500, 4100, 4000, 230}}},     {"DESIGNEEPHONE", {2, {5700, 4100, 1800, 230}}},
            {"THIRDPARTYNO", {2, {600, 4800, 220, 220}}},       {"PART7_NAME", {2, {4800, 5700, 3200, 230}}},
            {"PART7_TITLE", {2, {4800, 6000, 3200, 230}}},      {"PART7_DATE", {2, {800, 6400, 1500, 230}}},
            {"PART7_PHONE", {2, {4800, 6400, 3200, 230}}},      {"MODCOMPANYNAME:3", {3, {3800, 1000, 4200, 230}}},
            {"TOTALCREDITREDUCTION", {3, {6950, 9470, 1050, 230}}},
        };
        for (int i = 0; i < 9; ++i) {
            b["TAXID" + std::to_string(i + 1)] = {1, {3000 + i * 300 + (i >= 2 ? 200 : 0), 1050, 260, 250}};
            b["TAXID" + std::to_string(i + 1) + ":2"] = {3, {500 + i * 300 + (i >= 2 ? 200 : 0), 1000, 260, 250}};
        }
        for (int i = 0; i < 5; ++i)
            b["PIN" + std::to_string(i + 1)] = {2, {5700 + i * 300, 4450, 260, 250}};
        // Schedule A: rows 1 to 27 on the left, 28 to 53 on the right, 260 apart from 2300 down.
        for (int i = 0; i < 53; ++i) {
            const int x = i < 27 ? 0 : 3800, row = i < 27 ? i : i - 27;
            const std::string n = std::to_string(i + 1);
            b["TRUEFALSE_" + n] = {3, {800 + x, 2300 + row * 260, 220, 220}};
            b["FUTAWAGES_" + n] = {3, {1050 + x, 2300 + row * 260, 1300, 230}};
            b["REDUCTIONRATE_" + n] = {3, {2400 + x, 2300 + row * 260, 700, 230}};
            b["CREDITREDUCTION_" + n] = {3, {3150 + x, 2300 + row * 260, 1050, 230}};
        }
        return b;
    }();
    return table;
}

struct Print940Test : ::testing::Test {
    testing::posted::PostedClerk clerk;
    Session& s = clerk.s;
    ScriptUi& ui = clerk.ui;

    void SetUp() override
    {
        if (records<PRLIMITS>(s) == 0)
            clerk.company.add(PRLIMITS{.STATEFEDERAL = "0", .W2YEAR = 2025});
        definitionPrinting(s).PRINTPREVIEW = 0;   // straight to the recording printer
    }
    // The pages printed, as a PDF the renderer makes of them, read back word by word.
    Words printedWords(std::size_t pages)
    {
        EXPECT_EQ(clerk.printer->jobs.size(), 1u);
        if (clerk.printer->jobs.empty())
            return {};
        const auto& job = clerk.printer->jobs.back();
        EXPECT_EQ(job.pages.size(), pages);
        const std::string pdf = (clerk.company.folder() / "printed.pdf").string();
        EXPECT_TRUE(report::writePdf(job.pages, pdf));
        EXPECT_NE(testing::forms::runToolOutput({"qpdf", "--check", pdf}).find("No syntax or stream encoding errors"), std::string::npos);
        return testing::forms::pdfWords(pdf);
    }
    void expectBoxes(const Words& words, const std::map<std::string, std::string>& values)
    {
        for (auto& [name, page_box] : form940Boxes()) {
            auto v = values.find(name);
            const std::string expected = v == values.end() ? std::string() : v->second;
            const auto read = readBox(words, page_box.first, page_box.second);
            EXPECT_EQ(read.text, expected) << name;
            EXPECT_TRUE(read.wholly) << name << " runs over its box";
        }
    }
};

Form940Figures filled940()
{
    Form940Figures f;
    f.ModEmployerID = "12-3456789";
    f.ModCompanyName = "Tessaro Builders";
    f.ModTradeName = "TB Crews";
    f.ModAddress = "100 Main";
    f.ModCity = "Salem";
    f.ModState = "OR";
    f.ModZip = "97301";
    f.AmendedReturn = "X";
    f.ModFinal = "X";
    f.Part1State = "OR";
    f.Part1b = "X";   // multi-state: line 1a's letters stay blank, Schedule A prints
    f.TotalPayments = Decimal("123456.78");
    f.ExemptPayments = Decimal("1000");
    f.Part2_4c = "X";
    f.PaymentsOver7000 = Decimal("90000.5");
    f.Part3_9 = Decimal("0");
    f.Part3_10 = Decimal("-12.5");
    f.TotalCreditReduction = Decimal("21");
    f.TotalFUTADeposited = Decimal("150");
    f.Q1Liability = Decimal("100.01");
    f.Q3Liability = Decimal("27");
    f.Apply_Refund = "R";
    f.ThirdPartyYes = "X";
    f.DesigneeName = "Ann Lee";
    f.DesigneePhone = "503-555-0100";
    f.DesigneePIN = "482";
    f.Part7_Name = "Dan Moss";
    f.Part7_Title = "Owner";
    f.Part7_Date = Date::fromYmd(2026, 1, 20);
    f.Part7_Phone = "503-555-0199";
    f.states[4].RQTAGGED = 1;   // CA, no rate
    f.states[52].RQTAGGED = 1;  // VI
    f.states[52].RQTAXABLEWAGES = Decimal("1000");
    f.states[52].RQREDUCTIONAMOUNT = Decimal("21");
    f.states[37].RQTAXABLEWAGES = Decimal("5");   // untagged, still printed
    f.yearText = "2025";
    RecomputeForm940Lines(f);
    return f;
}

TEST_F(Print940Test, EveryValueStandsInsideItsBox)
{
    Print940(s, filled940());
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    const auto words = printedWords(4);
    std::map<std::string, std::string> values = {
        {"MODCOMPANYNAME", "Tessaro Builders"}, {"MODTRADENAME", "TB Crews"}, {"MODADDRESS", "100 Main"},
        {"MODCITY", "Salem"}, {"MODSTATE", "OR"}, {"MODZIP", "97301"}, {"AMENDEDRETURN", "X"}, {"MODFINAL", "X"},
        {"PART1B", "X"}, {"PART2_4C", "X"},
        {"TOTALPAYMENTS", "123,456.78"}, {"EXEMPTPAYMENTS", "1,000.00"}, {"PAYMENTSOVER7000", "90,000.50"},
        {"TOTALEXEMPT", "91,000.50"}, {"TOTALTAXABLE", "32,456.28"}, {"GROSSFUTA", "194.74"},
        {"PART3_9", "0.00"}, {"PART3_10", "-12.50"}, {"PART3_11", "21.00"}, {"TOTALFUTATAX", "203.24"},
        {"TOTALFUTADEPOSITED", "150.00"}, {"BALANCEDUE", "53.24"}, {"OVERPAYMENT", "0.00"}, {"REFUNDCHECK", "X"},
        {"MODCOMPANYNAME:2", "Tessaro Builders"}, {"MODEMPLOYERID", "12-3456789"},
        {"Q1LIABILITY", "100.01"}, {"Q3LIABILITY", "27.00"}, {"TOTALLIABILITY", "127.01"},
        {"THIRDPARTYYES", "X"}, {"DESIGNEENAME", "Ann Lee"}, {"DESIGNEEPHONE", "503-555-0100"},
        {"PIN1", "4"}, {"PIN2", "8"}, {"PIN3", "2"},
        {"PART7_NAME", "Dan Moss"}, {"PART7_TITLE", "Owner"}, {"PART7_DATE", "1/20/26"}, {"PART7_PHONE", "503-555-0199"},
        {"MODCOMPANYNAME:3", "Tessaro Builders"}, {"TOTALCREDITREDUCTION", "21.00"},
        {"TRUEFALSE_5", "X"}, {"TRUEFALSE_53", "X"}, {"FUTAWAGES_53", "1,000.00"}, {"CREDITREDUCTION_53", "21.00"},
        {"FUTAWAGES_38", "5.00"}, {"REDUCTIONRATE_53", "x .021"},
    };
    const std::string digits = "123456789";
    for (int i = 0; i < 9; ++i) {
        values["TAXID" + std::to_string(i + 1)] = digits.substr(std::size_t(i), 1);
        values["TAXID" + std::to_string(i + 1) + ":2"] = digits.substr(std::size_t(i), 1);
    }
    for (int i = 1; i <= 52; ++i)
        values["REDUCTIONRATE_" + std::to_string(i)] = "x .000";   // a zero rate still prints its text
    expectBoxes(words, values);

    // The year texts, and the voucher's year box, the only box it fills.
    auto on = [&](int page, const std::string& text) {
        std::string all;
        for (auto& w : words)
            if (w.page == page)
                all += w.text + " ";
        return all.find(text) != std::string::npos;
    };
    EXPECT_TRUE(on(1, "940 for 2025:"));
    EXPECT_TRUE(on(1, "in 2025"));
    EXPECT_TRUE(on(1, "Form 940 (2025)"));
    EXPECT_TRUE(on(2, "Form 940 (2025)"));
    EXPECT_TRUE(on(3, "Schedule A (Form 940) for 2025 "));
    EXPECT_TRUE(on(3, "Schedule A (Form 940) 2025"));
    EXPECT_EQ(readBox(words, 4, {6900, 7700, 900, 300}).text, "2025");
    EXPECT_TRUE(on(4, "Form 940-V"));
    EXPECT_TRUE(s.PDFFILENAME.ends_with("Form 940.pdf")) << s.PDFFILENAME;
}

// Three pages without line 1b or 2; line 1a's letters, the refund mark and "No" from the choices; an EIN with
// fewer than nine digits leaves its last boxes blank.
TEST_F(Print940Test, WithoutScheduleAThreePagesAndTheMarksFollowTheChoices)
{
    Form940Figures f = filled940();
    f.Part1b = "";
    f.ModEmployerID = "93-12";
    f.Apply_Refund = "Z";
    f.ThirdPartyYes = "";
    f.DesigneePIN = "";
    Print940(s, f);
    const auto words = printedWords(3);
    auto box = [&](const std::string& name) {
        auto& [page, b] = form940Boxes().at(name);
        return readBox(words, page, b).text;
    };
    EXPECT_EQ(box("LOCSTATE1"), "O");
    EXPECT_EQ(box("LOCSTATE2"), "R");
    EXPECT_EQ(box("TAXID3"), "1");
    EXPECT_EQ(box("TAXID4"), "2");
    EXPECT_EQ(box("TAXID5"), "");
    EXPECT_EQ(box("APPLYCHECK"), "");
    EXPECT_EQ(box("REFUNDCHECK"), "");
    EXPECT_EQ(box("THIRDPARTYYES"), "");
    EXPECT_EQ(box("THIRDPARTYNO"), "X");
    EXPECT_EQ(box("PIN1"), "");
}

// The chooser right after the session starts prints the blank return: zero amounts where the form has
// them, the year texts blank, "No" the only mark; then the 940-EZ of 2007 on one page.
TEST_F(Print940Test, TheChooserPrintsTheBlankFormsAndCloses)
{
    ui.on("Temp940Menu").press("?BUTTON940");
    Temp940Menu(s);
    const auto words = printedWords(3);
    std::map<std::string, std::string> values = {{"THIRDPARTYNO", "X"}};
    for (const char* line : {"TOTALPAYMENTS", "PAYMENTSOVER7000", "TOTALEXEMPT", "TOTALTAXABLE", "GROSSFUTA", "PART3_9",
                             "PART3_10", "PART3_11", "TOTALFUTATAX", "TOTALFUTADEPOSITED", "BALANCEDUE", "OVERPAYMENT"})
        values[line] = "0.00";
    for (auto& [name, page_box] : form940Boxes())
        if (page_box.first <= 2) {
            auto v = values.find(name);
            EXPECT_EQ(readBox(words, page_box.first, page_box.second).text, v == values.end() ? "" : v->second)
                << name;
        }
    // The title with a blank year.
    EXPECT_EQ(readBox(words, 1, {500, 350, 5000, 260}).text, "940 for :");

    clerk.printer->jobs.clear();
    ui.on("Temp940Menu").press("?BUTTON940EZ");
    Temp940Menu(s);
    const auto ez = printedWords(1);
    std::string text;
    for (auto& w : ez)
        text += w.text + " ";
    for (const char* shown : {"940-EZ", "2007", "Multipy the wages on line 5 by .008", "940-EZ(V)", "DETACH HERE",
                              "Cat. No. 10983G"})
        EXPECT_NE(text.find(shown), std::string::npos) << shown;
    EXPECT_TRUE(s.PDFFILENAME.ends_with("Form 940EZ.pdf")) << s.PDFFILENAME;
    ui.done();
}

// After the setup in the same session, the chooser's 940 is the setup's last return, year and all.
TEST_F(Print940Test, TheChooserReprintsWhatTheSetupLastLeft)
{
    lastForm940Figures(s) = filled940();
    ui.on("Temp940Menu").press("?BUTTON940");
    Temp940Menu(s);
    ui.done();
    const auto words = printedWords(4);
    EXPECT_EQ(readBox(words, 1, {500, 350, 5000, 260}).text, "940 for 2025:");
    auto& [page, box] = form940Boxes().at("MODCOMPANYNAME");
    EXPECT_EQ(readBox(words, page, box).text, "Tessaro Builders");
}

// The saved report definitions only drive the progress window: without any the form still prints, once.
TEST_F(Print940Test, WithoutASavedReportDefinitionTheFormStillPrintsOnce)
{
    ASSERT_EQ(emptyFile<PRLIMITS>(s), 0);
    Print940(s, filled940());
    const auto words = printedWords(4);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    auto& [page, box] = form940Boxes().at("TOTALPAYMENTS");
    EXPECT_EQ(readBox(words, page, box).text, "123,456.78");
    ui.done();
}

} // namespace
} // namespace tespr
