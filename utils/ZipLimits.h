#pragma once

#include <QtGlobal>

namespace dyxzip {

// Files up to this size are deflated whole with libdeflate, several times faster than zlib but
// holding the file and its packed copy in memory; larger files stream through zlib so memory
// stays bounded.
inline constexpr qint64 kDefaultWholeFileLimit = 1LL << 30;

qint64 wholeFileLimit();

// Lets a test run the streaming path on a small file.
void setWholeFileLimit(qint64 bytes);

}  // namespace dyxzip
