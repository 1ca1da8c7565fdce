#pragma once

#include <QCoreApplication>
#include <QString>
#include <functional>
#include <memory>
#include <set>

#include "app/ConverterView.h"
#include "platform/DateTime.h"
#include "platform/StringList.h"

namespace paradox {
class Table;
}

namespace app {

// How the last run ended; the command line turns it into its exit code.
enum class RunOutcome {
    None,       // no run yet
    Rejected,   // a check before the run failed; nothing changed
    Converted,  // the package was written
    Stopped,    // the Stop press ended it
    Failed,     // the archive step failed or an error ended the run
};

// The converter's window logic without widgets: the run, the scan and the table exporter, talking
// to whichever window implements ConverterView.
class Converter {
    Q_DECLARE_TR_FUNCTIONS(app::Converter)

  public:
    using Clock = std::function<platform::TDateTime()>;

    // Fixes the process-wide format settings and the working folder, as the window's creation does.
    explicit Converter(ConverterView& view, Clock clock = platform::now);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // The Start/Stop handler; an exception that ends a run passes on after the clean-up.
    void btnStartClick();
    // The handler as the window's event loop calls it: such an exception goes to the error box.
    void startPressed();

    // Exports one table file into the working folder (skipped silently when it cannot be opened).
    void ImportTable(const QString& lFile);

    // The working folder; its last component is always "dyxconv".
    const QString& workingFolder() const { return fTemp; }
    RunOutcome lastOutcome() const { return outcome_; }

  private:
    void ScanTables(const QString& Path, platform::TStringList& tables,
                    std::set<QString>& ancestors);
    void prepareWorkingFolder();
    void removeWorkingFolder();
    void reject(const QString& message);

    ConverterView& view_;
    Clock clock_;
    QString tempParent_;
    QString fTemp;
    std::unique_ptr<paradox::Table> T;
    RunOutcome outcome_ = RunOutcome::None;
};

// The error box's text: the message with "." appended when its last character's code is above 46.
QString errorBoxText(const QString& message);

}  // namespace app
