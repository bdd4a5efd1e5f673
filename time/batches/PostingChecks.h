// The checks the posting command makes before it hands the tagged batches to the posting service.
#pragma once

#include <cstdint>
#include <string>

namespace tespr {

class Session;

// Sets postingGlobals(s).BADTYPE: '!' when a tagged batch holds a void that reaches back into a closed
// fiscal period (its earlier posting or payment), blank otherwise.
void CheckVoidPeriods(Session& s);

// A payables invoice batch in use: its number and the initials of the clerk entering invoices in it.
struct BusyAPBatch {
    std::uint32_t batch = 0;
    std::string user;
};
// Tells the clerk that the posting waits for exclusive access to that payables batch.
void ShowAPBatchInUse(Session& s, const BusyAPBatch& busy);

} // namespace tespr
