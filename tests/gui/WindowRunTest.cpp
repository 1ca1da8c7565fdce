/*
 * Drives the conversion window through whole runs by typing, clicking and pressing keys, over a
 * sample tree of Paradox tables built into the fixture's source folder. The WindowRun fixture
 * fills the folder and target edits in SetUp. Each test then arranges a condition, often by
 * handing duringTheRun a callback that inspects or acts on the window while the run is under way.
 * It clicks Start and checks the recorded boxes, the bars, the status label, the target file and
 * that the window is idle again. Recorded boxes keep text, caption, icon and buttons, so plain
 * outcome messages can be told apart from the critical error box.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <QTest>
#include <vector>

#include "WindowFixture.h"
#include "app/ApplicationTitle.h"
#include "app/ProtectedFolder.h"
#include "paradoxwriter/MixedTable.h"
#include "support/SampleTree.h"

namespace {

// Text of the box that ends a successful run. kStopped is the text the tests expect when a run
// ends early: after a stop press, a close, an archive failure or a table error.
const QString kDone = QStringLiteral("Konwersja zakończona!");
const QString kStopped = QStringLiteral("Przerwano konwersję!");
// Native separator, used to build the paths the window itself reports, such as the source folder
// with its appended separator.
const QString kSep = QDir::separator();

// The window over a tree of real tables, its edits filled in by typing.
class WindowRun : public WindowFixture {
  protected:
    // The edits are filled with keyClicks rather than setText, so they receive typed input as a
    // user's would. GTEST_SKIP ends SetUp, and the test body is then not run.
    void SetUp() override {
        WindowFixture::SetUp();
        if (!sample_tree::sharedSamplesPresent()) {
            GTEST_SKIP() << "Paradox samples not found";
        }
        sample_tree::build(source_.path());
        QTest::keyClicks(eDir_, source_.path());
        QTest::keyClicks(eFile_, target());
    }

    // Fixed path in the output folder. Tests that delete it or check for it between runs rely on
    // each call giving the same path.
    QString target() const { return QDir(out_.path()).filePath(QStringLiteral("okno.dyxfit")); }

    void setTarget(const QString& text) {
        // Cleared first, because keyClicks appends to the existing text. An empty argument leaves
        // the edit empty, which is how tests provoke the missing-target refusal.
        eFile_->clear();
        QTest::keyClicks(eFile_, text);
    }

    void clickStart() { QTest::mouseClick(button_, Qt::LeftButton); }

    // The one box shown: its text, with the application's title as caption, OK only and no icon.
    void expectMessages(const QStringList& expected) const {
        EXPECT_EQ(texts(), expected);
        for (const TForm1::Box& box : boxes_) {
            EXPECT_EQ(box.caption, QStringLiteral("gui_tests"));
            EXPECT_EQ(box.icon, QMessageBox::NoIcon);
            EXPECT_EQ(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        }
    }

    // Walks the boxes from the newest back and returns the newest one without an icon, skipping a
    // critical box that follows it. Returns an empty string if no such box was recorded. In the
    // "error" case the boxes are the stop message and then the critical box, so this yields the
    // stop message.
    QString lastPlainMessage() const {
        for (auto box = boxes_.rbegin(); box != boxes_.rend(); ++box) {
            if (box->icon == QMessageBox::NoIcon) {
                return box->text;
            }
        }
        return {};
    }

    // Makes the first document of the run impossible to write: an error ends the export.
    void blockTheFirstDocument() {
        // At a mid-run callback, makes a folder named after the first document inside the working
        // folder, so that creating that file fails. The lambda returns mkpath's result.
        duringTheRun(
            [this] { return QDir().mkpath(workingFolder() + kSep + QStringLiteral("FIRMY.dyx")); });
    }
};

// Records the values seen at each callback, then checks that finishing leaves the bars and status
// at those last values instead of resetting them. P1 ends at 7 of 7, and the status keeps a table
// name rather than the idle "---".
TEST_F(WindowRun, StartConvertsAndTheBarsAndStatusKeepTheirLastValues) {
    struct Shown {
        QString status;
        int p1 = 0, p1Max = 0, p2 = 0, p2Max = 0;
    } last;
    duringTheRun([&] {
        last = {lStatus_->text(), P1_->value(), P1_->maximum(), P2_->value(), P2_->maximum()};
        return false;
    });
    button_->setFocus();
    // Space on the focused button starts the run, just as a click does.
    QTest::keyClick(button_, Qt::Key_Space);

    expectMessages({kDone});
    EXPECT_TRUE(QFile::exists(target()));
    expectIdle();
    EXPECT_EQ(P1_->maximum(), 7);
    EXPECT_EQ(P1_->value(), 7);
    EXPECT_NE(lStatus_->text(), QStringLiteral("---"));
    EXPECT_EQ(lStatus_->text(), last.status);
    EXPECT_EQ(P2_->value(), last.p2);
    EXPECT_EQ(P2_->maximum(), last.p2Max);
    EXPECT_EQ(P1_->value(), last.p1);
}

TEST_F(WindowRun, SourceFolderGainsATrailingSeparator) {
    ASSERT_FALSE(eDir_->text().endsWith(kSep));
    clickStart();
    // The separator is added to the edit's own text when Start is pressed, and the run still
    // succeeds.
    EXPECT_EQ(eDir_->text(), source_.path() + kSep);
    expectMessages({kDone});
}

TEST_F(WindowRun, RunningStateShowsStopAndDisablesTheEdits) {
    bool looked = false;
    // The running state can only be seen from inside the run, so it is checked in the callback.
    duringTheRun([&] {
        looked = true;
        EXPECT_EQ(button_->text(), QStringLiteral("Stop"));
        EXPECT_EQ(form_->tag(), app::RunState::Running);
        EXPECT_FALSE(eDir_->isEnabled());
        EXPECT_FALSE(eFile_->isEnabled());
        EXPECT_FALSE(browseButton(eDir_)->isEnabled());
        EXPECT_FALSE(browseButton(eFile_)->isEnabled());
        EXPECT_EQ(lStatus_->text(), QStringLiteral("---"));
        return true;
    });
    clickStart();
    // Guards against the callback never running, which would let the checks inside it pass without
    // being tried.
    EXPECT_TRUE(looked);
    expectIdle();
}

TEST_F(WindowRun, EveryRefusalShowsItsMessage) {
    struct Refusal {
        const char* what;
        QString source;
        QString target;
        QString message;
    };
    // An existing but empty folder passes the existence check and is refused only because FIRMY.DB
    // is absent. The message quotes the folder, a separator and the file name.
    const QString empty = QDir(out_.path()).filePath(QStringLiteral("pusty"));
    ASSERT_TRUE(QDir().mkpath(empty));
    const std::vector<Refusal> refusals = {
        {"missing folder", source_.filePath(QStringLiteral("brak")), target(),
         QStringLiteral("Podana ścieżka nie istnieje!")},
        {"empty folder text", QString(), target(), QStringLiteral("Podana ścieżka nie istnieje!")},
        {"no FIRMY.DB", empty, target(),
         QStringLiteral("To nie poprawna ścieżka! Nie odnaleziono pliku ") + empty + kSep +
             QStringLiteral("FIRMY.DB! Wskaż poprawny folder!")},
        {"empty target", source_.path(), QString(), QStringLiteral("Nie podano pliku docelowego!")},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.what);
        // Boxes and both edits are reset for each case, so one case's input or messages cannot
        // carry into the next.
        boxes_.clear();
        eDir_->clear();
        QTest::keyClicks(eDir_, r.source);
        setTarget(r.target);
        clickStart();
        expectMessages({r.message});
        expectIdle();
        EXPECT_EQ(lStatus_->text(), QStringLiteral("---"));
    }
}

#ifdef Q_OS_LINUX
TEST_F(WindowRun, WorkingFolderThatCannotBePreparedIsRefused) {
    const QString stale = workingFolder() + kSep + QStringLiteral("stale.dyx");
    ASSERT_TRUE(QDir().mkpath(stale));
    // Protecting a folder can fail, depending on the filesystem or privileges. The test is then
    // skipped rather than failed.
    if (!protectFolder(workingFolder(), true)) {
        GTEST_SKIP() << "cannot protect a folder from deletion here";
    }
    clickStart();
    // Unprotected before any expectation, so a failing check cannot leave an undeletable folder
    // behind.
    protectFolder(workingFolder(), false);
    expectMessages({QStringLiteral("Nie udało się przygotować folderu tymczasowego!")});
    // The stale entry survives, so the refused run did not clear the working folder.
    EXPECT_TRUE(QFileInfo::exists(stale));
    // Removes the working folder's parent, so the stale entry does not reach later tests.
    QDir(QFileInfo(workingFolder()).absolutePath()).removeRecursively();
    expectIdle();
    EXPECT_EQ(lStatus_->text(), QStringLiteral("---"));
}
#endif

TEST_F(WindowRun, ArchiveThatCannotBeWrittenEndsAsStopped) {
    // The target lies in a subfolder that is never created, so the archive cannot be opened. Two
    // boxes follow: the archive error, then the usual stop message.
    setTarget(QDir(out_.path()).filePath(QStringLiteral("brak/okno.dyxfit")));
    clickStart();
    expectMessages({QStringLiteral("Nie udało się utworzyć archiwum docelowego!"), kStopped});
    expectIdle();
}

TEST_F(WindowRun, ErrorInATableShowsTheStopMessageThenTheErrorBox) {
    blockTheFirstDocument();
    clickStart();
    // The order is fixed: the plain stop message is recorded before the critical box that carries
    // the file error.
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[0].text, kStopped);
    EXPECT_EQ(boxes_[0].icon, QMessageBox::NoIcon);
    const TForm1::Box& error = boxes_[1];
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.caption, QStringLiteral("gui_tests"));
    EXPECT_EQ(error.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The error text begins with the file-creation message naming a path under the working folder,
    // and ends with a full stop.
    EXPECT_TRUE(error.text.startsWith(QStringLiteral("Cannot create file \"") + workingFolder()))
        << error.text.toStdString();
    EXPECT_TRUE(error.text.endsWith(u'.'));
    // The status stays on the table that failed.
    EXPECT_EQ(lStatus_->text(), QStringLiteral("FIRMY"));
    EXPECT_FALSE(QFile::exists(target()));
    expectIdle();
}

TEST_F(WindowRun, StopDuringTheScanExportsNothing) {
    duringTheRun([this] {
        QTest::mouseClick(button_, Qt::LeftButton);
        // The click inside the callback only requests a stop. The button keeps "Stop" and the
        // edits stay disabled until the run unwinds.
        EXPECT_EQ(form_->tag(), app::RunState::StopRequested);
        EXPECT_EQ(button_->text(), QStringLiteral("Stop"));
        EXPECT_FALSE(eDir_->isEnabled());
        return true;
    });
    clickStart();
    expectMessages({kStopped});
    EXPECT_EQ(lStatus_->text(), QStringLiteral("---"));
    EXPECT_EQ(P1_->maximum(), 7);
    // The bar stops at 1 of 7 and the status never leaves "---", so no table was exported.
    EXPECT_EQ(P1_->value(), 1);
    EXPECT_FALSE(QFile::exists(target()));
    expectIdle();
}

TEST_F(WindowRun, StopDuringALongTableWritesItsDocumentAndNoPackage) {
    const int rows = 3000;
    // Replaces FIRMY.DB with a 3000-row table, so that a stop can land partway through it.
    paradoxwriter::writeMixedTable(source_.filePath(QStringLiteral("FIRMY.DB")), rows, 1250);
    const QString document = workingFolder() + kSep + QStringLiteral("FIRMY.dyx");
    bool pressed = false;
    bool documentWritten = false;
    duringTheRun([&] {
        // Presses once, after at least 100 rows of FIRMY have been counted. From then on, each
        // callback watches for its document to appear.
        if (!pressed && lStatus_->text() == QStringLiteral("FIRMY") && P2_->value() >= 100) {
            pressed = true;
            QTest::mouseClick(button_, Qt::LeftButton);
            // The document is not on disk at the press, so seeing it later shows it was written
            // after the stop.
            EXPECT_FALSE(QFile::exists(document));
        } else if (pressed) {
            documentWritten = documentWritten || QFile::exists(document);
        }
        return false;
    });
    clickStart();

    ASSERT_TRUE(pressed);
    EXPECT_TRUE(documentWritten);
    EXPECT_EQ(P2_->maximum(), rows);
    // P2 ends below 1500, half of 3000, so the table was cut short rather than read to the end.
    EXPECT_LT(P2_->value(), rows / 2);
    EXPECT_EQ(lStatus_->text(), QStringLiteral("FIRMY"));
    expectMessages({kStopped});
    EXPECT_FALSE(QFile::exists(target()));
    expectIdle();
}

TEST_F(WindowRun, SecondRunAfterEveryOutcomeStartsFresh) {
    struct Outcome {
        const char* what;
        std::function<void()> arrange;
        QString lastMessage;
    };
    // Each entry arranges a first run with one outcome and names the last plain message that run
    // should show. A clean run follows every one of them.
    const std::vector<Outcome> outcomes = {
        {"converted", [] {}, kDone},
        {"stopped",
         [this] {
             duringTheRun([this] {
                 QTest::mouseClick(button_, Qt::LeftButton);
                 return true;
             });
         },
         kStopped},
        {"refused", [this] { setTarget(QString()); },
         QStringLiteral("Nie podano pliku docelowego!")},
        {"archive failed",
         [this] { setTarget(QDir(out_.path()).filePath(QStringLiteral("brak/x.dyxfit"))); },
         kStopped},
        {"error", [this] { blockTheFirstDocument(); }, kStopped},
    };
    for (const Outcome& o : outcomes) {
        SCOPED_TRACE(o.what);
        QFile::remove(target());
        boxes_.clear();
        o.arrange();
        clickStart();
        // Uses lastPlainMessage instead of expectMessages, because "archive failed" and "error"
        // record more than one box.
        EXPECT_EQ(lastPlainMessage(), o.lastMessage);
        expectIdle();

        boxes_.clear();
        // Retyped because "refused" and "archive failed" changed the target.
        setTarget(target());
        bool fresh = false;
        duringTheRun([&] {
            // The working folder, hidden entries included, must be empty at the second run's
            // callback, so nothing from the first outcome is left in it.
            fresh = QDir(workingFolder())
                        .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
            return true;
        });
        clickStart();
        EXPECT_TRUE(fresh);
        expectMessages({kDone});
        EXPECT_TRUE(QFile::exists(target()));
        expectIdle();
    }
}

TEST_F(WindowRun, ClosingDuringARunStopsItAndClosesAfterTheCleanUp) {
    form_->show();
    duringTheRun([this] {
        // While running, close() returns false: the close is refused and turned into a stop. The
        // window stays visible and hides only after the run has cleaned up.
        EXPECT_FALSE(form_->close());
        EXPECT_TRUE(form_->isVisible());
        return true;
    });
    clickStart();
    expectMessages({kStopped});
    EXPECT_FALSE(form_->isVisible());
    EXPECT_FALSE(QFile::exists(target()));
    expectIdle();
}

TEST_F(WindowRun, RealMessageBoxHasTheTitleOkOnlyAndNoIcon) {
    // With no sink, the form shows real QMessageBox dialogs. whenModal inspects the modal box and
    // clicks OK to dismiss it, so that clickStart can return.
    form_->setMessageSink(nullptr);
    form_->show();
    setTarget(QString());
    bool looked = false;
    whenModal([&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        looked = true;
        // The caption comes from the executable's path, which gives "gui_tests" for this test
        // binary.
        EXPECT_EQ(box->windowTitle(),
                  app::applicationTitle(QCoreApplication::applicationFilePath()));
        EXPECT_EQ(box->windowTitle(), QStringLiteral("gui_tests"));
        EXPECT_EQ(box->text(), QStringLiteral("Nie podano pliku docelowego!"));
        EXPECT_EQ(box->icon(), QMessageBox::NoIcon);
        EXPECT_EQ(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    clickStart();
    EXPECT_TRUE(looked);
    expectIdle();
}

}  // namespace
