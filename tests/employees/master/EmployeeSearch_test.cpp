// The employee search, the superintendent picker and the auto-entry switch.
#include "employees/master/EmployeeList.h"

#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Kits.h"
#include "platform/window/ScriptUi.h"
#include "suite/tesdata/PREMP.h"
#include "platform/session/testing/TestCompany.h"

namespace tespr {

namespace {

using Rows = std::vector<std::string>;

// Fixture with a small employee file in which the rows differ in status, address and the
// superintendent mark. Tests of the search go through search, which sets the switches, runs the
// window against the script and hands back the chosen number. The picker and the auto-entry test
// call their procedures directly on the session.
struct EmployeeSearch : ::testing::Test {
    EmployeeSearch()
    {
        s.setUi(ui);
        c.add(PREMP{.EmployeeID = 1, .LastName = "Smith", .FullName = "John Smith", .Status = 1,
                    .Address1 = "1 Oak St", .City = "Reno", .State = "NV", .Zip = "89501"});
        // Smith occurs here in the street and not in the name, so a search for it shows that
        // addresses are searched too.
        c.add(PREMP{.EmployeeID = 2, .LastName = "Adams", .FullName = "Ann Adams", .Status = 1,
                    .Address1 = "9 Smithfield Rd", .Address2 = "Apt 2", .Zip = "10001"});
        c.add(PREMP{.EmployeeID = 3, .LastName = "Baker", .FullName = "Bob Baker", .Status = 0,
                    .Address2 = "PO Box 5", .City = "Elko", .Zip = "89801", .TerminationDate = Date::fromYmd(2024, 1, 1),
                    .Superintendent = 1});
        // No address at all, which gives the blank address cell, and no letter a anywhere, so the
        // search for "a" drops this row.
        c.add(PREMP{.EmployeeID = 4, .LastName = "Cole", .FullName = "Cy Cole", .Status = 0, .Superintendent = 1});
        // Active and first by last name, yet expected in none of the lists: a row with number 0 is
        // not offered. The number also stands for nothing chosen in the answer of search.
        c.add(PREMP{.EmployeeID = 0, .LastName = "Aaron", .FullName = "Nobody", .Status = 1});
    }
    // Text of one column for the rows on display, in their order. Columns count from 0: 1 is the
    // name and 2 the address.
    static Rows shown(Window& w, int column = 1)
    {
        Rows out;
        for (auto& r : w.control("?List").rows)
            out.push_back(r[std::size_t(column)].text);
        return out;
    }
    // Runs the search with the list's switches; answers the chosen id.
    int search(Byte active, Byte inactive)
    {
        auto& st = employeeListState(s);
        // Cleared first, so a cancelled search or an OK on an empty list answers 0 and not the
        // number left by an earlier run.
        st.SearchEmployeeID = 0;
        st.SearchShowActive = active;
        st.SearchShowInactive = inactive;
        SearchPREmp(s);
        ui.done();
        return st.SearchEmployeeID;
    }
    // Declared ahead of s, which refers to the session inside it; members are built in the order
    // of their declaration.
    TestCompany c;
    Session& s = c.session();
    ScriptUi ui;
};

TEST_F(EmployeeSearch, SwitchesChooseTheCandidates)
{
    struct Case {
        Byte active, inactive;
        Rows names;
        Rows withA;    // after searching "a"
    };
    // Rows come in order of last name: Adams, Baker, Cole, Smith. After "a" John Smith stays
    // because of Oak in his street, although his name has no a. With both switches off the list is
    // empty and searching adds nothing.
    for (const Case& k : {Case{1, 1, {"Ann Adams", "Bob Baker", "Cy Cole", "John Smith"}, {"Ann Adams", "Bob Baker", "John Smith"}},
                          Case{1, 0, {"Ann Adams", "John Smith"}, {"Ann Adams", "John Smith"}},
                          Case{0, 1, {"Bob Baker", "Cy Cole"}, {"Bob Baker"}},
                          Case{0, 0, {}, {}}}) {
        SCOPED_TRACE(::testing::PrintToString(k.names));
        ui.on("SearchPREmp")
            .check([&](Window& w) {
                EXPECT_EQ(w.caption, "Search the Employee File");
                EXPECT_EQ(shown(w), k.names);
            })
            .type("?SearchText", "a")
            .check([&](Window& w) { EXPECT_EQ(shown(w), k.withA); })
            .press("Cancel");
        EXPECT_EQ(search(k.active, k.inactive), 0);
    }
}

TEST_F(EmployeeSearch, TextIsFoundInNamesAndAddressesInAnyCase)
{
    ui.on("SearchPREmp")
        .check([](Window& w) {
            // A filled part brings its own separator, a comma before the second address line, city
            // and state and a space before the zip. So a blank first line leaves a leading comma,
            // and an employee without an address shows a single space.
            EXPECT_EQ(shown(w, 2), (Rows{"9 Smithfield Rd, Apt 2 10001", ", PO Box 5, Elko 89801", " ",
                                         "1 Oak St, Reno, NV 89501"}));
        })
        .type("?SearchText", "sMiTh")
        .check([](Window& w) { EXPECT_EQ(shown(w), (Rows{"Ann Adams", "John Smith"})); })
        .type("?SearchText", "89801")
        .check([](Window& w) { EXPECT_EQ(shown(w), (Rows{"Bob Baker"})); })
        .type("?SearchText", "   ")
        .check([](Window& w) { EXPECT_EQ(shown(w).size(), 4u); })
        .type("?SearchText", "reno")
        .press("OK");
    // One row is left after "reno", and OK takes it without a row being picked.
    EXPECT_EQ(search(1, 1), 1);

    // Nothing matched: OK chooses nothing.
    ui.on("SearchPREmp").type("?SearchText", "zzz").press("OK");
    EXPECT_EQ(search(1, 1), 0);
}

TEST_F(EmployeeSearch, EnterInTheSearchTextMovesOnAsTabAndSearches)
{
    // Enter acts as Tab only with the window services installed, so this test installs them before
    // the window opens. Leaving the field is what starts the search.
    installWindowServices(s);
    ui.on("SearchPREmp")
        .type("?SearchText", "elko", Key::Enter)
        .expectFocus("?List")
        .check([](Window& w) { EXPECT_EQ(shown(w), (Rows{"Bob Baker"})); })
        .press("OK");
    EXPECT_EQ(search(1, 1), 3);
}

// Both superintendents have status 0 and one has a termination date, so the list goes by the
// superintendent mark and not by status.
TEST_F(EmployeeSearch, SuperintendentPickerListsOnlySuperintendents)
{
    auto names = [](Window& w) {
        Rows out;
        for (auto& r : w.control("?Browse:1").rows)
            out.push_back(clip(r[0].text));
        return out;
    };
    ui.on("SelectSuper")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Select a Superintendent");
            EXPECT_EQ(names(w), (Rows{"Bob Baker", "Cy Cole"}));
            EXPECT_FALSE(w.control("?Select").hidden);
            EXPECT_TRUE(w.control("?Insert").hidden);
        })
        .pick("Cy Cole")
        .press("&Select");
    // The request has to be set before the call: under SelectRecord the browse shows its Select
    // button and hides Insert.
    s.GLOBALREQUEST = SelectRecord;
    SelectSuper(s);
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCompleted);
    // The chosen employee is handed back in the session's record buffer, and the response tells
    // the caller whether to use it.
    EXPECT_EQ(s.buffer<PREMP>().EmployeeID, 4);

    ui.on("SelectSuper").press("Close");
    s.GLOBALREQUEST = SelectRecord;
    SelectSuper(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, RequestCancelled);
}

TEST_F(EmployeeSearch, AutoEntrySwitchAppliesTheSettingItDoesNotFlipIt)
{
    // Repeated settings tell applying from flipping: a flip would turn auto-entry off on the
    // second 1 and on again on the second 0.
    for (int setting : {1, 1, 0, 0, 1}) {
        SCOPED_TRACE(setting);
        s.EasyAutoEntry = setting;
        TOGGLEEASYAUTOENTRYPR(s);
        autoEntry(s).remember("SearchPREmp", "?SearchText", "smith");
        // While the setting is 0 no values come back, even though "smith" was remembered earlier.
        // On the last pass it comes back once, not once for each time it was remembered.
        EXPECT_EQ(autoEntry(s).values("SearchPREmp", "?SearchText"), setting ? Rows{"smith"} : Rows{});
    }
}

} // namespace

} // namespace tespr
