// The electronic W-2 file of one W-2 definition: every employee's amounts computed again from the year
// records, the records of the SSA's layout (and the state records when asked), the faults listed, and the
// file delivered to the folder the definition names. The file holds every employee's SSN: it is written
// whole into a private temporary file and then to the target, and nothing of it stays behind however the
// run ends.
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/ClerkPath.h"
#include "platform/runtime/IniFile.h"
#include "platform/runtime/Paths.h"
#include "platform/runtime/Shell.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/runtime/Picture.h"
#include "platform/window/Control.h"
#include "platform/window/Messages.h"
#include "platform/window/Window.h"
#include "reports/w2/Efw2Records.h"
#include "reports/w2/W2.h"
#include "reports/w2/W2ErrorList.h"
#include "reports/w2/W2Figures.h"
#include "reports/w2/W2Limits.h"
#include "suite/tesdata/PRDED.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PREMPS.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesdata/PRLOCAL.h"
#include "suite/tesdata/PRPRIOR.h"
#include "suite/tesdata/PRPRIORD.h"
#include "suite/tesdata/PRPRIORL.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/USERFILE.h"

namespace tespr {

namespace fs = std::filesystem;

namespace efw2 {

namespace {

constexpr std::string_view kMandatory = "Must NOT be blank.  This is a mandatory field and must contain valid data.";
constexpr std::string_view kNumericOrBlank = "Must be numeric or blank.";

// Every figure in cents: the year records hold two places, and the file writes whole cents.
struct StateFigures {
    long long wages = 0, tax = 0, q[4][2] = {};   // quarter state gross and unemployment wages
    long long gross = 0, taxSum = 0;              // YTD state gross and tax, for the state filter
};
struct LocalFigures {
    long long wages = 0, tax = 0;
};
// What the file takes of a deduction's setup, worked out once a run: whether the employee's amount leaves
// box 1 or the employer's joins it, and the box-12 fields of the two amounts.
struct DeductionRule {
    bool lessensBox1 = false, addsToBox1 = false;
    const CodeField* employeeCode = nullptr;
    const CodeField* employerCode = nullptr;
};
// An employee's year figures, read once for the whole run: the federal ones the file uses, the typed box-12
// entries, and the employee and employer amounts of each deduction that is set up.
struct YearFigures {
    long long fedGross = 0, fedTax = 0, otherPay = 0, ssTax = 0, mcTax = 0, nonSS = 0, nonMC = 0, ssTips = 0,
              ssWages = 0, mcWages = 0, box8 = 0, box10 = 0, box11 = 0;
    // The typed box-12 entries: each code's field (none for a code the file does not know) and its amount.
    std::array<std::pair<const CodeField*, long long>, 4> typed{};
    struct Deduction {
        const DeductionRule* rule;
        long long employee, employer;
    };
    std::vector<Deduction> deductions;
    // The year's figures of each state (by stateLetters) and of each locality (by its number in the run),
    // and the states filed for him, in the order they are filed.
    std::vector<std::pair<std::uint16_t, StateFigures>> states;
    std::vector<std::pair<std::uint16_t, LocalFigures>> locals;
    std::vector<std::string> filed;
    const StateFigures* stateOf(std::string_view state) const;
    void prefetch() const
    {
        for (const char* at = reinterpret_cast<const char*>(this); at < reinterpret_cast<const char*>(this + 1); at += 64)
            __builtin_prefetch(at);
        __builtin_prefetch(deductions.data());
        __builtin_prefetch(states.data());
        __builtin_prefetch(filed.data());
    }
};
// The employee as the file names and addresses him.
struct Person {
    std::uint16_t id = 0;
    long long ssn = 0;
    std::string first, middle, last, suffix, address1, address2, city, state, zip;
    long long stateExempt = 0;
    bool executive = false;
    bool statutory = false, retirement = false, sickPay = false;
    std::tuple<std::string, std::string, std::string> nameKey() const
    {
        return {upper(clip(last)), upper(clip(first)), upper(clip(middle))};
    }
};

// One state's RS records so far (kept in order of first appearance).
struct StateTotal {
    std::string state;
    std::string_view code;   // its code in the file's table (stateCode)
    long long records = 0, wages = 0, tax = 0, localWages = 0, localTax = 0, box14Wages = 0, box14Tax = 0;
};

// The RW money fields beside the box-12 code fields: their positions, the RT field totalling each, and the
// name an error entry gives.
struct Field {
    int from, to, totalFrom, totalTo;
    std::string_view name;
};
constexpr Field kWages{188, 198, 10, 24, "Wages, Tips and Other Compensation"};
constexpr Field kFederal{199, 209, 25, 39, "Federal Income Tax Withheld"};
constexpr Field kSsWages{210, 220, 40, 54, "Social Security Wages"};
constexpr Field kSsTax{221, 231, 55, 69, "Social Security Tax Withheld"};
constexpr Field kMcWages{232, 242, 70, 84, "Medicare Wages and Tips"};
constexpr Field kMcTax{243, 253, 85, 99, "Medicare Tax Withheld"};
constexpr Field kSsTips{254, 264, 100, 114, "Social Security Tips"};
constexpr Field kDependentCare{276, 286, 130, 144, "Dependent Care Benefits"};
constexpr Field k457{353, 363, 235, 249, "Nonqualified Plan Section 457 Distributions or Contributions"};
constexpr Field kNot457{375, 385, 265, 279, "Nonqualified Plan Not Section 457 Distributions or Contributions"};
constexpr Field kAllocatedTips{12, 22, 10, 24, "Allocated Tips"};

// A state's code (two letters at most) as one number, ordered as the codes are.
std::uint16_t stateLetters(std::string_view state)
{
    const auto letter = [&](std::size_t i) { return i < state.size() ? unsigned(static_cast<unsigned char>(state[i])) : 0u; };
    return static_cast<std::uint16_t>(letter(0) << 8 | letter(1));
}
std::string stateOfLetters(std::uint16_t letters)
{
    std::string state;
    for (const unsigned letter : {unsigned(letters >> 8), unsigned(letters & 0xFF)})
        if (letter != 0)
            state += static_cast<char>(letter);
    return state;
}

const StateFigures* YearFigures::stateOf(std::string_view state) const
{
    if (state.size() > 2)
        return nullptr;
    const std::uint16_t letters = stateLetters(state);
    for (const auto& [at, figures] : states)
        if (at == letters)
            return &figures;
    return nullptr;
}

// What the file takes of a locality's setup, and its number in the run, which the year figures find it by.
struct Locality {
    std::uint16_t number;
    std::string taxId;
    int taxType = 0;
    bool box14 = false;   // reported in box 14, not as the local tax
};

class Writer {
public:
    Writer(Session& s, WindowManager& w, int& percent, std::string& percentText)
        : s_(s), w_(w), percent_(percent), percentText_(percentText), listing_(s.slot<EFileErrorListing>())
    {
    }
    // The whole run; true when the file reached its target.
    bool run();

private:
    bool load();
    void readYearRecords(std::size_t employees);
    void writeCompanyRecords();
    bool selected(const Person& e, const std::tuple<std::string, std::string, std::string>& from,
                  const std::tuple<std::string, std::string, std::string>& to, bool& pastRange);
    void writeEmployee(const Person& e, const YearFigures& y);
    void writeStates(const Person& e, const YearFigures& y, const EmployeeBlock& block, std::string_view blockText,
                     long long box1, long long box2);
    void writeTotals();
    bool deliver();
    void error(std::string_view ssnOrEin, std::string_view reference, std::string_view entry,
               std::string_view description, std::string_view code);
    void add(const Record& r, std::string_view ssnOrEin);
    std::string ascii(std::string_view value, std::string_view field, std::string_view ssnOrEin, std::string_view code);
    void addressFaults(const std::string& delivery, const std::string& location, int deliveryFrom,
                       std::string_view ssnOrEin, std::string_view code);
    bool copyFile(const fs::path& from, const fs::path& path);

    Session& s_;
    WindowManager& w_;
    int& percent_;
    std::string& percentText_;
    EFileErrorListing& listing_;

    PRLIMITS d_{};
    SYSTEMS sys_{};
    int year_ = 0;
    std::string folder_, fileName_;
    Decimal ssLimit_;
    long long ssLimitCents_ = 0, mcLimitCents_ = 0;
    bool ssCapped_ = false, mcCapped_ = false;   // whether each wage base applies
    std::string quarterEnd_;   // the definition's quarter's last month and year, as the state records give it
    std::string stateOnly_;   // the one state the definition files, upper case; blank for every state
    std::vector<long long> codes_;   // an employee's box-12 amounts by code, kept from one to the next
    std::vector<long long> codeCents_;   // and the cents each code's field holds
    CompanyBlock company_;
    std::optional<TempTextFile> work_;   // the records as they are made, each ended by CR LF
    std::size_t records_ = 0;

    // The employees' year figures, found by number through yearAt_ (-1: none of the year).
    std::vector<YearFigures> years_;
    std::vector<std::int32_t> yearAt_;
    YearFigures* yearOf(std::uint16_t id)
    {
        return id >= yearAt_.size() || yearAt_[id] < 0 ? nullptr : &years_[std::size_t(yearAt_[id])];
    }
    std::map<std::uint16_t, DeductionRule> deductionRules_;   // by deduction number
    std::map<std::string, std::vector<Locality>> localities_;   // per state, in locality order
    std::map<std::string, std::string> stateAccounts_;   // each state's tax id, by state

    // Run totals in cents: per RT/RU field position, and the record counts.
    // A total of each position where one starts, walked in position order.
    struct Totals {
        std::array<long long, kRecordLength + 1> cents{};
        std::array<bool, kRecordLength + 1> used{};
        void add(int from, long long c)
        {
            cents[std::size_t(from)] += c;
            used[std::size_t(from)] = true;
        }
        template <class F>
        void each(F f) const
        {
            for (std::size_t from = 0; from < used.size(); ++from)
                if (used[from])
                    f(int(from), cents[from]);
        }
    };
    Totals rt_, ru_;
    long long rw_ = 0, ro_ = 0;
    std::vector<StateTotal> stateTotals_;
    bool oklahoma_ = false;
};

// The moment as eight digits of the date and six of the time, as the Maryland records stamp it.
std::string createdStamp(Session& s)
{
    const Time now = s.clock().clock();
    char hms[6];
    putZeroFilled(hms, 2, static_cast<unsigned>(now.hours()));
    putZeroFilled(hms + 2, 2, static_cast<unsigned>(now.minutes()));
    putZeroFilled(hms + 4, 2, static_cast<unsigned>(now.seconds()));
    return format(s.clock().today(), "@d12").append(hms, sizeof hms);
}

// A stored two-place amount in cents.
template <int Digits>
long long cents(const Dec<Digits, 2>& amount)
{
    return toCents(amount.value());
}

bool limitApplies(const Decimal& limit)
{
    static const Decimal none("999999.99");   // the setting's word for no limit
    return !limit.isZero() && limit != none;
}

std::string fourDigits(int n)
{
    std::string t = std::to_string(n);
    return std::string(t.size() < 4 ? 4 - t.size() : 0, '0') + t;
}

void Writer::error(std::string_view ssnOrEin, std::string_view reference, std::string_view entry,
                   std::string_view description, std::string_view code)
{
    EFileError e;
    e.ERRNUM = static_cast<std::uint32_t>(listing_.errors.size() + 1);
    e.ERRORSSN = ssnOrEin;
    e.REFERENCE = reference;
    e.USERENTRY = "[" + std::string(entry) + "]";
    e.ERRORDESCRIPTION = description;
    e.ERRRECORDNUMBER = static_cast<std::uint32_t>(records_);
    e.RECORDINDICATORCODE = code;
    listing_.errors.push_back(std::move(e));
}

// A finished record into the file, and every value it could not hold into the error list.
void Writer::add(const Record& r, std::string_view ssnOrEin)
{
    work_->add(r.str());
    ++records_;
    for (const FieldFault& f : r.faults())
        error(ssnOrEin, f.field, f.value, f.description, r.str().substr(0, 2));
}

// A text of the file in upper-case ASCII; what cannot be folded is listed under the field it was meant for.
std::string Writer::ascii(std::string_view value, std::string_view field, std::string_view ssnOrEin,
                          std::string_view code)
{
    AsciiText a = asciiCapitals(value);
    if (!a.unfolded.empty())
        error(ssnOrEin, field, trim(value), unfoldedDescription({.characters = a.unfolded}), code);
    return a.text;
}

// An address field too long for its 22 positions is listed, never cut without a word.
void Writer::addressFaults(const std::string& delivery, const std::string& location, int deliveryFrom,
                           std::string_view ssnOrEin, std::string_view code)
{
    auto place = [](const char* name, int from) {
        return std::string(name) + " [Position " + std::to_string(from) + " through " + std::to_string(from + 21) + "]";
    };
    constexpr std::string_view tooLong = "Longer than the 22 characters of its field: shorten the address.";
    if (location.size() > 22)
        error(ssnOrEin, place("Location Address", deliveryFrom - 22), location, tooLong, code);
    if (delivery.size() > 22)
        error(ssnOrEin, place("Delivery Address", deliveryFrom), delivery, tooLong, code);
}

bool Writer::load()
{
    listing_ = {};
    yearAt_.clear();
    Alias<SYSTEMS> sys(s_);
    setStored(On<SYSTEMS>(sys));
    if (next(sys) != err::None)
        clear(sys);
    sys_ = sys;

    Alias<PRLIMITS> d(s_);
    const auto id = wholeNumber(clip(s_.REPORTFILTER));
    d.LimitID = static_cast<ULong>(id && *id > 0 ? *id : 0);
    if (!id || *id <= 0 || get(d, PRLIM::KEYLIMITID) != err::None) {
        message(s_, "The W-2 definition " + clip(s_.REPORTFILTER) + " was not found.|No file was written.",
                "No File Created", Icon::Exclamation);
        return false;
    }
    d_ = d;
    // A year stored with two digits means this century's; the definition itself is left as it is.
    year_ = d_.W2YEAR < 100 ? 2000 + d_.W2YEAR : d_.W2YEAR;
    const W2Limits::FileName file = W2Limits(d_).file();
    folder_ = keptFolderShown(s_.DATAPATH, clip(file.folder));
    fileName_ = clip(file.name);

    // The wage base the W-2 run uses for the year (its MOD:SSLIMIT), by the same rule when run alone.
    ssLimit_ = w2::socialSecurityBase(s_, year_);
    ssLimitCents_ = toCents(ssLimit_);
    mcLimitCents_ = toCents(sys_.MCLIMIT.value());
    ssCapped_ = limitApplies(ssLimit_);
    mcCapped_ = limitApplies(sys_.MCLIMIT.value());
    stateOnly_ = upperText(d_.StateID.view());
    if (d_.QUARTER >= 1 && d_.QUARTER <= 4)
        quarterEnd_ = std::string(d_.QUARTER < 4 ? "0" : "") + std::to_string(3 * d_.QUARTER) + fourDigits(year_);

    company_.ein = deformatted(sys_.FedTaxID.view()).substr(0, 9);
    const std::string& ein = company_.ein;
    company_.name = upperText(trim(ascii(sys_.COMPANYNAME.view(), "Company Name [Position 38 through 94]", ein, "RA")));
    std::tie(company_.delivery, company_.location) =
        addressFields(upperText(trim(ascii(sys_.ADDRESS1.view(), "Delivery Address [Position 117 through 138]", ein, "RA"))),
                      upperText(trim(ascii(sys_.Address2.view(), "Location Address [Position 95 through 116]", ein, "RA"))));
    addressFaults(company_.delivery, company_.location, 117, ein, "RA");
    if (company_.location.empty())
        company_.location = ".";
    company_.city = upperText(ascii(sys_.CITY.view(), "City [Position 139 through 160]", ein, "RA"));
    company_.state = upperText(sys_.STATE.view());
    std::tie(company_.zip, company_.zipExtension) = splitZip(sys_.ZIP.view());
    const std::string phone = deformatted(sys_.PHONE.view());
    company_.phone = phone.substr(0, 10);
    company_.phoneExtension = phone.size() > 10 ? phone.substr(10, 5) : std::string();
    company_.fax = deformatted(sys_.FAX.view());
    Alias<USERFILE> u(s_);
    u.USERID = std::string_view(s_.USERID);
    if (get(u, USR::KEYUSERID) == err::None) {
        std::string name = trim(u.LastName.view());
        for (std::string part : {trim(u.FirstName.view()), trim(u.filler4.view())})
            if (!part.empty())
                name += (name.empty() ? "" : " ") + part;
        company_.contactName = nameText(name, false).substr(0, 27);
    }
    return true;
}

// The year records of the year, each file read once in its key order with only the columns used.
void Writer::readYearRecords(std::size_t employees)
{
    years_.reserve(employees);
    const auto year = static_cast<UShort>(year_);
    eachNarrowedRow(s_, PRD::KEYDEDNUMBER,
                    columnsOf(&PRDED::DEDNUMBER, &PRDED::ACCRUAL, &PRDED::EXEMPTFEDTAX, &PRDED::BOX12CODE,
                              &PRDED::BOX12EMPLOYERCODE),
                    [&](const PRDED& r) {
                        deductionRules_[r.DEDNUMBER] = {.lessensBox1 = r.ACCRUAL == 0 && r.EXEMPTFEDTAX == 1,
                                                        .addsToBox1 = r.ACCRUAL != 0 && r.EXEMPTFEDTAX == 0,
                                                        .employeeCode = codeField(r.BOX12CODE.view()),
                                                        .employerCode = codeField(r.BOX12EMPLOYERCODE.view())};
                    });
    {
        Alias<PRPRIOR> p(s_);
        p.fileBuffer().columns = columnsOf(
            &PRPRIOR::EmployeeID, &PRPRIOR::EarningsYear, &PRPRIOR::YTDFedGrossUser, &PRPRIOR::YTDFedTaxUser,
            &PRPRIOR::YTDOtherPayUser, &PRPRIOR::YTDSocialSecurityUser, &PRPRIOR::YTDMedicareUser, &PRPRIOR::YTDNonSSUser,
            &PRPRIOR::YTDNonMCUser, &PRPRIOR::YTDSSTipsUser, &PRPRIOR::YTDSSWAGEUSER, &PRPRIOR::YTDMCWAGEUSER, &PRPRIOR::W28,
            &PRPRIOR::W210, &PRPRIOR::W211, &PRPRIOR::W212aCode, &PRPRIOR::W212AAMOUNT, &PRPRIOR::W212bCode,
            &PRPRIOR::W212BAMOUNT, &PRPRIOR::W212cCode, &PRPRIOR::W212CAMOUNT, &PRPRIOR::W212dCode, &PRPRIOR::W212DAMOUNT);
        set(p, PRP::KEYEMPLOYEEYEAR);
        expectRows(p.fileBuffer(), 512);
        while (next(p) == err::None) {
            if (p.EarningsYear != year)
                continue;
            if (p.EmployeeID >= yearAt_.size())
                yearAt_.resize(std::size_t(p.EmployeeID) + 1, -1);   // as far as the numbers in use go
            if (yearAt_[p.EmployeeID] < 0) {
                yearAt_[p.EmployeeID] = static_cast<std::int32_t>(years_.size());
                years_.emplace_back();
            }
            YearFigures& y = years_[std::size_t(yearAt_[p.EmployeeID])];
            y.fedGross = cents(p.YTDFedGrossUser);
            y.fedTax = cents(p.YTDFedTaxUser);
            y.otherPay = cents(p.YTDOtherPayUser);
            y.ssTax = cents(p.YTDSocialSecurityUser);
            y.mcTax = cents(p.YTDMedicareUser);
            y.nonSS = cents(p.YTDNonSSUser);
            y.nonMC = cents(p.YTDNonMCUser);
            y.ssTips = cents(p.YTDSSTipsUser);
            y.ssWages = cents(p.YTDSSWAGEUSER);
            y.mcWages = cents(p.YTDMCWAGEUSER);
            y.box8 = cents(p.W28);
            y.box10 = cents(p.W210);
            y.box11 = cents(p.W211);
            const std::pair<std::string_view, const Dec<15, 2>*> typed[] = {{p.W212aCode.view(), &p.W212AAMOUNT},
                                                                           {p.W212bCode.view(), &p.W212BAMOUNT},
                                                                           {p.W212cCode.view(), &p.W212CAMOUNT},
                                                                           {p.W212dCode.view(), &p.W212DAMOUNT}};
            for (std::size_t i = 0; i < std::size(typed); ++i) {
                const long long amount = cents(*typed[i].second);
                y.typed[i] = {amount != 0 ? codeField(typed[i].first) : nullptr, amount};
            }
        }
    }
    {
        Alias<PRPRIORD> p(s_);
        p.fileBuffer().columns = columnsOf(&PRPRIORD::EmployeeID, &PRPRIORD::EARNINGSYEAR, &PRPRIORD::DedNumber,
                                           &PRPRIORD::YEARUSER, &PRPRIORD::MATCHYEARUSER);
        set(p, PRPD::KEYEMPLOYEEYEAR);
        expectRows(p.fileBuffer(), 512);
        while (next(p) == err::None) {
            if (p.EARNINGSYEAR != year)
                continue;
            YearFigures* y = yearOf(p.EmployeeID);
            auto rule = deductionRules_.find(static_cast<std::uint16_t>(p.DedNumber.value().toInt()));
            if (y && rule != deductionRules_.end())   // a deduction no longer set up adds nothing
                y->deductions.push_back({&rule->second, cents(p.YEARUSER), cents(p.MATCHYEARUSER)});
        }
    }
    {
        Alias<PRPRIORS> p(s_);
        p.fileBuffer().columns = columnsOf(
            &PRPRIORS::EmployeeID, &PRPRIORS::EarningsYear, &PRPRIORS::StateID, &PRPRIORS::YTDStateGrossUser,
            &PRPRIORS::YTDStateNonTaxableDedUser, &PRPRIORS::YTDStateTaxableAccrualUser, &PRPRIORS::YTDStateTaxUser,
            &PRPRIORS::Q1StateGrossUser, &PRPRIORS::Q2StateGrossUser, &PRPRIORS::Q3StateGrossUser,
            &PRPRIORS::Q4StateGrossUser, &PRPRIORS::Q1UnemploymentWagesUser, &PRPRIORS::Q2UnemploymentWagesUser,
            &PRPRIORS::Q3UnemploymentWagesUser, &PRPRIORS::Q4UnemploymentWagesUser);
        set(p, PRPS::KEYEMPLOYEEYEAR);
        expectRows(p.fileBuffer(), 512);
        while (next(p) == err::None) {
            if (p.EarningsYear != year)
                continue;
            StateFigures f;
            f.gross = cents(p.YTDStateGrossUser);
            f.taxSum = cents(p.YTDStateTaxUser);
            f.wages = f.gross - cents(p.YTDStateNonTaxableDedUser) + cents(p.YTDStateTaxableAccrualUser);
            f.tax = f.taxSum;
            const Dec<15, 2>* gross[] = {&p.Q1StateGrossUser, &p.Q2StateGrossUser, &p.Q3StateGrossUser, &p.Q4StateGrossUser};
            const Dec<15, 2>* unemp[] = {&p.Q1UnemploymentWagesUser, &p.Q2UnemploymentWagesUser,
                                         &p.Q3UnemploymentWagesUser, &p.Q4UnemploymentWagesUser};
            for (int q = 0; q < 4; ++q) {
                f.q[q][0] = cents(*gross[q]);
                f.q[q][1] = cents(*unemp[q]);
            }
            YearFigures* y = yearOf(p.EmployeeID);
            if (!y)
                continue;   // an employee with no federal figures of the year is not filed
            const std::uint16_t letters = stateLetters(upperText(p.StateID.view()));
            auto at = std::find_if(y->states.begin(), y->states.end(), [&](const auto& e) { return e.first == letters; });
            if (at == y->states.end())
                y->states.emplace_back(letters, f);
            else
                at->second = f;
        }
    }
    // The localities by state, each numbered by its identifier: the year figures name them so.
    std::unordered_map<std::string, std::uint16_t> localityNumbers;
    eachNarrowedRow(s_, PRLO::KEYSTATEID,
                    columnsOf(&PRLOCAL::StateID, &PRLOCAL::LocalID, &PRLOCAL::TaxID, &PRLOCAL::TAXTYPE, &PRLOCAL::W2BOX14),
                    [&](const PRLOCAL& r) {
                        const auto number =
                            localityNumbers.try_emplace(upperText(r.LocalID.view()),
                                                        static_cast<std::uint16_t>(localityNumbers.size())).first->second;
                        localities_[upperText(r.StateID.view())].push_back(
                            {number, std::string(r.TaxID.view()), static_cast<int>(r.TAXTYPE), r.W2BOX14 != 0});
                    });
    {
        Alias<PRPRIORL> p(s_);
        p.fileBuffer().columns = columnsOf(&PRPRIORL::EmployeeID, &PRPRIORL::EarningsYear, &PRPRIORL::LocalityID,
                                           &PRPRIORL::YTDLocalGrossUser, &PRPRIORL::YTDLocalTaxUser);
        set(p, PRPL::KEYEMPLOYEEYEAR);
        expectRows(p.fileBuffer(), 512);
        while (next(p) == err::None) {
            if (p.EarningsYear != year)
                continue;
            YearFigures* y = yearOf(p.EmployeeID);
            auto number = localityNumbers.find(upperText(p.LocalityID.view()));
            if (!y || number == localityNumbers.end())
                continue;   // no locality set up by that identifier: nothing of it is filed
            const LocalFigures f{cents(p.YTDLocalGrossUser), cents(p.YTDLocalTaxUser)};
            auto at = std::find_if(y->locals.begin(), y->locals.end(),
                                   [&](const auto& e) { return e.first == number->second; });
            if (at == y->locals.end())
                y->locals.emplace_back(number->second, f);
            else
                at->second = f;
        }
    }
    {
        Alias<PREMPS> p(s_);
        p.fileBuffer().columns = columnsOf(&PREMPS::EmployeeID, &PREMPS::StateID);
        set(p, PRES::KEYEMPLOYEEID);
        expectRows(p.fileBuffer(), 512);
        while (next(p) == err::None)
            if (YearFigures* y = yearOf(p.EmployeeID))
                y->filed.push_back(upperText(p.StateID.view()));
    }
    // A state the year's pay reached is filed whether or not the employee has a state record for it,
    // after his state records, in the order of the state codes.
    std::vector<std::uint16_t> reached;
    for (YearFigures& y : years_) {
        reached.clear();
        for (const auto& entry : y.states)
            reached.push_back(entry.first);
        std::sort(reached.begin(), reached.end());
        for (const std::uint16_t letters : reached)
            if (std::string state = stateOfLetters(letters); std::find(y.filed.begin(), y.filed.end(), state) == y.filed.end())
                y.filed.push_back(std::move(state));
    }
    eachNarrowedRow(s_, PRS::KEYSTATEID, columnsOf(&PRSTATE::StateID, &PRSTATE::TaxID), [&](const PRSTATE& r) {
        stateAccounts_[upperText(r.StateID.view())] = std::string(r.TaxID.view());
    });
}

void Writer::writeCompanyRecords()
{
    const CompanyBlock& c = company_;
    Record ra("RA");
    const W2Limits limits(d_);
    ra.text(3, 11, c.ein).text(12, 19, limits.userIdentificationNumber().substr(0, 8));
    // "Software sold to others" (99) only with the vendor code that names its maker; else in-house (98).
    const std::string vendor = trim(currentIni(s_)->fetch("Electronic W-2", "SoftwareVendorCode"));
    ra.text(20, 23, vendor);
    ra.text(29, 29, "0").text(36, 37, vendor.empty() ? "98" : "99");
    for (int at : {38, 217}) {
        ra.text(at, at + 56, c.name).text(at + 57, at + 78, c.location).text(at + 79, at + 100, c.delivery);
        ra.text(at + 101, at + 122, c.city).text(at + 123, at + 124, c.state).text(at + 125, at + 129, c.zip);
        ra.text(at + 130, at + 133, c.zipExtension);
    }
    ra.text(396, 422, c.contactName).text(423, 437, c.phone).text(438, 442, c.phoneExtension);
    ra.text(446, 485, limits.notificationEmail()).text(489, 498, c.fax);
    // The notification method went out of the layout: the position stays blank.
    ra.text(500, 500, "L");
    add(ra, c.ein);
    // The company's address is written twice from the same values: a fault is listed once.
    if (c.contactName.empty())
        error(c.ein, "Contact Name [Position 396 through 422]", std::string(27, ' '), kMandatory, "RA");
    if (c.city.empty())
        error(c.ein, "City [Position 139 through 160]", std::string(23, ' '), kMandatory, "RA");
    if (c.state.empty())
        error(c.ein, "State [Position 161 through 162]", "  ", kMandatory, "RA");
    if (!zipPasses(sys_.ZIP.view()))
        error(c.ein, "Zip Code [Position 163 through 167]", c.zip, kNumericOrBlank, "RA");

    Record re("RE");
    re.text(3, 6, fourDigits(year_)).text(8, 16, c.ein).text(26, 26, "0");
    re.text(40, 96, c.name).text(97, 118, c.location).text(119, 140, c.delivery).text(141, 162, c.city);
    re.text(163, 164, c.state).text(165, 169, c.zip).text(170, 173, c.zipExtension);
    re.text(174, 174, std::string(1, limits.kindOfEmployer())).text(219, 219, std::string(1, limits.kindOfPayer()));
    re.text(221, 221, "0");
    add(re, c.ein);
    if (c.city.empty())
        error(c.ein, "City [Position 141 through 162]", std::string(23, ' '), kMandatory, "RE");
    if (c.state.empty())
        error(c.ein, "State [Position 163 through 164]", "  ", kMandatory, "RE");
    if (!zipPasses(sys_.ZIP.view()))
        error(c.ein, "Zip Code [Position 165 through 169]", c.zip, kNumericOrBlank, "RE");
}

using NameKey = std::tuple<std::string, std::string, std::string>;

Person person(const PREMP& e)
{
    return {.id = e.EmployeeID, .ssn = e.SSN, .first = std::string(e.FirstName.view()), .middle = std::string(e.Middle.view()),
            .last = std::string(e.LastName.view()), .suffix = std::string(e.Suffix.view()),
            .address1 = std::string(e.Address1.view()), .address2 = std::string(e.Address2.view()),
            .city = std::string(e.City.view()), .state = std::string(e.State.view()), .zip = std::string(e.Zip.view()),
            .stateExempt = e.StateExempt.value().toInt(), .executive = e.Executive == 1, .statutory = e.W213a == 1,
            .retirement = e.W213b == 1, .sickPay = e.W213c == 1};
}

bool Writer::selected(const Person& e, const NameKey& from, const NameKey& to, bool& pastRange)
{
    if (d_.SELECTEDEMPLOYEES == 1) {
        const NameKey k = e.nameKey();
        if (k > to) {
            pastRange = true;
            return false;
        }
        if (k < from)
            return false;
    } else if (d_.SELECTEDEMPLOYEES == 2 && !inDefinitionList(s_, d_.LimitID, "EmployeeID", e.id)) {
        return false;
    }
    if (const std::string& state = stateOnly_; !state.empty()) {
        const YearFigures* y = yearOf(e.id);
        const StateFigures* f = y ? y->stateOf(state) : nullptr;
        if (!f || (f->gross == 0 && f->taxSum == 0))
            return false;
    }
    return yearOf(e.id) != nullptr;
}

void Writer::writeEmployee(const Person& e, const YearFigures& y)
{
    long long box1 = y.fedGross;
    for (const auto& dd : y.deductions) {
        if (dd.rule->lessensBox1)
            box1 -= dd.employee;
        else if (dd.rule->addsToBox1)
            box1 += dd.employer;
    }
    if (d_.OTHERINCOME == 1)
        box1 += y.otherPay;

    // Box-12 amounts by code: the deductions' (when the definition prints them) and those typed on the
    // year figures, each into the field the publication gives its code.
    // Each code's amount by its place in codeFields(); A and B share a field.
    const std::vector<CodeField>& fields = codeFields();
    // Each field's code and the code sharing its field (B shares A's, whose total holds both), worked out once.
    struct Slot {
        std::size_t at;
        std::ptrdiff_t partner;   // -1: none
    };
    static const std::vector<Slot> slots = [&] {
        std::vector<Slot> out;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (fields[f].code == "B")
                continue;
            Slot slot{f, -1};
            for (std::size_t g = 0; g < fields.size(); ++g)
                if (g != f && fields[g].from == fields[f].from && fields[g].record == fields[f].record)
                    slot.partner = std::ptrdiff_t(g);
            out.push_back(slot);
        }
        return out;
    }();
    std::vector<long long>& codes = codes_;
    codes.assign(fields.size(), 0);
    auto addCode = [&](const CodeField* f, long long amount) {
        if (f && amount != 0)
            codes[std::size_t(f - fields.data())] += amount;
    };
    if (d_.NONTAXDEDUCTIONS == 1)
        for (const auto& dd : y.deductions) {
            addCode(dd.rule->employeeCode, dd.employee);
            addCode(dd.rule->employerCode, dd.employer);
        }
    for (const auto& [field, amount] : y.typed)
        addCode(field, amount);

    // Social Security tips leave box 3 once, before the wage base caps it, as on the W-2 itself.
    long long box3 = y.ssWages - y.ssTips;
    long long box5 = y.mcWages;
    if (d_.INCLUDEADDRESS == 0)
        box3 += y.nonSS;
    if (d_.INCLUDEPERSONALDATA == 0)
        box5 += y.nonMC;
    if (ssCapped_ && box3 > ssLimitCents_)
        box3 = ssLimitCents_;
    if (mcCapped_ && box5 > mcLimitCents_)
        box5 = mcLimitCents_;

    std::string ssn = std::to_string(e.ssn < 0 ? 0 : e.ssn);
    ssn = std::string(ssn.size() < 9 ? 9 - ssn.size() : 0, '0') + ssn;
    // What is listed of an employee the file does not report is taken back.
    const std::size_t listedBefore = listing_.errors.size();
    EmployeeBlock block;
    block.ssn = ssn.substr(ssn.size() - 9);
    const std::string& key = block.ssn;
    block.first = nameText(ascii(e.first, "Employee First Name [Position 12 through 26]", key, "RW")).substr(0, 15);
    block.middle = nameText(ascii(e.middle, "Employee Middle Name or Initial [Position 27 through 41]", key, "RW")).substr(0, 15);
    block.last = nameText(ascii(e.last, "Employee Last Name [Position 42 through 61]", key, "RW")).substr(0, 20);
    block.suffix = nameText(ascii(e.suffix, "Suffix [Position 62 through 65]", key, "RW")).substr(0, 4);
    if (auto dot = block.suffix.find('.'); dot != std::string::npos)
        block.suffix.erase(dot);
    std::tie(block.delivery, block.location) =
        addressFields(upperText(trim(ascii(e.address1, "Delivery Address [Position 88 through 109]", key, "RW"))),
                      upperText(trim(ascii(e.address2, "Location Address [Position 66 through 87]", key, "RW"))));
    block.city = upperText(ascii(e.city, "City [Position 110 through 131]", key, "RW"));
    block.state = upperText(e.state);
    std::tie(block.zip, block.zipExtension) = splitZip(e.zip);

    const std::string blockText = block.text();
    Record rw("RW");
    rw.block(3, blockText);
    // The places in `amounts` of those the checks and the state records use.
    constexpr std::size_t wagesAt = 0, federalAt = 1, ssWagesAt = 2, mcWagesAt = 4, ssTipsAt = 6;
    const std::pair<Field, long long> amounts[] = {
        {kWages, box1},
        {kFederal, y.fedTax},
        {kSsWages, box3},
        {kSsTax, y.ssTax},
        {kMcWages, box5},
        {kMcTax, y.mcTax},
        {kSsTips, y.ssTips},
        {kDependentCare, y.box10},
        // Box 11 as one amount: the year figures do not tell a section 457 plan's part from the rest.
        {k457, 0},
        {kNot457, y.box11},
    };
    Record ro("RO");
    bool any = false, anyOptional = y.box8 != 0;
    // What each field holds in cents (0 when it refused the amount), for the totals.
    std::array<long long, std::size(amounts)> amountCents{};
    for (std::size_t i = 0; i < std::size(amounts); ++i) {
        const auto& [f, v] = amounts[i];
        amountCents[i] = rw.put(f.from, f.to, v, f.name);
        any = any || v != 0;
    }
    const long long allocatedCents = ro.put(kAllocatedTips.from, kAllocatedTips.to, y.box8, kAllocatedTips.name);
    std::vector<long long>& codeCents = codeCents_;
    codeCents.assign(fields.size(), 0);
    for (const Slot& slot : slots) {
        const CodeField& f = fields[slot.at];
        const long long total = codes[slot.at] + (slot.partner >= 0 ? codes[std::size_t(slot.partner)] : 0);
        const long long cents = (f.record == 'W' ? rw : ro).put(f.from, f.to, total, f.name);
        codeCents[slot.at] = cents;
        if (slot.partner >= 0)
            codeCents[std::size_t(slot.partner)] = cents;
        if (total != 0)
            (f.record == 'W' ? any : anyOptional) = true;
    }
    rw.text(486, 486, e.statutory ? "1" : "0").text(488, 488, e.retirement ? "1" : "0");
    rw.text(489, 489, e.sickPay ? "1" : "0");
    if (!any && !anyOptional) {
        listing_.errors.resize(listedBefore);
        return;   // nothing to report for the employee
    }
    // The uncollected Medicare tax on group-term life (the suite's "N" means no code) and the territories'
    // amounts are none.
    ro.zeros(78, 88);
    for (int from = 275; from <= 341; from += 11)
        ro.zeros(from, from + 10);
    ro.zeros(363, 373).zeros(374, 384);

    add(rw, block.ssn);
    ++rw_;
    for (std::size_t i = 0; i < std::size(amounts); ++i)
        rt_.add(amounts[i].first.totalFrom, amountCents[i]);
    for (const CodeField& f : fields)
        if (f.record == 'W')
            rt_.add(f.totalFrom, codeCents[std::size_t(&f - fields.data())]);
    if (anyOptional) {
        add(ro, block.ssn);
        ++ro_;
        ru_.add(kAllocatedTips.totalFrom, allocatedCents);
        for (const CodeField& f : fields)
            if (f.record == 'O' && f.code != "B")
                ru_.add(f.totalFrom, codeCents[std::size_t(&f - fields.data())]);
    }
    if (d_.INCLUDEOTHER != 0)
        writeStates(e, y, block, blockText, amountCents[wagesAt], amountCents[federalAt]);

    // The employee's checks, after all of his records.
    if (e.ssn <= 0)
        error(block.ssn, "Social Security Number [Position 3 through 11]", trim(e.last) + ", " + trim(e.first),
              "The employee has no Social Security number: each W-2 must carry the employee's number.", "RW");
    addressFaults(block.delivery, block.location, 88, block.ssn, "RW");
    if (block.first.empty())
        error(block.ssn, "Employee First Name [Position 12 through 26]", std::string(15, ' '), kMandatory, "RW");
    if (block.last.empty())
        error(block.ssn, "Employee Last Name [Position 42 through 61]", std::string(20, ' '), kMandatory, "RW");
    if (block.city.empty())
        error(block.ssn, "City [Position 110 through 131]", std::string(22, ' '), kMandatory, "RW");
    if (block.state.empty())
        error(block.ssn, "State [Position 132 through 133]", "  ", kMandatory, "RW");
    if (!zipPasses(e.zip))
        error(block.ssn, "Zip Code [Position 134 through 138]", block.zip, kNumericOrBlank, "RW");
    const long long ssAndTips = amountCents[ssWagesAt] + amountCents[ssTipsAt];
    if (ssAndTips > amountCents[mcWagesAt])
        error(block.ssn, "Medicare Wages & Tips [Position 232 through 242]", rw.str().substr(231, 11),
              "The amount in Medicare Wages & Tips must be greater than or equal to the sum of the amount in Social "
              "Security Wages (Position 210 through 220) and the amount in Social Security Tips (Position 254 "
              "through 264).",
              "RW");
    if (ssAndTips > ssLimitCents_)
        error(block.ssn, "Current Year Entry", std::to_string(ssAndTips),
              "Social Security Wages and Social Security Tips are greater than current year maximum.  Check current "
              "year FICA Maximum.",
              "RW");
}

void Writer::writeStates(const Person& e, const YearFigures& y, const EmployeeBlock& block,
                         std::string_view blockText, long long box1, long long box2)
{
    const std::string& only = stateOnly_;
    for (const std::string& state : y.filed) {
        if (!only.empty() && state != only)
            continue;
        const StateFigures* fig = y.stateOf(state);
        if (!fig)
            continue;
        const StateFigures& sf = *fig;
        long long localWages = 0, localTax = 0, box14Wages = 0, box14Tax = 0;
        std::string localityId;
        int taxType = -1;
        auto inState = localities_.find(state);
        for (const Locality& lo : inState == localities_.end() ? std::span<const Locality>() : inState->second) {
            auto l = std::find_if(y.locals.begin(), y.locals.end(), [&](const auto& f) { return f.first == lo.number; });
            if (l == y.locals.end() || (l->second.wages == 0 && l->second.tax == 0))
                continue;
            // A later locality replaces an earlier one: the record has room for one.
            localWages = localTax = box14Wages = box14Tax = 0;
            (lo.box14 ? box14Wages : localWages) = l->second.wages;
            (lo.box14 ? box14Tax : localTax) = l->second.tax;
            localityId = std::string_view(lo.taxId).substr(0, 2);
            taxType = lo.taxType;
        }
        if (sf.wages == 0 && sf.tax == 0 && localWages == 0)
            continue;
        const auto setup = stateAccounts_.find(state);
        const std::string_view account = setup == stateAccounts_.end() ? std::string_view() : setup->second;
        const bool local = taxType >= 0;

        // The state's total, made at its first record, keeps its code.
        auto total = std::find_if(stateTotals_.begin(), stateTotals_.end(),
                                  [&](const StateTotal& t) { return t.state == state; });
        if (total == stateTotals_.end())
            total = stateTotals_.insert(stateTotals_.end(), StateTotal{.state = state, .code = stateCode(state)});
        const std::string_view stateNumber = total->code;
        Record rs("RS");
        rs.block(10, blockText).text(248, 267, account);
        // What the fields the state's total adds hold, in cents (0 when refused or not written).
        long long wagesCents = rs.put(276, 286, sf.wages, "State Taxable Wages");
        long long taxCents = rs.put(287, 297, sf.tax, "State Income Tax Withheld");
        long long localWagesCents = 0, localTaxCents = 0, box14WagesCents = 0, box14TaxCents = 0;
        const int q = d_.QUARTER;
        auto quarter = [&] {
            if (q < 1 || q > 4)
                return;
            rs.text(197, 202, quarterEnd_);
            rs.money(203, 213, sf.q[q - 1][0], "State Quarterly Unemployment Insurance Total Wages");
            rs.money(214, 224, sf.q[q - 1][1], "State Quarterly Unemployment Insurance Taxable Wages");
        };
        if (state == "MD") {
            quarter();
            rs.text(274, 275, "24").zeros(298, 307).text(328, 336, company_.ein);
            rs.money(346, 356, box1, "Federal Wages").money(357, 367, box2, "Federal Income Tax Withheld");
            rs.count(368, 369, e.stateExempt);
            rs.text(497, 510, createdStamp(s_)).text(511, 512, "00");
        } else if (state == "OK") {
            oklahoma_ = true;
            rs.text(3, 4, "40").text(274, 275, "40");
            rs.text(308, 308, taxType == 1 ? "C" : taxType == 2 ? "D" : taxType == 3 ? "E" : "");
            localWagesCents = rs.put(309, 319, localWages, "Local Taxable Wages");
            localTaxCents = rs.put(320, 330, localTax, "Local Income Tax Withheld");
            rs.text(338, 352, account.substr(0, 15));
        } else if (state == "OR") {
            rs.text(3, 4, "41").text(274, 275, "41");
            box14WagesCents = rs.put(348, 358, box14Wages, "Box 14 Local Wages");
            box14TaxCents = rs.put(359, 369, box14Tax, "Box 14 Local Tax");
        } else {
            const std::string_view code = stateNumber;
            // A postal code the table does not know gets no code, and the clerk hears of it.
            rs.text(3, 4, code).text(274, 275, code);
            quarter();
            rs.text(307, 308, localityId);
            localWagesCents = rs.put(309, 319, localWages, "Local Taxable Wages");
            localTaxCents = rs.put(320, 330, localTax, "Local Income Tax Withheld");
            if (local)
                rs.text(331, 340, account.substr(0, 10)).text(341, 343, "001");
        }
        add(rs, block.ssn);
        if (state != "MD" && stateNumber.empty())
            error(block.ssn, "State Code [Position 3 through 4]", state,
                  "The state's postal code has no state code in the file's table.", "RS");

        ++total->records;
        total->wages += wagesCents;
        total->tax += taxCents;
        total->localWages += localWagesCents;
        total->localTax += localTaxCents;
        total->box14Wages += box14WagesCents;
        total->box14Tax += box14TaxCents;
    }
}

void Writer::writeTotals()
{
    Record rt("RT");
    rt.count(3, 9, rw_);
    rt_.each([&](int from, long long cents) { rt.money(from, from + 14, cents, "Total"); });
    rt.zeros(325, 339);   // income tax withheld by a third-party payer: none
    add(rt, company_.ein);
    if (ro_ > 0) {
        Record ru("RU");
        ru.count(3, 9, ro_);
        for (int from = 10; from <= 115; from += 15)
            ru.zeros(from, from + 14);
        ru_.each([&](int from, long long cents) { ru.money(from, from + 14, cents, "Total"); });
        for (int from = 355; from <= 475; from += 15)
            ru.zeros(from, from + 14);
        add(ru, company_.ein);
    }
    for (const StateTotal& t : stateTotals_) {
        Record rv("RV");
        if (t.state == "MD") {
            rv.text(1, 9, "RV24MW508").text(10, 13, fourDigits(year_)).text(14, 22, company_.ein);
            rv.text(23, 30, W2Limits(d_).stateIdNumber().substr(0, 8)).text(31, 87, company_.name);
            rv.text(88, 109, company_.location).text(110, 131, company_.city).text(132, 133, company_.state);
            rv.text(134, 138, company_.zip).text(139, 142, company_.zipExtension).count(143, 148, t.records);
            for (int from : {149, 161, 173})
                rv.money(from, from + 11, t.tax, "Maryland Tax Withheld");
            for (int from = 185; from <= 233; from += 12)
                rv.zeros(from, from + 11);
            rv.money(245, 256, t.wages, "Maryland Wages").zeros(257, 268);
            rv.text(269, 295, company_.contactName).text(297, 311, upperText(W2Limits(d_).contactTitle().substr(0, 15)));
            rv.text(312, 319, format(s_.clock().today(), "@d12")).text(320, 329, company_.phone);
            rv.text(330, 332, "YNN").text(333, 338, sys_.NAICS.view());
            rv.text(497, 510, createdStamp(s_)).text(511, 512, "00");
        } else if (t.state == "OK") {
            rv.text(3, 4, "40").count(5, 11, t.records).text(12, 20, company_.ein);
            rv.money(42, 56, t.wages, "State Wages").money(57, 71, t.tax, "State Income Tax");
            rv.money(72, 86, t.localWages, "Local Wages").money(87, 101, t.localTax, "Local Income Tax");
        } else if (t.state == "OR") {
            rv.count(3, 9, t.records).money(10, 24, t.wages, "State Wages").money(25, 39, t.tax, "State Income Tax");
            rv.money(40, 54, t.box14Wages, "Box 14 Local Wages").money(55, 69, t.box14Tax, "Box 14 Local Tax");
        } else {
            rv.count(3, 9, t.records).money(10, 24, t.wages, "State Wages").money(25, 39, t.tax, "State Income Tax");
            rv.zeros(40, 512);
        }
        add(rv, company_.ein);
    }
    Record rf("RF");
    rf.count(8, 16, rw_);
    add(rf, company_.ein);
    listing_.recordsTested = static_cast<std::uint32_t>(rw_ + 4);
}

// The file written at `from` copied whole to `path`; false (the clerk told) when it could not be.
bool Writer::copyFile(const fs::path& from, const fs::path& path)
{
    if (const int failed = copyWholeFile(from, path)) {
        message(s_, std::string(std::strerror(failed)) + " creating upload file " + path.string() + ".", "NOTE...",
                Icon::Exclamation);
        return false;
    }
    return true;
}

// The faults shown and the clerk asked; the file through a private temporary file to the target the
// definition names (a file there replaced only on the clerk's word); the Oklahoma copy; the folder shown.
bool Writer::deliver()
{
    if (const int failed = work_->finish()) {
        message(s_, std::string(std::strerror(failed)) + " Creating File", "NOTE...", Icon::Exclamation);
        return false;
    }
    if (!listing_.errors.empty()) {
        message(s_, "Electronic Reporting found " + std::to_string(listing_.errors.size()) + " Error(s).", "NOTE...",
                Icon::Exclamation);
        listing_.generatedFrom = folder_ + (folder_.empty() ? "" : "\\") + fileName_;
        const std::string filter = s_.REPORTFILTER;
        s_.REPORTFILTER = std::to_string(d_.LimitID);
        callProcedure(s_, "BROWSEW2ERRORS@F");
        s_.REPORTFILTER = filter;
        if (message(s_, "Do you wish to continue creating the |disk file at this time?", "Question", Icon::Question,
                    "&Yes|&No") != 1) {
            message(s_, "The electronic file creation process was halted |due to errors. Please make the necessary "
                        "corrections |before reporting again.",
                    "NOTE...", Icon::Exclamation);
            return false;
        }
    }
    const std::string named = folder_ + "\\" + fileName_;
    const ClerkPath target = resolveClerkPath(s_, named);
    if (fileName_.empty() || !target) {
        message(s_, fileName_.empty() ? "The definition names no file for the electronic W-2 file.|No file was written."
                                      : target.refusal,
                "File Not Allowed", Icon::Exclamation);
        return false;
    }
    if (!mayReplaceFile(s_, target.path))
        return false;
    std::error_code ec;
    if (fs::exists(target.path, ec) &&
        message(s_, "The file " + target.path.string() + " already exists.|Do you want to replace it?", "Replace File?",
                Icon::Question, "&Yes|&No", 2) != 1)
        return false;
    // The private file written as the records were made becomes the target where both are on one file
    // system (a rename replaces a file there whole, as the writer does); elsewhere it is copied there anew.
    std::error_code moved;
    fs::rename(work_->path(), target.path, moved);
    if (moved && !copyFile(work_->path(), target.path))
        return false;
    clerkFileWritten(s_, target.path.string());
    message(s_, "Electronic file was saved as: " + target.path.string() +
                    ".|This file can now be uploaded to the Social Security Administration.",
            "Reminder", Icon::Information);
    if (oklahoma_) {
        const fs::path copy = target.path.parent_path() / ("W2_001_" + fourDigits(year_) + "_" + company_.ein + ".txt");
        if (!mayReplaceFile(s_, copy))
            return false;
        if (fs::exists(copy, ec) &&
            message(s_, "The file " + copy.string() + " already exists.|Do you want to replace it?", "Replace File?",
                    Icon::Question, "&Yes|&No", 2) != 1)
            return false;
        if (!copyFile(target.path, copy))
            return false;
        clerkFileWritten(s_, copy.string());
        message(s_, "Because Oklahoma wages were reported, a copy of the electronic|file was made and given the "
                    "following filename:|" + copy.string() + ".|This file can now be uploaded to the Oklahoma Tax "
                    "Commission.",
                "Oklahoma Reporting", Icon::Information);
    }
    message(s_, "Electronic file creation is now complete. Before submitting|your file, you may want to test your file "
                "report using the |AccuWage program.",
            "Electronic File Creation");
    w_.window().control("?Close").enable();
    s_.shell().open(target.path.parent_path().string());
    return true;
}

bool Writer::run()
{
    if (!load() || companyEinRefused(s_, "The electronic W-2 file", "writing the file"))
        return false;
    // The place the file goes is checked before anything of it is built.
    if (const ClerkPath target = resolveClerkPath(s_, folder_ + "\\" + fileName_); fileName_.empty() || !target) {
        message(s_, fileName_.empty() ? "The definition names no file for the electronic W-2 file.|No file was written."
                                      : target.refusal,
                "File Not Allowed", Icon::Exclamation);
        return false;
    }
    // Every employee's figures and name get room at once: the lists never move as they grow.
    const long long all = records<PREMP>(s_);
    readYearRecords(std::size_t(std::max(all, 0LL)));

    // The range's ends by name; a missing employee has a blank name (a missing last one ends the walk).
    NameKey from, to;
    if (d_.SELECTEDEMPLOYEES == 1)
        for (auto [id, key] : {std::pair{d_.EMPLOYEEFROM, &from}, {d_.EMPLOYEETO, &to}}) {
            Alias<PREMP> e(s_);
            e.EmployeeID = id;
            if (get(e, PRE::KEYEMPLOYEEID) == err::None)
                *key = person(e).nameKey();
        }

    // A government file cannot leave an executive out: a user who may not see executives' pay writes none.
    const bool seesExecutives = userRights(s_).EXECPR != 0;
    std::vector<Person> employees;
    employees.reserve(years_.size());
    {
        Alias<PREMP> e(s_);
        e.fileBuffer().columns = columnsOf(
            &PREMP::EmployeeID, &PREMP::FirstName, &PREMP::LastName, &PREMP::Middle, &PREMP::Suffix, &PREMP::SSN,
            &PREMP::Address1, &PREMP::Address2, &PREMP::City, &PREMP::State, &PREMP::Zip, &PREMP::StateExempt,
            &PREMP::Executive, &PREMP::W213a, &PREMP::W213b, &PREMP::W213c);
        set(e, PRE::KEYEMPLOYEENAME);
        expectRows(e.fileBuffer(), 512);
        bool past = false;
        while (!past && next(e) == err::None)
            if (Person p = person(e); selected(p, from, to, past))
                employees.push_back(std::move(p));
    }
    for (const Person& e : employees)
        if (e.executive && !seesExecutives) {
            message(s_, "This file would report executive payroll records, which you are not allowed to see.|No "
                        "file was written.",
                    "Executive Payroll", Icon::Exclamation);
            return false;
        }

    work_.emplace("w2file", ".txt");
    writeCompanyRecords();
    long long done = 0;
    for (std::size_t i = 0; i < employees.size(); ++i) {
        const Person& e = employees[i];
        // The figures are read in number order and written in name order: the next employee's are asked
        // for from memory while this one's records are made.
        if (i + 1 < employees.size())
            yearOf(employees[i + 1].id)->prefetch();
        writeEmployee(e, *yearOf(e.id));
        const int pct = all > 0 ? static_cast<int>(std::min<long long>(100, (++done + 1) * 100 / all)) : 100;
        if (pct != percent_) {
            percent_ = pct;
            percentText_ = std::to_string(pct) + "% Complete";
        }
    }
    if (rw_ == 0) {
        message(s_, "No records were found within W2 Printing Limits.", "No File Created", Icon::Information);
        return false;
    }
    writeTotals();
    return deliver();
}

} // namespace
} // namespace efw2

void PrintW2Mag(Session& s)
{
    if (!mayViewPayAmounts(s)) {
        message(s, "You are not allowed to view pay amounts.", "Creating Export File", Icon::Exclamation);
        s.GLOBALRESPONSE = RequestCancelled;
        return;
    }
    int percent = 0;
    std::string percentText = "0% Complete";
    WindowManager w(s, "PrintW2Mag", "Creating Export File");
    w.progress("?Progress").value = bind(percent);
    w.text("?PercentText", percentText);
    w.button("?Close", "Close", [&w] { w.close(RequestCompleted); }).disable();
    bool written = false;
    // The whole job runs while the window opens; the window then closes itself.
    w.before(EventKind::OpenWindow, {}, [&](const UiEvent&) {
        written = efw2::Writer(s, w, percent, percentText).run();
        w.close(written ? RequestCompleted : RequestCancelled);
        return Proceed;
    });
    w.run();
    s.GLOBALRESPONSE = written ? RequestCompleted : RequestCancelled;
}

} // namespace tespr
