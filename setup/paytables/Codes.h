// The code dictionaries' lists and their access check, and the fringe table copy and pay increase of a
// union (inside this folder only).
#pragma once

#include <string>
#include <vector>

#include "platform/data/Schema.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "platform/window/Window.h"
#include "setup/paytables/PayTables.h"

namespace tespr {

class Session;
class BrowseClass;
class WindowManager;
class ExportTable;
struct USERFILE;

// The right check of the code dictionaries' lists: reads the logged-on user's row once, now, and from then
// on refuses the list's Add, Change and Delete (with a beep when beeps are on, and "Access Denied") unless
// the user's right byte is non-zero. A user row that cannot be read refuses, after the file error message.
// The list's buttons answer so too in a window opened only to view, where they start nothing.
void setupAccessCheck(Session& s, BrowseClass& list, Byte USERFILE::*right, std::string sentence);
// The same check on the window's "?Insert", "?Change" and "?Delete" buttons, for a list that edits in place.
void setupAccessCheck(Session& s, WindowManager& w, Byte USERFILE::*right, std::string sentence);
// The check of a form that other windows open as well: reads the user's row now and answers whether the
// right is given, after the "Access Denied" message (or the file error message) when it is not.
bool setupAccessAllowed(Session& s, Byte USERFILE::*right, const std::string& sentence);

// The form a list passes its requests to, writing the list's activity sentence of a delete (worded from
// the row the list passes on) once the form has carried the delete out; a delete that fails leaves no
// sentence behind.
Procedure deleteLogged(Procedure form, std::string area, std::function<std::string(Session&)> sentence);

// The fringe tables a union's table form may copy lines from: each table row (FRINGEID 0) followed by its
// fringe lines. The table form fills it (one per session, so one window's list is not another's) just
// before CopyFringes opens; CopyFringes only opens and closes tables in it.
struct FringeCopyRow {
    Byte EXPAND = 0;                // table row: 0 closed, 1 open; fringe line: 2
    ULong TABLEID = 0;
    ULong FRINGEID = 0;
    Str<80> DESCRIPTION;
    Str<20> TYPE;
    Str<10> PAIDBY;
    Dec<7, 3> REGRATE;
    Dec<7, 3> OVTRATE;
    ULong RECORDID = 0;
};
struct FringeCopyList {
    std::vector<FringeCopyRow> rows;
};

// Picks the fringe table to copy lines from: its number in DECIMALVARIABLE, left alone (0) when cancelled.
void CopyFringes(Session& s);

// Raises the pay rates of a union table's employees by a percent; needs the user's wage-rate right.
void GlobalPayIncrease(Session& s);

void registerCodeTableExports(ExportTable& table);

} // namespace tespr
