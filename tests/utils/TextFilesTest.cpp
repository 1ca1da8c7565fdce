/*
 * Tests the text-file routines in TDYXUtils and utils::textfiles inside a temporary folder.
 * Covered are saving as UTF-8 with a mark and CRLF breaks, optionally sealed with a password,
 * guessing whether a file is UTF-8, loading text or lines as UTF-8 or ANSI, and turning file URLs
 * into paths. The TextFiles fixture sets the system code pages used for ANSI decoding before each
 * test and sets other values after it. withBytes writes raw bytes so each reader sees exactly the
 * file under test. Parameterised suites add WithParamInterface on top of that fixture, and the
 * sealed rows come from a shared file of known answers.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "SharedData.h"
#include "platform/CodePages.h"
#include "platform/Exception.h"
#include "support/RowNames.h"
#include "support/SealedTextAnswers.h"
#include "support/TestFiles.h"
#include "utils/DYXUtils.h"
#include "utils/TextFiles.h"

namespace {

using support::PrintTo;

class TextFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The ANSI rows below decode through these code pages, so their expected text depends on
        // them.
        platform::setSystemCodePages(1250, 852);
    }
    void TearDown() override { platform::setSystemCodePages(1252, 437); }

    QString path(const QString& name) const { return dir_.filePath(name); }
    // Returns the path so one expression can write the file and hand it on; rows share the default
    // name, each test having its own folder.
    QString withBytes(const QByteArray& bytes, const QString& name = QStringLiteral("in.txt")) {
        support::writeFile(path(name), bytes);
        return path(name);
    }

    QTemporaryDir dir_;
};

struct PlainCase {
    const char* label;
    QString content;
    QByteArray bytes;
};

class PlainTextFile : public TextFiles, public ::testing::WithParamInterface<PlainCase> {};

const QByteArray kBom("\xEF\xBB\xBF");

TEST_P(PlainTextFile, WritesMarkAndCrLfLines) {
    const QString file = path(QStringLiteral("out.txt"));
    // With an empty password the routine writes plain text and returns the file name it was given.
    EXPECT_EQ(TDYXUtils::SaveTextToUTF8File(GetParam().content, file, QString()), file);
    EXPECT_EQ(support::readFile(file), kBom + GetParam().bytes);
}

// Lone CR, lone LF and CRLF all become CRLF, and a final break is added only when missing; empty
// text gives the mark alone; characters after a NUL are dropped but the part before it still ends
// with CRLF; non-ASCII text is written as UTF-8.
INSTANTIATE_TEST_SUITE_P(
    Texts, PlainTextFile,
    ::testing::Values(
        PlainCase{"single", QStringLiteral("x"), QByteArray("x\r\n")},
        PlainCase{"empty", QString(), QByteArray()},
        PlainCase{"mixed_breaks", QStringLiteral("a\rb\nc\r\nd"),
                  QByteArray("a\r\nb\r\nc\r\nd\r\n")},
        PlainCase{"keeps_one_final_break", QStringLiteral("a\r\n"), QByteArray("a\r\n")},
        PlainCase{"empty_lines", QStringLiteral("\n\n"), QByteArray("\r\n\r\n")},
        PlainCase{"nul_ends_text", QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("cd"),
                  QByteArray("ab\r\n")},
        PlainCase{"polish", QStringLiteral("zażółć"),
                  QByteArray("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87\r\n")}),
    support::rowName);

TEST_F(TextFiles, SaveReplacesAnExistingFile) {
    // The 1000-byte file must be truncated, not just overwritten from the start.
    const QString file = withBytes(QByteArray(1000, 'z'), QStringLiteral("out.txt"));
    TDYXUtils::SaveTextToUTF8File(QStringLiteral("x"), file, QString());
    EXPECT_EQ(support::readFile(file), kBom + "x\r\n");
}

TEST_F(TextFiles, SaveIntoMissingFolderRaisesNamingTheFile) {
    // The missing folder is not created, so the save has to fail.
    const QString file = path(QStringLiteral("missing/out.txt"));
    try {
        TDYXUtils::SaveTextToUTF8File(QStringLiteral("x"), file, QString());
        // Reached only if the save went through; FAIL ends the test there.
        FAIL() << "no exception";
    } catch (const platform::EInOutError& e) {
        // The error's message must carry the full path that was passed in.
        EXPECT_TRUE(e.message().contains(file)) << e.what();
    }
}

struct FileMayBeUtf8Case {
    const char* label;
    QByteArray bytes;
    bool expected;
};

class FileMayBeUtf8 : public TextFiles, public ::testing::WithParamInterface<FileMayBeUtf8Case> {};

TEST_P(FileMayBeUtf8, CountsBytePairsWithinChunks) {
    EXPECT_EQ(TDYXUtils::FileMayBeUTF8(withBytes(GetParam().bytes)), GetParam().expected);
}

// Counts behind the rows: an empty file has no pairs and a tie counts as UTF-8, so it gives true;
// with 126 leading bytes the valid pair sits at bytes 126 and 127 and ties with the letter pair,
// giving true, while one byte later it straddles the chunk edge, is not counted, and the letter
// pair wins.
INSTANTIATE_TEST_SUITE_P(
    Files, FileMayBeUtf8,
    ::testing::Values(
        FileMayBeUtf8Case{"empty", QByteArray(), true},
        FileMayBeUtf8Case{"ascii", QByteArray("plain text\r\n"), true},
        FileMayBeUtf8Case{"utf8", QByteArray("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87"), true},
        FileMayBeUtf8Case{"cp1250_after_letter",
                          QByteArray("pr\xB9"
                                     "d"),
                          false},
        // One valid pair against one letter pair: a tie counts as UTF-8.
        FileMayBeUtf8Case{"tie", QByteArray("\xC5\xBC a\xB9"), true},
        // Lead bytes 0x80..0xBF count for neither side.
        FileMayBeUtf8Case{"continuation_first", QByteArray("\xC5\xBC\x80\x80\x80 a\xB9"), true},
        // The valid pair straddles bytes 127 and 128, so only the letter pair counts.
        FileMayBeUtf8Case{"pair_across_chunks", QByteArray(127, 'a') + "\xC5\xBC" + "a\xB9", false},
        FileMayBeUtf8Case{"pair_inside_first_chunk", QByteArray(126, 'a') + "\xC5\xBC" + "a\xB9",
                          true},
        // Chunks after the first are counted too.
        FileMayBeUtf8Case{"later_chunk", QByteArray(70000, 'a') + "a\xB9", false}),
    support::rowName);

TEST_F(TextFiles, FileMayBeUtf8OfMissingFileRaises) {
    // Unlike LoadTextFromFile, the guess does not fall back quietly on a missing file.
    EXPECT_THROW(TDYXUtils::FileMayBeUTF8(path(QStringLiteral("none.txt"))), platform::EInOutError);
}

struct LoadCase {
    const char* label;
    QByteArray bytes;
    QString text;
};

class LoadText : public TextFiles, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadText, ReadsUtf8OrAnsi) {
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(withBytes(GetParam().bytes)), GetParam().text);
}

// Every line read ends in CRLF, the last included, and empty input stays empty; the NUL row gives
// its byte count of 9 so the NUL and what follows reach the file, and reading stops at the NUL
// with the line before it still closed.
INSTANTIATE_TEST_SUITE_P(
    Files, LoadText,
    ::testing::Values(
        LoadCase{"adds_final_break", QByteArray("a\nb"), QStringLiteral("a\r\nb\r\n")},
        LoadCase{"utf8_with_mark", QByteArray("\xEF\xBB\xBFza\xC5\xBC\r\nb\r\n"),
                 QStringLiteral("zaż\r\nb\r\n")},
        LoadCase{"utf8_without_mark", QByteArray("\xC5\xBC\xC3\xB3\xC5\x82w"),
                 QStringLiteral("żółw\r\n")},
        // Only the first mark is skipped.
        LoadCase{"second_mark_kept", QByteArray("\xEF\xBB\xBF\xEF\xBB\xBFx"),
                 QString(QChar(0xFEFF)) + QStringLiteral("x\r\n")},
        LoadCase{"ansi_by_heuristic",
                 QByteArray("pr\xB9"
                            "d"),
                 QStringLiteral("prąd\r\n")},
        // Looks like UTF-8 (F3 B3 is a lead and a continuation byte) but is not valid UTF-8.
        LoadCase{"invalid_utf8_read_as_ansi", QByteArray("Za\xBF\xF3\xB3\xE6"),
                 QStringLiteral("Zażółć\r\n")},
        // A blank UTF-8 text is read again as ANSI, where the mark becomes characters.
        LoadCase{"blank_utf8_reread_as_ansi", QByteArray("\xEF\xBB\xBF\r\n"),
                 QStringLiteral("ď»ż\r\n")},
        LoadCase{"nul_ends_text", QByteArray("a\r\nb\0c\r\nd", 9), QStringLiteral("a\r\nb\r\n")},
        LoadCase{"empty", QByteArray(), QString()}),
    support::rowName);

TEST_F(TextFiles, MissingFileGivesEmptyTextAndKeepsAGivenList) {
    // A missing file gives empty text rather than an exception.
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(path(QStringLiteral("none.txt"))), QString());

    platform::TStringList list;
    list.add(QStringLiteral("kept"));
    platform::TStringList& result =
        TDYXUtils::LoadLinesFromFile(path(QStringLiteral("none.txt")), list);
    // The given list is returned by reference, not a copy.
    EXPECT_EQ(&result, &list);
    EXPECT_EQ(list.text(), QStringLiteral("kept\r\n"));

    // A folder is not a file either.
    EXPECT_EQ(TDYXUtils::LoadLinesFromFile(dir_.path(), list).count(), 1);
}

TEST_F(TextFiles, LoadingIntoAGivenListReplacesItsLines) {
    platform::TStringList list;
    list.add(QStringLiteral("old"));
    // A lone CR splits lines and a last line without a break is kept; the old line is gone.
    TDYXUtils::LoadLinesFromFile(withBytes("one\rtwo"), list);
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list[0], QStringLiteral("one"));
    EXPECT_EQ(list[1], QStringLiteral("two"));
}

struct FileUrlCase {
    const char* label;
    QString name;
    QString path;
};

class FileUrl : public ::testing::TestWithParam<FileUrlCase> {};

TEST_P(FileUrl, NamesThePath) {
    EXPECT_EQ(utils::textfiles::pathOfFileName(GetParam().name), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FileUrl,
    ::testing::Values(
        FileUrlCase{"plain_path", QStringLiteral("/tmp/a.txt"), QStringLiteral("/tmp/a.txt")},
        FileUrlCase{"absolute", QStringLiteral("file:///tmp/a.txt"), QStringLiteral("/tmp/a.txt")},
        FileUrlCase{"root_only", QStringLiteral("file:///"), QStringLiteral("/")},
        FileUrlCase{"drive", QStringLiteral("file:///C:/a.txt"), QStringLiteral("C:/a.txt")},
        FileUrlCase{"drive_lower_case_backslash", QStringLiteral("file:///c:\\a.txt"),
                    QStringLiteral("c:\\a.txt")},
        FileUrlCase{"drive_alone", QStringLiteral("file:///d:"), QStringLiteral("d:")},
        FileUrlCase{"digit_is_no_drive", QStringLiteral("file:///1:/a"), QStringLiteral("/1:/a")},
        FileUrlCase{"non_ascii_letter_is_no_drive", QStringLiteral("file:///Ż:/a"),
                    QStringLiteral("/Ż:/a")},
        FileUrlCase{"letter_without_colon", QStringLiteral("file:///C/a"), QStringLiteral("/C/a")},
        FileUrlCase{"relative", QStringLiteral("file://a.txt"), QStringLiteral("a.txt")},
        FileUrlCase{"relative_drive", QStringLiteral("file://C:/a.txt"),
                    QStringLiteral("C:/a.txt")},
        FileUrlCase{"server_share", QStringLiteral("file:////server/share/a.txt"),
                    QStringLiteral("//server/share/a.txt")},
        FileUrlCase{"empty_after_scheme", QStringLiteral("file://"), QString()},
        FileUrlCase{"scheme_case_matters", QStringLiteral("FILE:///C:/a.txt"),
                    QStringLiteral("FILE:///C:/a.txt")},
        FileUrlCase{"one_slash_is_no_url", QStringLiteral("file:/tmp/a.txt"),
                    QStringLiteral("file:/tmp/a.txt")},
        FileUrlCase{"percent_stays", QStringLiteral("file:///tmp/a%2Etxt"),
                    QStringLiteral("/tmp/a%2Etxt")}),
    support::rowName);

TEST_F(TextFiles, FileUrlsOpenAbsoluteRelativeAndDrivePaths) {
    const QString absolute = withBytes("abs", QStringLiteral("a.txt"));
    // The fixture's paths start with '/', which the absolute URL form below relies on.
    ASSERT_TRUE(absolute.startsWith(u'/'));
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(QStringLiteral("file://") + absolute),
              QStringLiteral("abs\r\n"));

    // A folder named "C:" is legal here, so the drive form can be seen to lose all three slashes.
    withBytes("drive", QStringLiteral("C:/d.txt"));
    // Relative forms below resolve against the temporary folder until this guard ends.
    const support::ScopedCurrentDir cwd(dir_.path());
    // The drive form drops its leading slash and so opens the relative folder "C:".
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(QStringLiteral("file:///C:/d.txt")),
              QStringLiteral("drive\r\n"));
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(QStringLiteral("file://a.txt")),
              QStringLiteral("abs\r\n"));
    // Kept as "/a.txt", an absolute path at the root, where no such file exists, so the text is
    // empty.
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(QStringLiteral("file:///a.txt")), QString());
    // Upper-case scheme is not stripped, so the whole text is taken as a missing path.
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(QStringLiteral("FILE:///C:/d.txt")), QString());
}

TEST_F(TextFiles, PlainFileReadsBackAsWritten) {
    const QString file = path(QStringLiteral("round.txt"));
    const QString text = QStringLiteral("Zażółć gęślą jaźń\r\n\r\nkoniec\r\n");
    TDYXUtils::SaveTextToUTF8File(text, file, QString());
    // Text the routine saved must be guessed as UTF-8 and read back unchanged, mark removed and
    // CRLF kept.
    EXPECT_TRUE(TDYXUtils::FileMayBeUTF8(file));
    EXPECT_EQ(TDYXUtils::LoadTextFromFile(file), text);
}

// Known answers computed with an independent Blowfish and SHA-1; an empty password writes plain
// text instead, so those rows do not apply.
std::vector<SealedTextAnswer> sealedAnswers() {
    // Read at test registration, since ValuesIn takes this function's result.
    std::vector<SealedTextAnswer> answers;
    for (const SealedTextAnswer& answer :
         readSealedTextAnswers(sharedPath(kSealedTextAnswersFile))) {
        if (!answer.password.isEmpty()) {
            answers.push_back(answer);
        }
    }
    return answers;
}

class SealedTextFile : public TextFiles, public ::testing::WithParamInterface<SealedTextAnswer> {};

TEST_P(SealedTextFile, MatchesKnownAnswer) {
    const QString file = path(QStringLiteral("sealed.dyx"));
    // Even with a password the routine returns the file name it was given.
    EXPECT_EQ(TDYXUtils::SaveTextToUTF8File(GetParam().document, file, GetParam().password), file);
    // Compared as hex so a mismatch prints readable bytes.
    EXPECT_EQ(support::readFile(file).toHex(), GetParam().file.toHex());
}

INSTANTIATE_TEST_SUITE_P(Vectors, SealedTextFile, ::testing::ValuesIn(sealedAnswers()),
                         sealedTextAnswerName);
// Lets the suite have no rows, as when every answer has an empty password, without gtest reporting
// it.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(SealedTextFile);

}  // namespace
