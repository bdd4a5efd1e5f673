// The ICESA wage file of one state and quarter: transmitter, authorization and employer records, one
// employee record per employee with state gross in the year, then the total and final records. The
// employees are every one on file (the definition's selections do not apply to a government file), so a
// clerk who may not see executives' pay cannot write one that holds an executive.
#include "reports/state_quarter_end/IcesaWageFile.h"

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/Records.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/IcesaRecords.h"
#include "reports/state_quarter_end/StateFipsCodes.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

using Months = std::array<bool, 3>;

struct IcesaEmployee {
    UShort id = 0;
    long ssn = 0;
    std::string last, first, middle;
    Decimal wages, taxable;
};

// The months of the quarter in which each employee was paid for a period ending on the 12th to the 18th,
// from the posted lines of every state. A voided check and its reversal together paid nothing, so neither
// makes an employee employed.
std::unordered_map<UShort, Months> employedMonths(Session& s, int year, int quarter)
{
    const int firstMonth = 3 * quarter - 2;
    const Date to = Date::fromYmd(year, firstMonth + 2, 18);
    std::unordered_map<UShort, Months> employed;
    std::unordered_map<Long, bool> voided;
    Alias<PRDETAIL> line(s);
    line.fileBuffer().columns = columnsOf(&PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::PeriodEndDate);
    line.PeriodEndDate = Date::fromYmd(year, firstMonth, 12);
    setAt(line, PRDET::KEYPERIODENDDATEJOB);
    while (next(line) == err::None && line.PeriodEndDate <= to) {
        const Date end = line.PeriodEndDate;
        const int month = end.month() - firstMonth;
        if (end.day() < 12 || end.day() > 18 || month < 0 || month > 2)
            continue;
        auto [known, fresh] = voided.try_emplace(line.TransID, false);
        if (fresh) {
            Alias<PRTRANS> check(s);
            check.fileBuffer().columns = columnsOf(&PRTRANS::TransID, &PRTRANS::Voided);
            check.TransID = line.TransID;
            known->second = get(check, PRTR::KEYTRANSID) == err::None && check.Voided != 0;
        }
        if (!known->second)
            employed[line.EmployeeID][std::size_t(month)] = true;
    }
    return employed;
}

// The taxable part of a quarter's wages: what the year's wage base leaves after the quarters before. A
// state without a base taxes nothing here.
Decimal taxablePart(const Decimal& wages, const Decimal& before, const Decimal& base)
{
    if (base.sign() <= 0)
        return Decimal();
    Decimal room = base - before;
    if (room > base)
        room = base;
    if (room.sign() < 0)
        room = Decimal();
    return wages < room ? wages : room;
}

// The employer telephone number in its ten digits: a leading long-distance 1 dropped, an extension after
// the tenth digit left out.
std::string phoneDigits(std::string_view phone)
{
    std::string d = digitsOf(phone);
    if (d.size() == 11 && d[0] == '1')
        d.erase(0, 1);
    if (d.size() > 10)
        d.resize(10);
    return std::string(10 - d.size(), '0') + d;
}

std::string capitals(std::string_view text) { return upper(clip(text)); }

} // namespace

int IcesaWageFile(Session& s, const PRLIMITS& definition, bool reportCancelled)
{
    if (reportCancelled)
        return 2;
    const int year = definition.W2YEAR, quarter = definition.QUARTER;
    if (refusedQuarter(s, quarter))
        return 1;

    Alias<PRSTATE> state(s);
    state.StateID = definition.StateID;
    if (clip(definition.StateID.view()).empty() || get(state, PRS::KEYSTATEID) != err::None) {
        message(s, "The ICESA wage file is written for one state of the state setup: choose the state in the "
                   "definition.|No file was written.",
                "ICESA Wage File", Icon::Exclamation);
        return 1;
    }
    const double rate = state.UnempEmployerRate;
    const Decimal rateShare = Decimal::fromDouble(rate, 7) / Decimal(100);
    if (rateShare.sign() < 0 || rateShare.round(5) >= Decimal(1)) {
        message(s, "The employer's unemployment rate of " + clip(state.StateID.view()) + " (" + plain(rate) +
                       "%) does not fit the ICESA total record.|No file was written.",
                "ICESA Wage File", Icon::Exclamation);
        return 1;
    }
    const SYSTEMS company = wageFileCompany(s);
    const std::string stateCode(fipsStateCode(state.StateID.view()));
    const std::string stateTaxId = digitsOf(state.TaxID.view()).substr(0, 9);
    const std::string ein = digitsOf(company.FedTaxID.view()).substr(0, 9);
    const Decimal base = state.UnempWageLimit;

    // The employees of the file, in name order, and the refusals that stop it before anything is written.
    std::vector<IcesaEmployee> employees;
    std::vector<UShort> ids;
    bool refused = false;
    eachRow(s, PRE::KEYEMPLOYEENAME, [&](const PREMP& e) {
        if (refused)
            return;
        Alias<PRPRIORS> figures(s);
        figures.EmployeeID = e.EmployeeID;
        figures.StateID = state.StateID;
        figures.EarningsYear = definition.W2YEAR;
        if (get(figures, PRPS::KEYEMPLOYEESTATEYEAR) != err::None)
            return;
        bool any = false;
        for (int q = 1; q <= 4; ++q)
            any |= !quarterStateGross(figures, q).isZero();
        if (!any)
            return;
        const Decimal wages = quarterStateGross(figures, quarter);
        if (refusedNegative(s, e, "state gross", wages)) {
            refused = true;
            return;
        }
        employees.push_back({e.EmployeeID, e.SSN, capitals(e.LastName.view()), capitals(trim(e.FirstName.view())),
                             capitals(trim(e.Middle.view())), wages,
                             taxablePart(wages, stateGrossBefore(figures, quarter), base)});
        ids.push_back(e.EmployeeID);
    });
    if (refused || refusedForExecutives(s, ids))
        return 1;

    const std::string name = capitals(company.COMPANYNAME.view()), address = capitals(company.ADDRESS1.view()),
                      city = capitals(company.CITY.view()), companyState = capitals(company.STATE.view());
    const std::string zip = company.ZIP.str(), zip5 = sub(zip, 1, 5), zipExtension = sub(zip, 6, 5);
    const std::string naics = company.NAICS.str();
    const Date today = s.clock().today();
    const int lastMonth = 3 * quarter;

    std::vector<std::string> records;
    records.push_back(IcesaRecord("A")
                          .number(2, 5, year).text(6, 14, ein).text(15, 18, "UTAX").text(24, 63, name)
                          .text(74, 113, address).text(114, 133, city).text(139, 140, companyState)
                          .text(154, 158, zip5).text(159, 163, zipExtension).text(164, 193, "HUMAN RESOURCES MGR")
                          .text(194, 203, phoneDigits(company.PHONE.view())).text(214, 214, "Y")
                          .number(243, 244, today.month()).number(245, 246, today.day()).number(247, 250, today.year())
                          .str());
    records.push_back(IcesaRecord("B")
                          .number(2, 5, year).text(6, 14, ein).text(35, 38, "UTAX").text(147, 186, name)
                          .text(191, 225, address).text(226, 245, city).text(246, 247, companyState)
                          .text(253, 257, zip5).text(258, 262, zipExtension)
                          .str());
    records.push_back(IcesaRecord("E")
                          .number(2, 5, year).text(6, 14, ein).text(24, 63, name).text(74, 113, address)
                          .text(114, 133, city).text(139, 140, companyState).text(149, 153, zipExtension)
                          .text(154, 158, zip5).text(167, 170, "UTAX").text(171, 172, stateCode)
                          .text(173, 181, stateTaxId).text(182, 187, naics).number(188, 189, lastMonth)
                          .text(190, 190, "1")
                          .str());

    const auto employed = employedMonths(s, year, quarter);
    Decimal totalWages, totalTaxable;
    std::array<long long, 3> monthCounts{};
    for (const IcesaEmployee& e : employees) {
        Months months{};
        if (auto found = employed.find(e.id); found != employed.end())
            months = found->second;
        for (std::size_t m = 0; m < 3; ++m)
            monthCounts[m] += months[m];
        totalWages += e.wages;
        totalTaxable += e.taxable;
        records.push_back(IcesaRecord("S")
                              .text(2, 10, ssnDigits(e.ssn)).text(11, 30, e.last).text(31, 42, e.first)
                              .text(43, 43, sub(e.middle, 1, 1)).text(44, 45, stateCode)
                              .cents(64, 77, e.wages).cents(92, 105, e.taxable).text(143, 146, "UTAX")
                              .text(147, 155, stateTaxId).text(156, 161, naics).text(172, 176, "00000")
                              .text(212, 212, months[0] ? "1" : "0").text(213, 213, months[1] ? "1" : "0")
                              .text(214, 214, months[2] ? "1" : "0").number(215, 216, lastMonth)
                              .number(217, 220, year)
                              .str());
    }

    // The tax due is in whole dollars, the fraction dropped; the rate is written as a share of five places.
    const Decimal taxDue = (totalTaxable * rateShare).truncate(0);
    const long long shareDigits = (rateShare.round(5) * Decimal(100000)).rescale(0).toInt();
    const std::string share = "." + std::string(5 - std::to_string(shareDigits).size(), '0') + std::to_string(shareDigits);
    records.push_back(IcesaRecord("T")
                          .number(2, 8, (long long)employees.size()).text(9, 12, "UTAX").cents(27, 40, totalWages)
                          .cents(55, 68, totalTaxable).text(82, 87, share)
                          .number(88, 100, taxDue.toInt()).number(227, 233, monthCounts[0])
                          .number(234, 240, monthCounts[1]).number(241, 247, monthCounts[2])
                          .text(248, 250, "201").text(251, 257, "0000000")
                          .str());
    // The final record carries the file's totals where the standard has them: total wages from position 26,
    // taxable wages from 56 (41 to 55 are the excess wages, which the file does not report).
    records.push_back(IcesaRecord("F")
                          .number(2, 11, (long long)employees.size()).text(12, 21, "0000000001").text(22, 25, "UTAX")
                          .cents(26, 40, totalWages).cents(56, 70, totalTaxable)
                          .str());

    const std::string fileName =
        std::to_string(year) + " WAGES QTR " + std::to_string(quarter) + ".ICE";
    const auto chosen = chooseFile(s, {.title = "Save the ICESA Wage File",
                                       .fileName = fileName,
                                       .filter = "ICESA Wage Files|*.ICE|All Files|*.*",
                                       .save = true});
    if (!chosen)
        return 1;
    WageFileRequest request;
    request.definition = definition;
    request.definition.Filename = *chosen;
    WageFileErrorList errors;
    WageFile file(s, request, errors, {.recordLength = IcesaRecord::length});
    for (auto& r : records)
        file.add(r);
    return file.deliver() == WageFileOutcome::Written ? 0 : 1;
}

} // namespace tespr
