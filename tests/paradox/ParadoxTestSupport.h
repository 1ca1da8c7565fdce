/*
 * Helpers shared by the Paradox tests: a fixture that fixes the converter's format settings and
 * switches the process code pages to 1250/852 for each test, then puts the earlier pages back,
 * plus a field lookup by name, a 1-based row seek and a SHA-1 hex digest.
 */
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <memory>

#include "paradox/Table.h"
#include "platform/CodePages.h"
#include "platform/FormatSettings.h"
#include "support/QtPrinters.h"
#include "support/RowNames.h"
#include "support/TestFiles.h"

// The format settings the converter fixes at start-up and a Polish Windows system's code pages,
// the latter restored when the test ends.
class ConverterSettings : public ::testing::Test {
  protected:
    // The date and time formats make date text read as yyyy-mm-dd and time text as hh:nn:ss, the
    // forms the expected strings use.
    ConverterSettings() {
        settings_.DecimalSeparator = u'.';
        settings_.ThousandSeparator = QChar(0);
        settings_.DateSeparator = u'-';
        settings_.TimeSeparator = u':';
        settings_.ShortDateFormat = settings_.LongDateFormat = QStringLiteral("yyyy-mm-dd");
        settings_.ShortTimeFormat = settings_.LongTimeFormat = QStringLiteral("hh:nn:ss");
        settings_.CurrencyString = QString();
        settings_.NegCurrFormat = 1;
    }
    // The pages are saved before switching, so tests that set other pages themselves are still
    // restored by TearDown.
    void SetUp() override {
        savedAnsi_ = platform::ansiCodePage();
        savedOem_ = platform::oemCodePage();
        platform::setSystemCodePages(1250, 852);
    }
    void TearDown() override { platform::setSystemCodePages(savedAnsi_, savedOem_); }

    std::unique_ptr<paradox::Table> open(const QString& dbFilePath) const {
        return paradox::Table::open(dbFilePath, settings_);
    }

    platform::FormatSettings settings_;

  private:
    int savedAnsi_ = 0;
    int savedOem_ = 0;
};

// Returns the first field with exactly this name, or -1 after a non-fatal failure, which is why
// callers such as FieldText guard the result with ASSERT_GE.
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
    // Calls next() row - 1 times and checks eof before each step: seekRow(t, 3) advances twice.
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
