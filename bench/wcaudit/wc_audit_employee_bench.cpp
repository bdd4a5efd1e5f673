// The WC audit by employee (weekly columns, all five rows) over a posted year, printed straight to a
// printer that counts pages, beside raw SQLite (the C API, the layer's cache setting) in the same process
// making the report's reads by the same keys and adding the same sums: the date window from the first and
// last posted checks, the window's checks by transaction (a salary line's check is judged from that walk),
// the window's lines by the period-end key (the report's columns of them), each employee's few fields once,
// each line's figures into its code, state and employee by the week of its check, and each code's name and
// state code once.
//
// The year: the tests' audit company (tests/support/AuditCompany.h: posted through the real windows and
// posting service, fourteen months of pay with compensation codes in two states on job and ledger lines,
// overtime, salary and a void), its employees' rows (PREMP, PRTRANS, PRDETAIL) copied by SQL into employees
// of new numbers (bench/PostedYear.h) until the company has TESPR_BENCH_EMPLOYEES (1,000 by default, 8
// under TESPR_BENCH_SMOKE). That company is made once and copied for the run. The report's speed as a share
// of the raw side's is reported (the target is at least 0.5) with the whole process's peak memory (the
// target is under 200 MB); neither is asserted.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "bench/PairedRound.h"
#include "bench/PostedYear.h"
#include "bench/QuietReport.h"
#include "bench/RawReads.h"
#include "core/definitions/Definitions.h"
#include "core/library/Library.h"
#include "platform/report/Frame.h"
#include "platform/session/testing/TestCompany.h"
#include "reports/wcaudit/WcAudit.h"
#include "suite/tesdata/PRLIMITS.h"
#include "suite/tesmisc/Tesmisc.h"
#include "tests/support/AuditCompany.h"

using namespace tespr;
namespace fs = std::filesystem;

namespace {

int employees() { return bench::employeesWanted(1000, 8); }

// The multiplied year, made once; a copy for the run.
fs::path copyOfLargeYear()
{
    const fs::path year = testing::audit::copyOfAuditCompany();
    bench::growEmployees(year, employees(), {"PREMP", "PRTRANS", "PRDETAIL"});
    return year;
}

struct Company {
    fs::path folder = copyOfLargeYear();
    TestCompany c{folder};
    bench::QuietUi ui;
    std::shared_ptr<bench::CountingPrinter> printer = std::make_shared<bench::CountingPrinter>();
    ULong audit = 0;

    Company()
    {
        static const bool registered = (registerExports(), true);
        (void)registered;
        Session& s = c.session();
        bench::quietSession(s, ui, printer);
        s.USERID = testing::posted::clerkUser;
        s.currentFolder = c.folder();   // settings files go there, not where the bench runs
        suiteSettings(s).INIPATH = c.folder().string();
        c.clock().set(Date::fromYmd(testing::audit::lastYear, 2, 20));
        PRLIMITS d{};
        d.Report = std::string(kWcAuditFamily);
        d.ReportTitle = "By employee";
        d.USERID = testing::posted::clerkUser;
        d.WCREPORTTYPE = 2;
        d.DEFERREDCOMPENSATION = 1;
        d.LABOR = d.MATERIAL = d.SUBCONTRACT = d.EQUIPMENT = d.GENERAL = d.BURDEN = 1;
        d.QUARTER = 1;
        d.ORIENTATION = "P";
        audit = c.add(d).LimitID;
    }

    void print()
    {
        Session& s = c.session();
        s.REPORTFILTER = std::to_string(audit);
        definitionPrinting(s).PRINTPREVIEW = 0;
        callProcedure(s, "PRINTWCSERVER@F");
    }
};

std::string_view text(sqlite3_stmt* st, int i)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return p ? std::string_view(p, std::size_t(sqlite3_column_bytes(st, i))) : std::string_view();
}
std::string_view clipped(std::string_view v)
{
    while (!v.empty() && v.back() == ' ')
        v.remove_suffix(1);
    return v;
}
std::string padded(std::string_view v, std::size_t n)
{
    std::string out(clipped(v).substr(0, n));
    out.resize(n, ' ');
    return out;
}

// Raw SQLite making the report's reads and sums.
struct Raw : bench::RawReader {
    sqlite3_stmt *first, *last, *stored, *checks, *lines, *person, *salaryCheck, *code, *stateCode;

    explicit Raw(const std::string& file) : RawReader(file)
    {
        first = prepare("SELECT * FROM PRTRANS WHERE FPPosted >= 1 ORDER BY FPPosted, _rid LIMIT 1");
        last = prepare("SELECT * FROM PRTRANS WHERE FPPosted <= 34463 AND FPPosted <> 0 ORDER BY FPPosted DESC, _rid DESC LIMIT 1");
        stored = prepare("SELECT * FROM PRTRANS ORDER BY _rid");
        checks = prepare("SELECT TransID, PeriodEndDate, CheckDate, BatchID, FPPosted, FPPaid FROM PRTRANS WHERE "
                         "PeriodEndDate >= ? AND PeriodEndDate <= ? ORDER BY TransID");
        lines = prepare("SELECT TransID, EmployeeID, RecordType, DetailType, JobID, CostCode, RegHours, OvtHours, "
                        "PremiumHours, WCID, WCState, WCGross, RegEarnings, OvtEarnings, PremiumEarnings, Amount, "
                        "PeriodEndDate FROM PRDETAIL WHERE PeriodEndDate >= ? ORDER BY PeriodEndDate, JobID COLLATE NOCASE");
        person = prepare("SELECT EmployeeID, Executive, PreferredName, LastName, FirstName, Middle, Suffix, FullName "
                         "FROM PREMP WHERE EmployeeID = ?");
        salaryCheck = prepare("SELECT TransID, BatchID, PeriodEndDate, FPPosted, FPPaid, CheckDate FROM PRTRANS "
                              "WHERE TransID = ?");
        code = prepare("SELECT Description FROM PRWC WHERE WCID = ?");
        stateCode = prepare("SELECT StateWCCode FROM PRSTWC WHERE STATEID = ? AND WCID = ?");
    }

    struct Entry {
        std::uint32_t group = 0;
        int employee = 0;
        std::string sortName;
        std::array<std::array<long long, 13>, 5> v{};
    };

    // The lines read; the sum of every figure added.
    long long run(long long& lineCount)
    {
        long long sum = 0;
        std::int64_t start = 0, end = 0;
        if (sqlite3_step(first) == SQLITE_ROW)
            start = columnByName(first, "PeriodEndDate");
        sqlite3_reset(first);
        if (sqlite3_step(last) == SQLITE_ROW)
            end = columnByName(last, "PeriodEndDate");
        sqlite3_reset(last);
        // The first column: the first check in stored order on or after the start.
        std::int64_t week = start;
        while (sqlite3_step(stored) == SQLITE_ROW)
            if (const std::int64_t at = columnByName(stored, "PeriodEndDate"); at >= start) {
                week = at;
                break;
            }
        sqlite3_reset(stored);
        std::unordered_map<std::int64_t, std::int64_t> periodEnds;
        sqlite3_bind_int64(checks, 1, start - 6 - 31);
        sqlite3_bind_int64(checks, 2, end + 31);
        // Each check's period end, and what a salary line's check tells (its batch and periods).
        std::unordered_map<std::int64_t, long long> salaryChecks;
        while (sqlite3_step(checks) == SQLITE_ROW) {
            periodEnds[sqlite3_column_int64(checks, 0)] = sqlite3_column_int64(checks, 1);
            salaryChecks[sqlite3_column_int64(checks, 0)] = bench::columnSum(checks, 2);
        }
        sqlite3_reset(checks);

        std::map<std::pair<std::string, std::string>, std::uint32_t> groups;
        std::unordered_map<std::uint64_t, Entry> entries;
        std::unordered_map<int, std::string> names;
        Entry* entry = nullptr;
        int lastEmployee = -1;
        std::string lastCode, lastState;
        std::int64_t lastTrans = -1;
        int column = 0;
        lineCount = 0;
        sqlite3_bind_int64(lines, 1, start - 6);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            if (sqlite3_column_int64(lines, 16) > end)
                break;
            ++lineCount;
            const int type = sqlite3_column_int(lines, 2);
            if (type > 3 && type != 6)
                continue;
            if (type == 6) {
                // A salary line's check tells converted history apart: read by its key when the window's
                // walk did not meet it.
                const std::int64_t trans = sqlite3_column_int64(lines, 0);
                auto [seen, fresh] = salaryChecks.try_emplace(trans, 0);
                if (fresh) {
                    sqlite3_bind_int64(salaryCheck, 1, trans);
                    if (sqlite3_step(salaryCheck) == SQLITE_ROW)
                        seen->second = bench::columnSum(salaryCheck);
                    sqlite3_reset(salaryCheck);
                }
                sum += seen->second;
            }
            const int employee = sqlite3_column_int(lines, 1);
            const std::string_view wc = clipped(text(lines, 9)), state = clipped(text(lines, 10));
            if (!entry || employee != lastEmployee || wc != lastCode || state != lastState) {
                lastEmployee = employee;
                lastCode = wc;
                lastState = state;
                auto [name, added] = names.try_emplace(employee);
                if (added) {
                    sqlite3_bind_int64(person, 1, employee);
                    if (sqlite3_step(person) == SQLITE_ROW) {
                        sum += sqlite3_column_int64(person, 1) + sqlite3_column_bytes(person, 7);
                        name->second = clipped(text(person, 2)).empty()
                                           ? padded(text(person, 3), 20) + padded(text(person, 4), 20) +
                                                 padded(text(person, 5), 20) + padded(text(person, 6), 8)
                                           : padded(text(person, 3), 20) + padded(text(person, 2), 20);
                    }
                    sqlite3_reset(person);
                }
                const std::uint32_t group =
                    groups.try_emplace({wc.empty() ? std::string("'  '") : lastCode, lastState}, std::uint32_t(groups.size()))
                        .first->second;
                auto [it, fresh] = entries.try_emplace(std::uint64_t(group) << 32 | std::uint32_t(employee));
                if (fresh) {
                    it->second.group = group;
                    it->second.employee = employee;
                    it->second.sortName = name->second;
                }
                entry = &it->second;
            }
            if (const std::int64_t trans = sqlite3_column_int64(lines, 0); trans != lastTrans) {
                lastTrans = trans;
                const auto check = periodEnds.find(trans);
                const std::int64_t at = check == periodEnds.end() ? sqlite3_column_int64(lines, 16) : check->second;
                column = 0;
                while (column < 12 && at > week + 7 * column)
                    ++column;
            }
            const long long reg = sqlite3_column_int64(lines, 6),
                            ovt = sqlite3_column_int64(lines, 7) + sqlite3_column_int64(lines, 8);
            auto& v = entry->v;
            v[0][std::size_t(column)] += reg;
            v[1][std::size_t(column)] += ovt;
            v[2][std::size_t(column)] += reg + ovt;
            v[3][std::size_t(column)] += sqlite3_column_int64(lines, 12) + sqlite3_column_int64(lines, 13) +
                                         sqlite3_column_int64(lines, 14) + sqlite3_column_int64(lines, 15);
            v[4][std::size_t(column)] += sqlite3_column_int64(lines, 11);
        }
        sqlite3_reset(lines);
        // The groups in code order, their employees by name; each code's name and state code read once.
        std::vector<const Entry*> order;
        order.reserve(entries.size());
        for (const auto& [key, e] : entries)
            order.push_back(&e);
        std::sort(order.begin(), order.end(), [](const Entry* a, const Entry* b) {
            return std::tie(a->group, a->sortName, a->employee) < std::tie(b->group, b->sortName, b->employee);
        });
        for (const auto& [group, number] : groups) {
            sqlite3_bind_text(code, 1, group.first.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(code) == SQLITE_ROW)
                sum += sqlite3_column_bytes(code, 0);
            sqlite3_reset(code);
            sqlite3_bind_text(stateCode, 1, group.second.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(stateCode, 2, group.first.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stateCode) == SQLITE_ROW)
                sum += sqlite3_column_bytes(stateCode, 0);
            sqlite3_reset(stateCode);
        }
        for (const Entry* e : order)
            for (const auto& row : e->v)
                for (long long x : row)
                    sum += x;
        return sum;
    }

private:
    static std::int64_t columnByName(sqlite3_stmt* st, const char* name)
    {
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            if (std::strcmp(sqlite3_column_name(st, i), name) == 0)
                return sqlite3_column_int64(st, i);
        return 0;
    }
};

void WcAuditByEmployee(benchmark::State& state)
{
    Company company;
    Raw raw((company.folder / "company.db").string());
    constexpr int rounds = 5;
    bench::Paired times;
    long long lines = 0;
    const bench::Footprint memory = bench::timeRounds(
        state, rounds, times, [&] { benchmark::DoNotOptimize(raw.run(lines)); },
        [&] {
            company.printer->pages = 0;
            company.print();
        });
    const long pages = company.printer->pages;
    if (lines == 0 || pages == 0)
        state.SkipWithError("the report or the raw scan read no lines");
    state.counters["employees"] = double(employees());
    state.counters["lines"] = double(lines);
    state.counters["pages"] = double(pages);
    state.counters["report_us_per_employee"] = times.best(1) * 1000 / employees();
    bench::pairedCounters(state, times, "report_ms", memory);
}

} // namespace

BENCHMARK(WcAuditByEmployee)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_MAIN();
