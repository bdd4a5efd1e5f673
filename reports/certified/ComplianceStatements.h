// The statements of compliance that close a certified payroll run: one page per job and week the run
// gathered, on Form WH-347's statement page, Florida DOT form 700-010-69, DD Form 879 or the traditional
// statement. The three statement procedures share the run, the page preparation and the paragraph texts
// kept here; each procedure's own file holds only its page layouts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/report/Report.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "reports/certified/ComplianceData.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {
class Session;
}

namespace tespr::certified {

enum class StatementForm { WH347, Florida, DD879, Traditional };

// What one statement page shows.
struct StatementPage {
    StatementRow row;
    JCHEADER job{};
    SYSTEMS sys{};
    std::array<std::string, 17> DEDUCTION{};
    std::array<Decimal, 17> AMOUNT{};
    unsigned long PAYROLLNUMBER = 0;
    Date REPORTRUNDATE;
    Date PAYMENTDATE;
    std::string PROGYES, CASHYES, CONYES, SUBYES;
    std::string SUBMITTERLINE, SUBMITTERNAMETITLE, PARAGRAPH1, remarks, companyName;
    // The Florida form's date parts.
    std::string DATEFROMDAY, DATEFROMMONTH, DATETODAY, DATETOMONTH;
    int DATEFROMYEAR = 0, DATETOYEAR = 0;
};

// The fixed texts of the WH-347 page (paragraphs (2) and (3), 4(a) and 4(b)) and DD Form 879's burden
// statement.
extern const char* const kParagraph2And3;
extern const char* const kParagraph4A;
extern const char* const kParagraph4B;
extern const char* const kFinePrint879;

// 1st, 2nd, 3rd, 4th ... 11th, 12th, 13th ... 21st.
std::string ordinalDay(int day);
// Paragraph (1) of each form, with the company, the job and the week filled in.
std::string paragraph1WH347(const std::string& companyName, const SYSTEMS& sys, const JCHEADER& job, Date first, Date last);
std::string paragraph1DD879(const SYSTEMS& sys, const JCHEADER& job, Date first, Date last);
std::string paragraph1Traditional(const SYSTEMS& sys, const JCHEADER& job, Date first, Date last);
// The signatory of the job: "I, " + name (+ " (" + title + ")") + the form's ending, or the traditional
// form's name and title.
std::string submitterLine(StatementForm form, const JCHEADER& job);

// The page layouts, each in its procedure's file: a band that prints one statement page.
report::Band& wh347StatementPage(report::Report& r, const StatementPage& page);
report::Band& floridaStatementPage(report::Report& r, const StatementPage& page);
report::Band& dd879StatementPage(report::Report& r, const StatementPage& page);
report::Band& traditionalStatementPage(report::Report& r, const StatementPage& page);

// The withholding lines (the week's federal, FICA and state withholding under the form's labels) and the
// deduction lines of a page; the exception rows first .. first + count - 1 under their two captions.
void withholdingLines(report::Band& b, int x, int y, const StatementPage& page, const std::array<const char*, 3>& labels,
                      int lines);
void exceptionRows(report::Band& b, int x, int y, int width, const StatementPage& page, int first, int count,
                   const char* craftCaption);

// Which procedure runs: the WH-347 one prints the WH-347 page or the Florida page by the definition's form.
enum class StatementProcedure { WH347, DD879, Traditional };
// One run of a statement procedure over the session's statement rows.
void printStatements(Session& s, StatementProcedure procedure);

} // namespace tespr::certified
