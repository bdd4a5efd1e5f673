// The Massachusetts quarterly wage file: authorization and employer records, one employee record per
// employee with Massachusetts gross in the quarter, total and final records. Blank mandatory fields are
// listed for the clerk, who decides whether the file goes.
#include <string>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "reports/state_quarter_end/IcesaRecords.h"
#include "reports/state_quarter_end/StateFipsCodes.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"

namespace tespr {

namespace {

constexpr std::string_view massachusetts = "MA";

// A name as the file carries it: in capitals, its first "." taken out.
std::string nameInFile(std::string_view name)
{
    std::string n = upper(clip(name));
    if (auto dot = n.find('.'); dot != std::string::npos)
        n.erase(dot, 1);
    return n;
}

// A date's month and the last two digits of its year; blanks when there is none.
std::string monthAndYear(Date d)
{
    if (!d)
        return "    ";
    const auto two = [](int v) { return std::string(v < 10 ? "0" : "") + std::to_string(v); };
    return two(d.month()) + two(d.year() % 100);
}

struct MassachusettsEmployee {
    PREMP who;
    Decimal gross;
};

} // namespace

WageFileOutcome WriteMassachusettsWageFile(Session& s, const WageFileRequest& r, WageFileErrorList& errors)
{
    errors.clear();
    const WageFileQuarter q = wageFileQuarter(r.definition);
    if (refusedWageFile(s, r, "Massachusetts Wage File") || refusedQuarter(s, q.quarter))
        return WageFileOutcome::NotWritten;

    // The employees with Massachusetts gross in the quarter, in the order of their state records.
    std::vector<MassachusettsEmployee> employees;
    std::vector<std::uint16_t> ids;
    bool refused = false;
    // The gross is that charged to Massachusetts' unemployment, whichever state its days were worked in.
    const UnemploymentMoves moves(s, massachusetts, q.year);
    eachStateEmployee(s, massachusetts, q.year, [&](const PRPRIORS& figures) {
        const Decimal gross = unemploymentGross(figures, q.quarter, moves);
        if (gross.isZero())
            return true;
        Alias<PREMP> e(s);
        e.EmployeeID = figures.EmployeeID;
        get(e, PRE::KEYEMPLOYEEID);   // a state row without its employee: blank names, which the list shows
        if (refusedNegative(s, e, "Massachusetts gross", gross)) {
            refused = true;
            return false;
        }
        employees.push_back({static_cast<PREMP&>(e), gross});
        ids.push_back(figures.EmployeeID);
        return true;
    });
    if (refused || refusedForExecutives(s, ids))
        return WageFileOutcome::NotWritten;

    const SYSTEMS company = wageFileCompany(s);
    Alias<PRSTATE> state(s);
    state.StateID = massachusetts;
    const std::string account =
        get(state, PRS::KEYSTATEID) == err::None ? cutTo(withoutSeparators(state.TaxID.view()), 8) : std::string();
    const std::string ein = upper(withoutSeparators(company.FedTaxID.view()));
    const std::string name = upper(clip(company.COMPANYNAME.view()));
    // Both address lines in the records' 40 positions: a longer address is listed, never cut unsaid.
    const std::string address = trim(clip(company.ADDRESS1.view()) + " " + clip(company.Address2.view()));
    const std::string city = cutTo(upper(clip(company.CITY.view())), 22);
    const std::string companyState = upper(company.STATE.str());
    const std::string zip = company.ZIP.str();
    const std::string stateCode(fipsStateCode(massachusetts));
    const std::string year = q.period.substr(2, 4), yy = q.period.substr(4, 2), month = q.period.substr(0, 2);
    const std::string contact = r.contactName;

    WageFile file(s, r, errors, {.recordLength = IcesaRecord::length});
    const IcesaRecord a = IcesaRecord("A")
                              .text(2, 5, year).text(6, 14, account).text(15, 18, "UTAX").text(24, 73, name)
                              .text(74, 113, address).text(114, 138, city).text(139, 140, companyState)
                              .text(154, 158, sub(zip, 1, 5)).text(159, 163, sub(zip, 6, 5)).text(164, 193, contact)
                              .text(194, 203, withoutSeparators(r.contactPhone)).text(204, 207, r.contactExtension);
    file.add(a.str(), a.unfolded(), ein);
    if (utf8Length(address) > 40)
        errors.add(ein, "Address [Position 74 through 113]", address, "A", file.records(),
                   "Longer than the 40 characters the file keeps for it: shorten the company's address.");
    if (clip(contact).empty())
        errors.add(ein, "Contact Name [Position 164 through 193]", std::string(30, ' '), "A", file.records());
    if (account.empty())
        errors.add(ein, "Employer Account Number [Position 6 through 13]", std::string(8, ' '), "A", file.records());

    file.add(IcesaRecord("E")
                 .text(2, 5, year).text(6, 14, account).text(17, 17, std::string(1, r.amended)).text(24, 73, name)
                 .text(74, 113, address).text(114, 138, city).text(139, 140, companyState)
                 .text(149, 153, sub(zip, 6, 5)).text(154, 158, sub(zip, 1, 5)).text(167, 170, "UTAX")
                 .text(171, 172, stateCode).text(188, 189, month)
                 .str());   // its texts are the A record's: a fault is listed once
    if (city.empty())
        errors.add(ein, "City [Position 114 through 138]", std::string(25, ' '), "E", file.records());

    Decimal total;
    for (const MassachusettsEmployee& e : employees) {
        const std::string ssn = ssnDigits(e.who.SSN);
        const std::string last = nameInFile(e.who.LastName.view()), first = cutTo(nameInFile(e.who.FirstName.view()), 12);
        total += e.gross;
        checkSsn(errors, e.who.SSN, wageFileName(e.who), "Social Security Number [Position 2 through 10]", "S",
                 file.records());
        const IcesaRecord rec = IcesaRecord("S")
                                    .text(2, 10, ssn).text(11, 30, last).text(31, 42, first)
                                    .text(43, 43, utf8Left(nameInFile(e.who.Middle.view()), 1)).text(44, 45, stateCode)
                                    .text(46, 47, month).text(48, 49, yy).text(50, 52, "000").cents(53, 63, e.gross)
                                    .text(130, 131, "00").text(135, 138, monthAndYear(e.who.HireDate))
                                    .text(139, 142, monthAndYear(e.who.TerminationDate)).text(143, 146, "UTAX");
        file.add(rec.str(), rec.unfolded(), ssn);
        if (first.empty())
            errors.add(ssn, "Employee First Name [Position 31 through 42]", std::string(12, ' '), "S", file.records());
        if (last.empty())
            errors.add(ssn, "Employee Last Name [Position 11 through 30]", std::string(20, ' '), "S", file.records());
    }

    const long long count = static_cast<long long>(employees.size());
    file.add(IcesaRecord("T").number(2, 8, count).text(9, 12, "UTAX").cents(13, 26, total).str());
    file.add(IcesaRecord("F")
                 .number(2, 11, count).text(12, 21, "0000000001").text(22, 25, "UTAX").cents(26, 40, total)
                 .str());
    return file.deliver();
}

} // namespace tespr
