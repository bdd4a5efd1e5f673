// The library's start-up inside the library core: which data files have managers, the network trace
// switch, and the values and queues procedures hand to each other through the library.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/library/Library.h"
#include "platform/runtime/Queue.h"
#include "platform/runtime/Str.h"

namespace tespr {

// The names of the data files whose managers TESPR:INIT wires to the current error manager.
const std::vector<std::string>& fileManagerNames();

// Whether a command line asks for the network trace ("/netnolog" wins over the others).
bool wantsNetTrace(std::string_view commandLine);

// The values and queues procedures hand to each other through the library: a one-character value the
// paycheck procedures read, a one-character code and a text that setup windows take from an account
// field, the batch numbers of the batch browse, and the import error list (ErrQue) of the import devices.
// Kept per session, so two users never see each other's; each load and unload leaves them blank and empty.
struct BatchNumberEntry {
    std::uint16_t QBATCHNO = 0;
};
struct ImportErrorEntry {
    std::uint16_t EQRECORD = 0;
    Str<50> EQDESCRIPTION;
};
// The texts start blank (a Str holds blanks as nothing).
struct LibraryValues {
    Str<1> PaycheckValue;
    Str<1> AccountCode;
    Str<20> AccountText;
    Queue<BatchNumberEntry> BatchQueue;
    Queue<ImportErrorEntry> ErrQue;
};
LibraryValues& libraryValues(Session& s);

} // namespace tespr
