// The statement of compliance on the statement page of Form WH-347, or laid out as the Florida Department of
// Transportation's "WAGE AND HOUR RECORD" (form 700-010-69) when the definition asks for that form.
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/certified/Certified.h"
#include "reports/certified/ComplianceStatements.h"

namespace tespr::certified {

using report::Align;
using report::Band;
using report::BandKind;

namespace wh347page {

constexpr const char* kFalsification =
    "THE WILLFUL FALSIFICATION OF ANY OF THE ABOVE STATEMENTS MAY SUBJECT THE CONTRACTOR OR SUBCONTRACTOR TO CIVIL OR "
    "CRIMINAL PROSECUTION. SEE SECTION 1001 OF TITLE 18 AND SECTION 231 OF TITLE 31 OF THE UNITED STATES CODE.";

// The fringe benefit captions with their marks, the exceptions, remarks, withholding and signature: the
// lower half that the WH-347 and the Florida pages share.
void lowerHalf(Band& b, const StatementPage& page, int y, bool florida)
{
    const report::Font bold{"Arial Narrow", 8, true};
    b.text("?Para4", {0, y, 7500, 150}, "     (4) That:");
    b.box({100, y + 200, 250, 150});
    b.text("?PROGYES", {100, y + 200, 250, 150}, [&page] { return page.PROGYES; }, Align::Center);
    b.text("?Caption4a", {400, y + 200, 7100, 150},
           florida ? "(a) WHERE FRINGE BENEFITS ARE PAID TO APPROVED PLANS, FUNDS OR PROGRAMS"
                   : "(a) WHERE FRINGE BENEFITS ARE PAID TO APPROVED PLANS, FUNDS, OR PROGRAMS")
        .font = bold;
    b.multiLine("?PARAGRAPH4A", {400, y + 370, 7100, 450}, [] { return std::string(kParagraph4A); });
    b.box({100, y + 850, 250, 150});
    b.text("?CASHYES", {100, y + 850, 250, 150}, [&page] { return page.CASHYES; }, Align::Center);
    b.text("?Caption4b", {400, y + 850, 7100, 150}, "(b) WHERE FRINGE BENEFITS ARE PAID IN CASH").font = bold;
    b.multiLine("?PARAGRAPH4B", {400, y + 1020, 7100, 450}, [] { return std::string(kParagraph4B); });
    b.text("?Caption4c", {100, y + 1500, 3000, 150}, "(c) EXCEPTIONS").font = bold;
    exceptionRows(b, 100, y + 1680, 4000, page, 0, 8, "EXCEPTION (Craft)");
    b.text("?RemarksCaption", {100, y + 3150, 1000, 150}, "REMARKS:").font = bold;
    b.multiLine("?REMARKS", {100, y + 3320, 4000, 700}, [&page] { return page.remarks; });
    withholdingLines(b, 4400, y + 1680, page, {"Federal Withholding", "FICA Withholding", "State Withholding"},
                     florida ? 15 : 17);
    b.text("?NameAndTitle", {100, y + 4100, 2500, 150}, "NAME AND TITLE").font = bold;
    b.text("?Signature", {4400, y + 4100, 2500, 150}, "SIGNATURE").font = bold;
    b.text("?JCH:SUBMITTERNAME", {100, y + 4270, 2500, 150}, [&page] { return clip(page.job.SUBMITTERNAME.view()); });
    b.text("?JCH:SUBMITTERTITLE", {100, y + 4420, 2500, 150}, [&page] { return clip(page.job.SUBMITTERTITLE.view()); });
    b.line(4400, y + 4420, 7400, y + 4420);
    b.multiLine("?Falsification", {0, y + 4650, 7500, 300}, [] { return std::string(kFalsification); }).font = bold;
    b.text("?REPORTFOOTERMESSAGE", {0, y + 5000, 7500, 150}, std::string(), Align::Center);
}

} // namespace wh347page
using namespace wh347page;

Band& wh347StatementPage(report::Report& r, const StatementPage& page)
{
    Band& b = r.addBand("STATEMENT347", BandKind::Detail, 10200);
    b.text("?DateCaption", {0, 0, 500, 150}, "Date:");
    b.text("?REPORTRUNDATE", {500, 0, 1500, 150}, [&page] { return format(page.REPORTRUNDATE, "@d02"); });
    b.multiLine("?SUBMITTERLINE", {0, 300, 7500, 300}, [&page] { return page.SUBMITTERLINE; });
    b.text("?SignatoryCaption", {0, 600, 7500, 150}, "(Name of Signatory Party)          (Title)", Align::Center);
    b.multiLine("?PARAGRAPH1", {0, 800, 7500, 1500}, [&page] { return page.PARAGRAPH1; });
    b.multiLine("?PARAGRAPH2AND3", {0, 2350, 7500, 1650}, [] { return std::string(kParagraph2And3); });
    lowerHalf(b, page, 4050, false);
    return b;
}

Band& floridaStatementPage(report::Report& r, const StatementPage& page)
{
    const report::Font heading{"Arial", 10, true};
    Band& b = r.addBand("STATEMENTFLORIDA", BandKind::Detail, 10200);
    b.text("?State", {0, 0, 7500, 200}, "STATE OF FLORIDA DEPARTMENT OF TRANSPORTATION", Align::Center).font = heading;
    b.text("?Record", {0, 200, 7500, 200}, "WAGE AND HOUR RECORD", Align::Center).font = heading;
    b.text("?Statement", {0, 400, 3000, 150}, "Statement of Compliance:");
    b.text("?Construction", {0, 550, 3000, 150}, "Construction");
    b.text("?FormNumber", {5500, 400, 2000, 150}, "700-010-69", Align::Right);
    b.text("?Edition", {5500, 550, 2000, 150}, "02/11", Align::Right);
    b.text("?DateCaption", {0, 800, 500, 150}, "Date");
    b.text("?REPORTRUNDATE", {500, 800, 1500, 150}, [&page] { return format(page.REPORTRUNDATE, "@d02"); });
    b.line(500, 950, 2000, 950);
    b.text("?I", {0, 1050, 200, 150}, "I,");
    b.text("?SubmitterName", {200, 1050, 3500, 150}, [&page] { return clip(page.job.SUBMITTERNAME.view()); }, Align::Center);
    b.text("?SubmitterTitle", {3800, 1050, 3000, 150}, [&page] { return clip(page.job.SUBMITTERTITLE.view()); }, Align::Center);
    b.line(200, 1200, 3700, 1200);
    b.line(3800, 1200, 6800, 1200);
    b.text("?NameCaption", {200, 1210, 3500, 150}, "(Name of Signatory Party)", Align::Center);
    b.text("?TitleCaption", {3800, 1210, 3000, 150}, "(Title)", Align::Center);
    b.text("?DoHereby", {0, 1400, 3000, 150}, "do hereby state:");
    // Paragraph (1) of the form with its blanks filled.
    b.multiLine("?FloridaParagraph1", {0, 1600, 7500, 1300}, [&page] {
        return "     (1) That I pay or supervise the payment of the persons employed by " + page.companyName +
               " (Contractor or Subcontractor) on the " + clip(page.job.JOBNAME.view()) +
               " (Building or work); that during the payroll period commencing on the " + page.DATEFROMDAY + " day of " +
               page.DATEFROMMONTH + ", " + std::to_string(page.DATEFROMYEAR) + ", and ending the " + page.DATETODAY +
               " day of " + page.DATETOMONTH + ", " + std::to_string(page.DATETOYEAR) +
               ", all persons employed on said project have been paid the full weekly wages earned, that no rebates have "
               "been or will be made either directly or indirectly to or on behalf of said " +
               page.companyName +
               " (Contractor or Subcontractor) from the full weekly wages earned by any person and that no deductions "
               "have been made either directly or indirectly from the full wages earned by any person, other than "
               "permissible deductions as defined in Regulations, Part 3 (29 C.F.R. Subtitle A), issued by the Secretary "
               "of Labor under the Copeland Act, as amended (48 Stat. 948, 63 Stat. 108, 72 Stat. 967; 76 Stat. 357; 40 "
               "U.S.C. \u00a7 3145), and described below:";
    });
    b.multiLine("?FloridaParagraph2And3", {0, 2950, 7500, 1100}, [] { return std::string(kParagraph2And3); });
    lowerHalf(b, page, 4100, true);
    return b;
}

} // namespace tespr::certified

namespace tespr {

void PrintCompliance347(Session& s) { certified::printStatements(s, certified::StatementProcedure::WH347); }

} // namespace tespr
