/*
 * Keeps the lines of TStringList in a QList and the attached objects in a parallel vector. That
 * vector stays empty until the first line with an object arrives; from then on it holds one
 * Attached per line. at and object check the index and throw EStringListError, while operator[]
 * does not. setText and text convert between the list and CR LF text. indexOf matches
 * case-insensitively under userLocale, with an ASCII shortcut when the locale maps A to Z onto a
 * to z.
 */
#include "StringList.h"

#include <algorithm>

#include "Exception.h"
#include "UserLocale.h"

namespace platform {

// Deletes the owned objects before the lines go; objects that lines only refer to are left to
// their owners.
TStringList::~TStringList() {
    freeObjects();
}

// This list's owned objects are freed before the other's are taken. The explicit clears leave the
// moved-from list empty in both containers, so its destructor frees nothing that was handed over.
TStringList& TStringList::operator=(TStringList&& other) noexcept {
    if (this != &other) {
        freeObjects();
        lines_ = std::move(other.lines_);
        objects_ = std::move(other.objects_);
        other.lines_.clear();
        other.objects_.clear();
    }
    return *this;
}

// Once objects_ is in use, it stays one-to-one with lines_ by pairing the new line with an empty
// entry; while it is empty, nothing is stored.
void TStringList::add(const QString& s) {
    lines_.append(s);
    if (!objects_.empty()) {
        objects_.emplace_back();
    }
}

void TStringList::add(QString&& s) {
    lines_.append(std::move(s));
    if (!objects_.empty()) {
        objects_.emplace_back();
    }
}

// A null object still goes through attach, which stores nothing while no earlier line carries an
// object.
void TStringList::addObject(QString s, std::unique_ptr<TObject> object) {
    lines_.append(std::move(s));
    attach({std::move(object), nullptr});
}

void TStringList::addObjectRef(QString s, TObject& object) {
    lines_.append(std::move(s));
    attach({nullptr, &object});
}

// Called after the line is appended, so lines_.size() - 1 counts the earlier lines, and each of
// them gets an empty entry first; e.g. with A and B present and C just added, objects_ becomes two
// empty entries then C's.
void TStringList::attach(Attached attached) {
    if (objects_.empty()) {
        // An empty attachment while no line has an object keeps the vector empty, so object() can
        // answer null without any storage.
        if (!attached.owned && attached.referred == nullptr) {
            return;
        }
        objects_.resize(static_cast<std::size_t>(lines_.size() - 1));
    }
    objects_.push_back(std::move(attached));
}

// Rejects i below 0 and any i at count or beyond; used by at and object, but not by operator[].
void TStringList::checkIndex(qsizetype i) const {
    if (i < 0 || i >= lines_.size()) {
        throw EStringListError(QStringLiteral("List index out of bounds (%1)").arg(i));
    }
}

const QString& TStringList::at(qsizetype i) const {
    checkIndex(i);
    return lines_[i];
}

TObject* TStringList::object(qsizetype i) const {
    checkIndex(i);
    // An empty objects_ means no line carries an object, so there is nothing to index.
    if (objects_.empty()) {
        return nullptr;
    }
    const Attached& a = objects_[static_cast<std::size_t>(i)];
    // An entry holds at most one of the two, since addObject passes a null referred and
    // addObjectRef a null owned.
    return a.owned ? a.owned.get() : a.referred;
}

// The explicit loop fixes the deletion order to line order before the vector is cleared; referred
// objects are only forgotten.
void TStringList::freeObjects() {
    for (Attached& a : objects_) {
        a.owned.reset();
    }
    objects_.clear();
}

void TStringList::clear() {
    freeObjects();
    lines_.clear();
}

// Walks UTF-16 units, ending a line at CR, LF or NUL and then skipping one CR and one LF, so CR LF
// is one break but LF CR is two. E.g. "a\r\nb\n\nc" gives a, b, an empty line, c. A trailing break
// adds no empty line, and a NUL ends the whole text.
void TStringList::setText(QStringView text) {
    clear();
    const char16_t* p = text.utf16();
    const char16_t* const end = p + text.size();
    while (p != end && *p != u'\0') {
        const char16_t* start = p;
        while (p != end && *p != u'\0' && *p != u'\r' && *p != u'\n') {
            ++p;
        }
        lines_.append(QString(reinterpret_cast<const QChar*>(start), p - start));
        if (p != end && *p == u'\r') {
            ++p;
        }
        if (p != end && *p == u'\n') {
            ++p;
        }
    }
}

// Sizes the result first (each line plus two units for CR LF) so it is allocated once; e.g. lines
// "ab" and "" need 6 units, giving "ab\r\n\r\n".
QString TStringList::text() const {
    qsizetype size = 0;
    for (const QString& line : lines_) {
        size += line.size() + 2;
    }
    QString result(size, Qt::Uninitialized);
    QChar* out = result.data();
    for (const QString& line : lines_) {
        out = std::copy(line.cbegin(), line.cend(), out);
        *out++ = u'\r';
        *out++ = u'\n';
    }
    return result;
}

namespace {

// True when every UTF-16 unit is below 0x80; an empty view counts as ASCII.
bool isAscii(QStringView s) {
    for (QChar c : s) {
        if (c.unicode() >= 0x80) {
            return false;
        }
    }
    return true;
}

}  // namespace

qsizetype TStringList::indexOf(QStringView s) const {
    // One locale for the whole walk: the lower-casing of platform::lowerCase, looked up once.
    const QLocale locale = userLocale();
    const QString needle = locale.toLower(s.toString());
    // Locales such as Turkish lower-case ASCII letters outside ASCII, so the shortcut below
    // holds only where the locale maps ASCII to ASCII.
    const bool asciiSafe = locale.toLower(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")) ==
                           QLatin1String("abcdefghijklmnopqrstuvwxyz");
    // When the needle, the line and the locale's A-to-Z mapping are all ASCII, a length check plus
    // Qt's case-insensitive comparison replaces lower-casing the line.
    const bool needleAscii = isAscii(needle);
    for (qsizetype i = 0; i < lines_.size(); ++i) {
        const QString& line = lines_[i];
        if (asciiSafe && needleAscii && isAscii(line)) {
            if (line.size() == needle.size() &&
                QStringView(line).compare(needle, Qt::CaseInsensitive) == 0) {
                return i;
            }
            continue;
        }
        // Any other line is lower-cased in full with the same locale and compared with the
        // lower-cased needle.
        if (locale.toLower(line) == needle) {
            return i;
        }
    }
    // Also the answer for an empty list.
    return -1;
}

}  // namespace platform
