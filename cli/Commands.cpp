/*
 * Carries out the command line: run chooses help, convert or dump from the argument count and
 * first word; convert drives the converter through a console view where Ctrl+C becomes the Stop
 * press, and dump prints one table's exported-table document. Errors go to err as UTF-8 text, and
 * outcomes become exit codes 0, 1, 2 or 130.
 */
#include "Commands.h"

#include <QFileInfo>

#include "app/ConverterFormatSettings.h"
#include "app/DocumentWriter.h"
#include "cli/ConsoleView.h"
#include "paradox/Table.h"

namespace cli {

namespace {

// Flushed at once so each message appears before any later write to the other stream.
void write(std::FILE* stream, const QByteArray& bytes) {
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
    std::fflush(stream);
}

// Rows as the window's exporter counts them, without a window and without a stop.
class PlainRowProgress : public app::RowProgress {
  public:
    qint64 setRowCount(qint64 count) override { return app::progressValue(count); }
    void rowBegun(qint64) override {}
    bool stopRequested() override { return false; }
};

}  // namespace

QString usage() {
    return QStringLiteral(
        "Usage:\n"
        "  dyxfit convert SOURCE TARGET   convert the folder SOURCE (with FIRMY.DB in it) into\n"
        "                                 the package TARGET, as the converter window does\n"
        "  dyxfit dump TABLE.db           print the table's exported-table document (UTF-8)\n"
        "  dyxfit --help                  show this text\n"
        "\n"
        "Exit codes: 0 converted, 1 failed, 2 wrong usage, 130 stopped by Ctrl+C.\n");
}

int exitCodeFor(app::RunOutcome outcome) {
    switch (outcome) {
        case app::RunOutcome::Converted:
            return kExitConverted;
        case app::RunOutcome::Stopped:
            return kExitStopped;
        default:
            return kExitFailed;
    }
}

int convert(const QString& source, const QString& target, std::FILE* out, std::FILE* err) {
    ConsoleView view(source, target, out, err);
    app::Converter converter(view);
    // An interrupt the view notices calls btnStartClick; the lambda holds converter by reference,
    // which lives until convert returns.
    view.setStopPress([&converter] { converter.btnStartClick(); });
    converter.startPressed();
    return exitCodeFor(converter.lastOutcome());
}

int dump(const QString& table, std::FILE* out, std::FILE* err) {
    // Applied before opening so the table is read and printed with the converter's formats.
    app::applyConverterFormatSettings(platform::formatSettings());
    std::unique_ptr<paradox::Table> t;
    try {
        t = paradox::Table::open(table, platform::formatSettings());
    } catch (const platform::Exception& e) {
        write(err, (table + QStringLiteral(": ") + e.message() + u'\n').toUtf8());
        return kExitFailed;
    }
    QString tableName = QFileInfo(table).fileName();
    // Drops the last three characters whatever they are: "FIRMY.db" gives "FIRMY".
    tableName.chop(3);

    app::TableDocument document;
    PlainRowProgress progress;
    int code = kExitConverted;
    try {
        // If the head fails, nothing goes to out and the exit code is 1.
        app::writeDocumentHead(document, *t, tableName, platform::now(), progress);
    } catch (const std::exception& e) {
        write(err, (table + QStringLiteral(": ") + QString::fromUtf8(e.what()) + u'\n').toUtf8());
        return kExitFailed;
    }
    try {
        // A failure in the rows still prints the part already written, closed, but exits 1.
        app::writeDocumentRows(document, *t, progress);
    } catch (const std::exception& e) {
        write(err, (table + QStringLiteral(": ") + QString::fromUtf8(e.what()) + u'\n').toUtf8());
        code = kExitFailed;
    }
    document.addClosing();
    write(out, document.text().toUtf8());
    return code;
}

int run(const QStringList& args, std::FILE* out, std::FILE* err) {
    if (args.size() == 1 && (args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help")) {
        write(out, usage().toUtf8());
        return kExitConverted;
    }
    if (args.size() == 3 && args[0] == u"convert") {
        // Only convert installs the handler; dump keeps the default, so Ctrl+C ends it at once.
        installInterruptHandler();
        return convert(args[1], args[2], out, err);
    }
    if (args.size() == 2 && args[0] == u"dump") {
        return dump(args[1], out, err);
    }
    // Any other argument list, an empty one included, prints the usage to err and exits 2.
    write(err, usage().toUtf8());
    return kExitUsage;
}

}  // namespace cli
