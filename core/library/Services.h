// Services any procedure calls when a data file misbehaves, and the small outside-effect helpers of the
// windows: downloading one file and opening a document with the desktop's program.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/session/Session.h"

namespace tespr {

// The error text of the session's last file error: the message and its code in brackets (the database's
// own message and code for a file system error), at most 150 characters.
std::string fileErrorMessageText(Session& s);

// The standard message boxes of file faults by code (1, 2, 3, 4, 5, 30, 35, 36). Codes 1, 3, 4, 5 and a
// No to code 2 end the session's call with a Halt after the box; code 2 answered Yes returns 2; the others
// return the button pressed.
int FileErrorMessage(Session& s, int code, std::string_view subject, std::string_view second = {});
inline int FileErrorMessageText(Session& s, int code, std::string_view subject)
{
    return FileErrorMessage(s, code, subject);
}
inline int FileErrorMessageText(Session& s, std::string_view subject, int code)
{
    return FileErrorMessage(s, code, subject);
}
inline int FileErrorMessagePlain(Session& s, int code) { return FileErrorMessage(s, code, {}); }

// The steps OpenFileWithRecovery takes on one data file. Each returns 0 or a runtime code (and may leave
// the database's own code and text in the session's FileErrorState for err::FileSystemError).
class RecoverableFile {
public:
    virtual ~RecoverableFile() = default;
    virtual std::string name() const = 0;
    virtual int open(std::uint8_t mode) = 0;
    // Clears a lock that a process which ended left on the file.
    virtual void recoverLock() = 0;
    virtual int create() = 0;
    virtual int buildKeys() = 0;
};

inline constexpr std::uint8_t SharedReadWrite = 0x42;

// Opens the file, clearing a stale lock, creating it when createIfMissing is 1 and rebuilding a damaged
// key after asking. Returns only with the file open: errorCode(s) is then 0, or err::FileAlreadyOpen.
// Every fault left ends the session's call with a Halt after its message.
void OpenFileWithRecovery(Session& s, RecoverableFile& file, std::optional<std::uint8_t> createIfMissing = {},
                          std::optional<std::uint8_t> mode = {});

// The files a session has open through OpenFileWithRecovery.
struct OpenFiles {
    std::set<std::string> names;
};

namespace detail {
int openTable(Session& s, const Schema& schema);
int ensureTable(Session& s, const Schema& schema);
} // namespace detail

// A dictionary file in the company's database. The database recovers the locks of dead sessions when
// it opens, so no lock is left to clear here; keys are indexes, rebuilt by recreating the missing ones.
template <class R>
class TableFile : public RecoverableFile {
public:
    explicit TableFile(Session& s) : s_(s) {}
    std::string name() const override { return schemaOf<R>().table; }
    int open(std::uint8_t) override { return detail::openTable(s_, schemaOf<R>()); }
    void recoverLock() override {}
    int create() override { return detail::ensureTable(s_, schemaOf<R>()); }
    int buildKeys() override { return detail::ensureTable(s_, schemaOf<R>()); }
    void close() { s_.slot<OpenFiles>().names.erase(name()); }

private:
    Session& s_;
};

// The text shown for a shell failure code; empty for a code without one.
std::string shellFailureText(int code);

// Opens a document, web address or program with the desktop's program; a failure is explained in a box.
void ShellOpenDocument(Session& s, std::string_view document);

} // namespace tespr
