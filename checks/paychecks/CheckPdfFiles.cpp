// Where a print job's PDF files lie: the pass PDFs and the PDF of each check hold pay, names and account
// numbers, so they are written in a folder only the clerk's own account may enter, made owner-only, and
// removed once the run has used them.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <unordered_set>
#include <vector>

#include "checks/paychecks/Paychecks.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"

namespace tespr {

namespace fs = std::filesystem;

namespace {

// A folder of this user that no one else may enter: made 0700, or narrowed to it when found wider. A
// link or a folder of another owner in its place is refused.
bool privateFolder(const fs::path& folder)
{
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return false;
    if ((st.st_mode & 0777) != 0700 && ::chmod(folder.c_str(), 0700) != 0)
        return false;
    return true;
}

} // namespace

std::string checkPdfName(Session& s, std::string_view fileName)
{
    auto& m = checkModule(s);
    if (clip(m.APPDATAFOLDER).empty()) {
        // No folder of the clerk's: one of this session, so that two clerks' jobs never share a file.
        std::string pattern = (processTempFolder() / "checks-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            return {};
        m.APPDATAFOLDER = pattern;
    }
    const std::string root = clip(m.APPDATAFOLDER);
    const fs::path folder = toLocalPath(root + "\\Norvane", s.currentFolder);
    // The folder found private before is taken again when it is still that folder, still private.
    struct stat st {};
    const bool same = folder.native() == m.privateFolderSeen && ::lstat(folder.c_str(), &st) == 0 &&
                      S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 0777) == 0700 &&
                      std::uint64_t(st.st_dev) == m.privateFolderDevice && std::uint64_t(st.st_ino) == m.privateFolderInode;
    if (!same) {
        m.privateFolderSeen.clear();
        std::error_code ec;
        fs::create_directories(folder.parent_path(), ec);
        if (!privateFolder(folder) || ::lstat(folder.c_str(), &st) != 0)
            return {};
        m.privateFolderSeen = folder.native();
        m.privateFolderDevice = std::uint64_t(st.st_dev);
        m.privateFolderInode = std::uint64_t(st.st_ino);
    }
    return root + "\\Norvane\\" + std::string(fileName);
}

std::string checkPdfName(Session& s, std::string_view checkNumber, bool voucher)
{
    std::string number = clip(checkNumber);
    number.erase(0, std::min(number.find_first_not_of('0'), number.size()));
    for (char& c : number) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ':' ||
                          c == '-';
        if (!keep)
            c = '_';
    }
    return checkPdfName(s, std::string(voucher ? "Voucher #" : "Paycheck #") + number + ".pdf");
}

std::string checkJobTitle(Session& s)
{
    const auto& m = checkModule(s);
    std::string title = m.CHECKPASS == "Vouchers" ? "Vouchers" : "Checks";
    const Date day = m.CHECKDATE.dayNumber() != 0 ? m.CHECKDATE : s.clock().today();
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return title + " " + two(day.month()) + "-" + two(day.day()) + "-" + std::to_string(day.year());
}

void keepCheckPdf(Session& s, const std::string& localPath) { keepCheckPdfs(s, {localPath}); }

void keepCheckPdfs(Session& s, const std::vector<std::string>& localPaths)
{
    auto& files = checkModule(s).jobPdfs;
    // One look-up per file: a job of thousands of checks noted one by one was quadratic. Reserved first,
    // so that the views of the set stay on the list's own strings.
    files.reserve(files.size() + localPaths.size());
    std::unordered_set<std::string_view> known(files.begin(), files.end());
    for (const std::string& path : localPaths) {
        ::chmod(path.c_str(), 0600);
        if (known.insert(path).second)
            files.push_back(path);
    }
}

void sweepLeftCheckPdfs(Session& s)
{
    auto& m = checkModule(s);
    // A blank folder is made new for this session on first use: nothing can be left in it.
    const std::string root = clip(m.APPDATAFOLDER);
    if (root.empty())
        return;
    const fs::path folder = toLocalPath(root + "\\Norvane", s.currentFolder);
    struct stat st {};
    if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return;
    const std::unordered_set<std::string> own(m.jobPdfs.begin(), m.jobPdfs.end());
    std::vector<std::string> left;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool jobFile = (name.starts_with("Paycheck") || name.starts_with("Voucher")) && name.size() > 4 &&
                             equalNoCase(name.substr(name.size() - 4), ".pdf");
        std::error_code kind;
        if (jobFile && entry.is_regular_file(kind) && !entry.is_symlink(kind) && !own.contains(entry.path().string()))
            left.push_back(entry.path().string());
    }
    removeFiles(left);
}

void removeCheckPdfs(Session& s)
{
    auto& files = checkModule(s).jobPdfs;
    removeFiles(files);
    files.clear();
}

} // namespace tespr
