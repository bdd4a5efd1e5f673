// A keyed walk over a wide record (280 columns of mixed types, the shape of the employee master) through
// the file verbs, beside raw SQLite reading the same columns in the same order: a record of arrays whose
// schema is built at run time, and the employee master itself.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <unistd.h>

#include "platform/data/Errors.h"
#include "platform/data/File.h"
#include "platform/data/PageCache.h"
#include "suite/tesdata/PREMP.h"

using namespace tespr;

namespace {

long rows() { return std::getenv("TESPR_BENCH_SMOKE") ? 300 : 50000; }

// 280 columns: the key, 76 texts, 110 decimals, 24 reals, 10 dates, 59 small integers.
struct WideRecord {
    ULong ID = 0;
    std::array<Str<1>, 7> s1;
    std::array<Str<2>, 5> s2;
    std::array<Str<10>, 14> s10;
    std::array<Str<20>, 20> s20;
    std::array<Str<40>, 24> s40;
    std::array<Str<60>, 6> s60;
    std::array<Dec<15, 2>, 90> d15;
    std::array<Dec<9, 2>, 12> d9;
    std::array<Dec<7, 4>, 8> d7;
    std::array<Real, 24> r;
    std::array<Date, 10> dt;
    std::array<Byte, 40> b;
    std::array<Short, 19> sh;
};

// One column of the record: which group of members it is and its slot there.
enum Group { S1, S2, S10, S20, S40, S60, D15, D9, D7, R, DT, B, SH, Groups };
constexpr int groupSize[Groups] = {7, 5, 14, 20, 24, 6, 90, 12, 8, 24, 10, 40, 19};

struct Slot {
    Group group;
    int index;
};

// The columns after the key, their groups shuffled once so that types alternate as in a real record.
const std::vector<Slot>& layout()
{
    static const std::vector<Slot> slots = [] {
        std::vector<Slot> out;
        for (int g = 0; g < Groups; ++g)
            for (int i = 0; i < groupSize[g]; ++i)
                out.push_back({Group(g), i});
        std::shuffle(out.begin(), out.end(), std::mt19937(42));
        return out;
    }();
    return slots;
}

template <class F>
decltype(auto) visit(WideRecord& r, const Slot& s, F&& f)
{
    switch (s.group) {
    case S1: return f(r.s1[s.index]);
    case S2: return f(r.s2[s.index]);
    case S10: return f(r.s10[s.index]);
    case S20: return f(r.s20[s.index]);
    case S40: return f(r.s40[s.index]);
    case S60: return f(r.s60[s.index]);
    case D15: return f(r.d15[s.index]);
    case D9: return f(r.d9[s.index]);
    case D7: return f(r.d7[s.index]);
    case R: return f(r.r[s.index]);
    case DT: return f(r.dt[s.index]);
    case B: return f(r.b[s.index]);
    default: return f(r.sh[s.index]);
    }
}

const Schema& wideSchema()
{
    static const Schema schema = [] {
        Schema s;
        s.table = "WIDEREC";
        s.prefix = "WID";
        WideRecord sample;
        s.fields.push_back(detail::makeField("ID", &sample, sample.ID));
        int n = 0;
        for (const Slot& slot : layout())
            visit(sample, slot, [&](auto& member) {
                s.fields.push_back(detail::makeField("C" + std::to_string(++n), &sample, member));
            });
        detail::finishSchema(s, "");
        s.addKey("KEYID", keyflags::Unique, {"ID"});
        return s;
    }();
    return schema;
}

// Row i's values: texts of about half their width, amounts with cents, dates over a few years.
void fill(WideRecord& r, long i)
{
    r.ID = ULong((i * 7919) % rows() + 1);   // keys not in insert order
    int n = 0;
    for (const Slot& slot : layout()) {
        const long v = i * 31 + ++n;
        visit(r, slot, [&](auto& m) {
            using M = std::decay_t<decltype(m)>;
            if constexpr (std::is_same_v<M, Real>)
                m = double(v % 10000) / 8;
            else if constexpr (std::is_same_v<M, Date>)
                m = Date(80000 + int(v % 3000));
            else if constexpr (std::is_integral_v<M>)
                m = M(v % 100);
            else if constexpr (requires { M::capacity; }) {
                std::string t = "T" + std::to_string(v) + " Maple Street North Suite Apartment";
                t.resize(std::max<std::size_t>(1, M::capacity / 2 + v % 3));
                m = t;
            } else {
                // Within the field's digits: the data layer refuses a value its field cannot hold.
                long long whole = 100;
                for (int d = M::places; d < M::digits; ++d)
                    whole *= 10;
                m = Decimal::fromParts(v * 137 % 10000000 % whole, 2);
            }
        });
    }
}

// A company database in a temporary folder of its own, holding `rows()` rows of one record made by
// `fill(record, i)`; made once per record type and shared by the walks, removed at the end.
template <class R>
struct Filled {
    std::filesystem::path folder;
    std::unique_ptr<Database> db;
    R record{};
    FileBuffer buffer;

    template <class Fill>
    Filled(const Schema& schema, Fill fill) : buffer(schema, &record)
    {
        folder = std::filesystem::temp_directory_path() /
                 ("tespr-" + schema.table + "-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        db = openSqliteDatabase(folder / "company.db");
        if (!db)
            std::abort();
        Batch batch(*db);
        for (long i = 0; i < rows(); ++i) {
            fill(record, i);
            if (add(*db, buffer))
                std::abort();
        }
    }
    ~Filled()
    {
        db.reset();
        std::filesystem::remove_all(folder);
    }
};

Filled<WideRecord>& filled()
{
    static Filled<WideRecord> f(wideSchema(), fill);
    return f;
}

// The layer's walk in the key's order; `touch` reads a few fields of each record.
template <class R, class Touch>
void layerKeyedWalk(benchmark::State& state, Filled<R>& f, int key, Touch touch)
{
    for (auto _ : state) {
        long n = 0;
        std::int64_t sum = 0;
        set(f.buffer, key);
        while (next(*f.db, f.buffer) == err::None) {
            sum += touch(f.record);
            ++n;
        }
        if (n != rows())
            state.SkipWithError("walk missed rows");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * rows());
}

void LayerWideKeyedWalk(benchmark::State& state)
{
    layerKeyedWalk(state, filled(), 0, [](const WideRecord& r) {
        return std::int64_t(r.ID + r.b[3] + r.s40[5].view().size());
    });
}

// Raw SQLite reading the same columns of `table` in the key order, each with the accessor of its stored type.
void rawKeyedScan(benchmark::State& state, const std::filesystem::path& file, const Schema& s, const char* orderBy,
                  long expected)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_exec(db, tespr::data::kCompanyPageCachePragma, nullptr, nullptr, nullptr);   // as the layer's connection
    std::string sql = "SELECT _rid";
    for (const Column& c : s.columns)
        sql += ", \"" + c.name + "\"";
    sql += " FROM \"" + s.table + "\" ORDER BY " + orderBy;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(db));
        sqlite3_close(db);
        return;
    }
    std::vector<char> kind;
    for (const Column& c : s.columns) {
        const Field& fd = s.fields[c.field];
        kind.push_back(fd.isText() ? 't' : (fd.type == FieldType::Real || fd.type == FieldType::SReal) ? 'r' : 'i');
    }
    for (auto _ : state) {
        long n = 0;
        std::int64_t sum = 0;
        double real = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            sum += sqlite3_column_int64(st, 0);
            for (std::size_t i = 0; i < kind.size(); ++i) {
                const int col = int(i) + 1;
                if (kind[i] == 'i')
                    sum += sqlite3_column_int64(st, col);
                else if (kind[i] == 'r')
                    real += sqlite3_column_double(st, col);
                else {
                    const unsigned char* t = sqlite3_column_text(st, col);
                    sum += sqlite3_column_bytes(st, col) + (t ? t[0] : 0);
                }
            }
            ++n;
        }
        sqlite3_reset(st);
        if (n != expected)
            state.SkipWithError("scan missed rows");
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(real);
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    state.SetItemsProcessed(state.iterations() * expected);
}

void RawWideKeyedScan(benchmark::State& state)
{
    rawKeyedScan(state, filled().folder / "company.db", wideSchema(), "ID", rows());
}

// The employee master itself (279 columns), with every column filled by its type.
void fillEmployee(PREMP& record, long i)
{
    const Schema& s = schemaOf<PREMP>();
    for (std::size_t c = 0; c < s.columns.size(); ++c) {
        const Field& f = s.fields[s.columns[c].field];
        const long v = i * 31 + long(c);
        if (f.isText())
            s.set(&record, int(c), std::string(std::size_t(std::max(1, f.size / 2)), char('A' + v % 26)));
        else if (f.type == FieldType::Decimal)
            s.set(&record, int(c), Decimal::fromParts(v % 1000, f.places));
        else if (f.type == FieldType::Real || f.type == FieldType::SReal)
            s.set(&record, int(c), double(v % 10000) / 8);
        else if (f.type == FieldType::Date)
            s.set(&record, int(c), std::int64_t(80000 + v % 3000));
        else
            s.set(&record, int(c), std::int64_t(v % 100));
    }
    record.EmployeeID = UShort((i * 7919) % rows() + 1);
}

Filled<PREMP>& employees()
{
    static Filled<PREMP> f(schemaOf<PREMP>(), fillEmployee);
    return f;
}

void LayerEmployeeKeyedWalk(benchmark::State& state)
{
    layerKeyedWalk(state, employees(), PRE::KEYEMPLOYEEID.index, [](const PREMP& r) {
        return std::int64_t(r.EmployeeID + r.LastName.view().size());
    });
}

void RawEmployeeKeyedScan(benchmark::State& state)
{
    rawKeyedScan(state, employees().folder / "company.db", schemaOf<PREMP>(), "EmployeeID", rows());
}

} // namespace

BENCHMARK(RawWideKeyedScan)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK(LayerWideKeyedWalk)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK(RawEmployeeKeyedScan)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK(LayerEmployeeKeyedWalk)->Unit(benchmark::kMillisecond)->Repetitions(2);
BENCHMARK_MAIN();
