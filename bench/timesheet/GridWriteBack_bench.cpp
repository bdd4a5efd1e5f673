// The weekly grid of one timesheet built from its lines and written back, at 100 and 1,000 rows (five
// days of hours each, among 20,000 lines of other timesheets), beside the raw SQLite C API doing the same
// reads and writes on the same file: the timesheet's lines read whole by its key and grouped by their
// distribution, each row's job and cost code read for its text, then in one transaction each held line
// read again and compared with what the build read, deleted, the batch read, one line per row and day
// added with the next line number, and the batch's line counter written.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/data/PageCache.h"
#include "platform/session/testing/TestCompany.h"
#include "suite/tesdata/JCCOST.h"
#include "suite/tesdata/JCHEADER.h"
#include "suite/tesdata/PRBATCH.h"
#include "suite/tesdata/PRTIMDET.h"
#include "suite/tesdata/PRTIMHD.h"
#include "time/timesheet/GridQueue.h"
#include "time/lines/TimesheetLines.h"

using namespace tespr;

namespace {

bool smoke() { return std::getenv("TESPR_BENCH_SMOKE") != nullptr; }
// Smoke sizes are a twentieth: 100 rows become 5 and 1,000 become 50.
long gridRows(long wanted) { return smoke() ? wanted / 20 : wanted; }
int otherLines() { return smoke() ? 200 : 20000; }
constexpr int daysWorked = 5;
constexpr int jobs = 20;
constexpr UShort batchId = 1;
constexpr ULong timesheetId = 1;
// The grid's week is the seven days ending here, so the Monday of the lines is periodEnd - 5.
const Date periodEnd = Date::fromYmd(2025, 1, 11);   // a Saturday

// Row r of the grid: a job and one of its cost codes.
std::string jobOf(long r) { return "J" + std::to_string(r % jobs); }
// Job and code together are different for each row, which keeps the rows apart when lines are
// grouped: rows 7 and 47 are both J7, but with 1000L and 1002L.
std::string codeOf(long r) { return std::to_string(1000 + r / jobs) + "L"; }

// One company per size: the batch, the timesheet, its jobs and cost codes, its lines Monday to Friday for
// each row, and the lines of other timesheets around them.
struct Company {
    std::unique_ptr<TestCompany> c = std::make_unique<TestCompany>();
    PRTIMHD header{};
    explicit Company(long rows)
    {
        Session& s = c->session();
        Batch batch(*s.database());
        c->add(PRBATCH{.BatchID = batchId, .Description = "Week", .GRIDLINECOUNTER = 10});
        // The header keeps the record that add returns, and both layer calls are given it. Its
        // BatchID is text, while the lines carry the number.
        header = c->add(PRTIMHD{.EmployeeID = 7, .BatchID = "1", .ENDDATE = periodEnd, .TimesheetID = timesheetId,
                                .TYPE = "T"});
        for (int j = 0; j < jobs; ++j)
            c->add(JCHEADER{.JOBID = jobOf(j), .JOBNAME = "Job number " + std::to_string(j)});
        for (long r = 0; r < rows; ++r)
            c->add(JCCOST{.RECORDID = jobOf(r) + "/" + codeOf(r), .JOBID = jobOf(r), .COSTCODE = codeOf(r),
                          .DESCRIPTION = "Labor " + codeOf(r)});
        auto& L = s.buffer<PRTIMDET>();
        // The whole buffer is assigned first, so nothing of the previous line stays in it. Each
        // line gets an input order of 1, not 0, which matters at the write-back: the raw side
        // gives new numbers only to lines with 0.
        auto line = [&](ULong sheet, UShort employee, long r, Date day) {
            L = PRTIMDET{.TIMESHEETID = Long(sheet), .InputOrder = 1, .EMPLOYEEID = employee, .BatchID = batchId,
                         .RecordType = 1, .DETAILTYPE = "Job"};
            L.JobID = jobOf(r);
            L.CostCode = codeOf(r);
            L.WCID = "8810";
            L.WCState = L.LBState = L.State = L.UnempState = "CA";
            L.REGRATE = 30;
            L.OVTRATE = 45;
            L.PREMIUMRATE = 60;
            L.Date_ = day;
            L.REGHOURS = Decimal(8);
            L.OVTHOURS = Decimal(r % 3);
            ComputeLineEarnings(L);
            if (add<PRTIMDET>(s) != err::None)
                std::abort();
        };
        const long all = rows * daysWorked + otherLines();
        // The timesheet's lines go in at an even step: for 100 rows all is 20,500 and each 41st
        // line is its own, for 1,000 rows each fifth. The division rounds down, so the last of
        // them still falls before the end.
        for (long i = 0, own = 0; i < all; ++i) {
            // The timesheet's lines spread among the others', as days of entry interleave them.
            if (own < rows * daysWorked && i % (all / (rows * daysWorked)) == 0) {
                // The lines go in day by day, all rows of Monday first: with 100 rows, own = 250
                // is row 50 on Wednesday.
                line(timesheetId, 7, own % rows, periodEnd - 5 + own / rows);
                ++own;
            } else {
                // These sheets and employees are numbered 100 to 399, so they never fall on
                // timesheet 1 or employee 7.
                line(100 + i % 300, UShort(100 + i % 300), i % 50, periodEnd - 5 + i % 5);
            }
        }
    }
};

// The company is made once, before the timed loop, and each pass writes back the grid it has just
// built, so the next pass has to find the same rows again. The count after the loop shows whether
// lines were lost or doubled over all the passes.
void LayerGridBuildAndWriteBack(benchmark::State& state)
{
    const long rows = gridRows(state.range(0));
    Company co(rows);
    Session& s = co.c->session();
    for (auto _ : state) {
        GridQueue q;
        if (!MakeTempQ(s, q, co.header, 7, false) || long(q.rows.size()) != rows)
            state.SkipWithError("the grid was not built");
        if (!MakePRTimDet(s, q, co.header, batchId))
            state.SkipWithError("the grid was not written back");
    }
    long written = 0;
    // The walk goes over the lines of all timesheets, outside the timing, and counts those of this
    // one.
    for (auto& l : walk<PRTIMDET>(s, PRTD::KEYTIMESHEETID))
        written += l.TIMESHEETID == Long(timesheetId);
    if (written != rows * daysWorked)
        state.SkipWithError("lines missing");
    state.counters["rows"] = double(rows);
    state.counters["lines"] = double(written);
}

// The same work straight on the file.
struct Raw {
    sqlite3* db = nullptr;
    // Prepared statements by their SQL text, owned here and finalized in the destructor before the
    // close, since sqlite3_close refuses a connection that still has statements.
    std::map<std::string, sqlite3_stmt*> statements;
    const Schema& schema = schemaOf<PRTIMDET>();

    explicit Raw(const std::filesystem::path& file)
    {
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);
    }
    ~Raw()
    {
        for (auto& [sql, st] : statements)
            sqlite3_finalize(st);
        sqlite3_close(db);
    }
    // Prepares a text once and hands out the same statement afterwards, reset, because SQLite does
    // not accept new bindings on a statement that is still being stepped. A reset keeps the old
    // bindings, so callers bind each parameter again. Asking for a text whose rows are still being
    // read would start that read over.
    sqlite3_stmt* statement(const std::string& sql)
    {
        auto& st = statements[sql];
        if (!st && sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
            std::abort();
        sqlite3_reset(st);
        return st;
    }
    int column(const char* name) const { return schema.findColumn(name); }
    // The names come in schema order, and the rest relies on it: column i of the schema is result
    // column i + 1 after _rid, and parameter i + 1 of the insert.
    std::string columns() const
    {
        std::string out;
        for (std::size_t i = 0; i < schema.columns.size(); ++i)
            out += (i ? ", \"" : "\"") + schema.columns[i].name + "\"";
        return out;
    }
};

// A line as read: its row id and every column.
struct RawLine {
    std::int64_t rid = 0;
    // Copies made with sqlite3_value_dup, owned by the line and freed in its destructor.
    std::vector<sqlite3_value*> values;
    RawLine() = default;
    // Moving empties the other line's vector, so its destructor frees nothing. Declaring this
    // constructor also rules out copies, which would free the same values twice.
    RawLine(RawLine&& o) noexcept : rid(o.rid), values(std::move(o.values)) {}
    ~RawLine()
    {
        for (auto* v : values)
            sqlite3_value_free(v);
    }
};

// One grid row. The first line is kept as an index into the held lines, since that vector moves
// its elements as it grows. Day 0 is the Sunday and day 6 the period end.
struct RawRow {
    std::size_t first;   // the line the row's distribution comes from
    double reg[7]{}, ovt[7]{};
    std::string text;
};

void RawSqliteSameWork(benchmark::State& state)
{
    const long rows = gridRows(state.range(0));
    Company co(rows);
    Raw raw(co.c->folder() / "company.db");
    const Schema& sc = raw.schema;
    const std::string all = raw.columns();
    const std::string readLines = "SELECT _rid, " + all + " FROM PRTIMDET WHERE TIMESHEETID = ?1 ORDER BY TIMESHEETID, _rid";
    const std::string readLine = "SELECT _rid, " + all + " FROM PRTIMDET WHERE DetailID = ?1";
    std::string marks;
    for (std::size_t i = 0; i < sc.columns.size(); ++i)
        marks += (i ? ", ?" : "?") + std::to_string(i + 1);
    const std::string insert = "INSERT INTO PRTIMDET (" + all + ") VALUES (" + marks + ")";
    const int recordType = raw.column("RecordType"), date = raw.column("Date"), regHours = raw.column("REGHOURS"),
              ovtHours = raw.column("OVTHOURS"), detailId = raw.column("DetailID"), jobId = raw.column("JobID"),
              costCode = raw.column("CostCode"), regEarnings = raw.column("RegEarnings"),
              ovtEarnings = raw.column("OvtEarnings"), inputOrder = raw.column("InputOrder"),
              regRate = raw.column("REGRATE"), ovtRate = raw.column("OVTRATE");
    // Both tables keep their row id and version before the record's columns.
    const int jobName = schemaOf<JCHEADER>().findColumn("JOBNAME"), codeName = schemaOf<JCCOST>().findColumn("DESCRIPTION");
    // A column that is not found has a negative index, and -1 + 1 would quietly read the row id in
    // its place.
    if (date < 0 || detailId < 0 || jobName < 0 || codeName < 0)
        std::abort();
    // The columns that keep two lines in separate rows: all but the line's own.
    std::vector<int> distribution;
    // Rates stay in the distribution, so a change of rate starts another row; hours, earnings and
    // input order are left out, so lines that differ only in these share one.
    for (std::size_t i = 0; i < sc.columns.size(); ++i) {
        static const std::vector<std::string> own = {
            "TIMESHEETID", "JOBTIMESHEETID", "DetailID", "InputOrder", "EMPLOYEEID", "BatchID", "Description",
            "AMOUNT", "Date", "REGHOURS", "OVTHOURS", "PREMIUMHOURS", "RegEarnings", "OvtEarnings",
            "PremiumEarnings", "EQUIPMENTUNITS", "EQUIPMENTCHARGE", "ChangeOrder"};
        bool lineOwn = false;
        for (const auto& o : own)
            lineOwn = lineOwn || sc.columns[i].name == o;
        if (!lineOwn && !sc.columns[i].name.starts_with("filler"))
            distribution.push_back(int(i));
    }
    const std::int64_t end = periodEnd.dayNumber();
    for (auto _ : state) {
        // The build: the lines read whole and grouped, each row's texts read.
        std::vector<RawLine> held;
        std::vector<RawRow> grid;
        std::unordered_map<std::string, std::size_t> rowOf;
        sqlite3_stmt* st = raw.statement(readLines);
        sqlite3_bind_int64(st, 1, timesheetId);
        while (sqlite3_step(st) == SQLITE_ROW) {
            if (sqlite3_column_int64(st, recordType + 1) != 1)
                continue;
            // Lines outside the week are not held, and so are not deleted later either. Monday has
            // offset 5 and becomes day 1 below.
            const std::int64_t offset = end - sqlite3_column_int64(st, date + 1);
            if (offset < 0 || offset >= 7)
                continue;
            RawLine l;
            l.rid = sqlite3_column_int64(st, 0);
            // SQLite's own value is good only until the next step, so each is duplicated to last
            // until the write-back.
            for (std::size_t i = 0; i < sc.columns.size(); ++i)
                l.values.push_back(sqlite3_value_dup(sqlite3_column_value(st, int(i + 1))));
            // The distribution's values as they are stored, side by side.
            std::string key;
            // Numbers go in as their eight bytes. Texts vary in length and are closed with a
            // separator, or "AB" beside "C" would give the same key as "A" beside "BC". The bytes
            // are compared as stored, so a difference in case makes another row.
            for (int c : distribution) {
                sqlite3_value* v = l.values[c];
                if (sqlite3_value_type(v) == SQLITE_INTEGER) {
                    const std::int64_t i = sqlite3_value_int64(v);
                    key.append(reinterpret_cast<const char*>(&i), sizeof i);
                } else if (sqlite3_value_type(v) == SQLITE_FLOAT) {
                    const double d = sqlite3_value_double(v);
                    key.append(reinterpret_cast<const char*>(&d), sizeof d);
                } else {
                    key.append(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
                    key += '\x1f';
                }
            }
            // The index offered is the one a new row would get; for a known key emplace keeps the
            // old index. A new row notes held.size(), the place this line takes when it is pushed
            // at the end of the loop.
            auto [at, added] = rowOf.emplace(key, grid.size());
            if (added)
                grid.push_back({held.size()});
            RawRow& r = grid[at->second];
            const int d = int(6 - offset);
            // Hours are stored in hundredths, 800 for 8 hours. Several lines of one row and day
            // add up here and go back as a single line.
            r.reg[d] += double(sqlite3_column_int64(st, regHours + 1)) / 100;
            r.ovt[d] += double(sqlite3_column_int64(st, ovtHours + 1)) / 100;
            held.push_back(std::move(l));
        }
        // The job is read for each row, even when another row had the same one: 100 rows on 20
        // jobs read each job five times.
        for (RawRow& r : grid) {
            const RawLine& l = held[r.first];
            sqlite3_stmt* job = raw.statement("SELECT * FROM JCHEADER WHERE JOBID = ?1 COLLATE NOCASE");
            sqlite3_bind_value(job, 1, l.values[jobId]);
            if (sqlite3_step(job) == SQLITE_ROW)
                r.text = reinterpret_cast<const char*>(sqlite3_column_text(job, jobName + 2));
            sqlite3_stmt* code = raw.statement(
                "SELECT * FROM JCCOST WHERE JOBID = ?1 COLLATE NOCASE AND COSTCODE = ?2 COLLATE NOCASE");
            sqlite3_bind_value(code, 1, l.values[jobId]);
            sqlite3_bind_value(code, 2, l.values[costCode]);
            if (sqlite3_step(code) == SQLITE_ROW)
                r.text += reinterpret_cast<const char*>(sqlite3_column_text(code, codeName + 2));
        }
        if (long(grid.size()) != rows)
            state.SkipWithError("the grid was not built");

        // The write-back in one transaction.
        sqlite3_exec(raw.db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const RawLine& l : held) {
            sqlite3_stmt* again = raw.statement(readLine);
            sqlite3_bind_value(again, 1, l.values[detailId]);
            if (sqlite3_step(again) != SQLITE_ROW)
                std::abort();
            // Values are compared by type and by length in bytes. The type is asked first, because
            // asking for the bytes of a number turns it into text, after which SQLite no longer
            // defines the column's type.
            for (std::size_t i = 0; i < l.values.size(); ++i)
                if (sqlite3_value_type(l.values[i]) != sqlite3_column_type(again, int(i + 1)) ||
                    sqlite3_column_bytes(again, int(i + 1)) != sqlite3_value_bytes(l.values[i]))
                    std::abort();
            sqlite3_stmt* del = raw.statement("DELETE FROM PRTIMDET WHERE _rid = ?1");
            sqlite3_bind_int64(del, 1, l.rid);
            if (sqlite3_step(del) != SQLITE_DONE)
                std::abort();
        }
        sqlite3_stmt* counter = raw.statement("SELECT _rid, GRIDLINECOUNTER FROM PRBATCH WHERE BatchID = ?1");
        sqlite3_bind_int64(counter, 1, batchId);
        if (sqlite3_step(counter) != SQLITE_ROW)
            std::abort();
        const std::int64_t batchRow = sqlite3_column_int64(counter, 0);
        const std::int64_t counterBefore = sqlite3_column_int64(counter, 1);
        std::int64_t lineCounter = counterBefore;
        // Read after the deletes and inside the transaction, so numbers at the top that were just
        // freed are given out again and do not climb with each pass. With no lines left MAX is
        // null, which reads as 0, and numbering starts at 1.
        sqlite3_stmt* top = raw.statement("SELECT MAX(DetailID) FROM PRTIMDET");
        sqlite3_step(top);
        std::int64_t nextId = sqlite3_column_int64(top, 0) + 1;
        for (const RawRow& r : grid) {
            const RawLine& l = held[r.first];
            // The first line's rates hold for the whole row, as the rates are part of what groups
            // it.
            const double reg = sqlite3_value_double(l.values[regRate]), ovt = sqlite3_value_double(l.values[ovtRate]);
            for (int d = 0; d < 7; ++d) {
                // A day without hours gets no line, so a row worked Monday to Friday writes five.
                if (r.reg[d] == 0 && r.ovt[d] == 0)
                    continue;
                sqlite3_stmt* ins = raw.statement(insert);
                // All columns are bound from the row's first line, then those of the new line are
                // bound over them; the other order would put the old number, date and hours back.
                for (std::size_t i = 0; i < l.values.size(); ++i)
                    sqlite3_bind_value(ins, int(i + 1), l.values[i]);
                sqlite3_bind_int64(ins, detailId + 1, nextId++);
                // The reverse of the build's day index: day 1 is end - 5, the Monday again.
                sqlite3_bind_int64(ins, date + 1, end - 6 + d);
                sqlite3_bind_int64(ins, regHours + 1, std::llround(r.reg[d] * 100));
                sqlite3_bind_int64(ins, ovtHours + 1, std::llround(r.ovt[d] * 100));
                // Earnings are stored in hundredths too: 8 hours at 30 give 24000, that is 240.00.
                sqlite3_bind_int64(ins, regEarnings + 1, std::llround(r.reg[d] * reg * 100));
                sqlite3_bind_int64(ins, ovtEarnings + 1, std::llround(r.ovt[d] * ovt * 100));
                // A line without an input order takes the batch's next; the others keep theirs.
                if (sqlite3_value_int64(l.values[inputOrder]) == 0)
                    sqlite3_bind_int64(ins, inputOrder + 1, ++lineCounter);
                if (sqlite3_step(ins) != SQLITE_DONE)
                    std::abort();
            }
        }
        // The lines made above all have input order 1, so the counter stays at 10 and this update
        // is not run for them.
        if (lineCounter != counterBefore) {
            sqlite3_stmt* save = raw.statement("UPDATE PRBATCH SET GRIDLINECOUNTER = ?1 WHERE _rid = ?2");
            sqlite3_bind_int64(save, 1, lineCounter);
            sqlite3_bind_int64(save, 2, batchRow);
            if (sqlite3_step(save) != SQLITE_DONE)
                std::abort();
        }
        if (sqlite3_exec(raw.db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            state.SkipWithError("commit failed");
    }
    state.counters["rows"] = double(rows);
    // Worked out from the rows, not counted in the file as the layer's figure is.
    state.counters["lines"] = double(rows * daysWorked);
}

} // namespace

// Each run makes its own company before its timed loop, so neither benchmark works on a file the
// other has changed.
BENCHMARK(RawSqliteSameWork)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(LayerGridBuildAndWriteBack)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
