// The code fields the tax forms look up: a ledger account, a payables vendor and a payables batch, each
// with its lookup button (use + ":Lookup"). Leaving one with a code not on file opens its picker; a vendor
// or batch of 0 means none and is not looked up.
#pragma once

#include <string>

#include "platform/runtime/Str.h"
#include "platform/window/Form.h"
#include "platform/data/Records.h"

namespace tespr {

Control& accountLookup(FormWindow& w, const std::string& use, Str<12>& field);
Control& vendorLookup(FormWindow& w, const std::string& use, ULong& field, const std::string& picture);
// `picker` is the batch picker the form uses.
Control& batchLookup(FormWindow& w, const std::string& use, UShort& field, const std::string& picture,
                     Procedure picker);

} // namespace tespr
