// The sibling miscellaneous library's services that the employee form and its neighbours call: the zip-code
// and phone editors, the attachment store, and the outside services (map, e-mail, envelope, notes print)
// that this machine has no program for. Those note each request, so a host or a test sees what was asked,
// and open what they can through the session's shell.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class Date;
class Session;
class Time;

// The data library's short argument beside REPORTFILTER: the kind of thing a service is asked about.
struct DataArguments {
    std::string JOBFIELD;   // string 10
};
DataArguments& dataArguments(Session& s);

// "123456789" -> "12345-6789"; five digits stay; anything else comes back as typed.
std::string EDITZIPCODE(std::string_view zip);
// Ten digits -> "(123) 456-7890", seven -> "456-7890"; anything else comes back as typed.
std::string EDITPHONENUM(std::string_view phone);

// The requests of the outside services, in order: "DISPLAYMAP Employee 12 Main St, Reno NV 89501",
// "SENDEMAILMESSAGE Email to Ann Lee <ann@example.com>", "BROWSEENVELOPE PREmp     7", "LIMITPRINTNOTES
// EmployeeH 7".
struct MiscRequests {
    std::vector<std::string> asked;
};
MiscRequests& miscRequests(Session& s);

// The map of the address of the employee in the PRE buffer (JOBFIELD "Employee").
void DISPLAYMAP(Session& s);
// A new message to the address of REPORTFILTER ("Email to " name " <" address ">"), opened as a mailto
// address through the shell. A text with control characters is not opened.
void SENDEMAILMESSAGE(Session& s);
// An envelope or label for the row named by REPORTFILTER (a kind of ten characters, then the number).
void BROWSEENVELOPE(Session& s);
// Notes, dependants or history (JOBFIELD) of the employee whose number is REPORTFILTER.
void LIMITPRINTNOTES(Session& s);

// The attachment store: a copy of each attached file, kept under the company folder by the IMAGES row's
// record number, so that the original may move or go. Only a written row (record number not 0) is stored.
// Both answer false when nothing was done.
bool STOREIMAGEFILE(Session& s);    // the IMAGES buffer's row, whose FILENAME names the file to copy
bool REMOVEIMAGEFILE(Session& s);   // removes the stored copy of the IMAGES buffer's row
// Where the store keeps the copy of a row; empty when it has none.
std::string storedImageFile(Session& s, unsigned long recordId);

// A file's date and time as the runtime keeps them; 0 when the file is missing.
Date GETFILEDATE(Session& s, std::string_view path);
Time GETFILETIME(Session& s, std::string_view path);

} // namespace tespr
