// The health-coverage records and encodings: the byte layouts of PRINSURE, PRALE and the coverage block of
// PREMP, the offer and safe-harbor codes read into the window's choices and stored back, the reporting year a
// window opens on, and the texts the forms build.
#include <gtest/gtest.h>

#include "platform/runtime/Picture.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesdata/PRALE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PRINSURE.h"

namespace tespr {
namespace {

template <class R>
void expectOffsets(std::size_t size, std::initializer_list<std::pair<const char*, std::size_t>> offsets)
{
    const Schema& s = schemaOf<R>();
    if (size) {
        EXPECT_EQ(s.recordSize, size) << s.table;
    }
    for (auto [name, offset] : offsets) {
        const int f = s.findField(name);
        ASSERT_GE(f, 0) << name;
        EXPECT_EQ(s.fields[f].imageOffset, offset) << s.table << ":" << name;
    }
}

TEST(CoverageRecords, LayoutsHoldTheirOffsets)
{
    expectOffsets<PRINSURE>(594, {{"RecordID", 0}, {"POLICYORIGIN", 4}, {"ProviderName", 5}, {"ProviderEIN", 55},
                                  {"ProviderPhone", 65}, {"ProviderAddress", 79}, {"ProviderCity", 139},
                                  {"ProviderState", 169}, {"ProviderZip", 171}, {"ProviderCountry", 181},
                                  {"DGEName", 211}, {"DGEEIN", 261}, {"DGEAddress", 271}, {"DGECity", 331},
                                  {"DGEState", 361}, {"DGECountry", 363}, {"DGEZip", 383}, {"DGEContact", 393},
                                  {"DGEPhone", 423}, {"InsuranceContact", 467}, {"AUTHORITATIVETRANSMITTAL", 497},
                                  {"TOTALALEFORMS", 498}, {"AGGREGATEDGROUP", 500},
                                  {"CERTIFICATIONOFELIGIBILITYD", 504}, {"MinimumOfferIndicator", 505},
                                  {"EMPLOYEECOUNTJAN", 518}, {"FULLTIMECOUNTALL", 542}, {"FULLTIMECOUNTJAN", 544},
                                  {"AggregatedGroupIndicator", 568}, {"TransitionReliefIndicator", 581}});
    expectOffsets<PRALE>(68, {{"RECORDID", 0}, {"Name", 8}, {"EIN", 58}});
    // The coverage block of the employee record, under the employee record's own names.
    expectOffsets<PREMP>(0, {{"SELFINSUREDCOVERAGE", 3228}, {"CoverageSeries1", 3229}, {"CoverageSeries2", 3259},
                             {"LOWPREMIUMALL", 3289}, {"LOWPREMIUMJAN", 3297}, {"LOWPREMIUMDEC", 3385},
                             {"HealthCoverage", 3393}, {"InsuranceProviderID", 3406}, {"POLICYORIGIN", 3410},
                             {"SHOPIDENTIFIER", 3411}});
    expectOffsets<PREMPDEP>(0, {{"CoverageMonths", 1082}});
}

TEST(CoverageRecords, ReservedBytesSurviveARewrite)
{
    PRINSURE r{};
    r.RecordID = 7;
    r.filler20 = "kept as found";
    r.ProviderName = "Acme Health";
    const std::string image = toImage(r);
    PRINSURE back{};
    fromImage(back, image);
    EXPECT_EQ(back.filler20.str(), "kept as found");
    EXPECT_EQ(toImage(back), image);
}

// stored field -> all-year choice, months as stored -> what saving unchanged stores
struct CodeCase {
    std::string stored;
    std::string choice;
    std::string january;
    std::string saved;
};

TEST(CoverageCodes, ReadAndStoredBack)
{
    const std::string twelveBlanks(24, ' ');
    const CodeCase cases[] = {
        {"", "", "", "--" + twelveBlanks},                                   // never set
        {"No", "None all year", "", "No"},
        {"1E", "1E all year", "", "1E"},
        {"2C", "2C all year", "", "2C"},
        {"Di1A1B" + std::string(20, ' '), "Different by month", "1A", "Di1A1B" + std::string(20, ' ')},
        {"--  1H", "", "", "--  1H" + std::string(20, ' ')},
    };
    for (const auto& c : cases) {
        const SeriesChoice read = LoadCoverageCodes(c.stored);
        EXPECT_EQ(read.all.str(), c.choice) << c.stored;
        EXPECT_EQ(read.months[0].str(), c.january) << c.stored;
        EXPECT_EQ(SaveCoverageCodes(read), c.saved) << c.stored;
    }
    // A whole-year code blanks the months the field held before.
    SeriesChoice c = LoadCoverageCodes("Di1A1B");
    c.all = "1K all year";
    EXPECT_EQ(SaveCoverageCodes(c), "1K");
}

TEST(CoverageCodes, ListsOfferTheCodesOfEachLine)
{
    EXPECT_EQ(monthCodes(1).size(), 12u);     // blank, 1A to 1K
    EXPECT_EQ(monthCodes(1).back(), "1K");
    EXPECT_EQ(monthCodes(2).back(), "2I");
    const auto all = allYearChoices(2);
    EXPECT_EQ(all.at(1), "None all year");
    EXPECT_EQ(all.at(2), "Different by month");
    EXPECT_EQ(all.at(3), "2A all year");
    EXPECT_EQ(all.size(), 12u);
    EXPECT_EQ(policyOrigins().size(), 7u);
}

TEST(CoverageYear, WindowOpensOnTheYearBeingFiled)
{
    const std::pair<Date, int> cases[] = {
        {Date::fromYmd(2026, 1, 15), 2025}, {Date::fromYmd(2025, 9, 30), 2024},
        {Date::fromYmd(2025, 10, 1), 2025}, {Date::fromYmd(2025, 12, 31), 2025},
    };
    for (auto [today, year] : cases)
        EXPECT_EQ(defaultReportYear(today), year) << format(today, "@d2");
}

TEST(CoverageTexts, NamesAddressesAndNumbersAsTheFormsPrintThem)
{
    PREMP e{};
    e.FirstName = "Ann";
    e.Middle = "Q";
    e.LastName = "Lee";
    e.Suffix = "Jr";
    EXPECT_EQ(formEmployeeName(e), "Ann Q. Lee, Jr");
    e.Middle = "Quinn";
    e.Suffix = "";
    EXPECT_EQ(formEmployeeName(e), "Ann Quinn Lee");
    EXPECT_EQ(countryZip("", "97201"), "USA  97201");
    EXPECT_EQ(countryZip("Canada", "V5K 0A1"), "Canada  V5K 0A1");
    EXPECT_EQ(streetLine("12 Oak St  ", "Apt 4"), "12 Oak St, Apt 4");
    EXPECT_EQ(streetLine("12 Oak St", ""), "12 Oak St");
    EXPECT_EQ(ssnText(123456789, false), "123-45-6789");
    EXPECT_EQ(ssnText(12345678, true), "XXX-XX-5678");
    EXPECT_EQ(ssnText(1234, false), "000-00-1234");
    EXPECT_EQ(coverageDescription("X"), coveredAllYear);
    EXPECT_EQ(coverageDescription(" X"), coveredPartYear);
    EXPECT_EQ(coverageDescription(""), noCoverage);
}

} // namespace
} // namespace tespr
