// What each box of Forms 1095-C/1094-C and 1095-B/1094-B holds, read from the company's records for the
// tagged employees of one reporting window. The prints lay these values out; nothing here draws.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/Date.h"
#include "reports/health_coverage/CoverageData.h"

namespace tespr {

// One row of the covered individuals: name, SSN (or blank, then the date of birth), and the months.
struct CoveredLine {
    std::string name;
    std::string ssn;
    Date birthDate;             // printed only when the SSN is blank
    bool allYear = false;
    std::array<bool, 12> months{};
};
inline constexpr std::size_t coveredLines = 6;

// The employer as the company record gives it.
struct CoverageEmployer {
    std::string name, ein, street, city, state, countryZip, phone;
};
CoverageEmployer readCoverageEmployer(Session& s);

struct Form1095C {
    std::int32_t employeeId = 0;
    std::string name, ssn, street, city, state, countryZip;     // boxes 1-6
    CoverageEmployer employer;                                  // boxes 7-13
    // Index 0 is All 12 Months, 1-12 January to December.
    std::array<std::string, 13> line14, line15, line16;
    bool selfInsured = false;
    std::vector<CoveredLine> covered;                           // Part III, at most six
};

struct Form1094C {
    CoverageEmployer employer;
    std::string contact;
    std::string dgeName, dgeEin, dgeAddress, dgeCity, dgeState, dgeCountryZip, dgeContact, dgePhone;
    std::uint32_t forms = 0;                                    // line 18
    bool authoritative = false;                                 // line 19
    std::uint16_t totalAleForms = 0;                            // line 20
    bool aggregatedYes = false, aggregatedNo = false;           // line 21
    std::array<bool, 4> certifications{};                       // line 22 A-D
    // Part III, index 0 row 23 (All 12 Months), 1-12 rows 24-35.
    struct Month {
        bool offerYes = false, offerNo = false;
        std::string fullTime, total;
        bool aggregated = false;
        std::string relief;
    };
    std::array<Month, 13> months;
    std::vector<std::pair<std::string, std::string>> members;   // Part IV, at most 30
};

struct Form1095B {
    std::int32_t employeeId = 0;
    std::string name, ssn;                                      // boxes 1-2
    Date birthDate;                                             // box 3
    std::string street, city, state, countryZip;                // boxes 4-7
    std::string origin, shop;                                   // boxes 8-9
    bool employerShown = false;                                 // Part II only for origin A or B
    CoverageEmployer employer;                                  // boxes 10-15
    std::string providerName, providerEin, providerPhone, providerAddress, providerCity, providerState,
        providerCountryZip;                                     // boxes 16-22
    std::vector<CoveredLine> covered;                           // Part IV, at most six
};

struct Form1094B {
    CoverageEmployer employer;
    std::string contact;                                        // line 3
    std::uint32_t forms = 0;                                    // line 9
};

// The forms of one print: one per tagged employee whose record could be read, in list order; the
// employees whose record could not be read are listed, never printed from another employee's record.
struct CoverageFormsC {
    std::vector<Form1095C> forms;
    std::vector<std::int32_t> unreadable;
    Form1094C transmittal;
};
struct CoverageFormsB {
    std::vector<Form1095B> forms;
    std::vector<std::int32_t> unreadable;
    Form1094B transmittal;
};
CoverageFormsC collectFormsC(Session& s, const CoverageModule& m);
CoverageFormsB collectFormsB(Session& s, const CoverageModule& m);

// The note listing employees skipped because their record could not be read; blank when none was.
std::string unreadableNote(const std::vector<std::int32_t>& employees);

} // namespace tespr
