#pragma once

#include <QString>
#include <cstdint>

#include "paradox/Bytes.h"
#include "paradox/FileBytes.h"

namespace paradox {

// The .mb companion of a table: blob values addressed by the pointer stored in a record.
class BlobFile {
  public:
    explicit BlobFile(const QString& path) : file_(path, "blob") {}

    // The `length` bytes the pointer addresses; throws Error when the file does not hold them.
    bytes::Span read(std::uint32_t pointer, std::uint32_t length) const;

  private:
    FileBytes file_;
};

}  // namespace paradox
