/*
 * Drives the window's browse buttons and the folder dialog that the shell helpers show. Each modal
 * dialog is answered from a timer that whenModal sets up before the click that opens the dialog.
 * The tests check how each dialog is configured and what the edit holds after accepting or
 * cancelling. They also check the question shown before an existing file is replaced, and that
 * both SelectDirectory helpers show the installed dialog under their caption.
 */
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QMessageBox>
#include <QTest>

#include "WindowFixture.h"
#include "gui/FolderDialog.h"
#include "utils/DYXUtils.h"
#include "utils/DYXWinUtils.h"
#include "utils/Shell.h"

namespace {

using EditDialogs = WindowFixture;

// Accepts the file dialog with path as the chosen name; false when the modal window is none.
bool choose(QWidget* modal, const QString& path) {
    // Any other modal window, such as a message box, makes choose return false without touching
    // it.
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
        return false;
    }
    dialog->selectFile(path);
    // Accepting after selectFile makes the dialog report path as its choice, as a user's OK would.
    static_cast<QDialog*>(dialog)->accept();
    return true;
}

TEST_F(EditDialogs, FolderButtonOpensSelectDirectoryAtTheTypedFolder) {
    const QString start = out_.path();
    const QString chosen = source_.path();
    // The typed text decides the folder the dialog opens in.
    QTest::keyClicks(eDir_, start);
    bool shown = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Select Directory"));
        EXPECT_EQ(dialog->fileMode(), QFileDialog::Directory);
        EXPECT_EQ(dialog->directory().absolutePath(), start);
        EXPECT_TRUE(choose(dialog, chosen));
    });
    QTest::mouseClick(browseButton(eDir_), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(eDir_->text(), QDir::toNativeSeparators(chosen));

    // Cancelling must leave the edit holding the earlier choice.
    whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    QTest::mouseClick(browseButton(eDir_), Qt::LeftButton);
    EXPECT_EQ(eDir_->text(), QDir::toNativeSeparators(chosen));
}

TEST_F(EditDialogs, FileButtonOpensASaveDialogForPackages) {
    bool shown = false;
    whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shown = true;
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Pliki DYXFIT (*.dyxfit)")});
        EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("dyxfit"));
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // The name is given without an extension; the default suffix must add ".dyxfit", as the
        // check after the click expects.
        EXPECT_TRUE(choose(dialog, QDir(out_.path()).filePath(QStringLiteral("paczka"))));
    });
    QTest::mouseClick(browseButton(eFile_), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(eFile_->text(), QDir::toNativeSeparators(
                                  QDir(out_.path()).filePath(QStringLiteral("paczka.dyxfit"))));
}

TEST_F(EditDialogs, SaveDialogAsksBeforeReplacingAFile) {
    const QString existing = QDir(out_.path()).filePath(QStringLiteral("stara.dyxfit"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        eFile_->clear();
        QString asked;
        // The inner whenModal is set up before choose accepts, so its timer finds the overwrite
        // question that the accept raises inside its own event loop.
        whenModal([&](QWidget* modal) {
            whenModal([&](QWidget* question) {
                auto* box = qobject_cast<QMessageBox*>(question);
                ASSERT_NE(box, nullptr);
                asked = box->text();
                // After No the file dialog is still open, and the outer whenModal then rejects it,
                // so the edit stays as it was cleared.
                box->button(answer)->click();
            });
            EXPECT_TRUE(choose(modal, existing));
        });
        QTest::mouseClick(browseButton(eFile_), Qt::LeftButton);
        EXPECT_TRUE(asked.contains(QStringLiteral("stara.dyxfit"))) << asked.toStdString();
        EXPECT_EQ(eFile_->text(),
                  answer == QMessageBox::Yes ? QDir::toNativeSeparators(existing) : QString());
    }
}

// The shell helpers' folder dialog as the window program installs it.
class InstalledFolderDialog : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The previous chooser is kept so TearDown can put it back; installFolderDialog then
        // installs the window program's dialog in its place.
        old_ = utils::shell::setFolderChooser({});
        gui::installFolderDialog();
    }
    void TearDown() override {
        utils::shell::setFolderChooser(std::move(old_));
        WindowFixture::TearDown();
    }

  private:
    utils::shell::FolderChooser old_;
};

TEST_F(InstalledFolderDialog, SelectDirectoryShowsItUnderItsTitle) {
    using Select = bool (*)(QObject*, const QString&, QString&);
    for (const Select select : {&TDYXUtils::SelectDirectory, &TDYXWinUtils::SelectDirectory}) {
        QString title;
        whenModal([&](QWidget* modal) {
            title = modal->windowTitle();
            // The dialog is shown without a parent even though form_ is passed to the helper.
            EXPECT_EQ(modal->parentWidget(), nullptr);
            EXPECT_TRUE(choose(modal, source_.path()));
        });
        // dir is both the start folder and the result; on cancel the helper returns false and
        // empties it.
        QString dir = out_.path();
        EXPECT_TRUE(select(form_.get(), QStringLiteral("Wybierz archiwum"), dir));
        EXPECT_EQ(title, QStringLiteral("Wybierz archiwum"));
        EXPECT_EQ(dir, QDir::toNativeSeparators(source_.path()));

        whenModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
        EXPECT_FALSE(select(form_.get(), QStringLiteral("Wybierz archiwum"), dir));
        EXPECT_EQ(dir, QString());
    }
}

}  // namespace
