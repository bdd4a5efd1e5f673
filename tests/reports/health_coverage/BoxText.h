// Reads a PDF's words with their positions (pdftotext -bbox) and answers the text that lies in a box of a
// page, in thousandths of an inch from the page's top left, so that a test can tell that a printed value
// sits inside the box the form gives it.
#pragma once

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace tespr::boxtext {

struct Word {
    int page = 0;                   // from 1
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::string text;
};

inline std::string unescape(std::string s)
{
    const std::pair<const char*, const char*> entities[] = {{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"},
                                                            {"&quot;", "\""}, {"&apos;", "'"}};
    for (auto [from, to] : entities)
        for (std::size_t at; (at = s.find(from)) != std::string::npos;)
            s.replace(at, std::string(from).size(), to);
    return s;
}

inline std::vector<Word> pdfWords(const std::filesystem::path& pdf)
{
    const std::filesystem::path html = pdf.string() + ".html";
    std::vector<std::string> args{"pdftotext", "-bbox", pdf.string(), html.string()};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawnp(&pid, "pdftotext", nullptr, nullptr, argv.data(), environ) != 0)
        throw std::runtime_error("cannot start pdftotext");
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("pdftotext failed on " + pdf.string());
    std::ifstream in(html);
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    // Points (1/72 inch) to thousandths of an inch.
    const double k = 1000.0 / 72.0;
    std::vector<Word> words;
    int page = 0;
    const std::regex token(R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (std::sregex_iterator it(text.begin(), text.end(), token), end; it != end; ++it) {
        const auto& m = *it;
        if (m.str(0) == "<page ") {
            ++page;
            continue;
        }
        words.push_back({page, std::stod(m.str(1)) * k, std::stod(m.str(2)) * k, std::stod(m.str(3)) * k,
                         std::stod(m.str(4)) * k, unescape(m.str(5))});
    }
    return words;
}

// The words whose every corner lies in the box, joined by blanks in reading order.
inline std::string textIn(const std::vector<Word>& words, int page, int x, int y, int width, int height)
{
    std::string out;
    for (const auto& w : words)
        if (w.page == page && w.x0 >= x && w.x1 <= x + width && w.y0 >= y && w.y1 <= y + height)
            out += (out.empty() ? "" : " ") + w.text;
    return out;
}

} // namespace tespr::boxtext
