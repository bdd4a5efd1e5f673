// Federal earnings through a designed form on the reporting company: each employee's year as the form
// filters and orders it, its figures against the per-year rows read by SQL, and its PDF.
#include "tests/reports/designer/DesignerFixture.h"

#include "reports/designer/DesignedEarnings.h"

namespace tespr {
namespace {

// One line an employee's year: number, name, federal gross, federal tax, social security.
constexpr const char* kFederalForm = R"FORM(form type="PrintFedEarningsQL" name="Federal Earnings 2025" width=8500 height=11000 landscape=0
area x=500 y=500 width=7500 height=10000
filter value="PRP:EarningsYear = 2025"
order value="+UPPER(PRE:LastName)"
band kind=header height=400 newpage=0
  field x=0 y=0 width=5000 height=200 font="Arial" size=10 value="CompanyName"
band kind=detail height=200 newpage=0
  field x=0 y=0 width=600 height=167 font="Arial" size=8 value="PRE:EmployeeID" picture="@n_5"
  field x=700 y=0 width=2000 height=167 font="Arial" size=8 value="PRE:FullName"
  field x=2800 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRP:YTDFedGross" picture="@n-15.2"
  field x=4100 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRP:YTDFedTax" picture="@n-15.2"
  field x=5400 y=0 width=1200 height=167 font="Arial" size=8 align=right value="PRP:YTDSocialSecurity" picture="@n-15.2"
)FORM";

constexpr const char* kRows = "SELECT p.EmployeeID, e.FullName, p.YTDFedGross, p.YTDFedTax, p.YTDSocialSecurity "
                              "FROM PRPRIOR p LEFT JOIN PREMP e ON e.EmployeeID = p.EmployeeID "
                              "WHERE p.EarningsYear = 2025 ORDER BY UPPER(e.LastName)";

struct FedEarnings : DesignerClerk {
    FedEarnings() { form("Federal Earnings.frm", kFederalForm); }
};

TEST_F(FedEarnings, EachEmployeesYearPrintsItsPerYearFiguresInTheFormsOrder)
{
    const Lines rows = sql(kRows);
    ASSERT_EQ(rows.size(), 4u);   // the carpenter, the manager, the laborer and the executive
    const Lines all = lines(printed(PrintFedEarningsQL));
    EXPECT_EQ(s.GLOBALRESPONSE, 1);
    Lines shown;
    for (const auto& l : all)
        if (l.size() == 5)
            shown.push_back(l);
    ASSERT_EQ(shown.size(), rows.size());
    long long gross = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i][1]);
        EXPECT_EQ(shown[i], (std::vector<std::string>{rows[i][0], rows[i][1], money(rows[i][2]), money(rows[i][3]),
                                                      money(rows[i][4])}));
        gross += hundredths(shown[i][2]);
    }
    EXPECT_EQ(gross, std::stoll(sql("SELECT SUM(YTDFedGross) FROM PRPRIOR WHERE EarningsYear = 2025")[0][0]));
    // The company's name heads the page from the run's variable.
    EXPECT_EQ(all.at(0), std::vector<std::string>{sql("SELECT COMPANYNAME FROM SYSTEMS")[0][0]});
}

TEST_F(FedEarnings, ItsPdfHoldsTheFiguresAndTheReportsDocumentSettings)
{
    const std::string text = pdf(PrintFedEarningsQL, folder() / "Federal Earnings.pdf");
    for (const auto& row : sql(kRows)) {
        EXPECT_NE(text.find(row[1]), std::string::npos) << row[1];
        EXPECT_NE(text.find(money(row[2])), std::string::npos) << row[2];
    }
    const std::string file = (folder() / "Federal Earnings.pdf").string();
    EXPECT_EQ(runTool({"qpdf", "--check", file}).exit, 0);
    const std::string info = runTool({"pdfinfo", file}).out;
    EXPECT_NE(info.find("Title:           Federal Earnings\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Creator:         Norvane Tessaro\n"), std::string::npos) << info;
    EXPECT_NE(info.find("PDF version:     1.5\n"), std::string::npos) << info;
}

} // namespace
} // namespace tespr
