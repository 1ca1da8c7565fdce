/*
 * Gives tests file helpers that either succeed or stop the test: fail both records a gtest failure
 * and throws, so no helper returns with its file unwritten or unread. Writes and copies make the
 * target's folder first. ScopedCurrentDir saves the current folder when it is built and goes back
 * to it when it is destroyed.
 */
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>

namespace support {
namespace {

[[noreturn]] void fail(const char* what, const QString& path) {
    const std::string message = std::string(what) + ' ' + path.toStdString();
    // ADD_FAILURE records the failure even when a caller catches the exception that follows.
    ADD_FAILURE() << message;
    throw std::runtime_error(message);
}

void makeFolderOf(const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        fail("cannot make the folder of the test file", path);
    }
}

}  // namespace

void writeFile(const QString& path, const QByteArray& bytes) {
    makeFolderOf(path);
    QFile file(path);
    // A short write or a failed flush fails the test just as a failed open does; Truncate empties
    // an existing file first.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        fail("cannot write the test file", path);
    }
}

void copyFile(const QString& from, const QString& to) {
    makeFolderOf(to);
    // QFile::copy does not overwrite an existing target, so copying onto a file that exists fails
    // the test.
    if (!QFile::copy(from, to)) {
        fail("cannot copy the test file", from + QStringLiteral(" to ") + to);
    }
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail("cannot read the file", path);
    }
    return file.readAll();
}

QByteArray readFileOrEmpty(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ScopedCurrentDir::ScopedCurrentDir(const QString& dir) : saved_(QDir::currentPath()) {
    if (!QDir::setCurrent(dir)) {
        fail("cannot enter the folder", dir);
    }
}

ScopedCurrentDir::~ScopedCurrentDir() {
    // The result is left unchecked because a destructor cannot throw.
    QDir::setCurrent(saved_);
}

}  // namespace support
