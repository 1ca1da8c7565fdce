#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "ProtectedFolder.h"
#include "RunFixture.h"
#include "support/QtPrinters.h"
#include "support/RowNames.h"
#include "support/TestFiles.h"

namespace {

using support::PrintTo;

const QString kSep = QDir::separator();

// A check before the run: the source and target edits, a file made in the source folder, and
// what the refusal shows. In the texts "<dir>" is the source folder and "/" the separator.
struct CheckCase {
    const char* label;
    const char16_t* source;
    const char* file;             // made in the source folder first, or nullptr
    bool namesTarget;             // whether the target edit names a file
    const char16_t* message;      // the one message shown
    const char16_t* sourceAfter;  // the source edit afterwards, or nullptr when not looked at
    bool leavesNothing;           // whether the temporary folder must be left empty
};

constexpr const char16_t* kNoFolder = u"Podana ścieżka nie istnieje!";
constexpr const char16_t* kNoCompanyTable =
    u"To nie poprawna ścieżka! Nie odnaleziono pliku <dir>/FIRMY.DB! Wskaż poprawny folder!";
constexpr const char16_t* kNoTarget = u"Nie podano pliku docelowego!";

constexpr CheckCase kChecks[] = {
    {"MissingSourceFolder", u"<dir>/missing", nullptr, true, kNoFolder, u"<dir>/missing/", true},
    {"EmptySourceFolder", u"", nullptr, true, kNoFolder, u"", false},
    {"TrimmedSourceGainsASeparator", u" \t<dir> ", nullptr, true, kNoCompanyTable, u"<dir>/",
     false},
    {"BlanksBeforeASourceEndingInASeparatorAreKept", u"  <dir>/", "FIRMY.DB", true, kNoFolder,
     u"  <dir>/", false},
    {"SourceWithoutCompanyTableNamesTheMissingFile", u"<dir>", "FIRMY.DBF", true, kNoCompanyTable,
     u"<dir>/", false},
    {"CompanyTableIsFoundInAnyLetterCase", u"<dir>/", "firmy.Db", false, kNoTarget, nullptr, false},
    {"EmptyTargetIsRejected", u"<dir>/", "FIRMY.DB", false, kNoTarget, nullptr, true},
};

// Checks that fail leave the window as it was: one message and nothing else.
class RunChecksTest : public RunFixture, public ::testing::WithParamInterface<CheckCase> {
  protected:
    QString expand(const char16_t* text) const {
        return QString::fromUtf16(text)
            .replace(u'/', kSep)
            .replace(QStringLiteral("<dir>"), source_.path());
    }
};

TEST_P(RunChecksTest, RefusesWithOneMessage) {
    const CheckCase& c = GetParam();
    view_.source = expand(c.source);
    if (c.namesTarget) {
        view_.target = target();
    }
    if (c.file != nullptr) {
        support::writeFile(root_ + QString::fromLatin1(c.file));
    }

    converter_->startPressed();
    EXPECT_EQ(view_.log, QStringList{QStringLiteral("message:") + expand(c.message)});
    EXPECT_EQ(view_.tag(), app::RunState::Idle);
    EXPECT_EQ(view_.processed, 0);
    EXPECT_EQ(view_.statuses, QStringList{});
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Rejected);
    EXPECT_FALSE(QFile::exists(view_.target));
    if (c.sourceAfter != nullptr) {
        EXPECT_EQ(view_.source, expand(c.sourceAfter));
    }
    if (c.leavesNothing) {
        EXPECT_EQ(leftovers(), QStringList{});
    }
}

INSTANTIATE_TEST_SUITE_P(Checks, RunChecksTest, ::testing::ValuesIn(kChecks), support::rowName);

using WorkingFolderTest = RunFixture;

#ifdef Q_OS_LINUX
TEST_F(WorkingFolderTest, ThatCannotBeDeletedStopsBeforeTheRun) {
    view_.source = root_;
    view_.target = target();
    support::writeFile(root_ + QStringLiteral("FIRMY.DB"));
    const QString work = converter_->workingFolder();
    ASSERT_TRUE(QDir().mkpath(work));
    support::writeFile(work + kSep + QStringLiteral("stale.dyx"));
    if (!protectFolder(work, true)) {
        GTEST_SKIP() << "cannot protect a folder from deletion here";
    }
    converter_->startPressed();
    protectFolder(work, false);

    EXPECT_EQ(
        view_.log,
        QStringList{QStringLiteral("message:Nie udało się przygotować folderu tymczasowego!")});
    EXPECT_EQ(view_.tag(), app::RunState::Idle);
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Rejected);
    EXPECT_TRUE(QFile::exists(work + kSep + QStringLiteral("stale.dyx")));
}
#endif

TEST_F(WorkingFolderTest, StalePerProcessFolderIsReplaced) {
    view_.source = root_;
    view_.target = target();
    support::writeFile(root_ + QStringLiteral("FIRMY.DB"));
    const QString work = converter_->workingFolder();
    ASSERT_TRUE(QDir().mkpath(work + kSep + QStringLiteral("old")));
    support::writeFile(work + kSep + QStringLiteral("old") + kSep + QStringLiteral("X.dyx"));

    converter_->startPressed();
    // FIRMY.DB here is an empty file: not a table, skipped; the package then holds no entry.
    EXPECT_EQ(view_.messages, QStringList{QStringLiteral("Konwersja zakończona!")});
    EXPECT_EQ(view_.statuses, (QStringList{QStringLiteral("---"), QStringLiteral("FIRMY")}));
    EXPECT_EQ(view_.p1Max, 1);
    EXPECT_EQ(leftovers(), QStringList{});
}

}  // namespace
