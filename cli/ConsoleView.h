#pragma once

#include <QString>
#include <cstdio>
#include <functional>

#include "app/ConverterView.h"

namespace cli {

// The converter's window without a display: the edits are two texts, the messages go to the
// given streams, and an interrupt becomes the Stop press at the next processing of messages.
class ConsoleView : public app::ConverterView {
  public:
    ConsoleView(QString source, QString target, std::FILE* out, std::FILE* err);

    // What an interrupt does when it is noticed (the window's Stop press).
    void setStopPress(std::function<void()> press) { stopPress_ = std::move(press); }

    QString sourceText() const override { return source_; }
    void setSourceText(const QString& text) override { source_ = text; }
    QString targetText() const override { return target_; }
    void setEditsEnabled(bool) override {}
    void setP1Position(int) override {}
    void setP1Max(int) override {}
    void setP2Position(int) override {}
    void setP2Max(int max) override { p2Max_ = max; }
    int p2Max() const override { return p2Max_; }
    void setStatusCaption(const QString&) override {}
    void setButtonCaption(const QString&) override {}
    app::RunState tag() const override { return tag_; }
    void setTag(app::RunState value) override { tag_ = value; }
    void showMessage(const QString& text) override;
    void showErrorBox(const QString& text) override;
    void processMessages() override;

  private:
    QString source_;
    QString target_;
    std::FILE* out_;
    std::FILE* err_;
    int p2Max_ = 100;
    app::RunState tag_ = app::RunState::Idle;
    std::function<void()> stopPress_;
};

// Installs the interrupt handler whose flag ConsoleView turns into the Stop press; a second
// interrupt ends the process at once.
void installInterruptHandler();

}  // namespace cli
