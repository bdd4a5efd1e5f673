#pragma once

#include <string>

#include "platform/data/Schema.h"

namespace tespr {

class Session;
class BrowseClass;
struct USERFILE;

// The right check of the code dictionaries' lists: reads the logged-on user's row once, now, and from then
// on refuses the list's Add, Change and Delete (with a beep when beeps are on, and "Access Denied") unless
// the user's right byte is non-zero. A user row that cannot be read refuses, after the file error message.
void setupAccessCheck(Session& s, BrowseClass& list, Byte USERFILE::*right, std::string sentence);

} // namespace tespr
