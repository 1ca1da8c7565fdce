/*
 * Checks that each open call and each folder-picking call in TDYXUtils and TDYXWinUtils goes
 * through the replaceable hooks in utils::shell. The fixture installs a recording opener and a
 * scripted folder chooser in SetUp, and TearDown puts back whatever setOpener and setFolderChooser
 * handed out. Tables of function pointers let one loop cover both classes with identical
 * expectations. Two tests run only off Windows and clear the hooks to see the host's own
 * behaviour.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "utils/DYXUtils.h"
#include "utils/DYXWinUtils.h"
#include "utils/Shell.h"

namespace {

// Records what reaches the shell instead of starting anything; the host's own come back after.
class Shell : public ::testing::Test {
  protected:
    void SetUp() override {
        // setOpener returns the function it replaces, which may itself be empty.
        oldOpener_ =
            utils::shell::setOpener([this](const QString& target) { opened_.append(target); });
        oldChooser_ = utils::shell::setFolderChooser([this](const QString& title) {
            titles_.append(title);
            return answer_;
        });
    }
    void TearDown() override {
        utils::shell::setOpener(std::move(oldOpener_));
        utils::shell::setFolderChooser(std::move(oldChooser_));
    }

    QStringList opened_;
    QStringList titles_;
    // nullopt plays a cancelled dialog; an empty QString plays a dialog confirmed without a path.
    std::optional<QString> answer_;

  private:
    utils::shell::Opener oldOpener_;
    utils::shell::FolderChooser oldChooser_;
};

struct OpenCall {
    const char* name;
    void (*call)(const QString&);
};

const std::vector<OpenCall> kOpenCalls = {
    {"TDYXWinUtils::Execute", &TDYXWinUtils::Execute},
    {"TDYXWinUtils::OpenURL", &TDYXWinUtils::OpenURL},
    {"TDYXWinUtils::Open", &TDYXWinUtils::Open},
    {"TDYXUtils::Execute", &TDYXUtils::Execute},
    {"TDYXUtils::OpenURL", &TDYXUtils::OpenURL},
    {"TDYXUtils::Open", &TDYXUtils::Open},
};

TEST_F(Shell, EveryOpenHandsTheTextToTheOpenerOnce) {
    // A space, a query and a non-ASCII letter show the text is passed on as given, with no
    // escaping.
    const QString target = QStringLiteral("https://example.org/a b?x=ą");
    for (const OpenCall& c : kOpenCalls) {
        SCOPED_TRACE(c.name);
        opened_.clear();
        c.call(target);
        EXPECT_EQ(opened_, QStringList{target});
    }
}

struct SelectCall {
    const char* name;
    bool (*call)(QObject*, const QString&, QString&);
};

const std::vector<SelectCall> kSelectCalls = {
    {"TDYXWinUtils::SelectDirectory", &TDYXWinUtils::SelectDirectory},
    {"TDYXUtils::SelectDirectory", &TDYXUtils::SelectDirectory},
};

TEST_F(Shell, SelectDirectoryGivesTheChosenFolderOrFalseWithAnEmptyText) {
    struct Answer {
        const char* what;
        std::optional<QString> chosen;
        bool result;
        QString dirAfter;
    };
    // Only a confirmed, non-empty path gives true; cancelling and an empty answer both give false
    // and leave dir empty.
    const std::vector<Answer> answers = {
        {"confirmed", QStringLiteral("/dane/fit"), true, QStringLiteral("/dane/fit")},
        {"cancelled", std::nullopt, false, QString()},
        {"confirmed without a path", QString(), false, QString()},
    };
    for (const Answer& a : answers) {
        for (const SelectCall& c : kSelectCalls) {
            SCOPED_TRACE(std::string(a.what) + ", " + c.name);
            answer_ = a.chosen;
            titles_.clear();
            // The chooser is given only a title, so this starting value cannot reach it; every
            // outcome overwrites it.
            QString dir = QStringLiteral("/incoming/is/not/used");
            EXPECT_EQ(c.call(nullptr, QStringLiteral("Wybierz folder"), dir), a.result);
            EXPECT_EQ(dir, a.dirAfter);
            // The dialog is asked exactly once per call, with the caller's title, whatever the
            // answer.
            EXPECT_EQ(titles_, QStringList{QStringLiteral("Wybierz folder")});
        }
    }
}

TEST_F(Shell, InstallingReturnsTheReplacedFunction) {
    // Installing an empty function hands back the recorder installed by SetUp.
    const utils::shell::Opener mine = utils::shell::setOpener({});
    ASSERT_TRUE(mine);
    mine(QStringLiteral("x"));
    EXPECT_EQ(opened_, QStringList{QStringLiteral("x")});
    // The function just replaced was the empty one, so the result is false.
    EXPECT_FALSE(utils::shell::setOpener(mine));
}

#ifndef Q_OS_WIN
TEST_F(Shell, WithoutAnInstalledDialogThisHostShowsNoneAndGivesFalse) {
    // With no chooser installed the host default applies, which on this platform shows no dialog.
    utils::shell::setFolderChooser({});
    QString dir = QStringLiteral("/tmp");
    EXPECT_FALSE(TDYXUtils::SelectDirectory(nullptr, QStringLiteral("Select Directory"), dir));
    EXPECT_EQ(dir, QString());
}

TEST_F(Shell, ExecuteOfAMissingPathReturnsNormally) {
    // The host's own opener, with nothing on the search path that it could start.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    // An empty folder as PATH leaves the host opener nothing to start; the old value is saved
    // above and put back at the end.
    qputenv("PATH", QFile::encodeName(empty.path()));
    utils::shell::setOpener({});
    const QString missing = QDir(empty.path()).filePath(QStringLiteral("brak/pliku.txt"));
    // Failing to open the missing file must not surface as an exception.
    EXPECT_NO_THROW(TDYXWinUtils::Execute(missing));
    EXPECT_NO_THROW(TDYXUtils::Execute(missing));
    qputenv("PATH", path);
}
#endif

}  // namespace
