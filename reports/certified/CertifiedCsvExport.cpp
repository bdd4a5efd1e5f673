// The certified payroll's comma-separated file: one per run, a header line and one line per printed craft
// line, in the definition's export folder under the employer's digits and the day's sequence. The name
// taken is always one no file holds yet (of any date), so no earlier export is ever replaced; the lines are
// kept by the run and written whole at its end, then offered to the text viewer.
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/session/ClerkFiles.h"
#include "reports/certified/EcprFiles.h"
#include "reports/certified/Certified.h"
#include "reports/certified/CraftLines.h"
#include "suite/tesdata/PRCERT.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr::certified {

namespace fs = std::filesystem;

namespace csvexport {

constexpr std::string_view kHeader =
    "FirstName,Middle,LastName,SSN,CraftCode,CraftDescription,Day1RegHours,Day1OvtHours,Day1PremHours,"
    "Day2RegHours,Day2OvtHours,Day2PremHours,Day3RegHours,Day3OvtHours,Day3PremHours,Day4RegHours,Day4OvtHours,"
    "Day4PremHours,Day5RegHours,Day5OvtHours,Day5PremHours,Day6RegHours,Day6OvtHours,Day6PremHours,"
    "Day7RegHours,Day7OvtHours,Day7PremHours,RegRate,OvtRate,PremRate,CraftHours,RegFringeRate,OvtFringeRate,"
    "PremFringeRate,FederalWith,SocSecWith,MedicareWith,StateWith,Deductions,GrossPay,NetPay";

// The date a file was last written, on this machine's calendar.
std::optional<Date> fileDate(const fs::path& file)
{
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0)
        return std::nullopt;
    std::tm local{};
    if (!::localtime_r(&st.st_mtime, &local))
        return std::nullopt;
    return Date::fromYmd(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The sequence of a name "<digits>_<sequence>.csv" of these employer digits, or none.
std::optional<long> sequenceOf(const std::string& name, const std::string& digits)
{
    const std::string prefix = digits + "_";
    if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) || !name.ends_with(".csv"))
        return std::nullopt;
    const std::string seq = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    if (seq.empty() || seq.size() > 6 || seq.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stol(seq);
}

std::string sequenceText(long n)
{
    std::string t = std::to_string(n);
    return t.size() < 3 ? std::string(3 - t.size(), '0') + t : t;
}

class CsvWriter : public CraftLineWriter {
public:
    explicit CsvWriter(const PRLIMITS& definition) : folderText_(CertifiedLimits(definition).exportFolder()) {}

    int open(Session& s) override;
    int craftLine(Session& s, const CertifiedWeek& week, const CraftLine& line) override;
    void close(Session& s) override;

private:
    std::string folderText_;
    fs::path file_;                 // the reserved name; empty when the file could not be made
    std::vector<std::string> lines_;
};

int CsvWriter::open(Session& s)
{
    SYSTEMS company = exportCompany(s);
    std::string digits;
    for (char c : clip(company.FedTaxID.view()))
        if (c >= '0' && c <= '9')
            digits += c;

    const ExportFolder folder = exportFolder(s, folderText_);
    if (!folder) {
        message(s, folder.refusal + " Creating XPTFile", "", Icon::Exclamation);
        return 0;
    }
    // Today's highest sequence, plus one; then on past every name a file of any date already holds.
    const Date today = s.clock().today();
    long highest = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder.path, ec)) {
        const std::string name = entry.path().filename().string();
        const auto seq = sequenceOf(name, digits);
        if (seq && fileDate(entry.path()) == today && *seq > highest)
            highest = *seq;
    }
    for (long n = highest + 1; n < highest + 100000; ++n) {
        const fs::path candidate = folder.path / (digits + "_" + sequenceText(n) + ".csv");
        // Made exclusively: a second run choosing at the same moment takes the next name.
        const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            file_ = candidate;
            break;
        }
        if (errno != EEXIST) {
            message(s, std::string(std::strerror(errno)) + " Creating XPTFile", "", Icon::Exclamation);
            return 0;
        }
    }
    if (!file_.empty())
        lines_.emplace_back(kHeader);
    return 0;
}

int CsvWriter::craftLine(Session&, const CertifiedWeek&, const CraftLine& line)
{
    if (file_.empty())
        return 0;
    const PREMP& e = line.employee;
    const std::string ssn = nineDigitSsn(e.SSN);
    // The text fields in double quotes, a quote inside doubled (RFC 4180); the numbers bare.
    std::string out = quotedCsvRecord({clip(e.FirstName.view()), clip(e.Middle.view()), clip(e.LastName.view()),
                                       "000-00-" + ssn.substr(5), clip(line.craftId.view()),
                                       clip(line.craft.Description.view())});
    auto number = [&](const Decimal& v) {
        out += ',';
        out += plain(v);
    };
    for (int d = 0; d < 7; ++d) {
        number(line.DAY[d]);
        number(line.DAYO[d]);
        number(line.DAYP[d]);
    }
    for (const Decimal* v : {&line.RATEREG, &line.RATEOVT, &line.RATEPREM, &line.CRAFTHOURS, &line.FRINGERATEREG,
                             &line.FRINGERATEOVT, &line.FRINGERATEPREM})
        number(*v);
    const PRTRANS& t = line.check;
    number(t.Federal);
    number(t.SSWithheld);
    number(t.MCWithheld);
    number(t.State);
    number(line.DEDUCTIONS);
    number(line.TRANSGROSS);
    number(t.NetPay);
    lines_.push_back(std::move(out));
    return 0;
}

void CsvWriter::close(Session& s)
{
    if (file_.empty())
        return;
    if (const int failed = writeClerkTextFile(s, file_, lines_)) {
        message(s, std::string(std::strerror(failed)) + " Creating XPTFile", "", Icon::Exclamation);
        std::error_code ec;
        fs::remove(file_, ec);
        return;
    }
    showExportFile(s, file_);
}

} // namespace csvexport

std::unique_ptr<CraftLineWriter> makeCsvWriter(Session&, const PRLIMITS& definition)
{
    return std::make_unique<csvexport::CsvWriter>(definition);
}

} // namespace tespr::certified
