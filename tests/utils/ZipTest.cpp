/*
 * Exercises TDYXUtils::ZIPFolder, utils::zip::zipFolder, utils::zip::dosDateTime and
 * TDYXUtils::UnzipFile. Each test packs a real temporary folder and reads the result back three
 * ways: at byte level through inspectZip, through QuaZip, and through external tools when they are
 * installed. The ZipFolder fixture builds one source tree per test with fixed modification times
 * and permissions, so header fields can be compared with exact numbers. The unzip tests use
 * archives made by ZIPFolder and hand-built ones from writeCraftedZip, including hostile names,
 * flipped bytes and every truncation length. They check that failures raise platform::EInOutError
 * and leave no file outside the target.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <tuple>
#include <vector>
#include <zlib.h>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "platform/Exception.h"
#include "support/Programs.h"
#include "support/RawZip.h"
#include "support/RowNames.h"
#include "support/TestFiles.h"
#include "utils/DYXUtils.h"
#include "utils/Zip.h"
#include "utils/ZipFormat.h"

namespace {

using support::PrintTo;

// The seconds are even because DOS times keep two-second steps, so this stamp survives packing
// exactly.
const QDateTime kStamp(QDate(2021, 3, 4), QTime(5, 6, 8));
// Year 2021 is stored as 41 in bits 9 and up, month 3 in bits 5 to 8, and day 4 in bits 0 to 4.
constexpr std::uint16_t kStampDosDate = ((2021 - 1980) << 9) | (3 << 5) | 4;
// The seconds field holds the seconds divided by two, so 8 s is stored as 4.
constexpr std::uint16_t kStampDosTime = (5 << 11) | (6 << 5) | 4;

// The fixed seed 1234 gives the same bytes on every run while still handing deflate data it cannot
// shrink much.
QByteArray randomBytes(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    QRandomGenerator gen(1234);
    for (char& c : b) {
        c = static_cast<char>(gen.generate() & 0xFF);
    }
    return b;
}

// setFileTime works on an open file, hence the read-write open. An ASSERT failure here returns
// from this helper only, not from the calling test.
void stamp(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Entry names in the order inspectZip lists them, decoded as UTF-8.
std::vector<QString> namesOf(const RawZip& zip) {
    std::vector<QString> names;
    for (const RawZipEntry& e : zip.entries) {
        names.push_back(QString::fromUtf8(e.name));
    }
    return names;
}

// Maps each entry name to its uncompressed bytes as QuaZip reads them. An archive that cannot be
// opened gives an empty map, and entries that fail to open are left out, so any problem shows up
// as a differing map.
std::map<QString, QByteArray> readBack(const QString& archive) {
    std::map<QString, QByteArray> contents;
    QuaZip zip(archive);
    if (!zip.open(QuaZip::mdUnzip)) {
        return contents;
    }
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile f(&zip);
        if (f.open(QIODevice::ReadOnly)) {
            contents[f.getActualFileName()] = f.readAll();
        }
    }
    return contents;
}

class ZipFolder : public ::testing::Test {
  protected:
    // Builds work/ with five files: a nested path, a non-ASCII name, a hidden file and an empty
    // file among them. It also makes an empty folder that must produce no entry.
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        source_ = tmp_.filePath(QStringLiteral("work"));
        archive_ = tmp_.filePath(QStringLiteral("out.dyxfit"));
        files_ = {{QStringLiteral("a.txt"), QByteArray("alpha")},
                  {QStringLiteral("sub/b.dyx"), randomBytes(10000)},
                  {QStringLiteral("sub/deeper/c.bin"), QByteArray("c")},
                  {QStringLiteral("zażółć.txt"), QByteArray("pl")},
                  {QStringLiteral(".hidden"), QByteArray()}};
        for (const auto& [name, data] : files_) {
            support::writeFile(source_ + u'/' + name, data);
            // Every file gets kStamp, so each header's DOS date and time can be compared with the
            // constants above.
            stamp(source_ + u'/' + name, kStamp);
        }
        QDir().mkpath(source_ + QStringLiteral("/empty"));
        // Mode 0644 on a.txt is what the external-attribute check later expects as 0100644.
        QFile::setPermissions(source_ + QStringLiteral("/a.txt"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    // Packs with the default options through the TDYXUtils wrapper, then parses the archive. A
    // parse failure is only a non-fatal expectation, so the caller still gets the RawZip.
    RawZip zip(const QString& folder, bool inFolder) {
        TDYXUtils::ZIPFolder(archive_, folder, inFolder, nullptr, nullptr);
        return inspect();
    }

    // Same as above, but through utils::zip::zipFolder so a test can choose ZipOptions.
    RawZip zip(const QString& folder, bool inFolder, const utils::zip::ZipOptions& options) {
        utils::zip::zipFolder(archive_, folder, inFolder, nullptr, nullptr, options);
        return inspect();
    }

    RawZip inspect() {
        RawZip raw = inspectZip(archive_);
        EXPECT_TRUE(raw.valid) << raw.error.toStdString();
        return raw;
    }

    QTemporaryDir tmp_;
    QString source_;
    QString archive_;
    // Relative path under work/ mapped to the content SetUp writes there.
    std::map<QString, QByteArray> files_;
};

}  // namespace

TEST_F(ZipFolder, EveryHeaderCarriesUtf8FlagDeflateAndDosTime) {
    const RawZip raw = zip(source_, true);
    // Five files give five entries; the empty folder adds none.
    ASSERT_EQ(raw.entries.size(), files_.size());
    for (const RawZipEntry& e : raw.entries) {
        SCOPED_TRACE(e.name.toStdString());
        // The local and central names must agree byte for byte.
        EXPECT_EQ(e.localName, e.name);
        // Bit 11 of the general-purpose flags is the ZIP language-encoding (UTF-8) flag, and
        // method 8 is deflate.
        EXPECT_NE(e.localFlags & 0x0800, 0);
        EXPECT_NE(e.centralFlags & 0x0800, 0);
        EXPECT_EQ(e.localMethod, 8);
        EXPECT_EQ(e.centralMethod, 8);
        EXPECT_EQ(e.dosDate, kStampDosDate);
        EXPECT_EQ(e.dosTime, kStampDosTime);
        // The high byte of version-made-by is the host system. The value 3 tells readers that the
        // high 16 bits of the external attributes hold a Unix mode.
        EXPECT_EQ(e.versionMadeBy >> 8, 3) << "Unix host with Unix modes";
        // 0170000 masks the Unix file-type bits, and 0100000 means a regular file.
        EXPECT_EQ((e.externalAttributes >> 16) & 0170000, 0100000U) << "regular file";
        // mid(5) strips the five-character "work/" prefix, which is present because inFolder is
        // true.
        const QByteArray& data = files_.at(QString::fromUtf8(e.name).mid(5));
        EXPECT_EQ(e.uncompressedSize, static_cast<std::uint32_t>(data.size()));
        // The CRC is recomputed with zlib over the original bytes.
        EXPECT_EQ(e.crc, crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                               static_cast<uInt>(data.size())));
    }
    const auto a = std::find_if(raw.entries.begin(), raw.entries.end(),
                                [](const RawZipEntry& e) { return e.name == "work/a.txt"; });
    ASSERT_NE(a, raw.entries.end());
    // 0100644 is a regular file plus the rw-r--r-- mode set in SetUp.
    EXPECT_EQ(a->externalAttributes >> 16, 0100644U);
}

TEST_F(ZipFolder, ContentsReadBackAndFoldersGetNoEntries) {
    // Every file must read back unchanged under work/, and the empty folder must add nothing to
    // the map.
    zip(source_, true);
    std::map<QString, QByteArray> expected;
    for (const auto& [name, data] : files_) {
        expected[QStringLiteral("work/") + name] = data;
    }
    EXPECT_EQ(readBack(archive_), expected);
}

TEST_F(ZipFolder, ListsInTheFileSystemOrderDepthFirst) {
    // The expected order is what find prints for the same tree when run from the temporary root.
    // Names are therefore compared in the file system's own traversal order, not sorted.
    const RawZip raw = zip(source_, true);
    const support::ProgramRun find =
        support::runProgram(QStringLiteral("find"),
                            {QStringLiteral("work"), QStringLiteral("-type"), QStringLiteral("f")},
                            support::utf8Environment(), tmp_.path());
    if (!find.started) {
        GTEST_SKIP() << "find is not installed";
    }
    ASSERT_EQ(find.exitCode, 0) << find.output().toStdString();
    std::vector<QString> expected;
    for (const QString& line : QString::fromUtf8(find.out).split(u'\n', Qt::SkipEmptyParts)) {
        expected.push_back(line);
    }
    EXPECT_EQ(namesOf(raw), expected);
}

TEST_F(ZipFolder, TrailingSeparatorAndPrefixRules) {
    const std::vector<QString> plain = namesOf(zip(source_, true));
    // A trailing separator on the source must not change any name.
    EXPECT_EQ(namesOf(zip(source_ + u'/', true)), plain);

    // With inFolder false the names lose the work/ prefix but keep the same order.
    const std::vector<QString> bare = namesOf(zip(source_ + u'/', false));
    ASSERT_EQ(bare.size(), plain.size());
    for (std::size_t i = 0; i < bare.size(); ++i) {
        EXPECT_EQ(QStringLiteral("work/") + bare[i], plain[i]);
    }
}

// Files 1, 2 and 3 give one call each. Each call carries a zero-based position and a max of the
// count minus one: (0,2), (1,2), (2,2).
TEST_F(ZipFolder, ReportsEachFileWithPositionAndMax) {
    const QString three = tmp_.filePath(QStringLiteral("three"));
    for (const char* name : {"1", "2", "3"}) {
        support::writeFile(three + u'/' + QLatin1String(name), name);
    }
    QObject tag;
    std::vector<std::pair<qint64, qint64>> calls;
    TDYXUtils::ZIPFolder(
        archive_, three, true,
        [&](QuaZip* sender, qint64 position, qint64 max, QObject* object) {
            EXPECT_NE(sender, nullptr);
            // The last argument to ZIPFolder comes back unchanged in every call.
            EXPECT_EQ(object, &tag);
            calls.emplace_back(position, max);
        },
        &tag);
    const std::vector<std::pair<qint64, qint64>> expected{{0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(calls, expected);
}

// A folder holding only an empty subfolder packs to a valid archive with zero entries and never
// calls the callback.
TEST_F(ZipFolder, EmptyFolderGivesAnEmptyArchiveAndNoEvents) {
    const QString empty = tmp_.filePath(QStringLiteral("nothing"));
    QDir().mkpath(empty + QStringLiteral("/inner"));
    int calls = 0;
    TDYXUtils::ZIPFolder(
        archive_, empty, true, [&](QuaZip*, qint64, qint64, QObject*) { ++calls; }, nullptr);
    EXPECT_EQ(calls, 0);
    const RawZip raw = inspectZip(archive_);
    EXPECT_TRUE(raw.valid) << raw.error.toStdString();
    EXPECT_TRUE(raw.entries.empty());
}

TEST_F(ZipFolder, ExistingTargetIsReplacedNotAppended) {
    // The junk is larger than the result. If the old file were appended to or only partly
    // overwritten, the archive would not start with the local file header signature.
    support::writeFile(archive_, QByteArray(5000, 'J'));
    const RawZip raw = zip(source_, false);
    EXPECT_EQ(raw.entries.size(), files_.size());
    EXPECT_TRUE(support::readFile(archive_).startsWith("PK\x03\x04"));
}

// The old target is removed before the missing source is detected, so the exception leaves no file
// behind.
TEST_F(ZipFolder, MissingSourceRaisesAfterDeletingTheOldTarget) {
    support::writeFile(archive_, "old");
    EXPECT_THROW(TDYXUtils::ZIPFolder(archive_, tmp_.filePath(QStringLiteral("none")), true,
                                      nullptr, nullptr),
                 platform::EInOutError);
    EXPECT_FALSE(QFileInfo::exists(archive_));
}

TEST_F(ZipFolder, DosTimesAreClampedToTheirRange) {
    const QString dir = tmp_.filePath(QStringLiteral("times"));
    support::writeFile(dir + QStringLiteral("/old"), "o");
    support::writeFile(dir + QStringLiteral("/future"), "f");
    stamp(dir + QStringLiteral("/old"), QDateTime(QDate(1975, 6, 1), QTime(12, 0)));
    stamp(dir + QStringLiteral("/future"), QDateTime(QDate(2150, 6, 1), QTime(12, 0)));
    const RawZip raw = zip(dir, false);
    ASSERT_EQ(raw.entries.size(), 2U);
    // 1975 lies before the DOS epoch and is clamped to 1980-01-01 00:00:00 (date (0<<9)|(1<<5)|1,
    // time 0). 2150 lies past the last year, 1980+127, and is clamped to 2107-12-31 23:59:58,
    // whose seconds field is 29.
    for (const RawZipEntry& e : raw.entries) {
        if (e.name == "old") {
            EXPECT_EQ(e.dosDate, (0 << 9) | (1 << 5) | 1);
            EXPECT_EQ(e.dosTime, 0);
        } else {
            EXPECT_EQ(e.dosDate, (127 << 9) | (12 << 5) | 31);
            EXPECT_EQ(e.dosTime, (23 << 11) | (59 << 5) | 29);
        }
    }
}

#ifndef Q_OS_WIN
// A folder link back to the source root would recurse without end if followed, and the FIFO is not
// a regular file. Only the regular files plus the file link link.txt are expected. Names are
// sorted because order is not what this test checks.
TEST_F(ZipFolder, FolderLinksAreNotFollowedAndPipesAreSkipped) {
    ASSERT_TRUE(QFile::link(source_, source_ + QStringLiteral("/sub/loop")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(source_ + QStringLiteral("/pipe")).constData(), 0600), 0);
    ASSERT_TRUE(
        QFile::link(source_ + QStringLiteral("/a.txt"), source_ + QStringLiteral("/link.txt")));
    const RawZip raw = zip(source_, false);
    std::vector<QString> names = namesOf(raw);
    std::sort(names.begin(), names.end());
    std::vector<QString> expected;
    for (const auto& [name, data] : files_) {
        expected.push_back(name);
    }
    expected.push_back(QStringLiteral("link.txt"));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(names, expected);
}
#endif

TEST_F(ZipFolder, LargeFileIsStreamed) {
    const QString dir = tmp_.filePath(QStringLiteral("large"));
    // The file is 1000 bytes larger than the 64 MiB passed in ZipOptions. The period-251 byte
    // pattern keeps the data fixed, so the CRC and the read-back comparison are exact.
    QByteArray data(64 * 1024 * 1024 + 1000, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>((i * 7) % 251);
    }
    support::writeFile(dir + QStringLiteral("/big.bin"), data);
    const RawZip raw = zip(dir, true, utils::zip::ZipOptions{64LL << 20});
    ASSERT_EQ(raw.entries.size(), 1U);
    const RawZipEntry& e = raw.entries.front();
    EXPECT_NE(e.localFlags & 0x0800, 0);
    EXPECT_NE(e.centralFlags & 0x0800, 0);
    EXPECT_EQ(e.centralMethod, 8);
    // 64 MiB plus 1000 still fits the 32-bit size field being compared.
    EXPECT_EQ(e.uncompressedSize, static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(e.crc, crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                           static_cast<uInt>(data.size())));
    const auto back = readBack(archive_);
    ASSERT_EQ(back.size(), 1U);
    EXPECT_TRUE(back.begin()->second == data);
}

// Both ways of packing a file must give the same entry apart from the packed bytes.
TEST_F(ZipFolder, StreamedEntriesMatchWholeFileEntries) {
    // whole uses the default options and streamed uses ZipOptions{-1}. The header tuple below
    // leaves out compressed sizes and compressed data, the only fields allowed to differ.
    const RawZip whole = zip(source_, true);
    const std::map<QString, QByteArray> wholeContents = readBack(archive_);
    const RawZip streamed = zip(source_, true, utils::zip::ZipOptions{-1});
    EXPECT_EQ(readBack(archive_), wholeContents);
    ASSERT_EQ(streamed.entries.size(), whole.entries.size());
    const auto header = [](const RawZipEntry& e) {
        return std::make_tuple(e.versionMadeBy, e.localFlags, e.centralFlags, e.localMethod,
                               e.centralMethod, e.dosDate, e.dosTime, e.crc, e.uncompressedSize,
                               e.externalAttributes);
    };
    for (std::size_t i = 0; i < whole.entries.size(); ++i) {
        const RawZipEntry& w = whole.entries[i];
        const RawZipEntry& s = streamed.entries[i];
        SCOPED_TRACE(w.name.toStdString());
        EXPECT_EQ(s.name, w.name);
        EXPECT_EQ(s.localName, w.localName);
        EXPECT_EQ(header(s), header(w));
    }
}

namespace {

// One row: a local date-time plus the field values dosDateTime must give after rounding and
// clamping.
struct DosTimeCase {
    const char* label;
    QDateTime local;
    int year, month, day, hour, minute, second;
};

class DosTime : public ::testing::TestWithParam<DosTimeCase> {};

// The packed value holds the DOS date in the high 16 bits and the DOS time in the low 16 bits.
// That is year-1980 in bits 25 to 31, month in 21 to 24, day in 16 to 20, hour in 11 to 15, minute
// in 5 to 10, and seconds/2 in 0 to 4.
TEST_P(DosTime, PacksDateAndTimeInTheirFields) {
    const DosTimeCase& c = GetParam();
    const quint32 packed = utils::zip::dosDateTime(c.local);
    EXPECT_EQ(packed >> 25, static_cast<quint32>(c.year - 1980));
    EXPECT_EQ((packed >> 21) & 0x0F, static_cast<quint32>(c.month));
    EXPECT_EQ((packed >> 16) & 0x1F, static_cast<quint32>(c.day));
    EXPECT_EQ((packed >> 11) & 0x1F, static_cast<quint32>(c.hour));
    EXPECT_EQ((packed >> 5) & 0x3F, static_cast<quint32>(c.minute));
    EXPECT_EQ((packed & 0x1F) * 2, static_cast<quint32>(c.second));
}

// Edge rows: 59 s rounds down to 58. Dates before 1980 or after 2107-12-31 23:59:58 clamp to the
// ends of the range. An invalid QDateTime packs as the earliest value.
INSTANTIATE_TEST_SUITE_P(
    Times, DosTime,
    ::testing::Values(
        DosTimeCase{"ordinary", kStamp, 2021, 3, 4, 5, 6, 8},
        DosTimeCase{"odd_second_rounds_down", QDateTime(QDate(2000, 2, 29), QTime(23, 59, 59)),
                    2000, 2, 29, 23, 59, 58},
        DosTimeCase{"first", QDateTime(QDate(1980, 1, 1), QTime(0, 0)), 1980, 1, 1, 0, 0, 0},
        DosTimeCase{"before_first", QDateTime(QDate(1979, 12, 31), QTime(23, 59, 59)), 1980, 1, 1,
                    0, 0, 0},
        DosTimeCase{"last", QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)), 2107, 12, 31, 23, 59,
                    58},
        DosTimeCase{"after_last", QDateTime(QDate(2108, 1, 1), QTime(0, 0)), 2107, 12, 31, 23, 59,
                    58},
        DosTimeCase{"invalid", QDateTime(), 1980, 1, 1, 0, 0, 0}),
    support::rowName);

// One external reader, the arguments to run it with, and text its output must contain when the
// archive is sound.
struct ToolCase {
    const char* label;
    const char* program;
    QStringList args;  // "%ZIP%" stands for the archive
    const char* expectInOutput;
};

class ZipFolderTools : public ZipFolder, public ::testing::WithParamInterface<ToolCase> {};

// A missing tool skips the row; an installed one must exit with 0 and print the expected text.
TEST_P(ZipFolderTools, ArchivePassesTheToolsCheck) {
    zip(source_, true);
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("%ZIP%"), archive_);
    const support::ProgramRun r =
        support::runProgram(QLatin1String(GetParam().program), args, support::utf8Environment());
    if (!r.started) {
        GTEST_SKIP() << GetParam().program << " is not installed";
    }
    EXPECT_EQ(r.exitCode, 0) << r.output().toStdString();
    EXPECT_TRUE(r.output().contains(QString::fromUtf8(GetParam().expectInOutput)))
        << r.output().toStdString();
}

// The python row asserts the UTF-8 flag on every entry and prints the sorted names. The Polish
// name must therefore survive a reader that honours the flag.
INSTANTIATE_TEST_SUITE_P(
    Readers, ZipFolderTools,
    ::testing::Values(ToolCase{"unzip", "unzip", {"-t", "%ZIP%"}, "No errors detected"},
                      ToolCase{"sevenzip", "7z", {"t", "%ZIP%"}, "Everything is Ok"},
                      ToolCase{"python",
                               "python3",
                               {"-c",
                                "import sys, zipfile\n"
                                "z = zipfile.ZipFile(sys.argv[1])\n"
                                "assert z.testzip() is None\n"
                                "assert all(i.flag_bits & 0x800 for i in z.infolist())\n"
                                "print(sorted(z.namelist()))\n",
                                "%ZIP%"},
                               "'work/zażółć.txt'"},
                      ToolCase{"bsdtar", "bsdtar", {"-tf", "%ZIP%"}, "work/zażółć.txt"}),
    support::rowName);

// Maps the relative path of every file under dir, hidden ones included, to its content. Folders
// are not listed, so empty folders do not show.
std::map<QString, QByteArray> filesUnder(const QString& dir) {
    std::map<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(dir).relativeFilePath(path)] = support::readFile(path);
    }
    return files;
}

// A fresh temporary directory per test; path() resolves names inside it.
class UnzipFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
    QString path(const QString& name) const { return tmp_.filePath(name); }

    QTemporaryDir tmp_;
};

}  // namespace

TEST_F(UnzipFile, RestoresWhatZipFolderPacked) {
    const std::map<QString, QByteArray> files{
        {QStringLiteral("work/a.txt"), QByteArray("alpha")},
        {QStringLiteral("work/sub/deeper/ż.bin"), QByteArray(3000, 'x')},
        {QStringLiteral("work/.hidden"), QByteArray()}};
    // The even seconds (10) survive the DOS two-second step, so the restored modification time can
    // be compared exactly.
    const QDateTime stamp(QDate(2019, 12, 31), QTime(23, 58, 10));
    for (const auto& [name, data] : files) {
        support::writeFile(path(QStringLiteral("src/") + name), data);
        QFile f(path(QStringLiteral("src/") + name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QString archive = path(QStringLiteral("pack.zip"));
    TDYXUtils::ZIPFolder(archive, path(QStringLiteral("src/work")), true, nullptr, nullptr);

    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    EXPECT_EQ(filesUnder(out), files);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/work/a.txt")).lastModified(), stamp);
}

// Info-ZIP's zip stores folder entries, which ZIPFolder does not, so this covers creating folders
// from entries. The longer existing top.txt proves the file is truncated rather than overwritten
// in place.
TEST_F(UnzipFile, ReplacesExistingFilesAndCreatesFolderEntries) {
    const QString src = path(QStringLiteral("src"));
    support::writeFile(src + QStringLiteral("/top.txt"), "new");
    support::writeFile(src + QStringLiteral("/dir/inner.txt"), "inner");
    QDir().mkpath(src + QStringLiteral("/emptydir"));
    const QString archive = path(QStringLiteral("infozip.zip"));
    const support::ProgramRun zip = support::runProgram(
        QStringLiteral("zip"),
        {QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral(".")},
        support::utf8Environment(), src);
    if (!zip.started) {
        GTEST_SKIP() << "zip is not installed";
    }
    ASSERT_EQ(zip.exitCode, 0) << zip.output().toStdString();

    const QString out = path(QStringLiteral("out"));
    support::writeFile(out + QStringLiteral("/top.txt"), "an older and longer text");
    TDYXUtils::UnzipFile(archive, out);
    EXPECT_EQ(support::readFile(out + QStringLiteral("/top.txt")), QByteArray("new"));
    EXPECT_EQ(support::readFile(out + QStringLiteral("/dir/inner.txt")), QByteArray("inner"));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/emptydir")).isDir());
}

// The entry without the UTF-8 flag must be read through code page 437 and the flagged one as
// UTF-8; the expected map gives both names. The test also expects the crafted entry's time stamp,
// the same moment as kStamp.
TEST_F(UnzipFile, NamesAreUtf8WhenFlaggedElseCodePage437) {
    const QString archive = path(QStringLiteral("names.zip"));
    writeCraftedZip(
        archive, {{QByteArray("\x82t\x82.txt"), QByteArray("dos"), false},
                  {QByteArray("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87.txt"), QByteArray("utf"), true}});
    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    const std::map<QString, QByteArray> expected{{QStringLiteral("été.txt"), QByteArray("dos")},
                                                 {QStringLiteral("zażółć.txt"), QByteArray("utf")}};
    EXPECT_EQ(filesUnder(out), expected);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/été.txt")).lastModified(),
              QDateTime(QDate(2021, 3, 4), QTime(5, 6, 8)));
}

TEST_F(UnzipFile, BackslashesSeparateFolders) {
    const QString archive = path(QStringLiteral("dos.zip"));
    // Backslashes in a stored name must become folder separators on extraction.
    writeCraftedZip(archive, {{QByteArray("a\\b\\c.txt"), QByteArray("c"), false}});
    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    EXPECT_EQ(support::readFile(out + QStringLiteral("/a/b/c.txt")), QByteArray("c"));
}

// Each parameter is a name that climbs out of the target or names an absolute or drive path.
class UnzipRefuses : public UnzipFile, public ::testing::WithParamInterface<const char*> {};

// harmless.txt comes first, so an extractor that wrote entries while checking them would leave it
// behind. out sits two levels down, so a one-level escape lands in deep, which is checked too.
TEST_P(UnzipRefuses, EscapingNamesBeforeWritingAnything) {
    const QString archive = path(QStringLiteral("evil.zip"));
    writeCraftedZip(archive, {{QByteArray("harmless.txt"), QByteArray("ok"), false},
                              {QByteArray(GetParam()), QByteArray("evil"), false}});
    const QString out = path(QStringLiteral("deep/out"));
    QDir().mkpath(out);
    try {
        TDYXUtils::UnzipFile(archive, out);
        FAIL() << "no exception";
    } catch (const platform::EInOutError& e) {
        // Requiring "Refused" in the message tells this refusal apart from other I/O errors.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Refused"))) << e.what();
    }
    EXPECT_TRUE(QDir(out).isEmpty());
    EXPECT_EQ(filesUnder(path(QStringLiteral("deep"))).size(), 0U);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("evil.txt"))));
}

INSTANTIATE_TEST_SUITE_P(Names, UnzipRefuses,
                         ::testing::Values("../evil.txt", "a/../../evil.txt", "..\\evil.txt",
                                           "a\\..\\..\\evil.txt", "/tmp/evil.txt", "\\evil.txt",
                                           "C:/evil.txt", "c:evil.txt", "..", "a/.."));

// A missing file, plain text, corrupted deflate data and a halved archive must each raise
// EInOutError.
TEST_F(UnzipFile, DamagedArchivesRaise) {
    EXPECT_THROW(TDYXUtils::UnzipFile(path(QStringLiteral("none.zip")), path("out")),
                 platform::EInOutError);

    support::writeFile(path(QStringLiteral("text.zip")), "this is not an archive");
    EXPECT_THROW(TDYXUtils::UnzipFile(path(QStringLiteral("text.zip")), path("out")),
                 platform::EInOutError);

    // Flip bytes inside the compressed data: inflate or the CRC check must catch it.
    const QString archive = path(QStringLiteral("flipped.zip"));
    writeCraftedZip(archive, {{QByteArray("data.bin"), QByteArray(20000, 'q') + "tail", false}});
    QByteArray bytes = support::readFile(archive);
    for (qsizetype i = 45; i < 60; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    support::writeFile(archive, bytes);
    EXPECT_THROW(TDYXUtils::UnzipFile(archive, path("out")), platform::EInOutError);
    // A failed entry must leave no partial file behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/data.bin"))));

    // Cut in half: the central directory is gone.
    support::writeFile(archive, bytes.left(bytes.size() / 2));
    EXPECT_THROW(TDYXUtils::UnzipFile(archive, path("out")), platform::EInOutError);
}

namespace {

// Three entries: a plain file, a UTF-8-flagged file inside d/, and a folder entry for d/. Returns
// the archive bytes for the byte-level tests.
QByteArray smallArchive(const QString& path) {
    writeCraftedZip(path, {{QByteArray("a.txt"), QByteArray("alpha alpha alpha"), false},
                           {QByteArray("d/b.txt"), QByteArray(300, 'b'), true},
                           {QByteArray("d/"), QByteArray(), false}});
    return support::readFile(path);
}

// Everything under dir except the listed names.
QStringList strayEntries(const QString& dir, const QStringList& allowed) {
    QStringList stray;
    for (const QString& name :
         QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (!allowed.contains(name)) {
            stray << name;
        }
    }
    return stray;
}

}  // namespace

// Tries every prefix length of the archive, with the full extraction as the reference. out is
// removed before each attempt so leftovers from an earlier run cannot make a later one look
// complete.
TEST_F(UnzipFile, TruncatedArchivesRaiseOrExtractEverything) {
    const QString archive = path(QStringLiteral("cut.zip"));
    const QByteArray full = smallArchive(archive);
    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    const std::map<QString, QByteArray> complete = filesUnder(out);
    // Size of the end-of-central-directory record when it carries no comment.
    constexpr qsizetype kEndRecord = 22;
    for (qsizetype n = 0; n < full.size(); ++n) {
        QDir(out).removeRecursively();
        support::writeFile(archive, full.left(n));
        try {
            TDYXUtils::UnzipFile(archive, out);
        } catch (const platform::EInOutError&) {
            continue;
        }
        // Only a cut inside the end record's last field may pass, and then nothing is lost.
        EXPECT_GT(n, full.size() - kEndRecord) << "length " << n;
        EXPECT_EQ(filesUnder(out), complete) << "length " << n;
    }
}

TEST_F(UnzipFile, CorruptedBytesNeverWriteOutsideTheTarget) {
    const QString archive = path(QStringLiteral("flip.zip"));
    const QByteArray good = smallArchive(archive);
    const QString out = path(QStringLiteral("out"));
    // Flips one byte at a time with XOR 0x2F. out is not cleared between runs, and after each run
    // the temporary root may hold only the archive and out.
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bad = good;
        bad[i] = static_cast<char>(bad[i] ^ 0x2F);
        support::writeFile(archive, bad);
        try {
            TDYXUtils::UnzipFile(archive, out);
        } catch (const platform::EInOutError&) {
            // A clear error is an acceptable outcome; a crash or a stray file is not.
        }
        ASSERT_EQ(strayEntries(tmp_.path(), {QStringLiteral("flip.zip"), QStringLiteral("out")}),
                  QStringList())
            << "byte " << i;
    }
}
