/*
 * Tests TDYXUtils::UnzipFile on archives from three sources: ZIPFolder output for a round trip,
 * the external zip tool, and byte-exact archives from writeCraftedZip that control name encoding,
 * separators and damage. Each test works in its own temporary directory from the UnzipFile
 * fixture, and filesUnder turns an extracted tree into a map from relative path to bytes, so whole
 * results compare in one assertion. Failures must arrive as platform::EInOutError, and the refusal
 * and corruption tests also check that nothing is written outside the target or before the
 * rejection.
 */
#include <gtest/gtest.h>

#include <QDateTime>
#include <QDirIterator>
#include <QTemporaryDir>
#include <map>

#include "TestFiles.h"
#include "Tools.h"
#include "platform/Exception.h"
#include "support/RawZip.h"
#include "utils/DYXUtils.h"

namespace {

// Keys are relative to dir and use '/' as Qt reports them, so they match the expected maps; hidden
// files count, folders do not, so an empty folder adds no key.
std::map<QString, QByteArray> filesUnder(const QString& dir) {
    std::map<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(dir).relativeFilePath(path)] = readBytes(path);
    }
    return files;
}

class UnzipFile : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
    QString path(const QString& name) const { return tmp_.filePath(name); }

    // Deleted with its contents when the test ends, so each test starts from an empty folder.
    QTemporaryDir tmp_;
};

}  // namespace

TEST_F(UnzipFile, RestoresWhatZipFolderPacked) {
    const std::map<QString, QByteArray> files{
        {QStringLiteral("work/a.txt"), QByteArray("alpha")},
        {QStringLiteral("work/sub/deeper/ż.bin"), QByteArray(3000, 'x')},
        {QStringLiteral("work/.hidden"), QByteArray()}};
    // Every source file gets this time; the check on a.txt shows it survives the DOS time fields,
    // whose seconds step by two, which is why the stamp uses an even second.
    const QDateTime stamp(QDate(2019, 12, 31), QTime(23, 58, 10));
    for (const auto& [name, data] : files) {
        writeBytes(path(QStringLiteral("src/") + name), data);
        QFile f(path(QStringLiteral("src/") + name));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    const QString archive = path(QStringLiteral("pack.zip"));
    // inFolder true keeps the folder name, so entries start with "work/" and the extracted tree
    // matches the keys of files.
    TDYXUtils::ZIPFolder(archive, path(QStringLiteral("src/work")), true, nullptr, nullptr);

    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    EXPECT_EQ(filesUnder(out), files);
    EXPECT_EQ(QFileInfo(out + QStringLiteral("/work/a.txt")).lastModified(), stamp);
}

TEST_F(UnzipFile, ReplacesExistingFilesAndCreatesFolderEntries) {
    const QString src = path(QStringLiteral("src"));
    writeBytes(src + QStringLiteral("/top.txt"), "new");
    writeBytes(src + QStringLiteral("/dir/inner.txt"), "inner");
    QDir().mkpath(src + QStringLiteral("/emptydir"));
    const QString archive = path(QStringLiteral("infozip.zip"));
    // Run from inside src so stored names are relative; the tool also stores a folder entry for
    // emptydir, which UnzipFile must turn into a directory.
    const ToolResult zip =
        runTool(QStringLiteral("zip"),
                {QStringLiteral("-r"), QStringLiteral("-q"), archive, QStringLiteral(".")}, src);
    if (!zip.found) {
        GTEST_SKIP() << "zip is not installed";
    }
    ASSERT_EQ(zip.exitCode, 0) << zip.output.toStdString();

    const QString out = path(QStringLiteral("out"));
    // The old file is longer than the new one, so an overwrite in place that left its tail would
    // fail the check.
    writeBytes(out + QStringLiteral("/top.txt"), "an older and longer text");
    TDYXUtils::UnzipFile(archive, out);
    EXPECT_EQ(readBytes(out + QStringLiteral("/top.txt")), QByteArray("new"));
    EXPECT_EQ(readBytes(out + QStringLiteral("/dir/inner.txt")), QByteArray("inner"));
    EXPECT_TRUE(QFileInfo(out + QStringLiteral("/emptydir")).isDir());
}

TEST_F(UnzipFile, NamesAreUtf8WhenFlaggedElseCodePage437) {
    const QString archive = path(QStringLiteral("names.zip"));
    // The first name is raw bytes without the UTF-8 flag and must be read as code page 437; the
    // second carries the flag and is read as UTF-8, as the expected map shows.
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
    // A backslash in a stored name splits folders just as '/' does, so the entry lands at
    // a/b/c.txt.
    writeCraftedZip(archive, {{QByteArray("a\\b\\c.txt"), QByteArray("c"), false}});
    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    EXPECT_EQ(readBytes(out + QStringLiteral("/a/b/c.txt")), QByteArray("c"));
}

class UnzipRefuses : public UnzipFile, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnzipRefuses, EscapingNamesBeforeWritingAnything) {
    const QString archive = path(QStringLiteral("evil.zip"));
    // harmless.txt comes first, so an empty out proves every name is checked before any entry is
    // written.
    writeCraftedZip(archive, {{QByteArray("harmless.txt"), QByteArray("ok"), false},
                              {QByteArray(GetParam()), QByteArray("evil"), false}});
    // out sits one level below deep, so one ".." step would land in deep and two would land in the
    // temporary root; both places are checked below.
    const QString out = path(QStringLiteral("deep/out"));
    QDir().mkpath(out);
    try {
        TDYXUtils::UnzipFile(archive, out);
        FAIL() << "no exception";
    } catch (const platform::EInOutError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Refused"))) << e.what();
    }
    EXPECT_TRUE(QDir(out).isEmpty());
    EXPECT_EQ(filesUnder(path(QStringLiteral("deep"))).size(), 0U);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("evil.txt"))));
}

// Parent steps with either separator, absolute paths in both styles, drive letters with and
// without a slash, and bare ".." names.
INSTANTIATE_TEST_SUITE_P(Names, UnzipRefuses,
                         ::testing::Values("../evil.txt", "a/../../evil.txt", "..\\evil.txt",
                                           "a\\..\\..\\evil.txt", "/tmp/evil.txt", "\\evil.txt",
                                           "C:/evil.txt", "c:evil.txt", "..", "a/.."));

TEST_F(UnzipFile, DamagedArchivesRaise) {
    EXPECT_THROW(TDYXUtils::UnzipFile(path(QStringLiteral("none.zip")), path("out")),
                 platform::EInOutError);

    writeBytes(path(QStringLiteral("text.zip")), "this is not an archive");
    EXPECT_THROW(TDYXUtils::UnzipFile(path(QStringLiteral("text.zip")), path("out")),
                 platform::EInOutError);

    // Flip bytes inside the compressed data: inflate or the CRC check must catch it.
    const QString archive = path(QStringLiteral("flipped.zip"));
    writeCraftedZip(archive, {{QByteArray("data.bin"), QByteArray(20000, 'q') + "tail", false}});
    QByteArray bytes = readBytes(archive);
    for (qsizetype i = 45; i < 60; ++i) {
        bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
    }
    writeBytes(archive, bytes);
    EXPECT_THROW(TDYXUtils::UnzipFile(archive, path("out")), platform::EInOutError);
    // A damaged entry must not leave a partial data.bin behind.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("out/data.bin"))));

    // Cut in half: the central directory is gone.
    writeBytes(archive, bytes.left(bytes.size() / 2));
    EXPECT_THROW(TDYXUtils::UnzipFile(archive, path("out")), platform::EInOutError);
}

namespace {

// A plain file, a UTF-8 flagged file in a subfolder and an explicit folder entry, so cuts and
// flips reach each kind of header.
QByteArray smallArchive(const QString& path) {
    writeCraftedZip(path, {{QByteArray("a.txt"), QByteArray("alpha alpha alpha"), false},
                           {QByteArray("d/b.txt"), QByteArray(300, 'b'), true},
                           {QByteArray("d/"), QByteArray(), false}});
    return readBytes(path);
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

TEST_F(UnzipFile, TruncatedArchivesRaiseOrExtractEverything) {
    const QString archive = path(QStringLiteral("cut.zip"));
    // The uncut extraction is the reference that every passing cut must reproduce.
    const QByteArray full = smallArchive(archive);
    const QString out = path(QStringLiteral("out"));
    TDYXUtils::UnzipFile(archive, out);
    const std::map<QString, QByteArray> complete = filesUnder(out);
    // Size of the end-of-central-directory record when the archive has no comment.
    constexpr qsizetype kEndRecord = 22;
    // Every prefix from the empty file up to one byte short of the whole.
    for (qsizetype n = 0; n < full.size(); ++n) {
        // Cleared each round so files from an earlier pass cannot make a later one look complete.
        QDir(out).removeRecursively();
        writeBytes(archive, full.left(n));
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
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray bad = good;
        // One byte per round, each flip applied to a fresh copy of the good archive.
        bad[i] = static_cast<char>(bad[i] ^ 0x2F);
        writeBytes(archive, bad);
        try {
            TDYXUtils::UnzipFile(archive, out);
        } catch (const platform::EInOutError&) {
            // A clear error is an acceptable outcome; a crash or a stray file is not.
        }
        // Only the archive and out may exist at the top level; out is never cleared between
        // rounds, so only what lands beside it is checked, and ASSERT stops at the first byte that
        // writes a stray entry.
        ASSERT_EQ(strayEntries(tmp_.path(), {QStringLiteral("flip.zip"), QStringLiteral("out")}),
                  QStringList())
            << "byte " << i;
    }
}
