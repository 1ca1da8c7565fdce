/*
 * Lets a console run of the converter be stopped by Ctrl+C: the handler only sets a flag, and
 * ConsoleView turns it into the Stop press the next time the converter processes messages. Text
 * goes to the streams one flushed UTF-8 line at a time.
 */
#include "ConsoleView.h"

#include <csignal>

namespace cli {

namespace {

volatile std::sig_atomic_t interrupted = 0;

extern "C" void onInterrupt(int) {
    interrupted = 1;
    std::signal(SIGINT, SIG_DFL);
}

void writeLine(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toUtf8() + '\n';
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

}  // namespace

void installInterruptHandler() {
    std::signal(SIGINT, onInterrupt);
}

ConsoleView::ConsoleView(QString source, QString target, std::FILE* out, std::FILE* err)
    : source_(std::move(source)), target_(std::move(target)), out_(out), err_(err) {}

void ConsoleView::showMessage(const QString& text) {
    writeLine(out_, text);
}

void ConsoleView::showErrorBox(const QString& text) {
    writeLine(err_, text);
}

void ConsoleView::processMessages() {
    if (interrupted != 0 && stopPress_) {
        interrupted = 0;
        stopPress_();
    }
}

}  // namespace cli
