#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "QtPrinters.h"
#include "RunFixture.h"

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#endif

namespace {

const QString kSep = QDir::separator();

bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// Checks that fail leave the window as it was: one message and nothing else.
class RunChecksTest : public RunFixture {
  protected:
    void expectRejected(const QString& message) {
        converter_->startPressed();
        EXPECT_EQ(view_.log, QStringList{QStringLiteral("message:") + message});
        EXPECT_EQ(view_.tag(), 0);
        EXPECT_EQ(view_.processed, 0);
        EXPECT_EQ(view_.statuses, QStringList{});
        EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Rejected);
        EXPECT_FALSE(QFile::exists(view_.target));
    }
};

TEST_F(RunChecksTest, MissingSourceFolder) {
    view_.source = root_ + QStringLiteral("missing");
    view_.target = target();
    expectRejected(QStringLiteral("Podana ścieżka nie istnieje!"));
    EXPECT_EQ(view_.source, root_ + QStringLiteral("missing") + kSep);
    EXPECT_EQ(leftovers(), QStringList{});
}

TEST_F(RunChecksTest, EmptySourceFolder) {
    view_.target = target();
    expectRejected(QStringLiteral("Podana ścieżka nie istnieje!"));
    EXPECT_EQ(view_.source, QString());
}

TEST_F(RunChecksTest, TrimmedSourceGainsASeparator) {
    view_.source = QStringLiteral(" \t") + source_.path() + QStringLiteral(" ");
    view_.target = target();
    expectRejected(QStringLiteral("To nie poprawna ścieżka! Nie odnaleziono pliku ") + root_ +
                   QStringLiteral("FIRMY.DB! Wskaż poprawny folder!"));
    EXPECT_EQ(view_.source, root_);
}

TEST_F(RunChecksTest, BlanksBeforeASourceEndingInASeparatorAreKept) {
    ASSERT_TRUE(touch(root_ + QStringLiteral("FIRMY.DB")));
    view_.source = QStringLiteral("  ") + root_;
    view_.target = target();
    expectRejected(QStringLiteral("Podana ścieżka nie istnieje!"));
    EXPECT_EQ(view_.source, QStringLiteral("  ") + root_);
}

TEST_F(RunChecksTest, SourceWithoutCompanyTableNamesTheMissingFile) {
    view_.source = source_.path();
    view_.target = target();
    ASSERT_TRUE(touch(root_ + QStringLiteral("FIRMY.DBF")));
    expectRejected(QStringLiteral("To nie poprawna ścieżka! Nie odnaleziono pliku ") + root_ +
                   QStringLiteral("FIRMY.DB! Wskaż poprawny folder!"));
    EXPECT_EQ(view_.source, root_);
}

TEST_F(RunChecksTest, CompanyTableIsFoundInAnyLetterCase) {
    view_.source = root_;
    ASSERT_TRUE(touch(root_ + QStringLiteral("firmy.Db")));
    expectRejected(QStringLiteral("Nie podano pliku docelowego!"));
}

TEST_F(RunChecksTest, EmptyTargetIsRejected) {
    view_.source = root_;
    ASSERT_TRUE(touch(root_ + QStringLiteral("FIRMY.DB")));
    expectRejected(QStringLiteral("Nie podano pliku docelowego!"));
    EXPECT_EQ(leftovers(), QStringList{});
}

#ifdef Q_OS_LINUX
// Makes the folder refuse the removal of its entries, also for root; false when this file
// system or this process cannot.
bool protectFolder(const QString& path, bool on) {
    if (geteuid() != 0) {
        return QFile::setPermissions(path,
                                     on ? (QFile::ReadOwner | QFile::ExeOwner)
                                        : (QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) {
        return false;
    }
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return ok;
}

TEST_F(RunChecksTest, WorkingFolderThatCannotBeDeletedStopsBeforeTheRun) {
    view_.source = root_;
    view_.target = target();
    ASSERT_TRUE(touch(root_ + QStringLiteral("FIRMY.DB")));
    const QString work = converter_->workingFolder();
    ASSERT_TRUE(QDir().mkpath(work));
    ASSERT_TRUE(touch(work + kSep + QStringLiteral("stale.dyx")));
    if (!protectFolder(work, true)) {
        GTEST_SKIP() << "cannot protect a folder from deletion here";
    }
    converter_->startPressed();
    protectFolder(work, false);

    EXPECT_EQ(
        view_.log,
        QStringList{QStringLiteral("message:Nie udało się przygotować folderu tymczasowego!")});
    EXPECT_EQ(view_.tag(), 0);
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Rejected);
    EXPECT_TRUE(QFile::exists(work + kSep + QStringLiteral("stale.dyx")));
}
#endif

TEST_F(RunChecksTest, StalePerProcessFolderIsReplaced) {
    view_.source = root_;
    view_.target = target();
    ASSERT_TRUE(touch(root_ + QStringLiteral("FIRMY.DB")));
    const QString work = converter_->workingFolder();
    ASSERT_TRUE(QDir().mkpath(work + kSep + QStringLiteral("old")));
    ASSERT_TRUE(touch(work + kSep + QStringLiteral("old") + kSep + QStringLiteral("X.dyx")));

    converter_->startPressed();
    // FIRMY.DB here is an empty file: not a table, skipped; the package then holds no entry.
    EXPECT_EQ(view_.messages, QStringList{QStringLiteral("Konwersja zakończona!")});
    EXPECT_EQ(view_.statuses, (QStringList{QStringLiteral("---"), QStringLiteral("FIRMY")}));
    EXPECT_EQ(view_.p1Max, 1);
    EXPECT_EQ(leftovers(), QStringList{});
}

}  // namespace
