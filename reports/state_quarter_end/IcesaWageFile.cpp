// The ICESA wage file of one state and quarter: transmitter, authorization and employer records, one
// employee record per employee with wages charged to the state's unemployment in the quarter, then the
// total and final records. The
// employees are every one on file (the definition's selections do not apply to a government file), so a
// clerk who may not see executives' pay cannot write one that holds an executive.
#include "reports/state_quarter_end/IcesaWageFile.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <utility>
#include <limits>
#include <numeric>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/library/Library.h"
#include "platform/data/File.h"
#include "platform/data/Records.h"
#include "platform/runtime/Str.h"
#include "platform/runtime/Strings.h"
#include "platform/session/Session.h"
#include "platform/window/Messages.h"
#include "reports/state_quarter_end/IcesaRecords.h"
#include "reports/state_quarter_end/NarrowRows.h"
#include "reports/state_quarter_end/StateFipsCodes.h"
#include "reports/state_quarter_end/WageFiles.h"
#include "suite/tesdata/PRDETAIL.h"
#include "suite/tesdata/PREMP.h"
#include "suite/tesdata/PRPRIORS.h"
#include "suite/tesdata/PRSTATE.h"
#include "suite/tesdata/SYSTEMS.h"
#include "suite/tesdata/PRTRANS.h"

namespace tespr {

namespace {

using Months = std::array<bool, 3>;

struct IcesaEmployee {
    UShort id = 0;
    long ssn = 0;
    bool executive = false;
    std::string last, first, middle;   // as stored
    bool filed = false;                // has wages charged to the state's unemployment in the quarter
    Decimal wages, taxable;            // the quarter's gross charged there, and what the posting taxed of it
};

// The months of the quarter in which each employee (by number) was paid for a period ending on the 12th to
// the 18th, from the posted lines of those days, every state's. A voided check and its reversal together
// paid nothing, so neither makes an employee employed: the void marks of the lines' checks come from one
// walk of the checks between the lowest and highest of them, reading only the voided ones.
std::vector<Months> employedMonths(Session& s, int year, int quarter)
{
    const int firstMonth = 3 * quarter - 2;
    std::vector<Months> employed(std::size_t(std::numeric_limits<UShort>::max()) + 1, Months{});
    struct Paid {
        Long trans;
        UShort employee;
        int month;
    };
    std::vector<Paid> paid;
    Long lowest = std::numeric_limits<Long>::max(), highest = std::numeric_limits<Long>::min();
    static const std::vector<int> lineColumns =
        columnsOf(&PRDETAIL::TransID, &PRDETAIL::EmployeeID, &PRDETAIL::PeriodEndDate, &PRDETAIL::JobID);
    auto take = [&](int month) {
        return [&, month](const PRDETAIL& line) {
            // A check's lines follow each other within a day and job: its first line stands for them.
            if (!paid.empty() && paid.back().trans == line.TransID && paid.back().employee == line.EmployeeID &&
                paid.back().month == month)
                return;
            paid.push_back({line.TransID, line.EmployeeID, month});
            lowest = std::min(lowest, line.TransID);
            highest = std::max(highest, line.TransID);
        };
    };
    // The lines of each count day are read job by job, each job's by its whole key value: a walk of the day
    // paged by its key would search the rows of a job's day again for every page. A day without lines
    // costs no read: each step asks for the first line at or after the next day of the window.
    auto firstLine = [&](Alias<PRDETAIL>& probe) {
        probe.fileBuffer().columns = lineColumns;
        expectRows(probe.fileBuffer(), 1);
        return next(probe) == err::None;
    };
    for (int month = 0; month < 3; ++month) {
        Date at = Date::fromYmd(year, firstMonth + month, 12);
        const Date last = Date::fromYmd(year, firstMonth + month, 18);
        while (at <= last) {
            Alias<PRDETAIL> day(s);
            day.PeriodEndDate = at;
            setAt(day, PRDET::KEYPERIODENDDATEJOB);
            if (!firstLine(day) || day.PeriodEndDate > last)
                break;
            const Date end = day.PeriodEndDate;
            Str<10> job = day.JobID;
            for (;;) {
                eachNarrowedRow(s, PRDET::KEYPERIODENDDATEJOB, lineColumns, take(month), end, job);
                Alias<PRDETAIL> after(s);
                FileBuffer& b = after.fileBuffer();
                b.prefix = {View<PRDETAIL>::fieldValue(end)};
                b.where = {Condition{columnOf(&PRDETAIL::JobID), Condition::Gt, View<PRDETAIL>::fieldValue(job), {}, true}};
                set(b, PRDET::KEYPERIODENDDATEJOB.index);
                if (!firstLine(after))
                    break;
                job = after.JobID;
            }
            at = end + 1;
        }
    }
    std::unordered_set<Long> voided;
    if (!paid.empty()) {
        Alias<PRTRANS> check(s);
        FileBuffer& b = check.fileBuffer();
        b.columns = columnsOf(&PRTRANS::TransID, &PRTRANS::Voided);
        b.where = {{columnOf(&PRTRANS::TransID), Condition::Le, std::int64_t(highest)},
                   {columnOf(&PRTRANS::Voided), Condition::Ne, std::int64_t(0)}};
        check.TransID = lowest;
        setAt(check, PRTR::KEYTRANSID);
        expectRows(b, 512);
        while (next(check) == err::None)
            voided.insert(check.TransID);
    }
    for (const Paid& p : paid)
        if (!voided.count(p.trans))
            employed[p.employee][std::size_t(p.month)] = true;
    return employed;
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

// Digits with the separators an account is written with, nine digits at most; a leading postal code of the
// state ("OR-55-1") is a label of the number, not part of it.
bool stateTaxIdFits(std::string_view id, std::string_view state)
{
    id = clipView(id);
    if (id.size() > state.size() && !state.empty() && upper(std::string(id.substr(0, state.size()))) == upper(std::string(state)) &&
        (id[state.size()] == '-' || id[state.size()] == ' '))
        id.remove_prefix(state.size() + 1);
    int digits = 0;
    for (char c : id) {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c != ' ' && c != '-' && c != '.' && c != '/')
            return false;
    }
    return digits <= 9;
}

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
    // Without the company's EIN there is no file to name.
    if (companyEinRefused(s, "A wage file", "writing the file"))
        return 1;
    // The file keeps the state's account as nine digits: letters, or digits beyond nine, would be dropped
    // and another number filed in its place.
    if (!stateTaxIdFits(state.TaxID.view(), clip(state.StateID.view()))) {
        message(s, "The Tax ID of " + clip(state.StateID.view()) + " in the state setup (" + clip(state.TaxID.view()) +
                       ") is not a number of at most nine digits, as the ICESA wage file keeps it.|Correct the "
                       "Tax ID in the state setup. No file was written.",
                "ICESA Wage File", Icon::Exclamation);
        return 1;
    }
    // The file is named before anything of it is built, so a place it may not go is refused first.
    const std::string fileName = std::to_string(year) + " WAGES QTR " + std::to_string(quarter) + ".ICE";
    const auto chosen = chooseFile(s, {.title = "Save the ICESA Wage File",
                                       .fileName = fileName,
                                       .filter = "ICESA Wage Files|*.ICE|All Files|*.*",
                                       .save = true});
    if (!chosen)
        return 1;
    WageFileRequest request;
    request.definition = definition;
    request.file = *chosen;   // whole: the definition's field would cut a deep folder's path
    if (refusedWageFile(s, request, "ICESA Wage File"))
        return 1;

    const SYSTEMS company = wageFileCompany(s);
    const std::string stateCode(fipsStateCode(state.StateID.view()));
    const std::string stateTaxId = digitsOf(state.TaxID.view()).substr(0, 9);
    const std::string ein = digitsOf(company.FedTaxID.view()).substr(0, 9);

    // The employees of the file, in name order, and the refusals that stop it before anything is written.
    // Each file is read in one walk for the few fields the file takes: the master rows in name order, then
    // the per-year figures in employee order.
    std::vector<IcesaEmployee> people;
    {
        Alias<PREMP> e(s);
        e.fileBuffer().columns = columnsOf(&PREMP::EmployeeID, &PREMP::FirstName, &PREMP::LastName, &PREMP::Middle,
                                           &PREMP::SSN, &PREMP::Executive);
        set(e, PRE::KEYEMPLOYEENAME);
        expectRows(e.fileBuffer(), 512);
        while (next(e) == err::None)
            people.push_back({.id = e.EmployeeID, .ssn = e.SSN, .executive = e.Executive == 1,
                              .last = std::string(e.LastName.view()), .first = std::string(e.FirstName.view()),
                              .middle = std::string(e.Middle.view())});
    }
    {
        std::vector<std::size_t> byNumber(people.size());
        std::iota(byNumber.begin(), byNumber.end(), std::size_t(0));
        std::stable_sort(byNumber.begin(), byNumber.end(),
                         [&](std::size_t a, std::size_t b) { return people[a].id < people[b].id; });
        statequarter::EmployeeRows<PRPRIORS> figures(
            s, PRPS::KEYEMPLOYEESTATEYEAR,
            columnsOf(&PRPRIORS::EmployeeID, &PRPRIORS::EarningsYear, &PRPRIORS::StateID, &PRPRIORS::Q1StateGrossUser,
                      &PRPRIORS::Q2StateGrossUser, &PRPRIORS::Q3StateGrossUser, &PRPRIORS::Q4StateGrossUser,
                      &PRPRIORS::Q1UnemploymentWagesUser, &PRPRIORS::Q2UnemploymentWagesUser,
                      &PRPRIORS::Q3UnemploymentWagesUser, &PRPRIORS::Q4UnemploymentWagesUser));
        // A day worked here for another state's unemployment is that state's wages, and one worked
        // elsewhere for this state's is this state's.
        const UnemploymentMoves moves(s, state.StateID.view(), year);
        const std::string wanted = upper(clip(state.StateID.view()));
        for (std::size_t i : byNumber) {
            IcesaEmployee& p = people[i];
            figures.each(p.id, [&](const PRPRIORS& f) {
                if (f.EarningsYear != definition.W2YEAR || upper(clip(f.StateID.view())) != wanted)
                    return;
                // An employee paid nothing in the quarter is not one of its wage records, whatever he
                // was paid in the year's other quarters.
                p.wages = unemploymentGross(f, quarter, moves);
                p.taxable = quarterUnemploymentWages(f, quarter);
                p.filed = !p.wages.isZero() || !p.taxable.isZero();
            });
        }
    }
    std::vector<const IcesaEmployee*> employees;
    std::vector<UShort> executives;
    for (const IcesaEmployee& p : people) {
        if (!p.filed)
            continue;
        if (p.wages.sign() < 0 || p.taxable.sign() < 0) {
            PREMP named{};
            named.EmployeeID = p.id;
            named.LastName = p.last;
            named.FirstName = p.first;
            if (refusedNegative(s, named, "unemployment gross", p.wages) ||
                refusedNegative(s, named, "unemployment taxable wages", p.taxable))
                return 1;
        }
        employees.push_back(&p);
        if (p.executive)
            executives.push_back(p.id);
    }
    if (refusedForExecutives(s, executives))
        return 1;

    const std::string name = capitals(company.COMPANYNAME.view()), address = capitals(company.ADDRESS1.view()),
                      city = capitals(company.CITY.view()), companyState = capitals(company.STATE.view());
    const std::string zip = company.ZIP.str(), zip5 = sub(zip, 1, 5), zipExtension = sub(zip, 6, 5);
    const std::string naics = company.NAICS.str();
    const Date today = s.clock().today();
    const int lastMonth = 3 * quarter;

    // Each record with the number its faults are listed under: the employee's SSN, else the EIN.
    std::vector<std::pair<IcesaRecord, std::string>> records;
    auto push = [&](IcesaRecord r, std::string key) { records.emplace_back(std::move(r), std::move(key)); };
    push(IcesaRecord("A")
                          .number(2, 5, year).text(6, 14, ein).text(15, 18, "UTAX").text(24, 63, name)
                          .text(74, 113, address).text(114, 133, city).text(139, 140, companyState)
                          .text(154, 158, zip5).text(159, 163, zipExtension).text(164, 193, "HUMAN RESOURCES MGR")
                          .text(194, 203, phoneDigits(company.PHONE.view())).text(214, 214, "Y")
                          .number(243, 244, today.month()).number(245, 246, today.day()).number(247, 250, today.year()),
         ein);
    // The B and E records repeat the A record's texts: a fault of them is listed once.
    push(IcesaRecord("B")
                          .number(2, 5, year).text(6, 14, ein).text(35, 38, "UTAX").text(147, 186, name)
                          .text(191, 225, address).text(226, 245, city).text(246, 247, companyState)
                          .text(253, 257, zip5).text(258, 262, zipExtension),
         "");
    push(IcesaRecord("E")
                          .number(2, 5, year).text(6, 14, ein).text(24, 63, name).text(74, 113, address)
                          .text(114, 133, city).text(139, 140, companyState).text(149, 153, zipExtension)
                          .text(154, 158, zip5).text(167, 170, "UTAX").text(171, 172, stateCode)
                          .text(173, 181, stateTaxId).text(182, 187, naics).number(188, 189, lastMonth)
                          .text(190, 190, "1"),
         "");

    WageFileErrorList errors;
    if (utf8Length(address) > 35)
        errors.add(ein, "Street Address [Position 191 through 225]", address, "B", 1,
                   "Longer than the 35 characters the authorization record keeps for it: shorten the company's address.");
    const auto employed = employedMonths(s, year, quarter);
    Decimal totalWages, totalTaxable;
    std::array<long long, 3> monthCounts{};
    for (const IcesaEmployee* p : employees) {
        const IcesaEmployee& e = *p;
        const Months& months = employed[e.id];
        const Decimal& taxable = e.taxable;
        for (std::size_t m = 0; m < 3; ++m)
            monthCounts[m] += months[m];
        totalWages += e.wages;
        totalTaxable += taxable;
        const std::string ssn = ssnDigits(e.ssn);
        if (e.ssn <= 0) {
            PREMP named{};
            named.LastName = e.last;
            named.FirstName = e.first;
            checkSsn(errors, e.ssn, wageFileName(named), "Social Security Number [Position 2 through 10]", "S",
                     records.size());
        }
        // Made in its place in the list: an employee's record is never copied on the way.
        records.emplace_back(IcesaRecord("S"), ssn)
            .first.text(2, 10, ssn).text(11, 30, capitals(e.last))
            .text(31, 42, capitals(trim(e.first))).text(43, 43, sub(capitals(trim(e.middle)), 1, 1)).text(44, 45, stateCode)
            .cents(64, 77, e.wages).cents(92, 105, taxable).text(143, 146, "UTAX")
            .text(147, 155, stateTaxId).text(156, 161, naics).text(172, 176, "00000")
            .text(212, 212, months[0] ? "1" : "0").text(213, 213, months[1] ? "1" : "0")
            .text(214, 214, months[2] ? "1" : "0").number(215, 216, lastMonth)
            .number(217, 220, year);
    }

    // The tax due is in whole dollars, the fraction dropped; the rate is written as a share of five places.
    const Decimal taxDue = (totalTaxable * rateShare).truncate(0);
    const long long shareDigits = (rateShare.round(5) * Decimal(100000)).rescale(0).toInt();
    const std::string share = "." + std::string(5 - std::to_string(shareDigits).size(), '0') + std::to_string(shareDigits);
    // The total and final records hold their amounts in the standard's order (gross, total, excess,
    // taxable wages); the file reports the total and the taxable wages, the others stay blank.
    push(IcesaRecord("T")
                          .number(2, 8, (long long)employees.size()).text(9, 12, "UTAX").cents(27, 40, totalWages)
                          .cents(55, 68, totalTaxable).text(82, 87, share)
                          .number(88, 100, taxDue.toInt()).number(227, 233, monthCounts[0])
                          .number(234, 240, monthCounts[1]).number(241, 247, monthCounts[2])
                          .text(248, 250, "201").text(251, 257, "0000000"),
         "");
    push(IcesaRecord("F")
                          .number(2, 11, (long long)employees.size()).text(12, 21, "0000000001").text(22, 25, "UTAX")
                          .cents(41, 55, totalWages).cents(71, 85, totalTaxable),
         "");

    WageFile file(s, request, errors,
                  {.recordLength = IcesaRecord::length,
                   .doneCaption = "Export File Created",
                   .doneText = [](const std::filesystem::path& written) {
                       return "The program has created a file called " + written.filename().string() +
                              "|located in the " + written.parent_path().string() + " folder.";
                   }});
    for (auto& [r, key] : records)
        file.add(r.str(), key.empty() ? std::vector<UnfoldedField>{} : r.unfolded(), key);
    return file.deliver() == WageFileOutcome::Written ? 0 : 1;
}

} // namespace tespr
