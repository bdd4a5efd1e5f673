// The W-2 run: each format choice calls its layout through the procedure table with the copy kind, form
// kind and PDF name it needs, after its notice, and the layout prints; a bad kind of payer or employer is
// repaired and saved; executives a clerk may not see keep the government filings from being made; an empty
// selection makes no W-2 and divides nothing by zero; the totalling W-2 can be left out while the W-3 keeps
// its totals; a chosen state leaves out employees without figures there.
#include <gmock/gmock.h>

#include <algorithm>

#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "reports/w2/Unemployment.h"
#include "reports/w2/Efw2File.h"
#include "tests/reports/w2/W2RunFixture.h"
#include "tests/support/CompanyEin.h"

namespace tespr {
namespace {

using w2::FormKind;

struct W2Run : ::testing::Test {
    W2Run()
    {
        w.c.add(SYSTEMS{.COMPANYNAME = "Harbor Builders", .FedTaxID = "93-1234567", .SSLIMIT = Decimal(176100)});
        w.c.add(PRSTATE{.StateID = "CA", .StateName = "California"});
        w.c.add(PRSTATE{.StateID = "OR", .StateName = "Oregon"});
    }
    void employee(UShort id, std::string last, const char* state = "CA", Byte executive = 0)
    {
        w.c.add(PREMP{.EmployeeID = id, .FirstName = "Ann", .LastName = last, .SSN = 555000000 + id,
                      .Executive = executive});
        PRPRIOR p{.EmployeeID = id, .EarningsYear = 2025};
        p.YTDFedGrossUser = Decimal(1000 * id);
        w.c.add(p);
        w.c.add(PREMPS{.EmployeeID = id, .StateID = state});
        PRPRIORS ps{.EmployeeID = id, .EarningsYear = 2025, .StateID = state};
        ps.YTDStateGrossUser = Decimal(1000 * id);
        w.c.add(ps);
    }
    std::vector<std::string> employeesOnForms()
    {
        std::vector<std::string> out;
        for (const auto& f : w.data().W2Queue)
            if (f.kind == FormKind::First)
                out.push_back(clip(f.W2LASTNAME.view()));
        return out;
    }
    std::string pdf(const char* name) const { return clip(w.s.DATAPATH) + "\\" + name; }

    W2Session w;
};

const std::string kFed = "W-2 forms for distribution to the IRS will now|be printed for all  employees.|";
const std::string kEmp = "W-2 forms for distribution to employees will now|be printed for all  employees.|";

// W-2s, the electronic W-2 file and the unemployment report show the year's pay: a clerk who may not see pay
// amounts is told so at each writer's start, and nothing is printed, handed on or written.
TEST_F(W2Run, AClerkWhoMayNotSeePayAmountsGetsNoW2NoFileAndNoUnemploymentReport)
{
    employee(1, "Abbot");
    const ULong id = w.definition([&](PRLIMITS& d) {
        d.INCLUDEGL = 1;
        d.W2Filename = (w.c.folder() / "efile").string() + "^W2REPORT.txt";
    });
    Alias<USERFILE> clerk(w.s);
    clerk.USERID = "ABC";
    ASSERT_EQ(get(clerk, USR::KEYUSERID), err::None);
    clerk.ViewPayAmounts = 0;
    ASSERT_EQ(put(clerk), err::None);
    std::filesystem::create_directories(w.c.folder() / "efile");

    const struct {
        const char* caption;
        void (*writer)(Session&);
    } writers[] = {{"W-2 Printing", PrintW2Server}, {"Creating Export File", PrintW2Mag},
                   {"Unemployment Report", PrintUnemp}};
    for (const auto& k : writers) {
        SCOPED_TRACE(k.caption);
        w.s.buffer<PRLIMITS>().LimitID = id;
        ASSERT_EQ(get(w.s, PRLIM::KEYLIMITID), err::None);
        w.s.REPORTFILTER = std::to_string(id);
        w.s.GLOBALRESPONSE = 0;
        w.ui.expectMessage(k.caption, "You are not allowed to view pay amounts.");
        k.writer(w.s);
        w.ui.done();
        EXPECT_EQ(w.s.GLOBALRESPONSE, RequestCancelled);
    }
    EXPECT_TRUE(w.called().empty());
    EXPECT_TRUE(w.printer->jobs.empty());
    EXPECT_TRUE(w.data().W2Queue.empty());
    EXPECT_TRUE(std::filesystem::is_empty(w.c.folder() / "efile"));
}

TEST_F(W2Run, EachChoiceCallsItsLayoutAfterItsNotice)
{
    employee(7, "Adams");
    struct Case {
        const char* government;
        const char* employees;
        const char* w3;
        Byte file;
        std::vector<std::string> notices;   // texts, in order
        std::vector<std::string> calls;     // procedure kind preformatted pdf
    };
    const std::string w2pdf = "W2 Report.pdf", w3pdf = "W3 Report.pdf";
    const std::vector<Case> cases{
        {"A", "N", "N", 0, {kFed + "Please load the printer with blank paper."}, {"PRINTW2@F Fed 1 " + w2pdf}},
        {"B", "N", "N", 0, {kFed + "Please load the printer with Single Wide W-2 Forms."}, {"PRINTW2@F Fed 0 " + w2pdf}},
        {"C", "N", "N", 0, {kFed + "Please load the printer with Double Wide W-2 Forms."},
         {"PRINTW2DOUBLEWIDE@F Fed 0 " + w2pdf}},
        {"D", "N", "N", 0, {kFed + "Please load the printer with Double Wide Self-Mailer W-2 Forms."},
         {"PRINTW2SELFMAILER@F Fed 0 " + w2pdf}},
        {"N", "A", "N", 0, {kEmp + "Please load the printer with blank paper."}, {"PRINTW24UPC@F Emp 0 " + w2pdf}},
        {"N", "B", "N", 0,
         {"W-2 forms for distribution to employees will now|printed for all  employees.|Please load the printer "
          "with blank paper."},
         {"PRINTW24UP@F Emp 0 " + w2pdf}},
        {"N", "C", "N", 0, {kEmp + "Please load the printer with Single Wide W-2 Forms."}, {"PRINTW2@F Emp 0 " + w2pdf}},
        {"N", "D", "N", 0,
         {"W-2 forms for distribution to employees will now |be printed for all  employees. |Please load the "
          "printer with Double Wide W-2 Forms."},
         {"PRINTW2DOUBLEWIDE@F Emp 0 " + w2pdf}},
        {"N", "E", "N", 0, {kEmp + "Please load the printer with Double Wide Self-Mailer W-2 Forms."},
         {"PRINTW2SELFMAILER@F Emp 0 " + w2pdf}},
        {"N", "N", "A", 0, {}, {"PRINTW3@F Fed 1 " + w3pdf}},
        {"N", "N", "B", 0, {}, {"PRINTW3@F Fed 0 " + w3pdf}},
        {"N", "N", "N", 1, {}, {"PRINTW2MAG@F Fed 0 " + w3pdf}},
        {"N", "N", "N", 0, {}, {}},
        {"A", "C", "A", 1,
         {kFed + "Please load the printer with blank paper.", kEmp + "Please load the printer with Single Wide W-2 Forms."},
         {"PRINTW2@F Fed 1 " + w2pdf, "PRINTW2@F Emp 0 " + w2pdf, "PRINTW3@F Fed 1 " + w3pdf,
          "PRINTW2MAG@F Fed 1 " + w3pdf}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.government) + k.employees + k.w3 + std::to_string(k.file));
        w.calls.clear();
        w.printer->jobs.clear();
        const ULong id = w.definition([&](PRLIMITS& d) {
            d.REPORTTYPE = k.government;
            d.STATEFEDERAL = k.employees;
            d.REPORTBASEDON = k.w3;
            d.INCLUDEGL = k.file;
        });
        for (const std::string& n : k.notices)
            w.ui.expectMessage("W-2 Printing for IRS", n);
        if (std::string(k.w3) != "N")
            w.expectW3Notice(std::string(k.w3) == "A");
        if (k.file)
            w.expectFileRefusedWithoutAName();
        w.s.EMAILME = 1;
        w.run(id);
        std::vector<std::string> calls;
        for (const auto& c : w.calls) {
            calls.push_back(c.procedure + " " + c.copyKind + " " + std::to_string(c.preformatted) + " " +
                            c.pdf.substr(c.pdf.rfind('\\') + 1));
            EXPECT_EQ(c.filter, std::to_string(id));
            EXPECT_EQ(c.emailMe, 0);
            EXPECT_EQ(c.pdf.substr(0, c.pdf.rfind('\\')), clip(w.s.DATAPATH));
            // Every layout finds the run's forms: the employee's and the totalling W-2.
            EXPECT_EQ(c.forms, 2u);
        }
        EXPECT_EQ(calls, k.calls);
        // Each layout and the W-3 ran to its printed pages; the file writer, stopped at the faults, prints none.
        const auto printing = std::count_if(w.calls.begin(), w.calls.end(),
                                            [](const auto& c) { return c.procedure != "PRINTW2MAG@F"; });
        EXPECT_EQ(std::ptrdiff_t(w.printer->jobs.size()), printing);
        for (const auto& job : w.printer->jobs) {
            EXPECT_FALSE(job.pages.empty());
            // Named as the clerk knows the forms, never by the procedure that laid them out.
            EXPECT_THAT(job.job.title, ::testing::AnyOf("W2 Report", "W3 Report"));
        }
    }
}

TEST_F(W2Run, ABadKindOfPayerOrEmployerIsRepairedAndSavedBeforePrinting)
{
    struct Case {
        const char* payer;
        const char* employer;
        const char* savedPayer;
        const char* savedEmployer;
    };
    for (const Case& k : {Case{"Z", "T", "R", "T"}, Case{"", "", "R", "N"}, Case{"H", "", "H", "N"},
                          Case{"Q", "F", "Q", "F"}}) {
        SCOPED_TRACE(std::string("[") + k.payer + "][" + k.employer + "]");
        const ULong id = w.definition([&](PRLIMITS& d) {
            d.REPORTTYPE = "N";
            d.ORIENTATION = k.payer;
            d.PRINTORDER = k.employer;
        });
        w.run(id);
        const auto row = w.stored(id);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->ORIENTATION, k.savedPayer);
        EXPECT_EQ(row->PRINTORDER, k.savedEmployer);
    }
}

TEST_F(W2Run, ADefinitionDeletedMeanwhileIsSaidAndNothingRuns)
{
    employee(7, "Adams");
    const ULong id = w.definition();
    w.s.buffer<PRLIMITS>().LimitID = id;
    ASSERT_EQ(get(w.s, PRLIM::KEYLIMITID), err::None);
    ASSERT_EQ(del(On<PRLIMITS>(w.s)), err::None);
    w.s.REPORTFILTER = std::to_string(id);
    w.ui.on("PrintW2Server");
    w.ui.expectMessage("W-2 Printing", "This W-2 report format is no longer on file: another user may have deleted it.");
    PrintW2Server(w.s);
    w.ui.done();
    EXPECT_TRUE(w.calls.empty());
    EXPECT_TRUE(w.data().W2Queue.empty());
}

// W-2s are filed under the company's EIN: without nine digits of it the clerk is told where to set it, and
// no W-2 is built, printed or written to the file.
TEST_F(W2Run, WithoutTheCompanysEinNothingIsBuiltOrPrinted)
{
    employee(7, "Adams");
    const ULong id = w.definition([](PRLIMITS& d) {
        d.STATEFEDERAL = "C";
        d.REPORTBASEDON = "A";
        d.INCLUDEGL = 1;
    });
    const std::string fix = "the company's nine-digit EIN as the Federal ID in Federal Tax Setup before printing.";
    for (const auto& [ein, text] :
         {std::pair<const char*, std::string>{"", "The employer identification number (EIN) is blank.|W-2s cannot be "
                                                  "filed without it: enter " + fix},
          {"93-12345", "The employer identification number (EIN) 93-12345 does not have nine digits.|Enter " + fix},
          {"93-12345AB", "The employer identification number (EIN) 93-12345AB does not have nine digits.|Enter " + fix}}) {
        SCOPED_TRACE(ein);
        testing::giveCompanyEin(w.s, ein);
        w.ui.expectMessage("Employer Identification Number", text);
        w.run(id);
        EXPECT_TRUE(w.calls.empty());
        EXPECT_TRUE(w.data().W2Queue.empty());
        EXPECT_TRUE(w.printer->jobs.empty());
    }
}

TEST_F(W2Run, ExecutivesLeftOutKeepTheGovernmentFilingsFromBeingMade)
{
    employee(7, "Adams");
    employee(8, "Baker", "CA", 1);
    const ULong id = w.definition([](PRLIMITS& d) {
        d.REPORTTYPE = "A";
        d.STATEFEDERAL = "C";
        d.REPORTBASEDON = "A";
        d.INCLUDEGL = 1;
    });
    // With the right, the executive is in and every filing is made.
    w.ui.expectMessage("W-2 Printing for IRS", kFed + "Please load the printer with blank paper.");
    w.ui.expectMessage("W-2 Printing for IRS", kEmp + "Please load the printer with Single Wide W-2 Forms.");
    w.expectW3Notice(true);
    w.expectFileRefusedWithoutAName();
    w.run(id);
    EXPECT_EQ(employeesOnForms(), (std::vector<std::string>{"ADAMS", "BAKER"}));
    EXPECT_EQ(w.called(), (std::vector<std::string>{"PRINTW2@F", "PRINTW2@F", "PRINTW3@F", "PRINTW2MAG@F"}));

    // Without it: the employee copies of the others only, and the clerk is told why.
    userRights(w.s).EXECPR = 0;
    w.calls.clear();
    w.ui.expectMessage("W-2 Printing for IRS",
                       "Executive Payroll Records Excluded.|W-2s for the IRS, the W-3 and the electronic file are made "
                       "only by a user|who may see executive payroll, so none is made now.");
    w.ui.expectMessage("W-2 Printing for IRS", kEmp + "Please load the printer with Single Wide W-2 Forms.");
    w.run(id);
    EXPECT_EQ(employeesOnForms(), (std::vector<std::string>{"ADAMS"}));
    EXPECT_EQ(w.called(), (std::vector<std::string>{"PRINTW2@F"}));
    EXPECT_EQ(w.calls[0].copyKind, "Emp");
    EXPECT_EQ(w.data().executivesLeftOut, 1u);
    // No totals that leave the executive out.
    EXPECT_EQ(w.calls[0].forms, 1u);
    EXPECT_TRUE(w.data().W3CONTROL.empty());
}

TEST_F(W2Run, AnEmptyListOrRangeMakesNoW2AndTheLayoutsFindAnEmptyQueue)
{
    employee(7, "Adams");
    struct Case {
        Byte selector;
        UShort from, to;
    };
    // A list without members, and a range whose ends no longer exist (both ends: nothing is counted).
    for (const Case& k : {Case{2, 0, 0}, Case{1, 90, 91}}) {
        SCOPED_TRACE(int(k.selector));
        w.calls.clear();
        const ULong id = w.definition([&](PRLIMITS& d) {
            d.SELECTEDEMPLOYEES = k.selector;
            d.EMPLOYEEFROM = k.from;
            d.EMPLOYEETO = k.to;
        });
        w.ui.expectMessage("W-2 Printing for IRS", "W-2 forms for distribution to the IRS will now|be printed for "
                                                       "all selected employees.|Please load the printer with blank paper.");
        // The layout, handed an empty queue, has nothing to print.
        if (k.selector == 2)
            w.ui.expectMessage("NOTE...", "Nothing to Print.");
        w.run(id);
        if (k.selector == 2) {
            EXPECT_TRUE(w.data().W2Queue.empty());
            EXPECT_EQ(w.data().COUNT, 0u);
            ASSERT_EQ(w.calls.size(), 1u);
            EXPECT_EQ(w.calls[0].forms, 0u);
        } else {
            // Missing ends: from the start of the name order to its end.
            EXPECT_EQ(employeesOnForms(), (std::vector<std::string>{"ADAMS"}));
        }
    }
}

TEST_F(W2Run, ARangeRunsByNameAndAListTakesItsMembers)
{
    employee(7, "Adams");
    employee(8, "Baker");
    employee(9, "Young");
    employee(10, "Moss");
    const ULong range = w.definition([](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.SELECTEDEMPLOYEES = 1;
        d.EMPLOYEEFROM = 8;
        d.EMPLOYEETO = 10;
    });
    w.run(range);
    EXPECT_EQ(employeesOnForms(), (std::vector<std::string>{"BAKER", "MOSS"}));

    const ULong list = w.definition([](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.SELECTEDEMPLOYEES = 2;
    });
    for (Long member : {9, 7})
        w.c.add(LIMLIST{.LimitFile = "PRLimits", .LimitID = static_cast<ULong>(list), .ListName = "EmployeeID",
                        .NumericValue = member});
    w.run(list);
    EXPECT_EQ(employeesOnForms(), (std::vector<std::string>{"ADAMS", "YOUNG"}));
}

TEST_F(W2Run, WithoutTheTotallingW2TheW3StillGetsTheTotals)
{
    employee(7, "Adams");
    employee(8, "Baker");
    const ULong id = w.definition([](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.REPORTBASEDON = "B";
        d.PRINTINACTIVE = 1;
    });
    w.expectW3Notice(false);
    w.run(id);
    ASSERT_EQ(w.calls.size(), 1u);
    EXPECT_EQ(w.calls[0].forms, 2u);
    for (const auto& f : w.data().W2Queue)
        EXPECT_NE(f.kind, FormKind::Summary);
    EXPECT_EQ(w.data().W3BOX1, Decimal(15000));
    EXPECT_EQ(w.data().W3CONTROL, "Summary-Total");
}

TEST_F(W2Run, AChosenStateLeavesOutEmployeesWithoutFiguresThere)
{
    employee(7, "Adams", "CA");
    employee(8, "Baker", "OR");
    const ULong id = w.definition([](PRLIMITS& d) {
        d.REPORTTYPE = "N";
        d.StateID = "OR";
    });
    w.run(id);
    EXPECT_EQ(employeesOnForms(), (std::vector<std::string>{"BAKER"}));
    ASSERT_EQ(w.data().W2StateTotals.size(), 1u);
    EXPECT_EQ(w.data().W2StateTotals[0].QSTATE, "OR");
}

} // namespace
} // namespace tespr
