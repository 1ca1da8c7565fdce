#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <memory>
#include <vector>

#include "Object.h"

namespace platform {

// An ordered list of lines with the text rules of the runtime's string list.
//
// A line may carry an attached object, in one of two ways: given with addObject, the list owns
// it and deletes it when the line goes (clear, setText, destruction), first line first; given
// with addObjectRef, the list only refers to it and the caller keeps it alive for as long as the
// line holds it. So clearing frees exactly the objects the list was given, once, and never one
// it was merely shown. The list is move-only, since its owned objects cannot be shared.
class TStringList {
  public:
    using const_iterator = QList<QString>::const_iterator;
    using iterator = QList<QString>::iterator;

    // Replaces the lines: splits at CR LF, lone CR and lone LF; a NUL ends the text.
    void setText(QStringView text);
    // The lines joined by CR LF with one CR LF after the last; empty when there are no lines.
    QString text() const;

    // Index of the first line equal to s ignoring case under the user's locale, or -1.
    qsizetype indexOf(QStringView s) const;

    TStringList() = default;
    ~TStringList();
    TStringList(TStringList&&) noexcept = default;
    TStringList& operator=(TStringList&& other) noexcept;
    TStringList(const TStringList&) = delete;
    TStringList& operator=(const TStringList&) = delete;

    void add(const QString& s);
    void add(QString&& s);
    // Appends a line that owns `object` (which may be null: then the line carries none).
    void addObject(QString s, std::unique_ptr<TObject> object);
    // Appends a line that refers to `object`, which the caller keeps alive and frees.
    void addObjectRef(QString s, TObject& object);
    // The object attached to line i, owned or referred to, or null. Throws EStringListError
    // when i is not an index of the list.
    TObject* object(qsizetype i) const;

    void reserve(qsizetype n) { lines_.reserve(n); }
    // Removes every line, deleting the owned objects from the first line to the last.
    void clear();
    qsizetype count() const { return lines_.size(); }
    bool isEmpty() const { return lines_.isEmpty(); }

    // Line i; throws EStringListError when i is not an index of the list.
    const QString& at(qsizetype i) const;
    const QString& operator[](qsizetype i) const { return lines_[i]; }
    QString& operator[](qsizetype i) { return lines_[i]; }

    const_iterator begin() const { return lines_.cbegin(); }
    const_iterator end() const { return lines_.cend(); }
    iterator begin() { return lines_.begin(); }
    iterator end() { return lines_.end(); }

    const QList<QString>& lines() const { return lines_; }

  private:
    struct Attached {
        std::unique_ptr<TObject> owned;
        TObject* referred = nullptr;
    };

    void attach(Attached attached);
    void checkIndex(qsizetype i) const;
    void freeObjects();

    QList<QString> lines_;
    // Empty while no line carries an object; otherwise one entry per line.
    std::vector<Attached> objects_;
};

}  // namespace platform
