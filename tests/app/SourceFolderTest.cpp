/*
 * Tests the helpers behind the source-folder checks and the window texts, each by calling the free
 * function directly with literal inputs or a fresh QTemporaryDir. Parameterised cases carry their
 * own PrintTo, so gtest names a failing case by its input.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/ApplicationTitle.h"
#include "app/Converter.h"
#include "app/SourceFolder.h"
#include "support/QtPrinters.h"
#include "support/TestFiles.h"

namespace {

struct PatternCase {
    const char* name;
    bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* os) {
    *os << c.name;
}

class TablePatternTest : public ::testing::TestWithParam<PatternCase> {};

TEST_P(TablePatternTest, MatchesStarDotDbIgnoringAsciiCase) {
    EXPECT_EQ(app::matchesTablePattern(QString::fromUtf8(GetParam().name)), GetParam().matches);
}

INSTANTIATE_TEST_SUITE_P(Names, TablePatternTest,
                         ::testing::Values(PatternCase{"FIRMY.DB", true},
                                           PatternCase{"firmy.db", true},
                                           PatternCase{"Mixed.dB", true}, PatternCase{".db", true},
                                           PatternCase{"a.db.bak", false},
                                           PatternCase{"a.dbf", false}, PatternCase{"adb", false},
                                           PatternCase{"a.mb", false}, PatternCase{"db", false},
                                           PatternCase{"x.ḍb", false}));

// With or without a trailing separator on the first part, the result holds exactly one separator
// between the parts.
TEST(SourceFolderTest, JoinInsertsASeparatorOnlyWhenMissing) {
    const QString sep = QDir::separator();
    EXPECT_EQ(app::joinPath(QStringLiteral("a") + sep, QStringLiteral("b")),
              QStringLiteral("a") + sep + QStringLiteral("b"));
    EXPECT_EQ(app::joinPath(QStringLiteral("a"), QStringLiteral("b")),
              QStringLiteral("a") + sep + QStringLiteral("b"));
}

// A folder named sub.db would match the table pattern, so it shows that listFiles drops folders
// and listFolders drops files.
TEST(SourceFolderTest, ListingSeparatesFilesFromFolders) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir root(dir.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("sub.db")));
    support::writeFile(root.filePath(QStringLiteral("t.db")));
    EXPECT_EQ(app::listFiles(dir.path()), QStringList{QStringLiteral("t.db")});
    EXPECT_EQ(app::listFolders(dir.path()), QStringList{QStringLiteral("sub.db")});
}

// The folder is passed with a trailing separator, and a folder named FIRMY.DB does not count.
// Removing that folder before writing Firmy.db keeps the two cases apart.
TEST(SourceFolderTest, CompanyTableFoundInAnyLetterCaseButNotAsFolder) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + QDir::separator();
    EXPECT_FALSE(app::companyTableExists(folder));
    ASSERT_TRUE(QDir(folder).mkdir(QStringLiteral("FIRMY.DB")));
    EXPECT_FALSE(app::companyTableExists(folder));
    ASSERT_TRUE(QDir(folder).rmdir(QStringLiteral("FIRMY.DB")));
    support::writeFile(folder + QStringLiteral("Firmy.db"));
    EXPECT_TRUE(app::companyTableExists(folder));
}

struct ErrorBoxCase {
    const char16_t* message;
    const char16_t* shown;
};

void PrintTo(const ErrorBoxCase& c, std::ostream* os) {
    *os << QString::fromUtf16(c.message).toStdString();
}

class ErrorBoxTextTest : public ::testing::TestWithParam<ErrorBoxCase> {};

// The period is added only when the code of the last character is above 46, the code of a period.
// So u at 117, / at 47 and 0 at 48 get one, while . at 46, - at 45 and ! at 33 do not, and empty
// text stays empty.
TEST_P(ErrorBoxTextTest, AppendsAPeriodAfterCodesAbove46) {
    EXPECT_EQ(app::errorBoxText(QString::fromUtf16(GetParam().message)),
              QString::fromUtf16(GetParam().shown));
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxTextTest,
    ::testing::Values(ErrorBoxCase{u"Błąd zapisu", u"Błąd zapisu."},
                      ErrorBoxCase{u"Koniec.", u"Koniec."}, ErrorBoxCase{u"dash-", u"dash-"},
                      ErrorBoxCase{u"slash/", u"slash/."}, ErrorBoxCase{u"digit 0", u"digit 0."},
                      ErrorBoxCase{u"bang!", u"bang!"}, ErrorBoxCase{u"", u""}));

// DYXCONV.EXE becomes Dyxconv: the first letter keeps its case, and the rest up to the first dot
// is lowered.
TEST(ApplicationTitleTest, FileNameUpToFirstDotWithTheTailInLowerCase) {
    EXPECT_EQ(app::applicationTitle(QStringLiteral("/opt/x/dyxconv")), QStringLiteral("dyxconv"));
    EXPECT_EQ(app::applicationTitle(QStringLiteral("/opt/x/DYXCONV.EXE")),
              QStringLiteral("Dyxconv"));
    EXPECT_EQ(app::applicationTitle(QStringLiteral("/opt/x/dyx.conv.exe")), QStringLiteral("dyx"));
}

}  // namespace
