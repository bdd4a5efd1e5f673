// "941 Form Setup" (2020 layout) on the quarter company: it opens on the definition's quarter and year and
// computes them from payroll; line 5f, like every line, reruns the line amounts when accepted and again
// before printing; line 1 stays the clerk's to type; "Close" saves and the close box does not; a direct
// print from the button's menu prints once and previews again afterwards; two clerks saving at once leave
// one whole section; the designee PIN is nowhere in clear in the company folder.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <thread>

#include "core/definitions/Definitions.h"
#include "platform/report/Frame.h"
#include "platform/runtime/IniFile.h"
#include "platform/session/Session.h"
#include "platform/session/testing/TestCompany.h"
#include "platform/window/ScriptUi.h"
#include "platform/window/Window.h"
#include "reports/federal_returns/FederalReturns.h"
#include "reports/federal_returns/Form941.h"
#include "suite/tesdata/PRLIMITS.h"
#include "platform/runtime/Paths.h"
#include "tests/support/CompanyEin.h"
#include "tests/reports/federal_returns/FormBoxes.h"
#include "tests/support/QuarterCompany.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;
namespace quarter = testing::quarter;

// The name the scripts are queued under: a test lays out its steps with ui.on(kWindow) first, and
// they are played when Update941Limits_2020 opens the window.
constexpr const char* kWindow = "Update941Limits_2020";

// The note after every print of the return.
void expectVerifyNote(ScriptUi& ui)
{
    // Queue it before the run whose print shows the note. The test that prints the blank voucher
    // alone does not expect it.
    ui.expectMessage("Remember to Verify",
                     "Before filing this 941 Form with the IRS, |make sure you verify the printed numbers |against "
                     "your Federal End of Quarter Report.");
}

// Trims the display, so that an amount compares by its text and not by any padding around it.
std::string shown(Window& w, const char* use) { return trim(w.control(use).display()); }

// GoogleTest builds this fixture anew for each test, so the company copy, the clock, the script
// and the recorded print jobs start afresh. The session reference is bound to the company declared
// above it, so the order of those two members matters.
struct Setup941 : ::testing::Test {
    TestCompany c{quarter::copyOfQuarterCompany()};
    Session& s = c.session();
    ScriptUi ui;
    std::shared_ptr<report::RecordingPrinter> printer = std::make_shared<report::RecordingPrinter>();

    Setup941()
    {
        // Both must be in place before the window opens: the script plays the clerk, and the
        // recording printer keeps each job's pages for the tests to count and read.
        s.setUi(ui);
        report::setPrinter(s, printer);
        // The quarter-end definition the dispatcher leaves current: Form 941 of the first quarter of 2025,
        // opened in the next February (the year the window would otherwise take is 2026).
        c.clock().set(Date::fromYmd(2026, 2, 10));
        current(s);
        testing::giveCompanyEin(s);
    }
    // Static and given the session, because the record buffer belongs to a session: the test with
    // two clerks has to set the second clerk's definition as well.
    static void current(Session& session)
    {
        auto& d = session.buffer<PRLIMITS>();
        d.STATEFEDERAL = "1";
        d.QUARTER = 1;
        d.W2YEAR = static_cast<std::uint16_t>(quarter::year);
    }
    // Opens the ini file again on each call, so it sees what the last run wrote. A key that was
    // never written reads as 0, so an expected amount of zero would not prove that the line was
    // saved.
    Decimal saved(const char* key) { return Decimal(IniFile(formsIniPath(s)).getString("941", key, "0")); }
};

// Text a line cannot read is told, naming the line, and the line keeps its amount.
TEST_F(Setup941, ALineThatIsNoNumberIsToldAndKeepsItsAmount)
{
    // The good amount goes in first, so that the refused text has something to leave standing. The
    // focus and the amount are checked before "Close", while the window is still open.
    ui.on(kWindow)
        .choose("?Sheet", "Lines 1-8")
        .type("?MOD941_8", "12.50")
        .type("?MOD941_8", "abc")
        .expectFocus("?MOD941_8")
        .check([](Window& w) { EXPECT_EQ(shown(w, "?MOD941_8"), "12.50"); })
        .press("?CLOSE");
    ui.expectMessage("Invalid Entry", "8    Current quarter's adjustment for sick pay: \"abc\" is not a number this "
                                      "field can hold.|It keeps 12.50.");
    Update941Limits_2020(s);
    ui.done();
    // "Close" saves, so this shows that the refused text reached neither the line nor the file.
    EXPECT_EQ(saved("Mod941_8"), Decimal("12.50"));
}

// The Schedule B day lists answer the keys every list answers: the arrows, Home, End and the paging keys
// move the highlight within the list, and Enter changes the highlighted day.
TEST_F(Setup941, TheScheduleBDayListsAnswerTheListKeys)
{
    // Makes a check for a fixed row. The row is captured by value, because the check runs long
    // after this call has returned.
    auto at = [](int row) { return [row](Window& w) { EXPECT_EQ(w.control("?LISTA").selected, row); }; };
    // Filled by the first check while the window runs. The later checks of the last row read it by
    // reference; at(rows) would have captured the 0 it holds while the script is being built.
    int rows = 0;
    ui.on(kWindow)
        .choose("?Sheet", "?TAB6")
        .focus("?LISTA")
        .check([&](Window& w) {
            rows = static_cast<int>(w.control("?LISTA").rows.size());
            // Page Down is expected to go from row 2 to row 12. With more than 12 rows that is a
            // real page of ten and not a stop at the end of the list.
            ASSERT_GT(rows, 12);
            EXPECT_EQ(w.control("?LISTA").selected, 1);
        })
        .key(Key::Down)
        .check(at(2))
        .key(Key::PageDown)
        .check(at(12))
        .key(Key::PageUp)
        .check(at(2))
        .key(Key::End)
        .check([&](Window& w) { EXPECT_EQ(w.control("?LISTA").selected, rows); })
        .key(Key::Down)
        .check([&](Window& w) { EXPECT_EQ(w.control("?LISTA").selected, rows); })
        .key(Key::Home)
        .check(at(1))
        .key(Key::Up)
        .check(at(1))
        .expectFocus("?LISTA")
        .key(Key::Enter)
        .press("?CLOSE");
    // Enter on the list opens this window in the middle of the other window's script, so its steps
    // have to be queued before the run starts too.
    ui.on("EditDailyTax").close();
    Update941Limits_2020(s);
    ui.done();
}

TEST_F(Setup941, OpensOnTheDefinitionsQuarterAndYearComputedFromPayroll)
{
    ui.on(kWindow)
        .check([](Window& w) {
            EXPECT_EQ(shown(w, "?MODYEAR"), "2025");
            EXPECT_EQ(w.control("?MODQUARTER").display(), "1");
            EXPECT_EQ(shown(w, "?MOD941_1"), "4");
            // Only that payroll gave an amount is checked here; choosing the second quarter below
            // must bring the same line back to 0.00.
            EXPECT_NE(shown(w, "?MOD941_2"), "0.00");
            EXPECT_EQ(w.control("?TWELFTHPROMPT").text,
                      "Number of employees who received wages for the pay period including March 12");
            EXPECT_EQ(w.control("?LISTA:HEADING").text, "January");
            EXPECT_EQ(w.control("?LISTC:HEADING").text, "March");
            EXPECT_EQ(w.control("?SSPERCENTPROMPT").text, "x .124 =");
            EXPECT_TRUE(w.control("?GROUP16").hidden);   // semiweekly: Schedule B, no months
            EXPECT_FALSE(w.control("?TAB6").hidden);
            EXPECT_TRUE(w.control("?GLO:PERCENTCOMPLETE").hidden);
        })
        .choose("?MODQUARTER", "2")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?TWELFTHPROMPT").text,
                      "Number of employees who received wages for the pay period including June 12");
            EXPECT_EQ(w.control("?LISTA:HEADING").text, "April");
            EXPECT_EQ(shown(w, "?MOD941_2"), "0.00");   // the quarter company has no pay after March
        })
        .press("?CLOSE");
    Update941Limits_2020(s);
    ui.done();
    EXPECT_EQ(IniFile(formsIniPath(s)).getString("941", "ModYear"), "2025");
    // The quarter the clerk chose is saved, not the definition's quarter 1.
    EXPECT_EQ(IniFile(formsIniPath(s)).getString("941", "ModQuarter"), "2");
}

TEST_F(Setup941, Line5fRerunsTheLineAmountsAndThePrintRerunsThemAgain)
{
    // Set by a check inside the script and compared by a later one, so they are captured by
    // reference and must live until the run is over.
    std::string line6Before, line10Before;
    ui.on(kWindow)
        .choose("?Sheet", "Lines 15-25")
        .choose("?DEPOSITSCHEDULE", "L")
        .choose("?Sheet", "Lines 1-8")
        .type("?MOD941_1", "9")   // line 1 stays the clerk's
        .check([&](Window& w) {
            line6Before = shown(w, "?MOD941_6");
            line10Before = shown(w, "?MOD941_10");
        })
        .type("?MOD941_5F", "100.00")
        .check([&](Window& w) {
            EXPECT_NE(shown(w, "?MOD941_6"), line6Before);
            EXPECT_NE(shown(w, "?MOD941_10"), line10Before);
        })
        .press("?PRINT")
        .press("?CLOSE");
    ui.answerPreview(false);
    expectVerifyNote(ui);
    Update941Limits_2020(s);
    ui.done();
    // The previewer is captioned by the form, not by the procedure that prints it.
    ASSERT_FALSE(ui.previews.empty());
    EXPECT_EQ(ui.previews.back().title, "Form 941");
    // The typed 9 outlives both reruns of the line amounts; payroll's own count was 4.
    EXPECT_EQ(saved("Mod941_1"), Decimal(9));
    EXPECT_EQ(saved("Mod941_5f"), Decimal(100));
    EXPECT_EQ(saved("Mod941_6"), saved("Mod941_3") + saved("Mod941_5e") + Decimal(100));
    EXPECT_EQ(saved("Mod941_10"), saved("Mod941_6") + saved("Mod941_7") + saved("Mod941_8") + saved("Mod941_9"));

    // Figures restored with a line 6 that misses 5f are printed with it.
    IniFile(formsIniPath(s)).write("941", "Mod941_6", "1.00");
    IniFile(formsIniPath(s)).write("941", "Mod941_5f", "250.00");
    ui.on(kWindow).press("?RESTORE").press("?PRINT").close();
    ui.expectMessage("Confirm Restore", "Do you wish to restore the figures from your last Form 941 printing?", 1);
    ui.answerPreview(false);
    expectVerifyNote(ui);
    Update941Limits_2020(s);
    ui.done();
    EXPECT_EQ(saved("Mod941_6"), saved("Mod941_3") + saved("Mod941_5e") + Decimal(250));
}

TEST_F(Setup941, CloseSavesTheCloseBoxDoesNot)
{
    ui.on(kWindow).type("?MODTRADENAME", "Box Closed").close();
    Update941Limits_2020(s);
    // The run with the close box has to come first: this also relies on the copied company having
    // no forms file, and the run with the button creates one.
    EXPECT_FALSE(fs::exists(formsIniPath(s)));
    ui.on(kWindow).type("?MODTRADENAME", "Closed By Button").press("?CLOSE");
    Update941Limits_2020(s);
    ui.done();
    EXPECT_EQ(IniFile(formsIniPath(s)).getString("941", "ModTradeName"), "Closed By Button");
}

TEST_F(Setup941, ADirectPrintFromTheMenuPrintsOnceAndPreviewsAgainAfter)
{
    ui.on(kWindow).choose("?Sheet", "Lines 15-25").choose("?DEPOSITSCHEDULE", "L").click("?BUTTON8", Key::MouseRight).press("?CLOSE");
    // The second entry of the button's menu is the direct print, so no preview answer is queued.
    ui.answerPopup(2);
    Update941Limits_2020(s);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    EXPECT_EQ(printer->jobs[0].pages.size(), 1u);   // the blank voucher alone
    // The direct print goes without a preview only for itself: the preview setting must be back on
    // for the next print in this session.
    EXPECT_EQ(definitionPrinting(s).PRINTPREVIEW, 1);
    EXPECT_EQ(s.REPORTFILTER, "");
}

TEST_F(Setup941, PrintPutsTheEinsDigitsTheQuarterAndTheOverpaymentIntoTheirBoxes)
{
    // Typed with its hyphen, while the form has nine boxes of one digit each, so the hyphen must
    // not take a box.
    ui.on(kWindow)
        .type("?MODEMPLOYERID", "93-1234567")
        .choose("?Sheet", "Lines 15-25")
        .choose("?DEPOSITSCHEDULE", "L")
        .choose("?Sheet", "Lines 9-14")
        .type("?MOD941_13B", "5000.00")   // deposits beyond the tax: an overpayment, applied by default
        .click("?PRINT", Key::MouseRight)
        .press("?CLOSE");
    ui.answerPopup(2);
    expectVerifyNote(ui);
    Update941Limits_2020(s);
    ui.done();
    ASSERT_EQ(printer->jobs.size(), 1u);
    const std::string pdf = uniqueTempFile("setup941", ".pdf").string();
    // The recorded pages are written out as a PDF and read back as words with their positions, so
    // the checks below test where the text lands and not only that it was printed.
    ASSERT_TRUE(report::writePdf(printer->jobs[0].pages, pdf));
    const auto words = testing::forms::pdfWords(pdf);
    fs::remove(pdf);
    // Joins, without spaces, the words of one page that lie wholly within the named box. Text that
    // sticks out of its box is not picked up and shows as missing.
    auto in = [&](int page, const char* band, const char* box) {
        std::string text;
        const auto& b = testing::forms::form941Boxes(band).at(box);
        for (const auto& w : words)
            if (w.page == page && b.holds(w.left, w.top, w.right, w.bottom))
                text += w.text;
        return text;
    };
    const char* digits = "931234567";
    // The boxes count from 1 and the string from 0: ?TAXID1 holds "9", ?TAXID2 "3" and ?TAXID3
    // "1".
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(in(1, "PAGE1", ("?TAXID" + std::to_string(i + 1)).c_str()), std::string(1, digits[i]));
    EXPECT_EQ(in(1, "PAGE1", "?Q1CHECK"), "X");
    EXPECT_EQ(in(1, "PAGE1", "?Q2CHECK"), "");
    EXPECT_EQ(in(2, "PAGE2", "?MOD941_15APPLY"), "X");
    EXPECT_EQ(in(2, "PAGE2", "?MOD941_15REFUND"), "");
    // The quarter's end is saved as a day number, here that of 31 March 2025, and not as a written
    // date.
    EXPECT_EQ(IniFile(formsIniPath(s)).getString("941", "ModQuarterEnd"),
              std::to_string(Date::fromYmd(quarter::year, 3, 31).dayNumber()));
}

TEST_F(Setup941, TheDatesTakeTheCalendarAndTheDateKeysAndARestoreShowsItsSchedule)
{
    // Saved before the window opens, so that the restore has a monthly schedule to bring back in
    // place of the semiweekly one the window opens on.
    FederalReturnFigures monthly;
    monthly.DepositSchedule = 'M';
    monthly.Mod941_16_1 = Decimal(10);
    ASSERT_TRUE(SaveFigures(s, monthly));
    // The control name and the date are captured by value, since the check runs only once the
    // window is open.
    auto shows = [](const char* use, Date d) {
        return [use, d](Window& w) { EXPECT_EQ(w.control(use).display(), format(d, "@d2b")) << use; };
    };
    ui.on(kWindow)
        .choose("?Sheet", "Lines 15-25")
        .press("?CALENDAR:2")
        .check(shows("?MODFINALWAGEDATE", Date::fromYmd(2025, 3, 28)))
        .choose("?Sheet", "Parts 4-5")
        .focus("?DATESIGNED")
        .key(charKey('Y'))   // the year's first day
        .check(shows("?DATESIGNED", Date::fromYmd(2026, 1, 1)))
        .key(charKey('T'))   // today
        .check(shows("?DATESIGNED", Date::fromYmd(2026, 2, 10)))
        .press("?RESTORE")
        .check([](Window& w) {
            EXPECT_FALSE(w.control("?GROUP16").hidden);
            EXPECT_TRUE(w.control("?TAB6").hidden);
        })
        .close();
    ui.answerCalendar(Date::fromYmd(2025, 3, 28));
    ui.expectMessage("Confirm Restore", "Do you wish to restore the figures from your last Form 941 printing?", 1);
    Update941Limits_2020(s);
    ui.done();
}

// Every file of the company folder, read whole.
std::string everythingIn(const fs::path& folder)
{
    std::string all;
    for (const auto& e : fs::recursive_directory_iterator(folder))
        if (e.is_regular_file()) {
            // Binary, so that the bytes are searched just as they are stored.
            std::ifstream in(e.path(), std::ios::binary);
            std::stringstream b;
            b << in.rdbuf();
            all += b.str();
        }
    return all;
}

TEST_F(Setup941, TwoClerksSavingAtOnceLeaveOneWholeSectionAndThePinIsNeverInClear)
{
    // A second session over the same folder, so both clerks write the same forms file.
    TestCompany second(c.folder(), false);
    current(second.session());
    std::atomic<bool> failed{false};
    auto clerk = [&](Session& session, std::string name, std::string pin) {
        // An exception that left a thread's function would end the whole test program, so it is
        // turned into a failure here.
        try {
            for (int i = 0; i < 4; ++i) {
                ScriptUi own;
                session.setUi(own);
                // One name goes into two fields, and each clerk has a PIN of his own, so a section
                // mixed from two saves shows as values that do not belong together.
                own.on(kWindow)
                    .type("?MODCOMPANYNAME", name)
                    .type("?MODTRADENAME", name)
                    .choose("?Sheet", "Parts 4-5")
                    .type("?THIRDPARTYYES", "X")
                    .type("?DESIGNEEPIN", pin)
                    .press("?CLOSE");
                Update941Limits_2020(session);
                own.done();
            }
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            failed = true;
        }
    };
    // std::thread copies its arguments, so the sessions are passed with std::ref.
    std::thread a(clerk, std::ref(s), "Clerk One", "48213"), b(clerk, std::ref(second.session()), "Clerk Two", "90517");
    // Both are joined before the assertion, which may leave the test: destroying a thread that is
    // still joinable ends the program. The file is also read only after both have finished.
    a.join();
    b.join();
    ASSERT_FALSE(failed);
    const IniFile ini(formsIniPath(s));
    const std::string name = ini.getString("941", "ModCompanyName");
    // Either clerk may have saved last; the trade name and the PIN must then be that same clerk's.
    ASSERT_TRUE(name == "Clerk One" || name == "Clerk Two") << name;
    EXPECT_EQ(ini.getString("941", "ModTradeName"), name);
    FederalReturnFigures f;
    RestoreFigures(s, f);
    // The PIN comes back readable through RestoreFigures, although the search below must not find
    // it in any file.
    EXPECT_EQ(f.DesigneePIN, name == "Clerk One" ? "48213" : "90517");
    const std::string everything = everythingIn(c.folder());
    EXPECT_EQ(everything.find("48213"), std::string::npos);
    // Both PINs are searched for, so a trace left by the clerk whose section was overwritten fails
    // the test too.
    EXPECT_EQ(everything.find("90517"), std::string::npos);
}

} // namespace
} // namespace tespr
