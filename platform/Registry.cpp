/*
 * Implements TRegistry over a private Impl with two back ends chosen at compile time. On Windows,
 * Impl holds an open registry key under HKCU or HKLM and calls the Win32 registry functions.
 * Elsewhere, Impl keeps values in one JSON store file, re-reading it for each query and rewriting
 * the whole file on each change. The public methods forward to Impl unchanged, except the Bool
 * variants, which map to the integers 0 and 1. With no key open, lookups find nothing, reads throw
 * ERegistryException and writes throw too.
 */
#include "Registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <cstdint>
#include <cstring>
#include <optional>

#ifdef Q_OS_WIN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace platform {

namespace {

// Reads that find no value of the right type throw through invalidType; writes that cannot be
// stored throw through failedToSet.
[[noreturn]] void invalidType(const QString& name) {
    throw ERegistryException(QStringLiteral("Invalid data type for '%1'").arg(name));
}

[[noreturn]] void failedToSet(const QString& name) {
    throw ERegistryException(QStringLiteral("Failed to set data for '%1'").arg(name));
}

}  // namespace

#ifdef Q_OS_WIN

class TRegistry::Impl {
  public:
    // This back end does not use the store file.
    explicit Impl(const QString&) {}
    ~Impl() { close(); }

    void setRoot(RootKey root) {
        // Changing the root closes the open key, so a key stays tied to the root it was opened
        // under.
        close();
        root_ = root == RootKey::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    }
    bool open(const QString& key, bool canCreate) {
        close();
        // QString's UTF-16 buffer is null-terminated, as the wide-character registry functions
        // expect.
        const auto path = reinterpret_cast<const wchar_t*>(key.utf16());
        // Opening asks for read and write access. When that is refused for an existing key, a
        // read-only handle is tried, so the open succeeds and later writes throw instead. Creation
        // gets no such retry.
        LONG rc = canCreate ? RegCreateKeyExW(root_, path, 0, nullptr, 0, KEY_READ | KEY_WRITE,
                                              nullptr, &key_, nullptr)
                            : RegOpenKeyExW(root_, path, 0, KEY_READ | KEY_WRITE, &key_);
        if (rc == ERROR_ACCESS_DENIED && !canCreate) {
            rc = RegOpenKeyExW(root_, path, 0, KEY_READ, &key_);
        }
        if (rc != ERROR_SUCCESS) {
            key_ = nullptr;
            return false;
        }
        path_ = key;
        return true;
    }
    void close() {
        if (key_ != nullptr) {
            RegCloseKey(key_);
            key_ = nullptr;
        }
        path_.clear();
    }
    QString path() const { return path_; }

    bool query(const QString& name, DWORD* type, QByteArray* data) const {
        if (key_ == nullptr) {
            return false;
        }
        const auto n = reinterpret_cast<const wchar_t*>(name.utf16());
        DWORD size = 0;
        // The first call only asks for the size and the second fills the buffer; the last resize
        // trims the data to the size actually returned.
        if (RegQueryValueExW(key_, n, nullptr, type, nullptr, &size) != ERROR_SUCCESS) {
            return false;
        }
        if (data != nullptr) {
            data->resize(size);
            if (RegQueryValueExW(key_, n, nullptr, type, reinterpret_cast<BYTE*>(data->data()),
                                 &size) != ERROR_SUCCESS) {
                return false;
            }
            data->resize(size);
        }
        return true;
    }
    bool exists(const QString& name) const {
        DWORD type = 0;
        return query(name, &type, nullptr);
    }
    int readInteger(const QString& name) const {
        DWORD type = 0;
        QByteArray data;
        // Only a REG_DWORD of exactly four bytes is accepted; any other type or size throws.
        if (!query(name, &type, &data) || type != REG_DWORD || data.size() != sizeof(DWORD)) {
            invalidType(name);
        }
        DWORD value = 0;
        std::memcpy(&value, data.constData(), sizeof value);
        // The unsigned value is cast back to int, so 0xFFFFFFFF reads as -1.
        return static_cast<int>(value);
    }
    QString readString(const QString& name) const {
        DWORD type = 0;
        QByteArray data;
        if (!query(name, &type, &data) || (type != REG_SZ && type != REG_EXPAND_SZ)) {
            invalidType(name);
        }
        // The data is UTF-16, so its byte count is halved; the first NUL, usually the terminator,
        // ends the string.
        QString s = QString::fromUtf16(reinterpret_cast<const char16_t*>(data.constData()),
                                       data.size() / 2);
        const qsizetype nul = s.indexOf(QChar(u'\0'));
        return nul < 0 ? s : s.left(nul);
    }
    void write(const QString& name, DWORD type, const void* data, DWORD size) {
        if (key_ == nullptr ||
            RegSetValueExW(key_, reinterpret_cast<const wchar_t*>(name.utf16()), 0, type,
                           static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) {
            failedToSet(name);
        }
    }
    void writeInteger(const QString& name, int value) {
        const DWORD v = static_cast<DWORD>(value);
        write(name, REG_DWORD, &v, sizeof v);
    }
    void writeString(const QString& name, const QString& value) {
        // The size includes the terminating NUL: "abc" is written as 8 bytes.
        write(name, REG_SZ, value.utf16(), static_cast<DWORD>((value.size() + 1) * 2));
    }
    bool remove(const QString& name) {
        return key_ != nullptr &&
               RegDeleteValueW(key_, reinterpret_cast<const wchar_t*>(name.utf16())) ==
                   ERROR_SUCCESS;
    }

  private:
    HKEY root_ = HKEY_CURRENT_USER;
    HKEY key_ = nullptr;
    QString path_;
};

#else

// One JSON object per root; in it one object per key (lower-cased path), in that one
// {"type": "dword"|"sz", "data": ...} per value (lower-cased name), as the registry ignores case.
class TRegistry::Impl {
  public:
    explicit Impl(QString storeFile) : storeFile_(std::move(storeFile)) {}

    void setRoot(RootKey root) {
        close();
        root_ = root == RootKey::LocalMachine ? QStringLiteral("HKLM") : QStringLiteral("HKCU");
    }
    bool open(const QString& key, bool canCreate) {
        close();
        const QString id = normalise(key);
        // Keys are compared after normalise, so "Software/App\" and "\software\app" name the same
        // key.
        const QJsonObject keys = load().value(root_).toObject();
        if (!keys.contains(id)) {
            if (!canCreate) {
                return false;
            }
            // The new key is added as an empty object and the file is saved before the key counts
            // as open; a failed save leaves no key open.
            QJsonObject all = load();
            QJsonObject rootKeys = all.value(root_).toObject();
            rootKeys.insert(id, QJsonObject());
            all.insert(root_, rootKeys);
            if (!save(all)) {
                return false;
            }
        }
        keyId_ = id;
        // path_ keeps the caller's spelling for CurrentPath, while keyId_ is the normalised id
        // used for lookups.
        path_ = key;
        return true;
    }
    void close() {
        keyId_.clear();
        path_.clear();
    }
    QString path() const { return path_; }

    bool exists(const QString& name) const { return value(name).has_value(); }
    int readInteger(const QString& name) const {
        const auto v = value(name);
        if (!v || v->value(QStringLiteral("type")).toString() != QLatin1String("dword")) {
            invalidType(name);
        }
        // The int was stored as a signed 64-bit number; going through uint32 keeps its low 32
        // bits, so -1 reads back as -1.
        return static_cast<int>(
            static_cast<std::uint32_t>(v->value(QStringLiteral("data")).toInteger()));
    }
    QString readString(const QString& name) const {
        const auto v = value(name);
        if (!v || v->value(QStringLiteral("type")).toString() != QLatin1String("sz")) {
            invalidType(name);
        }
        return v->value(QStringLiteral("data")).toString();
    }
    void writeInteger(const QString& name, int value) {
        put(name, QJsonObject{{QStringLiteral("type"), QStringLiteral("dword")},
                              {QStringLiteral("data"), static_cast<qint64>(value)}});
    }
    void writeString(const QString& name, const QString& value) {
        put(name, QJsonObject{{QStringLiteral("type"), QStringLiteral("sz")},
                              {QStringLiteral("data"), value}});
    }
    bool remove(const QString& name) {
        // Removing a missing value, or removing with no key open, returns false without touching
        // the file.
        if (keyId_.isEmpty() || !exists(name)) {
            return false;
        }
        QJsonObject all = load();
        QJsonObject rootKeys = all.value(root_).toObject();
        QJsonObject values = rootKeys.value(keyId_).toObject();
        // Value names are stored lower-cased, so the name is matched in any case.
        values.remove(name.toLower());
        rootKeys.insert(keyId_, values);
        all.insert(root_, rootKeys);
        return save(all);
    }

  private:
    static QString normalise(const QString& key) {
        QString k = key;
        k.replace(u'/', u'\\');
        while (k.startsWith(u'\\')) {
            k.remove(0, 1);
        }
        while (k.endsWith(u'\\')) {
            k.chop(1);
        }
        return k.toLower();
    }
    // An absent or unreadable file, or one holding invalid JSON, reads as an empty store.
    QJsonObject load() const {
        QFile f(storeFile_);
        if (!f.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QJsonDocument::fromJson(f.readAll()).object();
    }
    bool save(const QJsonObject& all) const {
        // The directory is created first. QSaveFile writes to a temporary file and replaces the
        // store only on commit, so a failed write leaves the old file in place.
        if (!QDir().mkpath(QFileInfo(storeFile_).absolutePath())) {
            return false;
        }
        QSaveFile f(storeFile_);
        if (!f.open(QIODevice::WriteOnly)) {
            return false;
        }
        f.write(QJsonDocument(all).toJson());
        return f.commit();
    }
    std::optional<QJsonObject> value(const QString& name) const {
        if (keyId_.isEmpty()) {
            return std::nullopt;
        }
        // Every query re-reads the file, so changes saved by another TRegistry on the same file
        // are seen.
        const QJsonObject values = load().value(root_).toObject().value(keyId_).toObject();
        const auto it = values.constFind(name.toLower());
        if (it == values.constEnd()) {
            return std::nullopt;
        }
        return it->toObject();
    }
    void put(const QString& name, const QJsonObject& v) {
        if (keyId_.isEmpty()) {
            failedToSet(name);
        }
        // Each write loads the store, changes one value and saves the whole store; a failed save
        // throws.
        QJsonObject all = load();
        QJsonObject rootKeys = all.value(root_).toObject();
        QJsonObject values = rootKeys.value(keyId_).toObject();
        values.insert(name.toLower(), v);
        rootKeys.insert(keyId_, values);
        all.insert(root_, rootKeys);
        if (!save(all)) {
            failedToSet(name);
        }
    }

    QString storeFile_;
    QString root_ = QStringLiteral("HKCU");
    QString keyId_;
    QString path_;
};

#endif

// Without an explicit file, the store is the default store file.
TRegistry::TRegistry() : TRegistry(defaultStoreFile()) {}
TRegistry::TRegistry(const QString& storeFile) : impl_(std::make_unique<Impl>(storeFile)) {}
TRegistry::~TRegistry() = default;

void TRegistry::setRootKey(RootKey root) {
    impl_->setRoot(root);
}
bool TRegistry::OpenKey(const QString& key, bool canCreate) {
    return impl_->open(key, canCreate);
}
void TRegistry::CloseKey() {
    impl_->close();
}
QString TRegistry::CurrentPath() const {
    return impl_->path();
}
bool TRegistry::ValueExists(const QString& name) const {
    return impl_->exists(name);
}
int TRegistry::ReadInteger(const QString& name) const {
    return impl_->readInteger(name);
}
// Any non-zero integer counts as true; a missing or string value throws, as in ReadInteger.
bool TRegistry::ReadBool(const QString& name) const {
    return impl_->readInteger(name) != 0;
}
QString TRegistry::ReadString(const QString& name) const {
    return impl_->readString(name);
}
void TRegistry::WriteInteger(const QString& name, int value) {
    impl_->writeInteger(name, value);
}
void TRegistry::WriteBool(const QString& name, bool value) {
    impl_->writeInteger(name, value ? 1 : 0);
}
void TRegistry::WriteString(const QString& name, const QString& value) {
    impl_->writeString(name, value);
}
bool TRegistry::DeleteValue(const QString& name) {
    return impl_->remove(name);
}

// The store lies under the user's generic configuration directory; only the JSON back end reads
// it.
QString TRegistry::defaultStoreFile() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("dyxconv/registry.json"));
}

}  // namespace platform
