// Forms 1095-B for the tagged employees of the reporting window, then Form 1094-B, drawn on plain paper
// and always previewed. An employee whose record cannot be read gets no form and is named afterwards; the
// filer's contact on the 1094-B is the employer's own, from its transmittal row.
#include <filesystem>
#include <string>

#include "platform/report/Report.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/health_coverage/CoverageForms.h"
#include "reports/health_coverage/CoveragePrint.h"

namespace tespr {

namespace {

using namespace coverage_print;


class CoverageB {
public:
    CoverageB(Session& s, CoverageModule& m) : s_(s), m_(m), r_(report::Paper::letter(), {0, 0, pageWidth, pageHeight}) {}
    void run();

private:
    void statementBand();
    void transmittalBand();

    Session& s_;
    CoverageModule& m_;
    report::Report r_;
    CoverageFormsB forms_;
    Form1095B shown_;
};

void CoverageB::statementBand()
{
    auto& b = r_.addBand("FORM1095B", report::BandKind::Detail, pageHeight);
    formFrame(b, {.form = "1095-B", .title = "Health Coverage", .formCode = "5601", .omb = "OMB No. 1545-2252",
                  .catalogue = "Cat. No. 60704B"},
              pageWidth, pageHeight, m_.REPORTYEAR);
    const auto& f = shown_;
    heading(b, {300, 1000, 7000, 130}, "Part I  Responsible Individual (Policy Holder)", 8, true);
    field(b, "BOX1", {300, 1150, 3200, 430}, "1 Name of responsible individual", [&f] { return cutTo(f.name, 50); });
    field(b, "BOX2", {3500, 1150, 1500, 430}, "2 Social security number (SSN)", [&f] { return f.ssn; });
    field(b, "BOX3", {5000, 1150, 1600, 430}, "3 Date of birth (If SSN is not available)",
          [&f] { return dateText(f.birthDate); });
    field(b, "BOX8", {6600, 1150, 1600, 430}, "8 Enter letter identifying Origin of the Health Coverage",
          [&f] { return f.origin; });
    field(b, "BOX4", {300, 1580, 4700, 430}, "4 Street address (including apartment no.)", [&f] { return f.street; });
    field(b, "BOX9", {5000, 1580, 3200, 430},
          "9 Small Business Health Options Program (SHOP) Marketplace identifier, if applicable",
          [&f] { return f.shop; });
    field(b, "BOX5", {300, 2010, 2000, 430}, "5 City or town", [&f] { return f.city; });
    field(b, "BOX6", {2300, 2010, 1200, 430}, "6 State or province", [&f] { return f.state; });
    field(b, "BOX7", {3500, 2010, 1500, 430}, "7 Country and ZIP or foreign postal code", [&f] { return f.countryZip; });

    heading(b, {300, 2550, 7000, 130}, "Part II  Employer Sponsored Coverage (If Line 8 is A or B, complete this part.)",
            8, true);
    field(b, "BOX10", {300, 2700, 3500, 430}, "10 Employer name", [&f] { return f.employer.name; });
    field(b, "BOX11", {3800, 2700, 1800, 430}, "11 Employer identification number (EIN)",
          [&f] { return f.employer.ein; });
    field(b, "BOX12", {300, 3130, 5300, 430}, "12 Street address (including room or suite no.)",
          [&f] { return f.employer.street; });
    field(b, "BOX13", {300, 3560, 2200, 430}, "13 City or town", [&f] { return f.employer.city; });
    field(b, "BOX14", {2500, 3560, 1300, 430}, "14 State or province", [&f] { return f.employer.state; });
    field(b, "BOX15", {3800, 3560, 1800, 430}, "15 Country and ZIP or foreign postal code",
          [&f] { return f.employer.countryZip; });

    heading(b, {300, 4100, 7000, 130}, "Part III  Issuer or Other Coverage Provider", 8, true);
    field(b, "BOX16", {300, 4250, 3500, 430}, "16 Name", [&f] { return f.providerName; });
    field(b, "BOX17", {3800, 4250, 1800, 430}, "17 Employer identification number (EIN)", [&f] { return f.providerEin; });
    field(b, "BOX18", {5600, 4250, 2600, 430}, "18 Contact telephone number", [&f] { return f.providerPhone; });
    field(b, "BOX19", {300, 4680, 5300, 430}, "19 Street address (including room or suite no.)",
          [&f] { return f.providerAddress; });
    field(b, "BOX20", {300, 5110, 2200, 430}, "20 City or town", [&f] { return f.providerCity; });
    field(b, "BOX21", {2500, 5110, 1300, 430}, "21 State or province", [&f] { return f.providerState; });
    field(b, "BOX22", {3800, 5110, 1800, 430}, "22 Country and ZIP or foreign postal code",
          [&f] { return f.providerCountryZip; });

    heading(b, {300, 5650, 7800, 130},
            "Part IV  Covered Individuals (Enter the information for each covered individual(s).)", 8, true);
    coveredGrid(b, 5800, 23, [&f]() -> const std::vector<CoveredLine>& { return f.covered; });
}

void CoverageB::transmittalBand()
{
    auto& b = r_.addBand("FORM1094B", report::BandKind::Detail, pageHeight);
    formFrame(b, {.form = "1094-B", .title = "Transmittal of Health Coverage Information Returns", .formCode = "1101",
                  .omb = "OMB No. 1545-2252", .catalogue = "Cat. No. 61570P"},
              pageWidth, pageHeight, m_.REPORTYEAR);
    const auto& t = forms_.transmittal;
    field(b, "LINE1", {300, 1150, 4000, 430}, "1 Filer's name", [&t] { return t.employer.name; });
    field(b, "LINE2", {4300, 1150, 1900, 430}, "2 Employer identification number (EIN)", [&t] { return t.employer.ein; });
    field(b, "LINE3", {300, 1580, 4000, 430}, "3 Name of person to contact", [&t] { return t.contact; });
    field(b, "LINE4", {4300, 1580, 1900, 430}, "4 Contact telephone number", [&t] { return t.employer.phone; });
    field(b, "LINE5", {300, 2010, 5900, 430}, "5 Street address (including room or suite no.)",
          [&t] { return t.employer.street; });
    field(b, "LINE6", {300, 2440, 2500, 430}, "6 City or town", [&t] { return t.employer.city; });
    field(b, "LINE7", {2800, 2440, 1400, 430}, "7 State or province", [&t] { return t.employer.state; });
    field(b, "LINE8", {4200, 2440, 2000, 430}, "8 Country and ZIP or foreign postal code",
          [&t] { return t.employer.countryZip; });
    field(b, "LINE9", {300, 2870, 5900, 430}, "9 Total number of Forms 1095-B submitted with this transmittal",
          [&t] { return std::to_string(t.forms); });
    b.box({6300, 1150, 1900, 2150});
    heading(b, {6340, 1190, 1800, 130}, "For Official Use Only", 7, true);
    heading(b, {300, 3500, 7900, 260},
            "Under penalties of perjury, I declare that I have examined this return and accompanying documents, "
            "and to the best of my knowledge and belief, they are true, correct, and complete.");
    b.box({300, 3900, 4000, 430});
    heading(b, {340, 3930, 1000, 110}, "Signature");
    b.box({4300, 3900, 2400, 430});
    heading(b, {4340, 3930, 1000, 110}, "Title");
    b.box({6700, 3900, 1500, 430});
    heading(b, {6740, 3930, 1000, 110}, "Date");
}

void CoverageB::run()
{
    statementBand();
    transmittalBand();
    m_.NUMBEROFFORMS = 0;
    s_.PDFFILENAME = (std::filesystem::path(clip(s_.DATAPATH)) / "Forms 1095-B 1094-B.pdf").string();
    s_.EMAILME = 0;
    runCoveragePrint(s_, r_, "Forms 1095-B and 1094-B", [this](report::ReportFrame& f) {
        forms_ = collectFormsB(s_, m_);
        for (const auto& form : forms_.forms) {
            shown_ = form;
            m_.EMPLOYEEFULLNAME = form.name;
            ++m_.NUMBEROFFORMS;
            f.print("FORM1095B");
        }
        f.print("FORM1094B");
    });
    if (const std::string note = unreadableNote(forms_.unreadable); !note.empty())
        message(s_, note, "Employees Skipped", Icon::Exclamation);
}

} // namespace

void PrintCoverageB(Session& s, CoverageModule& m)
{
    CoverageB(s, m).run();
}

} // namespace tespr
