/*
 * Checks the conversion window with its edits set directly and its buttons clicked from code,
 * recording each message box through a sink as "message:" or "error:" followed by its text. The
 * suite creates one QApplication if none exists yet. Each test builds a fresh form over a new
 * sample tree, and idle() tests the state every run must end in. Actions meant for the middle of a
 * run are posted as queued calls before the click, so the event loop delivers them while the
 * click's run is still in progress.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "gui/Unit1.h"
#include "support/QtPrinters.h"
#include "support/SampleTree.h"
#include "support/ScopedEnvironment.h"

namespace {

// The window on the offscreen platform, its message boxes recorded, over a tree of real tables.
class WindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (QApplication::instance() == nullptr) {
            // Static, because QApplication keeps references to argc and argv, and these must
            // outlive it.
            static int argc = 1;
            static char name[] = "gui_tests";
            static char* argv[] = {name, nullptr};
            application_ = std::make_unique<QApplication>(argc, argv);
        }
    }

    // Gone before the program's own clean-up, which it must not outlive.
    static void TearDownTestSuite() { application_.reset(); }

    void SetUp() override {
        if (!sample_tree::sharedSamplesPresent()) {
            GTEST_SKIP() << "Paradox samples not found";
        }
        ASSERT_TRUE(temp_.isValid() && source_.isValid() && out_.isValid());
        sample_tree::build(source_.path());
        form_ = std::make_unique<TForm1>();
        // The prefix separates error boxes from plain ones, so a single string list can be
        // compared with both kinds.
        form_->setMessageSink([this](TForm1::BoxKind kind, const QString& text) {
            boxes_.append((kind == TForm1::BoxKind::Error ? QStringLiteral("error:")
                                                          : QStringLiteral("message:")) +
                          text);
        });
        eDir_ = form_->findChild<QLineEdit*>(QStringLiteral("eDir"));
        eFile_ = form_->findChild<QLineEdit*>(QStringLiteral("eFile"));
        button_ = form_->findChild<QPushButton*>(QStringLiteral("btnStart"));
        ASSERT_TRUE(eDir_ && eFile_ && button_);
        eDir_->setText(source_.path());
        eFile_->setText(QDir(out_.path()).filePath(QStringLiteral("okno.dyxfit")));
    }

    void TearDown() override { form_.reset(); }

    // A run is over when the caption is back to Start, both edits are enabled, and temp_ holds no
    // entries, its working files removed.
    bool idle() const {
        return button_->text() == QStringLiteral("Start") && eDir_->isEnabled() &&
               eFile_->isEnabled() &&
               QDir(temp_.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot);
    }

    static inline std::unique_ptr<QApplication> application_;
    QTemporaryDir temp_;
    QTemporaryDir source_;
    QTemporaryDir out_;
    // After the folders above, which are made in the usual temporary folder.
    const support::ScopedTempFolder tempFolder_{temp_.path()};
    std::unique_ptr<TForm1> form_;
    QLineEdit* eDir_ = nullptr;
    QLineEdit* eFile_ = nullptr;
    QPushButton* button_ = nullptr;
    QStringList boxes_;
};

TEST_F(WindowTest, StartConvertsAndShowsTheOutcome) {
    // click() returns only after the run has finished, so the checks below see its outcome.
    button_->click();
    EXPECT_EQ(boxes_, QStringList{QStringLiteral("message:Konwersja zakończona!")});
    EXPECT_TRUE(QFile::exists(eFile_->text()));
    EXPECT_EQ(eDir_->text(), source_.path() + QDir::separator());
    const auto* p1 = form_->findChild<QProgressBar*>(QStringLiteral("P1"));
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->maximum(), 7);
    EXPECT_EQ(p1->value(), 7);
    EXPECT_TRUE(idle());
}

TEST_F(WindowTest, StopPressArrivesThroughTheEventLoop) {
    QString captionWhileRunning;
    bool editsEnabledWhileRunning = true;
    // Posted before the click, and delivered in order by the event loop the run processes. The
    // first call samples the running state; the second presses the button again as a stop.
    QMetaObject::invokeMethod(
        form_.get(),
        [&] {
            captionWhileRunning = button_->text();
            editsEnabledWhileRunning = eDir_->isEnabled() || eFile_->isEnabled();
        },
        Qt::QueuedConnection);
    QMetaObject::invokeMethod(button_, &QPushButton::click, Qt::QueuedConnection);
    button_->click();

    EXPECT_EQ(captionWhileRunning, QStringLiteral("Stop"));
    EXPECT_FALSE(editsEnabledWhileRunning);
    EXPECT_EQ(boxes_, QStringList{QStringLiteral("message:Przerwano konwersję!")});
    EXPECT_FALSE(QFile::exists(eFile_->text()));
    EXPECT_TRUE(idle());
}

TEST_F(WindowTest, ClosingDuringARunStopsItAndClosesAfterTheCleanUp) {
    form_->show();
    // The posted close arrives mid-run. The form stays open through the clean-up and then closes,
    // leaving only the stop message.
    QMetaObject::invokeMethod(form_.get(), &QWidget::close, Qt::QueuedConnection);
    button_->click();

    EXPECT_EQ(boxes_, QStringList{QStringLiteral("message:Przerwano konwersję!")});
    EXPECT_FALSE(form_->isVisible());
    EXPECT_TRUE(idle());
}

}  // namespace
