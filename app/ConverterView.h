#pragma once

#include <QString>

#include "app/RunState.h"

namespace app {

// What the run needs of its window. The window implements it with widgets; the command line and
// the tests implement it headless, so the run has one code path.
class ConverterView {
  public:
    virtual ~ConverterView() = default;

    // The source folder edit (eDir) and the target file edit (eFile).
    virtual QString sourceText() const = 0;
    virtual void setSourceText(const QString& text) = 0;
    virtual QString targetText() const = 0;
    virtual void setEditsEnabled(bool enabled) = 0;

    // P1: progress over the tables.
    virtual void setP1Position(int position) = 0;
    virtual void setP1Max(int max) = 0;

    // P2: progress over the rows of the current table; the maximum is read back.
    virtual void setP2Position(int position) = 0;
    virtual void setP2Max(int max) = 0;
    virtual int p2Max() const = 0;

    // lStatus: the table being exported.
    virtual void setStatusCaption(const QString& text) = 0;

    // The Start/Stop button: its caption and its Tag, the run state.
    virtual void setButtonCaption(const QString& text) = 0;
    virtual RunState tag() const = 0;
    virtual void setTag(RunState value) = 0;

    // A plain message box (OK only, no icon).
    virtual void showMessage(const QString& text) = 0;
    // The error box for an exception that left the Start handler.
    virtual void showErrorBox(const QString& text) = 0;

    // Lets pending events run; a Stop press arrives here as a nested call of the Start handler.
    virtual void processMessages() = 0;
};

}  // namespace app
