// Form W-3 from the run's totals: every value inside its box of the published page (the PDF read back
// with pdftotext -bbox against W2Boxes.h), the drawn page printing zeros and ticking check boxes, the
// pre-printed form leaving zeros blank and marking with X, the state line for one, several and no
// states, the telephone split, the employer's block, the notice and a missing definition.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2Figures.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"
#include "tests/reports/federal_returns/PrintedForms.h"
#include "tests/reports/w2/W2Boxes.h"

namespace tespr {
namespace {

namespace forms = testing::forms;

constexpr const char* kPaperNotice =
    "The Form W-3 will now be printed.  Please insert a|blank sheet of paper into the printer before proceeding.";
constexpr const char* kFormNotice =
    "The Form W-3 will now be printed.  Please insert a|blank W-3 form into the printer before proceeding.";

w2::W2StateTotal state(const char* st, const char* id, const char* b16, const char* b17, const char* b18, const char* b19)
{
    w2::W2StateTotal t;
    t.QSTATE = st;
    t.QSTATEID = id;
    t.QBOX16 = Decimal(b16), t.QBOX17 = Decimal(b17), t.QBOX18 = Decimal(b18), t.QBOX19 = Decimal(b19);
    return t;
}

struct W3Form : forms::PrintedFormTest {
    std::uint32_t definition = 0;
    const testing::w2boxes::Boxes& table = boxes();

    static const testing::w2boxes::Boxes& boxes()
    {
        static const auto b = testing::w2boxes::w3Page();
        return b;
    }

    W3Form()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        Alias<SYSTEMS> sys(s);
        setStored(On<SYSTEMS>(sys));
        EXPECT_EQ(next(sys), err::None);
        sys.COMPANYNAME = "Tessaro Demo Builders";
        sys.ADDRESS1 = "1200 Industrial Pkwy";
        sys.Address2 = "Suite 400";
        sys.CITY = "Springfield";
        sys.STATE = "OR";
        sys.ZIP = "97477";
        sys.PHONE = "(541) 555-0134";
        sys.FAX = "541-555-0199";
        sys.FedTaxID = "93-1234567";
        EXPECT_EQ(put(sys), err::None);
        definition = c.add(PRLIMITS{.Report = "W2", .INCLUDEJOBS = 1, .REFFROM = Decimal("1234"), .PRINTORDER = "T",
                                    .REPORTBASEDON = "A", .FieldList = "payroll@tessaro-demo-builders.example.com",
                                    .Filename = "Margaret Wetherington-Smythe of Payroll", .ORIENTATION = "F"})
                         .LimitID;
        s.REPORTFILTER = std::to_string(definition);
        auto& d = w2::w2Data(s);
        d.startRun();
        d.TAXYEAR = "2025";
        d.COPYKIND = "Fed";
        d.COUNT = 17;
        d.W3CONTROL = "Summary-Total";
        for (int n = 1; n <= 12; ++n)
            if (n != 9)
                d.w3Box(n) = Decimal(std::to_string(n * 10001) + ".0" + std::to_string(n % 10));
        d.W2StateTotals = {state("OR", "OR-0099887766554433", "16016.16", "1717.17", "18018.18", "191.91")};
    }
    void change(const std::function<void(PRLIMITS&)>& f)
    {
        Alias<PRLIMITS> d(s);
        d.LimitID = definition;
        ASSERT_EQ(get(d, PRLIM::KEYLIMITID), err::None);
        f(d);
        ASSERT_EQ(put(d), err::None);
    }
    // The W-3 printed; the page, and its words read back from a PDF.
    std::pair<report::PageMetafile, std::vector<forms::Word>> print(std::uint8_t preformatted, const char* notice)
    {
        w2::w2Data(s).PREFORMATTED = preformatted;
        ui.expectMessage("About to Print W-3 Form", notice);
        printer->jobs.clear();
        callProcedure(s, "PRINTW3@F");
        EXPECT_EQ(printer->jobs.size(), 1u);
        if (printer->jobs.size() != 1 || printer->jobs[0].pages.size() != 1)
            return {};
        const std::string pdf = uniqueTempFile("w3", ".pdf").string();
        files.push_back(pdf);
        EXPECT_TRUE(report::writePdf(printer->jobs[0].pages, pdf));
        return {printer->jobs[0].pages[0], forms::pdfWords(pdf)};
    }
    std::string in(const std::vector<forms::Word>& w, const std::string& box) { return forms::inBox(w, 1, table.at(box)); }
    // The values of the boxes, without the drawn page's captions (the caption words come first).
    std::string valueIn(const std::vector<forms::Word>& w, const std::string& box, const std::string& value)
    {
        const std::string all = in(w, box);
        return all.size() >= value.size() && all.compare(all.size() - value.size(), value.size(), value) == 0 ? value : all;
    }
    // The lines inside the box: a ticked check box is crossed by two.
    static int ticksIn(const report::PageMetafile& page, const forms::Box& b)
    {
        int ticks = 0;
        for (const auto& item : page.items)
            if (const auto* l = std::get_if<report::LineItem>(&item))
                if (b.holds(std::min(l->x1, l->x2), std::min(l->y1, l->y2), std::max(l->x1, l->x2), std::max(l->y1, l->y2)))
                    ++ticks;
        return ticks;
    }
};

TEST_F(W3Form, TheDrawnPagePrintsEveryValueInItsBoxZerosIncluded)
{
    const auto [page, w] = print(1, kPaperNotice);
    const std::vector<std::pair<std::string, std::string>> values = {
        {"W3CONTROL", "Summary-Total"},   {"COUNT", "17"},
        {"ESTABLISHMENT", "1234"},        {"FEDTAXID", "93-1234567"},
        {"COMPANYNAME", "TESSARO DEMO BUILDERS"},
        {"W3BOX1", "10,001.01"},          {"W3BOX2", "20,002.02"},
        {"W3BOX3", "30,003.03"},          {"W3BOX4", "40,004.04"},
        {"W3BOX5", "50,005.05"},          {"W3BOX6", "60,006.06"},
        {"W3BOX7", "70,007.07"},          {"W3BOX8", "80,008.08"},
        {"W3BOX10", "100,010.00"},        {"W3BOX11", "110,011.01"},
        {"W3BOX12", "120,012.02"},        {"W3BOX13", "0.00"},
        {"W3BOX14", "0.00"},              {"STATE", "OR"},
        {"STATEID", "OR-0099887766554433"}, {"BOX16", "16,016.16"},
        {"BOX17", "1,717.17"},            {"BOX18", "18,018.18"},
        {"BOX19", "191.91"},              {"CONTACT", "Margaret Wetherington-Smythe of Payroll"},
        {"PHONE1", "541"},                {"PHONE2", "555-0134"},
        {"FAX2", "541-555-"},             {"EMAIL", "payroll@tessaro-demo-builders.example.com"},
    };
    for (const auto& [box, v] : values)
        EXPECT_EQ(valueIn(w, box, v), v) << box;
    const std::string g = in(w, "COMPANY");
    for (const char* line : {"1200 INDUSTRIAL PKWY", "SUITE 400", "SPRINGFIELD, OR 97477"})
        EXPECT_NE(g.find(line), std::string::npos) << g;
    EXPECT_TRUE(forms::hasWord(w, 1, "33333"));
    EXPECT_TRUE(forms::hasWord(w, 1, "2025"));
    EXPECT_TRUE(forms::hasWord(w, 1, "0000/1234"));
    // Payer 944 (the fourth box), employer 501c non-government (the second), third-party sick pay.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(ticksIn(page, table.at("PAYER" + std::to_string(i))), i == 3 ? 2 : 0) << "payer " << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ticksIn(page, table.at("EMPTYPE" + std::to_string(i))), i == 1 ? 2 : 0) << "employer " << i;
    EXPECT_EQ(ticksIn(page, table.at("THIRDPARTYSICKPAY")), 2);
}

TEST_F(W3Form, ThePrePrintedFormLeavesZerosBlankAndMarksWithX)
{
    change([](PRLIMITS& d) {
        d.REPORTBASEDON = "B";
        d.ORIENTATION = "R";
        d.PRINTORDER = "Q";   // no kind of employer: nothing marked there
        d.INCLUDEJOBS = 0;
    });
    w2::w2Data(s).W3BOX7 = Decimal();
    const auto [page, w] = print(0, kFormNotice);
    EXPECT_FALSE(forms::hasWord(w, 1, "33333"));
    EXPECT_EQ(in(w, "W3BOX13"), "");
    EXPECT_EQ(in(w, "W3BOX14"), "");
    EXPECT_EQ(in(w, "W3BOX7"), "");
    EXPECT_EQ(in(w, "W3BOX1"), "10,001.01");
    EXPECT_EQ(in(w, "PAYER0"), "X");
    for (int i = 1; i < 7; ++i)
        EXPECT_EQ(in(w, "PAYER" + std::to_string(i)), "") << i;
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(in(w, "EMPTYPE" + std::to_string(i)), "") << i;
    EXPECT_EQ(in(w, "THIRDPARTYSICKPAY"), "");
    // The stock's cells are shorter: the state ID cut to 15, the contact to 30 and the e-mail to 40.
    EXPECT_EQ(in(w, "STATEID"), "OR-009988776655");
    EXPECT_EQ(in(w, "CONTACT"), "Margaret Wetherington-Smythe o");
    EXPECT_EQ(in(w, "EMAIL"), "payroll@tessaro-demo-builders.example.co");
}

TEST_F(W3Form, TheStateLineByTheNumberOfStates)
{
    struct Case {
        std::vector<w2::W2StateTotal> states;
        std::string st, id, b16, b17, b18, b19;
    };
    const std::vector<Case> cases = {
        {{state("OR", "OR-1", "100.00", "10.00", "50.00", "5.00"), state("MD", "MD-2", "200.00", "20.00", "0", "0"),
          state("OK", "OK-3", "300.00", "30.00", "0", "1.25")},
         "X", "", "600.00", "60.00", "50.00", "6.25"},
        {{state("OK", "OK-3", "300.00", "30.00", "0", "1.25")}, "OK", "OK-3", "300.00", "30.00", "", "1.25"},
        {{}, "", "", "", "", "", ""},
    };
    change([](PRLIMITS& d) { d.REPORTBASEDON = "B"; });
    for (const auto& k : cases) {
        SCOPED_TRACE(std::to_string(k.states.size()) + " states");
        w2::w2Data(s).W2StateTotals = k.states;
        const auto [page, w] = print(0, kFormNotice);
        EXPECT_EQ(in(w, "STATE"), k.st);
        EXPECT_EQ(in(w, "STATEID"), k.id);
        EXPECT_EQ(in(w, "BOX16"), k.b16);
        EXPECT_EQ(in(w, "BOX17"), k.b17);
        EXPECT_EQ(in(w, "BOX18"), k.b18);
        EXPECT_EQ(in(w, "BOX19"), k.b19);
    }
    // On the drawn page no state prints zeros.
    w2::w2Data(s).W2StateTotals.clear();
    const auto [page, w] = print(1, kFormNotice);
    for (const char* box : {"BOX16", "BOX17", "BOX18", "BOX19"})
        EXPECT_EQ(valueIn(w, box, "0.00"), "0.00") << box;
}

TEST_F(W3Form, TheEmployersBlockAndTelephoneFromTheCompanyRecord)
{
    Alias<SYSTEMS> sys(s);
    setStored(On<SYSTEMS>(sys));
    ASSERT_EQ(next(sys), err::None);
    sys.ADDRESS1 = "";
    sys.Address2 = "";
    sys.PHONE = "5415550134";
    sys.FAX = "(541) 555-0199";
    ASSERT_EQ(put(sys), err::None);
    change([](PRLIMITS& d) { d.REPORTBASEDON = "B"; });
    const auto [page, w] = print(0, kFormNotice);
    EXPECT_EQ(in(w, "COMPANY"), "SPRINGFIELD, OR 97477");
    EXPECT_EQ(in(w, "PHONE1"), "");
    EXPECT_EQ(in(w, "PHONE2"), "54155501");
    EXPECT_EQ(in(w, "FAX1"), "541");
    EXPECT_EQ(in(w, "FAX2"), "555-0199");
}

TEST_F(W3Form, NothingPrintsWithoutTheDefinition)
{
    definitionPrinting(s).PRINTPREVIEW = 1;
    s.REPORTFILTER = std::to_string(definition + 1);
    ui.expectMessage("Nothing to Print...", "The primary file has no records!");
    callProcedure(s, "PRINTW3@F");
    EXPECT_TRUE(printer->jobs.empty());
    EXPECT_TRUE(ui.previews.empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
}

} // namespace
} // namespace tespr
