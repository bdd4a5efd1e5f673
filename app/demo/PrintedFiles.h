// What the demo's printer wrote during a step: the files of the "Printed" folder that were not there when
// the step began, so that a step can say where its printout is.
#pragma once

#include <algorithm>
#include <filesystem>
#include <set>
#include <vector>

#include "app/demo/Demo.h"

namespace tespr {

class PrintedSince {
public:
    explicit PrintedSince(Session& s) : folder_(demoPrintedFolder(s)) { before_ = list(); }
    std::vector<std::filesystem::path> files() const
    {
        std::vector<std::filesystem::path> added;
        for (const auto& f : list())
            if (!before_.count(f))
                added.push_back(f);
        return added;
    }

private:
    std::set<std::filesystem::path> list() const
    {
        std::set<std::filesystem::path> out;
        std::error_code ec;
        for (const auto& f : std::filesystem::directory_iterator(folder_, ec))
            out.insert(f.path());
        return out;
    }
    std::filesystem::path folder_;
    std::set<std::filesystem::path> before_;
};

} // namespace tespr
