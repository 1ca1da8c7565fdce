/*
 * Tests the command-line front end: argument checking and usage text, exit codes for each outcome,
 * and ConsoleView's routing of messages and its handling of SIGINT. It also runs convert and dump
 * in-process. Capture gives each call its own temporary C stream, so what goes to the out and err
 * streams can be checked separately. Stream text is read back as UTF-8.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <cstdio>
#include <memory>

#include "cli/Commands.h"
#include "cli/ConsoleView.h"
#include "support/QtPrinters.h"
#include "support/SampleTree.h"
#include "support/ScopedEnvironment.h"
#include "support/TestFiles.h"

namespace {

// A C stream whose bytes the test reads back.
class Capture {
  public:
    // The temporary file is closed through fclose when the Capture is destroyed.
    Capture() : file_(std::tmpfile(), &std::fclose) {}
    std::FILE* get() const { return file_.get(); }
    QString text() const {
        // Buffered writes are flushed and the stream is rewound so everything written so far is
        // read from the start.
        std::fflush(file_.get());
        std::rewind(file_.get());
        QByteArray bytes;
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, file_.get())) > 0) {
            bytes.append(buffer, static_cast<qsizetype>(n));
        }
        return QString::fromUtf8(bytes);
    }

  private:
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file_;
};

// Holds the arguments, the expected exit code, and whether usage text should appear on out rather
// than on err.
struct UsageCase {
    std::vector<const char*> args;
    int code;
    bool usageOnOut;
};

// Lets gtest show a failing case by its arguments.
void PrintTo(const UsageCase& c, std::ostream* os) {
    for (const char* a : c.args) {
        *os << a << ' ';
    }
}

class UsageTest : public ::testing::TestWithParam<UsageCase> {};

// The usage text must appear on exactly one stream and the other must stay empty. Help flags exit
// 0 on out, and every wrong argument count exits 2 on err.
TEST_P(UsageTest, WrongUsageGoesToStderrWithExitCodeTwo) {
    QStringList args;
    for (const char* a : GetParam().args) {
        args.append(QString::fromUtf8(a));
    }
    Capture out;
    Capture err;
    EXPECT_EQ(cli::run(args, out.get(), err.get()), GetParam().code);
    const QString shown = GetParam().usageOnOut ? out.text() : err.text();
    const QString silent = GetParam().usageOnOut ? err.text() : out.text();
    EXPECT_EQ(shown, cli::usage());
    EXPECT_EQ(silent, QString());
}

INSTANTIATE_TEST_SUITE_P(Arguments, UsageTest,
                         ::testing::Values(UsageCase{{}, 2, false}, UsageCase{{"--help"}, 0, true},
                                           UsageCase{{"-h"}, 0, true},
                                           UsageCase{{"convert"}, 2, false},
                                           UsageCase{{"convert", "a"}, 2, false},
                                           UsageCase{{"convert", "a", "b", "c"}, 2, false},
                                           UsageCase{{"dump"}, 2, false},
                                           UsageCase{{"dump", "a", "b"}, 2, false},
                                           UsageCase{{"list", "x"}, 2, false}));

TEST(ExitCodeTest, OneCodePerOutcome) {
    EXPECT_EQ(cli::exitCodeFor(app::RunOutcome::Converted), 0);
    EXPECT_EQ(cli::exitCodeFor(app::RunOutcome::Stopped), 130);
    EXPECT_EQ(cli::exitCodeFor(app::RunOutcome::Failed), 1);
    EXPECT_EQ(cli::exitCodeFor(app::RunOutcome::Rejected), 1);
}

TEST(ConsoleViewTest, MessagesToOutErrorBoxToErr) {
    Capture out;
    Capture err;
    cli::ConsoleView view(QStringLiteral("src"), QStringLiteral("dst"), out.get(), err.get());
    view.showMessage(QStringLiteral("Konwersja zakończona!"));
    view.showErrorBox(QStringLiteral("Błąd."));
    EXPECT_EQ(out.text(), QStringLiteral("Konwersja zakończona!\n"));
    EXPECT_EQ(err.text(), QStringLiteral("Błąd.\n"));
    view.setP2Max(17);
    EXPECT_EQ(view.p2Max(), 17);
}

// Raising SIGINT must not call the stop press directly. The next processMessages delivers exactly
// one press, and later calls deliver none until another interrupt.
TEST(ConsoleViewTest, InterruptBecomesOneStopPressAtTheNextProcessing) {
    Capture out;
    Capture err;
    cli::ConsoleView view(QString(), QString(), out.get(), err.get());
    int presses = 0;
    view.setStopPress([&] { ++presses; });
    cli::installInterruptHandler();
    view.processMessages();
    EXPECT_EQ(presses, 0);
    std::raise(SIGINT);
    EXPECT_EQ(presses, 0);
    view.processMessages();
    EXPECT_EQ(presses, 1);
    view.processMessages();
    EXPECT_EQ(presses, 1);
}

// Runs with the process's temporary folder redirected, so leftovers can be seen.
class ConvertInProcessTest : public ::testing::Test {
  protected:
    // Each test needs its three temporary folders to exist.
    void SetUp() override { ASSERT_TRUE(temp_.isValid() && source_.isValid() && out_.isValid()); }
    // Lists everything, hidden entries included, left in the redirected temporary folder.
    QStringList leftovers() const {
        return QDir(temp_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir temp_;
    QTemporaryDir source_;
    QTemporaryDir out_;
    // After the folders above, which are made in the usual temporary folder.
    const support::ScopedTempFolder tempFolder_{temp_.path()};
};

// The interrupt is raised before convert starts, so the run stops. It must exit with 130, print
// its message on out, create no target and leave nothing in the temporary folder.
TEST_F(ConvertInProcessTest, InterruptStopsTheRunWithExitCode130) {
    if (!sample_tree::sharedSamplesPresent()) {
        GTEST_SKIP() << "Paradox samples not found";
    }
    sample_tree::build(source_.path());
    const QString target = QDir(out_.path()).filePath(QStringLiteral("x.dyxfit"));
    Capture out;
    Capture err;
    cli::installInterruptHandler();
    std::raise(SIGINT);
    EXPECT_EQ(cli::convert(source_.path(), target, out.get(), err.get()), 130);
    EXPECT_EQ(out.text(), QStringLiteral("Przerwano konwersję!\n"));
    EXPECT_EQ(err.text(), QString());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(leftovers(), QStringList{});
}

// A source path that does not exist is rejected with exit code 1 and a message on out.
TEST_F(ConvertInProcessTest, RejectedRunPrintsItsMessageAndFails) {
    Capture out;
    Capture err;
    const QString missing = QDir(source_.path()).filePath(QStringLiteral("none"));
    EXPECT_EQ(cli::convert(missing, QStringLiteral("x.dyxfit"), out.get(), err.get()), 1);
    EXPECT_EQ(out.text(), QStringLiteral("Podana ścieżka nie istnieje!\n"));
    EXPECT_EQ(leftovers(), QStringList{});
}

// 700 bytes that are not a table must fail with 1. The err text must start with the path and ": "
// and continue with an explanation. A path that does not exist must also fail and write to err.
TEST_F(ConvertInProcessTest, DumpOfAFileThatIsNoTableFails) {
    const QString junk = QDir(source_.path()).filePath(QStringLiteral("Thumbs.db"));
    support::writeFile(junk, QByteArray(700, '\x5a'));
    Capture out;
    Capture err;
    EXPECT_EQ(cli::dump(junk, out.get(), err.get()), 1);
    EXPECT_EQ(out.text(), QString());
    EXPECT_TRUE(err.text().startsWith(junk + QStringLiteral(": "))) << err.text().toStdString();
    EXPECT_GT(err.text().size(), junk.size() + 3);

    Capture out2;
    Capture err2;
    EXPECT_EQ(cli::dump(junk + QStringLiteral(".missing"), out2.get(), err2.get()), 1);
    EXPECT_EQ(out2.text(), QString());
    EXPECT_FALSE(err2.text().isEmpty());
}

}  // namespace
