// TEMPORARY: a stand-in for the batch tag command another developer is building, so that the posting
// command links and runs until it lands. It only puts the highlighted batch among the tags (ascending);
// the owner rule is the posting's own, and the in-use mark and its warning come with the real command.
// This file goes when the real one is merged.
#include <algorithm>

#include "platform/data/Session.h"
#include "suite/posting/Posting.h"
#include "suite/tesdata/PRBATCH.h"
#include "time/batches/BatchWork.h"

namespace tespr {

void ToggleBatchTag(Session& s, const BatchWindowLink&)
{
    auto& tags = postingGlobals(s).TAGQUE;
    const std::uint32_t batch = s.buffer<PRBATCH>().BatchID;
    if (!std::binary_search(tags.begin(), tags.end(), batch))
        tags.insert(std::upper_bound(tags.begin(), tags.end(), batch), batch);
}

} // namespace tespr
