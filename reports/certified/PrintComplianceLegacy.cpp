// The statement of compliance in the traditional wording, with the contractor and subcontractor marks, under
// a page header and above a page footer of its own.
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/certified/Certified.h"
#include "reports/certified/ComplianceStatements.h"

namespace tespr::certified {

using report::Align;
using report::Band;
using report::BandKind;

Band& traditionalStatementPage(report::Report& r, const StatementPage& page)
{
    const report::Font heading{"Arial", 12, true};
    const report::Font bold{"Arial Narrow", 8, true};
    auto& header = r.addBand("PAGEHEADER", BandKind::PageHeader, 350);
    header.text("?REPORTTITLE", {0, 0, 7500, 250}, "Statement of Compliance", Align::Center).font = heading;
    auto& footer = r.addBand("PAGEFOOTER", BandKind::PageFooter, 200);
    footer.text("?REPORTFOOTERMESSAGE", {0, 30, 7500, 150}, std::string(), Align::Center);

    Band& b = r.addBand("STATEMENTTRADITIONAL", BandKind::Detail, 9700);
    b.text("?DateCaption", {0, 0, 1300, 150}, "DATE:");
    b.text("?REPORTRUNDATE", {1300, 0, 1500, 150}, [&page] { return format(page.REPORTRUNDATE, "@d01"); });
    b.text("?PayrollCaption", {0, 150, 1300, 150}, "PAYROLL NUMBER:");
    b.text("?LOC:PAYROLLNUMBER", {1300, 150, 1500, 150}, [&page] { return std::to_string(page.PAYROLLNUMBER); });
    b.text("?WageCaption", {0, 300, 1300, 150}, "WAGE DECISION #:");
    b.text("?JCH:WAGEDECISIONNO", {1300, 300, 3000, 150}, [&page] { return clip(page.job.WAGEDECISIONNO.view()); });
    b.text("?JobCaption", {0, 450, 1300, 150}, "Job");
    b.text("?JCH:JOBID", {1300, 450, 3000, 150}, [&page] { return clip(page.job.JOBID.view()); });
    b.text("?CONYES", {5000, 0, 300, 150}, [&page] { return page.CONYES; }, Align::Center);
    b.text("?Contractor", {5000, 0, 2500, 150}, "___  CONTRACTOR");
    b.text("?SUBYES", {5000, 150, 300, 150}, [&page] { return page.SUBYES; }, Align::Center);
    b.text("?Subcontractor", {5000, 150, 2500, 150}, "___ SUBCONTRACTOR");
    b.text("?I", {0, 750, 200, 150}, "I, ");
    b.text("?SUBMITTERNAMETITLE", {200, 750, 4300, 150}, [&page] { return page.SUBMITTERNAMETITLE; });
    b.line(200, 900, 4500, 900);
    b.text("?Certify", {4550, 750, 2950, 150}, "do hereby certify under penalty of perjury:");
    auto& caption = b.text("?SignatoryCaption", {200, 910, 4300, 150}, "(Name of signatory party),(Title)", Align::Center);
    caption.source = [&page] { return clip(page.SUBMITTERNAMETITLE).empty() ? std::string("(Name of signatory party),(Title)")
                                                                            : std::string(); };
    b.multiLine("?PARAGRAPH1", {0, 1150, 7500, 1500}, [&page] { return page.PARAGRAPH1; });
    b.multiLine("?Paragraph2And3", {0, 2700, 7500, 1500}, [] {
        std::string text = kParagraph2And3;
        return "      (2)  " + text.substr(9, text.find("\r\n") - 9) + "\r\n\r\n      (3)  " +
               text.substr(text.find("(3) ") + 4);
    });
    b.text("?Para4", {0, 4250, 7500, 150}, "      (4)  That:");
    b.text("?PROGYES", {100, 4430, 300, 150}, [&page] { return page.PROGYES; }, Align::Center);
    b.text("?ProgLine", {100, 4430, 300, 150}, "___");
    b.text("?Caption4a", {450, 4430, 6000, 150}, "(a)  WHERE FRINGE BENEFITS ARE PAID TO APPROVED PLANS,").font = bold;
    b.text("?Caption4a2", {450, 4580, 6000, 150}, "FUNDS, OR PROGRAMS").font = bold;
    b.multiLine("?Paragraph4a", {450, 4750, 7050, 450}, [] { return std::string(kParagraph4A); });
    b.text("?CASHYES", {100, 5250, 300, 150}, [&page] { return page.CASHYES; }, Align::Center);
    b.text("?CashLine", {100, 5250, 300, 150}, "___");
    b.text("?Caption4b", {450, 5250, 6000, 150}, "(b)  WHERE FRINGE BENEFITS ARE PAID IN CASH").font = bold;
    b.multiLine("?Paragraph4b", {450, 5420, 7050, 450}, [] { return std::string(kParagraph4B); });
    b.text("?Caption4c", {100, 5920, 3000, 150}, "(c)  EXCEPTIONS").font = bold;
    exceptionRows(b, 100, 6090, 4000, page, 0, 16, "EXCEPTION (CRAFT)");
    withholdingLines(b, 4300, 6090, page, {"FEDERAL WH", "FICA WH", "STATE WH"}, 17);
    b.text("?RemarksCaption", {100, 8700, 1000, 150}, "REMARKS:").font = bold;
    b.multiLine("?REMARKS", {1100, 8700, 6400, 300}, [&page] { return page.remarks; });
    b.line(100, 9180, 3500, 9180);
    b.text("?SignatureCaption", {100, 9190, 3400, 150}, "(Signature)", Align::Center);
    b.text("?JCH:SUBMITTERNAME", {4000, 9030, 3500, 150}, [&page] {
        return clip(page.job.SUBMITTERNAME.view()) +
               (clip(page.job.SUBMITTERTITLE.view()).empty() ? "" : ", " + clip(page.job.SUBMITTERTITLE.view()));
    });
    b.line(4000, 9180, 7400, 9180);
    b.text("?NameTitleCaption", {4000, 9190, 3400, 150}, "(Name & Title)", Align::Center);
    b.multiLine("?Warning", {0, 9400, 7500, 300}, [] {
        return std::string("THE WILLFUL FALSIFICATION OF ANY OF THE ABOVE STATEMENTS MAY SUBJECT THE CONTRACTOR OR "
                           "SUBCONTRACTOR TO CIVIL OR CRIMINAL PROSECUTION. SEE SECTION 1001 OF TITLE 18 AND SECTION "
                           "3729 OF TITLE 31 OF THE UNITED STATES CODE.");
    }).font = bold;
    return b;
}

} // namespace tespr::certified

namespace tespr {

void PrintComplianceLegacy(Session& s) { certified::printStatements(s, certified::StatementProcedure::Traditional); }

} // namespace tespr
