/*
 * GoogleTest cases that run the file and folder helpers of TDYXUtils, utils::files and platform
 * against a real temporary folder. Each test gets its own QTemporaryDir through the Files fixture.
 * path() only builds a name inside that folder, while file() also writes the given bytes there.
 * TearDown grants owner rights back to every entry before the folder is removed, so tests may
 * leave read-only files behind. Symbolic-link cases are built only off Windows.
 */
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QTemporaryDir>

#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"
#include "utils/DYXUtils.h"
#include "utils/Files.h"

namespace {

// Only read bits are set, so every write bit is cleared; the tests use this to make a file or
// folder that cannot be changed.
constexpr QFileDevice::Permissions kReadOnly =
    QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

class Files : public ::testing::Test {
  protected:
    // A failed assertion here stops the test before it can touch paths in a folder that was never
    // created.
    void SetUp() override { ASSERT_TRUE(tmp_.isValid()); }
    // Runs before tmp_ is destroyed, so the permissions are back in place when QTemporaryDir
    // deletes its tree. The walk includes hidden entries and every subfolder.
    void TearDown() override {
        // Read-only leftovers must not stop the temporary folder's removal.
        QDirIterator it(tmp_.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            // The execute bit lets a folder be entered again, and the write bit lets its entries
            // be removed.
            QFile::setPermissions(it.next(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                 QFileDevice::ExeOwner);
        }
    }
    // Builds the name only; nothing is created on disk.
    QString path(const QString& name) const { return tmp_.filePath(name); }
    // Writes the file first, then returns the same path that path() gives, so the caller can use
    // it directly.
    QString file(const QString& name, const QByteArray& data) const {
        support::writeFile(path(name), data);
        return path(name);
    }

    QTemporaryDir tmp_;
};

}  // namespace

// A missing path, an empty file and a folder all report 0, so a size of 0 does not prove that a
// file exists.
TEST_F(Files, FileSize) {
    EXPECT_EQ(TDYXUtils::FileSize(path(QStringLiteral("missing"))), 0);
    EXPECT_EQ(TDYXUtils::FileSize(file(QStringLiteral("empty"), QByteArray())), 0);
    EXPECT_EQ(TDYXUtils::FileSize(file(QStringLiteral("five"), "12345")), 5);
    EXPECT_EQ(TDYXUtils::FileSize(tmp_.path()), 0);

    // The writer stays open; after flush the size must already show the 3 bytes written.
    QFile writer(path(QStringLiteral("growing")));
    ASSERT_TRUE(writer.open(QIODevice::WriteOnly));
    ASSERT_EQ(writer.write("abc"), 3);
    ASSERT_TRUE(writer.flush());
    EXPECT_EQ(TDYXUtils::FileSize(path(QStringLiteral("growing"))), 3);
}

// FileExists is true only for files and DirectoryExists only for folders; an empty path gives
// false for both.
TEST_F(Files, ExistenceTestsTellFilesFromFoldersAndFollowLinks) {
    const QString f = file(QStringLiteral("f"), "x");
    EXPECT_TRUE(TDYXUtils::FileExists(f));
    EXPECT_FALSE(TDYXUtils::DirectoryExists(f));
    EXPECT_TRUE(TDYXUtils::DirectoryExists(tmp_.path()));
    EXPECT_FALSE(TDYXUtils::FileExists(tmp_.path()));
    EXPECT_FALSE(TDYXUtils::FileExists(QString()));
    EXPECT_FALSE(TDYXUtils::DirectoryExists(QString()));
#ifndef Q_OS_WIN
    ASSERT_TRUE(QFile::link(f, path(QStringLiteral("to-file"))));
    ASSERT_TRUE(QFile::link(tmp_.path(), path(QStringLiteral("to-dir"))));
    // The link points at "gone", which is never created, so the link itself exists but its target
    // does not.
    ASSERT_TRUE(QFile::link(path(QStringLiteral("gone")), path(QStringLiteral("dangling"))));
    EXPECT_TRUE(TDYXUtils::FileExists(path(QStringLiteral("to-file"))));
    EXPECT_TRUE(TDYXUtils::DirectoryExists(path(QStringLiteral("to-dir"))));
    // False because the existence test follows the link to a missing target.
    EXPECT_FALSE(TDYXUtils::FileExists(path(QStringLiteral("dangling"))));
#endif
}

TEST_F(Files, FileCopyNeverOverwrites) {
    const QString src = file(QStringLiteral("src"), "source");
    EXPECT_TRUE(TDYXUtils::FileCopy(src, path(QStringLiteral("copy"))));
    EXPECT_EQ(support::readFile(path(QStringLiteral("copy"))), QByteArray("source"));
    EXPECT_EQ(support::readFile(src), QByteArray("source"));

    const QString dst = file(QStringLiteral("dst"), "keep");
    // An existing destination makes the copy fail, and its old contents stay.
    EXPECT_FALSE(TDYXUtils::FileCopy(src, dst));
    EXPECT_EQ(support::readFile(dst), QByteArray("keep"));

    // A missing parent folder, a missing source and a folder as the source each make the copy
    // fail.
    EXPECT_FALSE(TDYXUtils::FileCopy(src, path(QStringLiteral("no/such/folder/x"))));
    EXPECT_FALSE(TDYXUtils::FileCopy(path(QStringLiteral("missing")), path(QStringLiteral("y"))));
    EXPECT_FALSE(TDYXUtils::FileCopy(tmp_.path(), path(QStringLiteral("z"))));
    // A failed copy leaves no partial file at the destination.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("y"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("z"))));
}

TEST_F(Files, FileRenameNeverOverwrites) {
    const QString src = file(QStringLiteral("src"), "source");
    const QString dst = file(QStringLiteral("dst"), "keep");
    EXPECT_FALSE(TDYXUtils::FileRename(src, dst));
    EXPECT_EQ(support::readFile(src), QByteArray("source"));
    EXPECT_EQ(support::readFile(dst), QByteArray("keep"));

    // A missing destination folder fails the rename and leaves the source where it was.
    EXPECT_FALSE(TDYXUtils::FileRename(src, path(QStringLiteral("no/folder/x"))));
    EXPECT_TRUE(TDYXUtils::FileExists(src));

    EXPECT_TRUE(TDYXUtils::FileRename(src, path(QStringLiteral("moved"))));
    EXPECT_FALSE(TDYXUtils::FileExists(src));
    EXPECT_EQ(support::readFile(path(QStringLiteral("moved"))), QByteArray("source"));

    // The source was already moved to "moved", so a second rename from it fails.
    EXPECT_FALSE(TDYXUtils::FileRename(src, path(QStringLiteral("again"))));
}

TEST_F(Files, FileDelete) {
    // A missing file counts as deleted.
    EXPECT_TRUE(TDYXUtils::FileDelete(path(QStringLiteral("missing"))));

    const QString f = file(QStringLiteral("f"), "x");
    EXPECT_TRUE(TDYXUtils::FileDelete(f));
    EXPECT_FALSE(QFileInfo::exists(f));

    const QString ro = file(QStringLiteral("ro"), "x");
    ASSERT_TRUE(QFile::setPermissions(ro, kReadOnly));
    // The helper reports failure on a read-only file and leaves it in place.
    EXPECT_FALSE(TDYXUtils::FileDelete(ro));
    EXPECT_TRUE(QFileInfo::exists(ro));
}

TEST_F(Files, CreateDirectoryMakesEveryMissingLevel) {
    const QString deep = path(QStringLiteral("one/two"));
    // A trailing separator is accepted, and both "one" and "two" are made.
    TDYXUtils::CreateDirectory(deep + QDir::separator());
    EXPECT_TRUE(QFileInfo(deep).isDir());
    support::writeFile(deep + QStringLiteral("/inside"), "x");
    // Calling it again on an existing folder keeps what is inside.
    TDYXUtils::CreateDirectory(deep);
    EXPECT_EQ(support::readFile(deep + QStringLiteral("/inside")), QByteArray("x"));

    // An empty path and the root folder both raise EInOutError instead of returning quietly.
    EXPECT_THROW(TDYXUtils::CreateDirectory(QString()), platform::EInOutError);
    EXPECT_THROW(TDYXUtils::CreateDirectory(QStringLiteral("/")), platform::EInOutError);
}

TEST_F(Files, DeleteDirectory) {
    const QString full = path(QStringLiteral("full"));
    support::writeFile(full + QStringLiteral("/a"), "a");
    // Without the recursive flag, a folder that still holds files is left as it is.
    TDYXUtils::DeleteDirectory(full, false);
    EXPECT_TRUE(QFileInfo::exists(full + QStringLiteral("/a")));

    const QString empty = path(QStringLiteral("empty"));
    QDir().mkpath(empty);
    // An empty folder named with a trailing '/' is removed even without the recursive flag.
    TDYXUtils::DeleteDirectory(empty + u'/', false);
    EXPECT_FALSE(QFileInfo::exists(empty));

    support::writeFile(full + QStringLiteral("/sub/ro"), "r");
    QFile::setPermissions(full + QStringLiteral("/sub/ro"), kReadOnly);
    // With only read and owner execute, the sub folder can be entered but not written, so the
    // recursive delete must still get past it.
    QFile::setPermissions(full + QStringLiteral("/sub"), kReadOnly | QFileDevice::ExeOwner);
    TDYXUtils::DeleteDirectory(full + u'/', true);
    EXPECT_FALSE(QFileInfo::exists(full));

    // A missing folder is not an error in either mode.
    EXPECT_NO_THROW(TDYXUtils::DeleteDirectory(path(QStringLiteral("missing")), true));
    EXPECT_NO_THROW(TDYXUtils::DeleteDirectory(path(QStringLiteral("missing")), false));
}

#ifndef Q_OS_WIN
TEST_F(Files, DeleteDirectoryOfALinkKeepsTheLinkedTree) {
    support::writeFile(path(QStringLiteral("real/keep")), "k");
    ASSERT_TRUE(QFile::link(path(QStringLiteral("real")), path(QStringLiteral("link"))));
    // The recursive delete is given the link, not the real folder.
    TDYXUtils::DeleteDirectory(path(QStringLiteral("link")), true);
    // isSymLink looks at the entry itself, so false means the link was removed.
    EXPECT_FALSE(QFileInfo(path(QStringLiteral("link"))).isSymLink());
    // The file under the link's target must survive.
    EXPECT_EQ(support::readFile(path(QStringLiteral("real/keep"))), QByteArray("k"));
}
#endif

// The copy merges into dst: files of the same name are overwritten, others in dst stay, and hidden
// files and empty subfolders are copied. The missing parent "x" is created.
TEST_F(Files, CopyDirectoryCopiesTheTreeAndOverwrites) {
    const QString src = path(QStringLiteral("src"));
    support::writeFile(src + QStringLiteral("/a"), "a");
    support::writeFile(src + QStringLiteral("/sub/b"), "b");
    support::writeFile(src + QStringLiteral("/.hidden"), "h");
    QDir().mkpath(src + QStringLiteral("/sub/empty"));
    const QString dst = path(QStringLiteral("x/dst"));
    support::writeFile(dst + QStringLiteral("/a"), "old");
    support::writeFile(dst + QStringLiteral("/other"), "stays");

    TDYXUtils::CopyDirectory(src + u'/', dst);
    EXPECT_EQ(support::readFile(dst + QStringLiteral("/a")), QByteArray("a"));
    EXPECT_EQ(support::readFile(dst + QStringLiteral("/sub/b")), QByteArray("b"));
    EXPECT_EQ(support::readFile(dst + QStringLiteral("/.hidden")), QByteArray("h"));
    EXPECT_EQ(support::readFile(dst + QStringLiteral("/other")), QByteArray("stays"));
    EXPECT_TRUE(QFileInfo(dst + QStringLiteral("/sub/empty")).isDir());
    EXPECT_EQ(support::readFile(src + QStringLiteral("/a")), QByteArray("a"));

    // A missing source is a no-op.
    EXPECT_NO_THROW(TDYXUtils::CopyDirectory(path(QStringLiteral("missing")), dst));
    // Copying a folder onto itself or into its own subtree raises EInOutError.
    EXPECT_THROW(TDYXUtils::CopyDirectory(src, src), platform::EInOutError);
    EXPECT_THROW(TDYXUtils::CopyDirectory(src, src + QStringLiteral("/sub/inside")),
                 platform::EInOutError);
}

TEST_F(Files, MoveDirectory) {
    const QString src = path(QStringLiteral("src"));
    support::writeFile(src + QStringLiteral("/sub/b"), "b");
    const QString dst = path(QStringLiteral("new/parent/dst"));
    // Both missing parents "new" and "parent" are created for the move.
    TDYXUtils::MoveDirectory(src + u'/', dst);
    EXPECT_FALSE(QFileInfo::exists(src));
    EXPECT_EQ(support::readFile(dst + QStringLiteral("/sub/b")), QByteArray("b"));

    // src is already gone, so this is a no-op and nothing appears at the destination.
    EXPECT_NO_THROW(TDYXUtils::MoveDirectory(src, path(QStringLiteral("elsewhere"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("elsewhere"))));

    const QString taken = path(QStringLiteral("taken"));
    QDir().mkpath(taken);
    // An existing destination raises EInOutError, and the source tree stays whole.
    EXPECT_THROW(TDYXUtils::MoveDirectory(dst, taken), platform::EInOutError);
    EXPECT_TRUE(QFileInfo::exists(dst + QStringLiteral("/sub/b")));
    // Moving a folder into its own subtree also raises EInOutError.
    EXPECT_THROW(TDYXUtils::MoveDirectory(dst, dst + QStringLiteral("/sub/in")),
                 platform::EInOutError);
}

TEST_F(Files, TempDirEndsWithASeparatorReadyForAName) {
    // The lambda ends the ScopedTempFolder scope before the checks run, so the redirect is undone
    // even when an expectation fails.
    const QString temp = [&] {
        const support::ScopedTempFolder redirected(tmp_.path());
        return TDYXUtils::GetTempDir();
    }();
    // The result uses native separators and ends with exactly one separator, so a name can be
    // added directly.
    EXPECT_EQ(temp, QDir::toNativeSeparators(tmp_.path()) + QDir::separator());
    // Shows that a plain name joined to the result lands inside the redirected folder.
    TDYXUtils::CreateDirectory(temp + QStringLiteral("dyxconv"));
    EXPECT_TRUE(QFileInfo(tmp_.filePath(QStringLiteral("dyxconv"))).isDir());
}

TEST_F(Files, SystemFoldersAreAbsoluteWithoutTrailingSeparator) {
    for (const QString& dir : {TDYXUtils::GetMyDocumentsDir(), TDYXUtils::GetAppDir()}) {
        EXPECT_TRUE(QDir::isAbsolutePath(dir)) << dir.toStdString();
        EXPECT_FALSE(dir.endsWith(QDir::separator())) << dir.toStdString();
    }
    // The two folders must differ.
    EXPECT_NE(TDYXUtils::GetMyDocumentsDir(), TDYXUtils::GetAppDir());
}

TEST(FolderArgument, LosesOneTrailingSeparatorOnly) {
    // Exactly one trailing '/' or '\' is removed: "a//" becomes "a/", and "/" becomes empty.
    const std::pair<QString, QString> cases[] = {{QStringLiteral("a/"), QStringLiteral("a")},
                                                 {QStringLiteral("a\\"), QStringLiteral("a")},
                                                 {QStringLiteral("a//"), QStringLiteral("a/")},
                                                 {QStringLiteral("a\\\\"), QStringLiteral("a\\")},
                                                 {QStringLiteral("a"), QStringLiteral("a")},
                                                 {QString(), QString()},
                                                 {QStringLiteral("/"), QString()}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(platform::withoutTrailingSeparator(in), out) << in.toStdString();
    }
}

TEST(PathDrive, IsAnAsciiLetterAndAColon) {
    // Only the first two characters count: an ASCII letter then a colon, in either case. So
    // "z:evil.txt" is a drive, while "/C:", "1:" and the non-ASCII "Ż:" are not.
    const std::pair<QString, bool> cases[] = {{QStringLiteral("C:"), true},
                                              {QStringLiteral("c:\\x"), true},
                                              {QStringLiteral("z:evil.txt"), true},
                                              {QStringLiteral("C"), false},
                                              {QStringLiteral("/C:"), false},
                                              {QStringLiteral("1:"), false},
                                              {QStringLiteral("Ż:"), false},
                                              {QStringLiteral(":a"), false},
                                              {QString(), false}};
    for (const auto& [path, drive] : cases) {
        EXPECT_EQ(utils::files::startsWithDrive(path), drive) << path.toStdString();
    }
}

TEST_F(Files, MakeFolderCreatesParentsAndNamesTheFolderItCannotCreate) {
    // Every missing level x, y and z is created in one call.
    utils::files::makeFolder(path(QStringLiteral("x/y/z")));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("x/y/z"))).isDir());
    // A second call on the existing folder must not throw.
    utils::files::makeFolder(path(QStringLiteral("x/y/z")));

    // The path sits under a plain file, so no folder can be made there.
    const QString underFile = file(QStringLiteral("plain"), "x") + QStringLiteral("/inner");
    try {
        utils::files::makeFolder(underFile);
        // Reached only if makeFolder returned without throwing.
        FAIL() << "no exception";
    } catch (const platform::EInOutError& e) {
        // The error message must contain the full path that could not be created.
        EXPECT_TRUE(e.message().contains(underFile)) << e.what();
    }
}
