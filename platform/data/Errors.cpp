/*
 * Turns an error code of the file verbs into the text shown for it, by one switch over the
 * constants of Errors.h, and keeps no state.
 */
#include "platform/data/Errors.h"

namespace tespr::err {

std::string text(int code)
{
    switch (code) {
    case None: return "No Error";
    case FileNotFound: return "File Not Found";
    case AccessDenied: return "Access Denied";
    case InsufficientMemory: return "Insufficient Memory";
    case EntryNotFound: return "Entry Not Found";
    case FileLocked: return "File Is Already Locked";
    case RecordNotAvailable: return "Record Not Available";
    case RecordNotFound: return "Record Not Found";
    case InvalidDataFile: return "Invalid Data File";
    case FileNotOpen: return "File Not Open";
    case DuplicateKey: return "Creates Duplicate Key";
    case RecordHeld: return "Record Is Already Held";
    case InvalidKey: return "Invalid Key";
    case InvalidRecordDeclaration: return "Invalid Record Declaration";
    case FileAlreadyOpen: return "File Already Open";
    case RecordChanged: return "Record Changed By Another Station";
    case FileSystemError: return "File System Error";
    }
    // Reached by a code without a case, so 1 gives "Error 1". A constant added to Errors.h also
    // ends here until it gets its own case.
    return "Error " + std::to_string(code);
}

} // namespace tespr::err
