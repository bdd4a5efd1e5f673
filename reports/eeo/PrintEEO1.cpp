// The EEO-1 report (Standard Form 100) of one EEO definition on two landscape pages: Sections A to C on
// the first, the employment table and Sections E to G on the second; each employee with a posted line in
// the selection counted once in his job category and in the column of his race or ethnicity and sex.
// Employees without a recognised job category, ethnicity or sex ("Male" or "Female") are counted nowhere
// and listed under the table by name. The data file follows when the definition asks for it. A clerk
// without the executive right gets neither: the count would leave the executives out.
#include <array>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/Walk.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/eeo/Eeo1Figures.h"
#include "reports/eeo/EeoSelection.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace eeo1 {

using eeo::Eeo1Values;
using report::Align;
using report::BandKind;
using report::Rect;
using report::ReportFrame;

constexpr int L = 150;

constexpr std::string_view kEeo1ExceptionNote =
    "**  The following employees are missing a Gender, an Ethnicity or an EEO-1 job category and are not counted.";

// A line of the form's fixed text at `y`, which moves on to the next line.
report::Control* formLine(report::Band& p, int& y, const std::string& t, int x, double size, bool bold)
{
    auto& c = p.text("", Rect{x, y, 9800 - x, L}, t);
    c.font.size = size;
    c.font.bold = bold;
    c.fit = true;
    y += L;
    return &c;
}

// Counts the employees of the definition's lines into `v.counts`.
void countEmployees(Session& s, const PRLIMITS& d, Eeo1Values& v)
{
    eeo::SelectionRules rules;
    rules.mode = d.SELECTEDDATES != 0 ? eeo::Mode::Dates : eeo::Mode::All;
    rules.skipConvertedHistory = false;
    rules.codeByBase = false;
    std::map<std::uint16_t, PREMP> met;
    eeo::walkSelectedLines(s, d, eeoRun(s), rules, [&](const PRDETAIL& line, const std::string&) {
        if (!met.contains(line.EmployeeID))
            met.emplace(line.EmployeeID, eeo::employeeRecord(s, line.EmployeeID));
        return true;
    });
    auto& c = v.counts.c;
    for (auto& [id, e] : met) {
        const int element = eeo1Element(e.EEOCategory.value());
        const int race = eeo1Race(e.EthnicCode.view());
        const Sex sex = eeoSex(e.Sex.view());
        // A government count names everyone it leaves out.
        if (element == 0 || race < 0 || sex == Sex::None) {
            v.counts.exceptions.push_back(id);
            continue;
        }
        // Columns A/B Hispanic; C-H men, I-N women in the order of eeo1Race.
        const int column = race == 0 ? (sex == Sex::Male ? 0 : 1) : (sex == Sex::Male ? 1 + race : 7 + race);
        ++c[std::size_t(column)][std::size_t(element)];
        ++c[std::size_t(column)][10];
    }
    for (std::size_t element = 1; element <= 12; ++element) {
        c[14][element] = 0;
        for (std::size_t column = 0; column < 14; ++column)
            c[14][element] += c[column][element];
    }
}

class Report {
public:
    explicit Report(Session& s) : s_(s), r_(report::Paper::letter(), Rect{600, 300, 9800, 7900}, true)
    {
        r_.defaultFont = report::Font{"Arial", 7};
    }
    void run();

private:
    void prepare();
    void buildPage1();
    void buildPage2();

    Session& s_;
    report::Report r_;
    PRLIMITS d_{};
    Eeo1Values v_;
    std::string dateRange_, contactCityState_, exceptions_, company_;
    bool processed_ = false;
};

void Report::prepare()
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    v_ = {};
    v_.companyName = clip(sys.COMPANYNAME.view());
    v_.address1 = clip(sys.ADDRESS1.view());
    v_.address2 = clip(sys.Address2.view());
    v_.city = sys.CITY.str();
    v_.state = sys.STATE.str();
    v_.zip = clip(sys.ZIP.view());
    v_.phone = sys.PHONE.str();
    v_.naics = sys.NAICS.str();
    std::string ein;
    for (char c : sys.FedTaxID.str())
        if (c != '-')
            ein += c;
    v_.ein = cutTo(clip(ein), 9);
    v_.answers = {d_.INCLUDEADDRESS != 0, d_.INCLUDEEARNINGSSUMMARY != 0, d_.INCLUDEDEDUCTIONSUMMARY != 0,
                  d_.INCLUDESTATESSUMMARY != 0};
    v_.duns = cutTo(d_.CostCodeTo.view(), 9);
    const EeoPackedFields packed = unpackEeoFields(d_);
    v_.county = cutTo(packed.county, 18);
    v_.officialName = packed.officialName;
    v_.officialTitle = packed.officialTitle;
    v_.contactName = packed.contactName;
    v_.contactTitle = packed.contactTitle;
    v_.contactEmail = cutTo(d_.W2Filename.view(), 40);
    v_.exportFile = d_.INCLUDEOTHER != 0;
    auto digits = [](Date day) {
        std::string out;
        for (char c : format(day, "@d02"))
            if (c != '/')
                out += c;
        return padTo(clip(out), 8);
    };
    v_.periodDigits = digits(d_.DATEFROM) + digits(d_.DATETO);
    dateRange_ = d_.DATEFROM == d_.DATETO ? clip(format(d_.DATEFROM, "@d01"))
                                          : clip(format(d_.DATEFROM, "@d01")) + " through " + clip(format(d_.DATETO, "@d01"));
    contactCityState_ = clip(sys.CITY.view()).empty() ? sys.STATE.str() : clip(sys.CITY.view()) + ", " + sys.STATE.str();
    countEmployees(s_, d_, v_);
    exceptions_ = v_.counts.exceptions.empty() ? std::string() : exceptionText(s_, v_.counts.exceptions);
}

void Report::run()
{
    // The form counts every employee: without the executive right it would leave executives out unsaid.
    if (executivesExcluded(s_)) {
        message(s_, std::string(kEeo1NeedsExecutives), "EEO-1 Report", Icon::Exclamation);
        s_.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    const std::uint32_t wanted = std::uint32_t(wholeNumber(clip(s_.REPORTFILTER)).value_or(0));
    company_ = eeo::companyName(s_);
    buildPage1();
    buildPage2();
    report::runReport(
        s_, r_,
        {.title = "EEO-1 Report", .askPreview = false, .preview = true, .previewTitle = "Calculating Totals",
         .emptyCheck = [this] { return static_cast<long long>(records<PRDETAIL>(s_)); }, .offerExport = false,
         .exportParameters = false},
        report::primaryFile<PRLIMITS>(s_, PRLIM::KEYLIMITID,
                                      [this, wanted] { return s_.buffer<PRLIMITS>().LimitID == wanted ? 0 : 2; }),
        [this](ReportFrame& f) {
            d_ = s_.buffer<PRLIMITS>();
            prepare();
            processed_ = true;
            f.print("PAGE1");
            f.newPage();
            f.print("PAGE2");
        });
    if (processed_ && v_.exportFile)
        eeo::WriteEEO1ExportFile(s_, v_);
}

void Report::buildPage1()
{
    auto& p = r_.addBand("PAGE1", BandKind::Detail, 7900);
    int y = 0;
    auto line = [&p, &y](const std::string& t, int x = 0, double size = 7, bool bold = false) {
        return formLine(p, y, t, x, size, bold);
    };
    auto box = [&p](const std::string& name, int x, int yy, std::function<bool()> marked) {
        p.checkBox(name, Rect{x, yy, 120, 120}, std::move(marked));
    };
    line("EQUAL EMPLOYMENT OPPORTUNITY", 0, 10, true);
    line("EMPLOYER INFORMATION REPORT EEO\u20141", 0, 10, true);
    p.text("", Rect{7400, 0, 2400, L}, std::string("Standard Form 100"), Align::Right);
    p.text("", Rect{7400, L, 2400, L}, std::string("REV. 01/2008"), Align::Right);
    p.text("", Rect{7400, 2 * L, 2400, L}, std::string("O.M.B.No 3046-0007"), Align::Right);
    p.text("", Rect{7400, 3 * L, 2400, L}, std::string("100-214"), Align::Right);
    line("Joint Reporting Committee");
    line("\u2022 Equal Employment", 150);
    line("Opportunity Commission", 250);
    line("\u2022 Office of Federal Contract", 150);
    line("Compliance Programs (Labor)", 250);
    line("Approved by the Office of Management and Budget (see www.reginfo.gov for the form's approval)");
    y += 60;
    line("Section A\u2014TYPE OF REPORT", 0, 8, true);
    line("Refer to instructions for number and types of reports to be filed.");
    line("1.  Indicate by marking in the appropriate box the type of reporting unit for which this copy of the form is "
         "submitted (MARK ONLY ONE BOX).");
    const char* units[] = {"(1)        Single-establishment Employer Report", "Multi-establishment Employer:",
                           "(2)        Consolidated Report (Required)", "(3)        Headquarters Unit Report (Required)",
                           "(4)        Individual Establishment Report (submit one for each",
                           "establishment with 50 or more employees)", "(5)        Special Report"};
    const char* boxNames[] = {"?SINGLEESTABLISHMENT", "", "?CONSOLIDATEDREPORT", "?HEADQUARTERSREPORT",
                              "?INDIVIDUALESTABLISMENT", "", "?SPECIALREPORT"};
    for (int i = 0; i < 7; ++i) {
        if (*boxNames[i])
            box(boxNames[i], 300, y + 15, [i] { return i == 0; });
        line(units[i], 150);
    }
    line("2.  Total number of reports being filed by this Company (Answer on Consolidated Report Only) "
         "____________________________");
    y += 60;
    line("Section B\u2014COMPANY IDENTIFICATION (To be answered by all employers)", 0, 8, true);
    line("1.  Parent Company");
    line("a.  Name of parent company (owns or controls establishment in item 2) omit if same as label", 150);
    line("Address (Number and street)          City or town          State          ZIP code", 150);
    line("2.  Establishment for which this report is filed (Omit if same as label)");
    line("a.  Name of establishment", 150);
    p.text("?COMPANYNAME", Rect{2400, y - L, 5000, L}, [this] { return company_; });
    line("Address (Number and street)          City or town          County          State          ZIP code", 150);
    p.text("?SYS:ADDRESS1", Rect{300, y, 3000, L}, [this] { return v_.address1; });
    p.text("?SYS:CITY", Rect{3400, y, 1800, L}, [this] { return clip(v_.city); });
    p.text("?SYS:STATE", Rect{6200, y, 400, L}, [this] { return v_.state; });
    p.text("?SYS:ZIP", Rect{6800, y, 1000, L}, [this] { return v_.zip; });
    y += L;
    line("b.  Employer Identification No. (IRS 9-DIGIT TAX NUMBER)", 150);
    for (int i = 0; i < 9; ++i) {
        p.box(Rect{4200 + i * 220, y - L, 200, L});
        p.text("?EIN" + std::to_string(i + 1), Rect{4200 + i * 220, y - L, 200, L},
               [this, i] { return std::size_t(i) < v_.ein.size() ? v_.ein.substr(std::size_t(i), 1) : std::string(); },
               Align::Center);
    }
    line("c.  Was an EEO\u20131 report filed for this establishment last year?        Yes        No", 150);
    box("?EEOLASTYEARYES", 4700, y - L + 15, [this] { return v_.answers[0]; });
    box("?EEOLASTYEARNO", 5200, y - L + 15, [this] { return !v_.answers[0]; });
    p.text("", Rect{8600, y - 4 * L, 1200, L}, std::string("OFFICE USE ONLY"));
    y += 60;
    line("Section C\u2014EMPLOYERS WHO ARE REQUIRED TO FILE (To be answered by all employers)", 0, 8, true);
    struct Question {
        std::vector<const char*> lines;
        int answer;
        const char* yes;
        const char* no;
    };
    const Question questions[] = {
        {{"1.  Does the entire company have at least 100 employees in the payroll period for which you are reporting?"},
         1, "?C1YES", "?C1NO"},
        {{"2.  Is your company affiliated through common ownership and/or centralized management with other entities",
          "in an enterprise with a total employment of 100 or more?"},
         2, "?C2YES", "?C2NO"},
        {{"3.  Does the company or any of its establishments (a) have 50 or more employees AND (b) is not exempt",
          "as provided by 41 CFR 60-1.5, AND either (1) is a prime government contractor or first-tier subcontractor,",
          "and has a contract, subcontract, or purchase order amounting to $50,000 or more, or (2) serves as a",
          "depository of Government funds in any amount or is a financial institution which is an issuing and paying",
          "agent for U.S. Savings Bonds and Savings Notes?"},
         3, "?C3YES", "?C3NO"},
    };
    for (const Question& q : questions) {
        const int top = y;
        for (const char* t : q.lines) {
            auto* c = line(t, 800);
            c->rect.width = 8000;
        }
        p.text("", Rect{8900, top, 900, L}, std::string("Yes         No"));
        box(q.yes, 8750, top + 15, [this, a = q.answer] { return v_.answers[std::size_t(a)]; });
        box(q.no, 9300, top + 15, [this, a = q.answer] { return !v_.answers[std::size_t(a)]; });
    }
    line("NOTE: If the answer is yes to questions 1, 2, or 3, complete the entire form, otherwise skip to Section G.");
    line("If the response to question C-3 is yes, please enter your Dun and Bradstreet identification number (if you");
    line("have one):");
    p.text("?DUNNUMBER", Rect{800, y - L, 1500, L}, [this] { return v_.duns; });
}

void Report::buildPage2()
{
    auto& p = r_.addBand("PAGE2", BandKind::Detail, 7900);
    int y = 0;
    auto line = [&p, &y](const std::string& t, int x = 0, double size = 7, bool bold = false) {
        return formLine(p, y, t, x, size, bold);
    };
    p.text("", Rect{8000, 0, 1800, L}, std::string("SF 100 - Page 2"), Align::Right);
    line("Section D\u2013EMPLOYMENT DATA", 0, 8, true);
    line("Employment at this establishment \u2013 Report all permanent full- and part-time employees including "
         "apprentices and on-the-job trainees unless specifically excluded as set forth in the instructions.  Enter "
         "the appropriate figures on all lines");
    line("and in all columns.  Blank spaces will be considered as zeros.");
    // The table: job categories at the left, columns A to O.
    const int left = 2100, colW = 500, top = y + 40;
    const char* races[] = {"White", "Black or African American", "Native Hawaiian or Other Pacific Islander", "Asian",
                           "American Indian or Alaska Native", "Two or more races"};
    p.text("", Rect{0, top, left, L}, std::string("Job Categories"));
    p.text("", Rect{left, top, 15 * colW, L}, std::string("Number of Employees (Report employees in only one category)"),
           Align::Center);
    p.text("", Rect{left, top + L, 14 * colW, L}, std::string("Race/Ethnicity"), Align::Center);
    p.text("", Rect{left, top + 2 * L, 2 * colW, L}, std::string("Hispanic or Latino"), Align::Center);
    p.text("", Rect{left + 2 * colW, top + 2 * L, 12 * colW, L}, std::string("Not-Hispanic or Latino"), Align::Center);
    p.text("", Rect{left, top + 3 * L, colW, L}, std::string("Male"), Align::Center);
    p.text("", Rect{left + colW, top + 3 * L, colW, L}, std::string("Female"), Align::Center);
    p.text("", Rect{left + 2 * colW, top + 3 * L, 6 * colW, L}, std::string("Male"), Align::Center);
    p.text("", Rect{left + 8 * colW, top + 3 * L, 6 * colW, L}, std::string("Female"), Align::Center);
    for (int i = 0; i < 12; ++i)
        p.multiLine("", Rect{left + (2 + i) * colW, top + 4 * L, colW, 3 * L},
                    [t = std::string(races[i % 6])] { return t; }, Align::Center)
            .font.size = 5.5;
    p.multiLine("", Rect{left + 14 * colW, top + 4 * L, colW, 3 * L}, [] { return std::string("Total Col A - N"); },
                Align::Center);
    for (int i = 0; i < 15; ++i)
        p.text("", Rect{left + i * colW, top + 7 * L, colW, L}, std::string(1, char('A' + i)), Align::Center);
    struct JobLine {
        const char* number;
        const char* name;
        int element;
    };
    const JobLine lines[] = {{"1.1", "Executive/Senior Level Officials and Managers", 1},
                             {"1.2", "First/Mid-Level Officials and Managers", 12},
                             {"2", "Professionals", 2},
                             {"3", "Technicians", 3},
                             {"4", "Sales Workers", 4},
                             {"5", "Administrative Support Workers", 5},
                             {"6", "Craft Workers", 6},
                             {"7", "Operatives", 7},
                             {"8", "Laborers and Helpers", 8},
                             {"9", "Service Workers", 9},
                             {"10", "TOTAL", 10},
                             {"11", "PREVIOUS YEAR TOTAL", 11}};
    int row = top + 8 * L;
    for (const JobLine& j : lines) {
        p.text("", Rect{0, row, 1700, L}, std::string(j.name)).fit = true;
        p.text("", Rect{1750, row, 300, L}, std::string(j.number), Align::Right);
        for (int col = 0; col < 15; ++col)
            p.text("?COUNT:" + std::to_string(col) + ":" + std::to_string(j.element),
                   Rect{left + col * colW, row, colW - 40, L},
                   [this, col, e = j.element] {
                       const std::uint32_t n = v_.counts.c[std::size_t(col)][std::size_t(e)];
                       return n == 0 ? std::string() : std::to_string(n);
                   },
                   Align::Right);
        p.line(0, row + L, left + 15 * colW, row + L);
        row += L;
    }
    for (int col = 0; col <= 15; ++col)
        p.line(left + col * colW, top, left + col * colW, row);
    y = row + 20;
    // The employees left out of the table, each by name.
    p.text("?EXCEPTIONNOTE", Rect{0, y, 9800, L},
           [this] { return exceptions_.empty() ? std::string() : std::string(kEeo1ExceptionNote); });
    p.text("?EXCEPTIONS", Rect{0, y + L, 9800, L}, [this] { return exceptions_; }).fit = true;
    y += 2 * L;
    line("Section E - ESTABLISHMENT INFORMATION (Omit on the Consolidated Report)", 0, 8, true);
    line("1.  Date(s) of payroll period used:");
    p.text("?DATERANGE", Rect{2200, y - L, 3000, L}, [this] { return dateRange_; });
    line("(Omit on the Consolidated Report.)");
    line("2.         What is the major activity of this establishment?  (Be specific, i.e., manufacturing steel castings, "
         "retail grocer, wholesale plumbing supplies, title insurance, etc.");
    line("Include the specific type of product or type of service provided, as well as the principal business or "
         "industrial activity.)");
    p.text("?MAJORACTIVITY", Rect{300, y, 6000, L}, [this] { return clip(d_.Groups.view()); });
    y += L;
    line("Section F \u2013 REMARKS", 0, 8, true);
    line("Use this item to give any identification data appearing on the last EEO-1 report which differs from that "
         "given above, explain major changes in composition of reporting units");
    line("and other pertinent information.");
    p.text("?Remarks", Rect{300, y, 9500, L}, [this] { return clip(d_.Filename.view()); }).fit = true;
    y += L;
    line("Section G \u2013 CERTIFICATION", 0, 8, true);
    line("1            All reports are accurate and were prepared in accordance with the instructions (Check on "
         "Consolidated Report only.)", 300);
    p.checkBox("?CERTIFY1", Rect{450, y - L + 15, 120, 120}, [] { return false; });
    line("2            This report is accurate and was prepared in accordance with the instructions.", 300);
    p.checkBox("?CERTIFY2", Rect{450, y - L + 15, 120, 120}, [] { return false; });
    auto field = [&](const char* caption, int x, int w, std::function<std::string()> value, const std::string& name) {
        p.text("", Rect{x, y, w, L}, std::string(caption)).font.size = 6;
        p.text(name, Rect{x, y + L, w, L}, std::move(value)).fit = true;
    };
    field("Name of Certifying Official", 0, 2500, [this] { return v_.officialName; }, "?OfficialName");
    field("Title", 2600, 2500, [this] { return v_.officialTitle; }, "?OfficialTitle");
    field("Signature", 5200, 2500, [] { return std::string(); }, "?Signature");
    field("Date", 7800, 2000, [] { return std::string(); }, "?SignedDate");
    y += 2 * L + 30;
    field("Name of person to contact regarding this report", 0, 2500, [this] { return v_.contactName; }, "?ContactName");
    field("Title", 2600, 2500, [this] { return v_.contactTitle; }, "?ContactTitle");
    field("Address (Number and Street)", 5200, 4600, [this] { return v_.address1; }, "?CONTACTADDRESS");
    y += 2 * L + 30;
    field("City and State", 0, 2500, [this] { return contactCityState_; }, "?CONTACTCITYSTATE");
    field("Zip Code", 2600, 1200, [this] { return v_.zip; }, "?CONTACTZIP");
    field("Telephone No. (including Area Code and Extension)", 3900, 2400,
          [this] { return cutTo(clip(v_.phone), 14); }, "?ContactPhone");
    field("Email Address", 6400, 3400, [this] { return v_.contactEmail; }, "?ContactEmail");
    y += 2 * L + 30;
    line("All reports and information obtained from individual reports will be kept confidential as required by "
         "Section 709(e) of Title VII.");
    line("WILLFULLY FALSE STATEMENTS ON THIS REPORT ARE PUNISHABLE BY LAW, U.S. CODE, TITLE 18, SECTION 1001");
}

} // namespace eeo1

void PrintEEO1(Session& s) { eeo1::Report(s).run(); }

} // namespace tespr
