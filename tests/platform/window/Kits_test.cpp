// The calculator, the auto-entry store and the spell checker's dictionary.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>

#include "platform/window/Kits.h"
#include "tests/platform/window/SampleWindows.h"

namespace tespr::test {
namespace {

// Checks four helpers of the windows: the calculator's arithmetic, the store of values typed
// before, the spelling dictionary and the cancelling of long work. Where files are involved, a
// sample company supplies the folder, and a second store opened on it shows what really reached
// the disk. The form tests queue their script and expected messages before the window runs.
TEST(Calculator, EvaluatesArithmeticExactly)
{
    struct Case { const char* typed; std::optional<std::string> want; };
    // An empty result means the text could not be worked out: division by zero, stray letters, an
    // unfinished sum or no text. Currency signs and commas are passed over, so $1,250.50*2 gives
    // 2501 with no trailing zeros. 0.1+0.2 must give 0.3, which plain binary doubles would miss.
    for (auto [typed, want] : {Case{"1+2*3", "7"}, Case{"(1+2)*3", "9"}, Case{" 10 / 4 ", "2.5"},
                               Case{"-3+1", "-2"}, Case{"0.1+0.2", "0.3"}, Case{"$1,250.50*2", "2501"},
                               Case{"2*-(3-5)", "4"}, Case{"1/3", "0.3333333333333333"},
                               Case{"1/0", std::nullopt}, Case{"12x", std::nullopt}, Case{"1+", std::nullopt},
                               Case{"(1+2", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(calculatorResult(typed), want) << typed;
}

TEST(AutoEntry, RemembersValuesPerFormAndFieldNewestFirst)
{
    SampleCompany c;
    {
        // The block ends this store before the next one opens, so what the second one knows has to
        // come from the file.
        FileAutoEntryStore store(c.folder);
        store.remember("UpdateState", "?Name", "Alpha");
        // The tab and the line break must come back unchanged, although the store is a text file.
        store.remember("UpdateState", "?Name", "Tab\there\nand line");
        store.remember("UpdateState", "?Name", "Alpha");          // moves to the front, once
        store.remember("UpdateState", "?Name", "   ");            // blanks are not worth offering
        store.remember("Other", "?Name", "Beta");
    }
    FileAutoEntryStore again(c.folder);                           // another user of the company
    EXPECT_EQ(again.values("UpdateState", "?Name"), (std::vector<std::string>{"Alpha", "Tab\there\nand line"}));
    EXPECT_EQ(again.values("Other", "?Name"), (std::vector<std::string>{"Beta"}));
    EXPECT_TRUE(again.values("UpdateState", "?Other").empty());

    // A form saved again with the value it offers first does not rewrite the file.
    const auto file = c.folder / "AutoEntry.txt";
    const auto written = std::filesystem::last_write_time(file);
    // The time alone could stay the same after a quick rewrite on a coarse clock. A file replaced
    // by a new one normally shows another inode, so both are compared.
    const auto inode = [&] {
        struct stat st {};
        ::stat(file.c_str(), &st);
        return st.st_ino;
    };
    const auto before = inode();
    again.remember("Other", "?Name", "Beta");
    EXPECT_EQ(inode(), before);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);

    // Thirty different values go in, but only FileAutoEntryStore::keep of them stay; the newest,
    // 29, is in front.
    for (int i = 0; i < 30; ++i)
        again.remember("Many", "?F", std::to_string(i));
    auto many = again.values("Many", "?F");
    ASSERT_EQ(many.size(), FileAutoEntryStore::keep);
    EXPECT_EQ(many.front(), "29");
}

TEST(AutoEntry, FormsRememberTheirFreeTextFieldsOnSave)
{
    SampleCompany c;
    c.ui.on("UpdateState").type("?ST:StateID", "ut").type("?ST:StateName", "utah").press("&OK");
    c.run(UpdateState, InsertRecord);
    // The value is remembered as the form saved it, "Utah", not as it was typed.
    EXPECT_EQ(FileAutoEntryStore(c.folder).values("UpdateState", "?ST:StateName"), (std::vector<std::string>{"Utah"}));

    // The next form offers what was typed before; a form opened to view offers nothing.
    c.ui.on("UpdateState")
        .check([](Window& w) { EXPECT_EQ(w.control("?ST:StateName").choices, (std::vector<std::string>{"Utah"})); })
        .type("?ST:StateID", "nv").type("?ST:StateName", "nevada").press("&OK");
    c.run(UpdateState, InsertRecord);
    c.ui.on("UpdateState").check([](Window& w) { EXPECT_TRUE(w.control("?ST:StateName").choices.empty()); }).press("Cancel");
    c.run(UpdateState, ViewRecord);
}

TEST(SpellChecker, FindsTheDictionaryThroughTheSettingOrTheSearchList)
{
    auto english = SpellChecker::open("");               // blank language is en_US
    ASSERT_TRUE(english) << "no en_US dictionary in the search list";
    EXPECT_TRUE(english->correct("payroll"));
    EXPECT_FALSE(english->correct("teh"));
    auto s = english->suggestions("teh");
    EXPECT_NE(std::find(s.begin(), s.end(), "the"), s.end());

    EXPECT_FALSE(SpellChecker::open("xx_XX"));

    // A dictionary under its own name, found only through the folder setting.
    SampleCompany c;
    // Looks for the folder that holds the real dictionary, keeping the last match, so that it can
    // be copied under a new name.
    std::filesystem::path found;
    for (auto& f : SpellChecker::searchList())
        if (std::filesystem::exists(f / "en_US.dic"))
            found = f;
    // The two files belong together: the .dic lists the words and the .aff holds the rules for
    // their endings.
    std::filesystem::copy_file(found / "en_US.aff", c.folder / "zz_TEST.aff");
    std::filesystem::copy_file(found / "en_US.dic", c.folder / "zz_TEST.dic");
    // Without the folder the same name must fail, which proves that the next call finds it through
    // the setting.
    EXPECT_FALSE(SpellChecker::open("zz_TEST"));
    auto own = SpellChecker::open("zz_TEST", c.folder.string());
    ASSERT_TRUE(own);
    EXPECT_TRUE(own->correct("withholding"));
}

TEST(SpellChecker, MissingDictionaryIsReportedNotIgnored)
{
    SampleCompany c;
    // Names a language with no dictionary, so that F7 has to end in the message.
    windowSettings(c.s).spellLanguage = "xx_XX";
    WindowManager w(c.s, "TestForm", "Test");
    c.ui.expectMessage("Spelling", "The spelling dictionary could not be found.");
    c.ui.on("TestForm").key(Key::F7).close();
    w.run();
    EXPECT_EQ(c.ui.messages.back().icon, Icon::Exclamation);
}

TEST(Progress, CancelReachesTheRunningWorkAtItsNextRecord)
{
    ScriptUi ui;
    // Plans a press of Cancel once the progress reaches 50 percent.
    ui.cancelProgressAt(50);
    std::atomic<bool> stop{false};
    int read = 0;
    // Each record adds 10 percent, so the fifth view triggers Cancel, which sets stop. The loop
    // tests it before the next record, so read ends at 5 and not at 10.
    while (!stop && read < 10) {
        ++read;
        ui.progress(ProgressView{.title = "Generating Report", .percent = read * 10, .records = read,
                                 .line = "Checks", .cancel = [&] { stop = true; }});
    }
    EXPECT_EQ(read, 5);
    EXPECT_EQ(ui.progressLines.back(), "50% Completed  Records Read 5  Checks");
    EXPECT_NO_THROW(ui.done());

    ScriptUi never;
    never.cancelProgressAt(50);
    // The work ends at 10 percent and the planned Cancel is never pressed, so done() reports it.
    never.progress(ProgressView{.title = "Printing Report", .percent = 10});
    EXPECT_THROW(never.done(), ScriptError);
    // At 0 the very first view calls for Cancel, but this view gives no cancel function.
    never.cancelProgressAt(0);
    EXPECT_THROW(never.progress(ProgressView{.title = "Printing Report"}), ScriptError);   // no Cancel to press
}

} // namespace
} // namespace tespr::test
