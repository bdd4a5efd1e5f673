// The rows of a withholding table (PRTAXITM) as the tax table windows list them: their kinds, the minimum
// column every list of them shows, and the windows of one kind of rows (the Connecticut tables).
#pragma once

#include <string>
#include <vector>

#include "platform/window/Browse.h"
#include "suite/tesdata/PRTAXITM.h"

namespace tespr {

struct DetailKey;

// PRTI:Type.
enum RowKind : Byte { BracketRow = 0, ExemptionRow = 1, CreditRow = 2 };

// The keys of a list of one kind of rows of the state table in the PRTAXTBL buffer (schedule 0).
std::vector<DetailKey> stateTableRows(Session& s, RowKind kind);

// The minimum column of every list of rows, in whole dollars; the REAL columns are CodeTable's realColumn.
BrowseColumn minimumColumn(PRTAXITM& PRTI);

// A column shown without the blanks its picture pads it with.
BrowseColumn trimmedColumn(BrowseColumn c);

// A window of its own over one kind of rows of the table in the PRTAXTBL buffer, both columns typed in
// place (the Connecticut exemption and credit tables). Its request in GLOBALREQUEST: 6 only shows the rows.
struct RowsWindow {
    std::string procedure;      // also where its place is kept
    std::string caption;
    RowKind kind;
    std::string amountHeader;   // the second column, over PRTI:RATE
    std::string amountPicture;
    std::string help;
};
void runRowsWindow(Session& s, const RowsWindow& how);

} // namespace tespr
