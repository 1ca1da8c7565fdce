#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

// The published vector tables beside the repository, relative to the shared folder.
inline const QString kCryptoVectorsFile = QStringLiteral("crypto/vectors.md");

// One row of a Markdown table in the shared vector files: the ID (first cell) and the other
// cells, all trimmed.
struct VectorRow {
    std::string id;
    std::vector<QString> cells;
};

void PrintTo(const VectorRow& row, std::ostream* os);

// Rows of every table in the file whose first cell starts with `prefix` (an empty prefix takes
// every row, headers and rules included). Empty when the file cannot be read.
std::vector<VectorRow> readVectorRows(const QString& path, const QString& prefix);

// Whether the first cell is a vector ID such as "SHA1-03" or "CBC-AES-01".
bool isVectorId(const std::string& id);

// The algorithm part of an ID, before its last "-nn": "CBC-DES" for "CBC-DES-01".
QString vectorAlgorithm(const std::string& id);

// A message cell: `"abc"`, `""` or `"a" ×1000000` (the text repeated).
QByteArray vectorMessage(const QString& cell);

// A parameter the notes cell carries as `name=value` ("r=12", "eff=64"); -1 when absent.
int vectorParameter(const QString& notes, const QString& name);
