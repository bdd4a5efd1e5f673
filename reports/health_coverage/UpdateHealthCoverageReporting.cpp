// The health coverage reporting window: per employee the data of Form 1095-B or 1095-C, the employer's
// transmittal data, the other members of an aggregated group, and the tags of the employees whose forms
// print. The figures it hands to the detail window and the prints are its own (one CoverageModule per
// opening). Global changes run in one transaction: when it cannot start, or a write fails, nothing changes.
#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/DetailList.h"
#include "platform/window/FileSource.h"
#include "platform/window/ListRows.h"
#include "platform/window/Window.h"
#include "reports/health_coverage/CoverageData.h"
#include "suite/tesdata/LIMLIST.h"
#include "suite/tesdata/PRALE.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPDEP.h"
#include "suite/tesdata/PRINSURE.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesmisc/Tesmisc.h"

namespace tespr {

namespace {

constexpr const char* monthKeys[12] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                       "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr long inactiveText = 32768, inactiveSelected = 65280, terminatedText = 255, terminatedSelected = 13158655;

std::filesystem::path zwSetup(Session& s)
{
    const std::string& folder = suiteSettings(s).INIPATH;
    return (folder.empty() ? s.currentFolder : std::filesystem::path(folder)) / "ZWSetup.ini";
}

bool employeeListed(Session& s, const PREMP& e, bool inactive, bool terminated, bool unpaid, std::uint16_t year)
{
    if (!unpaid && !exists(s, PRP::KEYEMPLOYEEYEAR, e.EmployeeID, year))
        return false;
    const bool hasTermination = e.TerminationDate.dayNumber() != 0;
    if (!inactive && e.Status == 0 && !hasTermination)
        return false;
    if (!terminated && e.Status == 0 && hasTermination)
        return false;
    return true;
}

std::vector<CoverageEmployeeRow> employeeRows(Session& s, bool inactive, bool terminated, bool unpaid,
                                              std::uint16_t year)
{
    std::vector<CoverageEmployeeRow> rows;
    Alias<PREMP> e(s);
    set(e, PRE::KEYEMPLOYEEID);
    while (next(e) == err::None) {
        if (!employeeListed(s, e, inactive, terminated, unpaid, year))
            continue;
        rows.push_back({.employeeId = e.EmployeeID, .fullName = cutTo(clip(e.FullName.view()), 40),
                        .last = clip(e.LastName.view()), .first = clip(e.FirstName.view()),
                        .middle = clip(e.Middle.view()), .status = e.Status,
                        .terminated = e.TerminationDate.dayNumber() != 0});
    }
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        return std::tie(a.last, a.first, a.middle, a.employeeId) < std::tie(b.last, b.first, b.middle, b.employeeId);
    });
    return rows;
}

std::vector<std::int32_t> savedTags(Session& s)
{
    std::vector<std::int32_t> ids;
    eachRow<LIMLIST>(s, LL::KEYLIMIT, [&](const LIMLIST& r) { ids.push_back(r.NumericValue); },
                     std::string(tagOwner), std::uint32_t(1), std::string(tagKind));
    return ids;
}

// Runs `writes` over the named files in one transaction: when the transaction cannot start the clerk is
// told and nothing is written; when a write fails (writes answers the failing text) all is rolled back.
template <class... R>
bool allOrNothing(Session& s, const std::string& what, const std::function<std::string()>& writes)
{
    Transaction t(*s.database());
    if (begin<R...>(s, t) != err::None) {
        message(s, "The records are in use by another user, so " + what + " could not be made.|Nothing was "
                   "changed; please try again later.", "Records In Use", Icon::Exclamation);
        return false;
    }
    const std::string failed = writes();
    if (!failed.empty()) {
        t.rollback();
        message(s, failed + "|Nothing was changed.", "", Icon::Exclamation);
        return false;
    }
    if (t.commit() != err::None) {
        message(s, clip(errorText(s)) + "|Nothing was changed.", "", Icon::Exclamation);
        return false;
    }
    return true;
}

class Reporting {
public:
    explicit Reporting(Session& s)
        : s_(s), PRE(s.buffer<PREMP>()), PRIN(s.buffer<PRINSURE>()), SYS(s.buffer<SYSTEMS>()),
          w_(s, "UpdateHealthCoverageReporting", "Health Coverage Reporting")
    {
    }
    void run();

private:
    void build();
    void buildEmployeeArea();
    void build1095B(Control& sheet);
    void build1094B(Control& sheet);
    void build1095C(Control& sheet);
    void build1094C(Control& sheet);
    void build1094CMonths(Control& sheet);
    void buildMembers(Control& sheet);

    void open();
    void fillEmployeeList();
    void showEmployees();
    void refill();
    void selectEmployee(bool saveLeaving);
    void saveCodes();
    bool saveEmployee();
    void loadEmployee(std::int32_t id);
    void loadCoverageRow();
    void showEmployerCoverage();
    void showEmployerType();
    void showSeriesGroups();
    void showSelfInsured();
    void loadCoveredIndividuals();
    void showCovered();
    void loadBaseRecord();
    void saveFilerContact();
    void load1094CIndicators();
    void store1094CIndicators();
    void editCoveredIndividual();
    void applyToAll(int which);
    void applyCoveredToAll();
    template <class... Files>
    void globalChange(const std::string& text, const std::function<std::string(Alias<PREMP>&)>& each);
    void printForms();
    void toggle(std::size_t row);
    void closing();
    CoverageEmployeeRow* highlighted();
    ListRows& coveredList() { return LOC_ALE == 1 ? *covered2_ : *covered1_; }

    Session& s_;
    PREMP& PRE;
    PRINSURE& PRIN;
    SYSTEMS& SYS;
    WindowManager w_;
    CoverageModule m_;

    Byte LOC_ALE = 0, LOC_INCLUDEINACTIVE = 1, LOC_INCLUDETERMINATED = 1, LOC_INCLUDEUNPAID = 0;
    SeriesChoice series1_, series2_;
    std::array<Byte, 13> minimumOffer_{}, aggregated_{};
    std::array<Str<1>, 13> relief_;
    Str<100> LOC_EMPADDRESS, LOC_COMPADDRESS;
    Str<30> LOC_EMPCOUNTRYZIP, LOC_COMPCOUNTRYZIP;
    // The filer's contact of the 1094-B: the employer's own, kept on its transmittal row.
    Str<30> filerContact_, filerContactLoaded_;
    std::uint32_t totalForms_ = 0;          // MOD:TOTAL1095CFORMS: shown, neither stored nor printed
    std::int32_t current_ = -1;             // the employee loaded, -1 before the first selection
    std::string loadedEmployee_;            // the employee as read: an unchanged one is not written again

    std::unique_ptr<ListRows> employees_, covered1_, covered2_;
    std::unique_ptr<DetailList> members_;
};

void Reporting::buildEmployeeArea()
{
    employees_ = std::make_unique<ListRows>(
        w_, "?EMPLOYEELIST",
        std::vector<ListRows::Column>{{.header = "", .width = 12, .sortable = false, .icon = true},
                                      {.header = "ID", .picture = "@n_6", .width = 24},
                                      {.header = "Employee Name", .width = 160}});
    employees_->onIconClick([this](std::size_t row) { toggle(row); });
    w_.option("?LOC:ALE", "Employer Type", LOC_ALE,
              {{"Small Employer", "0"}, {"Applicable Large Employer", "1"}});
    w_.prompt(" (Fewer than 50 full time employees)");
    w_.prompt(" (50 or more full time employees)");
    w_.check("?LOC:INCLUDEINACTIVE", "Show Inactive", LOC_INCLUDEINACTIVE);
    w_.check("?LOC:INCLUDETERMINATED", "Show Terminated", LOC_INCLUDETERMINATED);
    w_.check("?LOC:INCLUDEUNPAID", "Show employees not employed this year", LOC_INCLUDEUNPAID);
    w_.button("?BUTTONTAG", "Tag/Untag", [this] {
        if (auto n = employees_->selected())
            toggle(*n);
    });
    w_.button("?BUTTONTAGALL", "Tag &All", [this] {
        for (auto& r : m_.CoverageEmployeeQueue)
            r.mark = 1, r.icon = 2;
        showEmployees();
    });
    w_.button("?BUTTONUNTAGALL", "&Untag All", [this] {
        for (auto& r : m_.CoverageEmployeeQueue)
            r.mark = 0, r.icon = 1;
        showEmployees();
    });
    w_.prompt("Reporting Year");
    w_.spin("?MOD:REPORTYEAR", m_.REPORTYEAR, "@n_4");
    w_.button("?PRINT", "&Print Forms", [this] { printForms(); });
    w_.check("?MOD:MASKSSN", "Mask Social Security Numbers on printed forms", m_.MASKSSN);
    w_.button("?OK", "&OK", [this] {
        store1094CIndicators();
        saveEmployee();
        savePrinsure(s_);
        saveFilerContact();
        w_.close(RequestCompleted);
    });
    w_.button("?HELP", "&Help", [this] { s_.ui().showHelp(w_.window().helpFile, {}); });
}

void Reporting::build1095B(Control& sheet)
{
    w_.window().inside(&w_.tab(sheet, "Form 1095-B", "?TAB1"));
    w_.prompt("1 Name of responsible individual");
    w_.text("?PRE:FullName", PRE.FullName);
    w_.prompt("2 Social security number (SSN)");
    w_.text("?PRE:SSN", PRE.SSN).withPicture("@p###-##-####p");
    w_.prompt("3 Date of birth (If SSN is not available)");
    w_.text("?PRE:BirthDate", PRE.BirthDate).withPicture("@d2");
    w_.prompt("4 Street address (including apartment no.)");
    w_.text("?LOC:EMPADDRESS", LOC_EMPADDRESS);
    w_.text("?PRE:City", PRE.City);
    w_.text("?PRE:State", PRE.State);
    w_.text("?LOC:EMPCOUNTRYZIP", LOC_EMPCOUNTRYZIP);
    w_.prompt("8 Origin of the policy");
    std::vector<std::string> origins;
    for (const auto& o : policyOrigins())
        origins.push_back(o.first);
    w_.dropList("?PRE:POLICYORIGIN", PRE.POLICYORIGIN, origins);
    w_.prompt("9 Small Business Health Options Program (SHOP) Marketplace identifier, if applicable");
    auto& group = w_.group("(If Line 8 is A or B, complete this part.)", "?EMPLOYERGROUP");
    const Control* outer = &w_.window().control("?TAB1");
    w_.window().inside(&group);
    w_.text("?SYS:COMPANYNAME", SYS.COMPANYNAME);
    w_.text("?SYS:FedTaxID", SYS.FedTaxID);
    w_.text("?LOC:COMPADDRESS", LOC_COMPADDRESS);
    w_.text("?SYS:CITY", SYS.CITY);
    w_.text("?SYS:STATE", SYS.STATE);
    w_.text("?LOC:COMPCOUNTRYZIP", LOC_COMPCOUNTRYZIP);
    w_.window().inside(outer);
    w_.prompt("Part III Issuer or Other Coverage Provider");
    w_.entry("?PRIN:ProviderName", PRIN.ProviderName, "@s50");
    w_.button("?LOOKUPPRINSURE", "...", [this] {
        s_.GLOBALREQUEST = SelectRecord;
        if (w_.run(BrowsePRInsure, SelectRecord) == RequestCompleted && namesProvider(PRIN.RecordID))
            PRE.InsuranceProviderID = PRIN.RecordID;
    });
    w_.entry("?PRIN:ProviderEIN", PRIN.ProviderEIN, "@s10");
    w_.entry("?PRIN:ProviderPhone", PRIN.ProviderPhone, "@s14");
    w_.entry("?PRIN:ProviderAddress", PRIN.ProviderAddress, "@s60");
    w_.entry("?PRIN:ProviderCity", PRIN.ProviderCity, "@s30");
    w_.entry("?PRIN:ProviderState", PRIN.ProviderState, "@s2");
    w_.entry("?PRIN:ProviderZip", PRIN.ProviderZip, "@s10");
    w_.entry("?PRIN:ProviderCountry", PRIN.ProviderCountry, "@s30");
}

void Reporting::build1094B(Control& sheet)
{
    w_.window().inside(&w_.tab(sheet, "Form 1094-B", "?TAB2"));
    w_.prompt("3 Name of person to contact");
    w_.entry("?PRIN:InsuranceContact", filerContact_, "@s30");
    w_.prompt("9 Total number of Forms 1095-B submitted with this transmittal");
}

void Reporting::build1095C(Control& sheet)
{
    const Control& tab = w_.tab(sheet, "Form 1095-C", "?TAB3");
    w_.window().inside(&tab);
    // A line of codes: its all-year choice, then its month group of twelve codes.
    auto codesLine = [this, &tab](int series, SeriesChoice& choice, const char* button, const char* caption) {
        const std::string n = std::to_string(series);
        w_.button(button, caption);
        w_.dropList("?LOC:SERIES" + n + "ALL", choice.all, allYearChoices(series));
        w_.window().inside(&w_.group("", "?SERIES" + n + "GROUP"));
        for (int m = 0; m < 12; ++m)
            w_.dropList("?LOC:SERIES" + n + monthKeys[m], choice.months[m], monthCodes(series));
        w_.window().inside(&tab);
    };
    codesLine(1, series1_, "?BUTTON14", "14 Offer of Coverage");
    w_.button("?BUTTON15", "15 Employee Required Contribution");
    w_.entry("?PRE:LOWPREMIUMALL", PRE.LOWPREMIUMALL, "@n-10.2b");
    Dec<15, 2>* premiums[12] = {&PRE.LOWPREMIUMJAN, &PRE.LOWPREMIUMFEB, &PRE.LOWPREMIUMMAR, &PRE.LOWPREMIUMAPR,
                                &PRE.LOWPREMIUMMAY, &PRE.LOWPREMIUMJUN, &PRE.LOWPREMIUMJUL, &PRE.LOWPREMIUMAUG,
                                &PRE.LOWPREMIUMSEP, &PRE.LOWPREMIUMOCT, &PRE.LOWPREMIUMNOV, &PRE.LOWPREMIUMDEC};
    for (int m = 0; m < 12; ++m)
        w_.entry(std::string("?PRE:LOWPREMIUM") + monthKeys[m], *premiums[m], "@n-10.2b");
    codesLine(2, series2_, "?BUTTON16", "16 Section 4980H Safe Harbor");
    w_.check("?PRE:SELFINSUREDCOVERAGE",
             "If Employer provided self-insured coverage, check the box and enter the information for each "
             "covered individual.",
             PRE.SELFINSUREDCOVERAGE);
}

void Reporting::build1094C(Control& sheet)
{
    w_.window().inside(&w_.tab(sheet, "Form 1094-C", "?TAB4"));
    w_.prompt("7 Name of person to contact");
    w_.entry("?PRIN:InsuranceContact:2", PRIN.InsuranceContact, "@s30");
    w_.entry("?PRIN:DGEName", PRIN.DGEName, "@s50");
    w_.entry("?PRIN:DGEEIN", PRIN.DGEEIN, "@s10");
    w_.entry("?PRIN:DGEAddress", PRIN.DGEAddress, "@s60");
    w_.entry("?PRIN:DGECity", PRIN.DGECity, "@s30");
    w_.entry("?PRIN:DGEState", PRIN.DGEState, "@s2");
    w_.entry("?PRIN:DGECountry", PRIN.DGECountry, "@s20");
    w_.entry("?PRIN:DGEZip", PRIN.DGEZip, "@s10");
    w_.entry("?PRIN:DGEContact", PRIN.DGEContact, "@s30");
    w_.entry("?PRIN:DGEPhone", PRIN.DGEPhone, "@s14");
    w_.entry("?MOD:TOTAL1095CFORMS", totalForms_, "@n6");
    w_.check("?PRIN:AUTHORITATIVETRANSMITTAL", "19 Authoritative transmittal", PRIN.AUTHORITATIVETRANSMITTAL);
    w_.entry("?PRIN:TOTALALEFORMS", PRIN.TOTALALEFORMS, "@n6");
    w_.option("?PRIN:AGGREGATEDGROUP", "21 Member of an Aggregated ALE Group", PRIN.AGGREGATEDGROUP,
              {{"Yes", "1"}, {"No", "0"}});
    w_.check("?PRIN:CERTIFICATIONOFELIGIBILITYA", "A. Qualifying Offer Method", PRIN.CERTIFICATIONOFELIGIBILITYA);
    w_.check("?PRIN:CERTIFICATIONOFELIGIBILITYB", "B. Qualifying Offer Method Transition Relief",
             PRIN.CERTIFICATIONOFELIGIBILITYB);
    w_.check("?PRIN:CERTIFICATIONOFELIGIBILITYC", "C. Section 4980H Transition Relief",
             PRIN.CERTIFICATIONOFELIGIBILITYC);
    w_.check("?PRIN:CERTIFICATIONOFELIGIBILITYD", "D. 98% Offer Method", PRIN.CERTIFICATIONOFELIGIBILITYD);
}

void Reporting::build1094CMonths(Control& sheet)
{
    w_.window().inside(&w_.tab(sheet, "Form 1094-C (Cont.)", "?TAB5"));
    UShort* fullTime[13] = {&PRIN.FULLTIMECOUNTJAN, &PRIN.FULLTIMECOUNTFEB, &PRIN.FULLTIMECOUNTMAR,
                            &PRIN.FULLTIMECOUNTAPR, &PRIN.FULLTIMECOUNTMAY, &PRIN.FULLTIMECOUNTJUN,
                            &PRIN.FULLTIMECOUNTJUL, &PRIN.FULLTIMECOUNTAUG, &PRIN.FULLTIMECOUNTSEP,
                            &PRIN.FULLTIMECOUNTOCT, &PRIN.FULLTIMECOUNTNOV, &PRIN.FULLTIMECOUNTDEC,
                            &PRIN.FULLTIMECOUNTALL};
    UShort* total[12] = {&PRIN.EMPLOYEECOUNTJAN, &PRIN.EMPLOYEECOUNTFEB, &PRIN.EMPLOYEECOUNTMAR,
                         &PRIN.EMPLOYEECOUNTAPR, &PRIN.EMPLOYEECOUNTMAY, &PRIN.EMPLOYEECOUNTJUN,
                         &PRIN.EMPLOYEECOUNTJUL, &PRIN.EMPLOYEECOUNTAUG, &PRIN.EMPLOYEECOUNTSEP,
                         &PRIN.EMPLOYEECOUNTOCT, &PRIN.EMPLOYEECOUNTNOV, &PRIN.EMPLOYEECOUNTDEC};
    // Row 23 (all 12 months) is element 13, then January to December.
    for (int row = 0; row < 13; ++row) {
        const int n = row == 0 ? 13 : row;
        const std::string k = std::to_string(n);
        w_.prompt(row == 0 ? "23 All 12 Months" : std::to_string(23 + row) + " " + monthKeys[row - 1]);
        w_.check("?LOC:MINIMUMOFFER_" + k, "", minimumOffer_[n - 1]);
        w_.entry(row == 0 ? std::string("?PRIN:FULLTIMECOUNTALL") : std::string("?PRIN:FULLTIMECOUNT") + monthKeys[row - 1],
                 *fullTime[n - 1], "@n6b");
        if (row != 0)
            w_.entry(std::string("?PRIN:EMPLOYEECOUNT") + monthKeys[row - 1], *total[row - 1], "@n6b");
        w_.check("?LOC:AGGREGATEDINDICATOR_" + k, "", aggregated_[n - 1]);
        w_.entry("?LOC:TransitionReliefIndicator_" + k, relief_[n - 1], "@s1");
    }
}

void Reporting::buildMembers(Control& sheet)
{
    w_.window().inside(&w_.tab(sheet, "Form 1094-C (Cont.)", "?TAB6"));
    auto& PRA = s_.buffer<PRALE>();
    members_ = std::make_unique<DetailList>(
        w_, PRA, PRA::KEYRECORDID,
        DetailSetup{.name = "LIST", .use = "?LIST", .keys = {}, .form = UpdatePRALE,
                    .buttons = {{"Insert", "?INSERT", "&Add"}, {"Change", "?CHANGE", "&Change"},
                                {"Delete", "?DELETE", "&Delete"}},
                    .withParent = false},
        std::vector<BrowseColumn>{{"Name", PRA.Name, "@s50"}, {"EIN", PRA.EIN, "@s10"}});
}

void Reporting::build()
{
    w_.help("html/PR_Health_Coverage_Reporting.htm").keepsPlace();
    buildEmployeeArea();
    auto& sheet = w_.sheet("?SHEET");
    const int sheetNumber = sheet.number;
    auto sheetControl = [this, sheetNumber]() -> Control& { return w_.window().control(sheetNumber); };
    build1095B(sheetControl());
    const std::vector<ListRows::Column> coveredColumns = [] {
        std::vector<ListRows::Column> c{{.header = "Name", .width = 148}, {.header = "SSN", .width = 52},
                                        {.header = "Birth Date", .picture = "@d2b", .width = 40},
                                        {.header = "12 Months", .width = 20}};
        for (auto m : monthKeys)
            c.push_back({.header = std::string(1, m[0]) + char(std::tolower(m[1])) + char(std::tolower(m[2])),
                         .width = 16});
        return c;
    }();
    covered1_ = std::make_unique<ListRows>(w_, "?COVEREDINDIVIDUALSLIST", coveredColumns);
    w_.button("?BUTTONAPPLYALL1095B", "Apply to All Employees", [this] { applyToAll(1); });
    w_.button("?BUTTONCHANGECOVERAGE", "Change", [this] { editCoveredIndividual(); });
    w_.button("?BUTTONCHANGEALLCOVERAGES", "Apply to All Employees && Dependents", [this] { applyCoveredToAll(); });
    build1094B(sheetControl());
    build1095C(sheetControl());
    covered2_ = std::make_unique<ListRows>(w_, "?COVEREDINDIVIDUALSLIST2", coveredColumns);
    w_.button("?BUTTONAPPLYALL1095C", "Apply to All Employees", [this] { applyToAll(2); });
    w_.button("?BUTTONCHANGECOVERAGE2", "Change", [this] { editCoveredIndividual(); });
    w_.button("?BUTTONCHANGEALLCOVERAGES2", "Apply to All Employees && Dependents", [this] { applyCoveredToAll(); });
    build1094C(sheetControl());
    build1094CMonths(sheetControl());
    buildMembers(sheetControl());
    w_.window().inside(nullptr);

    w_.after(EventKind::NewSelection, "?EMPLOYEELIST", [this](const UiEvent&) {
        selectEmployee(true);
        return Proceed;
    });
    for (auto use : {"?LOC:INCLUDEINACTIVE", "?LOC:INCLUDETERMINATED", "?LOC:INCLUDEUNPAID", "?MOD:REPORTYEAR"})
        w_.after(EventKind::Accepted, use, [this](const UiEvent&) {
            refill();
            return Proceed;
        });
    // A double click on a covered individual is its Change button.
    for (auto [list, change] : {std::pair{"?COVEREDINDIVIDUALSLIST", "?BUTTONCHANGECOVERAGE"},
                                {"?COVEREDINDIVIDUALSLIST2", "?BUTTONCHANGECOVERAGE2"}})
        w_.before(EventKind::Accepted, list, [this, change](const UiEvent&) {
            w_.press(change);
            return Refuse;
        });
    // Space in the employee list turns the highlighted row's tag over and moves on to the next row.
    w_.window().alert(charKey(' '));
    w_.onKey(charKey(' '), [this] {
        const auto n = employees_->selected();
        if (w_.window().focus() != "?EMPLOYEELIST" || !n)
            return;
        toggle(*n);
        if (*n + 1 < employees_->size()) {
            employees_->select(*n + 1);
            selectEmployee(true);
        }
    });
    w_.after(EventKind::Accepted, "?PRE:POLICYORIGIN", [this](const UiEvent&) {
        showEmployerCoverage();
        return Proceed;
    });
    for (auto use : {"?LOC:SERIES1ALL", "?LOC:SERIES2ALL"})
        for (auto kind : {EventKind::Accepted, EventKind::NewSelection})
            w_.after(kind, use, [this](const UiEvent&) {
                showSeriesGroups();
                return Proceed;
            });
    w_.after(EventKind::Accepted, "?PRE:SELFINSUREDCOVERAGE", [this](const UiEvent&) {
        showSelfInsured();
        return Proceed;
    });
    w_.after(EventKind::Accepted, "?LOC:ALE", [this](const UiEvent&) {
        showEmployerType();
        return Proceed;
    });
}

void Reporting::fillEmployeeList()
{
    m_.CoverageEmployeeQueue = employeeRows(s_, LOC_INCLUDEINACTIVE, LOC_INCLUDETERMINATED, LOC_INCLUDEUNPAID,
                                            m_.REPORTYEAR);
}

void Reporting::showEmployees()
{
    const auto keep = employees_->selected();
    employees_->clear();
    for (const auto& r : m_.CoverageEmployeeQueue) {
        ListRows::Row row{.values = {std::string(), std::int64_t(r.employeeId), r.fullName},
                          .icons = {r.icon == 2 ? "~Checkon.ico" : "~Checkoff.ico"}};
        if (r.status == 0)
            row.colours = r.terminated ? Colours{terminatedText, -1, terminatedSelected, -1}
                                       : Colours{inactiveText, -1, inactiveSelected, -1};
        employees_->add(std::move(row));
    }
    employees_->show();
    if (keep && *keep < employees_->size())
        employees_->select(*keep);
}

CoverageEmployeeRow* Reporting::highlighted()
{
    auto n = employees_->selected();
    return n && *n < m_.CoverageEmployeeQueue.size() ? &m_.CoverageEmployeeQueue[*n] : nullptr;
}

void Reporting::toggle(std::size_t row)
{
    if (row >= m_.CoverageEmployeeQueue.size())
        return;
    auto& r = m_.CoverageEmployeeQueue[row];
    r.mark = r.mark ? 0 : 1;
    r.icon = r.mark ? 2 : 1;
    showEmployees();
}

void Reporting::refill()
{
    const std::int32_t keep = current_;
    saveCodes();
    saveEmployee();
    fillEmployeeList();
    showEmployees();
    std::size_t at = 0;
    for (std::size_t i = 0; i < m_.CoverageEmployeeQueue.size(); ++i)
        if (m_.CoverageEmployeeQueue[i].employeeId == keep)
            at = i;
    if (!m_.CoverageEmployeeQueue.empty())
        employees_->select(at);
    current_ = -1;
    selectEmployee(false);
}

void Reporting::saveCodes()
{
    if (current_ < 0)
        return;
    // Choices left as they were read keep the field as stored (a never-set field stays blank).
    auto same = [](const SeriesChoice& a, const SeriesChoice& b) {
        return a.all == b.all && a.months == b.months;
    };
    if (!same(series1_, LoadCoverageCodes(PRE.CoverageSeries1.view())))
        PRE.CoverageSeries1 = SaveCoverageCodes(series1_);
    if (!same(series2_, LoadCoverageCodes(PRE.CoverageSeries2.view())))
        PRE.CoverageSeries2 = SaveCoverageCodes(series2_);
}

bool Reporting::saveEmployee()
{
    if (current_ < 0 || toImage(PRE) == loadedEmployee_)
        return true;
    if (putOver(On<PREMP>(s_)) != err::None) {
        message(s_, clip(errorText(s_)) + " Saving PREmp", "");
        return false;
    }
    return true;
}

void Reporting::loadEmployee(std::int32_t id)
{
    PRE.EmployeeID = static_cast<UShort>(id);
    if (get(On<PREMP>(s_), PRE::KEYEMPLOYEEID) != err::None) {
        clear(On<PREMP>(s_));
        current_ = -1;
        return;
    }
    current_ = id;
    loadedEmployee_ = toImage(PRE);
}

void Reporting::selectEmployee(bool saveLeaving)
{
    if (saveLeaving) {
        saveCodes();
        saveEmployee();
    }
    auto* row = highlighted();
    if (!row) {
        clear(On<PREMP>(s_));
        current_ = -1;
        m_.CoveredIndividualsQueue.clear();
        showCovered();
        return;
    }
    loadEmployee(row->employeeId);
    LOC_EMPADDRESS = streetLine(PRE.Address1.view(), PRE.Address2.view());
    LOC_EMPCOUNTRYZIP = countryZip(PRE.Country.view(), PRE.Zip.view());
    showEmployerCoverage();
    loadCoverageRow();
    showSelfInsured();
    loadCoveredIndividuals();
    series1_ = LoadCoverageCodes(PRE.CoverageSeries1.view());
    series2_ = LoadCoverageCodes(PRE.CoverageSeries2.view());
    showSeriesGroups();
}

void Reporting::loadCoverageRow()
{
    const auto keepOffer = minimumOffer_;
    const auto keepAggregated = aggregated_;
    const auto keepRelief = relief_;
    if (LOC_ALE == 1) {
        loadBaseRecord();
    } else {
        clear(On<PRINSURE>(s_));
        PRIN.RecordID = PRE.InsuranceProviderID;
        if (!namesProvider(PRE.InsuranceProviderID) || get(On<PRINSURE>(s_), PRIN::KEYRECORDID) != err::None)
            clear(On<PRINSURE>(s_));
    }
    // The 1094-C month boxes keep what they show until stored.
    minimumOffer_ = keepOffer;
    aggregated_ = keepAggregated;
    relief_ = keepRelief;
}

void Reporting::showEmployerCoverage()
{
    const std::string origin = clip(PRE.POLICYORIGIN.view());
    w_.window().control("?EMPLOYERGROUP").hide(!(origin == "A" || origin == "B"));
}

void Reporting::showSeriesGroups()
{
    w_.window().control("?SERIES1GROUP").hide(series1_.all.str() != "Different by month");
    w_.window().control("?SERIES2GROUP").hide(series2_.all.str() != "Different by month");
}

void Reporting::showSelfInsured()
{
    const bool on = PRE.SELFINSUREDCOVERAGE == 1;
    w_.window().control("?COVEREDINDIVIDUALSLIST2").hide(!on);
    w_.window().control("?BUTTONCHANGECOVERAGE2").hide(!on);
}

void Reporting::showEmployerType()
{
    const bool large = LOC_ALE == 1;
    if (large) {
        loadBaseRecord();
        load1094CIndicators();
    } else {
        loadCoverageRow();
    }
    for (auto tab : {"?TAB1", "?TAB2"})
        w_.window().control(tab).hide(large);
    for (auto tab : {"?TAB3", "?TAB4", "?TAB5", "?TAB6"})
        w_.window().control(tab).hide(!large);
    w_.window().control("?SHEET").selected = large ? 3 : 1;
    showCovered();
}

// The employer's transmittal row; until it is first saved, a new one in the buffer.
void Reporting::loadBaseRecord()
{
    clear(On<PRINSURE>(s_));
    PRIN.RecordID = baseRecordId;
    if (get(On<PRINSURE>(s_), PRIN::KEYRECORDID) != err::None) {
        clear(On<PRINSURE>(s_));
        PRIN.RecordID = baseRecordId;
    }
}

void Reporting::saveFilerContact()
{
    if (LOC_ALE == 1 || filerContact_ == filerContactLoaded_)
        return;
    Alias<PRINSURE> base(s_);
    base.RecordID = baseRecordId;
    const bool stored = get(base, PRIN::KEYRECORDID) == err::None;
    if (!stored) {
        clear(base);
        base.RecordID = baseRecordId;
        base.ProviderName = "Base Company Record";
    }
    base.InsuranceContact = filerContact_;
    if ((stored ? put(base) : add(base)) != err::None) {
        message(s_, clip(errorText(s_)) + (stored ? " Saving PRInsure" : " Adding PRInsure"), "");
        return;
    }
    filerContactLoaded_ = filerContact_;
}

void Reporting::load1094CIndicators()
{
    const std::string offer = padTo(PRIN.MinimumOfferIndicator.view(), 13);
    const std::string aggregated = padTo(PRIN.AggregatedGroupIndicator.view(), 13);
    const std::string relief = padTo(PRIN.TransitionReliefIndicator.view(), 13);
    for (std::size_t i = 0; i < 13; ++i) {
        minimumOffer_[i] = offer[i] == 'X';
        aggregated_[i] = aggregated[i] == 'X';
        relief_[i] = relief.substr(i, 1);
    }
}

void Reporting::store1094CIndicators()
{
    if (LOC_ALE != 1)
        return;
    std::string offer, aggregated, relief;
    for (std::size_t i = 0; i < 13; ++i) {
        offer += minimumOffer_[i] ? "X" : " ";
        aggregated += aggregated_[i] ? "X" : " ";
        relief += padTo(relief_[i].view(), 1);
    }
    PRIN.MinimumOfferIndicator = offer;
    PRIN.AggregatedGroupIndicator = aggregated;
    PRIN.TransitionReliefIndicator = relief;
}

void Reporting::loadCoveredIndividuals()
{
    m_.CoveredIndividualsQueue.clear();
    auto take = [](CoveredIndividualRow& row, std::string_view stored) {
        const std::string months = padTo(stored, 13);
        row.AllYear = clip(months) == "X" ? "X" : "";
        for (std::size_t i = 0; i < 12; ++i)
            row.months[i] = row.AllYear.str() == "X" ? "" : months.substr(i + 1, 1);
    };
    if (current_ >= 0) {
        CoveredIndividualRow self{.NAME = clip(PRE.FirstName.view()) + " " + clip(PRE.LastName.view()),
                                  .SSN = PRE.SSN ? std::to_string(PRE.SSN) : std::string(),
                                  .BIRTHDATE = PRE.BirthDate, .RecordID = PRE.EmployeeID, .employee = true};
        take(self, PRE.HealthCoverage.view());
        m_.CoveredIndividualsQueue.push_back(self);
        eachRow<PREMPDEP>(s_, PREP::KEYEMPLOYEEID, [&](const PREMPDEP& d) {
            CoveredIndividualRow row{.NAME = clip(d.FirstName.view()) + " " + clip(d.LastName.view()),
                                     .SSN = clip(d.SSN.view()), .BIRTHDATE = d.BIRTHDATE, .RecordID = d.RECORDID};
            take(row, d.CoverageMonths.view());
            m_.CoveredIndividualsQueue.push_back(row);
        }, PRE.EmployeeID);
    }
    showCovered();
}

void Reporting::showCovered()
{
    for (ListRows* list : {covered1_.get(), covered2_.get()}) {
        list->clear();
        for (const auto& r : m_.CoveredIndividualsQueue) {
            ListRows::Row row{.values = {r.NAME, r.SSN, std::int64_t(r.BIRTHDATE.dayNumber()), r.AllYear.str()}};
            for (const auto& mark : r.months)
                row.values.push_back(mark.str());
            list->add(std::move(row));
        }
        list->show();
        list->selectFirst();
    }
}

void Reporting::editCoveredIndividual()
{
    auto n = coveredList().selected();
    if (!n || *n >= m_.CoveredIndividualsQueue.size())
        return;
    auto& row = m_.CoveredIndividualsQueue[*n];
    std::string months;
    Alias<PREMPDEP> dep(s_);
    if (row.employee) {
        // What was typed for the employee is saved before his record is read again, so that the months
        // written below never stand on a record without it (the self-insured box, line 15).
        saveCodes();
        if (!saveEmployee())
            return;
        loadEmployee(static_cast<std::int32_t>(row.RecordID));
        m_.COVEREDINDIVIDUAL = PRE.FullName.view();
        months = PRE.HealthCoverage.str();
    } else {
        dep.RECORDID = row.RecordID;
        if (get(dep, PREP::KEYRECORDID) != err::None)
            return;
        m_.COVEREDINDIVIDUAL = clip(dep.FirstName.view()) + " " + clip(dep.LastName.view());
        months = dep.CoverageMonths.str();
    }
    m_.COVERAGEDESCRIPTION = coverageDescription(months);
    m_.CoverageAccepted = 0;
    s_.REPORTFILTER.clear();
    m_.coveredRow = *n;
    w_.run([this](Session& s) { UpdateHealthCoverageDetail(s, m_); }, NoRequest);
    if (m_.CoverageAccepted != 1)
        return;
    const std::string answer = s_.REPORTFILTER == "None" ? std::string() : s_.REPORTFILTER;
    CoveredIndividualRow& shown = m_.CoveredIndividualsQueue[*n];
    std::string stored;
    if (answer == "X") {
        stored = "X";
        shown.AllYear = "X";
        for (auto& mark : shown.months)
            mark = "";
    } else if (clip(answer).empty()) {
        shown.AllYear = "";
        for (auto& mark : shown.months)
            mark = "";
    } else {
        stored = cutTo(answer, 13);
        shown.AllYear = "";
    }
    if (row.employee) {
        PRE.HealthCoverage = stored;
        if (putOver(On<PREMP>(s_)) != err::None)
            message(s_, clip(errorText(s_)) + " Saving PREmp", "");
    } else {
        dep.CoverageMonths = stored;
        if (put(dep) != err::None)
            message(s_, clip(errorText(s_)) + " Saving PREmpDep", "");
    }
    loadCoveredIndividuals();
    coveredList().select(*n);
}

// The three "Apply to All" buttons: asked first, then the highlighted employee as shown and every employee
// of the file (each set by `each`, which answers the failing text) in one transaction on the files named.
template <class... Files>
void Reporting::globalChange(const std::string& text, const std::function<std::string(Alias<PREMP>&)>& each)
{
    if (current_ < 0 || message(s_, text, "Confirm Global Changes", Icon::Question, "&Yes|&No") != 1)
        return;
    saveCodes();
    const bool ok = allOrNothing<Files...>(s_, "the global changes", [&]() -> std::string {
        if (putOver(On<PREMP>(s_)) != err::None)
            return clip(errorText(s_)) + " saving PREmp";
        Alias<PREMP> e(s_);
        set(e, PRE::KEYEMPLOYEEID);
        while (next(e) == err::None)
            if (std::string failed = each(e); !failed.empty())
                return failed;
        return {};
    });
    loadEmployee(current_);
    selectEmployee(false);
    if (ok)
        message(s_, "All employees have been set to the same settings as|the highlighted employee.",
                "Process Complete", Icon::Information);
}

void Reporting::applyToAll(int which)
{
    const std::string text =
        which == 1 ? "This will take the settings shown in Line 8, Line 9, Part II-Employer|Sponsored Coverage, and "
                     "Part III-Issuer or Other Coverage Provider|for the currently highlighted employee and globally "
                     "apply these settings|to ALL employees.||If you have made changes to any individual employees, "
                     "this process|will overwrite your changes.||This process CANNOT BE UNDONE. Are you absolutely "
                     "sure you want to|overwrite the settings for all employees with the settings for the|currently "
                     "highlighted employee?"
                   : "This will take the settings under Part II-Employee Offer and Coverage|for the currently "
                     "highlighted employee and globally apply these settings|to ALL employees.||If you have made "
                     "changes to any individual employees, this process|will overwrite your changes.||This process "
                     "CANNOT BE UNDONE. Are you absolutely sure you want to|overwrite the settings for all employees "
                     "with the settings for the|currently highlighted employee?";
    globalChange<PREMP>(text, [this, which](Alias<PREMP>& e) -> std::string {
        if (which == 1) {
            e.POLICYORIGIN = PRE.POLICYORIGIN;
            e.SHOPIDENTIFIER = PRE.SHOPIDENTIFIER;
            e.InsuranceProviderID = PRE.InsuranceProviderID;
        } else {
            e.CoverageSeries1 = PRE.CoverageSeries1;
            e.CoverageSeries2 = PRE.CoverageSeries2;
            e.LOWPREMIUMALL = PRE.LOWPREMIUMALL;
            e.LOWPREMIUMJAN = PRE.LOWPREMIUMJAN, e.LOWPREMIUMFEB = PRE.LOWPREMIUMFEB;
            e.LOWPREMIUMMAR = PRE.LOWPREMIUMMAR, e.LOWPREMIUMAPR = PRE.LOWPREMIUMAPR;
            e.LOWPREMIUMMAY = PRE.LOWPREMIUMMAY, e.LOWPREMIUMJUN = PRE.LOWPREMIUMJUN;
            e.LOWPREMIUMJUL = PRE.LOWPREMIUMJUL, e.LOWPREMIUMAUG = PRE.LOWPREMIUMAUG;
            e.LOWPREMIUMSEP = PRE.LOWPREMIUMSEP, e.LOWPREMIUMOCT = PRE.LOWPREMIUMOCT;
            e.LOWPREMIUMNOV = PRE.LOWPREMIUMNOV, e.LOWPREMIUMDEC = PRE.LOWPREMIUMDEC;
        }
        return put(e) == err::None ? std::string() : clip(errorText(s_)) + " saving PREmp";
    });
}

void Reporting::applyCoveredToAll()
{
    globalChange<PREMP, PREMPDEP>(
        "This will take the settings under Part III-Covered Individuals for|the currently highlighted employee and "
        "globally apply these settings|to ALL employees AND their dependents.||If you have made changes to any "
        "individual employees or their dependents, |this process will overwrite your changes.||This process CANNOT "
        "BE UNDONE. Are you absolutely certain you want|to overwrite the settings for all employees with the "
        "settings for |the currently highlighted employee?",
        [this](Alias<PREMP>& e) -> std::string {
            e.HealthCoverage = PRE.HealthCoverage;
            e.SELFINSUREDCOVERAGE = PRE.SELFINSUREDCOVERAGE;
            if (put(e) != err::None)
                return clip(errorText(s_)) + " saving PREmp";
            std::vector<std::uint32_t> dependants;
            eachRow<PREMPDEP>(s_, PREP::KEYEMPLOYEEID, [&](const PREMPDEP& d) { dependants.push_back(d.RECORDID); },
                              e.EmployeeID);
            for (auto id : dependants) {
                Alias<PREMPDEP> d(s_);
                d.RECORDID = id;
                if (get(d, PREP::KEYRECORDID) != err::None)
                    continue;
                d.CoverageMonths = PRE.HealthCoverage;
                if (put(d) != err::None)
                    return clip(errorText(s_)) + " saving PREmpDep";
            }
            return {};
        });
}

void Reporting::printForms()
{
    saveCodes();
    const bool anyTagged = std::any_of(m_.CoverageEmployeeQueue.begin(), m_.CoverageEmployeeQueue.end(),
                                       [](const auto& r) { return r.mark == 1; });
    if (!anyTagged && message(s_, "You have not tagged any employees for form printing.|Are you sure you want to "
                                  "proceed with printing?",
                              "Nothing Tagged", Icon::Question, "&Cancel|&Proceed") != 2)
        return;
    // The forms print the stored records: what the highlighted employee shows is stored first.
    saveEmployee();
    if (LOC_ALE == 1) {
        store1094CIndicators();
        savePrinsure(s_);
        PrintCoverageC(s_, m_);
        loadBaseRecord();
        load1094CIndicators();
    } else {
        savePrinsure(s_);
        saveFilerContact();
        PrintCoverageB(s_, m_);
    }
    if (current_ >= 0) {
        const std::int32_t id = current_;
        loadEmployee(id);
        selectEmployee(false);
    }
}

void Reporting::closing()
{
    IniFile(zwSetup(s_)).write("Norvane Tessaro", "ALE", std::to_string(LOC_ALE));
    allOrNothing<LIMLIST>(s_, "the saved tags", [this]() -> std::string {
        std::vector<std::int64_t> rows;
        eachRow<LIMLIST>(s_, LL::KEYLIMIT, [&](const LIMLIST& r) { rows.push_back(r.RecordID); },
                         std::string(tagOwner), std::uint32_t(1), std::string(tagKind));
        for (auto id : rows) {
            Alias<LIMLIST> r(s_);
            r.RecordID = static_cast<std::int32_t>(id);
            if (get(r, LL::KEYRECORDID) == err::None && del(r) != err::None)
                return clip(errorText(s_)) + " deleting LimList";
        }
        for (const auto& row : m_.CoverageEmployeeQueue) {
            if (row.mark != 1)
                continue;
            Alias<LIMLIST> r(s_);
            clear(r);
            r.LimitFile = tagOwner;
            r.LimitID = 1;
            r.ListName = tagKind;
            r.NumericValue = row.employeeId;
            if (add(r) != err::None)
                return clip(errorText(s_)) + " adding LimList";
        }
        return {};
    });
    m_.CoveredIndividualsQueue.clear();
}

void Reporting::open()
{
    clear(On<SYSTEMS>(s_));
    setStored(On<SYSTEMS>(s_));
    if (next(On<SYSTEMS>(s_)) != err::None)
        clear(On<SYSTEMS>(s_));
    {
        Alias<PRINSURE> base(s_);
        base.RecordID = baseRecordId;
        if (get(base, PRIN::KEYRECORDID) == err::None)
            filerContact_ = filerContactLoaded_ = base.InsuranceContact;
    }
    LOC_COMPADDRESS = streetLine(SYS.ADDRESS1.view(), SYS.Address2.view());
    LOC_COMPCOUNTRYZIP = countryZip(SYS.Country.view(), SYS.ZIP.view());
    m_.REPORTYEAR = defaultReportYear(s_.clock().today());
    fillEmployeeList();
    const auto tags = savedTags(s_);
    for (auto& r : m_.CoverageEmployeeQueue)
        if (std::find(tags.begin(), tags.end(), r.employeeId) != tags.end())
            r.mark = 1, r.icon = 2;
    showEmployees();
    employees_->selectFirst();
    LOC_ALE = IniFile(zwSetup(s_)).getInt("Norvane Tessaro", "ALE", 0) == 1 ? 1 : 0;
    selectEmployee(false);
    showEmployerType();
}

void Reporting::run()
{
    build();
    open();
    w_.run();
    closing();
}

} // namespace

CoverageModule savedCoverageTags(Session& s)
{
    CoverageModule m;
    m.REPORTYEAR = defaultReportYear(s.clock().today());
    const auto tags = savedTags(s);
    m.CoverageEmployeeQueue = employeeRows(s, true, true, true, m.REPORTYEAR);
    for (auto& r : m.CoverageEmployeeQueue)
        if (std::find(tags.begin(), tags.end(), r.employeeId) != tags.end())
            r.mark = 1, r.icon = 2;
    return m;
}

void UpdateHealthCoverageReporting(Session& s)
{
    Reporting(s).run();
}

} // namespace tespr
