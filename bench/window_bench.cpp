// The converter window under a real display (run it under xvfb-run):
//   window_bench screenshots OUT_DIR   the idle window and one during a run, as PNG files
//   window_bench measure ROWS          converts an archive with a generated table of ROWS rows
//                                      and reports how long the window went without processing
//                                      events, what processing them on every row costs, and how
//                                      soon a Stop click reaches the run
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <random>
#include <thread>
#include <vector>

#include "gui/Unit1.h"
#include "paradoxwriter/MixedTable.h"

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The window whose first sight of a Stop request is timed.
class TimedForm : public TForm1 {
  public:
    app::RunState tag() const override {
        const app::RunState state = TForm1::tag();
        if (state == app::RunState::StopRequested && !stopSeen_) {
            stopSeen_ = Clock::now();
        }
        return state;
    }
    mutable std::optional<Clock::time_point> stopSeen_;
};

// An archive as the end-to-end benchmark makes it: a small FIRMY.DB and one large table.
struct Archive {
    QTemporaryDir dir;
    QString source;
    QString target;
    QString bigDocument;  // the large table's document in the working folder
};

void makeArchive(Archive& a, int rows) {
    a.source = a.dir.filePath(QStringLiteral("archiwum"));
    QDir().mkpath(a.source + QStringLiteral("/2019"));
    paradoxwriter::writeMixedTable(a.source + QStringLiteral("/FIRMY.DB"), 100, 1250);
    paradoxwriter::writeMixedTable(a.source + QStringLiteral("/2019/FAKTURY.DB"), rows, 852);
    a.target = a.dir.filePath(QStringLiteral("archiwum.dyxfit"));
    a.bigDocument = QDir::tempPath() + QStringLiteral("/dyxconv-") +
                    QString::number(QCoreApplication::applicationPid()) +
                    QStringLiteral("/dyxconv/2019/FAKTURY.dyx");
}

void prepare(TimedForm& form, const Archive& a) {
    form.findChild<QLineEdit*>(QStringLiteral("eDir"))->setText(a.source);
    form.findChild<QLineEdit*>(QStringLiteral("eFile"))->setText(a.target);
    QFile::remove(a.target);
    form.stopSeen_.reset();
}

// A mouse click as the display delivers it: posted from outside, handled at the next batch.
void postClick(QPushButton* button) {
    const QPointF at(button->width() / 2.0, button->height() / 2.0);
    const QPointF global = button->mapToGlobal(at);
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                        Qt::LeftButton, Qt::LeftButton, {}));
    QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                        Qt::LeftButton, Qt::NoButton, {}));
}

struct RunFigures {
    double total = 0;       // click to the end of the run
    double rowsMaxGap = 0;  // longest time without events while rows were exported
    double sealGap = 0;     // from the last row to the archive's start
    double archiveGap = 0;  // from the archive's start to the next events
    long batches = 0;
};

// One whole conversion; a 1 ms timer stands for the display's events, so its ticks are the
// batches the window processed.
RunFigures convert(TimedForm& form, const Archive& a, std::chrono::milliseconds interval) {
    prepare(form, a);
    form.setEventInterval(interval);
    auto* p2 = form.findChild<QProgressBar*>(QStringLiteral("P2"));
    auto* status = form.findChild<QLabel*>(QStringLiteral("lStatus"));
    std::vector<std::pair<Clock::time_point, bool>> ticks;  // time, exporting the large table
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const bool rows =
            status->text() == QStringLiteral("FAKTURY") && p2->value() < p2->maximum();
        ticks.emplace_back(Clock::now(), rows);
    });

    std::atomic<bool> running = true;
    std::optional<Clock::time_point> archiveStart;
    std::thread watcher([&] {
        while (running && !archiveStart) {
            if (QFileInfo::exists(a.target)) {
                archiveStart = Clock::now();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    timer.start();
    const Clock::time_point start = Clock::now();
    form.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    const Clock::time_point end = Clock::now();
    timer.stop();
    running = false;
    watcher.join();

    RunFigures f;
    f.total = msBetween(start, end);
    f.batches = static_cast<long>(ticks.size());
    std::optional<Clock::time_point> lastRow;
    for (std::size_t i = 1; i < ticks.size(); ++i) {
        if (ticks[i - 1].second && ticks[i].second) {
            f.rowsMaxGap = std::max(f.rowsMaxGap, msBetween(ticks[i - 1].first, ticks[i].first));
        }
        if (ticks[i].second) {
            lastRow = ticks[i].first;
        }
    }
    if (lastRow && archiveStart) {
        f.sealGap = msBetween(*lastRow, *archiveStart);
        f.archiveGap = msBetween(*archiveStart, end);
    }
    return f;
}

// Stops runs at random moments of the large table; returns the delays from the click to the
// run's first sight of it.
std::vector<double> stopDelays(TimedForm& form, const Archive& a, int runs, double rowsMs) {
    std::vector<double> delays;
    std::mt19937 random(7);
    auto* button = form.findChild<QPushButton*>(QStringLiteral("btnStart"));
    auto* status = form.findChild<QLabel*>(QStringLiteral("lStatus"));
    for (int i = 0; i < runs; ++i) {
        prepare(form, a);
        form.setEventInterval(TForm1::kEventInterval);
        const auto after = std::chrono::duration<double, std::milli>(
            std::uniform_real_distribution<double>(0.1, 0.4)(random) * rowsMs);
        std::atomic<bool> inRows = false;
        std::optional<Clock::time_point> clicked;
        QTimer look;
        look.setInterval(1);
        QObject::connect(&look, &QTimer::timeout,
                         [&] { inRows = status->text() == QStringLiteral("FAKTURY"); });
        std::thread clicker([&] {
            while (!inRows) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(after);
            clicked = Clock::now();
            postClick(button);
        });
        look.start();
        button->click();
        look.stop();
        clicker.join();
        if (clicked && form.stopSeen_) {
            delays.push_back(msBetween(*clicked, *form.stopSeen_));
        }
    }
    return delays;
}

int measure(TimedForm& form, int rows) {
    Archive a;
    std::printf("generating %d rows...\n", rows);
    makeArchive(a, rows);
    form.show();
    QCoreApplication::processEvents();

    std::printf("%-22s %10s %14s %10s %12s %9s\n", "events processed", "run (s)", "rows: max gap",
                "seal gap", "archive gap", "batches");
    const std::vector<std::pair<const char*, std::chrono::milliseconds>> settings = {
        {"on every row", std::chrono::milliseconds(0)},
        {"at most every 40 ms", TForm1::kEventInterval},
    };
    std::vector<RunFigures> figures;
    for (const auto& [name, interval] : settings) {
        figures.push_back(convert(form, a, interval));
        const RunFigures& f = figures.back();
        std::printf("%-22s %10.2f %11.1f ms %7.0f ms %9.0f ms %9ld\n", name, f.total / 1000,
                    f.rowsMaxGap, f.sealGap, f.archiveGap, f.batches);
    }
    std::printf("processing events on every row costs %.1f%% of the run\n",
                100.0 * (figures[0].total - figures[1].total) / figures[1].total);

    std::vector<double> delays = stopDelays(form, a, 10, figures[1].total / 2);
    std::sort(delays.begin(), delays.end());
    if (!delays.empty()) {
        std::printf("Stop click to the run seeing it (%zu runs): median %.1f ms, max %.1f ms\n",
                    delays.size(), delays[delays.size() / 2], delays.back());
    }
    return 0;
}

bool savePng(const QWidget& window, const QString& path) {
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    std::printf("%s: %dx%d\n", qPrintable(path), shot.width(), shot.height());
    return shot.save(path, "PNG");
}

int screenshots(TimedForm& form, const QString& outDir) {
    Archive a;
    makeArchive(a, 300000);
    // Paths as a user would pick them, not the temporary folder's random name.
    const QString shown = QDir::home().filePath(QStringLiteral("Fit Faktura"));
    if (QFileInfo::exists(shown) || !QFile::link(a.dir.path(), shown)) {
        std::fprintf(stderr, "window_bench: %s exists or cannot be made\n", qPrintable(shown));
        return 1;
    }
    a.source = shown + QStringLiteral("/archiwum");
    a.target = shown + QStringLiteral("/archiwum.dyxfit");
    prepare(form, a);
    form.setMessageSink([](const TForm1::Box&) {});
    form.show();
    QCoreApplication::processEvents();
    bool ok = savePng(form, outDir + QStringLiteral("/dyxconv-window.png"));

    auto* button = form.findChild<QPushButton*>(QStringLiteral("btnStart"));
    auto* p2 = form.findChild<QProgressBar*>(QStringLiteral("P2"));
    auto* status = form.findChild<QLabel*>(QStringLiteral("lStatus"));
    QTimer look;
    look.setInterval(1);
    bool taken = false;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (!taken && status->text() == QStringLiteral("FAKTURY") &&
            p2->value() * 5 >= p2->maximum() * 2) {
            taken = true;
            ok = savePng(form, outDir + QStringLiteral("/dyxconv-window-running.png")) && ok;
            button->click();
        }
    });
    look.start();
    button->click();
    QFile::remove(shown);
    return ok && taken ? 0 : 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    TimedForm form;
    form.setMessageSink([](const TForm1::Box&) {});
    if (args.size() == 3 && args[1] == QStringLiteral("screenshots")) {
        return screenshots(form, args[2]);
    }
    if (args.size() == 3 && args[1] == QStringLiteral("measure")) {
        return measure(form, args[2].toInt());
    }
    std::fprintf(stderr, "usage: window_bench screenshots OUT_DIR | measure ROWS\n");
    return 2;
}
