/*
 * File helpers for tests: whole-file write and read that throw std::runtime_error naming the path,
 * and a guard that switches the current folder and switches it back on destruction.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <stdexcept>

inline void writeBytes(const QString& path, const QByteArray& bytes) {
    // Parent folders are created first, so a path into new folders can be written.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A short write fails the helper just as a failed open does.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        throw std::runtime_error("cannot write test file " + path.toStdString());
    }
}

inline QByteArray readBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read test file " + path.toStdString());
    }
    return f.readAll();
}

// Restores the current folder when the test ends.
class CurrentDirGuard {
  public:
    explicit CurrentDirGuard(const QString& dir) : saved_(QDir::currentPath()) {
        QDir::setCurrent(dir);
    }
    ~CurrentDirGuard() { QDir::setCurrent(saved_); }
    // Copying is disabled so only one guard restores the saved folder.
    CurrentDirGuard(const CurrentDirGuard&) = delete;
    CurrentDirGuard& operator=(const CurrentDirGuard&) = delete;

  private:
    QString saved_;
};
