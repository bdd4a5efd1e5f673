// The sibling miscellaneous library: the start and stop entries of the sibling libraries, the training
// videos, the letter case remembered for text fields, the zip-code and phone editors, the attachment store,
// and the outside services (map, e-mail, envelope, notes print) that this machine has no program for: those
// note each request, so a host or a test sees what was asked, and open what they can through the shell.
#pragma once

#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tespr::report {
struct MailSetup;
}

namespace tespr {

class Date;
class Decimal;
class ErrorClass;
class IniManager;
class Session;
class Time;
enum class Icon;
struct SmtpSettings;

// The start and stop entries of the sibling libraries the payroll library starts. Until their own code
// lands here they only note each call (entry name and the two managers passed), so the order and the
// arguments the library hands over can be checked.
struct SiblingCall {
    std::string entry;  // "TESMISC:INIT", "TESGL:KILL", ...
    const ErrorClass* errors = nullptr;
    const IniManager* ini = nullptr;
};

void recordSiblingCall(std::string entry, const ErrorClass* errors = nullptr, const IniManager* ini = nullptr);
std::vector<SiblingCall> siblingCalls();
void clearSiblingCalls();

void TESMISC_INIT(ErrorClass* errors, IniManager* ini);
void TESMISC_KILL();

// The suite's training videos: a window's training button asks for the video of its topic. The topics
// asked for in this session, in order (what a test or a host's player reads).
struct TrainingRequests {
    std::vector<std::string> topics;
    // Where the videos are: a web address or folder the topic is appended to; blank = no player.
    std::string location;
};

// Plays the training video of a topic: opens location + topic through the session's shell when a
// location is set; the request is always recorded.
void PLAYTRAINING(Session& s, std::string_view topic);

// The suite's memory of how each text field's letters are cased: "000" + key answers the remembered style
// ("DEF", "CAP" or "UPR"), or blank when none is; a style + key remembers that style for the key.
std::string GETCASE(Session& s, std::string_view request);

// The data library's short argument beside REPORTFILTER: the kind of thing a service is asked about.
struct DataArguments {
    std::string JOBFIELD;   // string 10
    long TEST = 0;          // a change-order item id in and out of the change-order picker; 0 = none
    std::string EQUIPFIELD; // string 10: the equipment whose cost categories the category picker lists
};
DataArguments& dataArguments(Session& s);

// "123456789" -> "12345-6789"; five digits stay; anything else comes back as typed.
std::string EDITZIPCODE(std::string_view zip);
// An amount as the lists show money: `style` is a kind of figure ("Amount": grouped, two places, a leading
// minus) or a picture of its own; "Token" answers the company currency form of the picture given third
// (at most 32 characters). No padding either side.
std::string EDITCURRENCY(const Decimal& amount, std::string_view style, std::string_view = {});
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
// The note form over the NOTES buffer (GLOBALREQUEST insert, change or delete; answer in GLOBALRESPONSE). A
// new note keeps the employee and job the caller left in the buffer, and is put on the row named by JOBFIELD
// (its kind) and REPORTFILTER (its number) when JOBFIELD is not blank.
void UPDATENOTES(Session& s);
// The attachment form over the IMAGES buffer (GLOBALREQUEST change; answer in GLOBALRESPONSE): caption,
// kind and date of the row the caller's list highlighted.
void UPDATEIMAGES(Session& s);
// The rows tagged in the employee form's lists, by record number: history rows (TAGQUE) and notes (TAGQUE2).
// The form empties them when it opens and closes; the notes print reads them.
struct TagQueues {
    std::set<unsigned long> TAGQUE, TAGQUE2;
};
TagQueues& tagQueues(Session& s);
// The posted payment in the PRTRANS buffer, only viewed (noted as "OVVIEWPRTRANS " and its number).
void OVVIEWPRTRANS(Session& s);
// Notes, dependants or history (JOBFIELD) of the employee whose number is REPORTFILTER.
void LIMITPRINTNOTES(Session& s);

// The attachment store: a copy of each attached file, kept under the company folder by the IMAGES row's
// record number, so that the original may move or go. Only a written row (record number not 0) is stored.
// Both answer false when nothing was done.
// STOREIMAGEFILE takes the IMAGES buffer's row, whose FILENAME names the file to copy; a batch's closing row
// (no FILENAME, RANGEID "first:last") takes in the file of every row of its range, answering false when one
// of them could not be copied.
// The files of `moved` (local paths of files the caller removes once they are stored) are moved into the
// store instead of copied; one that cannot be moved (another file system) is copied. Any other file a row
// names is taken in only where a clerk's path may lead (resolveClerkPath) or from this process's own
// temporary folder: never the company's private files nor a file outside.
bool STOREIMAGEFILE(Session& s, const std::set<std::filesystem::path>& moved = {});
bool REMOVEIMAGEFILE(Session& s);   // removes the stored copy of the IMAGES buffer's row
// Writes the stored copy of the IMAGES buffer's row out to a new temporary file of its own (owner-only,
// the original's extension kept) and answers its path, also left in PDFFILENAME; empty when the row has no
// stored copy. The caller removes that file, and only that file, when done with it.
std::string EXTRACTIMAGEFILE(Session& s);
// Where the store keeps the copy of a row; empty when it has none.
std::string storedImageFile(Session& s, unsigned long recordId);

// Files attached to a row of any module (an IMAGES row per file, named by the owner's kind and number, with
// a copy in the store above): what every attachments list of the suite does the same way.

// A temporary copy the attachment store wrote out for showing; removed when replaced or dropped. Only the
// path it was given is ever removed.
class ExtractedCopy {
public:
    ExtractedCopy() = default;
    ExtractedCopy(const ExtractedCopy&) = delete;
    ExtractedCopy& operator=(const ExtractedCopy&) = delete;
    ~ExtractedCopy() { reset(); }
    void reset(std::string path = {});
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The kind of an attachment by its file's extension: "PDF", "Bitmap", "DOC", "PPT", "TXT", "XL", "WebPage",
// else "Other".
std::string attachmentType(std::string_view path);
// The name after the path's last separator; the whole path when it has none.
std::string attachmentFileName(std::string_view path);
// The files the user picks to attach: the dialog starts in the company's attachment folder and leaves the
// session's current folder where it is. Empty when cancelled.
std::vector<std::string> chooseAttachmentFiles(Session& s);
// The files to attach to an owner ("employee", "timesheet"): the dropped paths once the user agrees, each
// path one file, commas and all; without any, those picked in the dialog. Empty when refused or cancelled;
// a dropped file outside the company's allowed folders is refused with the reason (as chooseFile does).
std::vector<std::string> attachmentFilesToAdd(Session& s, const std::vector<std::string>& dropped,
                                              std::string_view owner);
// Deletes the IMAGES buffer's row once the user agrees, then its stored copy; a row that cannot be deleted
// keeps its copy and is told with the caller's icon. True when the row is gone.
bool deleteAttachmentAsked(Session& s, Icon failureIcon);
// The suite's "AttachmentCaption" setting in the settings file of `folder` (blank: the current folder):
// true (the default) when a new attachment is captioned with its file name.
bool attachmentCaptionIsFileName(Session& s, const std::string& folder);
// Adds an attachment of the owner (the IMAGES buffer holds the new row after), dated by the file or, when
// the file gives none, now, and stores its copy. A row that cannot be added is told and stores nothing.
bool attachFile(Session& s, std::string_view ownerType, long ownerId, const std::string& path,
                std::string_view caption);
// What the preview of the row shows: the icon of its kind, or for a picture its own file while it is there,
// else the store's copy (written out to `copy`), else "~nophoto.gif". Blank when the row is gone.
std::string attachmentPreview(Session& s, unsigned long recordId, ExtractedCopy& copy);

// The suite's date keys: T today; + or = the next day, - or _ the day before; ' a week on, ; a week back;
// ] a month on, [ a month back (the day kept, or the month's last); W and K the week's Sunday and Saturday;
// M and H the month's first and last day; Y and D the year's first and last day. Keypad + and - arrive as
// + and -. Any other key leaves the date; a blank date counts from today.
Date EDITDATE(Session& s, Date date, char key);

// A check amount in French words ("Deux cent un et 05/100 dollars"), for checks printed in French.
std::string frenchAmountWords(const Decimal& amount);
// The same for the amount in DECIMALVARIABLE, the words left in REPORTFILTER.
void NUM2WORDSFRENCH(Session& s);

// Where the session finds the suite's settings files; the host sets it at sign-on. Blank = the current folder.
struct SuiteSettings {
    std::string INIPATH;
};
SuiteSettings& suiteSettings(Session& s);

// ZWSetup.ini and the other suite settings files: in INIPATH, else the current folder.
std::filesystem::path suiteSettingsFile(Session& s, std::string_view name);

// The [Email] section of ZWSetup.ini: the one reader of the suite's SMTP settings. The password is kept
// sealed with the company key; a value found there in plain text is not used (plainPassword tells so, so
// the window can say it).
struct EmailSettings {
    std::string server;
    long port = 25;
    std::string user;
    std::optional<std::string> password;
    long ssl = 0;
    long tls = 0;
    // "Timeout": seconds a server that does not answer is waited for, when connecting and per command.
    long timeout = 30;
    bool plainPassword = false;
};
EmailSettings loadEmailSettings(Session& s);
// Writes the settings; a new password (given) goes in sealed, an absent one keeps what is stored.
bool storeEmailSettings(Session& s, const EmailSettings& e, const std::optional<std::string>& newPassword);
// The client's settings: TLS from the first byte with SSL on, STARTTLS otherwise; a server on this machine
// without either is spoken to in plain text (and never with a login). Certificates are always verified.
SmtpSettings smtpSettings(const EmailSettings& e);
// The signed-on clerk's e-mail signature; blank when the clerk has none.
std::string clerkSignature(Session& s);
// What the report frame's e-mail dialog sends with: the server of these settings (blank when none is set
// up), the signed-on clerk as sender and the clerk's e-mail signature.
report::MailSetup reportMailSetup(Session& s);
// The window that sets the SMTP settings.
void SETUPEMAILMESSAGE(Session& s);

// A file's date and time as the runtime keeps them; 0 when the file is missing.
Date GETFILEDATE(Session& s, std::string_view path);
Time GETFILETIME(Session& s, std::string_view path);

} // namespace tespr
