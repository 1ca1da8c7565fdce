#pragma once

#include <QByteArray>
#include <QString>

// Files a test makes and reads back. A file the test itself needs and cannot write or read fails
// the test on the spot: the helper records the failure and throws, so nothing runs on after it.
namespace support {

// Writes the whole file, making its folders first.
void writeFile(const QString& path, const QByteArray& bytes = QByteArray());

// Copies a file, making the target's folders first.
void copyFile(const QString& from, const QString& to);

// The whole file, which must exist.
QByteArray readFile(const QString& path);

// The whole file, or nothing when it is absent or unreadable: for checks that a file is gone,
// was never made or was left as it was.
QByteArray readFileOrEmpty(const QString& path);

// Makes `dir` the current folder until the end of the scope.
class ScopedCurrentDir {
  public:
    explicit ScopedCurrentDir(const QString& dir);
    ~ScopedCurrentDir();
    ScopedCurrentDir(const ScopedCurrentDir&) = delete;
    ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

  private:
    QString saved_;
};

}  // namespace support
