// What the audits by employee and the overtime reports read of the posted lines: a walk by one of the
// detail file's date keys over a date range that moves only the fields these reports use, and a line's
// whole pay.
#pragma once

#include <functional>

#include "platform/data/Records.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "suite/tesdata/PRDETAIL.h"

namespace tespr::wcaudit {

// Calls `f` with each line whose `dateField` lies from `from` to `to` (either bound left out when it is
// nullopt), in the order of `key`; stops early when `f` answers false. The lines carry the fields of the
// audits by employee, and with `overtime` also the line date, ledger account and regular rate.
void walkAuditLines(Session& s, KeyRef<PRDETAIL> key, Date PRDETAIL::*dateField, std::optional<Date> from,
                    std::optional<Date> to, const std::function<bool(const PRDETAIL&)>& f, bool overtime = false);

// A line's whole pay: the posting keeps an hours line's pay in its three earnings (and piecework or tips
// in its amount), an other-pay or salary line's pay in its amount.
Decimal linePay(const PRDETAIL& line);

} // namespace tespr::wcaudit
