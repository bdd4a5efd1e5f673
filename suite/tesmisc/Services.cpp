#include "suite/tesmisc/Tesmisc.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/data/File.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Control.h"
#include "suite/tesdata/IMAGES.h"
#include "suite/tesdata/PREMP.h"

namespace tespr {

namespace fs = std::filesystem;

DataArguments& dataArguments(Session& s) { return s.slot<DataArguments>(); }
MiscRequests& miscRequests(Session& s) { return s.slot<MiscRequests>(); }
SuiteSettings& suiteSettings(Session& s) { return s.slot<SuiteSettings>(); }

namespace {

std::string digitsOf(std::string_view text)
{
    std::string d;
    for (char c : text)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

fs::path storeFolder(Session& s, unsigned long recordId)
{
    const fs::path company = s.DATAPATH.empty() ? s.currentFolder : fs::path(s.DATAPATH);
    return company / "Attachments" / std::to_string(recordId);
}

std::optional<std::chrono::system_clock::time_point> fileStamp(Session& s, std::string_view path)
{
    std::error_code ec;
    fs::path p{std::string(path)};
    if (p.is_relative())
        p = s.currentFolder / p;
    const auto t = fs::last_write_time(p, ec);
    if (ec)
        return std::nullopt;
    // The file clock's epoch differs from the system clock's; both move together.
    return std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        t - fs::file_time_type::clock::now() + std::chrono::system_clock::now());
}

} // namespace

std::string EDITZIPCODE(std::string_view zip)
{
    const std::string d = digitsOf(zip);
    if (d.size() == 9 && clip(zip).size() <= 10)
        return d.substr(0, 5) + "-" + d.substr(5);
    return std::string(zip);
}

std::string EDITPHONENUM(std::string_view phone)
{
    const std::string d = digitsOf(phone);
    if (d.size() == 10)
        return "(" + d.substr(0, 3) + ") " + d.substr(3, 3) + "-" + d.substr(6);
    if (d.size() == 7)
        return d.substr(0, 3) + "-" + d.substr(3);
    return std::string(phone);
}

void DISPLAYMAP(Session& s)
{
    const auto& PRE = s.buffer<PREMP>();
    std::string address = clip(PRE.Address1.view());
    for (std::string_view part : {PRE.Address2.view(), PRE.City.view()})
        if (!clip(part).empty())
            address += ", " + clip(part);
    address += " " + clip(PRE.State.view()) + " " + clip(PRE.Zip.view());
    miscRequests(s).asked.push_back("DISPLAYMAP " + dataArguments(s).JOBFIELD + " " + address);
}

void SENDEMAILMESSAGE(Session& s)
{
    const std::string text = s.REPORTFILTER;
    miscRequests(s).asked.push_back("SENDEMAILMESSAGE " + text);
    const auto open = text.rfind('<'), close = text.rfind('>');
    if (hasControlCharacters(text) || open == std::string::npos || close == std::string::npos || close < open)
        return;
    s.shell().open("mailto:" + text.substr(open + 1, close - open - 1));
}

void BROWSEENVELOPE(Session& s) { miscRequests(s).asked.push_back("BROWSEENVELOPE " + s.REPORTFILTER); }

void LIMITPRINTNOTES(Session& s)
{
    miscRequests(s).asked.push_back("LIMITPRINTNOTES " + dataArguments(s).JOBFIELD + " " + s.REPORTFILTER);
}

namespace {

// The file a row names as the store may take it in: a clerk's path (inside the company folder, none of its
// private files) or a file this process wrote in its own temporary folder; empty for any other. Whoever
// filled the row, a typed name never brings the company's key or a file outside into the store.
fs::path storableFile(Session& s, std::string_view fileName)
{
    const ClerkPath where = resolveClerkPath(s, clip(fileName), {processTempFolder()});
    return where ? where.path : fs::path();
}

// Copies the file a written row names into the store under the row's record id; moves it there when it is
// one of `moved`. A file no clerk's path may reach is not taken in.
bool storeRowFile(Session& s, unsigned long recordId, std::string_view fileName,
                  const std::set<fs::path>& moved)
{
    if (recordId == 0 || clip(fileName).empty())
        return false;
    // A file of `moved` is the caller's own, written by it to be taken in; any other is confined.
    // A row keeps a relative name against the company folder, wherever the session stands now.
    const fs::path named = storedPath(s, fileName);
    const bool own = moved.count(named) > 0;
    const fs::path from = own ? named : storableFile(s, named.string());
    if (from.empty())
        return false;
    const fs::path folder = storeFolder(s, recordId);
    std::error_code ec;
    // A row's folder is new as a rule: made for its owner alone at once; one already there (or the store
    // itself still to make) is made and set so the longer way.
    if (::mkdir(folder.c_str(), S_IRWXU) != 0) {
        fs::create_directories(folder, ec);
        if (ec)
            return false;
        fs::permissions(folder, fs::perms::owner_all, ec);
    }
    const fs::path to = folder / named.filename();
    bool stored = false;
    if (own) {
        fs::rename(from, to, ec);
        stored = !ec;
    }
    if (!stored && !fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec))
        return false;
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
    return true;
}

// "first:last" of a batch's closing row.
std::optional<std::pair<unsigned long, unsigned long>> batchRange(std::string_view text)
{
    const std::string t = clip(text);
    const auto colon = t.find(':');
    if (colon == std::string::npos)
        return std::nullopt;
    const auto first = wholeNumber(t.substr(0, colon)), last = wholeNumber(t.substr(colon + 1));
    if (!first || !last || *first <= 0 || *last < *first)
        return std::nullopt;
    return std::pair{static_cast<unsigned long>(*first), static_cast<unsigned long>(*last)};
}

} // namespace

bool STOREIMAGEFILE(Session& s, const std::set<fs::path>& moved)
{
    const auto& IMG = s.buffer<IMAGES>();
    if (IMG.RECORDID == 0)
        return false;
    if (!clip(IMG.FILENAME.view()).empty())
        return storeRowFile(s, IMG.RECORDID, IMG.FILENAME.view(), moved);
    // A batch's closing row: every row of its range takes in the file it names.
    const auto range = batchRange(IMG.RANGEID.view());
    if (!range)
        return false;
    bool all = true;
    Alias<IMAGES> row(s);
    for (unsigned long id = range->first; id <= range->second; ++id) {
        row.RECORDID = static_cast<ULong>(id);
        if (get(row, IMG::KEYRECORDID) != err::None)
            continue;   // not a row of the batch any more
        all = storeRowFile(s, id, row.FILENAME.view(), moved) && all;
    }
    return all;
}

bool REMOVEIMAGEFILE(Session& s)
{
    const auto& IMG = s.buffer<IMAGES>();
    if (IMG.RECORDID == 0)
        return false;
    std::error_code ec;
    return fs::remove_all(storeFolder(s, IMG.RECORDID), ec) > 0;
}

std::string EXTRACTIMAGEFILE(Session& s)
{
    auto& IMG = s.buffer<IMAGES>();
    s.PDFFILENAME.clear();
    const std::string stored = IMG.RECORDID == 0 ? std::string() : storedImageFile(s, IMG.RECORDID);
    if (stored.empty())
        return {};
    // A fresh name each time: two sessions showing the same picture never share (or remove) a copy. In the
    // process's private folder, which goes with the process however it ends: a copy of a pay document never
    // stays in the shared temporary folder after a killed run.
    const std::string ext = fs::path(stored).extension().string();
    std::string name;
    try {
        name = uniqueTempFile("tespr-image-", ext).string();
    } catch (const std::system_error&) {
        return {};
    }
    std::error_code ec;
    if (!fs::copy_file(stored, name, fs::copy_options::overwrite_existing, ec)) {
        fs::remove(name, ec);
        return {};
    }
    fs::permissions(name, fs::perms::owner_read | fs::perms::owner_write, ec);
    s.PDFFILENAME = name;
    return name;
}

std::string storedImageFile(Session& s, unsigned long recordId)
{
    std::error_code ec;
    for (auto& e : fs::directory_iterator(storeFolder(s, recordId), ec))
        return e.path().string();
    return {};
}

Date GETFILEDATE(Session& s, std::string_view path)
{
    const auto t = fileStamp(s, path);
    if (!t)
        return Date();
    return Date::fromSysDays(std::chrono::floor<std::chrono::days>(*t));
}

Time GETFILETIME(Session& s, std::string_view path)
{
    const auto t = fileStamp(s, path);
    if (!t)
        return Time();
    const std::chrono::hh_mm_ss hms(std::chrono::duration_cast<std::chrono::milliseconds>(
        *t - std::chrono::floor<std::chrono::days>(*t)));
    return Time::fromHms(static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                         static_cast<int>(hms.seconds().count()), static_cast<int>(hms.subseconds().count() / 10));
}

} // namespace tespr
