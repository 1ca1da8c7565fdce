// The converter window under a real display (run it under xvfb-run):
//   window_bench screenshots OUT_DIR   the idle window and one during a run, as PNG files
//                                      (named @2x and so on under QT_SCALE_FACTOR)
//   window_bench measure ROWS [ROUNDS] converts an archive with a generated table of ROWS rows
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
#include <ctime>
#include <pthread.h>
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

// A moment on the wall clock and on the window thread's CPU clock: on a busy machine the wall
// clock also counts other programs, the CPU clock only the window's own work.
struct Moment {
    Clock::time_point wall;
    double cpu = 0;  // ms
};

double cpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Span {
    double wall = 0;
    double cpu = 0;
};

Span between(const Moment& a, const Moment& b) {
    return {msBetween(a.wall, b.wall), b.cpu - a.cpu};
}

struct RunFigures {
    Span run;               // the click to the end of the run
    Span rows;              // first to last batch while the large table's rows were exported
    double rowsMaxGap = 0;  // longest wall time without events during those rows
    Span seal;              // from the last row to the archive's start: the document sealed
    Span archive;           // from the archive's start to the end of the run
    long batches = 0;
};

// One whole conversion; a 1 ms timer stands for the display's events, so its ticks are the
// batches the window processed.
RunFigures convert(TimedForm& form, const Archive& a, std::chrono::milliseconds interval) {
    prepare(form, a);
    form.setEventInterval(interval);
    auto* p2 = form.findChild<QProgressBar*>(QStringLiteral("P2"));
    auto* status = form.findChild<QLabel*>(QStringLiteral("lStatus"));
    clockid_t windowClock{};
    pthread_getcpuclockid(pthread_self(), &windowClock);
    const auto now = [windowClock] { return Moment{Clock::now(), cpuMs(windowClock)}; };

    std::vector<std::pair<Moment, bool>> ticks;  // when, and whether in the large table's rows
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(1);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        const bool rows =
            status->text() == QStringLiteral("FAKTURY") && p2->value() < p2->maximum();
        ticks.emplace_back(now(), rows);
    });

    std::atomic<bool> running = true;
    std::optional<Moment> archiveStart;
    std::thread watcher([&] {
        while (running && !archiveStart) {
            if (QFileInfo::exists(a.target)) {
                archiveStart = now();
            }
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    });

    timer.start();
    const Moment start = now();
    form.findChild<QPushButton*>(QStringLiteral("btnStart"))->click();
    const Moment end = now();
    timer.stop();
    running = false;
    watcher.join();

    RunFigures f;
    f.run = between(start, end);
    f.batches = static_cast<long>(ticks.size());
    std::optional<Moment> firstRow;
    std::optional<Moment> lastRow;
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        if (!ticks[i].second) {
            continue;
        }
        if (!firstRow) {
            firstRow = ticks[i].first;
        }
        if (i > 0 && ticks[i - 1].second) {
            f.rowsMaxGap =
                std::max(f.rowsMaxGap, msBetween(ticks[i - 1].first.wall, ticks[i].first.wall));
        }
        lastRow = ticks[i].first;
    }
    if (firstRow && lastRow) {
        f.rows = between(*firstRow, *lastRow);
    }
    if (lastRow && archiveStart) {
        f.seal = between(*lastRow, *archiveStart);
        f.archive = between(*archiveStart, end);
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
        std::atomic<bool> done = false;
        std::optional<Clock::time_point> clicked;
        QTimer look;
        look.setInterval(1);
        QObject::connect(&look, &QTimer::timeout,
                         [&] { inRows = status->text() == QStringLiteral("FAKTURY"); });
        std::thread clicker([&] {
            while (!inRows && !done) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(after);
            if (!done) {
                clicked = Clock::now();
                postClick(button);
            }
        });
        look.start();
        button->click();
        done = true;
        look.stop();
        clicker.join();
        // A click that came after the run would start the next one.
        QCoreApplication::removePostedEvents(button, QEvent::MouseButtonPress);
        QCoreApplication::removePostedEvents(button, QEvent::MouseButtonRelease);
        if (clicked && form.stopSeen_ && *form.stopSeen_ >= *clicked) {
            delays.push_back(msBetween(*clicked, *form.stopSeen_));
        }
    }
    return delays;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

int measure(TimedForm& form, int rows, int rounds) {
    Archive a;
    std::printf("generating %d rows...\n", rows);
    makeArchive(a, rows);
    form.show();
    QCoreApplication::processEvents();

    std::printf("wall time / the window thread's CPU time, in seconds\n");
    std::printf("%-20s %13s %13s %10s %13s %13s %8s\n", "events processed", "run", "rows",
                "rows: gap", "seal", "archive", "batches");
    struct Setting {
        const char* name;
        std::chrono::milliseconds interval;
        std::vector<double> runCpu, rowsCpu, gaps;
    };
    std::vector<Setting> settings = {
        {"on every row", std::chrono::milliseconds(0), {}, {}, {}},
        {"at most every 40 ms", TForm1::kEventInterval, {}, {}, {}},
    };
    std::vector<double> rowsWall;
    // Alternating, so that a change in the machine's load falls on both alike.
    for (int round = 0; round < rounds; ++round) {
        for (Setting& s : settings) {
            const RunFigures f = convert(form, a, s.interval);
            s.runCpu.push_back(f.run.cpu);
            s.rowsCpu.push_back(f.rows.cpu);
            s.gaps.push_back(f.rowsMaxGap);
            rowsWall.push_back(f.rows.wall);
            std::printf("%-20s %6.2f/%6.2f %6.2f/%6.2f %7.1f ms %6.2f/%6.2f %6.2f/%6.2f %8ld\n",
                        s.name, f.run.wall / 1000, f.run.cpu / 1000, f.rows.wall / 1000,
                        f.rows.cpu / 1000, f.rowsMaxGap, f.seal.wall / 1000, f.seal.cpu / 1000,
                        f.archive.wall / 1000, f.archive.cpu / 1000, f.batches);
        }
    }
    const Setting& every = settings[0];
    const Setting& throttled = settings[1];
    const double cost = median(every.rowsCpu) - median(throttled.rowsCpu);
    std::printf(
        "processing events on every row costs %.2f s of CPU time, %.1f%% of the run's "
        "%.2f s (medians of %d runs each)\n",
        cost / 1000, 100.0 * cost / median(throttled.runCpu), median(throttled.runCpu) / 1000,
        rounds);

    // The same cost without the run around it: a million processings with nothing pending.
    constexpr int kCalls = 1000000;
    const double before = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < kCalls; ++i) {
        QCoreApplication::processEvents();
    }
    const double calls = cpuMs(CLOCK_THREAD_CPUTIME_ID) - before;
    std::printf(
        "a million processings of events with nothing pending: %.2f s of CPU time "
        "(%.2f us each)\n",
        calls / 1000, 1000 * calls / kCalls);

    const std::vector<double> delays = stopDelays(form, a, 10, median(rowsWall));
    if (!delays.empty()) {
        std::printf("Stop click to the run seeing it (%zu runs): median %.1f ms, max %.1f ms\n",
                    delays.size(), median(delays), *std::max_element(delays.begin(), delays.end()));
    }
    return 0;
}

// Saves OUT_DIR/NAME.png, or NAME@2x.png and so on on a scaled screen.
bool savePng(const QWidget& window, const QString& outDir, const QString& name) {
    const QPixmap shot = window.screen()->grabWindow(window.winId());
    const qreal scale = window.devicePixelRatio();
    const QString path = outDir + u'/' + name +
                         (scale > 1 ? QStringLiteral("@%1x").arg(scale) : QString()) +
                         QStringLiteral(".png");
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
    bool ok = savePng(form, outDir, QStringLiteral("dyxconv-window"));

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
            ok = savePng(form, outDir, QStringLiteral("dyxconv-window-running")) && ok;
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
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication application(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    TimedForm form;
    form.setMessageSink([](const TForm1::Box&) {});
    if (args.size() == 3 && args[1] == QStringLiteral("screenshots")) {
        return screenshots(form, args[2]);
    }
    if ((args.size() == 3 || args.size() == 4) && args[1] == QStringLiteral("measure")) {
        return measure(form, args[2].toInt(), args.size() == 4 ? args[3].toInt() : 2);
    }
    std::fprintf(stderr, "usage: window_bench screenshots OUT_DIR | measure ROWS [ROUNDS]\n");
    return 2;
}
