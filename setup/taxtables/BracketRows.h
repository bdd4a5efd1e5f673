// The rows of a withholding table (PRTAXITM) as the tax table windows list and edit them: the federal
// schedules, the Canadian brackets, a state table's brackets and its Connecticut rows. Each list names the
// rows it shows (table, schedule, kind) and a new row of the list gets exactly those, whatever another list
// left behind.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/Browse.h"
#include "suite/tesdata/PRTAXITM.h"

namespace tespr {

template <class R>
class FileSource;

// PRTI:Type.
enum RowKind : Byte { BracketRow = 0, ExemptionRow = 1, CreditRow = 2 };

// The rows a list shows: one table, one schedule (none: every schedule, and new rows get 0) and one kind
// (none: every kind, and new rows are brackets).
struct RowScope {
    UShort table = 0;
    std::optional<Byte> schedule;
    std::optional<Byte> kind = BracketRow;
};

// The rows of one table in key order, as a list's source and as the record its edits save through.
class TableRows : public FormRecord {
public:
    TableRows(Session& s, RowScope scope);
    ~TableRows() override;

    BrowseSource& source();
    // A table numbered after the list was built (a new table reserves its number when its form opens).
    void setTable(UShort table);
    UShort table() const { return scope_.table; }

    void prime() override;
    bool reserve() override;
    void release() override;
    SaveResult insert() override;
    SaveResult update() override;
    bool remove() override;
    bool load(RowId id) override;
    void watch() override;
    std::optional<RowId> identity() const override;
    bool numbered() const override { return true; }

private:
    PRTAXITM& buffer_;
    std::unique_ptr<FileSource<PRTAXITM>> rows_;
    RowScope scope_;
};

// The window's own list over the rows, every column typed in place; saved as each row's editing ends.
BrowseClass& rowsInPlace(BrowseWindow& w, TableRows& rows, std::vector<BrowseColumn> columns);

// The minimum column of every list of rows, in whole dollars; the REAL columns are CodeTable's realColumn.
BrowseColumn minimumColumn(PRTAXITM& PRTI);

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

// A list of rows of the table in the PRTAXTBL buffer (read at each use, as a new table is numbered only
// when its form opens) whose own form edits one row at a time: Add, Change and Delete open the form with
// request 1, 2 or 3 and the list is read again afterwards. Every row is listed, the texts trimmed. The
// scope's table is not used.
class RowLines {
public:
    RowLines(WindowManager& w, Session& s, std::string use, RowScope scope, std::vector<BrowseColumn> columns,
             Procedure form);
    ~RowLines();

    Control& control();
    void fill();
    void insert();
    void change() { open(ChangeRecord); }
    void remove() { open(DeleteRecord); }

private:
    void open(int request);

    WindowManager& w_;
    Session& s_;
    std::string use_;
    TableRows rows_;
    std::vector<BrowseColumn> columns_;
    Procedure form_;
    std::vector<RowId> ids_;
};

} // namespace tespr
