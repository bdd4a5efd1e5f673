// The letter-case popup: the designed style until one is chosen, a choice taking effect at once and
// remembered only when it differs, shared by every window with a field of the same key.
#include "platform/window/FieldCase.h"

#include <gtest/gtest.h>

#include "platform/runtime/IniFile.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

std::string title;

// A window with one field carrying the popup under the key "ReportTitle".
void TitleForm(Session& s, const std::string& procedure, bool upper)
{
    WindowManager w(s, procedure, "Report");
    auto& field = w.entry("?ReportTitle", title);
    if (upper)
        field.upper();
    FieldCasePopup(w, "?ReportTitle", "ReportTitle");
    w.button("?Close", "Close", [&] { w.close(RequestCompleted); });
    w.run();
}

struct CasePopup : ::testing::Test {
    SampleCompany c;
    Session& s = c.s;
    ScriptUi& ui = c.ui;
    const Modifiers ctrl{.ctrl = true};
    static constexpr const char* allCapsMarked = "   small text|   Capitalized Text|\u2022 ALL CAPS";
};

TEST_F(CasePopup, UpperCaseFieldOffersAllCapsMarkedAndRemembersOnlyAChange)
{
    ui.on("First")
        .check([](Window& w) { EXPECT_EQ(w.control("?ReportTitle").textCase, Case::Upper); })
        .click("?ReportTitle", Key::MouseLeft, ctrl)
        .click("?ReportTitle", Key::MouseLeft, ctrl)
        .check([](Window& w) { EXPECT_EQ(w.control("?ReportTitle").textCase, Case::Upper); })
        .click("?ReportTitle", Key::MouseLeft, ctrl)
        .check([](Window& w) { EXPECT_EQ(w.control("?ReportTitle").textCase, Case::AsTyped); })
        .click("?ReportTitle", Key::MouseLeft)          // no Ctrl: no popup
        .press("Close");
    ui.answerPopup(3);      // ALL CAPS again: nothing remembered
    ui.answerPopup(0);      // dismissed
    ui.answerPopup(1);      // small text
    TitleForm(s, "First", true);
    ASSERT_EQ(ui.popups.size(), 3u);
    EXPECT_EQ(ui.popups[0], allCapsMarked);
    EXPECT_EQ(ui.popups[1], allCapsMarked);
    EXPECT_EQ(ui.popups[2], allCapsMarked);
    EXPECT_EQ(rememberedCase(s, "ReportTitle"), "DEF");
    ui.done();
}

TEST_F(CasePopup, AChoiceInOneWindowIsAppliedByTheNextWindowWithTheSameKey)
{
    ui.on("First")
        .click("?ReportTitle", Key::MouseLeft, ctrl)
        .check([](Window& w) { EXPECT_EQ(w.control("?ReportTitle").textCase, Case::Capitalise); })
        .press("Close");
    ui.answerPopup(2);
    TitleForm(s, "First", true);
    EXPECT_EQ(rememberedCase(s, "ReportTitle"), "CAP");

    ui.on("Second")
        .check([](Window& w) { EXPECT_EQ(w.control("?ReportTitle").textCase, Case::Capitalise); })
        .click("?ReportTitle", Key::MouseLeft, ctrl)
        .press("Close");
    ui.answerPopup(0);
    TitleForm(s, "Second", false);
    EXPECT_EQ(ui.popups.back(), "   small text|\u2022 Capitalized Text|   ALL CAPS");
    ui.done();
}

TEST_F(CasePopup, MemoryKeepsOnlyTheThreeStylesInTheCurrentSettingsFile)
{
    rememberCase(s, "PRLO:LocalName", "UPR");
    rememberCase(s, "PRLO:LocalName", "XYZ");
    EXPECT_EQ(rememberedCase(s, "PRLO:LocalName"), "UPR");
    EXPECT_EQ(IniManager(c.folder / "tespr.INI").fetch("Field Case", "PRLO:LocalName"), "UPR");
    // A current INI manager holds the choices from then on.
    windowSettings(s).ini = std::make_shared<IniManager>(c.folder / "other.INI");
    EXPECT_EQ(rememberedCase(s, "PRLO:LocalName"), "");
    rememberCase(s, "PRLO:LocalName", "CAP");
    EXPECT_EQ(IniManager(c.folder / "other.INI").fetch("Field Case", "PRLO:LocalName"), "CAP");
}

} // namespace
} // namespace tespr::test
