#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

// Sealed text files computed with an independent implementation, relative to the shared folder.
inline const QString kSealedTextAnswersFile = QStringLiteral("vectors/sealed-text-files.md");

// One known answer: the document sealed with the password (cipher "blowfish") gives `file`.
struct SealedTextAnswer {
    int row = 0;  // 1 for the table's first row
    QString password;
    QString document;
    QString digestText;  // the document's SHA-1, upper-case hex
    int fileLength = 0;
    QByteArray file;
};

void PrintTo(const SealedTextAnswer& answer, std::ostream* os);

// The table's rows in order; empty when the file cannot be read.
std::vector<SealedTextAnswer> readSealedTextAnswers(const QString& path);

// The key and initialisation vector the file lists for a password.
struct SealedTextKey {
    QString password;
    QByteArray key;
    QByteArray iv;
};

std::vector<SealedTextKey> readSealedTextKeys(const QString& path);

inline std::string sealedTextAnswerName(const ::testing::TestParamInfo<SealedTextAnswer>& info) {
    return "Row" + std::to_string(info.param.row);
}
