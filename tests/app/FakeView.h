/*
 * Stands in for the converter window in tests and keeps every value the run sets in public fields
 * that a test reads back. The setters whose order matters also append a tagged entry to log, so a
 * test can compare the exact sequence of edit toggles, button captions, messages and errors.
 * processMessages counts its calls and runs the optional onProcessMessages hook. That hook lets a
 * test change the view, such as its tag, in the middle of a run.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "RunStatePrinter.h"
#include "app/ConverterView.h"

// A window without a display that records what the run showed and lets a test act whenever the
// run processes its pending messages.
class FakeView : public app::ConverterView {
  public:
    QString sourceText() const override { return source; }
    void setSourceText(const QString& text) override { source = text; }
    QString targetText() const override { return target; }
    void setEditsEnabled(bool enabled) override {
        editsEnabled = enabled;
        log.append(enabled ? QStringLiteral("edits:on") : QStringLiteral("edits:off"));
    }
    void setP1Position(int position) override { p1Position = position; }
    void setP1Max(int max) override { p1Max = max; }
    void setP2Position(int position) override { p2Position = position; }
    void setP2Max(int max) override { p2Max_ = max; }
    int p2Max() const override { return p2Max_; }
    void setStatusCaption(const QString& text) override {
        status = text;
        statuses.append(text);
    }
    void setButtonCaption(const QString& text) override {
        caption = text;
        log.append(QStringLiteral("button:") + text);
    }
    app::RunState tag() const override { return tag_; }
    void setTag(app::RunState value) override { tag_ = value; }
    void showMessage(const QString& text) override {
        messages.append(text);
        log.append(QStringLiteral("message:") + text);
    }
    void showErrorBox(const QString& text) override {
        errors.append(text);
        log.append(QStringLiteral("error:") + text);
    }
    // The hook is checked before the call because calling an empty std::function throws
    // std::bad_function_call; with no hook, only the count changes.
    void processMessages() override {
        ++processed;
        if (onProcessMessages) {
            onProcessMessages();
        }
    }

    QString source;
    QString target;
    bool editsEnabled = true;
    // A value of -1 marks a progress value that the run never set.
    int p1Position = -1;
    int p1Max = -1;
    int p2Position = -1;
    int p2Max_ = -1;
    QString status = QStringLiteral("---");
    QString caption = QStringLiteral("Start");
    QStringList statuses;
    QStringList messages;
    QStringList errors;
    QStringList log;
    int processed = 0;
    std::function<void()> onProcessMessages;

  private:
    app::RunState tag_ = app::RunState::Idle;
};
