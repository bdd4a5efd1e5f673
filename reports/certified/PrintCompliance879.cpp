// The statement of compliance in the wording and boxes of DD Form 879, with the payroll number and the
// payment date confirmed before it runs.
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "reports/certified/Certified.h"
#include "reports/certified/ComplianceStatements.h"

namespace tespr::certified {

using report::Align;
using report::Band;
using report::BandKind;

Band& dd879StatementPage(report::Report& r, const StatementPage& page)
{
    const report::Font heading{"Arial", 11, true};
    const report::Font bold{"Arial Narrow", 8, true};
    const report::Font small{"Arial Narrow", 6};
    Band& b = r.addBand("STATEMENT879", BandKind::Detail, 10500);
    b.text("?Title", {0, 0, 7500, 220}, "STATEMENT OF COMPLIANCE", Align::Center).font = heading;
    b.text("?Approved", {5500, 0, 2000, 120}, "Form Approved", Align::Right).font = small;
    b.text("?Omb", {5500, 120, 2000, 120}, "OMB No 1215-0149", Align::Right).font = small;
    b.text("?Expires", {5500, 240, 2000, 120}, "Expires June 30, 2000", Align::Right).font = small;
    const int y = 420, w = 1500;
    const char* boxes[] = {"1. Payroll Number", "2. Payroll Payment Date", "3. Contract Number", "4. Date",
                           "5. Wage Decision Number"};
    for (int i = 0; i < 5; ++i) {
        b.box({i * w, y, w, 350});
        b.text("?Box" + std::to_string(i + 1), {i * w + 30, y + 10, w - 60, 120}, boxes[i]).font = small;
    }
    b.text("?LOC:PAYROLLNUMBER", {30, y + 170, w - 60, 150}, [&page] { return std::to_string(page.PAYROLLNUMBER); });
    b.text("?MOD:PAYMENTDATE", {w + 30, y + 170, w - 60, 150}, [&page] { return format(page.PAYMENTDATE, "@d01b"); });
    b.text("?JCH:CONTRACTNO", {2 * w + 30, y + 170, w - 60, 150}, [&page] { return clip(page.job.CONTRACTNO.view()); });
    b.text("?REPORTRUNDATE", {3 * w + 30, y + 170, w - 60, 150}, [&page] { return format(page.REPORTRUNDATE, "@d01b"); });
    b.text("?JCH:WAGEDECISIONNO", {4 * w + 30, y + 170, w - 60, 150},
           [&page] { return clip(page.job.WAGEDECISIONNO.view()); });
    b.multiLine("?SUBMITTERLINE", {0, 850, 7500, 300}, [&page] { return page.SUBMITTERLINE; });
    b.multiLine("?PARAGRAPH1", {0, 1150, 7500, 1300}, [&page] { return page.PARAGRAPH1; });
    b.multiLine("?Paragraph2And3", {0, 2500, 7500, 1300}, [] { return std::string(kParagraph2And3); });
    b.text("?Para4", {0, 3850, 7500, 150}, "      (4)  That:");
    b.text("?Caption4aNumber", {100, 4000, 300, 150}, "(a)");
    b.text("?Caption4a", {400, 4000, 6000, 150}, "WHERE FRINGE BENEFITS ARE PAID TO APPROVED PLANS, FUNDS, OR PROGRAMS").font = bold;
    b.box({6600, 4000, 250, 150});
    b.text("?PROGYES", {6600, 4000, 250, 150}, [&page] { return page.PROGYES; }, Align::Center);
    b.multiLine("?Paragraph4a", {400, 4170, 7100, 400}, [] { return std::string(kParagraph4A); });
    b.text("?Caption4bNumber", {100, 4600, 300, 150}, "(b)");
    b.text("?Caption4b", {400, 4600, 6000, 150}, "WHERE FRINGE BENEFITS ARE PAID IN CASH").font = bold;
    b.box({6600, 4600, 250, 150});
    b.text("?CASHYES", {6600, 4600, 250, 150}, [&page] { return page.CASHYES; }, Align::Center);
    b.multiLine("?Paragraph4b", {400, 4770, 7100, 400}, [] { return std::string(kParagraph4B); });
    b.text("?Caption4cNumber", {100, 5200, 300, 150}, "(c)");
    b.text("?Caption4c", {400, 5200, 3000, 150}, "EXCEPTIONS").font = bold;
    exceptionRows(b, 100, 5370, 3600, page, 0, 8, "EXCEPTION (Craft)");
    exceptionRows(b, 3800, 5370, 3600, page, 8, 8, "EXCEPTION (Craft)");
    b.text("?Remarks", {100, 6740, 2000, 150}, "5. REMARKS").font = bold;
    b.multiLine("?REMARKS", {100, 6910, 3700, 600}, [&page] { return page.remarks; });
    withholdingLines(b, 4300, 6740, page, {"FEDERAL WH", "FICA WH", "STATE WH"}, 17);
    b.text("?Name", {100, 7590, 2000, 150}, "6. NAME").font = bold;
    b.text("?JCH:SUBMITTERNAME", {100, 7740, 3500, 150}, [&page] { return clip(page.job.SUBMITTERNAME.view()); });
    b.text("?TitleCaption", {100, 7940, 2000, 150}, "7. TITLE").font = bold;
    b.text("?JCH:SUBMITTERTITLE", {100, 8090, 3500, 150}, [&page] { return clip(page.job.SUBMITTERTITLE.view()); });
    b.text("?SignatureCaption", {100, 8290, 2000, 150}, "8. SIGNATURE").font = bold;
    b.line(100, 8540, 4000, 8540);
    // The foot sets under the last deduction line (the withholding block ends at 9,240) and ends at the area's
    // bottom, a quarter inch above the paper's edge.
    const int foot = 9250;
    b.multiLine("?Warning", {0, foot, 7500, 250}, [] {
        return std::string("THE WILLFUL FALSIFICATION OF ANY OF THE ABOVE STATEMENTS MAY SUBJECT THE CONTRACTOR OR "
                           "SUBCONTRACTOR TO CIVIL OR CRIMINAL PROSECUTION.");
    }).font = bold;
    b.text("?SeeSection", {0, foot + 260, 7500, 130},
           "See Section 1001 of Title 18 and Section 3729 of Title 31 of the United States Code.").font = small;
    b.text("?DoNotReturn", {0, foot + 390, 7500, 130},
           "PLEASE DO NOT RETURN YOUR COMPLETED FORM TO THE ABOVE ORGANIZATION. RETURN THE COMPLETED FORM TO THE "
           "CONTRACTING OFFICER.").font = small;
    b.text("?FormName", {0, foot + 520, 3000, 130}, "DD FORM 879, APR 1998").font = bold;
    b.text("?Previous", {3000, foot + 520, 4500, 130}, "PREVIOUS EDITION MAY BE USED.", Align::Right).font = small;
    auto& fine = b.multiLine("?FINEPRINT", {0, foot + 660, 7500, 460}, [] { return std::string(kFinePrint879); });
    fine.font = report::Font{"Arial Narrow", 5.5};
    b.text("?REPORTFOOTERMESSAGE", {0, foot + 1130, 7500, 120}, std::string(), Align::Center).font = small;
    return b;
}

} // namespace tespr::certified

namespace tespr {

void PrintCompliance879(Session& s) { certified::printStatements(s, certified::StatementProcedure::DD879); }

} // namespace tespr
