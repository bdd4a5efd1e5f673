// The "Certified" definition as the folder reads it: the certified meanings of the reused PRLIMITS fields,
// the reader by id, the packed ethnicity labels and deduction columns, the week rule and the day labels.
#include <cstdio>

#include "core/definitions/Definitions.h"
#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/certified/Certified.h"
#include "suite/tesdata/APLIMITS.h"

namespace tespr {

namespace certifieddefinitions {

// Where each ethnicity label lives: the field (0 FieldList, 1 NameFrom), its first character and width.
struct LabelPlace {
    int field;
    std::size_t start, width;
};
constexpr LabelPlace kLabelPlaces[8] = {
    {0, 0, 20}, {0, 20, 20}, {0, 40, 20}, {0, 60, 20}, {0, 80, 20},   // Caucasian ... Native American
    {1, 0, 20}, {1, 20, 20}, {1, 40, 10},                             // Hawaiian, Two+, Other
};

std::string slice(std::string_view padded, const LabelPlace& p)
{
    return clip(sub(padded, long(p.start) + 1, long(p.width)));
}

bool digitsOnly(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return !text.empty();
}

} // namespace certifieddefinitions

CertifiedReportType CertifiedLimits::type() const
{
    const std::string t = clip(row.REPORTTYPE.view());
    if (t == "M")
        return CertifiedReportType::MonthlyProgress;
    if (t == "W")
        return CertifiedReportType::WH347;
    return CertifiedReportType::Certification;
}

std::string CertifiedLimits::jobFrom() const { return clip(row.JobFrom.view()); }
std::string CertifiedLimits::jobTo() const { return clip(row.JobTo.view()); }
std::string CertifiedLimits::costCodeFrom() const { return clip(row.CostCodeFrom.view()); }
std::string CertifiedLimits::costCodeTo() const { return clip(row.CostCodeTo.view()); }
std::string CertifiedLimits::craftFrom() const { return clip(row.CertIDFrom.view()); }
std::string CertifiedLimits::craftTo() const { return clip(row.CertIDTo.view()); }

std::string CertifiedLimits::exportFolder() const
{
    std::string folder = clip(row.W2Filename.view());
    while (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    return folder;
}

std::string CertifiedLimits::ethnicityLabel(EthnicityLabel which) const
{
    return unpackEthnicityLabels(row)[static_cast<std::size_t>(which)];
}

std::optional<std::pair<std::uint16_t, std::uint16_t>> CertifiedLimits::deductionColumns() const
{
    using namespace certifieddefinitions;
    const std::string text = clip(row.Filename.view());
    if (text.size() < 10 || !digitsOnly(text.substr(0, 10)))
        return std::nullopt;
    const auto number = [&](std::size_t at) {
        return static_cast<std::uint16_t>(std::stoul(text.substr(at, 5)) & 0xFFFF);
    };
    return std::make_pair(number(0), number(5));
}

std::optional<CertifiedLimits> readCertifiedDefinition(Session& s, std::uint32_t limitId)
{
    if (limitId == 0)
        return std::nullopt;
    Alias<PRLIMITS> d(s);
    d.LimitID = limitId;
    if (get(d, PRLIM::KEYLIMITID) != err::None || !equalNoCase(clip(d.Report.view()), kCertifiedFamily))
        return std::nullopt;
    return CertifiedLimits(d);
}

std::optional<CertifiedLimits> certifiedDefinitionOfFilter(Session& s)
{
    const std::string text = trim(s.REPORTFILTER);
    if (!certifieddefinitions::digitsOnly(text) || text.size() > 10)
        return std::nullopt;
    const unsigned long long id = std::stoull(text);
    if (id > 0xFFFFFFFFull)
        return std::nullopt;
    return readCertifiedDefinition(s, static_cast<std::uint32_t>(id));
}

std::array<std::string, 8> unpackEthnicityLabels(const PRLIMITS& r)
{
    using namespace certifieddefinitions;
    const std::string fields[2] = {r.FieldList.padded(), r.NameFrom.padded()};
    std::array<std::string, 8> out;
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = slice(fields[kLabelPlaces[i].field], kLabelPlaces[i]);
    return out;
}

void packEthnicityLabels(PRLIMITS& r, const std::array<std::string, 8>& labels)
{
    using namespace certifieddefinitions;
    std::string fields[2];
    for (std::size_t i = 0; i < labels.size(); ++i)
        fields[kLabelPlaces[i].field] += padTo(labels[i], kLabelPlaces[i].width);
    r.FieldList = clip(fields[0]);
    r.NameFrom = clip(fields[1]);
}

std::string complianceFormText(int code)
{
    static constexpr const char* texts[] = {"Traditional Form", "DD Form 879", "WH-347", "Florida DOT Form"};
    return code >= 0 && code < 4 ? texts[code] : std::string();
}

std::optional<int> complianceFormCode(std::string_view text)
{
    for (int code = 0; code < 4; ++code)
        if (clip(text) == complianceFormText(code))
            return code;
    return std::nullopt;
}

std::string dayColumnLabel(const CertifiedLimits& d, Date day)
{
    char text[16];
    if (d.weekdayLabels()) {
        static constexpr char letters[] = {'S', 'M', 'T', 'W', 'T', 'F', 'S'};
        std::snprintf(text, sizeof text, "%c %02d/%02d", letters[day.weekday()], day.month(), day.day());
    } else {
        std::snprintf(text, sizeof text, "%02d/%02d/%02d", day.month(), day.day(), day.year() % 100);
    }
    return text;
}

bool applyWeekRule(PRLIMITS& r)
{
    if (r.DATETO.dayNumber() == 0 || r.DATEFROM.dayNumber() == 0)
        return false;
    if (r.DATETO.dayNumber() - r.DATEFROM.dayNumber() >= 7 || r.DATEFROM.dayNumber() == r.DATETO.dayNumber())
        return false;
    r.DATEFROM = r.DATETO;
    return true;
}

bool certifiedJobSelected(Session& s, const CertifiedLimits& d, std::string_view jobId)
{
    const std::string id = padTo(clip(jobId), 10);
    switch (d.jobSelector()) {
    case 1: return id >= padTo(d.jobFrom(), 10) && id <= padTo(d.jobTo(), 10);
    case 2: return inDefinitionList(s, d.id(), "JobID", clip(jobId));
    default: return true;
    }
}

std::vector<BenefitProgram> benefitPrograms(Session& s, std::uint32_t limitId)
{
    std::vector<BenefitProgram> out;
    eachRow(
        s, APL::KEYREPORT,
        [&](const APLIMITS& p) {
            if (static_cast<std::uint32_t>(p.VendorFrom) != limitId)
                return;
            out.push_back({p.LIMITID, clip(p.LienCPFilename.view()), clip(p.LienUPFilename.view()),
                           clip(p.NameFrom.view()), clip(p.NameTo.view()), clip(p.LIENCFFILENAME.view()),
                           clip(p.LienUFFilename.view())});
        },
        std::string(kBenefitProgramReport));
    return out;
}

CertifiedRunJobs& certifiedRunJobs(Session& s) { return s.slot<CertifiedRunJobs>(); }

} // namespace tespr
