/*
 * Tests TDYXUtils::ZIPFolder by building a fixed tree in a temporary folder, zipping it and
 * checking the result three ways: header fields parsed by inspectZip, contents read back through
 * QuaZip, and the verdicts of outside tools when they are installed. The fixture's zip helper
 * writes archive_ and returns the parsed headers, expecting them to be valid. Other tests cover
 * progress callbacks, empty and missing sources, DOS time limits, links and pipes, and the
 * streaming path for files above the whole-file limit, which WholeFileLimit sets and restores.
 */
#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <zlib.h>

#include <QDateTime>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <map>
#include <ostream>
#include <vector>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#endif

#include "TestFiles.h"
#include "Tools.h"
#include "platform/Exception.h"
#include "support/RawZip.h"
#include "utils/DYXUtils.h"
#include "utils/ZipLimits.h"

namespace {

const QDateTime kStamp(QDate(2021, 3, 4), QTime(5, 6, 8));
// Year minus 1980 in bits 9 to 15, month in bits 5 to 8, day in bits 0 to 4.
constexpr std::uint16_t kStampDosDate = ((2021 - 1980) << 9) | (3 << 5) | 4;
// Hour from bit 11, minute in bits 5 to 10, seconds halved in bits 0 to 4, so the stamp's 8
// seconds is stored as 4.
constexpr std::uint16_t kStampDosTime = (5 << 11) | (6 << 5) | 4;

QByteArray randomBytes(qsizetype n) {
    QByteArray b(n, Qt::Uninitialized);
    // A fixed seed gives the same bytes every run, so a failure repeats.
    QRandomGenerator gen(1234);
    for (char& c : b) {
        c = static_cast<char>(gen.generate() & 0xFF);
    }
    return b;
}

void stamp(const QString& path, const QDateTime& when) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

std::vector<QString> namesOf(const RawZip& zip) {
    std::vector<QString> names;
    for (const RawZipEntry& e : zip.entries) {
        names.push_back(QString::fromUtf8(e.name));
    }
    return names;
}

// An archive that will not open gives an empty map, and an entry that will not open is left out,
// so either shows up as a mismatch.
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
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        source_ = tmp_.filePath(QStringLiteral("work"));
        archive_ = tmp_.filePath(QStringLiteral("out.dyxfit"));
        // A top-level file, nested folders, an incompressible file, a non-ASCII name and an empty
        // hidden file, all with the same modification time.
        files_ = {{QStringLiteral("a.txt"), QByteArray("alpha")},
                  {QStringLiteral("sub/b.dyx"), randomBytes(10000)},
                  {QStringLiteral("sub/deeper/c.bin"), QByteArray("c")},
                  {QStringLiteral("zażółć.txt"), QByteArray("pl")},
                  {QStringLiteral(".hidden"), QByteArray()}};
        for (const auto& [name, data] : files_) {
            writeBytes(source_ + u'/' + name, data);
            stamp(source_ + u'/' + name, kStamp);
        }
        QDir().mkpath(source_ + QStringLiteral("/empty"));
        // Mode 0644, checked against the external attributes of a.txt below.
        QFile::setPermissions(source_ + QStringLiteral("/a.txt"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                  QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }

    RawZip zip(const QString& folder, bool inFolder) {
        TDYXUtils::ZIPFolder(archive_, folder, inFolder, nullptr, nullptr);
        RawZip raw = inspectZip(archive_);
        EXPECT_TRUE(raw.valid) << raw.error.toStdString();
        return raw;
    }

    QTemporaryDir tmp_;
    QString source_;
    QString archive_;
    std::map<QString, QByteArray> files_;
};

}  // namespace

TEST_F(ZipFolder, EveryHeaderCarriesUtf8FlagDeflateAndDosTime) {
    const RawZip raw = zip(source_, true);
    // Equal counts show the empty folder got no entry.
    ASSERT_EQ(raw.entries.size(), files_.size());
    for (const RawZipEntry& e : raw.entries) {
        SCOPED_TRACE(e.name.toStdString());
        EXPECT_EQ(e.localName, e.name);
        // Bit 11 of the general purpose flags marks the name as UTF-8, and it must be set in both
        // the local and the central header.
        EXPECT_NE(e.localFlags & 0x0800, 0);
        EXPECT_NE(e.centralFlags & 0x0800, 0);
        EXPECT_EQ(e.localMethod, 8);
        EXPECT_EQ(e.centralMethod, 8);
        EXPECT_EQ(e.dosDate, kStampDosDate);
        EXPECT_EQ(e.dosTime, kStampDosTime);
        // The high byte of version made by names the host system; 3 is Unix, which tells readers
        // to use the mode bits.
        EXPECT_EQ(e.versionMadeBy >> 8, 3) << "Unix host with Unix modes";
        // The upper 16 bits hold a Unix mode; masking with 0170000 keeps the file type, which must
        // be regular.
        EXPECT_EQ((e.externalAttributes >> 16) & 0170000, 0100000U) << "regular file";
        // mid(5) drops the "work/" prefix to find the source bytes.
        const QByteArray& data = files_.at(QString::fromUtf8(e.name).mid(5));
        EXPECT_EQ(e.uncompressedSize, static_cast<std::uint32_t>(data.size()));
        EXPECT_EQ(e.crc, crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                               static_cast<uInt>(data.size())));
    }
    const auto a = std::find_if(raw.entries.begin(), raw.entries.end(),
                                [](const RawZipEntry& e) { return e.name == "work/a.txt"; });
    ASSERT_NE(a, raw.entries.end());
    EXPECT_EQ(a->externalAttributes >> 16, 0100644U);
}

TEST_F(ZipFolder, ContentsReadBackAndFoldersGetNoEntries) {
    zip(source_, true);
    std::map<QString, QByteArray> expected;
    for (const auto& [name, data] : files_) {
        expected[QStringLiteral("work/") + name] = data;
    }
    EXPECT_EQ(readBack(archive_), expected);
}

TEST_F(ZipFolder, ListsInTheFileSystemOrderDepthFirst) {
    const RawZip raw = zip(source_, true);
    // Run from the temporary root, find prints paths starting with "work/" in the order the file
    // system lists them, depth first, which the archive must match.
    const ToolResult find = runTool(
        QStringLiteral("find"),
        {QStringLiteral("work"), QStringLiteral("-type"), QStringLiteral("f")}, tmp_.path());
    if (!find.found) {
        GTEST_SKIP() << "find is not installed";
    }
    ASSERT_EQ(find.exitCode, 0) << find.output.toStdString();
    std::vector<QString> expected;
    for (const QString& line : find.output.split(u'\n', Qt::SkipEmptyParts)) {
        expected.push_back(line);
    }
    EXPECT_EQ(namesOf(raw), expected);
}

TEST_F(ZipFolder, TrailingSeparatorAndPrefixRules) {
    const std::vector<QString> plain = namesOf(zip(source_, true));
    EXPECT_EQ(namesOf(zip(source_ + u'/', true)), plain);

    // With inFolder false the same entries come in the same order, only without the "work/"
    // prefix.
    const std::vector<QString> bare = namesOf(zip(source_ + u'/', false));
    ASSERT_EQ(bare.size(), plain.size());
    for (std::size_t i = 0; i < bare.size(); ++i) {
        EXPECT_EQ(QStringLiteral("work/") + bare[i], plain[i]);
    }
}

TEST_F(ZipFolder, ReportsEachFileWithPositionAndMax) {
    const QString three = tmp_.filePath(QStringLiteral("three"));
    for (const char* name : {"1", "2", "3"}) {
        writeBytes(three + u'/' + QLatin1String(name), name);
    }
    QObject tag;
    std::vector<std::pair<qint64, qint64>> calls;
    TDYXUtils::ZIPFolder(
        archive_, three, true,
        [&](QuaZip* sender, qint64 position, qint64 max, QObject* object) {
            EXPECT_NE(sender, nullptr);
            EXPECT_EQ(object, &tag);
            calls.emplace_back(position, max);
        },
        &tag);
    // Three files give one call each, positions 0 to 2, all with max 2.
    const std::vector<std::pair<qint64, qint64>> expected{{0, 2}, {1, 2}, {2, 2}};
    EXPECT_EQ(calls, expected);
}

TEST_F(ZipFolder, EmptyFolderGivesAnEmptyArchiveAndNoEvents) {
    const QString empty = tmp_.filePath(QStringLiteral("nothing"));
    QDir().mkpath(empty + QStringLiteral("/inner"));
    int calls = 0;
    TDYXUtils::ZIPFolder(
        archive_, empty, true, [&](QuaZip*, qint64, qint64, QObject*) { ++calls; }, nullptr);
    EXPECT_EQ(calls, 0);
    const RawZip raw = inspectZip(archive_);
    EXPECT_TRUE(raw.valid) << raw.error.toStdString();
    // The folder holds only a subfolder, yet a valid archive with no entries is still written.
    EXPECT_TRUE(raw.entries.empty());
}

TEST_F(ZipFolder, ExistingTargetIsReplacedNotAppended) {
    // If the archive were appended to this junk it would not begin with the local header
    // signature.
    writeBytes(archive_, QByteArray(5000, 'J'));
    const RawZip raw = zip(source_, false);
    EXPECT_EQ(raw.entries.size(), files_.size());
    EXPECT_TRUE(readBytes(archive_).startsWith("PK\x03\x04"));
}

TEST_F(ZipFolder, MissingSourceRaisesAfterDeletingTheOldTarget) {
    writeBytes(archive_, "old");
    EXPECT_THROW(TDYXUtils::ZIPFolder(archive_, tmp_.filePath(QStringLiteral("none")), true,
                                      nullptr, nullptr),
                 platform::EInOutError);
    // The old target is removed before the missing source is found, so the failure leaves no
    // archive at all.
    EXPECT_FALSE(QFileInfo::exists(archive_));
}

TEST_F(ZipFolder, DosTimesAreClampedToTheirRange) {
    const QString dir = tmp_.filePath(QStringLiteral("times"));
    writeBytes(dir + QStringLiteral("/old"), "o");
    writeBytes(dir + QStringLiteral("/future"), "f");
    stamp(dir + QStringLiteral("/old"), QDateTime(QDate(1975, 6, 1), QTime(12, 0)));
    stamp(dir + QStringLiteral("/future"), QDateTime(QDate(2150, 6, 1), QTime(12, 0)));
    const RawZip raw = zip(dir, false);
    ASSERT_EQ(raw.entries.size(), 2U);
    for (const RawZipEntry& e : raw.entries) {
        if (e.name == "old") {
            // A time before the DOS range becomes the lowest value: year offset 0, month 1, day 1,
            // midnight.
            EXPECT_EQ(e.dosDate, (0 << 9) | (1 << 5) | 1);
            EXPECT_EQ(e.dosTime, 0);
        } else {
            // A time past the range becomes the highest: year offset 127, month 12, day 31, and
            // 23:59:58, whose seconds are stored halved as 29.
            EXPECT_EQ(e.dosDate, (127 << 9) | (12 << 5) | 31);
            EXPECT_EQ(e.dosTime, (23 << 11) | (59 << 5) | 29);
        }
    }
}

#ifndef Q_OS_WIN
TEST_F(ZipFolder, FolderLinksAreNotFollowedAndPipesAreSkipped) {
    // A link from inside the tree back to its root; following it would recurse without end.
    ASSERT_TRUE(QFile::link(source_, source_ + QStringLiteral("/sub/loop")));
    // Opening a named pipe for reading would wait for a writer, so it must be skipped.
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
    // Sorted on both sides since only the set matters: the file link is stored, the folder link
    // and the pipe are not.
    EXPECT_EQ(names, expected);
}
#endif

// Sets where whole-file compression gives way to streaming, for one test.
class WholeFileLimit {
  public:
    // The limit holds for this object's lifetime; the destructor restores the default even when a
    // failed assertion ends the test early, and copying is barred so the restore happens once.
    explicit WholeFileLimit(qint64 bytes) { dyxzip::setWholeFileLimit(bytes); }
    ~WholeFileLimit() { dyxzip::setWholeFileLimit(dyxzip::kDefaultWholeFileLimit); }
    WholeFileLimit(const WholeFileLimit&) = delete;
    WholeFileLimit& operator=(const WholeFileLimit&) = delete;
};

TEST_F(ZipFolder, LargeFileIsStreamed) {
    const WholeFileLimit limit(64LL << 20);
    const QString dir = tmp_.filePath(QStringLiteral("large"));
    // 1000 bytes over the 64 MiB limit set above, so this file must take the streaming path.
    QByteArray data(64 * 1024 * 1024 + 1000, Qt::Uninitialized);
    for (qsizetype i = 0; i < data.size(); ++i) {
        data[i] = static_cast<char>((i * 7) % 251);
    }
    writeBytes(dir + QStringLiteral("/big.bin"), data);
    const RawZip raw = zip(dir, true);
    ASSERT_EQ(raw.entries.size(), 1U);
    const RawZipEntry& e = raw.entries.front();
    EXPECT_NE(e.localFlags & 0x0800, 0);
    EXPECT_NE(e.centralFlags & 0x0800, 0);
    EXPECT_EQ(e.centralMethod, 8);
    EXPECT_EQ(e.uncompressedSize, static_cast<std::uint32_t>(data.size()));
    EXPECT_EQ(e.crc, crc32(0, reinterpret_cast<const Bytef*>(data.constData()),
                           static_cast<uInt>(data.size())));
    const auto back = readBack(archive_);
    ASSERT_EQ(back.size(), 1U);
    // EXPECT_TRUE rather than EXPECT_EQ keeps a failure from printing both buffers.
    EXPECT_TRUE(back.begin()->second == data);
}

struct ToolCase {
    const char* label;
    const char* program;
    QStringList args;  // "%ZIP%" stands for the archive
    const char* expectInOutput;
};

void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.label;
}

class ZipFolderTools : public ZipFolder, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(ZipFolderTools, ArchivePassesTheToolsCheck) {
    zip(source_, true);
    QStringList args = GetParam().args;
    args.replaceInStrings(QStringLiteral("%ZIP%"), archive_);
    const ToolResult r = runTool(QLatin1String(GetParam().program), args);
    if (!r.found) {
        GTEST_SKIP() << GetParam().program << " is not installed";
    }
    EXPECT_EQ(r.exitCode, 0) << r.output.toStdString();
    // Each tool must exit with 0 and print its success text or, for python3 and bsdtar, the
    // non-ASCII name read as UTF-8.
    EXPECT_TRUE(r.output.contains(QString::fromUtf8(GetParam().expectInOutput)))
        << r.output.toStdString();
}

// The python3 case checks every CRC, requires the UTF-8 flag on every entry and prints the sorted
// names; the last argument names each test after its label.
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
    [](const auto& info) { return std::string(info.param.label); });
