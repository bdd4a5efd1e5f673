// The W-2 view: boxes 1, 3, 5 and 12 worked out from the year's figures, the caps, the box 14 lines the
// view shows without storing them, box 12 never losing a stored entry when more than four entries exist, and a view that
// only shows.
#include "tests/employees/subrecords/PriorFigureTest.h"

#include <filesystem>

#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMPD.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {
namespace {

struct W2ViewTest : PriorFigureTest {
    W2ViewTest()
    {
        PRP.EmployeeID = 7;
        PRP.EarningsYear = 2025;
        PRP.YTDFedGrossUser = Decimal(60000);
        PRP.YTDSSWAGEUSER = Decimal(60000);
        PRP.YTDMCWAGEUSER = Decimal(60000);
    }
    // A deduction of the employee with its figures for 2025.
    void deduction(int number, std::string description, std::string code, Decimal year, Decimal match = {},
                   PRDED def = {}, bool assigned = true)
    {
        def.DEDNUMBER = UShort(number);
        def.DESCRIPTION = description;
        def.BOX12CODE = code;
        c.add(def);
        if (assigned)
            c.add(PREMPD{.EmployeeID = 7, .DedNumber = UShort(number)});
        c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2025, .DedNumber = number, .YEARUSER = year,
                       .MATCHYEARUSER = match});
    }
    static std::string entries(const std::vector<W2Box12Entry>& list)
    {
        std::string out;
        for (auto& e : list)
            out += (out.empty() ? "" : " ") + e.code + (e.stored ? "*" : "") + "=" + e.amount.toString();
        return out;
    }
    static std::string slots(const W2Figures& f)
    {
        return entries({f.slots.begin(), f.slots.end()});
    }
    void run()
    {
        s.GLOBALREQUEST = 0;
        UpdatePRPriorW2(s);
        ui.done();
    }
    PRPRIOR& PRP = s.buffer<PRPRIOR>();
};

TEST_F(W2ViewTest, DeductionsTakeTheirExemptionsOffTheWagesAndSumByCodeIntoBox12)
{
    deduction(1, "401(k)", "D", Decimal(3000), {}, PRDED{.EXEMPTFEDTAX = 1});
    deduction(2, "401(k) catch-up", "d", Decimal(2000), {}, PRDED{.EXEMPTFEDTAX = 1});
    deduction(3, "Health", "DD", Decimal(1200), Decimal(4800), PRDED{.EXEMPTSS = 1, .EXEMPTMC = 1});
    deduction(4, "Union dues", "N", Decimal(300));
    // No longer assigned: its year figures count for nothing.
    deduction(5, "Old plan", "E", Decimal(900), {}, PRDED{.EXEMPTFEDTAX = 1, .EXEMPTSS = 1}, /*assigned=*/false);
    // Assigned without a definition, and a figure of another year: skipped.
    c.add(PREMPD{.EmployeeID = 7, .DedNumber = 6});
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2025, .DedNumber = 6, .YEARUSER = Decimal(70)});
    c.add(PRPRIORD{.EmployeeID = 7, .EARNINGSYEAR = 2024, .DedNumber = 1, .YEARUSER = Decimal(999)});
    // A stored entry of a code already computed stays an entry of its own.
    PRP.W212aCode = "D";
    PRP.W212AAMOUNT = Decimal(100);

    PRPRIOR figures = PRP;
    const W2Figures f = workOutW2(s, figures);
    EXPECT_EQ(f.federalWages, Decimal(55000));
    EXPECT_EQ(f.ssWages, Decimal(58800));
    EXPECT_EQ(f.medicareWages, Decimal(58800));
    EXPECT_EQ(slots(f), "D=5000 D*=100 DD=6000 =0");
    EXPECT_TRUE(f.surplus.empty());

    ui.on("UpdatePRPriorW2").check([](Window& w) {
        EXPECT_EQ(shown(w, "?Box1"), "55,000.00");
        EXPECT_EQ(shown(w, "?Box12aCode"), "D");
        EXPECT_EQ(shown(w, "?Box12aAmount"), "5,000.00");
        EXPECT_TRUE(w.control("?PRP:W212aCode").hidden);
        // Slot b holds the stored entry: edited, not shown as computed.
        EXPECT_TRUE(w.control("?Box12bCode").hidden);
        EXPECT_FALSE(w.control("?PRP:W212bCode").hidden);
        EXPECT_EQ(shown(w, "?PRP:W212BAMOUNT"), "100.00");
        EXPECT_EQ(shown(w, "?Box12cCode"), "DD");
        EXPECT_EQ(shown(w, "?Box12cAmount"), "6,000.00");
        // The empty slot offers its stored fields.
        EXPECT_FALSE(w.control("?PRP:W212dCode").hidden);
        EXPECT_TRUE(w.control("?Box12Surplus").hidden);
    }).press("&Close");
    run();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    // The stored entry is back in the buffer in the slot it was dealt to.
    EXPECT_EQ(clip(PRP.W212aCode.view()), "");
    EXPECT_TRUE(PRP.W212AAMOUNT.isZero());
    EXPECT_EQ(clip(PRP.W212bCode.view()), "D");
    EXPECT_EQ(PRP.W212BAMOUNT, Decimal(100));
}

// Checks paid in the year's fiscal periods that withheld the employee's Social Security but accrued no
// employer share give box 12 "CC"; periods are the year's by their end dates.
TEST_F(W2ViewTest, CodeCCSumsTheWagesOfChecksWithoutEmployerSocialSecurityInTheYearsPeriods)
{
    int period = 10;
    for (auto [year, month] : {std::pair{2024, 11}, {2024, 12}, {2025, 1}, {2025, 6}, {2025, 12}, {2026, 1}})
        c.add(GLFISCAL{.FiscalPeriod = UShort(period++), .EndDate = Date::fromYmd(year, month, 28)});
    struct Check {
        UShort employee, period;
        int withheld, accrued, wages;
    };
    for (Check k : {Check{7, 11, 10, 0, 1000},    // before the year
                    Check{7, 12, 10, 0, 200},     // first period of the year
                    Check{7, 13, 10, 10, 4000},   // employer share accrued
                    Check{7, 13, 0, 0, 8000},     // nothing withheld
                    Check{7, 14, 10, 0, 300},     // last period of the year
                    Check{7, 15, 10, 0, 5000},    // after the year
                    Check{8, 13, 10, 0, 7000}}) { // another employee
        PRTRANS t{.EmployeeID = k.employee, .FPPaid = k.period};
        t.SSWithheld = Decimal(k.withheld);
        t.SSAccrued = Decimal(k.accrued);
        t.SSWages = Decimal(k.wages);
        static int id = 0;
        t.TransID = ++id;
        c.add(t);
    }
    EXPECT_EQ(entries(workOutW2(s, PRP).box12), "CC=500");

    // No period ends in the year: nothing to count.
    PRP.EarningsYear = 2030;
    EXPECT_EQ(entries(workOutW2(s, PRP).box12), "");
}

TEST_F(W2ViewTest, SocialSecurityAndMedicareWagesAreCappedAtTheCompanysLimits)
{
    struct Case {
        const char* ssLimit;
        const char* mcLimit;
        const char* box3;
        const char* box5;
    } cases[] = {
        {"0", "0", "150000", "150000"},                 // no limit
        {"999999.99", "999999.99", "150000", "150000"}, // the "no limit" mark
        {"37700", "37700", "137700", "37700"},          // a wage base kept without its 100,000
        {"168600", "200000", "150000", "150000"},       // above the wages
        {"142800", "140000", "142800", "140000"},
    };
    c.add(SYSTEMS{});
    for (auto& k : cases) {
        SCOPED_TRACE(k.ssLimit);
        Alias<SYSTEMS> company(s);
        setStored(On<SYSTEMS>(company));
        ASSERT_EQ(next(company), err::None);
        company.SSLIMIT = *Decimal::parse(k.ssLimit);
        company.MCLIMIT = *Decimal::parse(k.mcLimit);
        ASSERT_EQ(put(On<SYSTEMS>(company)), err::None);
        PRP.YTDSSWAGEUSER = Decimal(151000);
        PRP.YTDSSTipsUser = Decimal(1000);
        PRP.YTDMCWAGEUSER = Decimal(150000);
        const W2Figures f = workOutW2(s, PRP);
        EXPECT_EQ(f.ssWages.toString(), k.box3);
        EXPECT_EQ(f.medicareWages.toString(), k.box5);
    }
}

// Five entries for four slots: the stored ones keep theirs, the computed one left over is listed and the
// user is told; nothing stored is lost when the view closes.
TEST_F(W2ViewTest, MoreThanFourEntriesKeepEveryStoredEntryAndListTheSurplus)
{
    deduction(1, "401(k)", "D", Decimal(5000));
    deduction(2, "Health", "DD", Decimal(1200), Decimal(4800));
    deduction(3, "403(b)", "E", Decimal(700));
    PRP.W212aCode = "W";
    PRP.W212AAMOUNT = Decimal(300);
    PRP.W212cCode = "AA";
    PRP.W212CAMOUNT = Decimal(250);

    ui.expectMessage("Box 12", "Box 12 holds four entries; these are listed beside the form instead: E 700.00.");
    ui.on("UpdatePRPriorW2").check([](Window& w) {
        EXPECT_EQ(shown(w, "?PRP:W212aCode"), "AA");
        EXPECT_EQ(shown(w, "?Box12bCode"), "D");
        EXPECT_EQ(shown(w, "?Box12cCode"), "DD");
        EXPECT_EQ(shown(w, "?PRP:W212dCode"), "W");
        auto& surplus = w.control("?Box12Surplus");
        EXPECT_FALSE(surplus.hidden);
        ASSERT_EQ(surplus.rows.size(), 1u);
        EXPECT_EQ(surplus.rows[0][0].text, "E");
        EXPECT_EQ(trim(surplus.rows[0][1].text), "700.00");
    }).press("&Close");
    run();
    EXPECT_EQ(clip(PRP.W212aCode.view()), "AA");
    EXPECT_EQ(PRP.W212AAMOUNT, Decimal(250));
    EXPECT_EQ(clip(PRP.W212dCode.view()), "W");
    EXPECT_EQ(PRP.W212DAMOUNT, Decimal(300));
    EXPECT_EQ(clip(PRP.W212bCode.view()) + clip(PRP.W212cCode.view()), "");

    // Four stored entries and computed ones: every stored entry keeps a slot.
    PRP.W212bCode = "C";
    PRP.W212BAMOUNT = Decimal(10);
    PRP.W212cCode = "F";
    PRP.W212CAMOUNT = Decimal(20);
    const W2Figures f = workOutW2(s, PRP);
    EXPECT_EQ(slots(f), "AA*=250 C*=10 F*=20 W*=300");
    EXPECT_EQ(entries(f.surplus), "D=5000 DD=6000 E=700");
}

// Box 14's state disability and Section 125 lines are worked out and shown, never stored: the year's row
// keeps only what the clerk typed, so a W-2 made after later pay takes the year's figures then.
TEST_F(W2ViewTest, Box14ShowsTheSDIAndSection125LinesWithoutStoringThem)
{
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2025, .StateID = "CA", .YTDDisabilityUser = Decimal(120)});
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2025, .StateID = "NV"});
    deduction(1, "Cafeteria plan medical", "", Decimal(800), {}, PRDED{.SECTION125 = 1});
    deduction(2, "Accrued 125", "", Decimal(50), {}, PRDED{.SECTION125 = 1, .ACCRUAL = 1});
    // A line the user typed is kept; one typed with the SDI text shows the year's figure and keeps its own.
    PRP.W214Desc = "Uniforms";
    PRP.W214Amount = Decimal(40);
    PRP.W214bDesc = "CA SDI";
    PRP.W214BAMOUNT = Decimal(99);
    const PRPRIOR before = PRP;

    ui.on("UpdatePRPriorW2")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRP:W214Desc"), "Uniforms");
            EXPECT_TRUE(w.control("?PRP:W214Desc").editable());
            EXPECT_TRUE(w.control("?Box14aDesc").hidden);
            EXPECT_TRUE(w.control("?PRP:W214bDesc").hidden);
            EXPECT_EQ(shown(w, "?Box14bDesc"), "CA SDI");
            EXPECT_EQ(shown(w, "?Box14bAmount"), "120.00");
            EXPECT_EQ(shown(w, "?Box14cDesc"), "Cafeteria plan medic");
            EXPECT_EQ(shown(w, "?Box14cAmount"), "800.00");
            EXPECT_TRUE(w.control("?Box14dDesc").hidden);
            EXPECT_EQ(shown(w, "?PRP:W214dDesc"), "");
            EXPECT_EQ(w.control("?LOC:INCLUDE125").display(), "1");
        })
        .choose("?LOC:INCLUDE125", "0")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?Box14cDesc").hidden);
            EXPECT_EQ(shown(w, "?PRP:W214cDesc"), "");
            EXPECT_TRUE(w.control("?PRP:W214cDesc").editable());
            EXPECT_EQ(shown(w, "?Box14bDesc"), "CA SDI");
        })
        .choose("?LOC:INCLUDE125", "1")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?Box14cDesc"), "Cafeteria plan medic"); })
        .press("&Close");
    run();
    // Nothing the clerk did not type is in the buffer the employee form writes back.
    for (auto [field, was] : {std::pair{&PRP.W214Desc, &before.W214Desc}, {&PRP.W214bDesc, &before.W214bDesc},
                              {&PRP.W214cDesc, &before.W214cDesc}, {&PRP.W214dDesc, &before.W214dDesc}})
        EXPECT_EQ(clip(field->view()), clip(was->view()));
    EXPECT_EQ(PRP.W214BAMOUNT, Decimal(99));
    EXPECT_TRUE(PRP.W214CAMOUNT.isZero());

    // No empty line left: nothing is shown instead of a typed line.
    PRP.W214bDesc = "Parking";
    PRP.W214cDesc = "Tuition";
    PRP.W214dDesc = "Car";
    ui.on("UpdatePRPriorW2")
        .check([](Window& w) {
            for (auto use : {"?Box14aDesc", "?Box14bDesc", "?Box14cDesc", "?Box14dDesc"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .press("&Close");
    run();
    EXPECT_EQ(clip(PRP.W214Desc.view()) + "/" + clip(PRP.W214bDesc.view()) + "/" + clip(PRP.W214cDesc.view()) +
                  "/" + clip(PRP.W214dDesc.view()),
              "Uniforms/Parking/Tuition/Car");
}

TEST_F(W2ViewTest, ShowsTheEmployerTheEmployeeAndTheStateAndLocalRows)
{
    c.add(SYSTEMS{.COMPANYNAME = "Acme Builders", .ADDRESS1 = "1 Main St", .CITY = "Fresno", .STATE = "CA",
                  .ZIP = "93701", .FedTaxID = "12-3456789"});
    PRE.SSN = 123456789;
    PRE.FirstName = "Ann";
    PRE.Middle = "  beth";
    PRE.LastName = "Lee";
    PRE.Address1 = "5 Oak Ave";
    PRE.Address2 = "Apt 2";
    PRE.City = "San Francisco";
    PRE.State = "CA";
    PRE.Zip = "94110";
    c.add(PRSTATE{.StateID = "CA", .TaxID = "123-4567-8901234567"});
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2025, .StateID = "CA", .YTDStateGrossUser = Decimal(60000),
                   .YTDStateTaxUser = Decimal(2100), .YTDStateNonTaxableDedUser = Decimal(5000)});
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2024, .StateID = "NV", .YTDStateGrossUser = Decimal(1)});
    c.add(PRPRIORL{.EmployeeID = 7, .EarningsYear = 2025, .LocalityID = "SF", .YTDLocalGrossUser = Decimal(60000),
                   .YTDLocalTaxUser = Decimal(900), .YTDLocalNonTaxableDedUser = Decimal(1000)});

    ui.on("UpdatePRPriorW2").check([](Window& w) {
        EXPECT_EQ(shown(w, "?PRP:EarningsYear"), "2025");
        EXPECT_EQ(shown(w, "?SYS:COMPANYNAME"), "Acme Builders");
        EXPECT_EQ(shown(w, "?EmployerLine1"), "Fresno, CA  93701");
        EXPECT_EQ(shown(w, "?EmployerLine2"), "");
        EXPECT_EQ(shown(w, "?SYS:FedTaxID"), "12-3456789");
        EXPECT_EQ(shown(w, "?LOC:FIRSTMIDDLE"), "Ann b.");
        EXPECT_EQ(shown(w, "?EmployeeLine1"), "Apt 2");
        EXPECT_EQ(shown(w, "?EmployeeLine2"), "San Francisco, CA  94110");
        auto& states = w.control("?StateList");
        ASSERT_EQ(states.rows.size(), 1u);
        EXPECT_EQ(states.rows[0][0].text, "CA");
        EXPECT_EQ(states.rows[0][1].text, "123-4567-890123");
        EXPECT_EQ(trim(states.rows[0][2].text), "55,000.00");
        EXPECT_EQ(trim(states.rows[0][3].text), "2,100.00");
        auto& locals = w.control("?LocalList");
        ASSERT_EQ(locals.rows.size(), 1u);
        EXPECT_EQ(trim(locals.rows[0][0].text), "59,000.00");
        EXPECT_EQ(trim(locals.rows[0][1].text), "900.00");
        EXPECT_EQ(locals.rows[0][2].text, "SF");
    }).press("&Close");
    run();
}

TEST_F(W2ViewTest, OpenedToViewEveryBoxOnlyShows)
{
    PRP.W28 = Decimal(5);
    ui.on("UpdatePRPriorW2")
        .check([](Window& w) {
            for (auto use : {"?PRP:W28", "?PRP:W210", "?PRP:W211", "?PRP:W212aCode", "?PRP:W212AAMOUNT", "?PRP:W214Desc",
                             "?PRP:W214Amount", "?PRE:W213a", "?LOC:INCLUDE125"})
                EXPECT_FALSE(w.control(use).editable()) << use;
            EXPECT_FALSE(w.control("?Close").disabled);
        })
        .send(UiEvent{.kind = EventKind::Accepted, .control = "?PRP:W28", .text = "99"})
        .press("&Close");
    s.GLOBALREQUEST = ViewRecord;
    UpdatePRPriorW2(s);
    ui.done();
    EXPECT_EQ(ui.refusals.size(), 1u);
    EXPECT_EQ(PRP.W28, Decimal(5));
}

// The form is our own drawing: every box drawn with its caption, and each field put inside its box.
TEST_F(W2ViewTest, TheFieldsSitOverTheirBoxesOfTheDrawnForm)
{
    const report::PageMetafile page = drawW2Form(2025);
    for (const auto& b : w2FormBoxes())
        EXPECT_NE(page.findText(b.caption), nullptr) << b.key;
    EXPECT_NE(page.findText("2025"), nullptr);

    auto inside = [](const Rect& field, const W2FormBox& box) {
        return field.x * 20 >= box.at.x && field.y * 20 >= box.at.y &&
               (field.x + field.width) * 20 <= box.at.x + box.at.width &&
               (field.y + field.height) * 20 <= box.at.y + box.at.height;
    };
    auto box = [](std::string_view key) {
        for (const auto& b : w2FormBoxes())
            if (key == b.key)
                return b;
        throw std::logic_error("no box " + std::string(key));
    };
    ui.on("UpdatePRPriorW2").check([&](Window& w) {
        const std::string picture = w.control("?W2Form").text;
        EXPECT_TRUE(std::filesystem::exists(picture)) << picture;
        for (auto [use, key] : {std::pair{"?PRE:SSN", "a"}, {"?EmployerLine2", "c"}, {"?PRE:Suffix", "e"},
                                {"?EmployeeLine2", "f"}, {"?Box1", "1"}, {"?PRP:W211", "11"},
                                {"?Box12dAmount", "12d"}, {"?PRP:W212dCode", "12d"}, {"?PRE:W213c", "13"},
                                {"?PRP:W214DAMOUNT", "14"}, {"?LocalList", "15"}})
            EXPECT_TRUE(inside(w.control(use).at, box(key))) << use;
    }).press("&Close");
    run();
}

} // namespace
} // namespace tespr
