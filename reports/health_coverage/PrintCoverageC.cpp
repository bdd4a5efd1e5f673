// Forms 1095-C for the tagged employees of the reporting window, then the three pages of Form 1094-C,
// drawn on plain paper and always previewed. An employee whose record cannot be read gets no form and is
// named to the clerk afterwards.
#include <array>
#include <filesystem>
#include <string>

#include "platform/report/Report.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/health_coverage/CoverageForms.h"
#include "reports/health_coverage/CoveragePrint.h"

namespace tespr {

namespace {

using namespace coverage_print;
using report::Rect;


class CoverageC {
public:
    CoverageC(Session& s, CoverageModule& m) : s_(s), m_(m), r_(report::Paper::letter(), {0, 0, pageWidth, pageHeight}) {}
    void run();

private:
    void statementBand();
    void page1Band();
    void page2Band();
    void page3Band();

    Session& s_;
    CoverageModule& m_;
    report::Report r_;
    CoverageFormsC forms_;
    Form1095C shown_;
};

void CoverageC::statementBand()
{
    auto& b = r_.addBand("FORM1095C", report::BandKind::Detail, pageHeight);
    formFrame(b, {.form = "1095-C", .title = "Employer-Provided Health Insurance Offer and Coverage",
                  .formCode = "6001", .omb = "OMB No. 1545-2251", .catalogue = "Cat. No. 60705M"},
              pageWidth, pageHeight, m_.REPORTYEAR);
    const auto& f = shown_;
    heading(b, {300, 1000, 3800, 130}, "Part I  Employee", 8, true);
    heading(b, {4250, 1000, 3900, 130}, "Applicable Large Employer Member (Employer)", 8, true);
    field(b, "BOX1", {300, 1150, 2500, 430}, "1 Name of employee", [&f] { return cutTo(f.name, 50); });
    field(b, "BOX2", {2800, 1150, 1400, 430}, "2 Social security number (SSN)", [&f] { return f.ssn; });
    field(b, "BOX3", {300, 1580, 3900, 430}, "3 Street address (including apartment no.)", [&f] { return f.street; });
    field(b, "BOX4", {300, 2010, 1500, 430}, "4 City or town", [&f] { return f.city; });
    field(b, "BOX5", {1800, 2010, 1000, 430}, "5 State or province", [&f] { return f.state; });
    field(b, "BOX6", {2800, 2010, 1400, 430}, "6 Country and ZIP or foreign postal code", [&f] { return f.countryZip; });
    field(b, "BOX7", {4250, 1150, 2500, 430}, "7 Name of employer", [&f] { return f.employer.name; });
    field(b, "BOX8", {6750, 1150, 1450, 430}, "8 Employer identification number (EIN)", [&f] { return f.employer.ein; });
    field(b, "BOX9", {4250, 1580, 2500, 430}, "9 Street address (including room or suite no.)",
          [&f] { return f.employer.street; });
    field(b, "BOX10", {6750, 1580, 1450, 430}, "10 Contact telephone number", [&f] { return f.employer.phone; });
    field(b, "BOX11", {4250, 2010, 1500, 430}, "11 City or town", [&f] { return f.employer.city; });
    field(b, "BOX12", {5750, 2010, 1000, 430}, "12 State or province", [&f] { return f.employer.state; });
    field(b, "BOX13", {6750, 2010, 1450, 430}, "13 Country and ZIP or foreign postal code",
          [&f] { return f.employer.countryZip; });

    heading(b, {300, 2550, 5000, 130}, "Part II  Employee Offer and Coverage", 8, true);
    for (int c = 0; c < 13; ++c)
        cell(b, "", {1700 + c * 500, 2700, 500, 300}, [t = std::string(monthHeads[c])] { return t; });
    const std::array<std::pair<const char*, const std::array<std::string, 13>*>, 3> lines{
        {{"14 Offer of Coverage (enter required code)", &f.line14},
         {"15 Employee Required Contribution (see instructions)", &f.line15},
         {"16 Section 4980H Safe Harbor and Other Relief (enter code, if applicable)", &f.line16}}};
    for (int l = 0; l < 3; ++l) {
        const int y = 3000 + l * 400;
        b.box({300, y, 1400, 400});
        heading(b, {330, y + 40, 1340, 330}, lines[l].first);
        for (int c = 0; c < 13; ++c)
            cell(b, "LINE" + std::to_string(14 + l) + "_" + std::to_string(c), {1700 + c * 500, y, 500, 400},
                 [v = lines[l].second, c] { return (*v)[c]; });
    }

    heading(b, {300, 4350, 3000, 130}, "Part III  Covered Individuals", 8, true);
    heading(b, {3400, 4350, 4300, 130},
            "If Employer provided self-insured coverage, check the box and enter the information for each "
            "individual enrolled in coverage, including the employee.");
    b.box({7900, 4330, 170, 170});
    check(b, "SELFINSURED", {7880, 4310, 210, 210}, [&f] { return f.selfInsured; });
    coveredGrid(b, 4550, 17, [&f]() -> const std::vector<CoveredLine>& { return f.covered; });
}

void CoverageC::page1Band()
{
    auto& b = r_.addBand("FORM1094C1", report::BandKind::Detail, pageHeight);
    formFrame(b, {.form = "1094-C", .title = "Transmittal of Employer-Provided Health Insurance Offer and Coverage "
                                             "Information Returns",
                  .formCode = "1201", .omb = "OMB No. 1545-2251", .catalogue = "Cat. No. 61571A"},
              pageWidth, pageHeight, m_.REPORTYEAR);
    const auto& t = forms_.transmittal;
    heading(b, {300, 1000, 7000, 130}, "Part I  Applicable Large Employer Member (ALE Member)", 8, true);
    field(b, "LINE1", {300, 1150, 2600, 430}, "1 Name of ALE Member (Employer)", [&t] { return t.employer.name; });
    field(b, "LINE2", {2900, 1150, 1300, 430}, "2 Employer identification number (EIN)", [&t] { return t.employer.ein; });
    field(b, "LINE3", {300, 1580, 3900, 430}, "3 Street address (including room or suite no.)",
          [&t] { return t.employer.street; });
    field(b, "LINE4", {300, 2010, 1500, 430}, "4 City or town", [&t] { return t.employer.city; });
    field(b, "LINE5", {1800, 2010, 1000, 430}, "5 State or province", [&t] { return t.employer.state; });
    field(b, "LINE6", {2800, 2010, 1400, 430}, "6 Country and ZIP or foreign postal code",
          [&t] { return t.employer.countryZip; });
    field(b, "LINE7", {300, 2440, 2600, 430}, "7 Name of person to contact", [&t] { return t.contact; });
    field(b, "LINE8", {2900, 2440, 1300, 430}, "8 Contact telephone number", [&t] { return t.employer.phone; });
    field(b, "LINE9", {4250, 1150, 2500, 430}, "9 Name of Designated Government Entity (only if applicable)",
          [&t] { return t.dgeName; });
    field(b, "LINE10", {6750, 1150, 1450, 430}, "10 Employer identification number (EIN)", [&t] { return t.dgeEin; });
    field(b, "LINE11", {4250, 1580, 3950, 430}, "11 Street address (including room or suite no.)",
          [&t] { return t.dgeAddress; });
    field(b, "LINE12", {4250, 2010, 1500, 430}, "12 City or town", [&t] { return t.dgeCity; });
    field(b, "LINE13", {5750, 2010, 1000, 430}, "13 State or province", [&t] { return t.dgeState; });
    field(b, "LINE14", {6750, 2010, 1450, 430}, "14 Country and ZIP or foreign postal code",
          [&t] { return t.dgeCountryZip; });
    field(b, "LINE15", {4250, 2440, 2500, 430}, "15 Name of person to contact", [&t] { return t.dgeContact; });
    field(b, "LINE16", {6750, 2440, 1450, 430}, "16 Contact telephone number", [&t] { return t.dgePhone; });
    b.box({300, 2950, 7900, 300});
    heading(b, {340, 3030, 3000, 130}, "17 Reserved");
    field(b, "LINE18", {300, 3250, 7900, 430}, "18 Total number of Forms 1095-C submitted with this transmittal",
          [&t] { return std::to_string(t.forms); });
    b.box({300, 3680, 7900, 430});
    heading(b, {340, 3830, 7000, 130},
            "19 Is this the authoritative transmittal for this ALE Member? If \"Yes,\" check the box and continue.");
    check(b, "LINE19", {7600, 3680, 600, 430}, [&t] { return t.authoritative; });

    heading(b, {300, 4250, 7000, 130}, "Part II  ALE Member Information", 8, true);
    field(b, "LINE20", {300, 4400, 7900, 430},
          "20 Total number of Forms 1095-C filed by and/or on behalf of ALE Member",
          [&t] { return t.totalAleForms ? std::to_string(t.totalAleForms) : std::string(); });
    b.box({300, 4830, 7900, 430});
    heading(b, {340, 4980, 5200, 130}, "21 Is ALE Member a member of an Aggregated ALE Group?");
    check(b, "LINE21YES", {5600, 4830, 430, 430}, [&t] { return t.aggregatedYes; });
    heading(b, {6050, 4980, 400, 130}, "Yes");
    check(b, "LINE21NO", {6600, 4830, 430, 430}, [&t] { return t.aggregatedNo; });
    heading(b, {7050, 4980, 400, 130}, "No");
    b.box({300, 5260, 7900, 700});
    heading(b, {340, 5300, 4000, 130}, "22 Certifications of Eligibility (select all that apply):");
    const std::array<const char*, 4> certifications{"A. Qualifying Offer Method",
                                                    "B. Qualifying Offer Method Transition Relief",
                                                    "C. Section 4980H Transition Relief", "D. 98% Offer Method"};
    for (int i = 0; i < 4; ++i) {
        check(b, std::string("LINE22") + char('A' + i), {340 + i * 1975, 5500, 300, 300},
              [&t, i] { return t.certifications[i]; });
        heading(b, {680 + i * 1975, 5590, 1600, 130}, certifications[i]);
    }
    b.box({300, 6150, 4000, 430});
    heading(b, {340, 6180, 1000, 110}, "Signature");
    b.box({4300, 6150, 2400, 430});
    heading(b, {4340, 6180, 1000, 110}, "Title");
    b.box({6700, 6150, 1500, 430});
    heading(b, {6740, 6180, 1000, 110}, "Date");
}

void CoverageC::page2Band()
{
    auto& b = r_.addBand("FORM1094C2", report::BandKind::Detail, pageHeight);
    formFrame(b, {.form = "1094-C", .title = "Part III  ALE Member Information-Monthly", .formCode = "1202",
                  .omb = "OMB No. 1545-2251", .catalogue = "Cat. No. 61571A", .voidBoxes = false},
              pageWidth, pageHeight, m_.REPORTYEAR);
    const auto& t = forms_.transmittal;
    b.box({300, 1150, 7900, 600});
    heading(b, {2040, 1180, 1360, 220}, "(a) Minimum Essential Coverage Offer Indicator");
    heading(b, {2040, 1600, 600, 110}, "Yes");
    heading(b, {2740, 1600, 600, 110}, "No");
    heading(b, {3440, 1180, 1220, 330}, "(b) Section 4980H Full-Time Employee Count for ALE Member");
    heading(b, {4740, 1180, 1220, 330}, "(c) Total Employee Count for ALE Member");
    heading(b, {6040, 1180, 920, 330}, "(d) Aggregated Group Indicator");
    heading(b, {7040, 1180, 1120, 330}, "(e) Section 4980H Transition Relief Indicator");
    for (int row = 0; row < 13; ++row) {
        const int y = 1750 + row * 450;
        const auto& mo = t.months[row];
        const std::string n = std::to_string(23 + row);
        b.box({300, y, 1700, 450});
        heading(b, {340, y + 170, 1600, 130}, n + " " + (row == 0 ? "All 12 Months" : monthHeads[row]));
        b.box({2000, y, 700, 450});
        check(b, "OFFERYES" + n, {2000, y, 700, 450}, [&mo] { return mo.offerYes; });
        b.box({2700, y, 700, 450});
        check(b, "OFFERNO" + n, {2700, y, 700, 450}, [&mo] { return mo.offerNo; });
        cell(b, "FULLTIME" + n, {3400, y, 1300, 450}, [&mo] { return mo.fullTime; });
        cell(b, "TOTAL" + n, {4700, y, 1300, 450}, [&mo] { return mo.total; });
        b.box({6000, y, 1000, 450});
        check(b, "AGGREGATED" + n, {6000, y, 1000, 450}, [&mo] { return mo.aggregated; });
        cell(b, "RELIEF" + n, {7000, y, 1200, 450}, [&mo] { return mo.relief; });
    }
}

void CoverageC::page3Band()
{
    auto& b = r_.addBand("FORM1094C3", report::BandKind::Detail, pageHeight);
    formFrame(b, {.form = "1094-C", .title = "Part IV  Other ALE Members of Aggregated ALE Group", .formCode = "1203",
                  .omb = "OMB No. 1545-2251", .catalogue = "Cat. No. 61571A", .voidBoxes = false},
              pageWidth, pageHeight, m_.REPORTYEAR);
    const auto& t = forms_.transmittal;
    heading(b, {300, 1000, 7800, 130},
            "Enter the names and EINs of Other ALE Members of the Aggregated ALE Group (who were members at any "
            "time during the calendar year).");
    for (int half = 0; half < 2; ++half) {
        const int x = half == 0 ? 300 : 4250;
        cell(b, "", {x + 200, 1150, 2500, 350}, [] { return std::string("Name"); });
        cell(b, "", {x + 2700, 1150, 1250 - half * 50, 350}, [] { return std::string("EIN"); });
        for (int i = 0; i < 15; ++i) {
            const std::size_t n = half * 15 + i;
            const int y = 1500 + i * 420;
            const std::string line = std::to_string(36 + n);
            // The line's number in a column of its own, inside the printable area.
            b.box({x, y, 200, 420});
            heading(b, {x + 30, y + 150, 150, 110}, line);
            cell(b, "MEMBERNAME" + line, {x + 200, y, 2500, 420},
                 [&t, n] { return n < t.members.size() ? t.members[n].first : std::string(); });
            cell(b, "MEMBEREIN" + line, {x + 2700, y, 1250 - half * 50, 420},
                 [&t, n] { return n < t.members.size() ? t.members[n].second : std::string(); });
        }
    }
}

void CoverageC::run()
{
    statementBand();
    page1Band();
    page2Band();
    page3Band();
    s_.PDFFILENAME = (std::filesystem::path(clip(s_.DATAPATH)) / "Forms 1095-B 1094-B.pdf").string();
    s_.EMAILME = 0;
    m_.NUMBEROFFORMS = 0;
    runCoveragePrint(s_, r_, "Forms 1095-C and 1094-C", [this](report::ReportFrame& f) {
        forms_ = collectFormsC(s_, m_);
        for (const auto& form : forms_.forms) {
            shown_ = form;
            m_.EMPLOYEEFULLNAME = form.name;
            ++m_.NUMBEROFFORMS;
            f.print("FORM1095C");
        }
        f.print("FORM1094C1");
        f.print("FORM1094C2");
        f.print("FORM1094C3");
    });
    if (const std::string note = unreadableNote(forms_.unreadable); !note.empty())
        message(s_, note, "Employees Skipped", Icon::Exclamation);
}

} // namespace

void PrintCoverageC(Session& s, CoverageModule& m)
{
    CoverageC(s, m).run();
}

} // namespace tespr
