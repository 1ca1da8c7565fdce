// Read throughput of the Paradox engine over a generated 1-million-row table with mixed kinds.
#include <benchmark/benchmark.h>

#include <QFileInfo>
#include <QTemporaryDir>
#include <memory>

#include "paradox/Table.h"
#include "paradoxwriter/TableWriter.h"
#include "platform/CodePages.h"
#include "platform/FormatSettings.h"

namespace {

using namespace paradoxwriter;

constexpr int kRows = 1'000'000;

struct Fixture {
    QTemporaryDir dir;
    QString db;
    qint64 bytes = 0;

    Fixture() {
        auto& fs = platform::formatSettings();
        fs.DecimalSeparator = u'.';
        fs.ThousandSeparator = QChar(0);
        fs.DateSeparator = u'-';
        fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        platform::setSystemCodePages(1250, 852);
        db = dir.filePath(QStringLiteral("BENCH.DB"));
        TableSpec spec;
        spec.blockSizeCode = 4;
        spec.codePage = 852;
        spec.sortOrderName = "polish";
        spec.keyFields = 1;
        spec.fields = {{"Id", '+'},    {"Nazwa", 'A', 30},   {"Ilosc", 'I'},     {"Cena", 'N'},
                       {"Kwota", '$'}, {"Data", 'D'},        {"Czas", 'T'},      {"Znacznik", '@'},
                       {"Flaga", 'L'}, {"Dokladna", '#', 2}, {"Uwagi", 'M', 20}, {"Krotka", 'S'}};
        TableWriter w(db, spec);
        const QString memo = QStringLiteral("Uwagi do pozycji: zażółć gęślą jaźń. ").repeated(8);
        for (int i = 0; i < kRows; ++i) {
            const qint64 day = dayNumber(2000, 1, 1) + i % 9000;
            w.addRow({qint64(i + 1), QStringLiteral("Towar nr %1 źdźbło").arg(i),
                      i % 10 == 0 ? Value{} : Value{qint64(i * 7 - 5000)}, i * 0.37 - 1000.0,
                      (i % 1000) * 1.25, day, qint64((i * 1000LL) % 86'400'000),
                      timestampMs(day, (i % 86400) * 1000LL), i % 2 == 0,
                      Bcd{QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QLatin1Char('0'))},
                      i % 100 == 0 ? Value{memo} : Value{QStringLiteral("krótka")},
                      qint64(i % 30000)});
        }
        w.finish();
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
        auto t = paradox::Table::open(f.db);
        const int fields = t->fieldCount();
        for (; !t->eof(); t->next()) {
            for (int i = 0; i < fields; ++i) {
                benchmark::DoNotOptimize(t->asString(i));
            }
            ++records;
        }
    }
    state.SetItemsProcessed(records);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * f.bytes);
    state.counters["records/s"] =
        benchmark::Counter(static_cast<double>(records), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadAllAsString)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The cursor and null tests alone: the cost of walking the blocks.
void BM_WalkRecords(benchmark::State& state) {
    Fixture& f = fixture();
    std::int64_t records = 0;
    for (auto _ : state) {
        auto t = paradox::Table::open(f.db);
        for (; !t->eof(); t->next()) {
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
