// Other clerks' live sessions holding batches' in-use marks, as their windows take them beside PRB:INUSE. A
// mark typed into a row with no live session behind it is one whose session died, and goes at the next look.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/session/testing/TestCompany.h"
#include "time/batches/BatchMarks.h"

namespace tespr {

struct LiveMarks {
    std::vector<std::unique_ptr<TestCompany>> sessions;

    void hold(const std::filesystem::path& company, std::uint16_t batch, const std::string& user)
    {
        auto clerk = std::make_unique<TestCompany>(company, false);
        clerk->session().USERID = user;
        holdBatchMark(clerk->session(), batch, true);
        sessions.push_back(std::move(clerk));
    }
};

} // namespace tespr
