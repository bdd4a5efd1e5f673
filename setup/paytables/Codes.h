#pragma once

#include <string>

#include "platform/data/Schema.h"

namespace tespr {

class Session;
class BrowseClass;
class WindowManager;
class ExportTable;
struct USERFILE;

// The right check of the code dictionaries' lists: reads the logged-on user's row once, now, and from then
// on refuses the list's Add, Change and Delete (with a beep when beeps are on, and "Access Denied") unless
// the user's right byte is non-zero. A user row that cannot be read refuses, after the file error message.
void setupAccessCheck(Session& s, BrowseClass& list, Byte USERFILE::*right, std::string sentence);
// The same check on the window's Add, Change and Delete buttons themselves, so that it also answers in a
// list opened only to view, where the buttons start nothing.
void setupAccessCheck(Session& s, WindowManager& w, Byte USERFILE::*right, std::string sentence);

// Workers' compensation and general-liability codes, edited in the list; also their pickers
// (GLOBALREQUEST = SelectRecord leaves the chosen row in the PRWC or PRLIAB buffer).
void BrowsePRWC(Session& s);
void BrowsePRLiab(Session& s);

void registerCodeTableExports(ExportTable& table);

} // namespace tespr
