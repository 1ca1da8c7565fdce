#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace platform {

// An ordered list of lines with the text rules of the runtime's string list.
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

    void add(const QString& s) { lines_.append(s); }
    void add(QString&& s) { lines_.append(std::move(s)); }
    void reserve(qsizetype n) { lines_.reserve(n); }
    void clear() { lines_.clear(); }
    qsizetype count() const { return lines_.size(); }
    bool isEmpty() const { return lines_.isEmpty(); }

    const QString& operator[](qsizetype i) const { return lines_[i]; }
    QString& operator[](qsizetype i) { return lines_[i]; }

    const_iterator begin() const { return lines_.cbegin(); }
    const_iterator end() const { return lines_.cend(); }
    iterator begin() { return lines_.begin(); }
    iterator end() { return lines_.end(); }

    const QList<QString>& lines() const { return lines_; }

  private:
    QList<QString> lines_;
};

}  // namespace platform
