// The check layouts: report procedures, one per family of check stock, that print the print records of
// the current print job (one page each), preview or print them and write the job's PDF that the layout
// dispatch cuts per check. Each takes no arguments; the dispatch calls them through the procedure table.
#pragma once

namespace tespr {

class ExportTable;
class Session;

void registerLayoutExports(ExportTable& table);

// Letter-size laser stock, pre-printed or blank (with the company, bank and MICR lines): the check on
// top, in the middle or at the bottom of the page, with two pay stubs.
void PrintPRLaser(Session& s);
// The naira stock ("9085(NGN)"): the face, then the stub twice; builds and stamps its own checks.
void PrintPRCkNigeria(Session& s);
// One installation's custom stock ("Custom" with the site option SiteCustomCheckLayout): the stub, then
// the face; builds and stamps its own checks.
void PrintPRCkCustomVK(Session& s);

} // namespace tespr
