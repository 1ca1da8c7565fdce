/*
 * Runs the built converter as a child process against a sample tree of Paradox tables, and checks
 * its archives, dumps, exit codes and cleanup from outside. Each fixture test gets three temporary
 * folders: a copy of the sample tree, an output folder, and a folder the child sees as TMPDIR. The
 * TMPDIR folder lets a test check that the child's working files are gone afterwards. Packages are
 * checked through their raw ZIP headers and through external archive tools. They are also checked
 * by decrypting each entry and comparing it with the dump command's text for the same table.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "crypt/DYXCrypt.h"
#include "paradoxwriter/TableWriter.h"
#include "support/Programs.h"
#include "support/QtPrinters.h"
#include "support/RawZip.h"
#include "support/SampleTree.h"

#ifdef Q_OS_UNIX
#include <QThread>
#include <csignal>
#endif

namespace {

using support::ProgramRun;
using support::runProgram;

// Blanks the export timestamp so that two documents made at different moments compare equal.
// MultilineOption lets ^ match at every line start, and only a line opening with that attribute
// changes: <export datetime="X" becomes <export datetime="".
QString withoutDateTime(QString document) {
    static const QRegularExpression attribute(QStringLiteral("^<export datetime=\"[^\"]*\""),
                                              QRegularExpression::MultilineOption);
    return document.replace(attribute, QStringLiteral("<export datetime=\"\""));
}

// The converter's packages, made by the built program from a tree of real tables.
class DyxfitProcessTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A skip in SetUp stops the test before its body runs, so machines without the shared
        // samples report skipped rather than failed.
        if (!sample_tree::sharedSamplesPresent()) {
            GTEST_SKIP() << "Paradox samples not found";
        }
        ASSERT_TRUE(temp_.isValid() && source_.isValid() && out_.isValid());
        sample_tree::build(source_.path());
        env_ = QProcessEnvironment::systemEnvironment();
        // Pointing TMPDIR at temp_ puts the converter's working folder where the tests can see it;
        // several tests end by asserting that temp_ is empty.
        env_.insert(QStringLiteral("TMPDIR"), temp_.path());
    }

    ProgramRun dyxfit(const QStringList& args) const {
        // Every fixture run of the converter goes through here, so it inherits the redirected
        // TMPDIR.
        return runProgram(QStringLiteral(DYXFIT_EXE), args, env_);
    }

    QString convert(const QString& name) const {
        const QString target = QDir(out_.path()).filePath(name);
        const ProgramRun r = dyxfit({QStringLiteral("convert"), source_.path(), target});
        // EXPECT rather than ASSERT, so the target path is returned even after a failed run and
        // the caller's own checks then report what is wrong. Success means exit 0, exactly the
        // completion line on stdout, and nothing on stderr.
        EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
        EXPECT_EQ(r.out, QStringLiteral("Konwersja zakończona!\n").toUtf8());
        EXPECT_EQ(r.err, QByteArray());
        return target;
    }

    static QStringList expectedEntries() {
        QStringList names;
        for (QString table : sample_tree::exportedTables()) {
            // Each table path loses its last three characters and gains .dyx under dyxconv/, so
            // c/empty.db becomes dyxconv/c/empty.dyx. The sort makes the comparison independent of
            // archive order.
            table.chop(3);
            names.append(QStringLiteral("dyxconv/") + table + QStringLiteral(".dyx"));
        }
        names.sort();
        return names;
    }

    void expectValidPackage(const QString& target) const {
        const RawZip zip = inspectZip(target);
        ASSERT_TRUE(zip.valid) << zip.error.toStdString();
        QStringList names;
        for (const RawZipEntry& e : zip.entries) {
            SCOPED_TRACE(e.name.toStdString());
            names.append(QString::fromUtf8(e.name));
            // Bit 0x0800 of the general purpose flags marks UTF-8 entry names, and method 8 is
            // deflate; the central and local headers must agree on both.
            EXPECT_TRUE(e.centralFlags & 0x0800);
            EXPECT_TRUE(e.localFlags & 0x0800);
            EXPECT_EQ(e.centralMethod, 8);
            EXPECT_EQ(e.localMethod, 8);
            EXPECT_EQ(e.localName, e.name);
            EXPECT_TRUE(e.name.startsWith("dyxconv/"));
        }
        names.sort();
        // The names must match the expected list exactly, so a missing, extra or duplicated entry
        // fails.
        EXPECT_EQ(names, expectedEntries());
    }

    QTemporaryDir temp_;
    QTemporaryDir source_;
    QTemporaryDir out_;
    QProcessEnvironment env_;
};

TEST_F(DyxfitProcessTest, PackagePassesEveryArchiveChecker) {
    const QString target = convert(QStringLiteral("pakiet.dyxfit"));
    expectValidPackage(target);

    struct Checker {
        const char* program;
        QStringList args;
    };
    // Four independent readers check the archive. A tool that will not start is reported as a
    // failure, not a skip, so the check cannot silently shrink. The Python reader exits 1 when
    // testzip names a bad member or when the archive has no members.
    const std::vector<Checker> checkers = {
        {"unzip", {QStringLiteral("-t"), target}},
        {"7z", {QStringLiteral("t"), target}},
        {"bsdtar", {QStringLiteral("-tf"), target}},
        {"python3",
         {QStringLiteral("-c"),
          QStringLiteral("import sys, zipfile\n"
                         "z = zipfile.ZipFile(sys.argv[1])\n"
                         "sys.exit(0 if z.testzip() is None and z.namelist() else 1)\n"),
          target}},
    };
    for (const Checker& c : checkers) {
        SCOPED_TRACE(c.program);
        const ProgramRun r = runProgram(QString::fromUtf8(c.program), c.args);
        if (!r.started) {
            ADD_FAILURE() << c.program << " is not installed (scripts/bootstrap installs it)";
            continue;
        }
        EXPECT_EQ(r.exitCode, 0) << r.output().toStdString();
    }
    // A successful run must leave nothing behind in the child's TMPDIR.
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(DyxfitProcessTest, EveryDocumentEqualsTheDumpOfItsTable) {
    const QString target = convert(QStringLiteral("pakiet.dyxfit"));
    QTemporaryDir unpacked;
    ASSERT_TRUE(unpacked.isValid());
    const ProgramRun unzip =
        runProgram(QStringLiteral("unzip"),
                   {QStringLiteral("-q"), target, QStringLiteral("-d"), unpacked.path()});
    ASSERT_EQ(unzip.exitCode, 0) << unzip.err.toStdString();

    int compared = 0;
    for (const QString& table : sample_tree::exportedTables()) {
        SCOPED_TRACE(table.toStdString());
        QString relative = table;
        relative.chop(3);
        const QString sealed =
            QDir(unpacked.path())
                .filePath(QStringLiteral("dyxconv/") + relative + QStringLiteral(".dyx"));
        // Each entry is opened with a fixed password and the blowfish cipher name, and the
        // decrypted text must then equal the dump of the source table once timestamps are blanked.
        const QString document = TDYXCrypt().DecryptTextFromFile(sealed, QStringLiteral("mundivo"),
                                                                 QStringLiteral("blowfish"));
        const ProgramRun dump =
            dyxfit({QStringLiteral("dump"), QDir(source_.path()).filePath(table)});
        ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
        // Documents end with the closing root tag followed by CRLF.
        EXPECT_TRUE(document.endsWith(QStringLiteral("</root>\r\n")));
        EXPECT_EQ(withoutDateTime(document), withoutDateTime(QString::fromUtf8(dump.out)));
        ++compared;
    }
    // The loop must run six times, so an empty or shrunken table list cannot pass by comparing
    // nothing.
    EXPECT_EQ(compared, 6);
}

TEST_F(DyxfitProcessTest, TwoConvertersAtOnceKeepTheirWorkApart) {
    const QString first = QDir(out_.path()).filePath(QStringLiteral("one.dyxfit"));
    const QString second = QDir(out_.path()).filePath(QStringLiteral("two.dyxfit"));
    QProcess a;
    QProcess b;
    // Both children share env_ and so the same TMPDIR. Both are started before either is waited
    // on, so the runs overlap and must not collide in that folder. Each wait allows two minutes.
    for (QProcess* p : {&a, &b}) {
        p->setProcessEnvironment(env_);
    }
    a.start(QStringLiteral(DYXFIT_EXE), {QStringLiteral("convert"), source_.path(), first});
    b.start(QStringLiteral(DYXFIT_EXE), {QStringLiteral("convert"), source_.path(), second});
    ASSERT_TRUE(a.waitForFinished(120000));
    ASSERT_TRUE(b.waitForFinished(120000));
    EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
    EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
    expectValidPackage(first);
    expectValidPackage(second);
    // After both runs the shared TMPDIR is empty, so neither child left its own work behind.
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}

TEST_F(DyxfitProcessTest, DumpPrintsTheUnsealedDocument) {
    const ProgramRun r = dyxfit(
        {QStringLiteral("dump"), QDir(source_.path()).filePath(QStringLiteral("c/empty.db"))});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString text = QString::fromUtf8(r.out);
    // Lines end in CRLF, the table element is indented one space and rows two spaces, and an empty
    // table still writes a rows element with count 0.
    EXPECT_TRUE(
        text.startsWith(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                                       "<export datetime=\"")));
    EXPECT_TRUE(text.contains(QStringLiteral(" <table name=\"empty\">\r\n")));
    EXPECT_TRUE(
        text.endsWith(QStringLiteral("  <rows count=\"0\">\r\n  </rows>\r\n"
                                     " </table>\r\n</root>\r\n")));
    EXPECT_EQ(r.err, QByteArray());
}

TEST_F(DyxfitProcessTest, FailuresGiveExitCodeOne) {
    // This file has a .db name but is not a table: exit 1, empty stdout, and a message on stderr.
    const ProgramRun noTable = dyxfit(
        {QStringLiteral("dump"), QDir(source_.path()).filePath(QStringLiteral("a/Thumbs.db"))});
    EXPECT_EQ(noTable.exitCode, 1);
    EXPECT_TRUE(noTable.out.isEmpty());
    EXPECT_FALSE(noTable.err.isEmpty());

    // An empty target and a target whose folders do not exist both give exit 1, with their
    // messages on stdout rather than stderr.
    const ProgramRun noTarget = dyxfit({QStringLiteral("convert"), source_.path(), QString()});
    EXPECT_EQ(noTarget.exitCode, 1);
    EXPECT_EQ(noTarget.out, QStringLiteral("Nie podano pliku docelowego!\n").toUtf8());

    const ProgramRun badArchive =
        dyxfit({QStringLiteral("convert"), source_.path(),
                QDir(out_.path()).filePath(QStringLiteral("no/such/folder.dyxfit"))});
    EXPECT_EQ(badArchive.exitCode, 1);
    EXPECT_EQ(badArchive.out,
              QStringLiteral("Nie udało się utworzyć archiwum docelowego!\nPrzerwano konwersję!\n")
                  .toUtf8());
}

#ifdef Q_OS_UNIX
TEST_F(DyxfitProcessTest, CtrlCIsTheStopPress) {
    // A table long enough that the run is still in its rows when the interrupt comes.
    paradoxwriter::TableLayout layout;
    layout.fields = {{QStringLiteral("Id"), 'I', 0}, {QStringLiteral("Nazwa"), 'A', 12}};
    {
        // The writer's scope ends after finish() and before the converter starts, so the table is
        // complete on disk when it is read.
        paradoxwriter::TableWriter writer(
            QDir(source_.path()).filePath(QStringLiteral("c/Duza.db")), layout);
        for (qint64 i = 0; i < 200000; ++i) {
            writer.addRow({i, QStringLiteral("wiersz")});
        }
        writer.finish();
    }
    const QString target = QDir(out_.path()).filePath(QStringLiteral("stop.dyxfit"));
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start(QStringLiteral(DYXFIT_EXE), {QStringLiteral("convert"), source_.path(), target});
    ASSERT_TRUE(p.waitForStarted());
    // The handler is in place before the working folder is made.
    const QString work =
        QDir(temp_.path()).filePath(QStringLiteral("dyxconv-") + QString::number(p.processId()));
    // Polls every 5 ms for up to 6000 rounds, about 30 seconds, and stops early if the child
    // exits. SIGINT is sent only once the folder exists, so the interrupt hits a run that has real
    // work to clean up.
    for (int i = 0; i < 6000 && !QDir(work).exists() && p.state() == QProcess::Running; ++i) {
        QThread::msleep(5);
    }
    ASSERT_TRUE(QDir(work).exists());
    ASSERT_EQ(::kill(static_cast<pid_t>(p.processId()), SIGINT), 0);
    ASSERT_TRUE(p.waitForFinished(120000));

    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    // 130 is 128 plus SIGINT's number 2, reported as a normal exit rather than death by signal.
    // The interrupted run prints only the abort line, leaves no target, and removes its working
    // folder.
    EXPECT_EQ(p.exitCode(), 130);
    EXPECT_EQ(p.readAllStandardOutput(), QStringLiteral("Przerwano konwersję!\n").toUtf8());
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(QDir(temp_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{});
}
#endif

TEST(DyxfitUsageTest, HelpAndWrongUsage) {
    // This test runs without the fixture, so it needs no samples and uses the inherited
    // environment. Help succeeds on stdout; no arguments is a usage error with exit 2, usage on
    // stderr and nothing on stdout.
    const ProgramRun help = runProgram(QStringLiteral(DYXFIT_EXE), {QStringLiteral("--help")});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage:"));
    const ProgramRun none = runProgram(QStringLiteral(DYXFIT_EXE), {});
    EXPECT_EQ(none.exitCode, 2);
    EXPECT_TRUE(none.err.startsWith("Usage:"));
    EXPECT_TRUE(none.out.isEmpty());
}

}  // namespace
