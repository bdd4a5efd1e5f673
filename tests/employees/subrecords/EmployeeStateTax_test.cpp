// The employee state row's form: the state and its withholding tables, the required table, the Utah table
// repair and match, the Canadian layout, the modes and the rights.
#include "tests/employees/subrecords/TaxRecordsTest.h"

#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PayrollGlobals.h"

namespace tespr {

namespace {

// Fixture for the state form. The form works on the PREMPS row in the session buffer, so a test
// prepares that buffer with stateRow, load or newRow, runs the form, and then checks what reached
// the file with stored.
struct EmployeeStateTax : TaxRecordsTest {
    PREMPS stateRow(const char* state, UShort table)
    {
        // Adds the row to the file and then reads it into the form's buffer. The employee must not
        // have a row for this state yet, since employee and state form the key; tests that loop
        // delete the row or call load instead.
        PREMPS r = c.add(PREMPS{.EmployeeID = 7, .StateID = state, .TaxTable = table});
        load(state);
        return r;
    }
    // The stored row into the form's buffer, as the employee form's list leaves it.
    void load(const char* state)
    {
        auto& PRES = s.buffer<PREMPS>();
        PRES.EmployeeID = 7;
        PRES.StateID = state;
        // Employee and state are the key, and the read fills in the remaining fields. A failure
        // here ends load but not the test that called it.
        ASSERT_EQ(get(s, PRES::KEYEMPLOYEESTATE), err::None);
    }
    // Reads the row through an alias by employee and state. nullopt means that no such row was
    // saved, which the tests for refused or cancelled forms rely on.
    std::optional<PREMPS> stored(const char* state)
    {
        Alias<PREMPS> a(s);
        a.EmployeeID = 7;
        a.StateID = state;
        if (get(a, PRES::KEYEMPLOYEESTATE) != err::None)
            return std::nullopt;
        return static_cast<PREMPS&>(a);
    }
    void newRow()
    {
        // Clear first, then set the employee. In the other order the new row would belong to
        // nobody.
        clear(On<PREMPS>(s));
        s.buffer<PREMPS>().EmployeeID = 7;
    }
};

TEST_F(EmployeeStateTax, NewRowTakesTheStateAndTheChosenTable)
{
    newRow();
    ui.on("UpdatePREmployeeStateTax")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Adding an Employee State Tax Record");
            EXPECT_EQ(w.control("?PRE:FullName").value.get(), "Ann Lee");
            EXPECT_FALSE(w.control("?PRES:StateID").disabled);
            EXPECT_TRUE(w.control("?PRES:TOTALEXEMPTAMOUNT").hidden);
        })
        .type("?PRES:StateID", "ca")
        .check([](Window& w) {
            // The state was typed in lower case, yet California is found and the row is later read
            // back under "CA".
            EXPECT_EQ(w.control("?PRS:StateName").text, "California");
            EXPECT_EQ(w.control("?TaxTable").choices, (std::vector<std::string>{"Single", "Married"}));
        })
        .choose("?TaxTable", "Married")
        .type("?PRES:AdditionalState", "12.50")
        .type("?PRES:WCWAGELIMIT", "40000")
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, InsertRecord), RequestCompleted);
    auto row = stored("CA");
    ASSERT_TRUE(row);
    // The drop-down shows table names while the row keeps the table's id. California's Married
    // table is 4 and its Single table is 3.
    EXPECT_EQ(row->TaxTable, 4);
    EXPECT_EQ(row->AdditionalState, Decimal("12.50"));
    EXPECT_EQ(row->WCWAGELIMIT, Decimal(40000));
}

// Where the state withholds, a table is required; where it does not, none is.
TEST_F(EmployeeStateTax, TableIsRequiredOnlyWhereTheStateWithholds)
{
    newRow();
    ui.on("UpdatePREmployeeStateTax")
        .type("?PRES:StateID", "CA")
        .press("?OK")
        .expectFocus("?TaxTable")
        .press("?Cancel");
    // One message for the one press of ?OK. The form then stays open with the focus on the table,
    // which is why the script has to end with ?Cancel.
    ui.expectMessage("Required Field Missing", "You must select a tax table from the drop-down list box.");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, InsertRecord), RequestCancelled);
    EXPECT_FALSE(stored("CA"));
    EXPECT_EQ(c.count<PREMPS>(), 0);

    newRow();
    // Nevada has no tables to choose from, so the same press of ?OK saves the row with table 0 and
    // no message.
    ui.on("UpdatePREmployeeStateTax").type("?PRES:StateID", "NV").press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, InsertRecord), RequestCompleted);
    ASSERT_TRUE(stored("NV"));
    EXPECT_EQ(stored("NV")->TaxTable, 0);
}

TEST_F(EmployeeStateTax, UnknownStateOpensThePickerAndACancelKeepsTheFocus)
{
    int opened = 0;
    std::string asked;
    fake("BROWSEPRSTATE@F", [&](Session& s) {
        ++opened;
        asked = s.buffer<PRSTATE>().StateID.str();
        if (opened == 1) {
            s.GLOBALRESPONSE = RequestCancelled;
            return;
        }
        s.buffer<PRSTATE>().StateID = "NV";
        s.GLOBALRESPONSE = RequestCompleted;
    });
    newRow();
    ui.on("UpdatePREmployeeStateTax")
        .type("?PRES:StateID", "ZZ")
        .expectFocus("?PRES:StateID")
        .type("?PRES:StateID", "ZZ")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRES:StateID").value.get(), "NV");
            EXPECT_EQ(w.control("?PRS:StateName").text, "Nevada");
        })
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, InsertRecord), RequestCompleted);
    // Typing ZZ again must open the picker again, although the entry is the same as the one that
    // was cancelled.
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(asked, "ZZ");
    EXPECT_TRUE(stored("NV"));
}

TEST_F(EmployeeStateTax, ANewStateDropsTheTableOfTheStateBefore)
{
    newRow();
    ui.on("UpdatePREmployeeStateTax")
        .type("?PRES:StateID", "CA")
        .choose("?TaxTable", "Single")
        .type("?PRES:StateID", "NV")
        .check([](Window& w) {
            // California's Single table had been chosen. Without the reset, its id 3 would be
            // saved on a Nevada row.
            EXPECT_EQ(w.control("?TaxTable").value.get(), "");
            EXPECT_TRUE(w.control("?TaxTable").choices.empty());
        })
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, InsertRecord), RequestCompleted);
    EXPECT_EQ(stored("NV")->TaxTable, 0);
}

TEST_F(EmployeeStateTax, ChangedRowKeepsItsStateAndShowsItsTable)
{
    // Table 3 is California's Single table, so the form must turn the stored id back into that
    // name when it opens.
    stateRow("CA", 3);
    ui.on("UpdatePREmployeeStateTax")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "Changing an Employee State Tax Record");
            EXPECT_TRUE(w.control("?PRES:StateID").disabled);
            EXPECT_TRUE(w.control("?PRES:StateID:Lookup").disabled);
            EXPECT_EQ(w.control("?TaxTable").value.get(), "Single");
            EXPECT_EQ(w.control("?PRS:StateName").text, "California");
        })
        .choose("?TaxTable", "Married")
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, ChangeRecord), RequestCompleted);
    EXPECT_EQ(stored("CA")->TaxTable, 4);
}

// A Utah table an old conversion stored without an id gets the next id ("Single") or the one after
// ("Married"), and the employee's Utah table follows the federal filing table. (The table id's key is
// unique, so only one table at a time can lack its id.)
TEST_F(EmployeeStateTax, UtahTableWithoutAnIdIsNumberedAndMatchedToTheFederalTable)
{
    // federal is the employee's federal table, 2 for Single and 1 for Married, and id is the
    // number the Utah table of the same name should receive.
    struct Case {
        const char* name;
        UShort federal, id;
    } cases[] = {{"Single", 2, 58}, {"Married", 1, 59}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set before the form opens, because the form compares the Utah tables with the employee's
        // federal table on opening.
        c.session().buffer<PREMP>().TaxTable = k.federal;
        // The Nevada table makes 57 the highest id in use, so numbering runs across all states:
        // Single gets 57 + 1 = 58 and Married 57 + 2 = 59.
        table(57, "NV", k.name);
        table(0, "UT", k.name);
        stateRow("UT", 0);
        ui.on("UpdatePREmployeeStateTax")
            .check([&](Window& w) { EXPECT_EQ(w.control("?TaxTable").value.get(), k.name); })
            .press("?OK");
        EXPECT_EQ(run(UpdatePREmployeeStateTax, ChangeRecord), RequestCompleted);
        EXPECT_EQ(tableId("UT", k.name), k.id);
        // The row started with table 0, and the script only pressed ?OK, so the match was made by
        // the form itself.
        EXPECT_EQ(stored("UT")->TaxTable, k.id);
        // The next opening finds nothing to number.
        ui.on("UpdatePREmployeeStateTax").press("?Cancel");
        EXPECT_EQ(run(UpdatePREmployeeStateTax, ChangeRecord), RequestCancelled);
        EXPECT_EQ(tableId("UT", k.name), k.id);
        // Both tables go before the next round. A second table 57 would break the unique key, and
        // a Utah table left at 58 would turn the expected 59 into 60.
        for (const char* st : {"UT", "NV"}) {
            Alias<PRTAXTBL> t(s);
            t.StateID = st;
            t.TableName = k.name;
            ASSERT_EQ(get(t, PRTT::KEYSTATEID), err::None);
            ASSERT_EQ(del(t), err::None);
        }
        Alias<PREMPS> row(s);
        row.EmployeeID = 7;
        row.StateID = "UT";
        ASSERT_EQ(get(row, PRES::KEYEMPLOYEESTATE), err::None);
        // The row goes too, as the next round adds employee 7's Utah row again.
        ASSERT_EQ(del(row), err::None);
    }
}

TEST_F(EmployeeStateTax, UtahRowFollowsTheFederalTableUnlessItHasAUtahFilingTable)
{
    table(20, "UT", "Single");
    table(21, "UT", "Married");
    table(22, "UT", "Other");
    // stored is the table on the row before the form opens, and shown is the one expected after
    // ?OK. In the third case the row has table 0 and the federal table is 1, Married, so it ends
    // at 21.
    struct Case {
        UShort federal, stored, shown;
    } cases[] = {
        {2, 21, 21},   // already the Utah Married table: kept though the employee files Single
        {2, 22, 20},   // another Utah table: the one of the federal filing status
        {1, 0, 21},
        {9, 22, 22},   // a federal table that is neither: kept
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.stored);
        c.session().buffer<PREMP>().TaxTable = k.federal;
        Alias<PREMPS> old(s);
        old.EmployeeID = 7;
        old.StateID = "UT";
        // The first round finds no row to delete, so a failed read is normal here and just skips
        // the deletion.
        if (get(old, PRES::KEYEMPLOYEESTATE) == err::None) {
            ASSERT_EQ(del(old), err::None);
        }
        stateRow("UT", k.stored);
        // Nothing is edited. Any difference between stored and shown comes from the match made on
        // opening, which ?OK then saves.
        ui.on("UpdatePREmployeeStateTax").press("?OK");
        EXPECT_EQ(run(UpdatePREmployeeStateTax, ChangeRecord), RequestCompleted);
        EXPECT_EQ(stored("UT")->TaxTable, k.shown);
    }
}

// A form opened to view writes nothing: not the Utah tables, not the row, and opens nothing.
TEST_F(EmployeeStateTax, ViewWritesNothingAndOpensNothing)
{
    // With 57 in use, a form that did number the tables would give Utah's Single table 58. The 0
    // found at the end shows that it did not.
    table(57, "NV", "Other");
    table(0, "UT", "Single");
    stateRow("UT", 0);
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2024, .StateID = "UT"});
    ui.on("UpdatePREmployeeStateTax")
        .check([](Window& w) {
            EXPECT_EQ(w.caption, "View Record");
            // The earlier year is still listed in a view; it is just the buttons for adding and
            // editing years that are off.
            EXPECT_EQ(w.control("?Years").rows.size(), 1u);
            EXPECT_TRUE(w.control("?AddYear").disabled);
            EXPECT_TRUE(w.control("?EditYear").disabled);
        })
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, ViewRecord), RequestCancelled);
    EXPECT_EQ(tableId("UT", "Single"), 0);
    EXPECT_EQ(stored("UT")->TaxTable, 0);
}

TEST_F(EmployeeStateTax, RowOfAnotherStateWritesNoTaxTable)
{
    // A Utah table without an id is waiting, but the form is opened on a California row. The save
    // completes and the table keeps its 0, so the numbering depends on the state of the row.
    table(0, "UT", "Single");
    stateRow("CA", 3);
    ui.on("UpdatePREmployeeStateTax").press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, ChangeRecord), RequestCompleted);
    EXPECT_EQ(tableId("UT", "Single"), 0);
}

// The state's years of this employee, the chosen year's user figures, and the month's amounts for the
// current year only; the year figures' editor opens on a new year or the chosen one.
TEST_F(EmployeeStateTax, YearsShowTheirFiguresAndTheMonthOnlyForTheCurrentYear)
{
    employeeModule(s).CURRENTYEAR = 2025;
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2024, .StateID = "CA", .Q1StateGrossUser = Decimal("1000.50"),
                   .YTDStateGrossUser = Decimal("4000.00")});
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2025, .StateID = "CA", .Q2StateTaxUser = Decimal("75.25")});
    // This row has another state and the next one another employee. Neither may show up, which
    // leaves 2024 and 2025 in the list.
    c.add(PRPRIORS{.EmployeeID = 7, .EarningsYear = 2023, .StateID = "NV"});
    c.add(PRPRIORS{.EmployeeID = 8, .EarningsYear = 2022, .StateID = "CA"});
    c.add(PREMPS{.EmployeeID = 7, .StateID = "CA", .TaxTable = 3, .MTDStateGross = Decimal("321.00")});
    // The row was added directly, to give it a month's amount, so it still has to be read into the
    // form's buffer.
    load("CA");
    // Gives the text of a cell counted from 1, without the padding around it. A blank cell gives
    // an empty string, since there is no first character for substr to start at.
    auto cell = [](Window& w, const char* list, int row, int column) {
        const std::string& text = w.control(list).rows.at(std::size_t(row - 1)).at(std::size_t(column - 1)).text;
        const auto start = text.find_first_not_of(' ');
        return start == std::string::npos ? std::string() : std::string(clipView(text.substr(start)));
    };
    // The year's own form: on the highlighted year to change it, on a new year of the state to add one.
    ui.on("UpdatePRPriorS")
        .check([this](Window& w) {
            EXPECT_EQ(w.caption, "Changing State Values");
            // ?EditYear is pressed after 2025 was picked, so the editor must open on 2025 and not
            // on the year highlighted at first.
            EXPECT_EQ(s.buffer<PRPRIORS>().EarningsYear, 2025);
            EXPECT_EQ(s.buffer<PRPRIORS>().StateID, "CA");
            EXPECT_EQ(s.buffer<PRPRIORS>().EmployeeID, 7);
        })
        .press("Cancel");
    ui.on("UpdatePRPriorS")
        .check([this](Window& w) {
            EXPECT_EQ(w.caption, "Record Will Be Added");
            // A new year already carries the state and the employee, so the user does not enter
            // them.
            EXPECT_EQ(s.buffer<PRPRIORS>().StateID, "CA");
            EXPECT_EQ(s.buffer<PRPRIORS>().EmployeeID, 7);
        })
        .press("Cancel");
    ui.on("UpdatePREmployeeStateTax")
        .check([&](Window& w) {
            ASSERT_EQ(w.control("?Years").rows.size(), 2u);
            EXPECT_EQ(cell(w, "?Years", 1, 1), "2024");
            EXPECT_EQ(cell(w, "?Years", 2, 1), "2025");
            EXPECT_EQ(cell(w, "?Figures", 1, 1), "Gross Pay");
            // The columns are the name, the four quarters and the year's total: the first quarter
            // is column 2 and the total column 6. The amounts are shown with a thousands
            // separator.
            EXPECT_EQ(cell(w, "?Figures", 1, 2), "1,000.50");
            EXPECT_EQ(cell(w, "?Figures", 1, 6), "4,000.00");
            EXPECT_EQ(cell(w, "?Figures", 8, 1), "SDI Wages");
            // The form opens on 2024, which is not CURRENTYEAR, so the month's amounts stay hidden
            // until 2025 is picked.
            EXPECT_TRUE(w.control("?MonthToDate").hidden);
        })
        .pick("2025")
        .check([&](Window& w) {
            // Row 2 is the state tax, and column 3 is the second quarter.
            EXPECT_EQ(cell(w, "?Figures", 2, 3), "75.25");
            EXPECT_FALSE(w.control("?MonthToDate").hidden);
            EXPECT_EQ(cell(w, "?MonthFigures", 1, 1), "321.00");
        })
        .press("?EditYear")
        .press("?AddYear")
        .press("?Cancel");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, ChangeRecord), RequestCancelled);
}

// A Canadian company keeps no tax table here and enters the province's total exempt amount.
TEST_F(EmployeeStateTax, CanadianLayout)
{
    // The country must be set before the form opens, as the first check already finds the other
    // layout.
    payrollGlobals(s).COUNTRY = "Canada";
    newRow();
    ui.on("UpdatePREmployeeStateTax")
        .check([](Window& w) {
            EXPECT_EQ(w.control("?PRES:StateID:Prompt").text, "Province");
            EXPECT_EQ(w.control("?AdditionalTaxes").text, "Additional Taxes");
            EXPECT_TRUE(w.control("?TaxTable").hidden);
            EXPECT_TRUE(w.control("?TaxTable:Prompt").hidden);
            EXPECT_FALSE(w.control("?PRES:TOTALEXEMPTAMOUNT").hidden);
        })
        .type("?PRES:StateID", "CA")
        .type("?PRES:TOTALEXEMPTAMOUNT", "15000")
        .press("?OK");
    EXPECT_EQ(run(UpdatePREmployeeStateTax, InsertRecord), RequestCompleted);
    EXPECT_EQ(stored("CA")->TOTALEXEMPTAMOUNT, Decimal(15000));
    // In the other layout California demands a table. Here the same code is saved with table 0 and
    // without a message.
    EXPECT_EQ(stored("CA")->TaxTable, 0);
}

// Changes need the employee right, and an executive's rows the executive right; viewing needs neither.
TEST_F(EmployeeStateTax, ChangesNeedTheEmployeeAndExecutiveRights)
{
    // refusal is the message expected, or nullptr where the form must open. A missing employee
    // right stops both a change and an insert, while a view opens even for an executive's row
    // without that right.
    struct Case {
        Byte editEmployees, executive;
        int request;
        const char* refusal;
    } cases[] = {
        {0, 0, ChangeRecord, "Your user access level is insufficient to make changes to the Employee File."},
        {0, 0, InsertRecord, "Your user access level is insufficient to make changes to the Employee File."},
        {1, 1, ChangeRecord, "User JQ is not authorized to change this executive payroll record."},
        {1, 0, ChangeRecord, nullptr},
        {0, 1, ViewRecord, nullptr},
    };
    for (const Case& k : cases) {
        // A null refusal cannot be traced as text, so those cases are named "allowed".
        SCOPED_TRACE(k.refusal ? k.refusal : "allowed");
        Alias<USERFILE> u(s);
        u.USERID = "JQ";
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.EditEmployees = k.editEmployees;
        // The changed right is written to the user file, not just to the alias, so that it is in
        // place when the form is opened.
        ASSERT_EQ(put(u), err::None);
        auto& PRE = s.buffer<PREMP>();
        PRE.Executive = k.executive;
        // The executive mark is both set in the buffer and written to the file, and each round
        // sets it anew, so no case inherits the mark of the one before.
        ASSERT_EQ(put(On<PREMP>(s)), err::None);
        // The first round adds the California row. Later rounds find it still there and just load
        // it, because adding it twice would repeat its key.
        if (!stored("CA"))
            stateRow("CA", 3);
        else
            load("CA");
        if (k.refusal) {
            ui.expectMessage("Access Denied", k.refusal);
        } else {
            // An allowed case needs a script for the window that opens; a refused one expects the
            // message and no window.
            ui.on("UpdatePREmployeeStateTax").press("?Cancel");
        }
        // Refused and allowed cases both end in RequestCancelled, so it is the expected message or
        // the form's script that tells them apart.
        EXPECT_EQ(run(UpdatePREmployeeStateTax, k.request), RequestCancelled);
    }
}

} // namespace

} // namespace tespr
