// Costs of the value arithmetic and display pictures that every report line and pay calculation pays.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/runtime/Date.h"
#include "platform/runtime/Decimal.h"
#include "platform/runtime/Picture.h"

using namespace tespr;

namespace {

// Sixty-four different amounts with alternating signs, the odd ones negative, so the arithmetic
// and the pictures meet both.
std::vector<Decimal> amounts()
{
    std::vector<Decimal> v;
    for (int i = 0; i < 64; ++i)
        v.push_back(Decimal::fromParts(123456 + i * 7919, 2) * Decimal(i % 2 ? -1 : 1));
    return v;
}

void DecimalAdd(benchmark::State& state)
{
    auto v = amounts();
    // Carried on from one iteration to the next. Each positive and negative pair nets -7919 units
    // of the last place, so a pass over 32 pairs moves the sum by only -253408 units.
    Decimal sum;
    for (auto _ : state) {
        for (const Decimal& a : v)
            sum += a;
        benchmark::DoNotOptimize(sum);
    }
    // Counts single additions, not passes, so the rate is per value.
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(v.size()));
}
BENCHMARK(DecimalAdd);

void DecimalMultiplyRound(benchmark::State& state)
{
    auto v = amounts();
    // Built from its text once, outside the loop, so only the multiplication and the rounding are
    // timed.
    Decimal rate("0.0765");
    for (auto _ : state) {
        for (const Decimal& a : v)
            benchmark::DoNotOptimize((a * rate).round(2));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(v.size()));
}
BENCHMARK(DecimalMultiplyRound);

void DecimalDividePlaces(benchmark::State& state)
{
    auto v = amounts();
    Decimal periods(26);
    for (auto _ : state) {
        for (const Decimal& a : v)
            benchmark::DoNotOptimize(div(a, periods, 4));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(v.size()));
}
BENCHMARK(DecimalDividePlaces);

void FormatNumber(benchmark::State& state)
{
    auto v = amounts();
    for (auto _ : state) {
        for (const Decimal& a : v)
            benchmark::DoNotOptimize(format(a, "@n$-13.2b"));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long long>(v.size()));
}
BENCHMARK(FormatNumber);

void FormatDate(benchmark::State& state)
{
    // The loop formats 64 days in a row from here, 1 January to 5 March 2026, so the month changes
    // within a pass.
    Date start = Date::fromYmd(2026, 1, 1);
    for (auto _ : state) {
        for (int i = 0; i < 64; ++i)
            benchmark::DoNotOptimize(format(start + i, "@d02"));
    }
    state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(FormatDate);

void DeformatNumber(benchmark::State& state)
{
    // One text is read per iteration, so items equal iterations here.
    for (auto _ : state)
        benchmark::DoNotOptimize(deformatNumber("  $-1,234,567.89", "@n$-13.2"));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(DeformatNumber);

} // namespace

BENCHMARK_MAIN();
