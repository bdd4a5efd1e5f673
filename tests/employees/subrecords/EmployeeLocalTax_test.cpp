// The employee locality row's form: the locality picker limited to the employee's states (a list, never an
// expression), the locality's name, the modes; and the picker's own state filter.
#include "tests/employees/subrecords/TaxRecordsTest.h"

#include "suite/tesdata/PREMPL.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIORL.h"

namespace tespr {

namespace {

using Lines = std::vector<std::string>;

// Fixture for the locality form and its picker. The three localities lie in three different
// states, so a list of locality codes shows directly which states a filter let through.
struct EmployeeLocalTax : TaxRecordsTest {
    EmployeeLocalTax()
    {
        c.add(PRLOCAL{.LocalID = "PHL", .StateID = "PA", .LocalName = "Philadelphia"});
        c.add(PRLOCAL{.LocalID = "NWK", .StateID = "NJ", .LocalName = "Newark"});
        c.add(PRLOCAL{.LocalID = "CLE", .StateID = "OH", .LocalName = "Cleveland"});
    }
    void newRow()
    {
        // Clearing has to come first, as it would otherwise wipe the employee number that ties the
        // new row to employee 7.
        clear(On<PREMPL>(s));
        s.buffer<PREMPL>().EmployeeID = 7;
    }
    // Looks the row up by its full key, employee and locality, and gives nullopt when there is
    // none, so a test can tell a missing row from one with blank fields.
    std::optional<PREMPL> stored(const char* locality)
    {
        Alias<PREMPL> a(s);
        a.EmployeeID = 7;
        a.LocalityID = locality;
        if (get(a, PREL::KEYEMPLOYEELOCALITY) != err::None)
            return std::nullopt;
        // The cast cuts the alias down to the plain record, which is then copied into the result
        // and outlives the alias.
        return static_cast<PREMPL&>(a);
    }
};

TEST_F(EmployeeLocalTax, PickerIsHandedTheEmployeesStatesAsAList)
{
    c.add(PREMPS{.EmployeeID = 7, .StateID = "PA"});
    c.add(PREMPS{.EmployeeID = 7, .StateID = "NJ"});
    // Employee 8's state is there to be left out: the list handed over must be PA and NJ without
    // OH.
    c.add(PREMPS{.EmployeeID = 8, .StateID = "OH"});
    Lines handed;
    // Stands in for the real picker. It notes the states it was handed while they are still set,
    // then leaves its choice in the PRLOCAL buffer and reports RequestCompleted, which is how the
    // form learns what was picked.
    fake("BROWSEPRLOCAL@F", [&](Session& s) {
        handed = localityPickerStates(s);
        s.buffer<PRLOCAL>().LocalID = "PHL";
        s.GLOBALRESPONSE = RequestCompleted;
    });
    newRow();
    ui.on("UpdatePREmployeeLocalTax")
        .check([](Window& w) { EXPECT_EQ(w.caption, "Adding an Employee Local Tax Record"); })
        .type("?PREL:LocalityID", "ZZ")
        .check([](Window& w) {
            // ZZ matches no locality, so typing it opened the picker, and the picked code replaced
            // the entry.
            EXPECT_EQ(w.control("?PREL:LocalityID").value.get(), "PHL");
            EXPECT_EQ(w.control("?LocalityName").text, "Philadelphia");
        })
        .type("?PREL:AdditionalLocal", "1.5")
        .choose("?PREL:AdditionalLocalType", "Percent of Gross")
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeLocalTax, InsertRecord), RequestCompleted);
    EXPECT_EQ(handed, (Lines{"PA", "NJ"}));
    // The list limits the one opening it was set for; no expression is left behind.
    EXPECT_TRUE(localityPickerStates(s).empty());
    EXPECT_EQ(s.REPORTFILTER, "");
    auto row = stored("PHL");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->AdditionalLocal, Decimal("1.50"));
    // The type is chosen by its text but stored as a number, here 1 for "Percent of Gross".
    EXPECT_EQ(row->AdditionalLocalType, 1);
}

TEST_F(EmployeeLocalTax, CancelledPickerKeepsTheFocusOnTheLocality)
{
    fake("BROWSEPRLOCAL@F", [&](Session& s) { s.GLOBALRESPONSE = RequestCancelled; });
    newRow();
    ui.on("UpdatePREmployeeLocalTax")
        .type("?PREL:LocalityID", "ZZ")
        .expectFocus("?PREL:LocalityID")
        .press("?Cancel");
    EXPECT_EQ(run(UpdatePREmployeeLocalTax, InsertRecord), RequestCancelled);
    EXPECT_EQ(c.count<PREMPL>(), 0);
}

TEST_F(EmployeeLocalTax, ChangedRowKeepsItsLocalityAndShowsItsYears)
{
    employeeModule(s).CURRENTYEAR = 2025;
    c.add(PREMPL{.EmployeeID = 7, .LocalityID = "NWK", .MTDLocalTax = Decimal("12.34")});
    c.add(PRPRIORL{.EmployeeID = 7, .EarningsYear = 2024, .LocalityID = "NWK", .Q4LocalTaxUser = Decimal("99.00")});
    c.add(PRPRIORL{.EmployeeID = 7, .EarningsYear = 2025, .LocalityID = "NWK"});
    // A year of another locality, which must not be counted among Newark's years.
    c.add(PRPRIORL{.EmployeeID = 7, .EarningsYear = 2025, .LocalityID = "PHL"});
    auto& PREL = s.buffer<PREMPL>();
    PREL.EmployeeID = 7;
    PREL.LocalityID = "NWK";
    // The form changes the row found in the session buffer, so the row is read there before run.
    ASSERT_EQ(get(s, PREL::KEYEMPLOYEELOCALITY), err::None);
    // The year's own form, on the locality's highlighted year to change it and on a new year to add one.
    for (const char* caption : {"Changing Local Values", "Adding Prior Years Information"})
        ui.on("UpdatePRPriorL")
            .check([this, caption](Window& w) {
                EXPECT_EQ(w.caption, caption);
                EXPECT_EQ(s.buffer<PRPRIORL>().LocalityID, "NWK");
                EXPECT_EQ(s.buffer<PREMPL>().LocalityID, "NWK");
            })
            .press("Cancel");
    // Row and column count from 1, and at() throws if the list is shorter than expected. Figures
    // are padded on the left, so the leading blanks are dropped before comparing.
    auto cell = [](Window& w, const char* list, std::size_t row, std::size_t column) {
        const std::string& text = w.control(list).rows.at(row - 1).at(column - 1).text;
        const auto start = text.find_first_not_of(' ');
        // A blank cell has no first character to start from, and substr would throw on npos, so it
        // is returned as an empty string.
        return start == std::string::npos ? std::string() : std::string(clipView(text.substr(start)));
    };
    ui.on("UpdatePREmployeeLocalTax")
        .check([&](Window& w) {
            EXPECT_EQ(w.caption, "Changing an Employee Local Tax Record");
            EXPECT_TRUE(w.control("?PREL:LocalityID").disabled);
            EXPECT_TRUE(w.control("?PREL:LocalityID:Lookup").disabled);
            EXPECT_EQ(w.control("?LocalityName").text, "Newark");
            EXPECT_EQ(w.control("?Years").rows.size(), 2u);
            EXPECT_EQ(cell(w, "?Figures", 2, 1), "Local Tax");
            // Column 1 holds the row's name, so the fourth quarter stands in column 5. The 99.00
            // belongs to 2024, which shows that the form opens on that year.
            EXPECT_EQ(cell(w, "?Figures", 2, 5), "99.00");
            EXPECT_TRUE(w.control("?MonthToDate").hidden);
        })
        .pick("2025")
        .check([&](Window& w) {
            // 2025 equals CURRENTYEAR, so picking it brings up the month's amounts that were
            // hidden for 2024.
            EXPECT_FALSE(w.control("?MonthToDate").hidden);
            EXPECT_EQ(cell(w, "?MonthFigures", 2, 1), "12.34");
        })
        .press("?EditYear")
        .press("?AddYear")
        .type("?PREL:AdditionalLocal", "3")
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeLocalTax, ChangeRecord), RequestCompleted);
    EXPECT_EQ(stored("NWK")->AdditionalLocal, Decimal(3));

    ui.on("UpdatePREmployeeLocalTax")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            EXPECT_TRUE(w.control("?AddYear").disabled);
            EXPECT_TRUE(w.control("?EditYear").disabled);
        })
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeLocalTax, ViewRecord), RequestCancelled);
}

// The picker itself lists only the localities of the states it was handed, once.
TEST_F(EmployeeLocalTax, LocalityPickerListsOnlyTheStatesItWasHanded)
{
    auto listed = [](Window& w) {
        Lines codes;
        for (auto& row : w.control("?Browse:1").rows)
            codes.push_back(std::string(clipView(row[0].text)));
        return codes;
    };
    // The lower-case "pa" must still match PA. The result is in order of locality code, CLE before
    // PHL, not in the order of the states.
    localityPickerStates(s) = {"pa", "OH"};
    ui.on("BrowsePRLocal").check([&](Window& w) { EXPECT_EQ(listed(w), (Lines{"CLE", "PHL"})); }).press("?Close");
    s.GLOBALREQUEST = SelectRecord;
    tableProcedure("BROWSEPRLOCAL@F")(s);
    // The list was not set again, so this opening shows all three localities: the first opening
    // used the list up, and an empty list sets no limit.
    ui.on("BrowsePRLocal").check([&](Window& w) { EXPECT_EQ(listed(w), (Lines{"CLE", "NWK", "PHL"})); }).press("?Close");
    s.GLOBALREQUEST = SelectRecord;
    tableProcedure("BROWSEPRLOCAL@F")(s);
    // The picker was called directly and not through run, so the test closes the script itself.
    ui.done();
}

} // namespace

} // namespace tespr
