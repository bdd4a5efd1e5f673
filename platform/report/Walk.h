// The primary file of a report from its record type: the walk in one key's order over the session's
// buffer, the count for the percentage, and, for a report whose work reads its details through the
// primary record, one run on a blank record when the file is empty (made in memory, never written).
#pragma once

#include <string>

#include "platform/data/Records.h"
#include "platform/report/Frame.h"

namespace tespr::report {

template <class R>
PrimaryFile primaryFile(Session& s, KeyRef<R> key, std::function<int()> test = {}, bool runOnceWhenEmpty = false)
{
    bool started = false;
    return PrimaryFile{
        .name = schemaOf<R>().table,
        .count = [&s] { return static_cast<long long>(records<R>(s)); },
        .next = [&s, key, started]() mutable {
            if (!started) {
                started = true;
                set(s, key);
            }
            return next<R>(s);
        },
        .test = std::move(test),
        .blank = runOnceWhenEmpty ? std::function<void()>([&s] { clear(On<R>(s)); }) : std::function<void()>(),
    };
}

} // namespace tespr::report
