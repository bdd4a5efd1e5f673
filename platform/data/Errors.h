// The runtime's error codes of file verbs and their texts, as procedures test and show them.
#pragma once

#include <string>

namespace tespr::err {

inline constexpr int None = 0;
inline constexpr int FileNotFound = 2;
inline constexpr int AccessDenied = 5;
inline constexpr int InsufficientMemory = 8;
inline constexpr int EntryNotFound = 30;
inline constexpr int FileLocked = 32;
inline constexpr int RecordNotAvailable = 33;
inline constexpr int RecordNotFound = 35;
inline constexpr int InvalidDataFile = 36;
inline constexpr int FileNotOpen = 37;
inline constexpr int DuplicateKey = 40;
inline constexpr int RecordHeld = 43;
inline constexpr int InvalidKey = 46;
inline constexpr int InvalidRecordDeclaration = 47;
inline constexpr int FileAlreadyOpen = 52;
// A put of a row another session changed since this one read it.
inline constexpr int RecordChanged = 89;
inline constexpr int FileSystemError = 90;

// "Record Not Found", "Creates Duplicate Key", ...; "Error <n>" for a code without a text.
std::string text(int code);

} // namespace tespr::err
