// The payroll setup window over a test company: what opening repairs and shows, what OK stores and sets,
// the check format and its copies, the distribution fields and their picker, the alignment check, the
// sub-windows over the record, and the keys and buttons that depend on the tab in front.
#include "tests/setup/company/SetupWindowTest.h"

#include "setup/paytables/PayTables.h"
#include "setup/taxtables/TaxTables.h"
#include "suite/tesdata/GLMASTER.h"
#include "suite/tesdata/JCCODE.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/PayrollGlobals.h"
#include "suite/tesm2/Tesm2.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

using PayrollSetupWindow = SetupWindowTest;

// The cases mark out the repair: an amount above 0 and below 50000 gains 100000, so 42800 becomes
// 142800 and 49999.99 becomes 149999.99. Zero and exactly 50000 stay as they are, which fixes both
// ends of the range.
TEST_F(PayrollSetupWindow, OpeningRepairsAShortWageBaseAndLogsNothingOfIt)
{
    seed();
    // The first entry spells out `std::pair` because the element type of the list is deduced from
    // it; the other entries are converted to that type.
    for (auto [before, after] : {std::pair{"42800", "142800"}, {"0", "0"}, {"50000", "50000"},
                                 {"49999.99", "149999.99"}}) {
        // The amount is written to the stored row before each opening because the window works
        // from what is stored. The result is likewise read back from the file after OK, not from
        // the window.
        change([&](SYSTEMS& r) { r.SSLIMIT = *Decimal::parse(before); });
        ui.on("UpdatePRSetup").press("?OK");
        EXPECT_EQ(run(), RequestCompleted);
        EXPECT_EQ(stored().SSLIMIT.toString(), after) << before;
    }
    // Four passes have been saved by now, two of them with a repaired amount. The repair must not
    // be logged as if the clerk had changed the wage base.
    EXPECT_EQ(log(), Lines{});
}

// Only the session's date differs between the cases. On July 1 the stored 6.2 becomes 6, while on
// June 30 and December 31 it stays 6.2.
TEST_F(PayrollSetupWindow, TheUnemploymentRateOfTheSecondHalfOf2011)
{
    seed();
    for (auto [day, rate] : {std::pair{Date::fromYmd(2011, 7, 1), "6"}, {Date::fromYmd(2011, 12, 31), "6.2"},
                             {Date::fromYmd(2011, 6, 30), "6.2"}}) {
        // The rate is set back for every case, since the July pass stores 6 and the later cases
        // would otherwise start from that. The clock must also be set before the window opens.
        change([](SYSTEMS& r) { r.FEDUNEMPRATE = *Decimal::parse("6.2"); });
        c.clock().set(day);
        ui.on("UpdatePRSetup").press("?OK");
        run();
        EXPECT_EQ(stored().FEDUNEMPRATE.toString(), rate) << day.dayNumber();
    }
}

// The lists show words but store numbers: detail 1 is shown as "Summarize" and "High Level of
// Detail" is stored as 2, while the wage rate source goes from 0 to 1. The default state is left
// blank in the seed and is filled from the company's own state, OR.
TEST_F(PayrollSetupWindow, OkStoresTheDropListsAndTheCompanyStateAndSetsTheGlobals)
{
    seed(SYSTEMS{.STATE = "OR", .PRPostingDetail = 1, .PAYROLLTYPE = 1});
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?POSTINGDETAIL").display(), "Summarize");
            EXPECT_EQ(w.control("?PAYRATEDEFAULT").display(), "Job Wage Rate Table");
            // North Carolina is offered once.
            auto& states = w.control("?SYS:DEFAULTSTATE").choices;
            // Both the single NC entry and the total of 66 choices are checked, so neither a
            // duplicate nor a dropped state goes unnoticed.
            EXPECT_EQ(std::count(states.begin(), states.end(), "NC"), 1);
            EXPECT_EQ(states.size(), 66u);
        })
        .choose("?POSTINGDETAIL", "High Level of Detail")
        .choose("?PAYRATEDEFAULT", "Certified Craft Dictionary")
        .type("?SYS:TRACKPREMIUM", "1")
        .press("?OK");
    EXPECT_EQ(run(), RequestCompleted);
    auto r = stored();
    EXPECT_EQ(r.DEFAULTSTATE, "OR");
    EXPECT_EQ(r.PRPostingDetail, 2);
    EXPECT_EQ(r.PAYRATEDEFAULT, 1);
    EXPECT_EQ(r.TRACKPREMIUM, 1);
    // After OK the session's globals must agree with the saved row. Premium tracking was typed
    // here, while the payroll type comes from the seeded record and was never touched in the
    // window.
    EXPECT_EQ(premiumTracking(s), 1);
    EXPECT_EQ(payrollTypeGlobal(s), 1);
    // The default state is logged although the clerk did not enter it, because OK stored a new
    // value. Its old value was blank, hence the two spaces after "from".
    EXPECT_EQ(log(), (Lines{"Changed Payroll Posting Transaction Detail to 'High Level of Detail'",
                            "Changed State for Entry of New Employees from  to OR",
                            "Set Source for Prevailing Wage Rates to 'Certified Craft Dictionary'",
                            "Turned on 'Track Premium Hours'"}));
}

// Each case picks a format and checks three effects: the button's caption, whether copies and
// collation can be set, and whether the fields of the designed form are visible. Format 1000
// allows no copies, so OK brings the stored 23 down to 1 and clears collation. A cancelled picker
// leaves everything as it was.
TEST_F(PayrollSetupWindow, TheCheckFormatDecidesCopiesAndTheDesignedForm)
{
    seed();
    struct Case {
        const char* pick;            // blank: the picker is cancelled
        std::string caption;
        bool copies;
        int storedCopies;
        int collate;
        bool designedForm;
    };
    const Case cases[] = {
        {"9039", "Select Check Format (9039)", true, 23, 1, false},
        {"CustPR1", "Select Check Format (CustPR1)", true, 23, 1, false},
        {"1000", "Select Check Format (1000)", false, 1, 0, false},
        {"Quillon", "Select Check Format (Quillon)", true, 23, 1, true},
        {"", "Select Check Format (9085)", true, 23, 1, false},
    };
    for (const Case& k : cases) {
        // Each pass must start from the same row, because the OK of the pass before has stored its
        // own format and, after format 1000, other copies and collation.
        change([](SYSTEMS& r) {
            r.PRCheckFormat = "9085";
            r.PRCheckCopies = 23;
            r.PRCHECKCOLLATE = 1;
        });
        ui.on("UpdatePRSetup")
            .choose("?Sheet", "Postings && Paychecks")
            .check([](Window& w) {
                EXPECT_EQ(w.control("?CHECKFORMAT").text, "Select Check Format (9085)");
                EXPECT_TRUE(w.control("?SYS:PRCHECKFILENAME").hidden);
            })
            .press("?CHECKFORMAT")
            .check([&](Window& w) {
                EXPECT_EQ(w.control("?CHECKFORMAT").text, k.caption);
                EXPECT_EQ(w.control("?COPIESCOLLATION").disabled, !k.copies) << k.pick;
                EXPECT_EQ(w.control("?SYS:PRCHECKFILENAME").hidden, !k.designedForm) << k.pick;
                EXPECT_EQ(w.control("?MODIFYQUILLON").hidden, !k.designedForm) << k.pick;
            })
            .press("?OK");
        // The picker's script is kept by reference because its last steps depend on the case. It
        // is completed before `run`, which is when the steps are carried out.
        auto& picker = ui.on("SELECTCHECKFORMAT").check([&](Window& w) {
            // The picker was handed the current format and starts on it.
            EXPECT_EQ(w.control("?List").rows.at(std::size_t(w.control("?List").selected - 1)).at(0).text, "9085");
        });
        if (*k.pick)
            picker.pick(k.pick).press("?Select");
        else
            picker.press("?Cancel");
        run();
        auto r = stored();
        EXPECT_EQ(r.PRCheckCopies, k.storedCopies) << k.pick;
        EXPECT_EQ(r.PRCHECKCOLLATE, k.collate) << k.pick;
    }
}

// The format is seeded so that the file name field is visible. Both bad paths are refused as they
// are entered, and OK checks the field again, so a refused name cannot be saved by pressing on.
// The window then stays open with the focus on the field until a valid path is given.
TEST_F(PayrollSetupWindow, ACheckFormFileOutsideTheCompanyOrPrivateIsRefusedAndNotStored)
{
    seed(SYSTEMS{.PRCheckFormat = "Quillon", .PRCheckFilename = "Paycheck.frm"});
    // The paths are typed with backslashes but appear with forward slashes, both in the messages
    // and in the stored name.
    const std::string outside = "The file ../elsewhere.frm is outside the company folder and the folders its setup names.";
    const std::string key = "The file keys/company.key is one of the company's private files; no window reads or writes it.";
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:PRCHECKFILENAME", "..\\elsewhere.frm")
        .type("?SYS:PRCHECKFILENAME", "keys\\company.key")
        .press("?OK")
        .check([](Window& w) { EXPECT_EQ(w.focus(), "?SYS:PRCHECKFILENAME"); })
        .type("?SYS:PRCHECKFILENAME", "Forms\\Check.frm")
        .press("?OK");
    ui.expectMessage("Quillon Check Filename", outside);
    ui.expectMessage("Quillon Check Filename", key);
    ui.expectMessage("Quillon Check Filename", key);   // the OK pass refuses it again
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(clip(stored().PRCheckFilename.view()), "Forms/Check.frm");
}

// The letter alone counts in either case, so "d" and "D" both become "Distribute", while "Dx" is
// kept as an ordinary entry. The expansion belongs to the accrual and premium fields; vacation pay
// stores the bare "d".
TEST_F(PayrollSetupWindow, ADAloneInADistributionFieldMeansDistribute)
{
    seed();
    ui.on("UpdatePRSetup")
        .type("?SYS:PREMIUMEARNINGS", "d")
        .type("?OFFICE:FICA", "d")
        .type("?JOB:UNION", "D")
        .type("?EQUIPMENT:MATCH", "Dx")
        .type("?SYS:VACATIONPAY", "d")          // special pay keeps what is typed
        .press("?OK");
    run();
    auto r = stored();
    EXPECT_EQ(r.PremiumEarnings, "Distribute");
    EXPECT_EQ(r.OfficeAccrualsFICA, "Distribute");
    EXPECT_EQ(r.UnionAccruals, "Distribute");
    EXPECT_EQ(r.EquipmentAccrualsMatch, "Dx");
    EXPECT_EQ(r.VacationPay, "d");
}

// Five lookups are opened from fields of different kinds, and the field decides which types the
// picker offers. Office fields offer D and G, job fields add J, sick pay offers G alone and the
// pension cost code J alone. The current value decides the type and the row the picker opens on.
TEST_F(PayrollSetupWindow, DistributionLookupsOpenThePickerByKindOnTheirValueAndTakeItsAnswer)
{
    seed(SYSTEMS{.OfficeAccrualsFICA = "5000", .FieldAccrualsFICA = "0100L", .PremiumEarnings = "Distribute",
                  .SickPay = "6100", .PensionPayCostCode = "0200L"});
    // With a length of 4, a stored "0100L" splits into the cost code 0100 and the cost type L.
    // Without a fitting length the picker could not find the row to highlight.
    payrollGlobals(s).COSTCODELEN = 4;
    c.add(GLMASTER{.Account = "5000", .Description = "Wages"});
    c.add(GLMASTER{.Account = "6100", .Description = "Sick pay"});
    c.add(JCCODE{.COSTCODE = "0100", .DESCRIPTION = "Site work"});
    c.add(JCCODE{.COSTCODE = "0200", .DESCRIPTION = "Concrete"});
    // The type the picker opens on, the types it offers and the row it highlights.
    auto opensOn = [](std::string expected) {
        // `expected` is captured by value because the returned check runs long after `opensOn` has
        // returned.
        return [expected](Window& w) {
            std::string out = w.control("?DistributionType").value.get() + " offers";
            for (auto radio : {"D", "G", "J"})
                if (!w.control(std::string("?DistributionType:") + radio).hidden)
                    out += std::string(" ") + radio;
            // Only the visible list adds its highlighted row. For "Distribute" both lists are
            // hidden, so the text ends after the offered types.
            for (auto list : {"?AccountList", "?CostCodeList"})
                if (auto& l = w.control(list); !l.hidden)
                    out += " @" + l.rows.at(std::size_t(l.selected - 1))[0].text;
            EXPECT_EQ(out, expected);
        };
    };
    // The five openings meet the five `OfficeLookupPR` scripts in the order they were added, so a
    // lookup moved here needs its script moved too. The second is opened with F2 from the field,
    // which must do the same as the lookup button.
    ui.on("UpdatePRSetup")
        .press("?OFFICE:FICA:Lookup")
        .focus("?JOB:FICA")
        .key(Key::F2)
        .press("?SYS:PREMIUMEARNINGS:Lookup")
        .press("?SYS:SICKPAY:Lookup")
        .press("?SYS:PENSIONPAYCOSTCODE:Lookup")
        .press("?OK");
    ui.on("OfficeLookupPR").check(opensOn("G offers D G @5000")).pick("Sick pay").press("OK");
    // Only the cost type is changed here, so 0100L comes back as 0100M.
    ui.on("OfficeLookupPR").check(opensOn("J offers D G J @0100")).choose("?CostType", "M").press("OK");
    ui.on("OfficeLookupPR").check(opensOn("D offers D G")).press("OK");
    // Another account is highlighted before cancelling, so sick pay keeps 6100 only if the
    // picker's choice is dropped.
    ui.on("OfficeLookupPR").check(opensOn("G offers G @6100")).pick("Wages").press("Cancel");
    // Only the code is changed here and the cost type is carried over, so 0200L comes back as
    // 0100L.
    ui.on("OfficeLookupPR").check(opensOn("J offers J @0200")).pick("Site work").press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    auto r = stored();
    EXPECT_EQ(r.OfficeAccrualsFICA, "6100");
    EXPECT_EQ(r.FieldAccrualsFICA, "0100M");
    EXPECT_EQ(r.PremiumEarnings, "Distribute");
    EXPECT_EQ(r.SickPay, "6100");
    EXPECT_EQ(r.PensionPayCostCode, "0100L");
}

// The real picker behind a job-side field: a full-length cost code with cost type Burden is stored with its
// letter, and the picker opens on it again the next time.
TEST_F(PayrollSetupWindow, ACostCodePickedForAJobFieldComesBackAsItWasPicked)
{
    // The field starts empty, so the type must be chosen by hand. The table holds a code shorter
    // than the set length of 6 as well as one that fills it, and the full one is picked.
    seed();
    payrollGlobals(s).COSTCODELEN = 6;
    c.add(JCCODE{.COSTCODE = "0100", .DESCRIPTION = "Site work"});
    c.add(JCCODE{.COSTCODE = "020000", .DESCRIPTION = "Concrete"});
    ui.on("UpdatePRSetup").press("?JOB:LIABILITY:Lookup").press("?OK");
    ui.on("OfficeLookupPR")
        .choose("?DistributionType", "J")
        .pick("020000")
        .choose("?CostType", "B")
        .press("OK");
    EXPECT_EQ(run(), RequestCompleted);
    // The cost type is added after the six characters of the code, giving seven in all. A field or
    // a copy cut to the code's length would lose the B.
    EXPECT_EQ(stored().FieldAccrualsLiability, "020000B");

    // The second opening starts from the stored text, so it shows whether 020000B is split back
    // into type J, code 020000 and cost type B. Both windows are cancelled, so the log still holds
    // just the first change.
    ui.on("UpdatePRSetup").press("?JOB:LIABILITY:Lookup").press("?Cancel");
    ui.on("OfficeLookupPR")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?DistributionType").value.get(), "J");
            auto& codes = w.control("?CostCodeList");
            EXPECT_FALSE(codes.hidden);
            EXPECT_EQ(codes.rows.at(std::size_t(codes.selected - 1))[0].text, "020000");
            EXPECT_EQ(w.control("?CostType").value.get(), "B");
        })
        .press("Cancel");
    run();
    EXPECT_EQ(log(), Lines{"Changed Job Accruals Liability Distribution from  to 020000B"});
}

// The alignment check prints from the stored record, so it has to save the paycheck options before
// printing. Other edits in the window, here the vacation title, must still wait for OK. The test
// runs the same script twice, ending once with Cancel and once with OK.
TEST_F(PayrollSetupWindow, AlignmentCheckStoresOnlyThePaycheckOptionsAndLogsThemOnce)
{
    seed(SYSTEMS{.PRCheckFormat = "9085", .PRCheckCopies = 2, .VacationTitle = "Vacation"});
    // The print job of the alignment test reads the company's settings as stored when it prints.
    struct Printed {
        std::string mode;
        SYSTEMS company;
    };
    std::vector<Printed> printed;
    standIn("PRINTCHECKSERVER@F", [&](Session& x, const std::vector<ExportValue>&) -> ExportValue {
        printed.push_back({x.DECIMALVARIABLE.toString(), stored()});
        return {};
    });
    auto script = [&](const char* last) {
        ui.on("UpdatePRSetup")
            .choose("?Sheet", "Postings && Paychecks")
            .press("?CHECKFORMAT")
            .choose("?SYS:SSONCHECK", "1")
            .type("?SYS:VACATIONTITLE", "Holiday")
            .press("?ALIGNMENTCHECK")
            .check([&](Window&) {
                auto r = stored();
                EXPECT_EQ(r.PRCheckFormat, "9039");
                EXPECT_EQ(r.SSONCHECK, 1);
                EXPECT_EQ(r.VacationTitle, "Vacation");     // not a paycheck option: waits for OK
            })
            .press(last);
        ui.on("SELECTCHECKFORMAT").pick("9039").press("?Select");
        // Each alignment check shows the paper window twice, so every pass needs two scripts for
        // it.
        ui.on("SwapPaperWindow").press("?CONTINUE");
        ui.on("SwapPaperWindow").press("?CONTINUE");
    };
    const Lines paycheckSentences = {
        "Changed Payroll Check Format from 9085 to 9039",
        "Changed Social Security Number Printing on Check to 'Full Social Security Number'"};

    // Cancel does not take back what the check has saved: the new format and its two log sentences
    // remain, while the typed title is dropped.
    script("?Cancel");
    EXPECT_EQ(run(), RequestCancelled);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].mode, "1");
    EXPECT_EQ(printed[0].company.PRCheckFormat, "9039");
    EXPECT_EQ(printed[0].company.PRCheckCopies, 2);
    EXPECT_EQ(printed[0].company.SSONCHECK, 1);
    EXPECT_EQ(stored().PRCheckFormat, "9039");
    EXPECT_EQ(stored().VacationTitle, "Vacation");
    EXPECT_EQ(log(), paycheckSentences);

    // OK after the check saves the rest over the row the check wrote, and does not log its options again.
    change([](SYSTEMS& r) {
        r.PRCheckFormat = "9085";
        r.SSONCHECK = 0;
    });
    script("?OK");
    EXPECT_EQ(run(), RequestCompleted);
    EXPECT_EQ(stored().VacationTitle, "Holiday");
    // The paycheck sentences are expected twice, once for each check, followed by the title alone.
    // If OK compared against the row as first loaded, it would log the options a third time.
    Lines all = paycheckSentences;
    all.insert(all.end(), paycheckSentences.begin(), paycheckSentences.end());
    all.push_back("Changed Vacation Pay Label from Vacation to Holiday");
    EXPECT_EQ(log(), all);
}

// The check saves part of the row in the middle of an edit. That save must not hide a change made
// by someone else since the window opened, or OK would overwrite the other clerk's federal ID with
// the old one.
TEST_F(PayrollSetupWindow, AnotherClerksSaveBeforeTheAlignmentCheckMakesOkSayRecordChanged)
{
    seed(SYSTEMS{.FedTaxID = "11-1111111", .VacationTitle = "Vacation"});
    // What the test prints is not at issue here, only when the window's row was saved.
    standIn("PRINTCHECKSERVER@F", [](Session&, const std::vector<ExportValue>&) -> ExportValue { return {}; });
    // A second session over the same folder plays the other clerk. It has its own `ScriptUi`, so
    // the steps and messages of the two windows do not mix.
    TestCompany other(c.folder(), false);
    Session& b = other.session();
    ScriptUi otherUi;
    b.setUi(otherUi);
    b.USERID = "JQ";
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:VACATIONTITLE", "Holiday")
        .call([&] {
            // The second clerk changes the federal ID and saves while this clerk's window is open.
            otherUi.on("UpdatePRSetup").choose("?Sheet", "Federal Taxes").type("?SYS:FEDTAXID", "22-2222222").press("?OK");
            UpdatePRSetup(b);
            otherUi.done();
            EXPECT_EQ(b.GLOBALRESPONSE, RequestCompleted);
        })
        .choose("?SYS:SSONCHECK", "1")
        .press("?ALIGNMENTCHECK")
        .press("?OK")
        .check([&](Window& w) {
            // After the first OK three things must hold together: the other clerk's ID stands, the
            // check's own option is stored, and the title typed here is dropped from both the file
            // and the window. The second OK therefore saves the row as now shown.
            auto r = stored();
            EXPECT_EQ(r.FedTaxID, "22-2222222") << "the other clerk's save stands";
            EXPECT_EQ(r.VacationTitle, "Vacation");
            EXPECT_EQ(r.SSONCHECK, 1) << "the alignment check's options went at once";
            EXPECT_EQ(w.control("?SYS:VACATIONTITLE").value.get(), "Vacation") << "the row as stored is shown";
        })
        .press("?OK");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.expectMessage("Record Changed", "This record was changed by another user while you were changing it.  Its "
                                       "current contents are now shown; enter your changes again.");
    EXPECT_EQ(run(), RequestCompleted);
    auto r = stored();
    EXPECT_EQ(r.FedTaxID, "22-2222222");
    EXPECT_EQ(r.SSONCHECK, 1);
    EXPECT_EQ(r.VacationTitle, "Vacation");

    // Without a save in between, OK after the check saves the rest as before.
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:VACATIONTITLE", "Holiday")
        .choose("?SYS:SSONCHECK", "2")
        .press("?ALIGNMENTCHECK")
        .press("?OK");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    ui.on("SwapPaperWindow").press("?CONTINUE");
    EXPECT_EQ(run(), RequestCompleted);
    r = stored();
    EXPECT_EQ(r.FedTaxID, "22-2222222");
    EXPECT_EQ(r.SSONCHECK, 2);
    EXPECT_EQ(r.VacationTitle, "Holiday");
}

// The first opening has the generic variant and payroll type 1 set. Captions are built from the
// stored titles, such as "Holiday" giving "Holiday Pay", the railroad wording replaces FICA, and
// the job cost controls are hidden.
TEST_F(PayrollSetupWindow, LabelsFollowTheCompanysTitlesRailroadAndJobCost)
{
    seed(SYSTEMS{.SickTitle = "Sick", .VacationTitle = "Holiday", .PensionTitle = "Retirement", .PAYROLLTYPE = 1});
    genericVariant(s) = 1;
    ui.on("UpdatePRSetup")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?VACATIONPAYPROMPT").text, "Holiday Pay");
            EXPECT_EQ(w.control("?PENSIONPAYPROMPT").text, "Retirement Pay");
            EXPECT_EQ(w.control("?FICAPROMPT").text, "RR Tax");
            EXPECT_EQ(w.control("?UNEMPLOYMENTPROMPT").text, "RUIA");
            EXPECT_EQ(w.control("?SYS:PRVACATIONONSTUB").text, "Holiday Accrual Information on Check Stub");
            EXPECT_FALSE(w.control("?TIER2GROUP").hidden);
            for (auto use : {"?JOBCOLUMN", "?JOB:FICA", "?JOB:UNION:Lookup", "?JOBCOSTCODECOLUMN",
                             "?SYS:SICKPAYCOSTCODE", "?SYS:PRPRINTJCSUMMARY", "?PAYRATEDEFAULT",
                             "?SYS:PRFORCECERTIFIEDDEFAULTS", "?PRFORCECERTIFIEDDEFAULTS:LINE2"})
                EXPECT_TRUE(w.control(use).hidden) << use;
        })
        .choose("?Sheet", "Postings && Paychecks")
        .type("?SYS:SICKTITLE", "Illness")
        .check([](Window& w) {
            // The caption follows the sick title as soon as it is typed, without a save; the
            // window is then cancelled.
            EXPECT_EQ(w.control("?SYS:PRSICKPAYONSTUB").text, "Illness Accrual Information on Check Stub");
        })
        .press("?Cancel");
    run();

    // Both settings are switched off and the window is opened anew, since the labels and hidden
    // columns are checked here as they stand on opening.
    genericVariant(s) = 0;
    change([](SYSTEMS& r) { r.PAYROLLTYPE = 0; });
    ui.on("UpdatePRSetup")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?FICAPROMPT").text, "FICA");
            EXPECT_TRUE(w.control("?TIER2GROUP").hidden);
            EXPECT_FALSE(w.control("?JOB:FICA").hidden);
            // The published values are kept from typing until the federal tab unlocks them.
            EXPECT_TRUE(w.control("?SYS:SSLIMIT").readOnly);
            EXPECT_TRUE(w.control("?SYS:NONRESIDENTALIENAMOUNT").readOnly);
            EXPECT_FALSE(w.control("?SYS:FEDTAXID").readOnly);
        })
        .press("?Cancel");
    run();
}

// The dependent controls are checked on opening and again after each change of a box. The invoice
// box is also cleared, so its button must become disabled again and not only be enabled once.
TEST_F(PayrollSetupWindow, SettingsAndFundSourceFollowTheirCheckBoxes)
{
    seed();
    ui.on("UpdatePRSetup")
        .choose("?Sheet", "Postings && Paychecks")
        .check([](Window& w) {
            EXPECT_TRUE(w.control("?APSETTINGS").disabled);
            EXPECT_TRUE(w.control("?SYS:PRFUNDSOURCE").disabled);
            EXPECT_TRUE(w.control("?SYS:PRFUNDSOURCE:Lookup").disabled);
        })
        .type("?SYS:CREATEAPINVOICE", "1")
        .type("?SYS:TRANSFERPRFUNDS", "1")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?APSETTINGS").disabled);
            EXPECT_FALSE(w.control("?SYS:PRFUNDSOURCE:PROMPT").disabled);
            EXPECT_FALSE(w.control("?SYS:PRFUNDSOURCE").disabled);
        })
        .type("?SYS:CREATEAPINVOICE", "0")
        .check([](Window& w) { EXPECT_TRUE(w.control("?APSETTINGS").disabled); })
        .press("?Cancel");
    run();
}

// The sub-windows change the record held by the setup window, not the file, so the last button
// decides for all of them. Cancel runs first and must leave zeros behind; the OK pass then starts
// from the same untouched row.
TEST_F(PayrollSetupWindow, SubWindowsEditTheRecordThatOkStoresAndCancelDrops)
{
    // The invoice box is set and the format allows copies because the buttons for both sub-windows
    // would otherwise be disabled.
    seed(SYSTEMS{.CREATEAPINVOICE = 1, .PRCheckFormat = "9085"});
    for (const char* last : {"?Cancel", "?OK"}) {
        const bool ok = std::string(last) == "?OK";
        ui.on("UpdatePRSetup")
            .choose("?Sheet", "Postings && Paychecks")
            .press("?APSETTINGS")
            .press("?COPIESCOLLATION")
            .press("?SETUPSHIFTS")
            .press("?DIRECTDEPOSIT")
            .press(last);
        ui.on("APInvoiceSetup").choose("?SYS:SSCREATENEW", "Create a New Invoice").press("Close");
        ui.on("SetupCopiesPR").type("?CheckCopies", "2").type("?VoucherCopies", "0").press("OK");
        // The shifts list opened to be kept, not to pick.
        ui.on("BrowsePRShift").check([](Window& w) { EXPECT_TRUE(w.control("?Select").hidden); }).press("&Close");
        ui.on("UPDATEDIRECTDEPOSITSETTINGS").press("?Close");
        run();
        EXPECT_EQ(stored().SSCREATENEW, ok ? 1 : 0);
        EXPECT_EQ(stored().PRCheckCopies, ok ? 2 : 0);
    }
    // The direct deposit window opens once in each pass, so its name is recorded twice, whichever
    // button ends the pass.
    EXPECT_EQ(s.slot<Tesm2Openings>().procedures, (Lines{"UPDATEDIRECTDEPOSITSETTINGS", "UPDATEDIRECTDEPOSITSETTINGS"}));
}

// The same key or button does different work on each tab. All three federal tables already exist,
// so Insert on that tab must bring the limit message, which shows it goes through the same guard
// as the add button without needing a form. On the opening tab Insert must do nothing.
TEST_F(PayrollSetupWindow, InsertTrainingAndHelpActOnTheTabInFront)
{
    seed();
    for (auto name : {"Single", "Married", "Head of Household"})
        c.add(PRTAXTBL{.StateID = "US", .TableName = name});
    ui.on("UpdatePRSetup")
        .key(Key::Insert)                       // the first two tabs have no list to add to
        .press("?TRAINING")
        .choose("?Sheet", "Other Pay Types")
        .press("?TRAINING")
        .choose("?Sheet", "Federal Taxes")
        .key(Key::Insert)
        .press("?Help")
        .choose("?Sheet", "Unions")
        .press("?TRAINING")
        .press("?Cancel");
    ui.expectMessage("Cannot Add Tax Table", "Only three tax tables, Single, Married, and Head of Household |are "
                                             "necessary for calculating federal tax withholdings.");
    run();
    // Training is pressed on three tabs and each gives its own topic. Help is pressed once, on the
    // federal tab, and opens the section for that tab.
    EXPECT_EQ(s.slot<TrainingRequests>().topics, (Lines{"SUPRAccounts", "SUPRDed", "SUPRUnion"}));
    EXPECT_EQ(ui.help, Lines{"html/SU_Payroll.htm#Federal"});
    EXPECT_EQ(c.count<PRTAXTBL>(), 3);
}

// Other code reaches the window by its name in the export table, so both the lookup and a call
// through it are checked, besides the direct call.
TEST_F(PayrollSetupWindow, IsExportedUnderItsName)
{
    seed();
    ui.on("UpdatePRSetup").check([](Window& w) { EXPECT_EQ(w.caption, "Payroll Setup Options"); }).press("?Cancel");
    s.GLOBALREQUEST = InsertRecord;        // whatever is asked, the record is changed
    // This call bypasses `run`, so `done` has to be called here to finish the script. The request
    // is set to insert beforehand, and the window must still open on its usual script and answer
    // as cancelled.
    callProcedure(s, "UPDATEPRSETUP@F");
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
    EXPECT_NE(ExportTable::instance().find("UPDATEPRSETUP@F"), nullptr);
}

} // namespace

} // namespace tespr
