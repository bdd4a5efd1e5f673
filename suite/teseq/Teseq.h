// Start and stop entries of the TESEQ library.
#pragma once

namespace tespr {

class ErrorClass;
class IniManager;

class Session;

// The equipment library's pickers, opened with GLOBALREQUEST 4; GLOBALRESPONSE 1 with the row left in the
// file's buffer, or 2 with the buffer as it was. The categories are those of the equipment in EQUIPFIELD.
void BROWSEEQHEADER(Session& s);
void BROWSEEQCOST(Session& s);

void TESEQ_INIT(ErrorClass* errors, IniManager* ini);
void TESEQ_KILL();

} // namespace tespr
