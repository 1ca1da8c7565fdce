#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <memory>

#include "paradox/Table.h"
#include "platform/CodePages.h"
#include "platform/FormatSettings.h"

// The format settings the converter fixes at start-up, and a Polish Windows system's code pages;
// restored when the test ends.
class ConverterSettings : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_ = platform::formatSettings();
        auto& fs = platform::formatSettings();
        fs.DecimalSeparator = u'.';
        fs.ThousandSeparator = QChar(0);
        fs.DateSeparator = u'-';
        fs.TimeSeparator = u':';
        fs.ShortDateFormat = fs.LongDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.ShortTimeFormat = fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        fs.CurrencyString = QString();
        fs.NegCurrFormat = 1;
        savedAnsi_ = platform::ansiCodePage();
        savedOem_ = platform::oemCodePage();
        platform::setSystemCodePages(1250, 852);
    }
    void TearDown() override {
        platform::formatSettings() = saved_;
        platform::setSystemCodePages(savedAnsi_, savedOem_);
    }

  private:
    platform::FormatSettings saved_;
    int savedAnsi_ = 0;
    int savedOem_ = 0;
};

// Readable failure messages for texts.
inline void PrintTo(const QString& s, std::ostream* os) {
    *os << '"' << s.toStdString() << '"';
}

inline int fieldIndex(const paradox::Table& t, const QString& name) {
    const auto& defs = t.fieldDefs();
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].Name == name) {
            return static_cast<int>(i);
        }
    }
    ADD_FAILURE() << "no field named " << name.toStdString();
    return -1;
}

// Moves the cursor to the 1-based row; false when the table has fewer rows.
inline bool seekRow(paradox::Table& t, int row) {
    for (int r = 1; r < row; ++r) {
        if (t.eof()) {
            return false;
        }
        t.next();
    }
    return !t.eof();
}

inline QString sha1Hex(const QByteArray& data) {
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Sha1).toHex());
}
