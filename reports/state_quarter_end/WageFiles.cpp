// The state wage files' common run: the error list, the delivery of the file and the rules every layout
// keeps (the quarter reported, executives).
#include "reports/state_quarter_end/WageFiles.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Cp1252.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace fs = std::filesystem;

void WageFileErrorList::add(std::string_view ssnOrEin, std::string_view field, std::string_view value,
                            std::string_view code, std::size_t recordsWritten, std::string_view description)
{
    EFileError e;
    e.ERRNUM = static_cast<std::uint32_t>(entries_.size() + 1);
    e.ERRORSSN = ssnOrEin;
    e.REFERENCE = field;
    e.USERENTRY = "[" + std::string(value) + "]";
    e.ERRORDESCRIPTION = description;
    e.ERRRECORDNUMBER = static_cast<std::uint32_t>(recordsWritten);
    e.RECORDINDICATORCODE = code;
    entries_.push_back(std::move(e));
}

WageFile::WageFile(Session& s, const WageFileRequest& request, WageFileErrorList& errors, Layout layout)
    : s_(s), request_(request), errors_(errors), layout_(layout)
{
}

void WageFile::add(std::string_view record, const std::vector<UnfoldedField>& unfolded, std::string_view ssnOrEin)
{
    // A record of printable ASCII, as the layouts' own records are, is its own Windows-1252 text.
    const bool plain = std::all_of(record.begin(), record.end(), [](char c) { return c >= 0x20 && c < 0x7F; });
    if ((plain ? record.size() : utf8Length(record)) != layout_.recordLength)
        throw std::logic_error("a wage file record of " + std::to_string(utf8Length(record)) + " characters, not " +
                               std::to_string(layout_.recordLength));
    // The record's code: "RS" in the two-letter layouts, "S" where the code is one letter before digits.
    const std::string_view code =
        record.substr(0, record.size() > 1 && record[1] >= 'A' && record[1] <= 'Z' ? 2 : 1);
    for (const UnfoldedField& f : unfolded)
        errors_.add(ssnOrEin, unfoldedPlace(f), f.value, code, records_.size(), unfoldedDescription(f));
    records_.push_back(plain ? std::string(record) : toWindows1252(recordText(record)));
}

namespace wagefiles {

// The file a request writes, whole: the one the clerk gave, else the definition's, a relative one inside
// the company folder.
std::string targetFile(Session& s, const WageFileRequest& request)
{
    if (!clip(request.file).empty())
        return clip(request.file);
    const std::string kept = clip(request.definition.Filename.view());
    return kept.empty() ? kept : storedPath(s, kept).string();
}

// The work file, removed however the run ends: it holds every employee's SSN and wages.
struct WorkFile {
    fs::path path = uniqueTempFile("wagefile", ".txt");
    ~WorkFile()
    {
        std::error_code ec;
        fs::remove(path, ec);
    }
};

// The faults shown in the error list window, then the clerk's choice: true to go on.
bool clerkGoesOn(Session& s, const WageFileRequest& request, const WageFileErrorList& errors, std::size_t records)
{
    message(s, "File Export found " + std::to_string(errors.size()) + " Error(s).", "NOTE...");
    auto& shown = s.slot<EFileErrorListing>();
    shown.errors = errors.entries();
    shown.generatedFrom = targetFile(s, request);
    shown.recordsTested = static_cast<std::uint32_t>(records);
    // The list's report prints for the definition REPORTFILTER names.
    const std::string filter = s.REPORTFILTER;
    s.REPORTFILTER = std::to_string(request.definition.LimitID);
    if (procedureExists(s, "BROWSEW2ERRORS@F"))
        callProcedure(s, "BROWSEW2ERRORS@F");
    s.REPORTFILTER = filter;
    if (message(s, "Do you wish to continue File Export at this time?", "Question", Icon::Question, "&Yes|&No") == 1)
        return true;
    message(s, "Export Process was halted due to errors.  Please make the necessary corrections before reporting "
               "again.",
            "NOTE...");
    return false;
}

} // namespace wagefiles

WageFileOutcome WageFile::deliver()
{
    using namespace wagefiles;
    WorkFile work;
    if (const int failed = writeTextFile(work.path, records_)) {
        message(s_, std::string(std::strerror(failed)) + " Creating File", "", Icon::Exclamation);
        return WageFileOutcome::NotWritten;
    }
    if (!errors_.empty() && !clerkGoesOn(s_, request_, errors_, records_.size()))
        return WageFileOutcome::Halted;

    const std::string named = targetFile(s_, request_);
    const ClerkPath target = resolveClerkPath(s_, named);
    if (!target) {
        message(s_, target.refusal, "File Not Allowed", Icon::Exclamation);
        return WageFileOutcome::NotWritten;
    }
    if (!mayReplaceFile(s_, target.path))
        return WageFileOutcome::NotWritten;
    std::error_code ec;
    if (fs::exists(target.path, ec) &&
        message(s_, "The file " + named + " already exists.|Do you want to replace it?", "Replace File?",
                Icon::Question, "&Yes|&No", 2) != 1)
        return WageFileOutcome::NotWritten;
    // The copy is written whole beside the target and renamed over it: a failed copy leaves what was there.
    if (const int failed = writeTextFile(target.path, records_)) {
        message(s_, std::string(std::strerror(failed)) + " Copying File", "", Icon::Exclamation);
        return WageFileOutcome::NotWritten;
    }
    // Offered as it is made: the completion message already holds it for the clerk to take.
    clerkFileWritten(s_, target.path.string());
    if (layout_.doneText)
        message(s_, layout_.doneText(target.path), layout_.doneCaption);
    else
        message(s_, "File Export is now complete.", "File Export Complete");
    s_.shell().run("xdg-open", {target.path.parent_path().string()}, false);
    return WageFileOutcome::Written;
}

bool refusedWageFile(Session& s, const WageFileRequest& request, std::string_view caption)
{
    if (!mayViewPayAmounts(s)) {
        message(s, "You are not allowed to view pay amounts.", std::string(caption), Icon::Exclamation);
        return true;
    }
    if (companyEinRefused(s, "A wage file", "writing the file"))
        return true;
    if (const ClerkPath target = resolveClerkPath(s, wagefiles::targetFile(s, request)); !target) {
        message(s, target.refusal, "File Not Allowed", Icon::Exclamation);
        return true;
    }
    return false;
}

std::string wageFileName(const PREMP& e)
{
    return clip(e.LastName.view()) + ", " + clip(e.FirstName.view());
}

void checkSsn(WageFileErrorList& errors, long long ssn, std::string_view name, std::string_view field,
              std::string_view code, std::size_t recordsWritten)
{
    if (ssn > 0)
        return;
    errors.add("000000000", field, name, code, recordsWritten,
               "The employee has no Social Security number: a wage report must carry each employee's number.");
}

bool refusedForExecutives(Session& s, const std::vector<std::uint16_t>& employees)
{
    if (userRights(s).EXECPR)
        return false;
    for (std::uint16_t id : employees) {
        Alias<PREMP> e(s);
        e.EmployeeID = id;
        if (get(e, PRE::KEYEMPLOYEEID) == err::None && e.Executive == 1) {
            message(s, "This file would report executive payroll records, which you are not allowed to see.|No "
                       "file was written.",
                    "Executive Payroll", Icon::Exclamation);
            return true;
        }
    }
    return false;
}

WageFileQuarter wageFileQuarter(const PRLIMITS& definition)
{
    WageFileQuarter q{.year = definition.W2YEAR, .quarter = definition.QUARTER};
    const int lastMonth = 3 * q.quarter;
    q.period = (lastMonth < 10 ? "0" : "") + std::to_string(lastMonth) + std::to_string(q.year);
    return q;
}

SYSTEMS wageFileCompany(Session& s)
{
    Alias<SYSTEMS> a(s);
    setStored(On<SYSTEMS>(a));
    if (next(a) != err::None)
        clear(a);
    return a;
}

std::string withoutSeparators(std::string_view text)
{
    std::string out;
    for (char c : text)
        if (std::isalnum(static_cast<unsigned char>(c)))
            out += c;
    return out;
}

} // namespace tespr
