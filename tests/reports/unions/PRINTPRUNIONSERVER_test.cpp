// The month-end dispatcher: "S" (trailing blanks aside) prints the Union Labor Summary, anything else the
// Union Detail Report, each with its PDF file under the data path and the e-mail request cleared.
#include <gtest/gtest.h>

#include "core/library/Library.h"
#include "platform/session/Session.h"
#include "tests/reports/unions/UnionFixture.h"

namespace tespr::uniontests {
namespace {

struct Dispatch : ::testing::Test, UnionCompany {
    std::vector<std::string> ran;
    Dispatch()
    {
        for (const char* report : {"PRINTPRUNIONSUMMARY@F", "PRINTPRUNIONREPORT@F"})
            overrideProcedure(s, report, noArguments([this, report](Session& x) {
                                  ran.push_back(report);
                                  EXPECT_EQ(x.EMAILME, 0);
                                  EXPECT_FALSE(report::reportState(x).PdfRequested);
                                  pdf = x.PDFFILENAME;
                              }));
    }
    std::string pdf;
};

TEST_F(Dispatch, TheReportFormatChoosesTheReport)
{
    s.DATAPATH = c.folder().string();
    for (const auto& [format, report, file] :
         {std::tuple{"S", "PRINTPRUNIONSUMMARY@F", "Union Summary Report.pdf"},
          std::tuple{"S ", "PRINTPRUNIONSUMMARY@F", "Union Summary Report.pdf"},
          std::tuple{"D", "PRINTPRUNIONREPORT@F", "Union Report.pdf"},
          std::tuple{"", "PRINTPRUNIONREPORT@F", "Union Report.pdf"},
          std::tuple{"X", "PRINTPRUNIONREPORT@F", "Union Report.pdf"}}) {
        SCOPED_TRACE(std::string("\"") + format + "\"");
        ran.clear();
        s.EMAILME = 1;
        report::reportState(s).PdfRequested = true;
        s.buffer<PRLIMITS>().REPORTTYPE = format;
        PRINTPRUNIONSERVER(s);
        EXPECT_EQ(ran, std::vector<std::string>{report});
        EXPECT_EQ(std::filesystem::path(pdf), c.folder() / file);
    }
}

} // namespace
} // namespace tespr::uniontests
