/*
 * Builds the text of one exported table. Each add method appends one fixed-indented line, ending
 * in CR LF, to a single growing string. The caller must make the calls in document order:
 * declaration, export header, table header, the describe block with one column per field, rows
 * open, the row blocks, then addClosing. Free helpers map field kinds to type words, wrap values
 * containing line breaks or angle brackets, and format the export time.
 */
#include "TableDocument.h"

namespace app {

using paradox::TFieldType;

// Both string kinds, and any kind not listed, become VARCHAR.
QString typeWord(TFieldType kind) {
    switch (kind) {
        case TFieldType::ftString:
        case TFieldType::ftWideString:
            return QStringLiteral("VARCHAR");
        case TFieldType::ftSmallint:
        case TFieldType::ftInteger:
        case TFieldType::ftWord:
        case TFieldType::ftBoolean:
        case TFieldType::ftLargeint:
        case TFieldType::ftShortint:
        case TFieldType::ftByte:
            return QStringLiteral("INT");
        case TFieldType::ftFloat:
        case TFieldType::ftCurrency:
        case TFieldType::ftSingle:
        case TFieldType::ftExtended:
            return QStringLiteral("DOUBLE");
        case TFieldType::ftDate:
            return QStringLiteral("DATE");
        case TFieldType::ftDateTime:
            return QStringLiteral("DATETIME");
        case TFieldType::ftBytes:
        case TFieldType::ftVarBytes:
        case TFieldType::ftBlob:
        case TFieldType::ftGraphic:
            return QStringLiteral("BLOB");
        case TFieldType::ftMemo:
        case TFieldType::ftFmtMemo:
            return QStringLiteral("TEXT");
        default:
            return QStringLiteral("VARCHAR");
    }
}

QString wrapValue(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The scan stops at the first such character; for example, "1\r\n2" is returned inside a
        // CDATA section, while "12" is returned as it is.
        if (u == u'\r' || u == u'\n' || u == u'<' || u == u'>') {
            return QStringLiteral("<![CDATA[") + text + QStringLiteral("]]>");
        }
    }
    return text;
}

QString documentTime(platform::TDateTime value, const platform::FormatSettings& fs) {
    QString date = platform::formatDateTime(fs.ShortDateFormat, value, fs);
    // A value that cannot be decoded into parts gets the time appended, like any other moment. For
    // example, a value at 00:00:00.000 gives only the yyyy-mm-dd date, while one at 14:05:00 gives
    // the date, a blank and "14:05:00".
    const auto parts = platform::decodeDateTime(value);
    if (parts && parts->hour == 0 && parts->minute == 0 && parts->second == 0 && parts->msec == 0) {
        return date;
    }
    return date + u' ' + platform::formatDateTime(fs.LongTimeFormat, value, fs);
}

// Parts are appended straight into text_, so no intermediate string is built for a line.
void TableDocument::addLine(std::initializer_list<QStringView> parts) {
    for (const QStringView part : parts) {
        text_ += part;
    }
    text_ += u"\r\n";
}

void TableDocument::addDeclaration() {
    addLine({uR"(<?xml version="1.0" encoding="UTF-8"?>)"});
}

// The document opens with <export> but closes with </root> (addClosing): deliberately, the
// importer expects exactly that pair.
void TableDocument::addExportHeader(const QString& time) {
    addLine({uR"(<export datetime=")", time, uR"(" protocol="mysql" version="1">)"});
}

void TableDocument::addTableHeader(const QString& table) {
    addLine({uR"( <table name=")", table, uR"(">)"});
}

void TableDocument::addDescribeOpen() {
    addLine({u"  <describe>"});
}

void TableDocument::addColumn(const QString& column, TFieldType kind) {
    // Each column is a self-closing field element that carries its typeWord.
    addLine({uR"(    <field name=")", column, uR"(" type=")", typeWord(kind), uR"(" />)"});
}

void TableDocument::addDescribeClose() {
    addLine({u"  </describe>"});
}

void TableDocument::addRowsOpen(qint64 count) {
    addLine({uR"(  <rows count=")", QString::number(count), uR"(">)"});
}

void TableDocument::addRowOpen(qint64 lp) {
    // lp is the 1-based row number that writeDocumentRows counts.
    addLine({uR"(    <row lp=")", QString::number(lp), uR"(">)"});
}

void TableDocument::addRowField(const QString& column, const QString& value) {
    // A null field arrives as an empty string and gives an empty element.
    addLine({uR"(     <field name=")", column, uR"(">)", wrapValue(value), u"</field>"});
}

void TableDocument::addRowClose() {
    addLine({u"    </row>"});
}

void TableDocument::addClosing() {
    addLine({u"  </rows>"});
    addLine({u" </table>"});
    // Not </export>: the importer expects the document to end this way.
    addLine({u"</root>"});
}

}  // namespace app
