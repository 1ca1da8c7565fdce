#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <memory>

#include "paradox/Bytes.h"

namespace paradox {

// The whole content of a file, memory-mapped where the system allows, read otherwise.
class FileBytes {
  public:
    // Throws Error naming `what` when the file cannot be opened or read.
    FileBytes(const QString& path, const char* what);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    bytes::Span span() const { return span_; }

  private:
    QFile file_;
    QByteArray buffer_;
    bytes::Span span_;
};

}  // namespace paradox
