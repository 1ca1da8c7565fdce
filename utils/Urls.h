#pragma once

#include <QString>

// Web addresses and paths as plain text, with slashes or backslashes: nothing is parsed into
// scheme, host and port, and only the blank is encoded.
namespace utils::urls {

// Up to and including the last slash or backslash; empty without one.
QString extractFilePath(const QString& url);
// After the last slash or backslash (a query stays); the whole text without one.
QString extractFileName(const QString& url);
// From the last "." of the file part, without a query that starts at the second character or
// later. What follows the last backslash or ":" is the file part, and a slash before any "."
// means there is no extension ("site/a.d/file" has none).
QString extractFileExt(const QString& url);
// The file name without the text from its last "." on, unless a ":" follows that ".".
QString extractFileNameNoExt(const QString& url);
// The extension of the file part replaced; "." is put before a non-empty extension without one,
// and an empty one removes the extension.
QString changeFileExt(const QString& url, const QString& ext);

// Every "%20" to a blank, or every blank to "%20"; then codes up to 32 go at both ends.
QString decode(const QString& url);
QString encode(const QString& url);

// "?" and the parameters, or "&" when a "?" stands at the second character or later.
QString addParams(const QString& url, const QString& params);

}  // namespace utils::urls
