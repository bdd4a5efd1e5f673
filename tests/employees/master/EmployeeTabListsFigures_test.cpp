// The employee form's figure and payment lists: the fringes of the form's year with their prior years, the
// federal figures of the chosen year refilled after its editor, the payments newest first, the history
// tags that last only while their tab is shown, and each list's own header order.
#include "tests/employees/master/EmployeeFormTest.h"

#include "suite/tesdata/EXPIRE.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PREMPHST.h"
#include "suite/tesdata/PRFRINGE.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORF.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

// Reads one column of a list from top to bottom. A column of 0 or more gives its text; a negative
// one gives the icon of column -col - 1, so -1 is the icon of column 0 and -2 that of column 1.
Lines cells(Window& w, const std::string& list, int col)
{
    Lines out;
    for (auto& r : w.control(list).rows) {
        auto& cell = r[std::size_t(col < 0 ? -col - 1 : col)];
        std::string text = clip(col < 0 ? cell.icon : cell.text);
        // Leading blanks are taken off so that right-aligned figures compare as plain text. In a
        // blank cell no character is found, and min turns that into the text's length, which makes
        // substr return an empty string and not throw.
        out.push_back(text.substr(std::min(text.size(), text.find_first_not_of(' '))));
    }
    return out;
}

// The event of a clerk moving the highlight. Rows count from 1 here, unlike the vectors the checks
// read.
UiEvent highlight(std::string list, int n)
{
    return UiEvent{.kind = EventKind::NewSelection, .control = std::move(list), .row = n};
}

// Employee 4 is the one whose form is opened. Employee 5 is on file so that tests can give it rows
// of its own, which must not show up in the lists of 4.
struct EmployeeFigureLists : EmployeeFormTest {
    EmployeeFigureLists()
    {
        c.add(PREMP{.EmployeeID = 4, .FirstName = "Joe", .LastName = "Ray", .FullName = "Joe Ray", .TaxState = "CA",
                    .PayPeriods = Decimal(26), .MTDFedGross = Decimal(50)});
        c.add(PREMP{.EmployeeID = 5, .FirstName = "Ann", .LastName = "Lee", .FullName = "Ann Lee"});
    }
    // Taken from the session's clock, so that the rows made for this year and the last agree with
    // the year the form shows.
    UShort year = static_cast<UShort>(s.clock().today().year());
};

TEST_F(EmployeeFigureLists, FringesShowTheFormsYearAndOpenTheirPriorYears)
{
    c.add(PRFRINGE{.FRINGEID = 1, .Description = "Health and welfare"});
    c.add(PRFRINGE{.FRINGEID = 2, .Description = "Pension"});
    // Last year's row is added first, which puts Pension at the top of the list. Its 9 belongs to
    // the earlier year and is therefore shown as 0.00.
    c.add(PRPRIORF{.EMPLOYEEID = 4, .EARNINGSYEAR = UShort(year - 1), .FringeID = 2, .YEARUSER = Decimal(9)});
    c.add(PRPRIORF{.EMPLOYEEID = 4, .EARNINGSYEAR = year, .FringeID = 1, .QUARTER1USER = Decimal(100),
                   .YEARUSER = Decimal(100)});
    // Were the employee ignored, the year's figure for fringe 1 would be 107.00 and not 100.00.
    c.add(PRPRIORF{.EMPLOYEEID = 5, .EARNINGSYEAR = year, .FringeID = 1, .YEARUSER = Decimal(7)});
    load(4);
    std::vector<std::pair<int, std::string>> viewed;
    // Replaces the window for prior years and notes what it was handed: the fringe number in the
    // module's data and the fringe's record in the buffer. Both have to match the highlighted row
    // before the window is called.
    overrideProcedure(s, "VIEWPRPRIORF@F", [&](Session& ss, const std::vector<ExportValue>&) {
        viewed.emplace_back(employeeModule(ss).FringeID, ss.buffer<PRFRINGE>().Description.str());
        return ExportValue{};
    });
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Deductions/Fringes")
        .check([](Window& w) {
            // First seen first; a fringe with only earlier years shows 0.
            EXPECT_EQ(cells(w, "?FRINGELIST", 0), (Lines{"Pension", "Health and welfare"}));
            EXPECT_EQ(cells(w, "?FRINGELIST", 1), (Lines{"0.00", "100.00"}));
            EXPECT_EQ(cells(w, "?FRINGELIST", 5), (Lines{"0.00", "100.00"}));
        })
        .send(highlight("?FRINGELIST", 2))
        .press("?VIEWPRPRIORF")
        .press("?Cancel");
    run(ChangeRecord);
    EXPECT_EQ(viewed, (std::vector<std::pair<int, std::string>>{{1, "Health and welfare"}}));
}

// Moves from last year to this year and then through the editor. The figures have to be refilled
// after each step, without the tab being left.
TEST_F(EmployeeFigureLists, FederalFiguresFollowTheChosenYearAndItsEditor)
{
    c.add(PRPRIOR{.EmployeeID = 4, .EarningsYear = UShort(year - 1), .Q1FedGrossUser = Decimal(300),
                  .YTDFedGrossUser = Decimal(300), .YTDNonSSUser = Decimal(5)});
    c.add(PRPRIOR{.EmployeeID = 4, .EarningsYear = year, .Q2FedGrossUser = Decimal(700), .YTDFedGrossUser = Decimal(700)});
    load(4);
    // Stands in for the editor. It relies on the form having read the chosen year's row into the
    // buffer, changes the year's total from 700 to 750 and saves. The quarter is left at 700, so
    // the later check shows the year's cell alone changing.
    overrideProcedure(s, "UPDATEPRPRIOR@F", [](Session& ss, const std::vector<ExportValue>&) {
        auto& PRP = ss.buffer<PRPRIOR>();
        PRP.YTDFedGrossUser = Decimal(750);
        ss.GLOBALRESPONSE = put(On<PRPRIOR>(ss)) == err::None ? RequestCompleted : RequestCancelled;
        return ExportValue{};
    });
    // Cells of one figure row: name, month, four quarters, year. Rows count from 0, and at throws
    // when the list is shorter than expected.
    auto row = [](Window& w, std::size_t n) {
        Lines out;
        for (auto& cell : w.control("?LIST1:2").rows.at(n))
            out.push_back(trim(cell.text));
        return out;
    };
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Federal")
        .send(highlight("?PRPRIORLIST", 1))
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?LIST1:2").rows.size(), 14u);
            // An earlier year has no month figure; a year-only row shows its year alone.
            EXPECT_EQ(row(w, 3), (Lines{"Gross Pay", "", "300.00", "", "", "", "300.00"}));
            EXPECT_EQ(row(w, 12), (Lines{"Non-Social Security Wages", "", "", "", "", "", "5.00"}));
        })
        .send(highlight("?PRPRIORLIST", 2))
        .check([&](Window& w) { EXPECT_EQ(row(w, 3), (Lines{"Gross Pay", "50.00", "", "700.00", "", "", "700.00"})); })
        .press("?CHANGEPRPRIOR")
        .check([&](Window& w) { EXPECT_EQ(row(w, 3), (Lines{"Gross Pay", "50.00", "", "700.00", "", "", "750.00"})); })
        .press("?Cancel");
    run(ChangeRecord);
}

// Newest means the highest payment number here: 11 stands above 10, and 12 is left out because it
// belongs to employee 5.
TEST_F(EmployeeFigureLists, PaymentsNewestFirstWithVoidAndAttachmentIcons)
{
    c.add(PRTRANS{.TransID = 10, .EmployeeID = 4, .CheckNo = "1001", .GrossPay = Decimal(800), .RegHours = Decimal(40),
                  .OvtHours = Decimal(2), .PremiumHours = Decimal("1.5")});
    c.add(PRTRANS{.TransID = 12, .EmployeeID = 5, .CheckNo = "1003"});
    c.add(PRTRANS{.TransID = 11, .EmployeeID = 4, .CheckNo = "1002", .Voided = 1});
    // Attachments are found by type and payment number together. This one marks payment 11; the
    // next belongs to the other employee's payment.
    c.add(IMAGES{.Type = "PRTrans", .NUMERICID = 11, .CAPTION = "Stub"});
    c.add(IMAGES{.Type = "PRTrans", .NUMERICID = 12, .CAPTION = "Other's stub"});
    load(4);
    std::vector<std::string> viewed;
    overrideProcedure(s, "OVVIEWPRTRANS@F", [&](Session& ss, const std::vector<ExportValue>&) {
        // The payment's window is opened with a change request, although its button says View.
        EXPECT_EQ(ss.GLOBALREQUEST, ChangeRecord);
        viewed.push_back(ss.buffer<PRTRANS>().CheckNo.str());
        ss.GLOBALRESPONSE = RequestCancelled;
        return ExportValue{};
    });
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&History")
        .check([](Window& w) {
            EXPECT_EQ(cells(w, "?PAYHISTORYLIST", 5), (Lines{"1002", "1001"}));
            EXPECT_EQ(cells(w, "?PAYHISTORYLIST", -1), (Lines{"~void.ico", "~checkoff.ico"}));
            EXPECT_EQ(cells(w, "?PAYHISTORYLIST", -2), (Lines{"~attach.ico", "~checkoff.ico"}));
            // The hours column adds the three kinds: 40 + 2 + 1.5 = 43.50.
            EXPECT_EQ(cells(w, "?PAYHISTORYLIST", 7), (Lines{"0.00", "43.50"}));
            EXPECT_EQ(w.control("?CHANGE:8").text, "&View Highlighted Payment");
        })
        .send(highlight("?PAYHISTORYLIST", 2))
        .press("?CHANGE:8")
        .press("?Cancel");
    run(ChangeRecord);
    // The second row, check 1001, was highlighted, so its record has to be in the buffer when the
    // window opens.
    EXPECT_EQ(viewed, Lines{"1001"});
}

// Tags are kept in a queue of the session, outside the form. That is why leaving the tab has to
// empty it, or the tags would still count when the clerk is elsewhere.
TEST_F(EmployeeFigureLists, HistoryTagsLastWhileTheirTabIsShown)
{
    c.add(PREMPHST{.EMPLOYEEID = 4, .Type = "Review", .Description = "First"});
    c.add(PREMPHST{.EMPLOYEEID = 4, .Type = "Review", .Description = "Second"});
    // Tagging all must give 2 and not 3: this note belongs to the other employee.
    c.add(PREMPHST{.EMPLOYEEID = 5, .Type = "Review", .Description = "Other's"});
    load(4);
    auto tagged = [this] { return tagQueues(s).TAGQUE.size(); };
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&History")
        .send(highlight("?LIST", 2))
        .press("?DASTAG")
        .check([&](Window& w) {
            EXPECT_EQ(tagged(), 1u);
            // A tag shows twice in the first column, as a star in the text and as the checked
            // icon. DASTAG marks the highlighted second row alone.
            EXPECT_EQ(cells(w, "?LIST", 0), (Lines{"", "*"}));
            EXPECT_EQ(cells(w, "?LIST", -1), (Lines{"~checkoff.ico", "~Checkon.ico"}));
        })
        .press("?DASTAGALL")
        .check([&](Window&) { EXPECT_EQ(tagged(), 2u); })
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .check([&](Window&) { EXPECT_EQ(tagged(), 0u); })
        .press("?Cancel");
    run(ChangeRecord);
}

TEST_F(EmployeeFigureLists, EachListKeepsItsOwnHeaderOrder)
{
    // Sorting by a pressed header comes with the window services, so they are installed before the
    // form opens.
    installWindowServices(s);
    c.add(PREMPDEP{.EMPLOYEEID = 4, .FirstName = "Bea", .LastName = "Ray", .Relationship = "Spouse"});
    c.add(PREMPDEP{.EMPLOYEEID = 4, .FirstName = "Al", .LastName = "Ray", .Relationship = "Child"});
    c.add(EXPIRE{.EXPIREID = 1, .EMPLOYEEID = 4, .Document = "Visa"});
    c.add(EXPIRE{.EXPIREID = 2, .EMPLOYEEID = 4, .Document = "Badge"});
    load(4);
    ui.on("UpdatePREmp")
        .choose("?CURRENTTAB", "&Notes/Dependents")
        .send(UiEvent{.kind = EventKind::HeaderPressed, .control = "?LIST:2", .column = 2})
        .check([](Window& w) { EXPECT_EQ(cells(w, "?LIST:2", 0), (Lines{"Al Ray", "Bea Ray"})); })
        .choose("?CURRENTTAB", "&Documents/User")
        .send(UiEvent{.kind = EventKind::HeaderPressed, .control = "?LIST:DOCUMENTS", .column = 1})
        .send(UiEvent{.kind = EventKind::HeaderPressed, .control = "?LIST:DOCUMENTS", .column = 1})
        .check([](Window& w) {
            // The second press on the same header turns the order round: the first gives Badge
            // before Visa, the second Visa before Badge.
            EXPECT_EQ(cells(w, "?LIST:DOCUMENTS", 0), (Lines{"Visa", "Badge"}));
            // The presses on the documents leave the dependents in the order chosen on their own
            // tab, even after a change of tabs.
            EXPECT_EQ(cells(w, "?LIST:2", 0), (Lines{"Al Ray", "Bea Ray"}));
        })
        .press("?Cancel");
    run(ChangeRecord);
}

} // namespace

} // namespace tespr
