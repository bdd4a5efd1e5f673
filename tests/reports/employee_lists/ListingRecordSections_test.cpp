// The full listing's record sections for the carpenter of the reporting company, whose records were entered
// through the employee's own windows (deposit account, voucher password, vacation accrual, a dependant and a
// document by the company's making; user fields, history, a note, a second dependant and a second account
// here): each section's printed texts and export lines, tenure against sums of the posted pay rows made with
// SQL here, the elapsed time at month ends and the leap day, and what a user without the wage-rate right
// does not see.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "employees/master/Employees.h"
#include "employees/subrecords/SubRecords.h"
#include "platform/report/Report.h"
#include "platform/runtime/Clock.h"
#include "reports/employee_lists/EmployeeListing.h"
#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/NOTES.h"
#include "suite/tesdata/PRDDEP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/USERDEF.h"
#include "suite/tesdata/USERFILE.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/reports/employee_lists/EmployeeListFixture.h"

namespace tespr::employeelisttests {
namespace {

using employeelists::ListingRun;
using employeelists::SsnPrinting;
using Lines = std::vector<std::string>;

// Splits an export line at its tabs. Tabs side by side give empty cells, so "a\t\tb" becomes "a",
// "" and "b", and a cell's index stays the same whether or not its neighbours are filled.
Lines cellsOf(const std::string& line)
{
    // Starting with one empty cell gives back() something to write to before the first tab; an
    // empty line therefore yields one empty cell, not none.
    Lines out(1);
    for (char c : line)
        if (c == '\t')
            out.emplace_back();
        else
            out.back().push_back(c);
    return out;
}

// The reverse of cellsOf. A tab goes before each cell but the first, so an empty last cell still
// shows as a trailing tab, as in "Next Accrual Date:\t" in the accrual test.
std::string joined(const std::vector<std::string>& cells)
{
    std::string out;
    for (std::size_t k = 0; k < cells.size(); ++k)
        out += (k ? "\t" : "") + cells[k];
    return out;
}

// One printing of one band. A band printed for several rows leaves one entry per row, in print
// order.
struct Printed {
    std::string band;
    Lines texts;   // the shown texts of the band as it printed; a check box as "[x]" or "[ ]"
};

// Runs the listing's sections one at a time without a page. The two callbacks put in the run
// collect bands in `printed` and export lines in `exports`, and the tests compare these. The base
// class supplies the company, its session and the scripted windows. `report` is declared before
// `run` because the run is initialised from it, and the callbacks capture `this`, so they are good
// only while the fixture lives.
struct RecordSections : ::testing::Test, ListCompany {
    // Thousandths of an inch: a letter page is 8500 by 11000, so 500 + 7500 and 500 + 10000 leave
    // a half-inch margin on all four sides.
    report::Report report{report::Paper::letter(), report::Rect{500, 500, 7500, 10000}};
    ListingRun run{s, report};
    // The run keeps only a pointer to this record, so a test may fill it after the constructor and
    // the section sees the change. It starts zeroed.
    PRPRIOR prior{};
    std::vector<Printed> printed;
    Lines exports;

    RecordSections()
    {
        // Tests start with the wage-rate right on; one that checks withholding turns it off in the
        // run itself.
        run.year = 2025;
        run.quarter = 1;
        run.viewWageRates = true;
        run.vacationTitle = "Vacation", run.sickTitle = "Sick Pay", run.pensionTitle = "Pension";
        run.vacationAccrual = "Vacation Accrual", run.sickAccrual = "Sick Pay Accrual", run.pensionAccrual = "Pension Accrual";
        run.accrualsHeading = "Vacation, Sick Pay, and Pension Accruals";
        // Prompts are stored from 0 but numbered from 1: run.prompts[0] is "Prompt 1:", the
        // caption of the first user field.
        for (std::size_t k = 0; k < 15; ++k)
            run.prompts[k] = "Prompt " + std::to_string(k + 1) + ":";
        run.prior = &prior;
        // Stands in for the page printer. It reads the band's controls at the moment of the call,
        // so each row's texts are kept before the next row changes what the controls show.
        run.print = [this](std::string_view name) {
            Printed p{std::string(name), {}};
            for (const auto& c : report[name].controls()) {
                // A hidden control leaves no text, so a test can tell a caption that was held back
                // from one that printed.
                if (c.hidden)
                    continue;
                // Check boxes always leave an entry, "[ ]" when unticked or without a source,
                // while blank texts are dropped. The positions in `texts` therefore depend on
                // which texts are filled.
                if (c.kind == report::ControlKind::CheckBox)
                    p.texts.push_back(c.checkedSource && c.checkedSource() ? "[x]" : "[ ]");
                else if (c.kind == report::ControlKind::Text || c.kind == report::ControlKind::MultiLine)
                    if (std::string t = trim(c.currentText()); !t.empty())
                        p.texts.push_back(t);
            }
            printed.push_back(std::move(p));
        };
        // Cells are joined with tabs at once, so a test can compare a whole export line as one
        // string.
        run.exportLine = [this](const std::vector<std::string>& cells) { exports.push_back(joined(cells)); };
        // The sections print bands by name and the print callback looks those names up in the
        // report, so the bands must be laid out before a section runs.
        employeelists::layoutListingRecordSections(run);
    }

    // Runs a window procedure as a menu would: the request goes in through the session and the
    // outcome comes back the same way. The script for the window, and the key fields it needs in
    // the record buffer, must be set before the call.
    int form(void (*procedure)(Session&), int request)
    {
        s.GLOBALREQUEST = request;
        procedure(s);
        ui.done();
        return s.GLOBALRESPONSE;
    }
    // Loads the employee into the session's shared buffer, where the windows look for the current
    // record. The result refers to that buffer, not to a copy, so a later read into it changes
    // what the caller holds. The check is an EXPECT because a fatal gtest assertion cannot stand
    // in a function that returns a value.
    PREMP& employeeInBuffer(UShort id = carpenter)
    {
        auto& PRE = s.buffer<PREMP>();
        PRE.EmployeeID = id;
        EXPECT_EQ(get(s, PRE::KEYEMPLOYEEID), err::None);
        return PRE;
    }
    // Empties only what was recorded. Settings of the run, such as viewWageRates or ssn, stay as
    // the test last left them.
    void clearOutput()
    {
        printed.clear();
        exports.clear();
    }
    // Names come in print order with repeats, so one comparison checks the order of the bands and
    // the number of rows.
    Lines bandNames() const
    {
        Lines out;
        for (const auto& p : printed)
            out.push_back(p.band);
        return out;
    }
    // Finds the nth printing of a band, counted from 0. `nth` is lowered only when the name
    // matches: for nth 1 the first match takes it to 0 and the second is returned. It cannot wrap,
    // since the function returns as soon as it meets 0. The reference lasts until `printed` is
    // cleared or grows.
    const Printed& band(std::string_view name, std::size_t nth = 0) const
    {
        for (const auto& p : printed)
            if (p.band == name && nth-- == 0)
                return p;
        // Throwing ends the test with the band's name, so a check that a text is absent cannot
        // pass merely because the band never printed.
        throw std::runtime_error("band " + std::string(name) + " not printed");
    }
    // Compares whole texts, not parts: "28.50" does not match a longer text that contains it.
    bool shows(std::string_view name, const std::string& text, std::size_t nth = 0) const
    {
        const auto& t = band(name, nth).texts;
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    // The first cell of the first row, for queries that give a single value; a query without rows
    // throws.
    std::string one(const std::string& statement) { return sql(statement).at(0).at(0); }
};

// Types fifteen values through the employee window, then checks that the band shows them all while
// the export stops at the tenth.
TEST_F(RecordSections, UserFieldsPrintAllFifteenAndExportTheFirstTen)
{
    employeeInBuffer();
    // The tab is chosen before the typing because the script's steps run in the order given.
    auto& script = ui.on("UpdatePREmp").choose("?CURRENTTAB", "&Documents/User");
    for (int k = 1; k <= 15; ++k)
        script.type("?PRE:UD" + std::to_string(k), "value " + std::to_string(k));
    script.press("?OK");
    ASSERT_EQ(form(UpdatePREmp, ChangeRecord), RequestCompleted);

    // The row is fetched after the window has closed, so the section prints what was saved and not
    // what was typed.
    employeelists::printListingUserFields(run, employeeRow(s, carpenter));
    ASSERT_EQ(bandNames(), Lines{"DETAILUSERDEFINED"});
    for (int k = 1; k <= 15; ++k) {
        EXPECT_TRUE(shows("DETAILUSERDEFINED", "Prompt " + std::to_string(k) + ":")) << k;
        EXPECT_TRUE(shows("DETAILUSERDEFINED", "value " + std::to_string(k))) << k;
    }
    auto field = [](int k) { return "Prompt " + std::to_string(k) + ":\tvalue " + std::to_string(k); };
    // The export sets the ten fields in columns of 1 to 4, 5 to 7 and 8 to 10, read across: line
    // one holds fields 1, 5 and 8, and line four holds field 4 alone. The double tab leaves an
    // empty cell between columns.
    EXPECT_EQ(exports, (Lines{"___________________ User Defined Fields ____________________",
                              field(1) + "\t\t" + field(5) + "\t\t" + field(8), field(2) + "\t\t" + field(6) + "\t\t" + field(9),
                              field(3) + "\t\t" + field(7) + "\t\t" + field(10), field(4)}));
    for (const auto& line : exports)
        EXPECT_EQ(line.find("value 11"), std::string::npos);
}

// Adds a raise with a long memo, a review without a wage and a note through their windows, then
// prints both sections with the wage right and without it.
TEST_F(RecordSections, HistoryAndNotesPrintEachRowAndNothingWithoutTheWageRight)
{
    // The clock is fixed because the new rows take today's date, which the export lines below show
    // as 3/04/25.
    company.clock().set(Date::fromYmd(2025, 3, 4));
    employeeInBuffer();
    const std::string memo(400, 'm');
    for (const char* wage : {"28.50", ""}) {
        // Clearing the buffer on each pass keeps the raise's wage, description and memo out of the
        // review entered after it.
        clear(On<PREMPHST>(s));
        auto& script = ui.on("UpdatePREmpHst").type("?PREH:Type", wage[0] ? "Raise" : "Review");
        // An empty wage string starts with its terminating zero, so the second pass skips the
        // wage, description and memo.
        if (wage[0])
            script.type("?PREH:NEWWAGE", wage).type("?PREH:Description", "Yearly raise to journeyman scale").type("?PREH:MEMO", memo);
        script.press("OK");
        ASSERT_EQ(form(UpdatePREmpHst, InsertRecord), RequestCompleted);
    }
    clear(On<NOTES>(s));
    // The employee number goes in after the clear, which would otherwise wipe it.
    s.buffer<NOTES>().EmployeeID = carpenter;
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Tool allowance").type("?NOTE:NOTE", "Asked for a new saw").press("OK");
    ASSERT_EQ(form(UPDATENOTES, InsertRecord), RequestCompleted);

    const PREMP e = employeeRow(s, carpenter);
    employeelists::printListingEmploymentHistory(run, e);
    employeelists::printListingNotes(run, e);
    // The employee form's own entries of the carpenter come first, then the two added here.
    const std::size_t rows = std::stoul(one("SELECT COUNT(*) FROM PREMPHST WHERE EMPLOYEEID = " + std::to_string(carpenter)));
    // At least three rows means that there is an entry from the employee window besides the two
    // added here, so the order of old and new is really tested.
    ASSERT_GE(rows, 3u);
    // The expected bands are built from the row count: one title, then a row and a spacer for each
    // entry. The notes use the same spacer band.
    Lines bands{"HISTORYTITLE"};
    for (std::size_t k = 0; k < rows; ++k)
        bands.insert(bands.end(), {"EMPHISTORY", "NOTESPACER"});
    bands.insert(bands.end(), {"NOTESTITLE", "EMPNOTES", "NOTESPACER"});
    EXPECT_EQ(bandNames(), bands);
    // The added entries are the last two, counted from 0: with three rows the raise is 1 and the
    // review is 2.
    const std::size_t raise = rows - 2, review = rows - 1;
    EXPECT_TRUE(shows("EMPHISTORY", "Yearly raise to journeyman sca", raise));   // 30 characters shown
    EXPECT_TRUE(shows("EMPHISTORY", "New Wage:", raise));
    EXPECT_TRUE(shows("EMPHISTORY", "28.50", raise));
    EXPECT_TRUE(shows("EMPHISTORY", memo, raise));
    // No new wage: neither the caption nor an amount.
    EXPECT_FALSE(shows("EMPHISTORY", "New Wage:", review));
    EXPECT_FALSE(shows("EMPHISTORY", "0.00", review));
    // One history heading, three lines for each entry (the row, its memo and a blank line), then
    // four for the notes: heading, row, text and blank. Three entries give 1 + 9 + 4 = 14.
    ASSERT_EQ(exports.size(), 1 + 3 * rows + 4);
    EXPECT_EQ(exports.front(), "________________________ History ___________________________");
    // The last ten lines are the two added entries at three lines each and the four lines of the
    // notes. Unlike the band, the export gives the description in full and writes a missing wage
    // as 0.00.
    EXPECT_EQ(Lines(exports.end() - 10, exports.end()),
              (Lines{"Date:\t3/04/25\tTitle:\tYearly raise to journeyman scale\tType:\tRaise\tNew Wage:\t28.50\tEntered By:\tDEM",
                     "\t\t\t" + memo, "", "Date:\t3/04/25\tTitle:\t\tType:\tReview\tNew Wage:\t0.00\tEntered By:\tDEM", "\t\t\t", "",
                     "_________________________ Notes ____________________________", "Date:\t3/04/25\tTitle:\tTool allowance",
                     "\t\t\tAsked for a new saw", ""}));
    // The form's entries hold memos of many lines; each stays one export line.
    for (const auto& line : exports)
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;

    // Without the right neither section leaves even its heading, and the notes are held back
    // together with the history.
    clearOutput();
    run.viewWageRates = false;
    employeelists::printListingEmploymentHistory(run, e);
    employeelists::printListingNotes(run, e);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(exports.empty());
}

// Covers the three forms an accrual can take here: the vacation rule from the company's data, a
// sick pay rule that is not defined, and a pension rule set on the copy. It then goes through the
// wording of the vacation rule.
TEST_F(RecordSections, AccrualsDescribeEachRuleAndTellAMissingOne)
{
    // The carpenter's vacation rule came through the accrual windows: 8 hours a month. The other rules are
    // set on the printed copy of her row: the section only reads them, and the cases are many.
    PREMP e = employeeRow(s, carpenter);
    // This figure comes back as the third amount of the hours line, 16.00; the first two are taken
    // from the employee's row.
    prior.YTDVacHoursUser = Decimal(16);
    e.PenRate = 2, e.PenType = "D", e.PenFrequency = Decimal(1), e.PenInterval = "Pay Period", e.PENRESET = 1;
    e.PenEarned = 12.5;
    employeelists::printListingAccruals(run, e);
    EXPECT_EQ(bandNames(), (Lines{"VACSICKPENTITLE", "VACATION", "NOVACSICKPEN", "PENSION"}));
    EXPECT_TRUE(shows("VACSICKPENTITLE", "Vacation, Sick Pay, and Pension Accruals"));
    EXPECT_TRUE(shows("VACATION", "Vacation Accrual"));
    EXPECT_TRUE(shows("VACATION", "8 Hours per Month"));
    EXPECT_TRUE(shows("NOVACSICKPEN", "No Sick Pay Accrual Defined"));
    EXPECT_TRUE(shows("PENSION", "[x]"));
    // The vacation lines start at index 1, the single sick pay line is at 10 and the pension lines
    // start at 11. A pension line thus stands ten after its vacation counterpart: the reset lines
    // are 6 and 16.
    ASSERT_EQ(exports.size(), 20u);
    EXPECT_EQ(exports[0], "________________________ Vacation, Sick Pay, and Pension Accruals ___________________________");
    EXPECT_EQ(Lines(exports.begin() + 1, exports.begin() + 3), (Lines{"Vacation Accrual", "8 Hours per Month"}));
    EXPECT_EQ(exports[6], "Reset Balance to Zero = FALSE");
    EXPECT_EQ(exports[8], "Hours:\t" + trim(format(e.WTDVacHours.value(), "@n-15.2")) + "\t" +
                              trim(format(e.MTDVacHours.value(), "@n-15.2")) + "\t16.00");
    EXPECT_EQ(exports[10], "No Sick Pay Accrual Defined");
    // The pension lines carry the pension's own title and reset box.
    EXPECT_EQ(Lines(exports.begin() + 11, exports.begin() + 16),
              (Lines{"Pension Accrual", "2 Dollars per Pay Period", "Next Accrual Date:\t", "Currently Earned:\t12.50", "Limit:\t0.00"}));
    EXPECT_EQ(exports[16], "Reset Balance to Zero = TRUE");

    // A rule and the sentence it should print as.
    struct Case {
        double rate;
        const char* type;
        int frequency;
        const char* interval;
        const char* text;
    };
    // The unit turns plural above 1, so 0.5 gives "0.5 Hour" and 8 gives "8 Hours". A frequency of
    // 0 or 1 reads "per Month"; a larger one reads "every 2 Months", with the interval in the
    // plural.
    for (const Case& c : {Case{1, "H", 1, "Pay Period", "1 Hour per Pay Period"}, Case{0.5, "H", 1, "Month", "0.5 Hour per Month"},
                          Case{8, "H", 2, "Month", "8 Hours every 2 Months"}, Case{1, "H", 40, "Hour", "1 Hour every 40 Hours"},
                          Case{100, "D", 0, "Year", "100 Dollars per Year"}}) {
        clearOutput();
        e.VacRate = c.rate, e.VacType = c.type, e.VacFrequency = Decimal(c.frequency), e.VacInterval = c.interval;
        employeelists::printListingAccruals(run, e);
        EXPECT_TRUE(shows("VACATION", c.text)) << c.text;
        // Index 2 follows the section heading and the accrual's title, so it holds the rule's
        // sentence.
        EXPECT_EQ(exports.at(2), c.text);
    }
}

// The expected counts are worked out by separate SQL on the pay rows, so the test does not lean on
// the section's own sums.
TEST_F(RecordSections, TenureCountsThePostedPayRecordsWithoutTheVoid)
{
    company.clock().set(Date::fromYmd(2025, 3, 10));
    PREMP e = employeeRow(s, carpenter);
    e.HireDate = Date::fromYmd(2022, 6, 15);   // on the printed copy: the elapsed time wants a known date
    employeelists::printListingTenure(run, e);

    // The void and its reversal are both marked and together count for nothing.
    const std::string rows = " FROM PRTRANS WHERE EmployeeID = " + std::to_string(carpenter) + " AND Voided = 0";
    // Distinct dates, because several pay records that end on the same date count as one pay
    // period.
    const std::string periods = one("SELECT COUNT(DISTINCT PeriodEndDate)" + rows);
    // Period ends are stored as a number of days from 1800-12-28. SQLite turns them into dates
    // first, and then each year and month is counted once.
    const std::string months = one("SELECT COUNT(DISTINCT strftime('%Y-%m', '1800-12-28', '+' || PeriodEndDate || ' days'))" + rows);
    // Hours are stored in hundredths: 4000 stands for 40.00. The fixed two decimals match the way
    // the section writes the sum.
    const std::string hours = one("SELECT printf('%.2f', SUM(RegHours + OvtHours + PremiumHours) / 100.0)" + rows);
    // With no pay rows the comparisons below would show nothing about the counting, so the test
    // stops here.
    ASSERT_NE(periods, "0");
    // Makes sure that both marked rows exist; without them, leaving voided rows out would not be
    // tested.
    EXPECT_EQ(one("SELECT COUNT(*) FROM PRTRANS WHERE Voided <> 0 AND EmployeeID = " + std::to_string(carpenter)), "2");
    // From June 15, 2022 to February 15, 2025 is 32 whole months, or 2 years and 8 months. From
    // there to March 10 is 23 days, as that February has 28.
    EXPECT_TRUE(shows("TENURE", "2 Years 8 Months 23 Days"));
    EXPECT_TRUE(shows("TENURE", periods));
    EXPECT_TRUE(shows("TENURE", hours));
    EXPECT_EQ(exports, (Lines{"Hire Date:\t6/15/22\tTime Elapsed Since Hire Date:\t\t2 Years 8 Months 23 Days\t\tPay Periods:\t" +
                                  periods + "\tMonths Worked:\t" + months + "\tHours Worked:\t" + hours,
                              "\t\t\t\t\t\tMay be inaccurate if pay records have been purged"}));

    // An employee without pay records.
    clearOutput();
    e.EmployeeID = 999;
    employeelists::printListingTenure(run, e);
    // Only the part from "Pay Periods:" on is compared. Having no records gives zeros, not blanks
    // or a failure.
    EXPECT_EQ(exports.at(0).substr(exports.at(0).find("Pay Periods:")), "Pay Periods:\t0\tMonths Worked:\t0\tHours Worked:\t0.00");
}

// Tries the elapsed time on dates where months differ in length, and on a hire date that is
// missing or still to come.
TEST_F(RecordSections, ElapsedTimeAtMonthEndsAndTheLeapDayNeverGoesNegative)
{
    struct Case {
        Date hire, today;
        const char* text;
    };
    // Whole months are counted first, then the days left over. January 31, 2024 to March 1, 2025
    // is 13 months up to February 28, then 1 day. February 29, 2020 to February 28, 2025 is 59
    // months up to January 29, then 30 days. Totals of 13 and 18 stay in months, while 32 becomes
    // 2 years 8 months. Days of zero are left out, and the units stay plural even for 1.
    const Case cases[] = {
        {Date::fromYmd(2022, 6, 15), Date::fromYmd(2025, 3, 10), "2 Years 8 Months 23 Days"},
        {Date::fromYmd(2023, 9, 10), Date::fromYmd(2025, 3, 10), "18 Months"},
        {Date::fromYmd(2025, 3, 10), Date::fromYmd(2025, 3, 10), "0 Months"},
        {Date::fromYmd(2025, 2, 26), Date::fromYmd(2025, 3, 10), "0 Months 12 Days"},
        {Date::fromYmd(2021, 3, 10), Date::fromYmd(2025, 3, 10), "4 Years"},
        // A hire day the month before today lacks counts from that month's last day.
        {Date::fromYmd(2024, 1, 31), Date::fromYmd(2025, 3, 1), "13 Months 1 Days"},
        {Date::fromYmd(2023, 5, 31), Date::fromYmd(2023, 7, 15), "1 Months 15 Days"},
        {Date::fromYmd(2024, 12, 31), Date::fromYmd(2025, 1, 30), "0 Months 30 Days"},
        // Hired on a leap day.
        {Date::fromYmd(2020, 2, 29), Date::fromYmd(2025, 2, 28), "4 Years 11 Months 30 Days"},
        {Date::fromYmd(2020, 2, 29), Date::fromYmd(2025, 3, 1), "5 Years 1 Days"},
        {Date::fromYmd(2020, 2, 29), Date::fromYmd(2024, 2, 29), "4 Years"},
        // No hire date, or one still to come: no elapsed time rather than a made-up one.
        {Date(), Date::fromYmd(2025, 3, 10), ""},
        {Date::fromYmd(2025, 4, 1), Date::fromYmd(2025, 3, 10), ""},
    };
    PREMP e = employeeRow(s, carpenter);
    for (const Case& c : cases) {
        clearOutput();
        // The section takes today's date from the company's clock, so the clock must be moved
        // before each print.
        company.clock().set(c.today);
        e.HireDate = c.hire;
        employeelists::printListingTenure(run, e);
        // Cell 4 holds the elapsed time: the caption, the hire date and the second caption are 0
        // to 2, and the double tab leaves 3 empty.
        EXPECT_EQ(cellsOf(exports.at(0)).at(4), c.text) << format(c.hire, "@d2") << " to " << format(c.today, "@d2");
    }
}

// Prints the one document and the two dependants of the carpenter, the dependants once for each
// way of showing the Social Security number.
TEST_F(RecordSections, DocumentsAndDependantsPrintTheirRowsWithTheChosenSsn)
{
    employeeInBuffer();
    clear(On<PREMPDEP>(s));
    s.buffer<PREMPDEP>().EMPLOYEEID = carpenter;
    ui.on("UpdatePREmpDep")
        .type("?PREP:FirstName", "Mateo")
        .type("?PREP:MiddleInitial", "J")
        .type("?PREP:LastName", "Alvarez")
        .type("?PREP:Relationship", "Son")
        .type("?PREP:BIRTHDATE", "5/4/2015")
        .type("?PREP:SSN", "123-45-6789")
        .type("?PREP:COMMENTS", "Student")
        .press("?OK");
    ASSERT_EQ(form(UpdatePREmpDep, InsertRecord), RequestCompleted);
    const PREMP e = employeeRow(s, carpenter);
    const auto document = sql("SELECT trim(Document), CERTIFICATE FROM EXPIRE WHERE EMPLOYEEID = " + std::to_string(carpenter));
    // The checks below read a single document row, so a second one in the company's data must stop
    // the test here.
    ASSERT_EQ(document.size(), 1u);

    // Documents print whatever the user's rights.
    run.viewWageRates = false;
    employeelists::printListingDocuments(run, e);
    EXPECT_EQ(bandNames(), (Lines{"NOTESPACER", "EXPIRATIONHEADER", "EXPIRATIONDETAIL"}));
    EXPECT_TRUE(shows("EXPIRATIONDETAIL", document[0][0]));
    ASSERT_EQ(exports.size(), 4u);
    EXPECT_EQ(exports[2], "Document Name\tEffective Date\tExpiration Date\tAdministrative Agency\tDocument Number\tDocument On file");
    EXPECT_EQ(exports[3].substr(0, exports[3].find('\t')), document[0][0]);
    // The text after the last tab is the "Document On file" cell: an X for a row whose CERTIFICATE
    // is 1, otherwise empty.
    EXPECT_EQ(exports[3].substr(exports[3].rfind('\t') + 1), document[0][1] == "1" ? "X" : "");

    struct Case {
        SsnPrinting how;
        const char* ssn;
    };
    // The wage right is still off from the documents above, yet Full prints the whole number: this
    // section goes by run.ssn alone. Whoever sets up the run must lower that choice for a user
    // without the right, as the whole-listing test at the end checks.
    for (const Case& c : {Case{SsnPrinting::Full, "123-45-6789"}, Case{SsnPrinting::LastFour, "xxx-xx-6789"}, Case{SsnPrinting::None, ""}}) {
        clearOutput();
        run.ssn = c.how;
        employeelists::printListingDependants(run, e);
        // The made company's dependant (no number) first, then the one added here; one header.
        ASSERT_EQ(bandNames(), (Lines{"NOTESPACER", "DEPENDENTHEADER", "DEPENDENTDETAIL", "DEPENDENTDETAIL"}));
        EXPECT_EQ(exports.at(2), "First Name\tMI\tLast Name\tRelationship\tBirth Date\tSSN\tComments");
        EXPECT_EQ(exports.at(4), std::string("Mateo\tJ\tAlvarez\tSon\t5/04/15\t") + c.ssn + "\tStudent");
        // Index 1 is the second detail band, the dependant added here.
        EXPECT_EQ(shows("DEPENDENTDETAIL", "123-45-6789", 1), c.how == SsnPrinting::Full);
        EXPECT_EQ(shows("DEPENDENTDETAIL", "xxx-xx-6789", 1), c.how == SsnPrinting::LastFour);
    }

    // An employee without rows gets neither header nor spacer.
    clearOutput();
    const PREMP other = employeeRow(s, manager);
    employeelists::printListingDocuments(run, other);
    employeelists::printListingDependants(run, other);
    EXPECT_TRUE(printed.empty());
    EXPECT_TRUE(exports.empty());
}

// Gives the carpenter a second account and checks the settings, the tick on the account of the net
// pay, and the masking of bank numbers.
TEST_F(RecordSections, DirectDepositTicksTheNetAccountAndMasksBankNumbersWithoutTheWageRight)
{
    // A second account of the carpenter's, savings, through the account form.
    clear(On<PRDDEP>(s));
    s.buffer<PRDDEP>().EMPLOYEEID = carpenter;
    employeeInBuffer();
    ui.on("UpdatePRDDep")
        .type("?PRDD:BankName", "Harbor Savings")
        .type("?PRDD:Routing", "121000358")
        .type("?PRDD:Account", "99001234")
        .choose("?PRDD:TYPE", "Savings")
        .press("OK");
    ASSERT_EQ(form(UpdatePRDDep, InsertRecord), RequestCompleted);
    // Ordering by record number puts the company's own account at 0 and the new one at 1, the
    // order in which the section is expected to print them.
    const auto accounts = sql("SELECT RECORDID, trim(BankName), trim(Routing), trim(Account), TYPE FROM PRDDEP WHERE EMPLOYEEID = " +
                              std::to_string(carpenter) + " ORDER BY RECORDID");
    ASSERT_EQ(accounts.size(), 2u);
    // The employee names the first one as the account of the net pay, with pre-notification: set on the
    // printed copy, as the settings window changes only the employee form's buffer.
    PREMP e = employeeRow(s, carpenter);
    // The net account is named by its record number, and only the detail row with that number gets
    // the tick and the exported X.
    e.DirectDepAccountNumber = accounts[0][0];
    // With 2 both "Use Direct Deposit" and "Pre-Notification" print as ticked.
    e.DirectDeposit = 2;
    e.DirectDepositFullAmt = 0;
    // The stars checked below appear only for an employee who has a voucher password, so one must
    // be stored.
    ASSERT_FALSE(clip(e.VoucherPassword.view()).empty());

    employeelists::printListingDirectDeposit(run, e);
    EXPECT_EQ(bandNames(), (Lines{"DDHEADER", "DDACCOUNTHEADER", "DDDETAIL", "DDDETAIL"}));
    EXPECT_EQ(band("DDHEADER").texts,
              (Lines{"Direct Deposit Settings", "[x]", "Use Direct Deposit for This Employee", "[x]", "Pre-Notification", "[ ]",
                     "Direct Deposit Full Amount", "Password for emailed voucher pdf:", "********"}));
    const auto type = [](const std::string& t) { return t == "C" ? "Checking" : t == "S" ? "Savings" : ""; };
    // The second account's line keeps its trailing tabs: the last cell is there but empty, as the
    // net pay does not go to it.
    EXPECT_EQ(exports, (Lines{"______________________ Direct Deposit Settings _________________________",
                              "Use Direct Deposit for This Employee:  Yes\t\t\t\t\tPre-Notification:  Yes\t\t\tDirect Deposit Full Amount:  No"
                              "\t\t\t\tPassword for voucher pdf:  ********",
                              "Bank Account Information:\t\t\tDescription\t\tRouting Number\t\tAccount Number\t\tType\tDeposit Net to This Account",
                              "\t\t\t" + accounts[0][1] + "\t\t" + accounts[0][2] + "\t\t" + accounts[0][3] + "\t\t" + type(accounts[0][4]) + "\t\tX",
                              "\t\t\tHarbor Savings\t\t121000358\t\t99001234\t\tSavings\t\t"}));
    // The tick is the last control recorded in the band, and since unticked boxes are recorded
    // too, the last text is always this box.
    EXPECT_EQ(band("DDDETAIL").texts.back(), "[x]");
    EXPECT_EQ(band("DDDETAIL", 1).texts.back(), "[ ]");

    // Without the wage-rate right: every routing and account number only by its last four characters.
    clearOutput();
    run.viewWageRates = false;
    employeelists::printListingDirectDeposit(run, e);
    // Band texts and export lines are searched together, so a full number in either one fails the
    // test.
    std::string everything;
    for (const auto& p : printed)
        for (const auto& t : p.texts)
            everything += t + "\n";
    for (const auto& l : exports)
        everything += l + "\n";
    for (const auto& a : accounts)
        for (const std::string& number : {a[2], a[3]}) {
            EXPECT_EQ(everything.find(number), std::string::npos) << number;
            // The mask keeps the length and the last four characters: 121000358 becomes XXXXX0358.
            // The subtraction needs numbers of at least four characters.
            EXPECT_NE(everything.find(std::string(number.size() - 4, 'X') + number.substr(number.size() - 4)), std::string::npos) << number;
        }
    EXPECT_TRUE(shows("DDDETAIL", "XXXX1234", 1));

    // No accounts: the heading alone.
    clearOutput();
    employeelists::printListingDirectDeposit(run, employeeRow(s, manager));
    EXPECT_EQ(bandNames(), Lines{"DDHEADER"});
    EXPECT_TRUE(shows("DDHEADER", "[ ]"));
    EXPECT_FALSE(shows("DDHEADER", "********"));
}

// Prints all the sections through the real page printer with long values, reads the pages back and
// compares the boxes of the texts in pairs.
TEST_F(RecordSections, EverySectionPrintedOnPagesLeavesNoTextOverAnother)
{
    // Long values in every field of variable width, and memos of many lines.
    PREMP e = employeeRow(s, carpenter);
    // Forty characters fill the field, and W is among the widest letters, so these values take up
    // about as much room as the field can ask for.
    for (Str<40>* v : {&e.UD1, &e.UD5, &e.UD6, &e.UD10, &e.UD11, &e.UD15})
        *v = std::string(40, 'W');
    for (auto& p : run.prompts)
        p = std::string(19, 'M') + ":";
    e.HireDate = Date::fromYmd(2020, 3, 2);
    company.clock().set(Date::fromYmd(2025, 3, 10));

    // Declared outside the block below because the names are needed after the page run has been
    // destroyed.
    std::vector<std::string> files;
    {
        report::ReportRun pages(report, [&](int page) {
            files.push_back((company.folder() / ("sections" + std::to_string(page) + ".wmf")).string());
            std::ofstream{files.back()};   // the page is written into a file that exists
            return files.back();
        });
        // From here bands go to the pages and no longer to `printed`. The callback refers to
        // `pages`, which ends with this block, so no section may print through the run after it.
        run.print = [&pages](std::string_view band) { pages.print(band); };
        employeelists::printListingUserFields(run, e);
        employeelists::printListingEmploymentHistory(run, e);
        employeelists::printListingNotes(run, e);
        employeelists::printListingAccruals(run, e);
        employeelists::printListingTenure(run, e);
        employeelists::printListingDocuments(run, e);
        employeelists::printListingDependants(run, e);
        employeelists::printListingDirectDeposit(run, e);
        // The run must be finished before the files are read back.
        ASSERT_TRUE(pages.finish());
    }
    const auto read = report::readMetafiles(files);
    ASSERT_TRUE(read.has_value());
    struct Extent {
        int left, right, top, bottom;
        std::string text;
    };
    std::size_t texts = 0;
    for (const auto& page : *read) {
        std::vector<Extent> placed;
        for (const auto* t : page.texts()) {
            const int w = report::textWidth(t->font, t->text);
            // A text's x is its right edge, centre or left edge, depending on its alignment. With
            // x 1000 and a width of 200 the left edge is 800, 900 or 1000.
            const int left = t->align == report::Align::Right ? t->x - w : t->align == report::Align::Center ? t->x - w / 2 : t->x;
            // One unit is taken off the height so that lines set directly below each other do not
            // count as overlapping.
            placed.push_back({left, left + w, t->y, t->y + report::lineHeight(t->font) - 1, t->text});
        }
        for (std::size_t a = 0; a < placed.size(); ++a)
            for (std::size_t b = a + 1; b < placed.size(); ++b) {
                const Extent &x = placed[a], &y = placed[b];
                // Two boxes overlap only when they do so both across and down. The strict
                // comparisons let boxes that share an edge pass.
                EXPECT_FALSE(x.left < y.right && y.left < x.right && x.top < y.bottom && y.top < x.bottom)
                    << "'" << x.text << "' and '" << y.text << "'";
            }
        texts += placed.size();
    }
    // Without this the test would also pass on pages that came back empty.
    EXPECT_GT(texts, 100u);
}

// Runs the whole listing twice with one definition, changing only the user's wage right in
// between, and compares which headings and numbers reach the export.
TEST_F(RecordSections, TheWholeListingCarriesTheSectionsInOrderAndWithholdsWhatTheRightGuards)
{
    clear(On<NOTES>(s));
    s.buffer<NOTES>().EmployeeID = carpenter;
    ui.on("UpdateNotes").type("?NOTE:HEADING", "Tool allowance").press("OK");
    ASSERT_EQ(form(UPDATENOTES, InsertRecord), RequestCompleted);
    employeeInBuffer();
    clear(On<PREMPDEP>(s));
    s.buffer<PREMPDEP>().EMPLOYEEID = carpenter;
    ui.on("UpdatePREmpDep").type("?PREP:FirstName", "Mateo").type("?PREP:LastName", "Alvarez").type("?PREP:SSN", "123-45-6789").press("?OK");
    ASSERT_EQ(form(UpdatePREmpDep, InsertRecord), RequestCompleted);
    const ULong id = definition([](PRLIMITS& d) {
        d.SELECTEDEMPLOYEES = 2;
        d.INCLUDEPERSONALDATA = 0, d.INCLUDEEARNINGSSUMMARY = 0;
        d.BURDEN = d.INCLUDEEQUIPMENT = d.WCREPORTTYPE = d.INCLUDEOTHER = d.DEFERREDCOMPENSATION = d.INCLUDEUNIONFRINGES = 1;
        d.STATEFEDERAL = "1", d.REPORTBASEDON = "1";
    });
    // The carpenter is the one member, so each section heading and the closing separator is
    // expected once.
    member(id, carpenter);
    // The whole listing sets up its own run, so the accrual titles are read from the company's
    // settings and not taken from the fixture.
    const auto titles = sql("SELECT trim(VacationTitle), trim(SickTitle), trim(PensionTitle) FROM SYSTEMS").at(0);
    const std::string accruals = "________________________ " + titles[0] + ", " + titles[1] + ", and " + titles[2] +
                                 " Accruals ___________________________";
    const auto bank = sql("SELECT trim(Routing), trim(Account) FROM PRDDEP WHERE EMPLOYEEID = " + std::to_string(carpenter)).at(0);
    const std::string routing = bank[0], account = bank[1];
    // Changes the stored user row, so it must be called before the export it is meant for. An
    // ASSERT that fails in here leaves only the lambda, and the test goes on.
    auto wageRight = [&](bool on) {
        Alias<USERFILE> u(s);
        u.USERID = clerkUser;
        ASSERT_EQ(get(u, USR::KEYUSERID), err::None);
        u.ViewWageRates = on ? 1 : 0;   // a set-up right of the user row, as the host's user set-up keeps it
        ASSERT_EQ(put(u), err::None);
    };
    // Section headings are lines of a single cell that begins with underscores; the separator
    // after the employee is picked up in the same way.
    auto headings = [](const TabRows& rows) {
        Lines out;
        for (const auto& r : rows)
            if (r.size() == 1 && r[0].starts_with("___"))
                out.push_back(r[0]);
        return out;
    };
    // Looks for the text anywhere inside a cell, so a number within a longer text is found too.
    auto holds = [](const TabRows& rows, const std::string& text) {
        for (const auto& r : rows)
            for (const auto& cell : r)
                if (cell.find(text) != std::string::npos)
                    return true;
        return false;
    };

    wageRight(true);
    const TabRows all = exported(id, PrintEmployeeList);
    EXPECT_EQ(headings(all), (Lines{"___________________ User Defined Fields ____________________",
                                    "________________________ History ___________________________",
                                    "_________________________ Notes ____________________________", accruals,
                                    "______________________ Documents _________________________",
                                    "______________________ Dependents __________________________",
                                    "______________________ Direct Deposit Settings _________________________",
                                    std::string(employeelists::kListingSeparator)}));
    // Tenure has no underlined heading, so its remark shows that the section is there.
    EXPECT_TRUE(holds(all, "May be inaccurate if pay records have been purged"));
    EXPECT_TRUE(holds(all, routing));
    EXPECT_TRUE(holds(all, account));
    EXPECT_TRUE(holds(all, "123-45-6789"));

    wageRight(false);
    const TabRows withheld = exported(id, PrintEmployeeList);
    // History and notes drop out altogether, while the other sections keep their headings and
    // order.
    EXPECT_EQ(headings(withheld), (Lines{"___________________ User Defined Fields ____________________", accruals,
                                         "______________________ Documents _________________________",
                                         "______________________ Dependents __________________________",
                                         "______________________ Direct Deposit Settings _________________________",
                                         std::string(employeelists::kListingSeparator)}));
    EXPECT_FALSE(holds(withheld, routing));
    EXPECT_FALSE(holds(withheld, account));
    // A full number chosen by the definition shows only its last four digits to this user.
    EXPECT_FALSE(holds(withheld, "123-45-6789"));
    EXPECT_TRUE(holds(withheld, "xxx-xx-6789"));
    EXPECT_TRUE(holds(withheld, std::string(account.size() - 4, 'X') + account.substr(account.size() - 4)));
    EXPECT_FALSE(holds(withheld, "Tool allowance"));
}

} // namespace
} // namespace tespr::employeelisttests
