/*
 * Builds the converter's fixed-size window, connects its Start button to the run and implements
 * the view interface that app::Converter drives: the two edits, both progress bars, the captions,
 * message boxes and throttled event processing. The constructor lays out every control, then calls
 * FormCreate, which makes the converter from the finished window. The run state tag_ is shared:
 * tag() and setTag() expose it, and closeEvent turns it into StopRequested so that a running
 * conversion ends before the window goes. Message boxes go to a replaceable sink and fall back to
 * a modal QMessageBox.
 */
#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "app/ApplicationTitle.h"
#include "gui/DirectoryEdit.h"
#include "gui/FileNameEdit.h"
#include "gui/HtmlLabel.h"
#include "gui/WindowFont.h"

namespace {

// The publisher's host: the end of the window's caption and the site of the help link.
const QString kPublisherHost = QStringLiteral("www.tabrix.example");

QString helpAddress() {
    return QStringLiteral("https://") + kPublisherHost +
           QStringLiteral("/import-danych-z-programu-fit-faktura");
}

// A label sized by its text: the positions are the form's, the widths whatever the font needs.
QLabel* label(const QString& text, int left, int top, QWidget* parent) {
    // Created with the window as parent, the label takes the window font, so adjustSize below
    // measures the text in that font.
    auto* l = new QLabel(text, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("TabrixFIT FAKTURA v1.2 - ") + kPublisherHost);
    // The flags leave out the maximize button, which matches the fixed size set next.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(448, 383);
    // The font is set before any label is made, so label()'s adjustSize measures each text in this
    // font.
    setFont(gui::windowFont());
    // The window background takes the button colour, giving the form the button-face colour.
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);

    Label1 = label(tr("Folder źródłowy:"), 8, 8, this);
    eDir = new gui::DirectoryEdit(this);
    eDir->setGeometry(8, 24, 337, 21);
    btnStart = new QPushButton(tr("Start"), this);
    btnStart->setGeometry(367, 22, 75, 25);
    Label2 = label(tr("Plik docelowy:"), 8, 64, this);
    eFile = new gui::FileNameEdit(this);
    eFile->setGeometry(8, 83, 337, 21);
    lStatus = label(QStringLiteral("---"), 8, 110, this);
    P1 = new QProgressBar(this);
    P1->setGeometry(8, 127, 435, 17);
    P2 = new QProgressBar(this);
    P2->setGeometry(8, 150, 435, 17);
    // Both bars start empty with no text; their maximums come later from setP1Max and setP2Max.
    for (QProgressBar* bar : {P1, P2}) {
        bar->setTextVisible(false);
        bar->setValue(0);
    }
    // The bevel is 434 x 12 with its line along the top edge.
    Bevel1 = new QFrame(this);
    Bevel1->setFrameShape(QFrame::HLine);
    Bevel1->setFrameShadow(QFrame::Sunken);
    Bevel1->setGeometry(8, 173, 434, 2);
    HTMLabel1 = new gui::HtmlLabel(this);
    HTMLabel1->setGeometry(8, 191, 434, 184);
    HTMLabel1->setHtml(
        tr("<b>Instrukcja obsługi</b><br><br><ol><li>Rozpakuj archiwum RAR z programu Fit Faktura "
           "do dowolnego folderu.</li>  <li>Wskaź w polu <b>Folder źródłowy</b> folder utworzony w "
           "kroku poprzednim. </li>   <li>Wskaż <b>Plik docelowy</b> gdzie zapisana zostanie "
           "skonwertowana wersja Twojego archiwum.</li>  <li>Kliknij <b>Uruchom</b>.</li>  "
           "<li>Przejdź do dowolnego z naszych programów i wykonaj import na podstawie "
           "utworzonego w kroku poprzednim pliku.</li></ol><br><br>Więcej informacji można "
           "znaleźć pod adresem: ") +
        QStringLiteral("<a href=\"%1\">%1</a>").arg(helpAddress()));

    // The object names match the form's control names, so findChild and style sheets can reach
    // each control by them.
    Label1->setObjectName(QStringLiteral("Label1"));
    Label2->setObjectName(QStringLiteral("Label2"));
    eDir->setObjectName(QStringLiteral("eDir"));
    btnStart->setObjectName(QStringLiteral("btnStart"));
    eFile->setObjectName(QStringLiteral("eFile"));
    lStatus->setObjectName(QStringLiteral("lStatus"));
    P1->setObjectName(QStringLiteral("P1"));
    P2->setObjectName(QStringLiteral("P2"));
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    HTMLabel1->setObjectName(QStringLiteral("HTMLabel1"));

    // Tab moves from the button to the folder edit and then to the file edit, and focus starts on
    // the button.
    setTabOrder(btnStart, eDir);
    setTabOrder(eDir, eFile);
    btnStart->setFocus();
    connect(btnStart, &QPushButton::clicked, this, &TForm1::btnStartClick);

    // screen() can be null, and the window then stays where it was placed. For example, with an
    // available area of 1920 x 1040 at the origin, its centre is (959, 519), the window's 448 x
    // 383 rect centres at (223, 191), and the window moves to (736, 328).
    if (const QScreen* s = screen()) {
        move(s->availableGeometry().center() - rect().center());
    }
    // Called last, so the converter gets a fully built window.
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // The run fixes the format settings and the working folder when it is made.
    converter_ = std::make_unique<app::Converter>(*this);
}

void TForm1::btnStartClick() {
    // startPressed returns only when the run is over or has not started. A close asked for
    // meanwhile set closeWhenIdle_, so the window closes now, and closeEvent accepts because tag_
    // is Idle.
    converter_->startPressed();
    if (closeWhenIdle_ && tag_ == app::RunState::Idle) {
        close();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The run lives on this window's stack of nested event processing: closing it mid-run asks
    // the run to stop and closes once it has cleaned up.
    if (tag_ != app::RunState::Idle) {
        // This flag makes btnStartClick close the window once startPressed has returned.
        closeWhenIdle_ = true;
        tag_ = app::RunState::StopRequested;
        // Ignoring the event keeps the window open until the run is idle.
        event->ignore();
        return;
    }
    event->accept();
}

QString TForm1::sourceText() const {
    return eDir->text();
}

void TForm1::setSourceText(const QString& text) {
    eDir->setText(text);
}

QString TForm1::targetText() const {
    return eFile->text();
}

void TForm1::setEditsEnabled(bool enabled) {
    eDir->setEnabled(enabled);
    eFile->setEnabled(enabled);
}

void TForm1::setP1Position(int position) {
    P1->setValue(position);
}

void TForm1::setP1Max(int max) {
    P1->setMaximum(max);
}

void TForm1::setP2Position(int position) {
    P2->setValue(position);
}

void TForm1::setP2Max(int max) {
    P2->setMaximum(max);
}

int TForm1::p2Max() const {
    return P2->maximum();
}

void TForm1::setStatusCaption(const QString& text) {
    lStatus->setText(text);
    // Resizing the label keeps a longer status from being clipped.
    lStatus->adjustSize();
}

void TForm1::setButtonCaption(const QString& text) {
    btnStart->setText(text);
}

void TForm1::showBox(QMessageBox::Icon icon, const QString& text) {
    // The caption comes from the executable's path, and every box offers only Ok.
    const Box box{app::applicationTitle(QCoreApplication::applicationFilePath()), text, icon,
                  QMessageBox::Ok};
    // A set sink takes the place of the dialog entirely, and nothing is shown.
    if (sink_) {
        sink_(box);
        return;
    }
    // exec blocks in a nested event loop until the user dismisses the box.
    QMessageBox shown(box.icon, box.caption, box.text, box.buttons, this);
    shown.exec();
}

void TForm1::showMessage(const QString& text) {
    showBox(QMessageBox::NoIcon, text);
}

void TForm1::showErrorBox(const QString& text) {
    showBox(QMessageBox::Critical, text);
}

void TForm1::processMessages() {
    // The first call always processes events because the timer is not yet started. After that a
    // call processes events only when at least eventInterval_ has passed since the last time. With
    // 40 ms, calls at 0, 10, 39 and 40 ms process events at 0 and 40. An interval of zero
    // processes on every call.
    if (!lastEvents_.isValid() ||
        std::chrono::milliseconds(lastEvents_.elapsed()) >= eventInterval_) {
        QCoreApplication::processEvents();
        lastEvents_.start();
    }
}
