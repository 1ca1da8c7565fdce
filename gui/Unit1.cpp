#include "Unit1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>

#include "app/ApplicationTitle.h"

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("TabrixFIT FAKTURA v1.2 - www.tabrix.example"));

    eDir = new QLineEdit(this);
    eFile = new QLineEdit(this);
    btnStart = new QPushButton(QStringLiteral("Start"), this);
    lStatus = new QLabel(QStringLiteral("---"), this);
    P1 = new QProgressBar(this);
    P2 = new QProgressBar(this);
    eDir->setObjectName(QStringLiteral("eDir"));
    eFile->setObjectName(QStringLiteral("eFile"));
    btnStart->setObjectName(QStringLiteral("btnStart"));
    lStatus->setObjectName(QStringLiteral("lStatus"));
    P1->setObjectName(QStringLiteral("P1"));
    P2->setObjectName(QStringLiteral("P2"));
    auto* browseDir = new QPushButton(QStringLiteral("..."), this);
    auto* browseFile = new QPushButton(QStringLiteral("..."), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Folder źródłowy:"), this), 0, 0, 1, 3);
    layout->addWidget(eDir, 1, 0);
    layout->addWidget(browseDir, 1, 1);
    layout->addWidget(btnStart, 1, 2);
    layout->addWidget(new QLabel(QStringLiteral("Plik docelowy:"), this), 2, 0, 1, 3);
    layout->addWidget(eFile, 3, 0);
    layout->addWidget(browseFile, 3, 1);
    layout->addWidget(lStatus, 4, 0, 1, 3);
    layout->addWidget(P1, 5, 0, 1, 3);
    layout->addWidget(P2, 6, 0, 1, 3);
    layout->setRowStretch(7, 1);
    resize(448, 200);

    connect(btnStart, &QPushButton::clicked, this, &TForm1::btnStartClick);
    connect(browseDir, &QPushButton::clicked, this, &TForm1::browseSource);
    connect(browseFile, &QPushButton::clicked, this, &TForm1::browseTarget);

    converter_ = std::make_unique<app::Converter>(*this);
}

TForm1::~TForm1() = default;

void TForm1::btnStartClick() {
    converter_->startPressed();
    if (closeWhenIdle_ && tag_ == app::RunState::Idle) {
        close();
    }
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The run lives on this window's stack of nested event processing: closing it mid-run asks
    // the run to stop and closes once it has cleaned up.
    if (tag_ != app::RunState::Idle) {
        closeWhenIdle_ = true;
        tag_ = app::RunState::StopRequested;
        event->ignore();
        return;
    }
    event->accept();
}

void TForm1::browseSource() {
    const QString dir =
        QFileDialog::getExistingDirectory(this, QStringLiteral("Select Directory"), eDir->text());
    if (!dir.isEmpty()) {
        eDir->setText(QDir::toNativeSeparators(dir));
    }
}

void TForm1::browseTarget() {
    QFileDialog dialog(this);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("Pliki DYXFIT (*.dyxfit)"));
    dialog.setDefaultSuffix(QStringLiteral("dyxfit"));
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        eFile->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
    }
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
}
void TForm1::setButtonCaption(const QString& text) {
    btnStart->setText(text);
}

void TForm1::showBox(BoxKind kind, const QString& text) {
    if (sink_) {
        sink_(kind, text);
        return;
    }
    QMessageBox box(kind == BoxKind::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                    app::applicationTitle(QCoreApplication::applicationFilePath()), text,
                    QMessageBox::Ok, this);
    box.exec();
}

void TForm1::showMessage(const QString& text) {
    showBox(BoxKind::Message, text);
}

void TForm1::showErrorBox(const QString& text) {
    showBox(BoxKind::Error, text);
}

void TForm1::processMessages() {
    QCoreApplication::processEvents();
}
