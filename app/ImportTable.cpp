/*
 * Exports one table file into the working folder. It mirrors the table's folder below the source
 * folder inside the working folder, opens the table, and writes the document through
 * writeDocumentHead and writeDocumentRows. WindowRowProgress ties the row progress to P2, the
 * message pump and the button Tag. The finished text is saved through SaveTextToUTF8File with a
 * fixed password.
 */
#include <QDir>

#include "app/Converter.h"
#include "app/DocumentWriter.h"
#include "app/TableDocument.h"
#include "paradox/Table.h"
#include "platform/Exception.h"
#include "platform/FormatSettings.h"
#include "utils/DYXUtils.h"

namespace app {

namespace {

// The password passed to SaveTextToUTF8File for every document.
const QString kPassword = QStringLiteral("mundivo");

// Row progress of the exporter: P2, the message pump and the stop request of the window.
class WindowRowProgress : public RowProgress {
  public:
    explicit WindowRowProgress(ConverterView& view) : view_(view) {}

    // Returns P2's maximum as read back, so the document states the same count the bar holds after
    // clamping.
    qint64 setRowCount(qint64 count) override {
        view_.setP2Max(progressValue(count));
        return view_.p2Max();
    }
    void rowBegun(qint64 lp) override {
        view_.setP2Position(progressValue(lp));
        view_.processMessages();
    }
    bool stopRequested() override { return view_.tag() == RunState::StopRequested; }

  private:
    ConverterView& view_;
};

}  // namespace

void Converter::ImportTable(const QString& lFile) {
    const QChar sep = QDir::separator();
    const qsizetype lastSep = lFile.lastIndexOf(sep);
    const QString folder = lFile.left(lastSep + 1);
    // Traced: with source "/a/" and lFile "/a/2019/F.DB", folder is "/a/2019/" and subFolder is
    // "2019/". The chop gives "2019" for the folder to create, and the separator is added back for
    // the output path.
    QString subFolder = folder.mid(view_.sourceText().size());
    if (!subFolder.isEmpty()) {
        subFolder.chop(1);
        const QString target = fTemp + sep + subFolder;
        if (!TDYXUtils::DirectoryExists(target)) {
            TDYXUtils::CreateDirectory(target);
        }
        subFolder += sep;
    }

    view_.setP2Position(0);
    // The previous table is released before the open, so a table that fails to open leaves T
    // empty.
    T.reset();
    QString tableName = lFile.mid(lastSep + 1);
    // Drops the last three characters, the extension the scan matched.
    tableName.chop(3);
    view_.setStatusCaption(tableName);

    try {
        T = paradox::Table::open(lFile, platform::formatSettings());
    } catch (const std::exception&) {
        // Whatever stops a table from opening (damage, a foreign file, no memory for it) only
        // skips that table.
        return;
    }

    TableDocument document;
    WindowRowProgress progress(view_);
    writeDocumentHead(document, *T, tableName, clock_(), progress);
    const QString outputPath = fTemp + sep + subFolder + tableName + QStringLiteral(".dyx");
    // Closing and saving also run when the row export throws, so the rows written before the error
    // reach the file before the exception passes on. An error in writeDocumentHead saves nothing.
    const auto close = [&] {
        document.addClosing();
        TDYXUtils::SaveTextToUTF8File(document.text(), outputPath, kPassword);
    };
    try {
        writeDocumentRows(document, *T, progress);
    } catch (...) {
        close();
        throw;
    }
    close();
}

}  // namespace app
