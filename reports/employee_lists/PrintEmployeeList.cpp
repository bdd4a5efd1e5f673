// The full employee listing of one employee-list definition: for every employee the definition chooses,
// a name line or a photo block, the personal data and the sections the definition switches on (the money
// sections of ListingMoneySections.cpp, the record sections of ListingRecordSections.cpp), a separator,
// and after the last employee the grand totals.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/Records.h"
#include "platform/report/Frame.h"
#include "platform/report/LimitLines.h"
#include "platform/runtime/Dates.h"
#include "platform/runtime/Picture.h"
#include "platform/runtime/Strings.h"
#include "platform/session/ClerkFiles.h"
#include "platform/session/Session.h"
#include "reports/employee_lists/EmployeeListPages.h"
#include "reports/employee_lists/EmployeeListing.h"
#include "reports/employee_lists/EmployeeLists.h"
#include "reports/employee_lists/EmployeeSelection.h"
#include "reports/employee_lists/LabelLines.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRTAXTBL.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERDEF.h"

namespace tespr {

namespace employeelists {

// Blank for a number above nine digits, otherwise the text ssnText makes for the run's setting.
// The range check comes before the cast to long, so the value fits even where long has 32 bits.
std::string listingSsn(const ListingRun& run, std::uint64_t number)
{
    if (number > 999999999)
        return {};
    std::string text = ssnText(long(number), run.ssn);
    // Position 7 is where the last group starts: "123-45-6789" becomes "xxx-xx-6789". The length
    // test keeps substr inside the text, and a text of seven characters or fewer passes unchanged.
    if (run.ssn == SsnPrinting::LastFour && text.size() > 7)
        text = "xxx-xx-" + text.substr(7);
    return text;
}

// A null date prints as blank instead of going through the date picture.
std::string listingDate(Date d) { return d.isNull() ? std::string() : trim(format(d, "@d1")); }

// Puts a bold heading with a rule under it at the top of the band and returns the y at which the
// section's own lines may start, 30 units below the rule.
int listingHeading(report::Band& band, const std::string& name, const std::string& text, int width)
{
    band.text(name, report::Rect{0, 0, width, kLine}, text).font.bold = true;
    band.line(0, kLine + 10, width, kLine + 10);
    return kLine + 40;
}

// Takes the number from stored text by keeping its digits and dropping dashes, blanks and letters,
// so "123-45-6789" gives 123456789. The other overload then applies the length check and the
// masking, so both kinds of source print alike.
std::string listingSsn(const ListingRun& run, std::string_view digits)
{
    std::uint64_t number = 0;
    int kept = 0;
    // Eighteen digits always fit in 64 bits, so the multiplication cannot overflow. The counter
    // moves only on digits, because the range tests come first.
    for (char c : digits)
        if (c >= '0' && c <= '9' && kept++ < 18)
            number = number * 10 + std::uint64_t(c - '0');
    return listingSsn(run, number);
}


namespace {

using report::Align;
using report::BandKind;
using report::Rect;


// The page leaves a zero rate blank, while the export below writes it as a number so that the cell
// is never empty.
std::string rateShown(double v) { return v == 0 ? std::string() : trim(format(v, "@n-15.2")); }
std::string rateExported(double v) { return trim(format(v, "@n-15.2")); }

// The ethnic groups under their current names; any other stored code shows blank.
std::string ethnicGroup(std::string_view code)
{
    static const std::array<std::pair<const char*, const char*>, 8> names{{
        {"American Indian", "American Indian or Alaska Native"},
        {"Asian", "Asian"},
        {"African American", "Black or African American"},
        {"Caucasian", "White"},
        {"Hispanic", "Hispanic or Latino"},
        {"Pacific", "Native Hawaiian or Other Pacific Islander"},
        {"Mixed", "Two or More Races"},
        {"Other", "Other"},
    }};
    // The comparison is exact, including case, so a code stored in other capitals counts as
    // unknown and shows blank.
    const std::string c = clip(code);
    for (const auto& [stored, shown] : names)
        if (c == stored)
            return shown;
    return {};
}

// The listing's name line: the label's name (the legal name has no suffix) and the id in brackets; 40
// characters.
std::string nameNumber(const PRLIMITS& d, const PREMP& e)
{
    // The cut is made after the id is appended, so the 40 characters cover name and id together.
    return cutTo(labelName(e, d.GENERAL != 0) + " (" + std::to_string(e.EmployeeID) + ")", 40);
}

// The town line of the photo block and its export: city, state and zip, or state and zip without a city.
std::string cityLine(const PREMP& e)
{
    // Without a city the text is trimmed, so a blank state leaves no leading spaces and an
    // employee with none of the three gets an empty line. With a city it reads like "Austin, TX
    // 78701".
    const std::string city = clip(e.City.view()), stateZip = clip(e.State.view()) + "  " + clip(e.Zip.view());
    return city.empty() ? trim(stateZip) : city + ", " + stateZip;
}

// Whether the listing prints a section: most switches are on at 1; the user fields, history and notes at
// any other value than 0; documents and dependents at the character '1'.
bool listed(const PRLIMITS& d, ListSection k)
{
    // Go by this mapping and not by the field names: COLORCODING switches the earnings history,
    // INCLUDEOTHER the time off, DEFERREDCOMPENSATION the tenure and INCLUDEUNIONFRINGES the
    // direct deposit. Sections without a case here, such as Address, Phone and Photograph, are
    // answered by EmployeeListDefinition.
    switch (k) {
    case ListSection::PersonalData: return d.INCLUDEPERSONALDATA == 1;
    case ListSection::EarningsAndTax: return d.INCLUDEEARNINGSSUMMARY == 1;
    case ListSection::Deductions: return d.INCLUDEDEDUCTIONSUMMARY == 1;
    case ListSection::States: return d.INCLUDESTATESSUMMARY == 1;
    case ListSection::Localities: return d.INCLUDELOCALITYSUMMARY == 1;
    case ListSection::EarningsHistory: return d.COLORCODING == 1;
    case ListSection::TimeOff: return d.INCLUDEOTHER == 1;
    case ListSection::Tenure: return d.DEFERREDCOMPENSATION == 1;
    case ListSection::DirectDeposit: return d.INCLUDEUNIONFRINGES == 1;
    default: return EmployeeListDefinition(d).section(k);
    }
}

// The employee being printed, with the texts worked out once for both page and export. The bands
// read it at print time, so it must be filled before a band is printed.
struct ListedEmployee {
    PREMP e{};
    std::string nameNumber, longAddress, cityLine, workStatus, maritalStatus, fedTaxTable, payFica, ethnic, ssn;
};

// Builds the bands once in the constructor and then prints the definition employee by employee.
// work() prepares the run's settings, chooses the employees and calls printEmployee() for each,
// which fills x_, adjusts the photo controls and prints the bands. The text functions of the bands
// hold this object's address, so a Listing must stay where it was built until printing is over.
class Listing {
public:
    explicit Listing(Session& s)
        : s_(s), r_(report::Paper::letter(), Rect{500, 500, 7500, 10000}), run_(s, r_)
    {
        r_.defaultFont = report::Font{"Arial Narrow", 8};
        layout();
        // The optional delays the money sections until the font is set and the listing's own bands
        // exist. Later code uses money_ without testing it and relies on this line.
        money_.emplace(run_);
        layoutListingRecordSections(run_);
    }

    // The callback carries the whole listing: runDefinition supplies the frame, and work() does
    // its own loop over the employees.
    void print()
    {
        employeelists::runDefinition(s_, r_, "PrintEmployeeList", [this](report::ReportFrame& f) { work(f); });
    }

private:
    void layout();
    void work(report::ReportFrame& f);
    void limitLines(const PRLIMITS& d);
    void companyTexts();
    void printEmployee(PREMP e);
    void personalData();

    Session& s_;
    report::Report r_;
    // Constructed from s_ and r_, so it has to stay declared after both; members are initialised
    // in the order of declaration.
    ListingRun run_;
    std::optional<ListingMoney> money_;
    RunPictures pictures_;
    // Overwritten in place for each employee. Functions in the bands refer to it and to its record
    // directly.
    ListedEmployee x_;
    report::Control* photo_ = nullptr;
    PhotoPlaceholder noPhoto_;
    std::vector<report::Control*> photoAddress_, photoPhones_;
    // True when photo blocks are printed and no section that needs the full width follows them;
    // printEmployee() then leaves out every other separator.
    bool photoOnly_ = false;
    std::size_t printed_ = 0;
};

// Adds the bands that name the employee, the personal data and the separator. Where a text is
// given as a function, it is evaluated when the band prints, so the layout needs no employee yet.
void Listing::layout()
{
    const int width = run_.width;
    auto& header = r_.addBand("HEADER", BandKind::PageHeader, 620);
    const int below = headerTitles(s_, header, width, companyName(s_), "Employee List");
    header.line(0, below + 20, width, below + 20);
    pageFooter(s_, r_, width);

    auto& name = r_.addBand("DETAILNAME", BandKind::Detail, 230);
    name.text("?NAMENUMBER", Rect{0, 20, 2600, 190}, [this] { return x_.nameNumber; }).font.bold = true;
    name.text("?LONGADDRESS", Rect{2650, 20, width - 2650, 190}, [this] { return clip(x_.longAddress); }).fit = true;

    // Half the page wide, so that two blocks printed one after the other stand side by side.
    auto& pic = r_.addBand("DETAILNAMEPIC", BandKind::Detail, 1600);
    pic.width = width / 2;
    // The image starts without a path; printEmployee() gives it a picture and a size, or hides it
    // in favour of the placeholder at the same spot.
    photo_ = &pic.image("?EMPLOYEEPHOTO", Rect{0, 20, 1500, 1500}, "");
    noPhoto_ = addPhotoPlaceholder(pic, "?NOPHOTO");
    noPhoto_.place(1000, 20);
    constexpr int tx = 1600, tw = 2100;
    pic.text("?PICNAMENUMBER", Rect{tx, 20, tw, 190}, [this] { return x_.nameNumber; }).font.bold = true;
    // Each address part keeps its own line, so a blank second address leaves a gap and the lines
    // below do not move up.
    const std::array<std::function<std::string()>, 5> lines{
        [this] { return clip(x_.e.Address1.view()); }, [this] { return clip(x_.e.Address2.view()); },
        [this] { return x_.cityLine; }, [this] { return clip(x_.e.Province.view()); },
        [this] { return clip(x_.e.Country.view()); }};
    for (std::size_t k = 0; k < lines.size(); ++k)
        photoAddress_.push_back(&pic.text("?PICADDRESS" + std::to_string(k), Rect{tx, 230 + int(k) * kLine, tw, kLine}, lines[k]));
    // The phones start below the five address lines with a gap of 40, whether or not the address
    // is shown.
    const int py = 230 + 5 * kLine + 40;
    // Captions are kept together with their values so that work() can hide all four at once.
    photoPhones_ = {&pic.text("?PICMOBILECAPTION", Rect{tx, py, 750, kLine}, std::string("Mobile Phone:")),
                    &pic.text("?PICPHONE2", Rect{tx + 760, py, 1200, kLine}, [this] { return cutTo(clip(x_.e.Phone2.view()), 14); }),
                    &pic.text("?PICHOMECAPTION", Rect{tx, py + kLine, 750, kLine}, std::string("Home Phone:")),
                    &pic.text("?PICPHONE", Rect{tx + 760, py + kLine, 1200, kLine}, [this] { return cutTo(clip(x_.e.Phone.view()), 14); })};

    personalData();

    auto& line = r_.addBand("DETAILLINE", BandKind::Detail, 120);
    line.line(0, 60, width, 60, 10);
}

// Lays out the personal data as a grid. The table is indexed by column first and then row, so a
// new entry goes into the column where it should appear.
void Listing::personalData()
{
    const int width = run_.width;
    auto& b = r_.addBand("DETAILDATA", BandKind::Detail, 225 + 8 * (kLine + 3) + 40);
    const int top = listingHeading(b, "?PERSONALHEADING", "Personal Data", width);
    // This reference is captured by the functions below. It stays good after this method returns
    // because it names the record inside x_, whose contents change but whose address does not.
    const PREMP& e = x_.e;
    using Value = std::function<std::string()>;
    // Eight rows of four caption and value pairs, down the columns.
    const std::array<std::array<std::pair<const char*, Value>, 8>, 4> columns{{
        {{{"External ID:", [&e] { return clip(e.ExternalID.view()); }},
          {"Mobile Phone:", [&e] { return cutTo(clip(e.Phone2.view()), 14); }},
          {"Home Phone:", [&e] { return cutTo(clip(e.Phone.view()), 14); }},
          {"Work Status:", [this] { return x_.workStatus; }},
          {"Social Security #:", [this] { return x_.ssn; }},
          {"Driver's License:", [&e] { return cutTo(clip(e.DriverLicense.view()), 15); }},
          {"Marital Status:", [this] { return x_.maritalStatus; }},
          {"Fed Tax Table:", [this] { return x_.fedTaxTable; }}}},
        {{{"Birth Date:", [&e] { return listingDate(e.BirthDate); }},
          {"Hired:", [&e] { return listingDate(e.HireDate); }},
          {"Termination:", [&e] { return listingDate(e.TerminationDate); }},
          {"Reason:", [&e] { return cutTo(clip(e.TerminationReason.view()), 20); }},
          {"ReHired:", [&e] { return listingDate(e.ReHireDate); }},
          {"Last Date Worked:", [&e] { return listingDate(e.LASTDATEWORKED); }},
          {"Pay Periods/Year:", [&e] { return trim(format(static_cast<const Decimal&>(e.PayPeriods), "@n3")); }},
          {"Pay FICA:", [this] { return x_.payFica; }}}},
        {{{"E-Mail 1:", [&e] { return cutTo(clip(e.Email.view()), 40); }},
          {"E-Mail 2:", [&e] { return cutTo(clip(e.Email2.view()), 40); }},
          {"Gender:", [&e] { return cutTo(clip(e.Sex.view()), 6); }},
          {"Ethnic Group:", [this] { return x_.ethnic; }},
          {"Emergency Contact:", [&e] { return clip(e.EmergencyCont.view()); }},
          {"Relationship:", [&e] { return clip(e.EmergencyContRelationship.view()); }},
          {"Phone 1:", [&e] { return cutTo(clip(e.EmergencyContPhone.view()), 14); }},
          {"Phone 2:", [&e] { return clip(e.EmergencyContMobile.view()); }}}},
        {{{"Work Class:", [&e] { return clip(e.Classification.view()); }},
          {"Craft Code:", [&e] { return clip(e.WComp.view()); }},
          {"Union #:", [&e] { return format(static_cast<long long>(e.DefaultUnion), "@n3"); }},
          {"Pay Status:", [&e] { return clip(e.PayType.view()); }},
          {"Regular Rate:", [&e] { return rateShown(e.RegularRate); }},
          {"Overtime Rate:", [&e] { return rateShown(e.OvertimeRate); }},
          {"Premium Rate:", [&e] { return rateShown(e.PremiumRate); }},
          {"Annual Salary:", [&e] { return e.YearlySalary == 0 ? std::string() : trim(format(static_cast<const Decimal&>(e.YearlySalary), "@n-15.2")); }}}},
    }};
    // Four columns of 1875 fill the 7500 units of the upright page. A value starts 910 into its
    // column and is 935 wide, which leaves 30 before the next caption.
    constexpr int columnWidth = 1875, caption = 900;
    for (std::size_t c = 0; c < columns.size(); ++c)
        for (std::size_t row = 0; row < 8; ++row) {
            const int x = int(c) * columnWidth, y = top + int(row) * (kLine + 3);
            const auto& [text, value] = columns[c][row];
            b.text("?PDCAPTION" + std::to_string(c) + std::to_string(row), Rect{x, y, caption, kLine}, std::string(text)).fit = true;
            // The last four rows of the fourth column are the three rates and the salary, aligned
            // right as amounts. The control names join column and row: "?PDVALUE35" is the
            // overtime rate.
            b.text("?PDVALUE" + std::to_string(c) + std::to_string(row), Rect{x + caption + 10, y, columnWidth - caption - 40, kLine},
                   value, c == 3 && row >= 4 ? Align::Right : Align::Left).fit = true;
        }
}

// Gathers the lines that state the report's limits: the menu path and title, the inactive and
// quarter lines, then the selection's own lines.
void Listing::limitLines(const PRLIMITS& d)
{
    std::vector<std::string> lines{"Payroll > Reports > Employee Lists", "Report Title: " + clip(d.ReportTitle.view())};
    if (d.PRINTINACTIVE == 1)
        lines.emplace_back("Print Inactive Employees");
    const bool money = listed(d, ListSection::EarningsAndTax) || listed(d, ListSection::Deductions) ||
                       listed(d, ListSection::States) || listed(d, ListSection::Localities);
    // The line appears only for a quarter chosen in the definition. When work() falls back on
    // today's quarter it leaves d.QUARTER alone, so no line is printed.
    if (money && d.QUARTER >= 1 && d.QUARTER <= 4)
        lines.push_back("Print Quarter to Date fields for Quarter " + std::to_string(d.QUARTER));
    // The selection's lines, with the executive and expired-documents lines ahead of the sort line here.
    std::vector<std::string> selection = selectionLimitLines(s_, d), ahead, after;
    // The inactive line was already added above, so the selection's copy is skipped. The two
    // groups keep the selection's order within themselves.
    for (std::string& l : selection) {
        if (l == "Print Inactive Employees")
            continue;
        (l == kExecutivesExcluded || l == "Includes Only Employees with Expired Documents" ? ahead : after).push_back(std::move(l));
    }
    lines.insert(lines.end(), ahead.begin(), ahead.end());
    lines.insert(lines.end(), after.begin(), after.end());
    // Lines past the fourteenth are dropped from the end: of 17 lines the last three, which come
    // from the selection, are lost.
    if (lines.size() > 14)
        lines.resize(14);
    report::setLimitLines(s_, lines);
}

// Reads the company's accrual titles and the prompts of the user fields into the run, for the
// sections to use as captions.
void Listing::companyTexts()
{
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    // The first record supplies the titles. If none can be read the buffer is cleared, so the
    // titles are blank and the captions shrink to " Accrual".
    if (next(sys) != err::None)
        clear(sys);
    run_.vacationTitle = clip(sys.VacationTitle.view());
    run_.sickTitle = clip(sys.SickTitle.view());
    run_.pensionTitle = clip(sys.PensionTitle.view());
    run_.vacationAccrual = run_.vacationTitle + " Accrual";
    run_.sickAccrual = run_.sickTitle + " Accrual";
    run_.pensionAccrual = run_.pensionTitle + " Accrual";
    run_.accrualsHeading = run_.vacationTitle + ", " + run_.sickTitle + ", and " + run_.pensionTitle + " Accruals";

    Alias<USERDEF> u(s_);
    u.File = "PREmp";
    // Without a definition for "PREmp" the prompts are cleared and not left over from an earlier
    // read.
    if (get(u, USD::KEYFILE) != err::None)
        clear(u);
    const std::array<const Str<40>*, 15> prompts{&u.U1, &u.U2,  &u.U3,  &u.U4,  &u.U5,  &u.U6,  &u.U7, &u.U8,
                                                 &u.U9, &u.U10, &u.U11, &u.U12, &u.U13, &u.U14, &u.U15};
    // The colon is added even to a blank prompt, so an unused user field has ":" here and not an
    // empty string.
    for (std::size_t k = 0; k < prompts.size(); ++k)
        run_.prompts[k] = clip(prompts[k]->view()) + ":";
}

// Runs the listing inside the frame. The settings come first because the choice of employees, the
// limit lines and every section read them; the grand totals come last, after all employees have
// been added up.
void Listing::work(report::ReportFrame& f)
{
    // Both functions hold the frame by reference, so they may be called only while this method is
    // running.
    run_.print = [&f](std::string_view band) { f.print(band); };
    run_.exportLine = [&f](const std::vector<std::string>& cells) { f.exportLine(cells); };

    PRLIMITS& d = run_.definition;
    d = s_.buffer<PRLIMITS>();
    const Date today = s_.clock().today();
    // A definition without a year takes today's. It is filled in on the run's definition before
    // the limit lines and the selection read it.
    if (d.W2YEAR == 0)
        d.W2YEAR = static_cast<UShort>(year(today));
    run_.year = d.W2YEAR;
    // A quarter outside 1 to 4 means the current one: with QUARTER 0 in May, run_.quarter becomes
    // 2.
    run_.quarter = d.QUARTER >= 1 && d.QUARTER <= 4 ? d.QUARTER : quarterOfMonth(month(today));
    const EmployeeListDefinition def(d);
    if (def.landscape())
        report::turnToLandscape(r_);

    // The export opens with the company, the title and two empty rows ahead of the first employee.
    f.exportLine({companyName(s_)});
    f.exportLine({"Employee List"});
    f.exportLine({});
    f.exportLine({});
    run_.viewWageRates = mayViewWageRates(s_);
    // A user who may not see wages sees no more of a Social Security number than its last four digits.
    run_.ssn = def.ssn();
    // Only Full is lowered; any other setting of the definition stays as it is. This has to happen
    // before the first employee, since the masked text is made in printEmployee().
    if (!run_.viewWageRates && run_.ssn == SsnPrinting::Full)
        run_.ssn = SsnPrinting::LastFour;
    limitLines(d);
    companyTexts();

    const bool photo = listed(d, ListSection::Photograph);
    // The photo block was laid out before the definition was known, so its phone and address
    // controls are switched here, once for the whole run.
    for (auto* c : photoPhones_)
        c->hidden = !listed(d, ListSection::Phone);
    for (auto* c : photoAddress_)
        c->hidden = !listed(d, ListSection::Address);
    // Address and phone are not in the list that follows because they print inside the photo block
    // and leave it half a page wide.
    photoOnly_ = photo;
    for (ListSection k : {ListSection::PersonalData, ListSection::UserFields, ListSection::EarningsAndTax,
                          ListSection::Deductions, ListSection::States, ListSection::Localities,
                          ListSection::EmploymentHistory, ListSection::Notes, ListSection::TimeOff, ListSection::Tenure,
                          ListSection::Documents, ListSection::Dependents})
        if (listed(d, k))
            photoOnly_ = false;

    // The tick advances the progress for the employees examined and returns false once the user
    // has cancelled.
    const std::vector<PREMP> chosen = chooseEmployees(s_, d, {.tick = [&f] { f.record(); return !f.cancelled(); }});
    printed_ = 0;
    for (const PREMP& e : chosen) {
        // A cancelled run ends here without grand totals, which would cover only some of the
        // employees.
        if (f.cancelled())
            return;
        printEmployee(e);
    }
    // Called even when nobody was chosen, with a count of 0.
    money_->grandTotals(chosen.size());
}

// Prints one employee from the name line to the separator. The record is passed by value so that
// the rates can be blanked in this copy without touching the chosen list.
void Listing::printEmployee(PREMP e)
{
    const PRLIMITS& d = run_.definition;
    // The rates are zeroed before x_ and the money sections receive the record, so page, export
    // and sections all work from the same hidden values. The page then shows blanks and the export
    // zeros.
    if (!run_.viewWageRates) {
        e.RegularRate = 0;
        e.OvertimeRate = 0;
        e.PremiumRate = 0;
        e.YearlySalary = 0;
    }
    x_.e = e;
    money_->readEmployee(e);

    Alias<PRTAXTBL> table(s_);
    table.TABLEID = e.TaxTable;
    const std::string tableName = get(table, PRTT::KEYTABLEID) == err::None ? clip(table.TableName.view()) : std::string();
    // Only the first letter of the table's name counts: a name starting with "M" shows "Married",
    // one with "S" shows "Single", and "Head of Household" or a missing table shows blank.
    x_.fedTaxTable = tableName.starts_with('M') ? "Married" : tableName.starts_with('S') ? "Single" : "";
    x_.workStatus = e.Status == 1 ? "Active" : "Inactive";
    x_.maritalStatus = e.MaritalStatus != 0 ? "Married" : "Single";
    x_.payFica = e.FICA == 1 ? "Yes" : "No";
    x_.ethnic = ethnicGroup(e.EthnicCode.view());
    // A negative number is treated as 0, since the cast to an unsigned type would turn it into a
    // huge one.
    x_.ssn = listingSsn(run_, static_cast<std::uint64_t>(e.SSN > 0 ? e.SSN : 0));

    x_.nameNumber = nameNumber(d, e);
    x_.cityLine = cityLine(e);
    // x_ lives on between employees, so without this the previous address would remain when the
    // address section is off.
    x_.longAddress.clear();
    if (listed(d, ListSection::Address)) {
        std::string line = clip(e.Address1.view()) + " " + clip(e.Address2.view()) + " ";
        if (!clip(e.City.view()).empty())
            line += clip(e.City.view()) + ", ";
        // Blank parts in the middle leave their spaces in the line; the trim below removes only
        // those at the ends, including the padding of the country.
        line += clip(e.State.view()) + "  " + clip(e.Zip.view()) + "  " + clip(e.Province.view()) + "  " +
                std::string(e.Country.view());
        x_.longAddress = cutTo(trim(line), 120);
    }
    // Adds the home phone to the name line, unless the personal data block will print it anyway.
    // It works on an empty address too, and the line still ends at 120 characters.
    if (d.SELECTEDCERTID == 1 && !listed(d, ListSection::PersonalData))
        x_.longAddress = cutTo(clip(x_.longAddress) + "  " + clip(e.Phone.view()), 120);

    if (listed(d, ListSection::Photograph)) {
        // The controls are shared by all employees, so each one starts from the placeholder.
        // Otherwise an employee without a picture would show the one before.
        photo_->hidden = true;
        noPhoto_.show(true);
        if (const auto p = pictures_.employeePhoto(s_, e.EmployeeID); p && !p->path.empty()) {
            // The picture is scaled for a box of 1500 and moved down 20, in line with the top of
            // the name beside it.
            Rect at = fitPicture(p->width, p->height, 1500);
            at.y = 20;
            photo_->rect = at;
            photo_->imagePath = p->path;
            photo_->hidden = false;
            noPhoto_.show(false);
        }
        run_.print("DETAILNAMEPIC");
        run_.exportLine({clip(x_.nameNumber), clip(e.Address1.view()), clip(e.Address2.view()), x_.cityLine});
    } else {
        run_.print("DETAILNAME");
        // The two empty cells put the address in the fourth column, where the photo form of the
        // row has its city line.
        run_.exportLine({clip(x_.nameNumber), "", "", clip(x_.longAddress)});
    }

    if (listed(d, ListSection::PersonalData)) {
        run_.print("DETAILDATA");
        // The export repeats the block as rows of four caption and value pairs. It takes phones,
        // e-mail and reason at full length where the page cuts them, but the Social Security
        // number in the same masked form.
        run_.exportLine({"_______________________ Personal Data ______________________"});
        run_.exportLine({"Mobile Phone:", clip(e.Phone2.view()), "Birth Date:", listingDate(e.BirthDate), "Gender:",
                         clip(e.Sex.view()), "Work Class:", clip(e.Classification.view())});
        run_.exportLine({"Home Phone:", clip(e.Phone.view()), "Hired:", listingDate(e.HireDate), "Ethnic Group:", x_.ethnic,
                         "Craft Code:", clip(e.WComp.view())});
        run_.exportLine({"Work Status:", x_.workStatus, "Termination:", listingDate(e.TerminationDate), "E-Mail:",
                         clip(e.Email.view()), "Union #:", std::to_string(e.DefaultUnion)});
        run_.exportLine({"Social Security #:", x_.ssn, "Reason:", clip(e.TerminationReason.view()), "Emergency Contact:",
                         clip(e.EmergencyCont.view()), "Pay Status:", clip(e.PayType.view())});
        run_.exportLine({"Drivers License:", clip(e.DriverLicense.view()), "ReHired:", listingDate(e.ReHireDate),
                         "Emergency Contact Phone:", clip(e.EmergencyContPhone.view()), "Regular Rate:",
                         rateExported(e.RegularRate)});
        run_.exportLine({"Marital Status:", x_.maritalStatus, "Last Date Worked:", listingDate(e.LASTDATEWORKED), "Pay FICA:",
                         x_.payFica, "Overtime Rate:", rateExported(e.OvertimeRate)});
        // The empty cells keep the premium rate in the seventh and eighth columns, under the other
        // rates.
        run_.exportLine({"", "", "Pay Periods per Year:", trim(format(static_cast<const Decimal&>(e.PayPeriods), "@n3")),
                         "", "", "Premium Rate:", rateExported(e.PremiumRate)});
    }

    // The sections print in this fixed order, whatever the definition. Those with amounts go
    // through money_, which has already read this employee; the others need only the run and the
    // record.
    if (listed(d, ListSection::UserFields))
        printListingUserFields(run_, e);
    if (listed(d, ListSection::EarningsAndTax))
        money_->earnings(e);
    if (listed(d, ListSection::Deductions))
        money_->deductions(e);
    if (listed(d, ListSection::States))
        money_->states(e);
    if (listed(d, ListSection::Localities))
        money_->localities(e);
    if (listed(d, ListSection::EmploymentHistory))
        printListingEmploymentHistory(run_, e);
    if (listed(d, ListSection::Notes))
        printListingNotes(run_, e);
    if (listed(d, ListSection::TimeOff))
        printListingAccruals(run_, e);
    if (listed(d, ListSection::Tenure))
        printListingTenure(run_, e);
    if (listed(d, ListSection::Documents))
        printListingDocuments(run_, e);
    if (listed(d, ListSection::Dependents))
        printListingDependants(run_, e);
    if (listed(d, ListSection::EarningsHistory))
        money_->earningsHistory(e);
    if (listed(d, ListSection::DirectDeposit))
        printListingDirectDeposit(run_, e);

    // Photo blocks alone stand two to a row: the separator follows every second one.
    ++printed_;
    // The count already includes this employee. With five photo blocks the separator follows the
    // second and the fourth, and the fifth stands alone without one.
    if (!photoOnly_ || printed_ % 2 == 0) {
        run_.print("DETAILLINE");
        run_.exportLine({std::string(kListingSeparator)});
    }
}

} // namespace

} // namespace employeelists

void PrintEmployeeList(Session& s)
{
    // It shows rates beside pay amounts to a clerk who may see them.
    FileRightScope rates(s, payAndRatesRights);
    // Declared after the rights, so the rights hold from the layout through the last line printed
    // and are released only after the listing is gone.
    employeelists::Listing listing(s);
    listing.print();
}

} // namespace tespr
