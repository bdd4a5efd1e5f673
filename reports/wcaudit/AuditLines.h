// What the audits by employee and the overtime reports read of the posted lines: a walk by one of the
// detail file's date keys over a date range that moves only the fields these reports use.
#pragma once

#include <functional>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRDETAIL.h"

namespace tespr::wcaudit {

// Calls `f` with each line whose `dateField` lies from `from` to `to` (either bound left out when it is
// nullopt), in the order of `key`; stops early when `f` answers false. The lines carry the fields of the
// audits by employee (the WC code and state among them), with `overtime` also the line date, ledger
// account and regular rate, and the `extra` columns a family judges its lines by.
void walkAuditLines(Session& s, KeyRef<PRDETAIL> key, Date PRDETAIL::*dateField, std::optional<Date> from,
                    std::optional<Date> to, const std::function<bool(const PRDETAIL&)>& f, bool overtime = false,
                    const std::vector<int>& extra = {});

} // namespace tespr::wcaudit
