#pragma once

#include <QDateTime>
#include <QtGlobal>

// Fields of the ZIP format that the writer and the reader share.
namespace utils::zip {

// General-purpose flag bits of an entry.
inline constexpr quint16 kEncryptedFlag = 0x0001;
inline constexpr quint16 kUtf8NameFlag = 0x0800;

// The local time packed as an MS-DOS date (high half) and time (low half), clamped to the years
// 1980-2107 the format can hold; seconds are counted in twos.
quint32 dosDateTime(QDateTime local);

}  // namespace utils::zip
