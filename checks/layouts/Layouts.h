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
