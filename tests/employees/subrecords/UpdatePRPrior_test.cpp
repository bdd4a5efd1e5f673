// The federal figures editor: green cells with their restore tips, the year as the quarters' total,
// Ctrl+click and Restore All, the unemployment tax floor on save, the refused delete and second year, the
// rights, and the labels of a railroad or Canadian payroll.
#include "tests/employees/subrecords/PriorFigureTest.h"

#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {
namespace {

// Exercises the federal figures editor from opening a row to what reaches the file. A test files a
// row through load, or starts an insert, queues the window script and the expected messages, and
// calls run; stored then reads employee 7's 2025 row back. Further state steers the editor from
// outside its window: the system row gives the unemployment wage limit and payroll type, the user
// file gives the rights, and the payroll globals give the country. Tests that loop over cases
// reset whatever the previous pass left behind.
struct UpdatePRPriorTest : PriorFigureTest {
    // The limit of 7000 caps the wages that the unemployment tax is worked out on when a row is
    // saved. The label test changes this same system row.
    UpdatePRPriorTest() { c.add(SYSTEMS{.COMPANYNAME = "Demo", .FEDUNEMPLIMIT = Decimal(7000)}); }
    // A stored row of employee 7 for 2025, loaded into the buffer as the employee form does.
    void load(PRPRIOR row)
    {
        row.EmployeeID = 7;
        row.EarningsYear = 2025;
        c.add(row);
        auto& PRP = s.buffer<PRPRIOR>();
        // Just the key is set in the buffer; the figures arrive with the read, so the editor
        // starts from what is on file.
        PRP.EmployeeID = 7;
        PRP.EarningsYear = 2025;
        ASSERT_EQ(get(s, PRP::KEYEMPLOYEEYEAR), err::None);
    }
    // Reads the file by key, so it shows whether a save took place whatever the buffers hold.
    PRPRIOR stored() { return priorFigures(s, 7, 2025); }
};

TEST_F(UpdatePRPriorTest, EditedFiguresShowGreenWithTheCalculatedFigureInTheirTip)
{
    PRPRIOR row{};
    row.Q1FedGross = Decimal(1000);
    row.Q1FedGrossUser = Decimal(1000);
    // The user value is left at zero, so a negative calculated figure counts as edited and its tip
    // has to show the sign.
    row.Q2FedGross = Decimal("-1234.5");
    row.Q3FedGross = Decimal(500);
    // One cent off is enough to be green; no tolerance is applied.
    row.Q3FedGrossUser = Decimal("500.01");
    row.YTDFedGrossUser = Decimal("1500.01");
    // The calculated quarters do not add up to this, but the year is compared with its own
    // partner, so it stays plain.
    row.YTDFedGross = Decimal("1500.01");
    load(row);
    ui.on("UpdatePRPrior")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Prior Year Information");
            EXPECT_EQ(w.control("?PRE:FullName").display(), "Ann Lee");
            EXPECT_EQ(look(w, "?PRP:Q1FedGrossUser"), "");
            EXPECT_EQ(look(w, "?PRP:Q2FedGrossUser"), "green: Ctrl-Click to restore value of -1,234.50");
            EXPECT_EQ(look(w, "?PRP:Q3FedGrossUser"), "green: Ctrl-Click to restore value of 500.00");
            EXPECT_EQ(look(w, "?PRP:Q4FedGrossUser"), "");
            EXPECT_EQ(look(w, "?PRP:YTDFedGrossUser"), "");
            EXPECT_EQ(shown(w, "?PRP:Q1FedGrossUser"), "1,000.00");
            // A zero quarter is blank while a zero year, as in the line below, prints 0.00.
            EXPECT_EQ(shown(w, "?PRP:Q4FedGrossUser"), "");
            EXPECT_EQ(shown(w, "?PRP:YTDSSWAGEUSER"), "0.00");
            EXPECT_EQ(w.control("?GreenNote").text, "Figures displayed in green have been modified by the user.");
        })
        .press("Cancel");
    // Nothing was changed, so Cancel closes without a question and no message is expected.
    EXPECT_EQ(run(UpdatePRPrior, ChangeRecord), RequestCancelled);
}

TEST_F(UpdatePRPriorTest, ANewYearTakesTheQuartersTotalAsItsYearFigure)
{
    ui.on("UpdatePRPrior")
        .type("?EarningsYear", "2025")
        .type("?PRP:Q1FedGrossUser", "250.00")
        .check([](Window& w) {
            // A new row has no calculated figures, so whatever is typed counts as edited and can
            // be restored to zero.
            EXPECT_EQ(look(w, "?PRP:Q1FedGrossUser"), "green: Ctrl-Click to restore value of 0.00");
            EXPECT_EQ(shown(w, "?PRP:YTDFedGrossUser"), "250.00");
            EXPECT_EQ(look(w, "?PRP:YTDFedGrossUser"), "green: Ctrl-Click to restore value of 0.00");
        })
        .type("?PRP:Q3FedGrossUser", "1,000.50")
        .type("?PRP:Q2SocialSecurityUser", "77.10")
        .press("OK");
    EXPECT_EQ(run(UpdatePRPrior, InsertRecord), RequestCompleted);
    const PRPRIOR saved = stored();
    EXPECT_NE(saved.RECORDID, 0u);
    // 250.00 + 1,000.50, typed with a thousands separator.
    EXPECT_EQ(saved.YTDFedGrossUser, Decimal("1250.50"));
    // Totalling fills the user's year and leaves the calculated one alone.
    EXPECT_TRUE(saved.YTDFedGross.isZero());
    EXPECT_EQ(saved.YTDSocialSecurityUser, Decimal("77.10"));
    // The save also keeps a second copy of the user's year, equal to it at that moment.
    EXPECT_EQ(saved.YTDSocialSecurityAtSave, Decimal("77.10"));
    // 1250.50 is below the limit of 7000, so it counts in full: 0.6 percent of it is 7.503, stored
    // as 7.50.
    EXPECT_EQ(saved.YTDFUTATax, Decimal("7.50"));
}

TEST_F(UpdatePRPriorTest, CtrlClickRestoresOneFigureAndTheQuarterStillSetsTheYear)
{
    PRPRIOR row{};
    row.Q1FedTax = Decimal(100);
    row.Q1FedTaxUser = Decimal(150);
    row.Q2FedTax = Decimal(200);
    row.Q2FedTaxUser = Decimal(200);
    // The year is 320 as calculated, 350 as edited, and 300 once both quarters are at their
    // calculated values. Every way of arriving at it thus gives a different figure.
    row.YTDFedTax = Decimal(320);
    row.YTDFedTaxUser = Decimal(350);
    // This figure exists for the year alone, with no quarters to follow, so its cell can be
    // restored directly.
    row.YTDNonSS = Decimal(10);
    row.YTDNonSSUser = Decimal(20);
    load(row);
    ui.on("UpdatePRPrior")
        .click("?PRP:Q1FedTaxUser", Key::MouseLeft)      // without Ctrl: nothing
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRP:Q1FedTaxUser"), "150.00"); })
        .click("?PRP:Q1FedTaxUser", Key::MouseLeft, ctrl())
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRP:Q1FedTaxUser"), "100.00");
            EXPECT_EQ(look(w, "?PRP:Q1FedTaxUser"), "");
            // The quarters' total, which differs from the calculated year.
            EXPECT_EQ(shown(w, "?PRP:YTDFedTaxUser"), "300.00");
            EXPECT_EQ(look(w, "?PRP:YTDFedTaxUser"), "green: Ctrl-Click to restore value of 320.00");
        })
        .click("?PRP:Q2FedTaxUser", Key::MouseLeft, ctrl())    // not edited: unchanged
        .send(UiEvent{.kind = EventKind::AlertKey, .control = "?PRP:YTDFedTaxUser", .key = Key::MouseLeft,
                      .modifiers = ctrl()})
        .click("?PRP:YTDNonSSUser", Key::MouseLeft, ctrl())    // a year-only row restores like any cell
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRP:Q2FedTaxUser"), "200.00");
            // Still the quarters' total: the click sent to this cell was refused. Had it been
            // accepted, the year would read 320.
            EXPECT_EQ(shown(w, "?PRP:YTDFedTaxUser"), "300.00");
            EXPECT_EQ(shown(w, "?PRP:YTDNonSSUser"), "10.00");
            EXPECT_EQ(look(w, "?PRP:YTDNonSSUser"), "");
        })
        .press("OK");
    EXPECT_EQ(run(UpdatePRPrior, ChangeRecord), RequestCompleted);
    ASSERT_EQ(ui.refusals.size(), 1u);      // the year cell of a row with quarters cannot be clicked
    EXPECT_EQ(ui.refusals[0].event.control, "?PRP:YTDFedTaxUser");
    EXPECT_EQ(stored().Q1FedTaxUser, Decimal(100));
    // The total is what gets saved, even though it differs from the calculated 320.
    EXPECT_EQ(stored().YTDFedTaxUser, Decimal(300));
    EXPECT_EQ(stored().YTDNonSSUser, Decimal(10));
}

TEST_F(UpdatePRPriorTest, RestoreAllPutsBackEveryPairItKeepsEvenHiddenOnes)
{
    PRPRIOR row{};
    row.Q1Medicare = Decimal(10);
    row.Q1MedicareUser = Decimal(11);
    row.YTDMedicare = Decimal(99);            // copied as it is, not the quarters' total
    // An edited pair the window checks do not look at; its return to 5 is seen in the stored row.
    row.Q3EIC = Decimal(5);
    row.Q3EICUser = Decimal(9);
    row.YTDTier2EmpleUser = Decimal(3);       // a railroad row, hidden on this payroll
    row.YTDNonFUTA = Decimal(1);
    row.YTDNonFUTAUser = Decimal(2);          // not the editor's
    // Calculated 8 with no user value. It must stay that way, since this pair is not one that
    // Restore All handles.
    row.YTDVacHours = Decimal(8);
    load(row);
    // Shared by both expected messages, because the script presses the button twice and gets the
    // same question.
    const char* question =
        "Any figures displayed in GREEN have been edited by the user.|This process will restore the system "
        "calculated figures for all|figures currently displayed in GREEN.|Do you wish to proceed?";
    ui.on("UpdatePRPrior")
        .check([](Window& w) { EXPECT_FALSE(w.reachable(w.control("?PRP:YTDTier2EmpleUser"))); })
        .press("Restore All Calculated Figures")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?PRP:Q1MedicareUser"), "11.00"); })
        .press("Restore All Calculated Figures")
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?PRP:Q1MedicareUser"), "10.00");
            // The quarters now sum to 10, so 99 shows that the year was copied and not totalled
            // after the restore.
            EXPECT_EQ(shown(w, "?PRP:YTDMedicareUser"), "99.00");
            EXPECT_EQ(look(w, "?PRP:Q1MedicareUser"), "");
        })
        .press("OK");
    // Answer 2 declines, which is why the first check still sees 11.00; answer 1 to the second
    // question restores.
    ui.expectMessage("Confirm Restore of Calculated Figures", question, 2);
    ui.expectMessage("Confirm Restore of Calculated Figures", question, 1);
    EXPECT_EQ(run(UpdatePRPrior, ChangeRecord), RequestCompleted);
    // The button preselected is the declining one, so confirming the question by habit does not
    // wipe out the edits.
    EXPECT_EQ(ui.messages[0].defaultButton, 2);
    EXPECT_EQ(ui.messages[0].icon, Icon::Question);
    const PRPRIOR saved = stored();
    EXPECT_EQ(saved.Q1MedicareUser, Decimal(10));
    EXPECT_EQ(saved.YTDMedicareUser, Decimal(99));
    EXPECT_EQ(saved.Q3EICUser, Decimal(5));
    // The calculated value is zero, and it replaces the 3 although the cell cannot be reached on
    // this payroll.
    EXPECT_TRUE(saved.YTDTier2EmpleUser.isZero());
    EXPECT_EQ(saved.YTDNonFUTAUser, Decimal(2));
    EXPECT_TRUE(saved.YTDVacHoursUser.isZero());
}

TEST_F(UpdatePRPriorTest, SavingRaisesTheUnemploymentTaxButNeverLowersIt)
{
    // The year's gross, the tax already on file and the tax expected after saving.
    struct Case {
        const char* gross;
        const char* stored;
        const char* saved;
    };
    // Tax is 0.6 percent of the gross up to 7000. 10000 is cut to 7000 and gives 42, which
    // replaces 30 but not 45; 5000 gives 30; and a gross of 0 gives 0, so the 12 on file stays.
    for (Case k : {Case{"10000", "30", "42"}, Case{"10000", "45", "45"}, Case{"5000", "0", "30"}, Case{"0", "12", "12"}}) {
        PRPRIOR row{};
        row.YTDFedGrossUser = Decimal(k.gross);
        row.YTDFUTATax = Decimal(k.stored);
        row.YTDSocialSecurityUser = Decimal("310.00");
        // load files the same employee and year on each pass, so the row before it has to go
        // first.
        emptyFile<PRPRIOR>(s);
        load(row);
        // OK without typing anything: the tax is worked out on saving, not as a result of an edit.
        ui.on("UpdatePRPrior").press("OK");
        EXPECT_EQ(run(UpdatePRPrior, ChangeRecord), RequestCompleted);
        // The trailing values name the case in a failure, since all four share this line.
        EXPECT_EQ(stored().YTDFUTATax, Decimal(k.saved)) << k.gross << " " << k.stored;
        EXPECT_EQ(stored().YTDSocialSecurityAtSave, Decimal("310.00"));
    }
}

TEST_F(UpdatePRPriorTest, DeleteIsRefusedAndViewingWritesNothing)
{
    PRPRIOR row{};
    row.Q1FedGross = Decimal(10);
    // Large enough that a save would raise the tax from 0 to 42, which makes an unwanted write
    // visible at the end.
    row.YTDFedGrossUser = Decimal(10000);
    load(row);
    ui.expectMessage("Delete Not Allowed", "Deleting records is not allowed from this form.");
    EXPECT_EQ(run(UpdatePRPrior, DeleteRecord), RequestCancelled);
    // The row has to survive the refused delete, and the view run below needs it.
    EXPECT_EQ(c.count<PRPRIOR>(), 1);

    ui.on("UpdatePRPrior")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_FALSE(w.control("?PRP:Q1FedGrossUser").editable());
            EXPECT_FALSE(w.control("?RestoreAll").usable());
            // Viewing locks the cells but still marks edited figures and offers the same tip.
            EXPECT_EQ(look(w, "?PRP:Q1FedGrossUser"), "green: Ctrl-Click to restore value of 10.00");
        })
        .press("OK");
    EXPECT_EQ(run(UpdatePRPrior, ViewRecord), RequestCancelled);
    EXPECT_TRUE(stored().YTDFUTATax.isZero());    // a save would have raised it
}

TEST_F(UpdatePRPriorTest, ARowNeedsAYearNotOnFileYet)
{
    // Puts 2025 on file, so that typing that year for a new row is a duplicate.
    load(PRPRIOR{});
    // Three attempts in one window: no year, a year already taken, then a free one. The first two
    // are refused and the window stays open with the focus back on the year.
    ui.on("UpdatePRPrior")
        .press("OK")
        .type("?EarningsYear", "2025")
        .type("?PRP:Q1RegHoursUser", "40")
        .press("OK")
        .expectFocus("?EarningsYear")
        .type("?EarningsYear", "2024")
        .press("OK");
    // The messages come in the order of the refusals, the missing year before the duplicate.
    ui.expectMessage("Required Field", "Please enter a value here; a new record cannot be saved without it.");
    ui.expectMessage("Duplicate Year",
                     "This employee already has figures for 2025.  Change that year's figures instead of adding it again.");
    EXPECT_EQ(run(UpdatePRPrior, InsertRecord), RequestCompleted);
    EXPECT_EQ(c.count<PRPRIOR>(), 2);
    // The 40 hours were typed before the second refusal and not again, so a refusal keeps the
    // figures entered.
    EXPECT_EQ(priorFigures(s, 7, 2024).YTDRegHoursUser, Decimal(40));
    // The existing 2025 row took nothing from the refused attempt.
    EXPECT_TRUE(stored().YTDRegHoursUser.isZero());
}

TEST_F(UpdatePRPriorTest, ChangesNeedTheEmployeeRightAndExecutivesNeedMore)
{
    load(PRPRIOR{});
    struct Case {
        int editEmployees;
        int executive;
        int request;
        const char* refusal;     // blank: the editor opens
    };
    // Without the employee right, changing and adding are both refused. With it, an executive's
    // record is still refused. Viewing needs neither, as the last case shows with the right
    // missing and the executive flag set.
    const Case cases[] = {
        {0, 0, ChangeRecord, "Your user access level is insufficient to make changes to the Employee File."},
        {0, 0, InsertRecord, "Your user access level is insufficient to make changes to the Employee File."},
        {1, 1, ChangeRecord, "User JQ is not authorized to change this executive payroll record."},
        {1, 1, InsertRecord, "User JQ is not authorized to change this executive payroll record."},
        {1, 0, ChangeRecord, ""},
        {0, 1, ViewRecord, ""},
    };
    for (const Case& k : cases) {
        Alias<USERFILE> user(s);
        user.USERID = "JQ";
        // Reads the user's row first, so that put rewrites it with one right altered and the rest
        // as filed.
        ASSERT_EQ(get(user, USR::KEYUSERID), err::None);
        user.EditEmployees = Byte(k.editEmployees);
        ASSERT_EQ(put(user), err::None);
        // The flag is set in the employee buffer alone; the right above is written to the file.
        PRE.Executive = Byte(k.executive);
        // A refused case queues a message and no window script, since the editor must stop before
        // opening.
        if (*k.refusal)
            ui.expectMessage("Access Denied", k.refusal);
        else
            ui.on("UpdatePRPrior").press("Cancel");
        // Refusal and Cancel both end as a cancelled request, so this alone cannot tell the cases
        // apart; the window count below does.
        EXPECT_EQ(run(UpdatePRPrior, k.request), RequestCancelled) << k.refusal;
        EXPECT_EQ(ui.windows.size(), std::size_t(*k.refusal ? 0 : 1)) << k.refusal;
        // The list grows from run to run, so it is emptied to make the count of the next case
        // start at zero.
        ui.windows.clear();
    }
}

TEST_F(UpdatePRPriorTest, LabelsFollowARailroadPayrollBeforeACanadianOne)
{
    struct Case {
        int payrollType;
        const char* country;
        bool railroadShown;
        std::vector<const char*> labels;
    };
    // The first case is both a railroad payroll and Canadian, and the railroad wording must win.
    // The second has the same country without the railroad type, the third neither.
    const Case cases[] = {
        {1, "Canada", true, {"Taxable Tips", "Tier I", "Medicare", "Non-Social Security Wages", "Tier II Employee Portion"}},
        {0, "Canada", false, {"CPP Tips", "Canada Pension Plan (CPP)", "Employment Insurance (EI)", "Non-CPP Wages", "Non-EI Wages"}},
        {0, "", false, {"Social Security Tips", "Social Security", "Medicare", "Non-Medicare Wages", "Social Security Wages"}},
    };
    // One row serves all the passes, because every window is cancelled and leaves it as it was.
    load(PRPRIOR{});
    for (const Case& k : cases) {
        Alias<SYSTEMS> sys(s);
        // Starts at the beginning of the file, so next reads the system row that the constructor
        // added.
        setStored(On<SYSTEMS>(sys));
        ASSERT_EQ(next(sys), err::None);
        sys.PAYROLLTYPE = Byte(k.payrollType);
        ASSERT_EQ(put(sys), err::None);
        // The country is taken from the payroll globals and not from the system row, so both have
        // to be set before the window opens.
        payrollGlobals(s).COUNTRY = k.country;
        ui.on("UpdatePRPrior")
            .check([&](Window& w) {
                // Capturing k by reference works because run plays the script within the same pass
                // of the loop.
                for (const char* label : k.labels)
                    EXPECT_NE(w.find(label), nullptr) << label;
                // The group is looked up in every case and tested for being reachable, as it is
                // hidden on other payrolls and not absent.
                EXPECT_EQ(w.reachable(w.control("?RailroadGroup")), k.railroadShown);
            })
            .press("Cancel");
        // The result is not checked: what matters here are the labels seen while the window was
        // open.
        run(UpdatePRPrior, ChangeRecord);
    }
}

} // namespace
} // namespace tespr
