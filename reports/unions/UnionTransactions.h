// What the union transaction window hands its form: the caption text of the check it was opened for.
#pragma once

#include <string>

#include "platform/session/Session.h"

namespace tespr {

struct UnionTransactionsData {
    // "Period Ending " and the chosen check's period end date, set before the form opens (40 characters).
    std::string PeriodEndingCaption;
};
inline UnionTransactionsData& unionTransactions(Session& s) { return s.slot<UnionTransactionsData>(); }

} // namespace tespr
