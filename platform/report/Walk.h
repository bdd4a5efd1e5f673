// The primary file of a report from its record type: the walk in one key's order over the session's
// buffer, the count for the percentage, and the blank record an empty file stands for.
#pragma once

#include <string>

#include "platform/data/Records.h"
#include "platform/report/Frame.h"

namespace tespr::report {

template <class R>
PrimaryFile primaryFile(Session& s, KeyRef<R> key, std::function<int()> test = {})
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
        .blank = [&s] { clear(On<R>(s)); },
    };
}

} // namespace tespr::report
