#pragma once

#include <QByteArray>
#include <QString>

namespace support {

// Sets an environment variable until the end of the scope, then restores it, or removes it when
// it was not set before.
class ScopedEnvironmentVariable {
  public:
    ScopedEnvironmentVariable(const char* name, const QByteArray& value);
    ~ScopedEnvironmentVariable();
    ScopedEnvironmentVariable(const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator=(const ScopedEnvironmentVariable&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray saved_;
};

// The process's temporary folder (TMPDIR) is `folder` until the end of the scope.
class ScopedTempFolder {
  public:
    explicit ScopedTempFolder(const QString& folder);

  private:
    ScopedEnvironmentVariable variable_;
};

}  // namespace support
