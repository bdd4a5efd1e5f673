// Helpers of the report tests: a scratch folder, whole-file reads and running the PDF tools.
#pragma once

#include <string>
#include <vector>

namespace tespr::report::test {

class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

std::vector<unsigned char> readBytes(const std::string& path);
// Runs a program with its arguments (no shell); its exit status and standard output.
struct Ran {
    int status = -1;
    std::string out;
};
Ran run(const std::vector<std::string>& argv);

} // namespace tespr::report::test
