// The two postings POSTINGCONTROL runs inside its transaction. Each answers true when everything was
// written; otherwise `failure` says why for the clerk, and the caller rolls back.
#pragma once

#include <string>

#include "suite/posting/Posting.h"

namespace tespr {

bool postTaggedBatches(Session& s, PostingGlobals& g, std::string& failure);
bool postPrintedChecks(Session& s, PostingGlobals& g, std::string& failure);

} // namespace tespr
