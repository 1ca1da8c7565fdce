// Throughput of the folder archiver on encrypted-like (random) data, and of the two Deflate
// engines it can use, at the level it writes.
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <libdeflate.h>
#include <memory>
#include <vector>
#include <zlib.h>

#include "utils/DYXUtils.h"

namespace {

// 64 << 20 = 67,108,864 bytes, the total payload of every archive run, whatever the file count.
constexpr qint64 kTotal = 64LL << 20;

// Only n / 4 whole 32-bit words are filled, from a generator seeded with seed, so the same seed
// always gives the same bytes. Every size used here (4 MiB and 64 KiB) is a multiple of 4.
QByteArray randomBytes(qint64 n, quint32 seed) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(seed);
    gen.fillRange(reinterpret_cast<quint32*>(b.data()), static_cast<qsizetype>(n / 4));
    return b;
}

// A folder holding kTotal bytes of random data split into `files` files in two sub-folders.
class Source {
  public:
    // With 16 files each holds 4 MiB; with 1024 files each holds 65,536 bytes. Files alternate
    // between sub-folders 0 and 1 by i % 2, and seed i + 1 gives each file different content.
    explicit Source(int files) {
        const qint64 each = kTotal / files;
        for (int i = 0; i < files; ++i) {
            const QString path =
                dir_.filePath(QStringLiteral("dyxconv/%1/T%2.dyx").arg(i % 2).arg(i));
            // The sub-folder has to exist before the first file in it can be opened for writing.
            QDir().mkpath(QFileInfo(path).absolutePath());
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) {
                f.write(randomBytes(each, static_cast<quint32>(i + 1)));
            }
        }
    }
    QString folder() const { return dir_.filePath(QStringLiteral("dyxconv")); }
    // The archive sits beside the folder rather than inside it, so the zip never includes its own
    // output.
    QString archive() const { return dir_.filePath(QStringLiteral("out.dyxfit")); }

  private:
    // Removes the folder and the archive when Source is destroyed.
    QTemporaryDir dir_;
};

// The source files are written once, outside the timed loop, and each iteration overwrites the
// same archive. The reported rate counts kTotal input bytes per iteration.
void BM_ZipFolder(benchmark::State& state) {
    const Source source(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TDYXUtils::ZIPFolder(source.archive(), source.folder(), true, nullptr, nullptr);
    }
    state.SetBytesProcessed(state.iterations() * kTotal);
}
// Both arguments use the same total size, so 16 files against 1024 files shows the cost per file.
// Real time is used so that waiting on the file system counts.
BENCHMARK(BM_ZipFolder)->Arg(16)->Arg(1024)->Unit(benchmark::kMillisecond)->UseRealTime();

// Built on first call and shared by both Deflate benchmarks: 4 MiB with seed 7.
const QByteArray& sample() {
    static const QByteArray data = randomBytes(4 << 20, 7);
    return data;
}

void BM_DeflateLibdeflate6(benchmark::State& state) {
    const QByteArray& in = sample();
    // The level-6 compressor is allocated once, outside the timing loop. The output is sized to
    // the compress bound, so incompressible random data still fits.
    std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)> c(
        libdeflate_alloc_compressor(6), &libdeflate_free_compressor);
    std::vector<unsigned char> out(
        libdeflate_deflate_compress_bound(c.get(), static_cast<size_t>(in.size())));
    for (auto _ : state) {
        benchmark::DoNotOptimize(libdeflate_deflate_compress(
            c.get(), in.constData(), static_cast<size_t>(in.size()), out.data(), out.size()));
    }
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_DeflateLibdeflate6)->Unit(benchmark::kMillisecond);

void BM_DeflateZlib6(benchmark::State& state) {
    const QByteArray& in = sample();
    std::vector<unsigned char> out(compressBound(static_cast<uLong>(in.size())));
    for (auto _ : state) {
        z_stream z{};
        // A negative window size selects raw Deflate with no zlib header, like
        // libdeflate_deflate_compress. Init and teardown run in every iteration, so they are timed
        // too.
        deflateInit2(&z, 6, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        z.avail_in = static_cast<uInt>(in.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        benchmark::DoNotOptimize(deflate(&z, Z_FINISH));
        deflateEnd(&z);
    }
    state.SetBytesProcessed(state.iterations() * in.size());
}
BENCHMARK(BM_DeflateZlib6)->Unit(benchmark::kMillisecond);

}  // namespace

// Defines main, which parses the benchmark flags and runs every registered benchmark.
BENCHMARK_MAIN();
