#include "TableDocument.h"

namespace app {

using paradox::TFieldType;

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
        if (u == u'\r' || u == u'\n' || u == u'<' || u == u'>') {
            return QStringLiteral("<![CDATA[") + text + QStringLiteral("]]>");
        }
    }
    return text;
}

QString documentTime(platform::TDateTime value, const platform::FormatSettings& fs) {
    const QString date = platform::formatDateTime(fs.ShortDateFormat, value, fs);
    const auto parts = platform::decodeDateTime(value);
    if (parts && parts->hour == 0 && parts->minute == 0 && parts->second == 0 && parts->msec == 0) {
        return date;
    }
    return date + u' ' + platform::formatDateTime(fs.LongTimeFormat, value, fs);
}

void TableDocument::addDeclaration() {
    lines_.add(QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
}

void TableDocument::addExportHeader(const QString& time) {
    lines_.add(QStringLiteral(R"(<export datetime=")") + time +
               QStringLiteral(R"(" protocol="mysql" version="1">)"));
}

void TableDocument::addTableHeader(const QString& table) {
    lines_.add(QStringLiteral(R"( <table name=")") + table + QStringLiteral(R"(">)"));
}

void TableDocument::addDescribeOpen() {
    lines_.add(QStringLiteral("  <describe>"));
}

void TableDocument::addColumn(const QString& column, TFieldType kind) {
    lines_.add(QStringLiteral(R"(    <field name=")") + column + QStringLiteral(R"(" type=")") +
               typeWord(kind) + QStringLiteral(R"(" />)"));
}

void TableDocument::addDescribeClose() {
    lines_.add(QStringLiteral("  </describe>"));
}

void TableDocument::addRowsOpen(qint64 count) {
    lines_.add(QStringLiteral(R"(  <rows count=")") + QString::number(count) +
               QStringLiteral(R"(">)"));
}

void TableDocument::addRowOpen(qint64 lp) {
    lines_.add(QStringLiteral(R"(    <row lp=")") + QString::number(lp) + QStringLiteral(R"(">)"));
}

void TableDocument::addRowField(const QString& column, const QString& value) {
    lines_.add(QStringLiteral(R"(     <field name=")") + column + QStringLiteral(R"(">)") +
               wrapValue(value) + QStringLiteral("</field>"));
}

void TableDocument::addRowClose() {
    lines_.add(QStringLiteral("    </row>"));
}

void TableDocument::addClosing() {
    lines_.add(QStringLiteral("  </rows>"));
    lines_.add(QStringLiteral(" </table>"));
    lines_.add(QStringLiteral("</root>"));
}

}  // namespace app
