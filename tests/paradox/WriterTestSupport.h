/*
 * Fixture for tests that write a table and then read it. write() adds the rows in the given order,
 * calls finish() and returns the file's path. path() names a file in the same folder without
 * writing it, for files another writer fills. Each fixture owns its own QTemporaryDir, so fixed
 * names such as t.db never clash between tests.
 */
#pragma once

#include <QTemporaryDir>

#include "ParadoxTestSupport.h"
#include "paradoxwriter/TableWriter.h"
#include "support/TestFiles.h"

using paradoxwriter::Bcd;
using paradoxwriter::FieldLayout;
using paradoxwriter::TableLayout;
using paradoxwriter::TableWriter;
using paradoxwriter::Value;

// Writes a table into a fresh temporary folder and returns its path.
class WrittenTables : public ConverterSettings {
  protected:
    // Each inner vector becomes one record, in order. finish() runs before the path is handed
    // back, so a test only ever opens a finished file.
    QString write(const QString& fileName, const TableLayout& layout,
                  const std::vector<std::vector<Value>>& rows) {
        const QString path = dir_.filePath(fileName);
        TableWriter w(path, layout);
        for (const auto& row : rows) {
            w.addRow(row);
        }
        w.finish();
        return path;
    }
    QString path(const QString& fileName) const { return dir_.filePath(fileName); }

    // A QTemporaryDir removes its folder and contents when destroyed by default, so files live
    // only as long as the fixture.
    QTemporaryDir dir_;
};
