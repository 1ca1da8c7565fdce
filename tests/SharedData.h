#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

// The reference data beside the repository; tests that need it skip when it is absent.
inline QString sharedPath(const QString& relative) {
    return QDir(QStringLiteral(DYX_SHARED_DIR)).filePath(relative);
}

#define DYX_REQUIRE_SHARED(relative)                                                            \
    do {                                                                                        \
        if (!QFileInfo::exists(sharedPath(relative))) {                                         \
            GTEST_SKIP() << "reference data not found: " << sharedPath(relative).toStdString(); \
        }                                                                                       \
    } while (0)
