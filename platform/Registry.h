#pragma once

#include <QString>
#include <memory>

#include "Exception.h"

namespace platform {

// A registry value exists but holds another data type than the read expects.
class ERegistryException : public Exception {
    using Exception::Exception;
};

// The registry accessor: the system registry on Windows; elsewhere a typed key/value store in
// the user's configuration folder. Keys are paths such as "Software\\Publisher\\Program".
class TRegistry {
  public:
    enum class RootKey { CurrentUser, LocalMachine };

    TRegistry();
    // A store kept in storeFile instead of the user's configuration folder (not used on Windows).
    explicit TRegistry(const QString& storeFile);
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    void setRootKey(RootKey root);
    // Opens the key for the reads and writes that follow; false when it is missing and
    // canCreate is false (or it cannot be created).
    bool OpenKey(const QString& key, bool canCreate);
    void CloseKey();
    QString CurrentPath() const;

    bool ValueExists(const QString& name) const;
    // Raise ERegistryException when the value is missing or of another type.
    int ReadInteger(const QString& name) const;
    bool ReadBool(const QString& name) const;
    QString ReadString(const QString& name) const;

    // Raise ERegistryException when no key is open or the value cannot be written.
    void WriteInteger(const QString& name, int value);
    void WriteBool(const QString& name, bool value);
    void WriteString(const QString& name, const QString& value);
    bool DeleteValue(const QString& name);

    // The store file used when none is given.
    static QString defaultStoreFile();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
