// A sample company for window tests: states with a work code each, the code file, a state browse and
// form, and the code browse (a picker that edits its rows in place).
#pragma once

#include <memory>

#include "platform/runtime/Clock.h"
#include "platform/session/Session.h"
#include "platform/window/ScriptUi.h"
#include "tests/platform/window/MemoryTable.h"

namespace tespr::test {

struct TSTATE {
    RowId RecordID = 0;
    Str<2> StateID{};
    Str<20> StateName{};
    Str<8> WCID{};
    friend bool operator==(const TSTATE&, const TSTATE&) = default;
};

struct TCODE {
    RowId RecordID = 0;
    Str<8> WCID{};
    Str<30> Description{};
    friend bool operator==(const TCODE&, const TCODE&) = default;
};

struct SampleData {
    TSTATE ST;
    TCODE WC;
    MemoryTable<TSTATE> states{ST, [](const TSTATE& r) { return r.StateID.str(); }};
    MemoryTable<TCODE> codes{WC, [](const TCODE& r) { return r.WCID.str(); }};
};

void BrowseStates(Session& s);
void UpdateState(Session& s);
void BrowseCodes(Session& s);

// A session on a fixed clock, driven by a ScriptUi, with the sample files.
struct SampleCompany {
    SampleCompany();
    ~SampleCompany();
    std::filesystem::path folder;       // the company folder, removed afterwards
    Session s;
    std::shared_ptr<FixedClock> clock = std::make_shared<FixedClock>(Date::fromYmd(2026, 3, 2));
    ScriptUi ui;
    SampleData& data;
    int run(void (*procedure)(Session&), int request = 0);
};

} // namespace tespr::test
