#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "app/Converter.h"
#include "app/ConverterView.h"

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

// The converter's window: the two edits, the Start/Stop button, the status label and the two
// progress bars, driving the run through its view interface.
class TForm1 : public QWidget, public app::ConverterView {
    Q_OBJECT

  public:
    // Where message boxes go: QMessageBox unless replaced (tests read what was shown).
    enum class BoxKind { Message, Error };
    using MessageSink = std::function<void(BoxKind kind, const QString& text)>;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }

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
    void showBox(BoxKind kind, const QString& text);
    void browseSource();
    void browseTarget();
    void btnStartClick();

    QLineEdit* eDir = nullptr;
    QLineEdit* eFile = nullptr;
    QPushButton* btnStart = nullptr;
    QLabel* lStatus = nullptr;
    QProgressBar* P1 = nullptr;
    QProgressBar* P2 = nullptr;
    app::RunState tag_ = app::RunState::Idle;
    bool closeWhenIdle_ = false;
    MessageSink sink_;
    std::unique_ptr<app::Converter> converter_;
};
