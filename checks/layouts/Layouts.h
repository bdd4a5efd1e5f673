// The check layouts: report procedures, one per family of check stock, that print the print records of
// the current print job (one page each), preview or print them and write the job's PDF that the layout
// dispatch cuts per check. Each takes no arguments; the dispatch calls them through the procedure table.
#pragma once

#include <string>

namespace tespr {

class ExportTable;
class Session;

void registerLayoutExports(ExportTable& table);

// Letter-size laser stock, pre-printed or blank (with the company, bank and MICR lines): the check on
// top, in the middle or at the bottom of the page, with two pay stubs.
void PrintPRLaser(Session& s);
// Three-part stock: two pay stubs and the check in the middle (9039), on top (9085) or at the bottom (9099).
void PrintPR9039b(Session& s);
void PrintPR9085b(Session& s);
void PrintPR9099b(Session& s);
// The custom stock: the check on top, an upper and a lower stub under it.
void PrintPRCkCustom(Session& s);

} // namespace tespr

namespace tespr {

// Paychecks printed through the check form the clerk designed (REPORTSEARCHPATH and REPORTFILENAME of the
// designer settings); with an edit action, the form designer on that form instead.
void PrintPRCheckQL(Session& s);
// The names a check form may use, as the designer lists them: caption|kind|level|name|picture| entries,
// in the runtime's 10,622-character buffer (blank after the last entry).
const std::string& checkFormDescription();
// The form designer on the company's check form; a company without one gets the shipped check form in
// its folder first, and that file becomes its designed check form.
void DesignCheckForm(Session& s);
// The shipped forms, copied into a folder where a company's forms are kept (existing files are left).
// Answers the check form's path there, or empty when it cannot be written.
std::string installShippedForms(const std::string& folder);
// The same in the session's company folder, each name confined as a clerk's path is (blank when refused).
std::string installShippedForms(Session& s);
// The naira stock ("9085(NGN)"): the face, then the stub twice; builds and stamps its own checks.
void PrintPRCkNigeria(Session& s);
// One installation's custom stock ("Custom" with the site option SiteCustomCheckLayout): the stub, then
// the face; builds and stamps its own checks.
void PrintPRCkCustomVK(Session& s);

// The 8.5 by 7 inch forms, one stub and one check face a sheet: 9000 (and 9000M), 9001, 9002, 9020,
// 9004M, 9022 (with 9022M, 9025, 9025M) and 9024 (with 9024M).
void PrintPR9000(Session& s);
void PrintPR9001(Session& s);
void PrintPR9002(Session& s);
void PrintPR9020(Session& s);
void PrintPR9004M(Session& s);
void PrintPR9022(Session& s);
void PrintPR9024(Session& s);

} // namespace tespr
