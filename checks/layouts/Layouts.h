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
// Three-part stock: two pay stubs and the check in the middle (9039), on top (9085) or at the bottom (9099).
void PrintPR9039b(Session& s);
void PrintPR9085b(Session& s);
void PrintPR9099b(Session& s);
// The custom stock: the check on top, an upper and a lower stub under it.
void PrintPRCkCustom(Session& s);

} // namespace tespr
