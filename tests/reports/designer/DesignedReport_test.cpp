// The shape every designer earnings report runs in, on the reporting company: forms that read more than
// the report offers refused with the reason, a form of another report refused, the executive-payroll rule
// applied where the rows are read, the PDF e-mailed only once it was written, and the one form designer of
// the process.
#include <system_error>
#include <thread>

#include "tests/reports/designer/DesignerFixture.h"

#include "platform/data/Expression.h"
#include "platform/window/Window.h"
#include "reports/designer/DesignedEarnings.h"

namespace tespr {
namespace {

namespace fs = std::filesystem;

// A federal form with the given filter and the given objects on its one detail band.
std::string federalForm(const std::string& filter, const std::string& objects)
{
    return "form type=\"PrintFedEarningsQL\" name=\"Federal Earnings\" width=8500 height=11000 landscape=0\n"
           "area x=500 y=500 width=7500 height=10000\n"
           "filter value=\"" + filter + "\"\n"
           "order value=\"+PRE:EmployeeID\"\n"
           "band kind=header height=300 newpage=0\n"
           "  text x=0 y=0 width=3000 height=200 font=\"Arial\" size=10 value=\"Federal Earnings\"\n"
           "band kind=detail height=200 newpage=0\n" + objects;
}

std::string field(int x, const std::string& name)
{
    return "  field x=" + std::to_string(x) + " y=0 width=1800 height=167 font=\"Arial\" size=8 value=\"" + name + "\"\n";
}

const std::string kPeople = field(0, "PRE:EmployeeID") + field(1000, "PRE:FullName") + field(3000, "PRE:DirectDepAccountNumber");

using DesignedReportRun = DesignerClerk;

TEST_F(DesignedReportRun, FormsReadingMoreThanTheReportOffersAreRefusedWithTheirReason)
{
    const std::string marker = (folder() / "touched").string();
    const std::string composed = folder().string() + "\\Federal Earnings.frm";
    // A filter the evaluator refuses becomes one that no record passes, and the clerk is told why.
    const std::string filters[] = {
        "=RUN('touch " + marker + "')",                       // a process
        "REMOVE('" + marker + "') = 0",                        // a file
        "GETINI('Tessaro.ini', 'Options', 'Key') <> ''",       // a settings file
    };
    for (const std::string& filter : filters) {
        SCOPED_TRACE(filter);
        form("Federal Earnings.frm", federalForm(filter, kPeople));
        const bool evaluated = filter[0] == '=';
        ui.expectMessage("Filter", Expression::parse(evaluated ? filter.substr(1) : filter).error().describe() + ":|" + filter);
        ui.expectMessage("Report", "Federal Earnings||No records found!");
        ui.expectMessage("NOTE...", "Nothing to Preview.");
        EXPECT_TRUE(ran(PrintFedEarningsQL).empty());
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        EXPECT_FALSE(fs::exists(marker));
    }
    // A text or field reading what the report does not offer prints nothing at all.
    struct Refused {
        std::string object, why;
    } refused[] = {
        {"  text x=0 y=0 width=3000 height=167 font=\"Arial\" size=8 value=\"=RUN('touch " + marker + "')\"\n",
         "the text =RUN('touch " + marker + "') cannot be evaluated: " + Expression::parse("RUN('touch " + marker + "')").error().describe()},
        {field(0, "PRE:Salary"), "the field PRE:Salary is not one of the names this report offers"},
        {field(0, "PRTR:GrossPay"), "the field PRTR:GrossPay is not one of the names this report offers"},
        {"  text x=0 y=0 width=3000 height=167 font=\"Arial\" size=8 value=\"=PRDET:Amount * 2\"\n",
         "the text =PRDET:Amount * 2 reads PRDET:AMOUNT, which is not one of the names this report offers"},
    };
    for (const Refused& r : refused) {
        SCOPED_TRACE(r.object);
        form("Federal Earnings.frm", federalForm("", kPeople + r.object));
        ui.expectMessage("Form File", "The form file " + composed +
                                          " reads what this report does not offer and is not printed:|band 2: " + r.why);
        EXPECT_TRUE(ran(PrintFedEarningsQL).empty());
        EXPECT_TRUE(ui.previews.empty());
        EXPECT_EQ(s.GLOBALRESPONSE, 2);
        EXPECT_FALSE(fs::exists(marker));
    }
}

TEST_F(DesignedReportRun, AFormOfAnotherReportIsRefusedByItsType)
{
    form("Local Earnings.frm", "form type=\"PrintStateEarningsQL\" name=\"State\"\nband kind=detail height=200\n" +
                                   field(0, "PRPS:StateID"));
    ui.expectMessage("Different report type", folder().string() + "\\Local Earnings.frm File contain report of type "
                                              "\"PrintStateEarningsQL\". Required report type: \"PrintLocalEarningsQL\"!");
    EXPECT_TRUE(ran(PrintLocalEarningsQL).empty());
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_TRUE(ui.messages.back().beep);   // the system error beep comes with it
}

TEST_F(DesignedReportRun, AUserWithoutTheExecutiveRightSeesNoExecutiveAndNoBankNumbers)
{
    const std::string executiveName = sql("SELECT FullName FROM PREMP WHERE EmployeeID = " + std::to_string(executive))[0][0];
    const std::string account = sql("SELECT DirectDepAccountNumber FROM PREMP WHERE EmployeeID = " + std::to_string(carpenter))[0][0];
    ASSERT_FALSE(account.empty());
    const std::string carpenterId = std::to_string(carpenter), executiveId = std::to_string(executive);
    form("Federal Earnings.frm", federalForm("PRP:EarningsYear = 2025", kPeople));

    const Lines seen = lines(printed(PrintFedEarningsQL));
    EXPECT_EQ(linesOf(seen, executiveId).size(), 1u);
    EXPECT_EQ(linesOf(seen, carpenterId).at(0).back(), account);

    userRights(s).EXECPR = 0;
    const Lines withheld = lines(printed(PrintFedEarningsQL));
    EXPECT_TRUE(linesOf(withheld, executiveId).empty());
    ASSERT_EQ(linesOf(withheld, carpenterId).size(), 1u);
    EXPECT_EQ(linesOf(withheld, carpenterId)[0], (std::vector<std::string>{carpenterId, "Rosa Alvarez"}));
    EXPECT_EQ(withheld.size(), seen.size() - 1);

    // The filter sees the rows as the user may: neither the executive nor a bank number is there to find.
    for (const std::string filter : {"PRE:Executive = 1", "PRE:DirectDepAccountNumber <> ''"}) {
        SCOPED_TRACE(filter);
        form("Federal Earnings.frm", federalForm(filter, kPeople));
        ui.expectMessage("Report", "Federal Earnings||No records found!");
        ui.expectMessage("NOTE...", "Nothing to Preview.");
        EXPECT_TRUE(ran(PrintFedEarningsQL).empty());
    }
    // The detail report reads the same way: the executive's check is not among the lines.
    form("Earnings Detail.frm", "form type=\"PrintEarningsDetailQL\" name=\"Detail\"\nband kind=detail height=200\n" +
                                    field(0, "PRTR:CheckNo") + field(2000, "PRE:FullName"));
    const Lines detail = lines(printed(PrintEarningsDetailQL));
    EXPECT_FALSE(detail.empty());
    EXPECT_TRUE(linesOf(detail, executiveCheckNumber).empty());
    for (const auto& l : detail)
        EXPECT_NE(l.back(), executiveName);
}

TEST_F(DesignedReportRun, ThePdfIsEmailedOnlyOnceItWasWritten)
{
    form("Federal Earnings.frm", federalForm("PRP:EarningsYear = 2025", kPeople));
    report::mailGlobals(s) = {"payroll@example.com", "Payroll Office", "Federal earnings"};
    ui.answerPreview(false, {.email = true});
    generating(1);
    ui.on("CPCSPDFEmailer")
        .check([](Window& w) {
            EXPECT_EQ(clip(w.control("?ToAddress").display()), "payroll@example.com");
            EXPECT_EQ(clip(w.control("?Subject").display()), "Federal earnings");
            EXPECT_EQ(w.control("?Attachment").text, "Attachment: Federal Earnings.pdf");
        })
        .press("?Cancel");
    PrintFedEarningsQL(s);
    ui.done();
    EXPECT_EQ(s.PDFFILENAME, folder().string() + "\\Federal Earnings.pdf");
    const std::string pdf = (folder() / "Federal Earnings.pdf").string();
    EXPECT_EQ(runTool({"qpdf", "--check", pdf}).exit, 0);
    EXPECT_NE(pdfText(pdf).find("Rosa Alvarez"), std::string::npos);

    // Where the PDF cannot be written (a folder has its name), the clerk is told and no e-mail dialog opens.
    std::filesystem::remove(pdf);
    std::filesystem::create_directory(pdf);
    ui.answerPreview(false, {.email = true});
    generating(1);
    ui.expectMessage("PDF Not Created", "The PDF file was not written:|Federal Earnings.pdf|The file cannot be "
                                        "written there: " +
                                            std::make_error_code(std::errc::is_a_directory).message() + ".");
    PrintFedEarningsQL(s);
    ui.done();
    // The one dialog is the first run's.
    EXPECT_EQ(std::count_if(ui.windows.begin(), ui.windows.end(), [](const auto& w) { return w.procedure == "CPCSPDFEmailer"; }), 1);
}

TEST_F(DesignedReportRun, TheFormDesignerIsOneInTheProcessAndStartsANewFormOfTheReportsType)
{
    auto& settings = report::designerSettings(s);
    settings.REPORTSEARCHPATH = folder().string();
    settings.REPORTFILENAME.clear();
    settings.REPORTEDITACTION = 7;
    int otherAnswer = 0;
    std::size_t otherWindows = 99;
    ui.on("FormDesigner")
        .check([&](Window& w) {
            EXPECT_EQ(w.control("?Names").rows.size(), fedEarningsDictionary().size());
            // Meanwhile another clerk asks for the designer: the answer comes at once, with nothing shown.
            std::thread other([&] {
                Session second;
                second.setClock(std::make_shared<FixedClock>(Date::fromYmd(thirdRunYear, thirdRunMonth, thirdRunDay)));
                ScriptUi secondUi;
                second.setUi(secondUi);
                ASSERT_EQ(second.openCompany(folder()), 0);
                report::designerSettings(second).REPORTEDITACTION = 1;
                PrintLocalEarningsQL(second);
                otherAnswer = second.GLOBALRESPONSE;
                otherWindows = secondUi.windows.size();
            });
            other.join();
        })
        .press("?Close");
    PrintFedEarningsQL(s);
    ui.done();
    ASSERT_FALSE(ui.windows.empty());
    EXPECT_EQ(ui.windows.back().caption, "Form Designer - New report");
    EXPECT_EQ(otherAnswer, 2);
    EXPECT_EQ(otherWindows, 0u);
    EXPECT_EQ(s.GLOBALRESPONSE, 2);
    EXPECT_EQ(settings.REPORTEDITACTION, 0);
    EXPECT_EQ(report::desktopThread(), 0);

    // A named form opens as it is, whatever report it belongs to, and the clerk's save keeps it.
    form("Local Earnings.frm", "form type=\"PrintStateEarningsQL\" name=\"Mine\"\nband kind=detail height=200\n" +
                                   field(0, "PRPS:StateID"), 1);
    ui.on("FormDesigner")
        .check([](Window& w) { EXPECT_EQ(w.control("?Objects").rows.size(), 1u); })
        .press("?Save")
        .press("?Close");
    PrintLocalEarningsQL(s);
    ui.done();
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    const auto saved = report::readFormFile(folder() / "Local Earnings.frm");
    ASSERT_TRUE(saved.form) << saved.error;
    EXPECT_EQ(saved.form->reportType, "PrintStateEarningsQL");
}

} // namespace
} // namespace tespr
