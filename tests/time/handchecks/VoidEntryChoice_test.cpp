// The void entry choice, the check confirmation and the check list's merge of suffixed check numbers.
#include "tests/time/handchecks/VoidFixture.h"

namespace tespr {

namespace {

using VoidEntryChoice = VoidFixture;

TEST_F(VoidEntryChoice, TheChosenKindIsLeftInTheModuleAndAClosedWindowKeepsTheCallersValue)
{
    timesheetModule(s).ChosenEntryType = ' ';
    ui.on("SelectVoidType").key(Key::Down).expectFocus("?BUTTON3").key(Key::Up).expectFocus("?BUTTON2")
        .press("Void Posted &Timesheets");
    callProcedure(s, "SelectVoidType");
    EXPECT_EQ(timesheetModule(s).ChosenEntryType, 'S');

    ui.on("SelectVoidType").press("Void a Posted &Check");
    SelectVoidType(s);
    EXPECT_EQ(timesheetModule(s).ChosenEntryType, 'V');

    timesheetModule(s).ChosenEntryType = ' ';
    ui.on("SelectVoidType").close();
    SelectVoidType(s);
    ui.done();
    EXPECT_EQ(timesheetModule(s).ChosenEntryType, ' ');
}

TEST_F(VoidEntryChoice, TheConfirmationAnswersOnlyThroughTheModule)
{
    timesheetModule(s).CheckConfirmed = true;
    ui.on("ConfirmCheck").press("&No");
    callProcedure(s, "CONFIRMCHECK@F");
    EXPECT_FALSE(timesheetModule(s).CheckConfirmed);
    ui.on("ConfirmCheck").press("&Yes");
    ConfirmCheck(s);
    EXPECT_TRUE(timesheetModule(s).CheckConfirmed);
    ui.on("ConfirmCheck").close();
    ConfirmCheck(s);
    ui.done();
    EXPECT_TRUE(timesheetModule(s).CheckConfirmed);
    EXPECT_EQ(ui.windows.back().caption, "Confirmation");
}

// Worked by hand from the rule: d is the place of the first colon of the number read (0 = none); a row
// whose first d-1 characters match is replaced when it has no colon or its first d+1 characters are lower,
// and stops the walk when they are higher.
//   read          rows before   d   compare               rows after
//   1001          -             0   -                     1001
//   1001:1        1001          5   "1001" = "1001", row has no colon      1001:1
//   1001:2        1001:1        5   "1001:1" < "1001:2"                     1001:2
//   1001:2,1001:1 1001:2        5   "1001:2" > "1001:1": stop               1001:2
//   1001:1,1001   1001:1        0   d = 0: next row; none decided: added    1001:1, 1001
TEST(VoidCheckList, SuffixedNumbersOfOneCheckMergeIntoTheLatest)
{
    struct Case {
        std::vector<std::string> read;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{"1001", "1001:1", "1001:2"}, {"1001:2"}},
        {{"1001:2", "1001:1"}, {"1001:2"}},
        {{"1001:1", "1001"}, {"1001:1", "1001"}},
        {{"1001", "1001"}, {"1001"}},
        {{"1001", "1002:1"}, {"1001", "1002:1"}},
    };
    for (const auto& k : cases) {
        std::vector<VoidCheckRow> rows;
        for (const auto& n : k.read)
            mergeCheckNumber(rows, n, Date::fromYmd(2025, 1, 10));
        std::vector<std::string> got;
        for (auto& r : rows)
            got.push_back(r.checkNo);
        EXPECT_EQ(got, k.rows) << k.read.front() << " ... " << k.read.back();
    }
}

} // namespace

} // namespace tespr
