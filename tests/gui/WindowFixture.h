#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <memory>

#include "app/RunStatePrinter.h"
#include "gui/HtmlLabel.h"
#include "gui/Unit1.h"
#include "support/QtPrinters.h"
#include "support/ScopedEnvironment.h"

// The real window on the offscreen platform, with its temporary folder of the test's own, its
// message boxes recorded and every batch of events the run offers processed.
class WindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid() && source_.isValid() && out_.isValid());
        form_ = std::make_unique<TForm1>();
        form_->setEventInterval(std::chrono::milliseconds(0));
        form_->setMessageSink([this](const TForm1::Box& box) { boxes_.push_back(box); });
        eDir_ = child<QLineEdit>("eDir");
        eFile_ = child<QLineEdit>("eFile");
        button_ = child<QPushButton>("btnStart");
        lStatus_ = child<QLabel>("lStatus");
        P1_ = child<QProgressBar>("P1");
        P2_ = child<QProgressBar>("P2");
        help_ = child<gui::HtmlLabel>("HTMLabel1");
    }

    void TearDown() override { form_.reset(); }

    template <typename T>
    T* child(const char* name) const {
        T* found = form_->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Calls act with the modal window once it is up (a dialog's or message box's own event loop
    // runs it); a dialog that act leaves open is rejected, so a failing test cannot hang.
    void whenModal(std::function<void(QWidget*)> act) {
        auto* timer = new QTimer(form_.get());
        timer->setInterval(5);
        QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr || !modal->isVisible()) {
                return;
            }
            timer->stop();
            timer->deleteLater();
            act(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && dialog->isVisible()) {
                dialog->reject();
            }
        });
        timer->start();
    }

    // Runs act whenever the window processes events, until it returns true or the test ends.
    void duringTheRun(std::function<bool()> act) {
        auto* timer = new QTimer(form_.get());
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, [timer, act = std::move(act)] {
            if (act()) {
                timer->stop();
                timer->deleteLater();
            }
        });
        timer->start();
    }

    QToolButton* browseButton(QLineEdit* edit) const { return edit->findChild<QToolButton*>(); }

    QString workingFolder() const {
        return QDir(temp_.path())
            .filePath(QStringLiteral("dyxconv-%1/dyxconv").arg(QCoreApplication::applicationPid()));
    }

    // Idle as after every run: Start, edits enabled, Tag 0, nothing left in the temporary folder.
    void expectIdle() const {
        EXPECT_EQ(button_->text(), QStringLiteral("Start"));
        EXPECT_EQ(form_->tag(), app::RunState::Idle);
        EXPECT_TRUE(eDir_->isEnabled());
        EXPECT_TRUE(eFile_->isEnabled());
        EXPECT_TRUE(
            QDir(temp_.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }

    QStringList texts() const {
        QStringList shown;
        for (const TForm1::Box& box : boxes_) {
            shown.append(box.text);
        }
        return shown;
    }

    QTemporaryDir temp_;
    QTemporaryDir source_;
    QTemporaryDir out_;
    // After the folders above, which are made in the usual temporary folder.
    const support::ScopedTempFolder tempFolder_{temp_.path()};
    std::unique_ptr<TForm1> form_;
    QLineEdit* eDir_ = nullptr;
    QLineEdit* eFile_ = nullptr;
    QPushButton* button_ = nullptr;
    QLabel* lStatus_ = nullptr;
    QProgressBar* P1_ = nullptr;
    QProgressBar* P2_ = nullptr;
    gui::HtmlLabel* help_ = nullptr;
    std::vector<TForm1::Box> boxes_;
};
