#pragma once

#include <QElapsedTimer>
#include <QMessageBox>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "app/Converter.h"
#include "app/ConverterView.h"

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;

namespace gui {
class DirectoryEdit;
class FileNameEdit;
class HtmlLabel;
}  // namespace gui

// The converter's window (object Form1): the two edits, the Start/Stop button, the status label,
// the two progress bars and the help text, at the positions of the form definition (96 dpi).
// It only lays out and shows; the run is app::Converter, which drives it as its view.
class TForm1 : public QWidget, public app::ConverterView {
    Q_OBJECT

  public:
    // What a message box shows. The window hands it to its sink, a QMessageBox unless replaced
    // (tests read what would have been shown).
    struct Box {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    };
    using MessageSink = std::function<void(const Box& box)>;

    // A run offers to process events on every row; the window takes the offer at most this often,
    // which keeps it responsive at a fraction of the cost. The Stop press is still polled per row.
    static constexpr std::chrono::milliseconds kEventInterval{40};

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }
    void setEventInterval(std::chrono::milliseconds interval) { eventInterval_ = interval; }

    QString sourceText() const override;
    void setSourceText(const QString& text) override;
    QString targetText() const override;
    void setEditsEnabled(bool enabled) override;
    void setP1Position(int position) override;
    void setP1Max(int max) override;
    void setP2Position(int position) override;
    void setP2Max(int max) override;
    int p2Max() const override;
    void setStatusCaption(const QString& text) override;
    void setButtonCaption(const QString& text) override;
    app::RunState tag() const override { return tag_; }
    void setTag(app::RunState value) override { tag_ = value; }
    void showMessage(const QString& text) override;
    void showErrorBox(const QString& text) override;
    void processMessages() override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void btnStartClick();
    void showBox(QMessageBox::Icon icon, const QString& text);

    QLabel* Label1;
    gui::DirectoryEdit* eDir;
    QPushButton* btnStart;
    QLabel* Label2;
    gui::FileNameEdit* eFile;
    QLabel* lStatus;
    QProgressBar* P1;
    QProgressBar* P2;
    QFrame* Bevel1;
    gui::HtmlLabel* HTMLabel1;

    app::RunState tag_ = app::RunState::Idle;
    bool closeWhenIdle_ = false;
    MessageSink sink_;
    std::chrono::milliseconds eventInterval_ = kEventInterval;
    QElapsedTimer lastEvents_;
    std::unique_ptr<app::Converter> converter_;
};
