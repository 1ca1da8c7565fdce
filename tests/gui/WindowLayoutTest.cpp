/*
 * Checks the main window against its form definition on the offscreen platform: its fixed size and
 * title-bar buttons, the pixel position of each control, that every caption and the help text fit,
 * the help text itself, the tab order and the event interval used by processMessages. HelpLink
 * replaces the shell's opener with a recorder. Clicks on the help label's link can then be checked
 * for which addresses are opened, and how often, without launching anything.
 */
#include <gtest/gtest.h>

#include <QFrame>
#include <QScreen>
#include <QTest>
#include <QTextDocument>
#include <tuple>
#include <vector>

#include "WindowFixture.h"
#include "utils/Shell.h"

namespace {

using WindowLayout = WindowFixture;

const QString kHelpAddress =
    QStringLiteral("https://www.tabrix.example/import-danych-z-programu-fit-faktura");

TEST_F(WindowLayout, FixedSizeWithMinimiseButNoMaximise) {
    EXPECT_EQ(form_->objectName(), QStringLiteral("Form1"));
    EXPECT_EQ(form_->windowTitle(), QStringLiteral("TabrixFIT FAKTURA v1.2 - www.tabrix.example"));
    // Size, minimum and maximum are equal, which keeps the window from being resized.
    EXPECT_EQ(form_->size(), QSize(448, 383));
    EXPECT_EQ(form_->minimumSize(), QSize(448, 383));
    EXPECT_EQ(form_->maximumSize(), QSize(448, 383));
    const Qt::WindowFlags flags = form_->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // The window background takes the button colour.
    EXPECT_EQ(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
    ASSERT_NE(form_->screen(), nullptr);
    // The window is centred in the screen's available area, not in the full screen.
    EXPECT_EQ(form_->geometry().center(), form_->screen()->availableGeometry().center());
}

TEST_F(WindowLayout, ControlsSitWhereTheFormDefinitionPutsThem) {
    form_->show();
    struct Place {
        const char* name;
        QRect geometry;
    };
    // Each rectangle is x, y, width and height in pixels, relative to the widget's parent.
    const std::vector<Place> places = {
        {"eDir", {8, 24, 337, 21}},        {"btnStart", {367, 22, 75, 25}},
        {"eFile", {8, 83, 337, 21}},       {"P1", {8, 127, 435, 17}},
        {"P2", {8, 150, 435, 17}},         {"Bevel1", {8, 173, 434, 2}},
        {"HTMLabel1", {8, 191, 434, 184}},
    };
    for (const Place& p : places) {
        const auto* widget = child<QWidget>(p.name);
        ASSERT_NE(widget, nullptr);
        // The name is streamed so that a mismatch says which control moved.
        EXPECT_EQ(widget->geometry(), p.geometry) << p.name;
    }
    EXPECT_FALSE(P1_->isTextVisible());
    EXPECT_EQ(child<QFrame>("Bevel1")->frameShape(), QFrame::HLine);
    // Each edit's button lies inside its right edge, 18 pixels wide.
    for (QLineEdit* edit : {eDir_, eFile_}) {
        const QToolButton* button = browseButton(edit);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->width(), 18);
        // The button must lie wholly inside the edit's own rectangle, not beside it.
        EXPECT_TRUE(edit->rect().contains(button->geometry()));
        EXPECT_EQ(button->focusPolicy(), Qt::NoFocus);
        EXPECT_FALSE(button->icon().pixmap(16, 16).isNull());
    }
}

TEST_F(WindowLayout, EveryTextFitsItsControl) {
    const QFont font = form_->font();
    EXPECT_EQ(font.pixelSize(), 11);
    const std::vector<std::tuple<const char*, QPoint, QString>> labels = {
        {"Label1", {8, 8}, QStringLiteral("Folder źródłowy:")},
        {"Label2", {8, 64}, QStringLiteral("Plik docelowy:")},
        {"lStatus", {8, 110}, QStringLiteral("---")},
    };
    for (const auto& [name, pos, text] : labels) {
        const auto* label = child<QLabel>(name);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->pos(), pos);
        // A width of at least the size hint means the caption is not cut off.
        EXPECT_GE(label->width(), label->sizeHint().width()) << name;
        EXPECT_GE(label->height(), label->fontMetrics().height()) << name;
        EXPECT_LE(label->geometry().right(), form_->width()) << name;
    }
    const QFontMetrics metrics(button_->font());
    for (const QString& caption : {QStringLiteral("Start"), QStringLiteral("Stop")}) {
        // The same button shows both captions, so each must fit with 8 pixels to spare.
        EXPECT_LT(metrics.horizontalAdvance(caption) + 8, button_->width());
    }
    // The help text: as high as the label at most, and the address (which cannot wrap) as wide.
    EXPECT_LE(help_->textHeight(), help_->height());
    QTextDocument address;
    address.setDefaultFont(help_->font());
    // With no margin, the ideal width is that of the unwrapped address alone, which can be
    // compared with the label width.
    address.setDocumentMargin(0);
    address.setPlainText(kHelpAddress);
    EXPECT_LE(address.idealWidth(), help_->width());
}

TEST_F(WindowLayout, HelpTextIsTheInstructionEndingInTheLink) {
    // The whole HTML is compared as one string, so even the spaces between list items must match.
    EXPECT_EQ(
        help_->html(),
        QStringLiteral(
            "<b>Instrukcja obsługi</b><br><br><ol><li>Rozpakuj archiwum RAR z programu Fit "
            "Faktura do dowolnego folderu.</li>  <li>Wskaź w polu <b>Folder źródłowy</b> folder "
            "utworzony w kroku poprzednim. </li>   <li>Wskaż <b>Plik docelowy</b> gdzie zapisana "
            "zostanie skonwertowana wersja Twojego archiwum.</li>  <li>Kliknij "
            "<b>Uruchom</b>.</li>  <li>Przejdź do dowolnego z naszych programów i wykonaj import "
            "na podstawie utworzonego w kroku poprzednim pliku.</li></ol><br><br>Więcej "
            "informacji można znaleźć pod adresem: <a "
            "href=\"https://www.tabrix.example/import-danych-z-programu-fit-faktura\">https://"
            "www.tabrix.example/import-danych-z-programu-fit-faktura</a>"));
}

// Presses on the help label, with the shell's opener recording what it is given.
class HelpLink : public WindowFixture {
  protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The previous opener is saved so that TearDown restores it for later tests.
        old_ = utils::shell::setOpener([this](const QString& s) { opened_.append(s); });
    }
    void TearDown() override {
        utils::shell::setOpener(std::move(old_));
        WindowFixture::TearDown();
    }

    // A point on the label's first link (not the origin, which QTest takes for the centre).
    std::optional<QPoint> linkPoint() const {
        // Scanning every second pixel from 1 returns the first point, top to bottom and then left
        // to right, where anchorAt reports a link.
        for (int y = 1; y < help_->height(); y += 2) {
            for (int x = 1; x < help_->width(); x += 2) {
                if (!help_->anchorAt(QPoint(x, y)).isEmpty()) {
                    return QPoint(x, y);
                }
            }
        }
        return std::nullopt;
    }

    QStringList opened_;

  private:
    utils::shell::Opener old_;
};

TEST_F(HelpLink, LeftPressOnTheLinkOpensItsAddressOnce) {
    const std::optional<QPoint> at = linkPoint();
    ASSERT_TRUE(at);
    EXPECT_EQ(help_->anchorAt(*at), kHelpAddress);

    // A right-button press and release on the link, and a left click at (1, 1) away from it, must
    // open nothing.
    QTest::mousePress(help_, Qt::RightButton, {}, *at);
    QTest::mouseRelease(help_, Qt::RightButton, {}, *at);
    QTest::mouseClick(help_, Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(opened_, QStringList{});

    // A single entry after one left click shows that the press and release together open the
    // address once, not twice.
    QTest::mouseClick(help_, Qt::LeftButton, {}, *at);
    EXPECT_EQ(opened_, QStringList{kHelpAddress});
}

TEST_F(HelpLink, OnlyAddressesWithASchemeSeparatorOrMailtoAreOpened) {
    const std::vector<std::pair<QString, bool>> addresses = {
        {kHelpAddress, true},
        {QStringLiteral("ftp://pliki.example/a.rar"), true},
        {QStringLiteral("mailto:pomoc@tabrix.example"), true},
        {QStringLiteral("www.tabrix.example"), false},
        {QStringLiteral("javascript:alert(1)"), false},
        {QStringLiteral("C:\\Windows\\notepad.exe"), false},
    };
    for (const auto& [address, opens] : addresses) {
        SCOPED_TRACE(address.toStdString());
        opened_.clear();
        // The address is HTML-escaped so that quotes and ampersands stay inside the href
        // attribute.
        help_->setHtml(QStringLiteral("<a href=\"%1\">link</a>").arg(address.toHtmlEscaped()));
        const std::optional<QPoint> at = linkPoint();
        ASSERT_TRUE(at);
        QTest::mouseClick(help_, Qt::LeftButton, {}, *at);
        // Addresses with "://" or a mailto: start are opened; a bare host, a javascript: address
        // and a Windows path are not.
        EXPECT_EQ(opened_, opens ? QStringList{address} : QStringList{});
    }
}

TEST_F(WindowLayout, TabGoesFromStartToTheFolderToTheTargetFile) {
    form_->show();
    // The window must be active before focus and key clicks behave as they would for a user.
    QApplication::setActiveWindow(form_.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    // Start holds the focus when the window opens.
    EXPECT_EQ(QApplication::focusWidget(), button_);
    // Tab from Start goes to the folder edit, then the target file edit, then Start, and wraps
    // back to the folder edit.
    const std::vector<QWidget*> order = {eDir_, eFile_, button_, eDir_};
    for (QWidget* next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // Backtab from the folder edit returns to Start.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), button_);
}

TEST_F(WindowLayout, EventsWaitUntilTheIntervalHasPassed) {
    form_->setEventInterval(std::chrono::hours(1));
    int delivered = 0;
    // This first call starts the one-hour interval, so the call after the timer is queued falls
    // inside it.
    form_->processMessages();
    QTimer::singleShot(0, form_.get(), [&] { ++delivered; });
    form_->processMessages();
    // Within the interval processMessages delivers nothing, so the zero-delay call has not run.
    EXPECT_EQ(delivered, 0);
    form_->setEventInterval(std::chrono::milliseconds(0));
    // With a zero interval, the queued call is delivered on the next processing.
    form_->processMessages();
    EXPECT_EQ(delivered, 1);
}

}  // namespace
