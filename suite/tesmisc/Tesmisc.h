// The sibling miscellaneous library: the start and stop entries of the sibling libraries, the training
// videos, and the letter case remembered for text fields.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class ErrorClass;
class IniManager;
class Session;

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

} // namespace tespr
