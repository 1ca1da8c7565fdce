/*
 * Table-driven tests for the TDYXUtils URL string helpers: splitting into path, name and
 * extension, changing the extension, turning blanks into %20 and back, and appending query
 * parameters. Each case struct carries the input and the expected output, and its PrintTo shows
 * only the inputs, so a failing parameter is named by what went in.
 */
#include <gtest/gtest.h>

#include <QString>
#include <ostream>

#include "utils/DYXUtils.h"

namespace {

struct PartsCase {
    QString url;
    QString path;
    QString name;
    QString ext;
    QString nameNoExt;
};

void PrintTo(const PartsCase& c, std::ostream* os) {
    *os << '"' << c.url.toStdString() << '"';
}

class UrlParts : public ::testing::TestWithParam<PartsCase> {};

// The path runs through the last '/' or '\\' and the name is everything after it; the four results
// must agree with each other for every case.
TEST_P(UrlParts, SplitAtTheLastSeparator) {
    const PartsCase& c = GetParam();
    EXPECT_EQ(TDYXUtils::URLExtractFilePath(c.url), c.path);
    EXPECT_EQ(TDYXUtils::URLExtractFileName(c.url), c.name);
    EXPECT_EQ(TDYXUtils::URLExtractFileExt(c.url), c.ext);
    EXPECT_EQ(TDYXUtils::URLExtractFileNameNoExt(c.url), c.nameNoExt);
}

// The query cases show two different cuts: the extension is sought only before the first '?',
// while nameNoExt drops from the last dot of the whole name, so "b.txt?x=1.5" gives ".txt" yet
// "b.txt?x=1". A leading dot makes the whole name the extension, and a trailing dot gives ".".
INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlParts,
    ::testing::Values(
        PartsCase{"site/dir/page.htm", "site/dir/", "page.htm", ".htm", "page"},
        PartsCase{"page.htm", "", "page.htm", ".htm", "page"}, PartsCase{"", "", "", "", ""},
        PartsCase{"site/a.d/file", "site/a.d/", "file", "", "file"},
        PartsCase{"file.", "", "file.", ".", "file"},
        PartsCase{".htaccess", "", ".htaccess", ".htaccess", ""},
        PartsCase{"dir.v2/", "dir.v2/", "", "", ""},
        PartsCase{"C:\\dane\\plik.txt", "C:\\dane\\", "plik.txt", ".txt", "plik"},
        PartsCase{"a\\b/c.d\\e", "a\\b/c.d\\", "e", "", "e"},
        // A query stays in the name; only the extension leaves it out.
        PartsCase{"site/file.tar.gz?v=2", "site/", "file.tar.gz?v=2", ".gz", "file.tar"},
        PartsCase{"dir/b.txt?x=1", "dir/", "b.txt?x=1", ".txt", "b"},
        PartsCase{"dir/b.txt?x=1.5", "dir/", "b.txt?x=1.5", ".txt", "b.txt?x=1"},
        PartsCase{"dir/b?x=a/c.d", "dir/b?x=a/", "c.d", "", "c"},
        // A "?" in the first place starts no query.
        PartsCase{"?a.b?c.d", "", "?a.b?c.d", ".d", "?a.b?c"},
        // A ":" cuts the text for the extension and keeps a name's dot.
        PartsCase{"http://www.host.pl", "http://", "www.host.pl", ".pl", "www.host"},
        PartsCase{"http://host.pl:8080", "http://", "host.pl:8080", "", "host.pl:8080"},
        PartsCase{"http://host.pl:8080/a", "http://host.pl:8080/", "a", "", "a"},
        PartsCase{"http://host:8080/x.php?id=7", "http://host:8080/", "x.php?id=7", ".php", "x"}));

struct ChangeCase {
    QString url;
    QString ext;
    QString result;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << '"' << c.url.toStdString() << "\", \"" << c.ext.toStdString() << '"';
}

class UrlChangeFileExt : public ::testing::TestWithParam<ChangeCase> {};

// A missing leading dot is added and an existing one kept, so "..d" goes in as given; an empty
// extension only removes the old one, and a name without one, even after a port, just gets the new
// one appended.
TEST_P(UrlChangeFileExt, ReplacesTheExtensionOfTheFilePart) {
    EXPECT_EQ(TDYXUtils::URLChangeFileExt(GetParam().url, GetParam().ext), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, UrlChangeFileExt,
    ::testing::Values(ChangeCase{"site/dir/page.htm", "xml", "site/dir/page.xml"},
                      ChangeCase{"site/dir/page.htm", ".xml", "site/dir/page.xml"},
                      ChangeCase{"site/dir/page.htm", "", "site/dir/page"},
                      ChangeCase{"page", "txt", "page.txt"}, ChangeCase{"", "txt", ".txt"},
                      ChangeCase{"dir\\a.b.c", "..d", "dir\\a.b..d"},
                      // The query is no part of the rule: it goes with the old extension.
                      ChangeCase{"site/file.tar.gz?v=2", "zip", "site/file.tar.zip"},
                      ChangeCase{"http://host.pl:8080", "x", "http://host.pl:8080.x"}));

struct CodingCase {
    QString text;
    QString result;
};

void PrintTo(const CodingCase& c, std::ostream* os) {
    *os << '"' << c.text.toStdString() << '"';
}

class UrlDecode : public ::testing::TestWithParam<CodingCase> {};
class UrlEncode : public ::testing::TestWithParam<CodingCase> {};

// Replacement happens before trimming, so "\t%20x%20\r\n" becomes "\t x \r\n" and then "x"; only
// the exact sequence %20 is decoded, so "%2520" and "%41" stay as they are.
TEST_P(UrlDecode, TurnsOnlyPercent20IntoBlanksAndTrims) {
    EXPECT_EQ(TDYXUtils::URLDecode(GetParam().text), GetParam().result);
}

// Encoding also replaces before it trims, so blanks at either end survive as %20 while tabs and
// line ends there are removed; every other character, non-ASCII included, passes through.
TEST_P(UrlEncode, TurnsOnlyBlanksIntoPercent20AndTrims) {
    EXPECT_EQ(TDYXUtils::URLEncode(GetParam().text), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Texts, UrlDecode,
                         ::testing::Values(CodingCase{"%20a%20b%20", "a b"},
                                           CodingCase{"a%20%20b", "a  b"},
                                           CodingCase{"\t%20x%20\r\n", "x"},
                                           CodingCase{"a%2520b", "a%2520b"},
                                           CodingCase{"a+b%41%2F", "a+b%41%2F"},
                                           CodingCase{"%20", ""}, CodingCase{"", ""}));

INSTANTIATE_TEST_SUITE_P(Texts, UrlEncode,
                         ::testing::Values(CodingCase{"a b", "a%20b"}, CodingCase{" a", "%20a"},
                                           CodingCase{"a  b ", "a%20%20b%20"},
                                           CodingCase{"\ta b\r\n", "a%20b"},
                                           CodingCase{"zażółć/?&=+", "zażółć/?&=+"},
                                           CodingCase{"", ""}));

struct ParamsCase {
    QString url;
    QString params;
    QString result;
};

void PrintTo(const ParamsCase& c, std::ostream* os) {
    *os << '"' << c.url.toStdString() << "\", \"" << c.params.toStdString() << '"';
}

class UrlAddParams : public ::testing::TestWithParam<ParamsCase> {};

// A '?' after the first character means a query exists and '&' joins; otherwise '?' does, so
// "?a=1" plus "b=2" gives "?a=1?b=2". Parameters go in unchanged, blanks included, and an empty
// one still adds the separator.
TEST_P(UrlAddParams, JoinsWithQuestionMarkOrAmpersand) {
    EXPECT_EQ(TDYXUtils::URLAddParams(GetParam().url, GetParam().params), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Addresses, UrlAddParams,
                         ::testing::Values(ParamsCase{"site/p", "a=1", "site/p?a=1"},
                                           ParamsCase{"site/p?a=1", "b=2", "site/p?a=1&b=2"},
                                           ParamsCase{"?a=1", "b=2", "?a=1?b=2"},
                                           ParamsCase{"site/p?", "a=1", "site/p?&a=1"},
                                           ParamsCase{"", "a=1", "?a=1"},
                                           ParamsCase{"site/p", "a b&c", "site/p?a b&c"},
                                           ParamsCase{"site/p", "", "site/p?"}));

}  // namespace
