#pragma once

#include <QByteArray>
#include <cstdint>
#include <vector>

#include "paradox/Bytes.h"
#include "paradox/FieldKinds.h"

namespace paradox {

struct RawField {
    const FieldKind* kind = nullptr;
    int size = 0;     // the descriptor's size byte
    int width = 0;    // bytes in the record
    int offset = 0;   // position in the record
    QByteArray name;  // in the table's code page
};

struct TableHeader {
    int recordSize = 0;
    int headerSize = 0;
    int fileType = 0;
    int blockSize = 0;
    std::uint32_t recordCount = 0;
    int firstBlock = 0;
    int versionId = 0;
    int keyFields = 0;
    int codePage = 0;
    QByteArray sortOrderName;  // the language driver; empty before version id 5
    std::vector<RawField> fields;
};

// Parses and validates the header at the start of a .db file; throws Error when the bytes are
// not a readable Paradox table.
TableHeader parseHeader(bytes::Span file);

}  // namespace paradox
