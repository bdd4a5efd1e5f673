// Other pay types: the built-in types made when missing, the form's kinds, locks and checks, and the list's
// delete rules and log.
#include "tests/setup/company/PayTypesTest.h"

#include "suite/tesdata/PROTHER.h"
#include "core/library/Library.h"
#include "suite/tesdata/PRUNTABL.h"
#include "suite/tesdata/PRWC.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {
namespace {

struct OtherPayTypes : PayTypesTest {
    std::vector<PROTHER> rows()
    {
        std::vector<PROTHER> out;
        for (auto& r : walk(s, PRO::KEYRECORDID))
            out.push_back(r);
        return out;
    }
    std::optional<PROTHER> type(const std::string& name)
    {
        for (auto& r : rows())
            if (r.Description == std::string_view(name))
                return r;
        return std::nullopt;
    }
    void load(const std::string& name)
    {
        auto row = type(name);
        ASSERT_TRUE(row) << name;
        s.buffer<PROTHER>() = *row;
        s.buffer<PROTHER>().RECORDID = row->RECORDID;
        ASSERT_EQ(get(s, PRO::KEYRECORDID), err::None);
    }
};

const Lines builtInNames = {"Taxable Other Pay", "Non-Taxable Other Pay", "Social Security Withholding Adjustment",
                            "Retained Tips", "Reported Tips"};

TEST_F(OtherPayTypes, BuiltInTypesAreMadeOnceInTheirOrder)
{
    ui.on("BrowsePROther").check([](Window& w) {
        EXPECT_EQ(w.caption, "Other Pay Types");
        EXPECT_EQ(w.control("?Browse:1").rows.size(), 5u);
    }).press("Close");
    EXPECT_EQ(run(BrowsePROther), RequestCompleted);
    ui.on("BrowsePROther").press("Close");
    run(BrowsePROther);

    auto made = rows();
    ASSERT_EQ(made.size(), 5u);
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].Description.str(), builtInNames[i]);
        EXPECT_EQ(made[i].RECORDID, i + 1);
    }
    EXPECT_EQ(made[0].TIMESHEETTYPE, 3);
    EXPECT_EQ(made[0].EXEMPTFEDTAX, 0);
    EXPECT_EQ(made[1].TIMESHEETTYPE, 4);
    for (Byte f : {made[1].EXEMPTFEDTAX, made[1].EXEMPTSTATETAX, made[1].EXEMPTLOCALTAX, made[1].EXEMPTSDI,
                   made[1].EXEMPTFUTA, made[1].EXEMPTSUTA, made[1].EXEMPTWCOMP, made[1].EXEMPTLIABILITY,
                   made[1].EXEMPTSOCIALSECURITY, made[1].EXEMPTMEDICARE})
        EXPECT_EQ(f, 1);
    EXPECT_EQ(made[1].NOFRINGES, 0);
    EXPECT_EQ(made[2].Tips, 0);
    EXPECT_EQ(made[3].Tips, 1);
    EXPECT_EQ(made[4].Tips, 1);
}

TEST_F(OtherPayTypes, TipsRowWithoutTheMarkIsRefusedAndSaidOnce)
{
    c.add(PROTHER{.RECORDID = 1, .Description = "Retained Tips", .GLAccount = "6000", .TIMESHEETTYPE = 3});
    ui.expectMessage("", "Creates Duplicate Key Inserting PROther");
    EnsureBuiltInOtherPayTypes(s);
    EnsureBuiltInOtherPayTypes(s);      // the same refusal is not said again
    ui.done();
    EXPECT_EQ(rows().size(), 5u);
    EXPECT_EQ(type("Retained Tips")->Tips, 0);
    EXPECT_EQ(type("Reported Tips")->Tips, 1);
}

TEST_F(OtherPayTypes, KindSetsTheTwelveFlagsAndLocksAsItIsChosen)
{
    const Lines locked = {"?DefaultsGroup", "?ExemptGroup", "?PRO:SPECIALTYPE", "?PRO:NOFRINGES",
                          "?PRO:NODEDUCTIONS", "?PRO:NOVACATION", "?PRO:NOSICKPAY", "?PRO:NOPENSION"};
    auto expectLocked = [&](bool on) {
        return [&locked, on](Window& w) {
            for (auto& use : locked)
                EXPECT_EQ(w.control(use).disabled, on) << use;
        };
    };
    ui.on("UpdatePROther")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding an Other Pay Type");
            EXPECT_EQ(w.control("?PRO:TIMESHEETTYPE").display(), "3");
        })
        .check(expectLocked(false))
        .type("?PRO:Description", "Per Diem")
        .type("?PRO:GLAccount", "")
        .choose("?PRO:TAXSTATE", "None")
        .choose("?PRO:UNEMPSTATE", "CA")
        .choose("?PRO:TIMESHEETTYPE", "Non-Taxable Other Pay")
        .check(expectLocked(true))
        .check([this](Window&) {
            auto& p = s.buffer<PROTHER>();
            EXPECT_EQ(p.EXEMPTMEDICARE, 1);
            EXPECT_EQ(p.NOFRINGES, 1);
            EXPECT_EQ(p.NODEDUCTIONS, 1);
        })
        .choose("?PRO:TIMESHEETTYPE", "Taxable Other Pay")
        .check(expectLocked(false))
        .check([this](Window&) { EXPECT_EQ(s.buffer<PROTHER>().EXEMPTFEDTAX, 0); })
        .choose("?PRO:TIMESHEETTYPE", "Non-Taxable Other Pay")
        .press("&OK")
        .expectFocus("?PRO:GLAccount")
        .type("?PRO:CostCode", "100L")
        .press("&OK");
    ui.expectMessage("Required Field", "Please enter either a default G/L Account|or a default Cost Code.");
    EXPECT_EQ(run(UpdatePROther, InsertRecord), RequestCompleted);
    auto perDiem = type("Per Diem");
    ASSERT_TRUE(perDiem);
    EXPECT_EQ(perDiem->TIMESHEETTYPE, 4);
    EXPECT_EQ(perDiem->EXEMPTSUTA, 1);
    EXPECT_EQ(perDiem->CostCode, "100L");
    EXPECT_EQ(perDiem->TAXSTATE, "");
    EXPECT_EQ(perDiem->UNEMPSTATE, "CA");
    // A "None" stored before the form blanked it reads as no state.
    EXPECT_EQ(otherPayState(Str<2>("No")), "");
    EXPECT_EQ(otherPayState(Str<2>("NE")), "NE");
    EXPECT_EQ(log(), (Lines{"Setup Payroll Other Pay Types: Added Other Pay Type: Per Diem"}));
}

TEST_F(OtherPayTypes, ReservedNamesCannotBeSavedInTheirOwnCaseOnly)
{
    s.AUDIBLEBEEPS = 1;
    ui.on("UpdatePROther")
        .type("?PRO:Description", "Taxable Other Pay")
        .type("?PRO:GLAccount", "")
        .type("?PRO:CostCode", "200L")
        .press("&OK")
        .expectFocus("?PRO:Description")
        .type("?PRO:Description", "taxable other pay")
        .press("&OK");
    ui.expectMessage("Cannot Save", "This Other Pay type cannot be saved.");
    EXPECT_EQ(run(UpdatePROther, InsertRecord), RequestCompleted);
    EXPECT_TRUE(type("taxable other pay"));
    EXPECT_EQ(rows().size(), 1u);

    const int beeps = ui.beeps;
    ui.on("UpdatePROther").press("&OK").expectFocus("?PRO:Description").press("Cancel");
    EXPECT_EQ(run(UpdatePROther, InsertRecord), RequestCancelled);     // blank name: a beep, nothing said
    EXPECT_EQ(ui.beeps, beeps + 1);
    EXPECT_EQ(rows().size(), 1u);
}

TEST_F(OtherPayTypes, BuiltInRowsAreLockedByWhatTheyAre)
{
    EnsureBuiltInOtherPayTypes(s);
    struct Case {
        const char* name;
        bool accountOpen;
    };
    for (auto [name, accountOpen] : {Case{"Non-Taxable Other Pay", true}, {"Retained Tips", true},
                                     {"Social Security Withholding Adjustment", false}}) {
        load(name);
        auto& visit = ui.on("UpdatePROther");
        visit.check([name, accountOpen](Window& w) {
            EXPECT_EQ(w.caption, "Changing an Other Pay Type") << name;
            for (auto use : {"?PRO:Description", "?PRO:TIMESHEETTYPE", "?DefaultsGroup", "?ExemptGroup",
                             "?PRO:SPECIALTYPE", "?PRO:NOPENSION"})
                EXPECT_TRUE(w.control(use).disabled) << name << use;
            EXPECT_EQ(w.control("?PRO:GLAccount").disabled, !accountOpen) << name;
            EXPECT_FALSE(w.control("?PRO:CostCode").disabled) << name;
        }).type("?PRO:CostCode", "300L").press("&OK");
        if (std::string(name) == "Non-Taxable Other Pay") {     // refused; its Cancel leaves it as it was
            ui.expectMessage("Cannot Save", "This Other Pay type cannot be saved.");
            visit.press("Cancel");
        }
        run(UpdatePROther, ChangeRecord);
    }
    EXPECT_EQ(type("Non-Taxable Other Pay")->CostCode, "");
    EXPECT_EQ(type("Retained Tips")->CostCode, "300L");
    EXPECT_EQ(type("Social Security Withholding Adjustment")->CostCode, "300L");
}

TEST_F(OtherPayTypes, CaptionsFollowTheCompanyRecord)
{
    c.add(SYSTEMS{.VacationTitle = "PTO", .PAYROLLTYPE = 1});
    ui.on("UpdatePROther").check([](Window& w) {
        EXPECT_EQ(w.control("?PRO:EXEMPTSOCIALSECURITY").text, "Tiers I && II");
        EXPECT_EQ(w.control("?PRO:NOVACATION").text, "DO NOT Accrue PTO");
        EXPECT_EQ(w.control("?PRO:NOSICKPAY").text, "DO NOT Accrue Sick Pay");
        EXPECT_EQ(w.control("?PRO:NOPENSION").text, "DO NOT Accrue Pension Pay");
        EXPECT_FALSE(w.control("?PRO:CertID").hidden);
    }).press("Cancel");
    run(UpdatePROther, InsertRecord);
}

TEST_F(OtherPayTypes, ListRefusesTheTwoGenericTypesAndBringsDeletedOnesBack)
{
    EnsureBuiltInOtherPayTypes(s);
    c.add(PROTHER{.Description = "Bonus", .GLAccount = "6100", .TIMESHEETTYPE = 3});
    load("Bonus");
    ui.on("UpdatePROther").press("&OK");       // no change: nothing logged
    run(UpdatePROther, ChangeRecord);

    ui.on("BrowsePROther")
        .pick("Taxable Other Pay").press("&Delete")
        .pick("Reported Tips").press("&Delete")
        .pick("Bonus").press("&Delete")
        .press("Close");
    ui.expectMessage("Cannot Delete", "This Other Pay type cannot be deleted.");
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    run(BrowsePROther);
    EXPECT_TRUE(type("Taxable Other Pay"));
    EXPECT_FALSE(type("Reported Tips"));
    EXPECT_TRUE(type("Bonus"));
    EXPECT_EQ(log(), (Lines{"Setup Payroll Other Pay Types: Deleted Other Pay Type: Reported Tips"}));

    ui.on("BrowsePROther").press("Close");
    run(BrowsePROther);
    EXPECT_EQ(type("Reported Tips")->RECORDID, 7u);
}

TEST_F(OtherPayTypes, WithoutJobCostOnlyAnAccountIsAskedFor)
{
    s.slot<ProductVariant>().GENERIC = 1;
    ui.on("UpdatePROther")
        .check([](Window& w) {
            for (auto use : {"?PRO:CostCode", "?CostCodePrompt", "?PRO:CertID", "?PRO:CertID:Lookup"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .type("?PRO:Description", "Bonus")
        .type("?PRO:GLAccount", "")
        .press("&OK")
        .press("Cancel");
    ui.expectMessage("Required Field", "Please enter a default G/L Account.");
    EXPECT_EQ(run(UpdatePROther, InsertRecord), RequestCancelled);
}

TEST_F(OtherPayTypes, CodesNotOnFileOpenTheirPickers)
{
    c.add(PRWC{.WCID = "8810"});
    c.add(PRUNTABL{.TABLEID = 12});
    c.add(USERFILE{.USERID = "JQ"});   // the pickers look up the clerk's rights
    ui.on("UpdatePROther")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRO:Locality1").tip, "Locality");
            EXPECT_EQ(w.control("?PRO:FRINGETABLE").tip, "Union Table Identification Number");
        })
        .type("?PRO:WCompCode", "9999")
        .expectFocus("?PRO:WCompCode")
        .type("?PRO:WCompCode", "9998")
        .type("?PRO:FRINGETABLE", "0")         // none: not looked up
        .type("?PRO:FRINGETABLE", "7")
        .expectFocus("?PRO:FRINGETABLE")
        .type("?PRO:FRINGETABLE", "8")
        .press("Cancel");
    // The real pickers: the first pick of each is cancelled, the next one chooses.
    ui.on("BrowsePRWC").press("Close");
    ui.on("BrowsePRWC").pick("8810").press("&Select");
    ui.on("BrowsePRUnTabl").press("Close");
    ui.on("BrowsePRUnTabl").pickRow(1).press("&Select");
    run(UpdatePROther, InsertRecord);
    Lines opened;
    for (const auto& w : ui.windows)
        if (w.procedure != "UpdatePROther")
            opened.push_back(w.procedure);
    EXPECT_EQ(opened, (Lines{"BrowsePRWC", "BrowsePRWC", "BrowsePRUnTabl", "BrowsePRUnTabl"}));
    EXPECT_EQ(s.buffer<PROTHER>().WCompCode, "8810");
    EXPECT_EQ(s.buffer<PROTHER>().FRINGETABLE, 12);
}

} // namespace
} // namespace tespr
