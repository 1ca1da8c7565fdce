#pragma once

#include <QByteArrayView>
#include <QFile>
#include <QStringView>

#include "cipher/CryptBase.h"

namespace dyxcrypt {

// Writes `head` then the UTF-8 of `text` to `file`, encrypted with `cipher` in its current state,
// without holding a whole copy of the text: the text is converted and encrypted piece by piece.
void writeSealedText(TCipher& cipher, QByteArrayView head, QStringView text, QFile& file);

}  // namespace dyxcrypt
