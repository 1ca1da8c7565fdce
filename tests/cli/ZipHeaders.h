#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The entries of a ZIP archive as its own header bytes state them, read without a ZIP library.
struct ZipEntryHeaders {
    QString name;
    quint16 centralFlags = 0;
    quint16 centralMethod = 0;
    quint16 localFlags = 0;
    quint16 localMethod = 0;
    bool localNameMatches = false;
};

// Empty when the archive's end record or a header cannot be found where it should be.
std::optional<std::vector<ZipEntryHeaders>> readZipHeaders(const QByteArray& archive);
