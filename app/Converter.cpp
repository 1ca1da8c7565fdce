/*
 * Runs one conversion from a button press. It checks the source folder and the target, then clears
 * a per-process working folder. It scans the source tree for tables, exports each one into that
 * folder through ImportTable, packs the folder into the target archive and removes the folder. The
 * view's button Tag is the state shared with nested calls: a Stop press arriving during
 * processMessages re-enters btnStartClick and only flips the Tag, which the table loop and the row
 * export read. Each run leaves its outcome in outcome_ and puts the view back to Idle.
 */
#include "Converter.h"

#include <QCoreApplication>
#include <QDir>

#include "app/ConverterFormatSettings.h"
#include "app/SourceFolder.h"
#include "paradox/Table.h"
#include "platform/Exception.h"
#include "utils/DYXUtils.h"
#include "utils/Strings.h"

namespace app {

namespace {

QString separator() {
    return QString(QDir::separator());
}

}  // namespace

// The process-wide format settings are overwritten before any document is written, so every run
// produces the same date and number text.
Converter::Converter(ConverterView& view, Clock clock) : view_(view), clock_(std::move(clock)) {
    applyConverterFormatSettings(platform::formatSettings());
    // A folder per process, so two converters never delete or mix each other's documents; the
    // last component stays "dyxconv" because the package's entry names start with it.
    tempParent_ = TDYXUtils::GetTempDir() + QStringLiteral("dyxconv-") +
                  QString::number(QCoreApplication::applicationPid());
    fTemp = tempParent_ + separator() + QStringLiteral("dyxconv");
}

Converter::~Converter() = default;

void Converter::reject(const QString& message) {
    outcome_ = RunOutcome::Rejected;
    view_.showMessage(message);
}

// A leftover folder from an earlier run is deleted first. The second check raises an error rather
// than exporting into a folder that still holds old documents.
void Converter::prepareWorkingFolder() {
    if (TDYXUtils::DirectoryExists(fTemp)) {
        TDYXUtils::DeleteDirectory(fTemp, true);
    }
    if (TDYXUtils::DirectoryExists(fTemp)) {
        throw platform::Exception(QStringLiteral("Nie usunięto folderu!"));
    }
    TDYXUtils::CreateDirectory(fTemp);
}

void Converter::removeWorkingFolder() {
    // Each folder is tried on its own, so a failure deleting the inner folder still lets the
    // parent be tried.
    for (const QString& folder : {fTemp, tempParent_}) {
        try {
            if (TDYXUtils::DirectoryExists(folder)) {
                TDYXUtils::DeleteDirectory(folder, true);
            }
        } catch (const std::exception&) {
            // The clean-up goes on; a folder left behind is replaced by the next run.
        }
    }
}

void Converter::btnStartClick() {
    // A press during a run only requests the stop. This includes a press delivered inside
    // processMessages as a nested call; the outer call then sees the Tag and winds the run down.
    if (view_.tag() != RunState::Idle) {
        view_.setTag(RunState::StopRequested);
        return;
    }

    const QString sep = separator();
    const QString trimmed = utils::strings::trimBlanks(view_.sourceText());
    // The separator is appended because later steps build on this text. companyTableExists appends
    // FIRMY.DB directly, and ImportTable strips this text's length as a prefix; for example
    // "/data/arch" becomes "/data/arch/".
    if (!trimmed.isEmpty() && !trimmed.endsWith(sep)) {
        view_.setSourceText(trimmed + sep);
    }
    if (!TDYXUtils::DirectoryExists(view_.sourceText())) {
        reject(tr("Podana ścieżka nie istnieje!"));
        return;
    }
    if (!companyTableExists(view_.sourceText())) {
        reject(
            tr("To nie poprawna ścieżka! Nie odnaleziono pliku %1FIRMY.DB! Wskaż poprawny folder!")
                .arg(view_.sourceText()));
        return;
    }
    if (view_.targetText().isEmpty()) {
        reject(tr("Nie podano pliku docelowego!"));
        return;
    }
    // The working folder is prepared before the window switches to Running, so a failure here
    // leaves the edits enabled and the button showing Start.
    try {
        prepareWorkingFolder();
    } catch (const std::exception&) {
        reject(tr("Nie udało się przygotować folderu tymczasowego!"));
        return;
    }

    view_.setStatusCaption(QStringLiteral("---"));
    view_.setEditsEnabled(false);
    view_.setButtonCaption(tr("Stop"));
    view_.setTag(RunState::Running);

    // Set only by the archive step; it makes the outcome Failed even though the run then looks
    // like a stop.
    bool archiveFailed = false;
    const auto cleanUp = [&](bool escaped) {
        removeWorkingFolder();
        const bool stopped = view_.tag() == RunState::StopRequested;
        // Traced: if the archive fails, archiveFailed is true and the Tag is StopRequested, so the
        // outcome is Failed while the box says the conversion was interrupted.
        if (escaped || archiveFailed) {
            outcome_ = RunOutcome::Failed;
        } else {
            outcome_ = stopped ? RunOutcome::Stopped : RunOutcome::Converted;
        }
        // An error that ends the run is no completed conversion.
        view_.showMessage(stopped || escaped ? tr("Przerwano konwersję!")
                                             : tr("Konwersja zakończona!"));
        view_.setEditsEnabled(true);
        view_.setButtonCaption(tr("Start"));
        view_.setTag(RunState::Idle);
    };

    try {
        platform::TStringList tables;
        std::set<QString> ancestors;
        ScanTables(view_.sourceText(), tables, ancestors);

        // The position moves to i + 1 before the table is exported, so the bar counts the table in
        // progress. The stop check follows the pump, so a Stop press pending there skips the
        // remaining tables.
        view_.setP1Position(0);
        view_.setP1Max(static_cast<int>(tables.count()));
        for (qsizetype i = 0; i < tables.count(); ++i) {
            view_.setP1Position(static_cast<int>(i + 1));
            view_.processMessages();
            if (view_.tag() == RunState::StopRequested) {
                break;
            }
            ImportTable(tables[i]);
        }

        // Only an uninterrupted run is packed; after a stop no target archive is written.
        if (view_.tag() == RunState::Running) {
            try {
                TDYXUtils::ZIPFolder(view_.targetText(), fTemp, true, nullptr, nullptr);
            } catch (const std::exception&) {
                archiveFailed = true;
                // Marking the run as stopped routes the clean-up to the interrupted message.
                view_.setTag(RunState::StopRequested);
                view_.showMessage(tr("Nie udało się utworzyć archiwum docelowego!"));
            }
        }
    } catch (...) {
        // Any exception, standard or not, still removes the working folder and restores the window
        // before it passes on.
        cleanUp(true);
        throw;
    }
    cleanUp(false);
}

void Converter::startPressed() {
    // The outer guard turns whatever btnStartClick rethrows into the error box; EAbort is caught
    // before the broader handlers, so it shows nothing.
    try {
        btnStartClick();
    } catch (const platform::EAbort&) {
        // A silent abort shows nothing.
    } catch (const platform::Exception& e) {
        view_.showErrorBox(errorBoxText(e.message()));
    } catch (const std::exception& e) {
        view_.showErrorBox(errorBoxText(QString::fromLocal8Bit(e.what())));
    }
}

QString errorBoxText(const QString& message) {
    // 46 is the code of '.', so for example "Błąd" becomes "Błąd.", while "Koniec!" and "x." stay
    // unchanged.
    if (!message.isEmpty() && message.back().unicode() > 46) {
        return message + u'.';
    }
    return message;
}

}  // namespace app
