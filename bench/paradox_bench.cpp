// Read throughput of the Paradox engine over a generated 1-million-row table with mixed kinds.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "paradox/Table.h"
#include "paradoxwriter/MixedTable.h"
#include "platform/CodePages.h"
#include "platform/FormatSettings.h"

namespace {

// One million rows, generated once for the whole process.
constexpr int kRows = 1'000'000;

// Built on first use and kept for the process: the table is written once and shared by both
// benchmarks, and QTemporaryDir deletes it at exit.
struct Fixture {
    QTemporaryDir dir;
    QString db;
    qint64 bytes = 0;
    platform::FormatSettings settings;

    Fixture() {
        settings.DecimalSeparator = u'.';
        settings.ThousandSeparator = QChar(0);
        settings.DateSeparator = u'-';
        settings.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        settings.LongTimeFormat = QStringLiteral("hh:nn:ss");
        platform::setSystemCodePages(1250, 852);
        db = dir.filePath(QStringLiteral("BENCH.DB"));
        paradoxwriter::writeMixedTable(db, kRows);
        // Throughput counts the .DB file plus the BENCH.mb file beside it.
        bytes = QFileInfo(db).size() + QFileInfo(dir.filePath(QStringLiteral("BENCH.mb"))).size();
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Open the table and produce the text of every field of every record, as the exporter does.
void BM_ReadAllAsString(benchmark::State& state) {
    Fixture& f = fixture();
    std::int64_t records = 0;
    for (auto _ : state) {
        // The open is inside the loop, so every iteration pays for opening the table as well as
        // reading it.
        auto t = paradox::Table::open(f.db, f.settings);
        const int fields = t->fieldCount();
        for (; !t->eof(); t->next()) {
            for (int i = 0; i < fields; ++i) {
                benchmark::DoNotOptimize(t->asString(i));
            }
            ++records;
        }
    }
    // records sums over all iterations; the kIsRate counter divides it by the elapsed time, giving
    // records per second.
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * f.bytes);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
// Runs for at least two seconds in total, since a single iteration reads a million records.
BENCHMARK(BM_ReadAllAsString)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The cursor and null tests alone: the cost of walking the blocks.
void BM_WalkRecords(benchmark::State& state) {
    Fixture& f = fixture();
    std::int64_t records = 0;
    for (auto _ : state) {
        auto t = paradox::Table::open(f.db, f.settings);
        for (; !t->eof(); t->next()) {
            // Only field 2's null test runs per record, so the time is mostly the cursor's.
            benchmark::DoNotOptimize(t->isNull(2));
            ++records;
        }
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * f.bytes);
}
BENCHMARK(BM_WalkRecords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
