// The boxes of the printed federal forms, written from the forms' layout (each field in the box the form
// gives it), and a reader of a PDF's words with their places (`pdftotext -bbox`), so that a test checks
// that every printed value stands inside its box.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/runtime/Paths.h"

extern char** environ;

namespace tespr::testing::forms {

// A box of a form page, in thousandths of an inch from the page's top-left corner.
struct Box {
    int x = 0, y = 0, width = 0, height = 0;
    bool holds(double left, double top, double right, double bottom) const
    {
        return left >= x - 5 && right <= x + width + 5 && top >= y - 5 && bottom <= y + height + 5;
    }
};

// One word of a page as pdftotext reads it back, in thousandths of an inch.
struct Word {
    int page = 0;   // from 1
    double left, top, right, bottom;
    std::string text;
};

inline std::string runToolOutput(std::vector<std::string> args)
{
    const auto outFile = uniqueTempFile("tool", ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
    }
    posix_spawn_file_actions_destroy(&actions);
    std::ifstream in(outFile);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(outFile);
    return text.str();
}

inline std::vector<Word> pdfWords(const std::string& pdf)
{
    const std::string xml = runToolOutput({"pdftotext", "-bbox", "-q", pdf, "-"});
    std::vector<Word> out;
    static const std::regex item(
        R"re(<page |<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    int page = 0;
    auto unescape = [](std::string t) {
        for (auto [from, to] : {std::pair{"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}})
            for (auto at = t.find(from); at != std::string::npos; at = t.find(from, at + 1))
                t.replace(at, std::string(from).size(), to);
        return t;
    };
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), item); it != std::sregex_iterator(); ++it) {
        if ((*it)[1].matched == false) {
            ++page;
            continue;
        }
        auto at = [&](int n) { return std::stod((*it)[n]) * 1000 / 72; };
        out.push_back({page, at(1), at(2), at(3), at(4), unescape((*it)[5])});
    }
    return out;
}

inline int pdfPageCount(const std::string& pdf)
{
    const std::string xml = runToolOutput({"pdftotext", "-bbox", "-q", pdf, "-"});
    int pages = 0;
    for (auto at = xml.find("<page "); at != std::string::npos; at = xml.find("<page ", at + 1))
        ++pages;
    return pages;
}

// The boxes of Form 941 (Rev. April 2020), its Schedule B and its voucher, by the field printed in each.
// The form is drawn from a quarter inch in from the paper's top and left edges.
inline const std::map<std::string, Box>& form941Boxes(const std::string& band)
{
    constexpr int L = 250, T = 250;   // the form's corner
    auto at = [](int x, int y, int w, int h) { return Box{L + x, T + y, w, h}; };
    static const std::map<std::string, std::map<std::string, Box>> pages = [&] {
        std::map<std::string, std::map<std::string, Box>> p;
        auto& p1 = p["PAGE1"];
        for (int i = 0; i < 9; ++i)
            p1["?TAXID" + std::to_string(i + 1)] = at(2400 + i * 230 + (i >= 2 ? 120 : 0), 560, 220, 260);
        p1["?MODCOMPANYNAME"] = at(2400, 900, 3000, 260);
        p1["?MODTRADENAME"] = at(2400, 1200, 3000, 260);
        p1["?MODADDRESS"] = at(2400, 1500, 2000, 260);
        p1["?MODADDRESS2"] = at(4450, 1500, 950, 260);
        p1["?MODCITY"] = at(2400, 1900, 1800, 260);
        p1["?MODSTATE"] = at(4250, 1900, 350, 260);
        p1["?MODZIP"] = at(4650, 1900, 750, 260);
        for (int q = 0; q < 4; ++q)
            p1["?Q" + std::to_string(q + 1) + "CHECK"] = at(5750, 980 + q * 250, 200, 200);
        // Line 1 to 4 in the right-hand column, then line 5's two columns, then 5e to 11c.
        int y = 2750;
        p1["?MOD941_1"] = at(6300, y, 1700, 260);
        p1["?MOD941_2"] = at(6300, y += 300, 1700, 260);
        p1["?MOD941_3"] = at(6300, y += 300, 1700, 260);
        p1["?MOD941_4"] = at(6300, y += 300, 220, 220);
        y += 300;
        for (const char* line : {"5A", "5AI", "5AII", "5B", "5C", "5D"}) {
            y += 300;
            p1[std::string("?MOD941_") + line + "1"] = at(2900, y, 1400, 260);
            p1[std::string("?MOD941_") + line + "2"] = at(4900, y, 1300, 260);
        }
        for (const char* line : {"5E", "5F", "6", "7", "8", "9", "10", "11A", "11B", "11C"})
            p1[std::string("?MOD941_") + line] = at(6300, y += 300, 1700, 260);

        auto& p2 = p["PAGE2"];
        p2["?MODCOMPANYNAME"] = at(0, 200, 4500, 260);
        p2["?MODEMPLOYERID"] = at(4800, 200, 3200, 260);
        y = 700 - 300;
        for (const char* line : {"11D", "12", "13A", "13B", "13C", "13D", "13E", "13F", "13G", "14"})
            p2[std::string("?MOD941_") + line] = at(6300, y += 300, 1700, 260);
        y += 300;
        p2["?MOD941_15"] = at(3300, y, 1500, 260);
        p2["?MOD941_15APPLY"] = at(5000, y + 20, 200, 200);
        p2["?MOD941_15REFUND"] = at(6600, y + 20, 200, 200);
        p2["?LESSTHAN2500"] = at(900, 4400, 200, 200);
        p2["?MONTHLY"] = at(900, 5000, 200, 200);
        p2["?SEMIWEEKLY"] = at(900, 6700, 200, 200);
        const char* months[] = {"?MOD941_16_1", "?MOD941_16_2", "?MOD941_16_3", "?MOD941_16T"};
        for (int m = 0; m < 4; ++m)
            p2[months[m]] = at(3300, 5400 + m * 300, 1500, 260);

        auto& p3 = p["PAGE3"];
        p3["?MODCOMPANYNAME"] = at(0, 200, 4500, 260);
        p3["?MODEMPLOYERID"] = at(4800, 200, 3200, 260);
        p3["?MODNOMORERETURNS"] = at(6300, 1000, 220, 220);
        p3["?MODFINALWAGEDATE"] = at(2800, 1300, 1200, 260);
        p3["?MODSEASONALEMPLOYER"] = at(6300, 1600, 220, 220);
        y = 1900;
        for (int line = 19; line <= 25; ++line, y += 300)
            p3["?MOD941_" + std::to_string(line)] = at(6300, y, 1700, 260);
        p3["?THIRDPARTYYES"] = at(300, 4700, 200, 200);
        p3["?DESIGNEENAME"] = at(3300, 4700, 3000, 260);
        p3["?DESIGNEEPHONE"] = at(6400, 4700, 1600, 260);
        for (int i = 0; i < 5; ++i)
            p3["?DP" + std::to_string(i + 1)] = at(6400 + i * 320, 5000, 300, 260);
        p3["?DESIGNEENO"] = at(300, 5400, 200, 200);
        p3["?PRINTEDNAMETITLE"] = at(5600, 6350, 2400, 260);
        p3["?SIGNERTITLE"] = at(5600, 6650, 2400, 260);
        p3["?DATESIGNED"] = at(600, 7000, 1200, 260);
        p3["?SIGNERPHONE"] = at(5600, 7000, 2400, 260);

        auto& b = p["SCHEDULEB"];
        for (int i = 0; i < 9; ++i)
            b["?TAXID" + std::to_string(i + 1)] = at(2400 + i * 230 + (i >= 2 ? 120 : 0), 560, 220, 260);
        b["?MODCOMPANYNAME"] = at(2400, 900, 3000, 260);
        for (int i = 0; i < 4; ++i)
            b["?YEAR" + std::to_string(i + 1)] = at(2400 + i * 230, 1200, 220, 260);
        for (int q = 0; q < 4; ++q)
            b["?Q" + std::to_string(q + 1) + "CHECK"] = at(5750, 980 + q * 250, 200, 200);
        const char* letters = "ABC";
        for (int m = 0; m < 3; ++m) {
            const int top = 2200 + m * 2400;
            for (int d = 1; d <= 31; ++d)
                b[std::string("?") + letters[m] + std::to_string(d)] =
                    at(700 + (d - 1) / 8 * 1800 + 250, top + (d - 1) % 8 * 240, 1450, 220);
            b[std::string("?MOD") + letters[m] + "TOTAL"] = at(5950, top + 8 * 240, 1450, 220);
        }
        b["?MODABCTOTAL"] = at(5950, 9500, 1450, 260);

        p["VOUCHER"]["?MODYEAR"] = at(7100, 6250, 900, 300);
        return p;
    }();
    return pages.at(band);
}

} // namespace tespr::testing::forms
