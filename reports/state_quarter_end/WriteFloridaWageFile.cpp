// The Florida reemployment tax wage file of one quarter: the employer records RA and RE, one RS per employee
// with Florida wages in the quarter, and the totals record RT; 512 characters each, from the year figures.
#include "reports/state_quarter_end/WageFiles.h"

#include <array>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/runtime/TextRecords.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/IcesaRecords.h"
#include "suite/tesdata/GLFISCAL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace floridafile {

constexpr std::size_t kRecordLength = 512;
constexpr const char* kFlorida = "FL";

// A record built field by field from position 1: each field names its positions, so a gap or an overlap in
// the layout is a fault of this file found at once.
class Record {
public:
    explicit Record(std::string_view code) { at(1, 2, code); }
    // In capitals, or as typed (an e-mail address): ASCII either way.
    Record& at(std::size_t from, std::size_t to, std::string_view value, bool capitals = true)
    {
        if (from != length_ + 1 || to < from)
            throw std::logic_error("Florida record field at " + std::to_string(from) + " after " + std::to_string(length_));
        AsciiText ascii = capitals ? asciiCapitals(value) : asciiLetters(value);
        if (!ascii.unfolded.empty())
            unfolded_.push_back({int(from), int(to), trim(value), std::move(ascii.unfolded)});
        text_ += fixedField(ascii.text, to - from + 1);
        length_ = to;
        return *this;
    }
    Record& blank(std::size_t from, std::size_t to) { return at(from, to, ""); }
    const std::string& text() const { return text_; }
    const std::vector<UnfoldedField>& unfolded() const { return unfolded_; }

private:
    std::string text_;
    std::size_t length_ = 0;
    std::vector<UnfoldedField> unfolded_;
};

// An amount as whole cents, "0" filled on the left to `width` digits (the amounts are refused below zero
// before any record is made).
std::string cents(const Decimal& amount, std::size_t width)
{
    const auto c = static_cast<long long>(amount.rescale(2).mantissa());
    if (c < 0) {
        const std::string digits = std::to_string(c);
        return std::string(width > digits.size() ? width - digits.size() : 0, '0') + digits;
    }
    return zeroFilled(static_cast<unsigned long long>(c), width);
}

// A name as the RS record holds it: its first "." taken out.
std::string withoutFirstPoint(std::string_view text)
{
    std::string out(text);
    if (auto at = out.find('.'); at != std::string::npos)
        out.erase(at, 1);
    return out;
}

// The employer's items, as the Florida records hold them.
struct Employer {
    std::string ein, name, address, fullAddress, city, state, zip, account, taxId;
    Decimal rate;   // the employer's and the employee's unemployment rates, in percent
};

Employer employer(Session& s)
{
    const SYSTEMS c = wageFileCompany(s);
    Employer e;
    e.ein = cutTo(upper(clip(withoutSeparators(c.FedTaxID.view()))), 9);
    e.name = upper(clip(c.COMPANYNAME.view()));
    e.fullAddress = trim(upper(clip(c.ADDRESS1.view())) + " " + upper(clip(c.Address2.view())));
    e.address = cutTo(e.fullAddress, 22);
    e.city = upper(clip(c.CITY.view()));
    e.state = upper(c.STATE.view());
    std::string zip = clip(c.ZIP.view());
    if (auto at = zip.find('-'); at != std::string::npos)
        zip.erase(at, 1);
    zip = clip(zip);
    e.zip = cutTo(zip + std::string(zip.size() < 10 ? 10 - zip.size() : 0, '9'), 9);
    Alias<PRSTATE> st(s);
    st.StateID = kFlorida;
    if (get(st, PRS::KEYSTATEID) == err::None) {
        e.account = cutTo(cutTo(withoutSeparators(st.TaxID.view()), 8), 7);
        e.taxId = st.TaxID.padded();
        e.rate = Decimal::fromDouble(st.UnempEmployerRate, 5) + Decimal::fromDouble(st.UnempEmployeeRate, 5);
    }
    return e;
}

// One employee of the file, with the quarter's reported figures.
struct Reported {
    PREMP employee;
    Decimal gross, unemployment;
};

std::vector<Reported> reportedEmployees(Session& s, int year, int quarter)
{
    std::vector<Reported> out;
    // The gross is that charged to Florida's unemployment, whichever state its days were worked in.
    const UnemploymentMoves moves(s, kFlorida, year);
    eachStateEmployee(s, kFlorida, year, [&](const PRPRIORS& p) {
        Reported r{.gross = unemploymentGross(p, quarter, moves), .unemployment = quarterUnemploymentWages(p, quarter)};
        if (r.gross.isZero() && r.unemployment.isZero())
            return true;
        Alias<PREMP> e(s);
        e.EmployeeID = p.EmployeeID;
        if (get(e, PRE::KEYEMPLOYEEID) != err::None)
            clear(e);
        e.EmployeeID = p.EmployeeID;
        r.employee = e;
        out.push_back(std::move(r));
        return true;
    });
    return out;
}

// The fiscal period that starts on the first day of each month of the quarter (0: none).
std::array<UShort, 3> monthPeriods(Session& s, int year, int firstMonth)
{
    std::array<UShort, 3> periods{};
    Alias<GLFISCAL> f(s);
    set(f, GLF::KEYFISCALPERIODUP);
    while (next(f) == err::None) {
        if (f.StartDate == f.EndDate)
            continue;
        for (int m = 0; m < 3; ++m)
            if (f.StartDate == Date::fromYmd(year, firstMonth + m, 1))
                periods[m] = f.FiscalPeriod;
    }
    return periods;
}

// The months of the quarter in which the employee was paid: a voided check and its reversal pay nothing.
std::array<bool, 3> paidMonths(Session& s, UShort employee, const std::array<UShort, 3>& periods)
{
    std::array<bool, 3> paid{};
    eachRow<PRTRANS>(s, PRTR::KEYEMPLOYEEID, [&](const PRTRANS& t) {
        if (t.Voided != 0)
            return;
        for (int m = 0; m < 3; ++m)
            if (periods[m] != 0 && t.FPPaid == periods[m])
                paid[m] = true;
    }, employee);
    return paid;
}

std::string ssnDigits(const PREMP& e) { return zeroFilled(static_cast<unsigned long long>(e.SSN > 0 ? e.SSN : 0), 9); }

} // namespace floridafile

WageFileOutcome WriteFloridaWageFile(Session& s, const WageFileRequest& request, WageFileErrorList& errors)
{
    using namespace floridafile;
    errors.clear();
    if (refusedWageFile(s, request, "Florida Wage File"))
        return WageFileOutcome::NotWritten;
    const WageFileQuarter q = wageFileQuarter(request.definition);
    const Employer company = employer(s);
    const std::vector<Reported> employees = reportedEmployees(s, q.year, q.quarter);

    std::vector<std::uint16_t> ids;
    for (const Reported& r : employees)
        ids.push_back(r.employee.EmployeeID);
    if (refusedForExecutives(s, ids))
        return WageFileOutcome::NotWritten;
    // The file has no place for a sign: a negative figure would be read as a positive one.
    for (const Reported& r : employees)
        if (r.gross.sign() < 0 || r.unemployment.sign() < 0) {
            message(s, "Employee " + std::to_string(r.employee.EmployeeID) + " (" +
                           clip(r.employee.FirstName.view()) + " " + clip(r.employee.LastName.view()) +
                           ") has negative Florida wages in the quarter.|Please correct the year figures before "
                           "reporting.  No file was written.",
                    "Negative Wages", Icon::Exclamation);
            return WageFileOutcome::NotWritten;
        }

    WageFile file(s, request, errors, {.recordLength = kRecordLength});
    const std::string contactName = cutTo(request.contactName, 27);
    const Record ra = Record("RA")
                 .at(3, 11, company.ein)
                 .at(12, 12, "E")
                 .at(13, 19, company.account)
                 .blank(20, 37)
                 .at(38, 94, company.name)
                 .blank(95, 395)
                 .at(396, 422, contactName)
                 .at(423, 437, cutTo(withoutSeparators(request.contactPhone), 15))
                 .at(438, 442, request.contactExtension)
                 .blank(443, 445)
                 .at(446, 485, request.contactEmail, false)
                 .blank(486, 488)
                 .at(489, 498, cutTo(withoutSeparators(request.contactFax), 10))
                 .blank(499, 512);
    file.add(ra.text(), ra.unfolded(), company.ein);
    if (clip(contactName).empty())
        errors.add(company.ein, "Contact Name [Position 396 through 422]", fixedField("", 27), "RA", file.records());
    if (company.account.empty())
        errors.add(company.ein, "Florida Account Number [Position 13 through 19]", fixedField("", 7), "RA",
                   file.records());

    const Record re = Record("RE")
                 .blank(3, 7)
                 .at(8, 16, company.ein)
                 .blank(17, 39)
                 .at(40, 96, company.name)
                 .blank(97, 118)
                 .at(119, 140, company.address)
                 .at(141, 162, company.city)
                 .at(163, 164, company.state)
                 .at(165, 173, company.zip)
                 .blank(174, 512);
    // Its name is the RA record's: a fault of it is listed once.
    std::vector<UnfoldedField> reFaults;
    for (const UnfoldedField& f : re.unfolded())
        if (f.from != 40)
            reFaults.push_back(f);
    file.add(re.text(), reFaults, company.ein);
    if (utf8Length(company.fullAddress) > 22)
        errors.add(company.ein, "Address [Position 119 through 140]", company.fullAddress, "RE", file.records(),
                   "Longer than the 22 characters the file keeps for it: shorten the company's address.");
    if (clip(company.city).empty())
        errors.add(company.ein, "City [Position 141 through 162]", fixedField("", 22), "RE", file.records());
    if (clip(company.state).empty())
        errors.add(company.ein, "State [Position 163 through 164]", fixedField("", 2), "RE", file.records());

    const std::array<UShort, 3> periods = monthPeriods(s, q.year, q.firstMonth());
    Decimal totalGross, totalUnemployment;
    std::array<std::set<UShort>, 3> paid;
    for (const Reported& r : employees) {
        const PREMP& e = r.employee;
        const std::string ssn = ssnDigits(e);
        const std::string first = fixedField(cutTo(withoutFirstPoint(upper(clip(e.FirstName.view()))), 15), 15);
        const std::string last = fixedField(withoutFirstPoint(upper(clip(e.LastName.view()))), 20);
        checkSsn(errors, e.SSN, wageFileName(e), "Social Security Number [Position 10 through 18]", "RS",
                 file.records());
        const Record rs = Record("RS")
                     .at(3, 4, "12")
                     .blank(5, 9)
                     .at(10, 18, ssn)
                     .at(19, 33, first)
                     .at(34, 48, cutTo(withoutFirstPoint(upper(clip(e.Middle.view()))), 15))
                     .at(49, 68, last)
                     .at(69, 72, cutTo(withoutFirstPoint(clip(e.Suffix.view())), 4))
                     .blank(73, 196)
                     .at(197, 202, q.period)
                     .at(203, 213, cents(r.gross, 11))
                     .at(214, 224, cents(r.unemployment, 11))
                     .blank(225, 247)
                     .at(248, 267, company.taxId)
                     .blank(268, 512);
        file.add(rs.text(), rs.unfolded(), ssn);
        if (clip(first).empty())
            errors.add(ssn, "First Name [Position 19 through 33]", first, "RS", file.records());
        if (clip(last).empty())
            errors.add(ssn, "Last Name [Position 49 through 68]", last, "RS", file.records());
        totalGross += r.gross;
        totalUnemployment += r.unemployment;
        const std::array<bool, 3> months = paidMonths(s, e.EmployeeID, periods);
        for (int m = 0; m < 3; ++m)
            if (months[m])
                paid[m].insert(e.EmployeeID);
    }

    const Decimal taxDue = (company.rate * totalUnemployment.rescale(2) / Decimal(100)).round(2);
    file.add(Record("RT")
                 .blank(3, 9)
                 .at(10, 24, cents(totalGross, 15))
                 .blank(25, 480)
                 .at(481, 491, cents(taxDue, 11))
                 .at(492, 498, zeroFilled(static_cast<unsigned long long>(paid[0].size()), 7))
                 .at(499, 505, zeroFilled(static_cast<unsigned long long>(paid[1].size()), 7))
                 .at(506, 512, zeroFilled(static_cast<unsigned long long>(paid[2].size()), 7))
                 .text());
    return file.deliver();
}

} // namespace tespr
