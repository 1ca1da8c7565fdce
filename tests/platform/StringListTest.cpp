/*
 * Checks TStringList: splitting text into lines, joining lines back with CR LF, case-insensitive
 * lookup, indexed access, and the lifetime of objects attached to lines. Tracked objects write
 * their name into a log when deleted. This lets the tests see exactly when, and in which order,
 * the list deletes the objects it owns, and that it leaves referred objects alone.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <QStringList>

#include "platform/Exception.h"
#include "platform/StringList.h"

using platform::TObject;
using platform::TStringList;

namespace {

// Copies the lines through the list's iterators so a whole list can be compared with a
// QStringList.
QStringList linesOf(const TStringList& list) {
    return QStringList(list.begin(), list.end());
}

struct SplitCase {
    const char16_t* text;
    QStringList lines;
};

class StringListSplit : public ::testing::TestWithParam<SplitCase> {};

}  // namespace

TEST_P(StringListSplit, SplitsAtEveryLineBreakKind) {
    TStringList list;
    // A stale line is added first to show that setText replaces the content rather than appending
    // to it.
    list.add(QStringLiteral("stale"));
    list.setText(GetParam().text);
    EXPECT_EQ(linesOf(list), GetParam().lines);
}

// CR, LF and CR LF each end one line. So LF CR counts as two breaks, and CR CR LF as CR followed
// by CR LF. A break at the very end adds no empty last line.
INSTANTIATE_TEST_SUITE_P(
    Texts, StringListSplit,
    ::testing::Values(SplitCase{u"", {}}, SplitCase{u"a", {"a"}}, SplitCase{u"a\r\n", {"a"}},
                      SplitCase{u"a\r\n\r\n", {"a", ""}}, SplitCase{u"\r\n", {""}},
                      SplitCase{u"a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                      SplitCase{u"a\n\rb", {"a", "", "b"}}, SplitCase{u"\n\n", {"", ""}},
                      SplitCase{u"a\r\r\nb", {"a", "", "b"}}));

// Text after a NUL is ignored, and a leading NUL leaves the list empty.
TEST(StringList, NulEndsTheText) {
    TStringList list;
    const QString text = QStringLiteral("ab") + QChar(u'\0') + QStringLiteral("c\r\nd");
    list.setText(text);
    EXPECT_EQ(linesOf(list), QStringList{"ab"});

    list.setText(QString(QChar(u'\0')) + QStringLiteral("x"));
    EXPECT_EQ(list.count(), 0);
}

// Every line, the last one included, is followed by CR LF; an empty list gives an empty string.
TEST(StringList, TextJoinsWithCrLfAndEndsWithOne) {
    TStringList list;
    EXPECT_EQ(list.text(), QString());
    list.add(QStringLiteral("ą"));
    list.add(QString());
    list.add(QStringLiteral("b"));
    EXPECT_EQ(list.text(), QStringLiteral("ą\r\n\r\nb\r\n"));
}

TEST(StringList, TextOfSplitTextNormalisesLineBreaks) {
    TStringList list;
    list.setText(u"a\rb\nc");
    EXPECT_EQ(list.text(), QStringLiteral("a\r\nb\r\nc\r\n"));
}

// indexOf needs a whole-line match and ignores case for Polish letters too. A prefix, or any
// search in an empty list, gives -1.
TEST(StringList, IndexOfIgnoresCaseBeyondAscii) {
    TStringList list;
    for (const char16_t* s : {u"Alpha", u"ZAŻÓŁĆ", u"beta", u"alpha"}) {
        list.add(QString::fromUtf16(s));
    }
    EXPECT_EQ(list.indexOf(u"ALPHA"), 0);
    EXPECT_EQ(list.indexOf(u"zażółć"), 1);
    EXPECT_EQ(list.indexOf(u"Beta"), 2);
    EXPECT_EQ(list.indexOf(u"gamma"), -1);
    EXPECT_EQ(list.indexOf(u"alph"), -1);
    EXPECT_EQ(TStringList().indexOf(u""), -1);
}

TEST(StringList, IndexOfMatchesTheLocaleLowerCaseOfEveryLine) {
    // A line that only lower-cases to ASCII must still be found by an ASCII needle.
    TStringList list;
    list.add(QString(QChar(0x212A)));  // KELVIN SIGN lower-cases to 'k'
    // The expected index is computed from the system locale at run time, because whether this sign
    // lower-cases to k depends on that locale.
    const bool kelvinLowersToK = QLocale::system().toLower(list[0]) == QStringLiteral("k");
    EXPECT_EQ(list.indexOf(u"K"), kelvinLowersToK ? 0 : -1);
}

TEST(StringList, ClearAndIndexAccess) {
    TStringList list;
    list.setText(u"x\r\ny");
    ASSERT_EQ(list.count(), 2);
    list[1] = QStringLiteral("z");
    EXPECT_EQ(list.text(), QStringLiteral("x\r\nz\r\n"));
    list.clear();
    EXPECT_TRUE(list.isEmpty());
    EXPECT_EQ(list.text(), QString());
}

namespace {

// Writes its name into a shared log when it is deleted.
class Tracked : public TObject {
  public:
    // Keeps a reference to the log, which must outlive the object.
    Tracked(QStringList& log, QString name) : log_(log), name_(std::move(name)) {}
    ~Tracked() override { log_.append(name_); }
    // Copying is deleted so each instance writes its name exactly once.
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked&) = delete;

  private:
    QStringList& log_;
    QString name_;
};

}  // namespace

// addObject hands ownership to the list, and nullptr is allowed; lines added with add carry no
// object. clear deletes the owned objects in line order, and a second clear finds nothing left to
// delete.
TEST(StringListObjects, ClearDeletesEachOwnedObjectOnceFirstToLastAndEmptiesTheList) {
    QStringList deleted;
    TStringList list;
    list.add(QStringLiteral("plain"));
    list.addObject(QStringLiteral("a"), std::make_unique<Tracked>(deleted, "a"));
    list.add(QStringLiteral("plain too"));
    list.addObject(QStringLiteral("b"), std::make_unique<Tracked>(deleted, "b"));
    list.addObject(QStringLiteral("none"), nullptr);
    ASSERT_EQ(list.count(), 5);
    EXPECT_EQ(list.object(0), nullptr);
    EXPECT_NE(dynamic_cast<Tracked*>(list.object(1)), nullptr);
    EXPECT_EQ(list.object(2), nullptr);
    EXPECT_EQ(list.object(4), nullptr);
    EXPECT_EQ(list.text(), QStringLiteral("plain\r\na\r\nplain too\r\nb\r\nnone\r\n"));

    list.clear();
    EXPECT_EQ(deleted, (QStringList{"a", "b"}));
    EXPECT_TRUE(list.isEmpty());
    list.clear();
    EXPECT_EQ(deleted.size(), 2);
}

// addObjectRef stores the object without owning it, so clear leaves it alone. It is deleted only
// when `mine` goes out of scope, after the list, which was declared after it.
TEST(StringListObjects, ReferredObjectsStayWithTheirOwner) {
    QStringList deleted;
    {
        Tracked mine(deleted, "mine");
        TStringList list;
        list.addObjectRef(QStringLiteral("x"), mine);
        list.addObject(QStringLiteral("y"), std::make_unique<Tracked>(deleted, "owned"));
        EXPECT_EQ(list.object(0), &mine);
        list.clear();
        EXPECT_EQ(deleted, QStringList{"owned"});
    }
    EXPECT_EQ(deleted, (QStringList{"owned", "mine"}));
}

// A line also loses its object when the list is destroyed, when setText replaces the lines, and
// when another list is move-assigned over it.
TEST(StringListObjects, EveryWayALineGoesDeletesItsObject) {
    QStringList deleted;
    {
        TStringList list;
        list.addObject(QStringLiteral("kept until the end"),
                       std::make_unique<Tracked>(deleted, "1"));
    }
    EXPECT_EQ(deleted, QStringList{"1"});

    TStringList list;
    list.addObject(QStringLiteral("replaced by text"), std::make_unique<Tracked>(deleted, "2"));
    list.setText(u"p\r\nq");
    EXPECT_EQ(deleted, (QStringList{"1", "2"}));
    EXPECT_EQ(list.object(1), nullptr);

    TStringList other;
    other.addObject(QStringLiteral("moved"), std::make_unique<Tracked>(deleted, "3"));
    list.addObject(QStringLiteral("overwritten"), std::make_unique<Tracked>(deleted, "4"));
    // Move assignment deletes the target's own object 4 and takes object 3 from the source without
    // deleting it.
    list = std::move(other);
    EXPECT_EQ(deleted, (QStringList{"1", "2", "4"}));
    ASSERT_EQ(list.count(), 1);
    EXPECT_NE(list.object(0), nullptr);
    // Move construction only transfers ownership, so nothing is deleted until moved.clear().
    TStringList moved(std::move(list));
    EXPECT_EQ(deleted.size(), 3);
    moved.clear();
    EXPECT_EQ(deleted, (QStringList{"1", "2", "4", "3"}));
}

// A line added after a line with an object must not inherit that object, whether it is added by
// copy or by move.
TEST(StringListObjects, PlainLinesAddedAfterAnObjectCarryNone) {
    QStringList deleted;
    TStringList list;
    list.addObject(QStringLiteral("a"), std::make_unique<Tracked>(deleted, "a"));
    list.add(QStringLiteral("b"));
    QString c = QStringLiteral("c");
    list.add(std::move(c));
    ASSERT_EQ(list.count(), 3);
    EXPECT_NE(list.object(0), nullptr);
    EXPECT_EQ(list.object(1), nullptr);
    EXPECT_EQ(list.object(2), nullptr);
    EXPECT_EQ(list.indexOf(u"B"), 1);
}

// Both at() and object() raise EStringListError for a negative index and for any index at or past
// count, and the message carries the index.
TEST(StringListObjects, IndexesOutsideTheListRaise) {
    QStringList deleted;
    TStringList list;
    list.add(QStringLiteral("a"));
    EXPECT_EQ(list.at(0), QStringLiteral("a"));
    EXPECT_EQ(list.object(0), nullptr);
    for (const qsizetype i : {qsizetype{-1}, qsizetype{1}}) {
        EXPECT_THROW(list.at(i), platform::EStringListError) << i;
        EXPECT_THROW(list.object(i), platform::EStringListError) << i;
    }
    list.addObject(QStringLiteral("b"), std::make_unique<Tracked>(deleted, "b"));
    EXPECT_THROW(list.object(2), platform::EStringListError);
    try {
        list.at(5);
        FAIL() << "no error";
    } catch (const platform::EStringListError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("List index out of bounds (5)"));
    }
}
