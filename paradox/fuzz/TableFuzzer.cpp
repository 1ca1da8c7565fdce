// libFuzzer harness: the input is a table file, optionally followed by its blob file.
// Byte 0 bit 0 set: bytes 1..4 (little-endian) give the table's length, the rest is the .mb.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

#include "paradox/Table.h"
#include "platform/CodePages.h"
#include "platform/FormatSettings.h"

namespace {

void writeFile(const QString& path, const std::uint8_t* data, std::size_t size) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One temporary folder is shared by every run. Its files are overwritten for each input.
    static QTemporaryDir dir;
    // Built once per process. It also sets the system code pages once, before any table is opened.
    static const platform::FormatSettings settings = [] {
        platform::FormatSettings fs;
        fs.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
        fs.LongTimeFormat = QStringLiteral("hh:nn:ss");
        platform::setSystemCodePages(1250, 852);
        return fs;
    }();
    if (size < 1) {
        return 0;
    }
    const QString db = dir.filePath(QStringLiteral("t.db"));
    // The lower-case table name and upper-case blob name make the table's findBlobFile search find
    // the .mb through its upper-case spelling.
    const QString mb = dir.filePath(QStringLiteral("T.MB"));
    // Removes the previous input's .mb, so an input without blob bytes is read with no blob file.
    QFile::remove(mb);
    // The length prefix needs bytes 1..4, so a shorter input is read as a table only.
    const bool withBlobs = (data[0] & 1) != 0 && size >= 5;
    std::size_t dbSize = size - 1;
    const std::uint8_t* dbData = data + 1;
    if (withBlobs) {
        const std::uint32_t declared = static_cast<std::uint32_t>(data[1]) | (data[2] << 8) |
                                       (data[3] << 16) |
                                       (static_cast<std::uint32_t>(data[4]) << 24);
        dbData = data + 5;
        // The declared table length is clamped to the bytes that are there, and everything after
        // it becomes the .mb.
        dbSize = std::min<std::size_t>(declared, size - 5);
        writeFile(mb, dbData + dbSize, size - 5 - dbSize);
    }
    writeFile(db, dbData, dbSize);
    try {
        auto table = paradox::Table::open(db, settings);
        (void)table->recordCount();
        for (; !table->eof(); table->next()) {
            for (int f = 0; f < table->fieldCount(); ++f) {
                // Catching errors per field lets one unreadable value still leave the remaining
                // fields and records to be read.
                try {
                    (void)table->isNull(f);
                    (void)table->asString(f);
                    // Raw bytes are fetched only for fields whose kind letter is 'B'.
                    if (table->fieldDefs()[static_cast<std::size_t>(f)].ParadoxType == 'B') {
                        (void)table->asBytes(f);
                    }
                } catch (const paradox::Error&) {
                }
            }
        }
    } catch (const paradox::Error&) {
    }
    return 0;
}
