// A report's run in a benchmark with nobody at the screen: a UI that answers every note with its first
// button and shows nothing, a printer that only counts the pages it is sent, and the company's size.
#pragma once

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"

namespace tespr::bench {

// Answers the notes; shows nothing.
struct QuietUi : ScriptUi {
    int message(const MessageBox&) override { return 1; }
    void progress(const ProgressView&) override {}
    void progress(const std::string&, int) override {}
};

struct CountingPrinter : report::Printer {
    long pages = 0;
    bool print(const std::vector<std::string>& files, const report::PrintJob&) override
    {
        pages += long(files.size());
        return true;
    }
};

// The session as the benchmarks run it: clerk JQ with the executive right, nobody at the screen, the pages
// sent to `printer` (none: the session's own).
inline void quietSession(Session& s, ScriptUi& ui, std::shared_ptr<report::Printer> printer = nullptr)
{
    s.setUi(ui);
    s.USERID = "JQ";
    userRights(s).EXECPR = 1;
    if (printer)
        report::setPrinter(s, std::move(printer));
}

// `full` employees, `smoke` under TESPR_BENCH_SMOKE.
inline int sized(int full, int smoke = 20) { return std::getenv("TESPR_BENCH_SMOKE") ? smoke : full; }

// As sized(), TESPR_BENCH_EMPLOYEES setting another size (for a profile of a smaller company).
inline int employeesWanted(int full, int smoke)
{
    if (const char* n = std::getenv("TESPR_BENCH_EMPLOYEES"))
        return std::max(1, std::atoi(n));
    return sized(full, smoke);
}

} // namespace tespr::bench
