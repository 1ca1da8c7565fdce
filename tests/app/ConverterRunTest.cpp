/*
 * Drives whole conversion runs through the converter's startPressed and btnStartClick, with
 * RunFixture's recording view and a sample tree built into a temporary source folder. Each test
 * steers a run from the view's onProcessMessages hook, which the converter calls while it works:
 * pressing the button again to stop, or throwing to fail. It then checks the messages shown, the
 * status captions, the progress, the run outcome and the sorted entries of the package at the
 * target. expectIdle is the common end check that the window is back to Start with edits enabled.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <quazip/quazip.h>

#include "RunFixture.h"
#include "platform/Exception.h"
#include "support/QtPrinters.h"
#include "support/SampleTree.h"

namespace {

// The completion and stop messages exactly as the converter shows them; tests compare
// view_.messages against these.
const QString kDone = QStringLiteral("Konwersja zakończona!");
const QString kStopped = QStringLiteral("Przerwano konwersję!");
// Native separator, since working-folder paths come back in native form.
const QString kSep = QDir::separator();

// Entry names are sorted so comparisons do not depend on archive order. A file that will not open
// as a zip yields one marker entry, which makes the mismatch show in the failure output.
QStringList zipEntries(const QString& path) {
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip)) {
        return {QStringLiteral("<not a zip>")};
    }
    QStringList names = zip.getFileNameList();
    names.sort();
    return names;
}

class ConverterRunTest : public RunFixture {
  protected:
    // GTEST_SKIP here stops the test body from running when the shared samples are absent.
    // Otherwise the tree is built, and source and target are filled in the way a user would fill
    // them before pressing Start.
    void SetUp() override {
        RunFixture::SetUp();
        if (!sample_tree::sharedSamplesPresent()) {
            GTEST_SKIP() << "Paradox samples not found under " << sharedPath({}).toStdString();
        }
        sample_tree::build(source_.path());
        view_.source = source_.path();
        view_.target = target();
    }

    // The end state every run must reach, whatever its outcome: state Idle, caption Start, edits
    // enabled and no leftovers reported.
    void expectIdle() const {
        EXPECT_EQ(view_.tag(), app::RunState::Idle);
        EXPECT_EQ(view_.caption, QStringLiteral("Start"));
        EXPECT_TRUE(view_.editsEnabled);
        EXPECT_EQ(leftovers(), QStringList{});
    }

    // Table names in the order the run began them (the status label's captions).
    QStringList exportedNames() const { return view_.statuses.mid(1); }
};

// One press runs the whole tree to completion: one completion message, no error box, outcome
// Converted and the window idle again.
TEST_F(ConverterRunTest, ConvertsEveryTableDepthFirstIntoOnePackage) {
    converter_->startPressed();

    EXPECT_EQ(view_.messages, QStringList{kDone});
    EXPECT_EQ(view_.errors, QStringList{});
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Converted);
    expectIdle();
    EXPECT_EQ(view_.source, root_);
    // The first status caption is the placeholder shown before any table begins; exportedNames
    // drops it.
    EXPECT_EQ(view_.statuses.value(0), QStringLiteral("---"));
    // Every *.db file is listed, the foreign one included: it is skipped only when it will not
    // open.
    EXPECT_EQ(view_.p1Max, 7);
    EXPECT_EQ(view_.p1Position, 7);

    // Seven names begun but only six package entries below: Thumbs gets its caption, yet no
    // document comes of it.
    const QStringList names = exportedNames();
    ASSERT_EQ(names.size(), 7) << names.join(u',').toStdString();
    EXPECT_EQ(names.first(), QStringLiteral("FIRMY"));
    // A folder's tables come before its sub-folders' and a sub-tree is walked as a whole.
    const qsizetype b = names.indexOf(QStringLiteral("B"));
    const qsizetype thumbs = names.indexOf(QStringLiteral("Thumbs"));
    ASSERT_GE(b, 0);
    ASSERT_GE(thumbs, 0);
    // B and Thumbs are begun next to each other in either order, and C from a/b follows the later
    // one; e.g. B at 1 and Thumbs at 2 put C at 3.
    EXPECT_EQ(names.indexOf(QStringLiteral("C")), std::max(b, thumbs) + 1);
    EXPECT_EQ(std::abs(b - thumbs), 1);
    const qsizetype logical = names.indexOf(QStringLiteral("logical"));
    const qsizetype empty = names.indexOf(QStringLiteral("empty"));
    // logical and empty, both in c/, are adjacent but in no fixed order.
    EXPECT_EQ(std::abs(logical - empty), 1);

    // d.db is walked as a folder despite its table-like name, so its table appears under
    // dyxconv/d.db/.
    EXPECT_EQ(
        zipEntries(view_.target),
        (QStringList{QStringLiteral("dyxconv/FIRMY.dyx"), QStringLiteral("dyxconv/a/B.dyx"),
                     QStringLiteral("dyxconv/a/b/C.dyx"), QStringLiteral("dyxconv/c/empty.dyx"),
                     QStringLiteral("dyxconv/c/logical.dyx"),
                     QStringLiteral("dyxconv/d.db/timestamp.dyx")}));
}

TEST_F(ConverterRunTest, FolderLinksAreFollowedUnlessTheyLeadBackUp) {
    // A link to a sibling folder lists its tables again under the link's path; a link back to
    // the source folder would never end and is not entered.
    ASSERT_TRUE(QFile::link(source_.filePath(QStringLiteral("a/b")),
                            source_.filePath(QStringLiteral("alias"))));
    // c/loop points back at the source root; no entry under dyxconv/c/loop appears, so the walk
    // did not descend into it.
    ASSERT_TRUE(QFile::link(source_.path(), source_.filePath(QStringLiteral("c/loop"))));

    converter_->startPressed();

    EXPECT_EQ(view_.messages, QStringList{kDone});
    // The only difference from the plain run is alias/C.dyx, a second copy of a/b's table under
    // the link's path.
    EXPECT_EQ(
        zipEntries(view_.target),
        (QStringList{QStringLiteral("dyxconv/FIRMY.dyx"), QStringLiteral("dyxconv/a/B.dyx"),
                     QStringLiteral("dyxconv/a/b/C.dyx"), QStringLiteral("dyxconv/alias/C.dyx"),
                     QStringLiteral("dyxconv/c/empty.dyx"), QStringLiteral("dyxconv/c/logical.dyx"),
                     QStringLiteral("dyxconv/d.db/timestamp.dyx")}));
    expectIdle();
}

// The flag limits the checks to the first callback, which comes after the run has set up its
// window state and its working folder.
TEST_F(ConverterRunTest, RunningStateWhileTheTablesAreExported) {
    bool checked = false;
    view_.onProcessMessages = [&] {
        if (checked) {
            return;
        }
        checked = true;
        EXPECT_EQ(view_.tag(), app::RunState::Running);
        EXPECT_EQ(view_.caption, QStringLiteral("Stop"));
        EXPECT_FALSE(view_.editsEnabled);
        EXPECT_EQ(view_.status, QStringLiteral("---"));
        // At the first callback the working folder already exists and is empty, so no document of
        // an earlier run is present.
        const QDir work(converter_->workingFolder());
        EXPECT_TRUE(work.exists());
        EXPECT_TRUE(work.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    };
    converter_->startPressed();
    EXPECT_TRUE(checked);
    // view_.log keeps window changes in order: edits go off first, and at the end the message
    // comes while edits are still off, with the caption reset to Start last.
    EXPECT_EQ(view_.log.first(), QStringLiteral("edits:off"));
    EXPECT_EQ(view_.log.last(), QStringLiteral("button:Start"));
    EXPECT_EQ(view_.log.mid(view_.log.size() - 3),
              (QStringList{QStringLiteral("message:") + kDone, QStringLiteral("edits:on"),
                           QStringLiteral("button:Start")}));
}

// The working folder lies under the fixture's temporary folder, contains the process id so
// separate processes get separate folders, and ends in dyxconv, the prefix seen in the package
// entries.
TEST_F(ConverterRunTest, WorkingFolderIsPerProcessAndEndsInDyxconv) {
    const QString work = converter_->workingFolder();
    EXPECT_TRUE(work.endsWith(kSep + QStringLiteral("dyxconv")));
    EXPECT_TRUE(work.startsWith(QDir::toNativeSeparators(temp_.path())));
    EXPECT_TRUE(work.contains(QString::number(QCoreApplication::applicationPid())));
}

TEST_F(ConverterRunTest, StopDuringTheScanExportsNothing) {
    // A second press on the first callback only requests a stop: the state becomes StopRequested,
    // while the caption stays Stop until the run has unwound.
    view_.onProcessMessages = [&] {
        if (view_.processed == 1) {
            converter_->btnStartClick();
            EXPECT_EQ(view_.tag(), app::RunState::StopRequested);
            EXPECT_EQ(view_.caption, QStringLiteral("Stop"));
        }
    };
    converter_->startPressed();

    // Stopped before any table began: no table names were shown and no package was created at the
    // target.
    EXPECT_EQ(view_.messages, QStringList{kStopped});
    EXPECT_EQ(exportedNames(), QStringList{});
    EXPECT_FALSE(QFile::exists(view_.target));
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Stopped);
    expectIdle();
}

TEST_F(ConverterRunTest, StopDuringATableEndsItAndExportsNoFurtherTable) {
    // Where logical's document goes in the working folder, mirroring its sub-folder c.
    const QString logicalDoc = converter_->workingFolder() + kSep + QStringLiteral("c") + kSep +
                               QStringLiteral("logical.dyx");
    bool pressed = false;
    bool documentWrittenAfterStop = false;
    // The stop is pressed once, at logical's second row step. Every later callback records whether
    // logical's document has appeared, showing that the stopped table is still written out, while
    // no later table begins and no package is made.
    view_.onProcessMessages = [&] {
        if (!pressed && view_.status == QStringLiteral("logical") && view_.p2Position == 2) {
            pressed = true;
            converter_->btnStartClick();
        } else if (pressed) {
            documentWrittenAfterStop = documentWrittenAfterStop || QFile::exists(logicalDoc);
        }
    };
    converter_->startPressed();

    ASSERT_TRUE(pressed);
    EXPECT_TRUE(documentWrittenAfterStop);
    EXPECT_EQ(exportedNames().last(), QStringLiteral("logical"));
    EXPECT_EQ(view_.messages, QStringList{kStopped});
    EXPECT_FALSE(QFile::exists(view_.target));
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Stopped);
    expectIdle();
}

// An exception inside a table's row loop: the run first ends as if stopped, and only after the
// window is idle does the error box appear as the last log entry, with a full stop appended to the
// text.
TEST_F(ConverterRunTest, ErrorInsideATableEndsTheRunAsStoppedThenShowsTheErrorBox) {
    view_.onProcessMessages = [&] {
        if (view_.status == QStringLiteral("logical") && view_.p2Position == 1) {
            throw platform::Exception(QStringLiteral("Błąd odczytu"));
        }
    };
    converter_->startPressed();

    EXPECT_EQ(view_.log.mid(view_.log.size() - 4),
              (QStringList{QStringLiteral("message:") + kStopped, QStringLiteral("edits:on"),
                           QStringLiteral("button:Start"), QStringLiteral("error:Błąd odczytu.")}));
    EXPECT_EQ(view_.messages, QStringList{kStopped});
    EXPECT_EQ(exportedNames().last(), QStringLiteral("logical"));
    EXPECT_FALSE(QFile::exists(view_.target));
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Failed);
    expectIdle();
}

TEST_F(ConverterRunTest, ErrorDuringTheScanEndsTheRunAndPassesOnWithoutTheWindow) {
    // Every callback throws, so the run fails in its scan; btnStartClick is called directly
    // because the exception is expected to leave it, with no error box.
    view_.onProcessMessages = [&] { throw platform::EOSError(QStringLiteral("Brak dostępu")); };
    EXPECT_THROW(converter_->btnStartClick(), platform::EOSError);
    EXPECT_EQ(view_.messages, QStringList{kStopped});
    EXPECT_EQ(view_.errors, QStringList{});
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Failed);
    expectIdle();
}

// EAbort ends the run with the stop message but, unlike other exceptions, shows no error box.
TEST_F(ConverterRunTest, SilentAbortShowsNoErrorBox) {
    view_.onProcessMessages = [&] { throw platform::EAbort(QStringLiteral("abort")); };
    converter_->startPressed();
    EXPECT_EQ(view_.messages, QStringList{kStopped});
    EXPECT_EQ(view_.errors, QStringList{});
    expectIdle();
}

TEST_F(ConverterRunTest, ArchiveFailureIsReportedAndTheRunCountsAsStopped) {
    // The target's folders do not exist, so the archive cannot be created. Its own message comes
    // before the stop message, the outcome is Failed, and no error box is shown.
    view_.target = QDir(out_.path()).filePath(QStringLiteral("missing/sub/out.dyxfit"));
    converter_->startPressed();

    EXPECT_EQ(
        view_.messages,
        (QStringList{QStringLiteral("Nie udało się utworzyć archiwum docelowego!"), kStopped}));
    EXPECT_EQ(view_.errors, QStringList{});
    EXPECT_EQ(converter_->lastOutcome(), app::RunOutcome::Failed);
    expectIdle();
}

TEST_F(ConverterRunTest, TargetWithoutTheExtensionIsUsedAsTyped) {
    // The typed name ends in another extension and a space; the package must exist at view_.target
    // exactly as it stands.
    view_.target = target(QStringLiteral("package.zip "));
    converter_->startPressed();
    EXPECT_EQ(view_.messages, QStringList{kDone});
    EXPECT_TRUE(QFile::exists(view_.target));
}

// Each outcome is followed by a plain run, to show that nothing from one run reaches the next:
// that run's first callback must find an empty working folder, and the run must complete.
TEST_F(ConverterRunTest, SecondRunAfterEveryOutcomeStartsFresh) {
    // what labels the step in failure output, arrange sets up the view, and message is the last
    // message expected.
    struct Step {
        const char* what;
        std::function<void()> arrange;
        QString message;
    };
    const QString goodTarget = target();
    const std::vector<Step> steps = {
        {"converted", [&] { view_.onProcessMessages = nullptr; }, kDone},
        {"stopped in scan",
         [&] {
             view_.onProcessMessages = [&] {
                 // Stops as soon as a callback sees the run in progress.
                 if (view_.tag() == app::RunState::Running) {
                     converter_->btnStartClick();
                 }
             };
         },
         kStopped},
        {"rejected",
         [&] {
             view_.onProcessMessages = nullptr;
             // An empty target is rejected before any run starts, with its own message.
             view_.target.clear();
         },
         QStringLiteral("Nie podano pliku docelowego!")},
        {"error",
         [&] {
             view_.target = goodTarget;
             view_.onProcessMessages = [&] {
                 if (view_.status == QStringLiteral("B")) {
                     throw platform::Exception(QStringLiteral("x"));
                 }
             };
         },
         kStopped},
        {"archive failed",
         [&] {
             view_.onProcessMessages = nullptr;
             // A target in a missing folder again, so the archive step fails.
             view_.target = QDir(out_.path()).filePath(QStringLiteral("no/such.dyxfit"));
         },
         kStopped},
        {"converted again",
         [&] {
             view_.target = goodTarget;
             // The good run starts with no file at goodTarget.
             QFile::remove(goodTarget);
         },
         kDone},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // The hook is cleared first so each arrange starts from no callback; steps that need one
        // set their own.
        view_.onProcessMessages = nullptr;
        step.arrange();
        view_.messages.clear();
        converter_->startPressed();
        // Only the last message is compared, because an archive failure shows its own message
        // before the stop message.
        EXPECT_EQ(view_.messages.last(), step.message);
        expectIdle();

        bool freshChecked = false;
        // Checked once, at the first callback of the follow-up run, after the step has left
        // whatever it left.
        view_.onProcessMessages = [&] {
            if (!freshChecked) {
                freshChecked = true;
                EXPECT_TRUE(QDir(converter_->workingFolder())
                                .isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
            }
        };
        view_.target = goodTarget;
        QFile::remove(goodTarget);
        view_.messages.clear();
        converter_->startPressed();
        EXPECT_TRUE(freshChecked);
        EXPECT_EQ(view_.messages, QStringList{kDone});
        expectIdle();
        // The lambda refers to this iteration's freshChecked, so it is cleared before that
        // variable goes out of scope.
        view_.onProcessMessages = nullptr;
    }
}

}  // namespace
