// The suite's training videos: a window's training button asks for the video of its topic.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tespr {

class Session;

// The topics asked for in this session, in order (what a test or a host's player reads).
struct TrainingRequests {
    std::vector<std::string> topics;
    // Where the videos are: a web address or folder the topic is appended to; blank = no player.
    std::string location;
};

// Plays the training video of a topic: opens location + topic through the session's shell when a
// location is set; the request is always recorded.
void PLAYTRAINING(Session& s, std::string_view topic);

} // namespace tespr
