#include "core/library/Services.h"

#include "platform/data/Database.h"
#include "platform/runtime/Halt.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/window/Ui.h"
#include "platform/window/Messages.h"

namespace tespr {

namespace {

std::string clipped(std::string_view text)
{
    std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string() : std::string(text.substr(0, end + 1));
}

int note(Session& s, const std::string& file, int code)
{
    auto& e = s.slot<FileErrorState>();
    e.code = code;
    e.file = code ? file : std::string();
    return code;
}

[[noreturn]] void halt(const std::string& text) { throw Halt(text); }

} // namespace

std::string fileErrorMessageText(Session& s)
{
    int code = errorCode(s);
    std::string text = code == err::FileSystemError
                           ? clipped(fileErrorText(s)) + " (" + clipped(std::to_string(fileErrorCode(s))) + ")"
                           : clipped(errorText(s)) + " (" + std::to_string(code) + ")";
    return cutTo(text, 150);
}

int FileErrorMessage(Session& s, int code, std::string_view subjectText, std::string_view)
{
    std::string error = clipped(fileErrorMessageText(s));
    std::string subject = clipped(subjectText);
    auto fatal = [&](const std::string& caption, const std::string& text, const std::string& haltText) -> int {
        message(s, text, caption, Icon::Exclamation);
        halt(haltText);
    };
    switch (code) {
    case 1:
        return fatal("Invalid File",
                     "Error: (" + error + ") accessing " + subject + ".  Press OK to end this application.",
                     "Invalid File!");
    case 2:
        if (!ask(s, subject + " key file is invalid.  Do you want to rebuild the key?", "Invalid Key", 1))
            halt("Invalid Key!");
        return 2;
    case 3:
        return fatal("Key Rebuild Error",
                     "Error: (" + error + ") repairing key for " + subject + ".  Press OK to end this application.",
                     "Error Rebuilding Key!");
    case 4:
        return fatal("File Creation Error",
                     "Error: (" + error + ") creating " + subject + ".  Press OK to end this application.",
                     "File Creation Error!");
    case 5:
        return fatal("File Creation Error",
                     "Error: (" + error + ") opening created file:" + subject + ".  Press OK to end this application.",
                     "File Creation Error!");
    case 30:
        return message(s, "File (" + subject + ") could not be opened.  Error: " + error + ".", "File Access Error",
                       Icon::Exclamation);
    case 35:
        return message(s,
                       "Error: (" + error + ") attempting to access a record from the " + subject +
                           " file.  Returning to previous window.",
                       "Record Retrieval Error", Icon::Exclamation);
    case 36:
        return message(s,
                       "Error: (" + error + ") attempting to open the current VIEW. Filter and Range Limits ignored.",
                       "View Open Error", Icon::Exclamation);
    default:
        throw std::logic_error("no file error message " + std::to_string(code));
    }
}

void FileErrorMessage(Session& s, std::string_view action)
{
    message(s, clipped(errorText(s)) + std::string(action), "", Icon::Exclamation);
}

void OpenFileWithRecovery(Session& s, RecoverableFile& file, std::optional<std::uint8_t> createIfMissing,
                          std::optional<std::uint8_t> mode)
{
    const std::string name = file.name();
    const std::uint8_t openMode = mode.value_or(SharedReadWrite);
    int code = note(s, name, file.open(openMode));
    if (code == err::FileLocked) {
        file.recoverLock();
        code = note(s, name, file.open(openMode));
    }
    switch (code) {
    case err::None:
    case err::FileAlreadyOpen:
        return;
    case err::FileNotFound:
        if (!createIfMissing)
            break;
        if (*createIfMissing != 1)
            FileErrorMessage(s, 4, name);
        if (note(s, name, file.create()))
            FileErrorMessage(s, 4, name);
        if (note(s, name, file.open(openMode)))
            FileErrorMessage(s, 5, name);
        return;
    case err::InvalidKey:
        FileErrorMessage(s, 2, name);
        if (note(s, name, file.buildKeys()))
            FileErrorMessage(s, 3, name);
        code = note(s, name, file.open(openMode));
        break;
    case err::InvalidRecordDeclaration:
        FileErrorMessage(s, 1, name);
        break;
    default:
        break;
    }
    if (code != err::None && code != err::FileAlreadyOpen) {
        FileErrorMessage(s, 30, name);
        halt("Disk Error");
    }
}

namespace detail {

static int withDriver(Session& s, Database& db, int code)
{
    if (code == err::FileSystemError) {
        auto& e = s.slot<FileErrorState>();
        e.driverCode = db.driverErrorCode();
        e.driverText = db.driverErrorText();
    }
    return code;
}

int openTable(Session& s, const Schema& schema)
{
    Database* db = s.database();
    if (!db)
        return err::FileNotFound;
    auto& open = s.slot<OpenFiles>().names;
    if (open.count(schema.table))
        return err::FileAlreadyOpen;
    int code = withDriver(s, *db, db->ensureTable(schema));
    if (code == 0)
        open.insert(schema.table);
    return code;
}

int ensureTable(Session& s, const Schema& schema)
{
    Database* db = s.database();
    return db ? withDriver(s, *db, db->ensureTable(schema)) : err::FileNotFound;
}

} // namespace detail

} // namespace tespr
