// The dependant form and the encoding of health-coverage months: what each stored value opens as, what each
// choice stores, the month boxes, the SSN pattern, the records' layouts.
#include "tests/employees/subrecords/TaxRecordsTest.h"

#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPL.h"

namespace tespr {

namespace {

// Pins down how a dependant's health coverage is packed into 13 characters and how the dependant
// form turns that text into a choice and twelve month boxes, and back. The first tests call the
// encoding functions and record schemas directly; the later ones run the form against a test
// company with scripted user steps. A test of a stored row first puts it on file and into the
// session buffer, then scripts the user, and only then runs the form. Expected texts come from one
// helper, in which index 0 is the all-year position and 1 to 12 are the months.
std::string months(std::initializer_list<int> covered)
{
    // months({1, 12}) gives a blank, an X, ten blanks and an X. The index operator does no bounds
    // check, so a month has to lie in 0 to 12.
    std::string flags(13, ' ');
    for (int m : covered)
        flags[static_cast<std::size_t>(m)] = 'X';
    return flags;
}

TEST(CoverageMonths, StoredValuesReadAndStoreByTheTable)
{
    struct Case {
        std::string stored;
        Coverage kind;
        std::vector<int> covered;   // months from 1
        std::string storedAgain;
    } cases[] = {
        {"", Coverage::None, {}, std::string(13, ' ')},
        {std::string(13, ' '), Coverage::None, {}, std::string(13, ' ')},
        {"X", Coverage::AllYear, {}, "X"},
        {months({1, 12}), Coverage::PartYear, {1, 12}, months({1, 12})},
        // All year and months too: part of the year, and position 1 goes.
        {"X" + months({3}).substr(1), Coverage::PartYear, {3}, months({3})},
        // Part of a year without a month is no coverage.
        {" " + std::string(12, ' ') + "", Coverage::None, {}, std::string(13, ' ')},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("[" + k.stored + "]");
        const CoverageMonths c = readCoverage(k.stored);
        EXPECT_EQ(c.kind, k.kind);
        // Months count from 1 in the table and from 0 in the struct, hence m - 1. Months that must
        // be off are compared too, so the all-year row, whose list is empty, also demands that no
        // month flag is set.
        for (int m = 1; m <= 12; ++m)
            EXPECT_EQ(c.months[m - 1], std::find(k.covered.begin(), k.covered.end(), m) != k.covered.end()) << m;
        EXPECT_EQ(storeCoverage(c), k.storedAgain);
    }
    // Blank text reads as None, so a part year without a month is built by hand here: the storing
    // side has to give 13 blanks for it by itself.
    CoverageMonths none{Coverage::PartYear, {}};
    EXPECT_EQ(storeCoverage(none), std::string(13, ' '));
}

TEST(EmployeeRowRecords, LayoutsHaveTheirRecordLengths)
{
    // Length and field count are checked together, because a field split in two would keep the
    // length and change only the count.
    EXPECT_EQ(schemaOf<PREMPL>().recordSize, 326);
    EXPECT_EQ(schemaOf<PREMPL>().fields.size(), 44u);
    EXPECT_EQ(schemaOf<PREMPDEP>().recordSize, 1095);
    EXPECT_EQ(schemaOf<PREMPDEP>().fields.size(), 10u);
}

struct Dependants : TaxRecordsTest {
    // Adds a dependant of employee 7 and leaves it loaded in the session's buffer, which is where
    // the form finds the row to change, view or delete.
    PREMPDEP dependant(std::string coverage)
    {
        PREMPDEP d = c.add(PREMPDEP{.EMPLOYEEID = 7, .FirstName = "Mia", .LastName = "Lee", .CoverageMonths = coverage});
        auto& PREP = s.buffer<PREMPDEP>();
        PREP.RECORDID = d.RECORDID;
        EXPECT_EQ(get(s, PREP::KEYRECORDID), err::None);
        return d;
    }
    // Reads through an alias by record id, so the answer comes from the file and not from the
    // buffer the form worked on. Trailing blanks are dropped: 13 blanks come back as an empty
    // string.
    std::string storedCoverage(ULong id)
    {
        Alias<PREMPDEP> a(s);
        a.RECORDID = id;
        EXPECT_EQ(get(a, PREP::KEYRECORDID), err::None);
        return std::string(a.CoverageMonths.view());
    }
};

TEST_F(Dependants, NewDependantIsTheEmployeesWithItsSSNDigitsAndMonths)
{
    // The steps are only recorded here; they play when run() opens the window.
    ui.on("UpdatePREmpDep")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding a Dependent");
            EXPECT_EQ(w.control("?Coverage").value.get(), "0");
            EXPECT_TRUE(w.control("?MonthGroup").hidden);
        })
        .type("?PREP:FirstName", "Mia")
        .type("?PREP:LastName", "Lee")
        .type("?PREP:Relationship", "Daughter")
        .type("?PREP:SSN", "123-45-6789")
        .check([](Window& w) { EXPECT_EQ(w.control("?PREP:SSN").value.get(), "123456789"); })
        .choose("?Coverage", "Covered part of year")
        .check([](Window& w) { EXPECT_FALSE(w.control("?MonthGroup").hidden); })
        .choose("?Month:Jan", "1")
        .choose("?Month:Jun", "1")
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmpDep, InsertRecord), RequestCompleted);
    ASSERT_EQ(c.count<PREMPDEP>(), 1);
    PREMPDEP d = *walk<PREMPDEP>(s, PREP::KEYRECORDID).begin();
    // The script enters no employee number, so the 7 has to come from the form itself.
    EXPECT_EQ(d.EMPLOYEEID, 7);
    EXPECT_NE(d.RECORDID, 0u);
    EXPECT_EQ(d.SSN, "123456789");
    EXPECT_EQ(d.Relationship, "Daughter");
    // X at 1 and 6 leaves six trailing blanks, which reading drops, so the expected text is cut
    // after index 6 to seven characters.
    EXPECT_EQ(std::string(d.CoverageMonths.view()), months({1, 6}).substr(0, 7));

    // Shown with its dashes again.
    auto& PREP = s.buffer<PREMPDEP>();
    // The change form works on the buffered row, so the saved one is loaded by its id before the
    // second visit.
    PREP.RECORDID = d.RECORDID;
    ASSERT_EQ(get(s, PREP::KEYRECORDID), err::None);
    ui.on("UpdatePREmpDep")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing a Dependent");
            EXPECT_EQ(pictureConverter().format(w.control("?PREP:SSN").value.get(), "@p###-##-####pb"), "123-45-6789");
            EXPECT_EQ(w.control("?Coverage").value.get(), "2");
            EXPECT_EQ(w.control("?Month:Jan").value.get(), "1");
            EXPECT_EQ(w.control("?Month:Feb").value.get(), "0");
            EXPECT_EQ(w.control("?Month:Jun").value.get(), "1");
        })
        .press("?Cancel");
    EXPECT_EQ(run(UpdatePREmpDep, ChangeRecord), RequestCancelled);
}

TEST_F(Dependants, StoredCoverageOpensAsItsChoiceAndTheChoiceDecidesWhatIsStored)
{
    // An action is a verb and its argument: "untick" names a month box, while the other verb
    // passes its argument to the coverage choice as the label to select.
    struct Case {
        std::string stored;
        std::string opensAs;          // the choice's value
        std::vector<std::pair<std::string, std::string>> actions;   // choose / press
        std::string storedAfter;      // as read back (trailing blanks dropped)
    } cases[] = {
        // 'X' in position 1 and months: part of the year; saving clears position 1.
        {"X" + months({2, 3}).substr(1), "2", {}, "  XX"},
        // Part of the year with no month ticked stores nothing.
        {months({4}), "2", {{"untick", "?Month:Apr"}}, ""},
        // From part of the year to all year: "X", the months dropped.
        {months({1, 5}), "2", {{"choose", "Covered all 12 months"}}, "X"},
        {"X", "1", {{"choose", "No coverage"}}, ""},
        {"", "0", {{"choose", "Covered all 12 months"}}, "X"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("[" + k.stored + "]");
        // Rows of earlier passes stay on file, so the result is looked up by this row's own id.
        PREMPDEP d = dependant(k.stored);
        // The visit is kept by reference so that the case's actions can be added to it before OK
        // is scripted and the form runs.
        auto& visit = ui.on("UpdatePREmpDep").check([&](Window& w) {
            EXPECT_EQ(w.control("?Coverage").value.get(), k.opensAs);
            EXPECT_EQ(w.control("?MonthGroup").hidden, k.opensAs != "2");
        });
        for (auto& [what, arg] : k.actions) {
            if (what == "untick")
                visit.choose(arg, "0");
            else
                visit.choose("?Coverage", arg);
        }
        visit.press("?OK");
        EXPECT_EQ(run(UpdatePREmpDep, ChangeRecord), RequestCompleted);
        EXPECT_EQ(storedCoverage(d.RECORDID), k.storedAfter);
    }
    // A part year saved without months opens as no coverage.
    ui.on("UpdatePREmpDep").check([](Window& w) { EXPECT_EQ(w.control("?Coverage").value.get(), "0"); }).press("?Cancel");
    // Thirteen blanks. The row may be loaded after the scripting, as long as it is there before
    // the run.
    dependant(months({}));
    EXPECT_EQ(run(UpdatePREmpDep, ChangeRecord), RequestCancelled);
}

TEST_F(Dependants, MonthBoxesKeepTheirTicksWhileHidden)
{
    // Hiding the group must not clear it: the months are dropped when the form is saved under
    // another choice, as the all-year case above shows. Going back to part year before OK keeps
    // the X at index 7, so eight characters come back.
    PREMPDEP d = dependant(months({7}));
    ui.on("UpdatePREmpDep")
        .choose("?Coverage", "No coverage")
        .check([](Window& w) { EXPECT_TRUE(w.control("?MonthGroup").hidden); })
        .choose("?Coverage", "Covered part of year")
        .check([](Window& w) { EXPECT_EQ(w.control("?Month:Jul").value.get(), "1"); })
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmpDep, ChangeRecord), RequestCompleted);
    EXPECT_EQ(storedCoverage(d.RECORDID), months({7}).substr(0, 8));
}

TEST_F(Dependants, DeleteAsksAndViewWritesNothing)
{
    PREMPDEP d = dependant("X");
    // OK in a view is answered as a cancel, since nothing was saved.
    ui.on("UpdatePREmpDep").check([](Window& w) { EXPECT_EQ(w.caption, "View Record"); }).press("?OK");
    EXPECT_EQ(run(UpdatePREmpDep, ViewRecord), RequestCancelled);
    EXPECT_EQ(storedCoverage(d.RECORDID), "X");

    // The last argument is the scripted answer: 2 declines and leaves the row, 1 confirms. No
    // window is scripted, because deleting asks its question without opening the form.
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 2);
    EXPECT_EQ(run(UpdatePREmpDep, DeleteRecord), RequestCancelled);
    EXPECT_EQ(c.count<PREMPDEP>(), 1);
    ui.expectMessage("Confirm Delete", "Are you sure you want to delete the highlighted record?", 1);
    EXPECT_EQ(run(UpdatePREmpDep, DeleteRecord), RequestCompleted);
    EXPECT_EQ(c.count<PREMPDEP>(), 0);
}

TEST_F(Dependants, AnExecutivesDependantsNeedTheExecutiveRight)
{
    // The flag is set in the buffer and also written to file, so the two agree when the right is
    // checked.
    auto& PRE = s.buffer<PREMP>();
    PRE.Executive = 1;
    ASSERT_EQ(put(On<PREMP>(s)), err::None);
    dependant("X");
    // The refusal comes in place of the delete question, so no answer to that question is
    // scripted.
    ui.expectMessage("Access Denied", "User JQ is not authorized to change this executive payroll record.");
    EXPECT_EQ(run(UpdatePREmpDep, DeleteRecord), RequestCancelled);
    EXPECT_EQ(c.count<PREMPDEP>(), 1);
}

} // namespace

} // namespace tespr
