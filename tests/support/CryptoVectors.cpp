/*
 * Reads test-vector rows out of Markdown tables, each as an ID and its trimmed cells. Further
 * helpers split an ID into its algorithm, expand message cells and read name=value parameters from
 * notes.
 */
#include "CryptoVectors.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>

void PrintTo(const VectorRow& row, std::ostream* os) {
    *os << row.id;
}

std::vector<VectorRow> readVectorRows(const QString& path, const QString& prefix) {
    std::vector<VectorRow> rows;
    QFile file(path);
    // An unreadable file gives an empty result with no error.
    if (!file.open(QIODevice::ReadOnly)) {
        return rows;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        const QString trimmed = line.trimmed();
        // Only lines that start with a pipe after trimming are table rows; prose and blank lines
        // are skipped.
        if (!trimmed.startsWith(QLatin1Char('|'))) {
            continue;
        }
        // "| A | b |" without its first pipe splits into " A ", " b " and an empty last cell from
        // the closing pipe, which is dropped.
        QStringList cells = trimmed.mid(1).split(QLatin1Char('|'));
        if (!cells.isEmpty() && cells.last().trimmed().isEmpty()) {
            cells.removeLast();
        }
        // The prefix filter also drops header and separator rows, unless the prefix happens to
        // match them.
        if (cells.isEmpty() || !cells.first().trimmed().startsWith(prefix)) {
            continue;
        }
        VectorRow row;
        row.id = cells.first().trimmed().toStdString();
        for (qsizetype i = 1; i < cells.size(); ++i) {
            row.cells.push_back(cells[i].trimmed());
        }
        rows.push_back(row);
    }
    return rows;
}

bool isVectorId(const std::string& id) {
    // Groups of capitals and digits are joined by dashes and end in a dash and a number.
    // "CBC-AES-01" matches; "SHA1" (no number) and lower-case headers do not. The pattern is
    // compiled once.
    static const QRegularExpression pattern(QStringLiteral("^[A-Z0-9]+(-[A-Z0-9]+)*-[0-9]+$"));
    return pattern.match(QString::fromStdString(id)).hasMatch();
}

QString vectorAlgorithm(const std::string& id) {
    const QString text = QString::fromStdString(id);
    const qsizetype dash = text.lastIndexOf(QLatin1Char('-'));
    // An ID without a dash is returned whole.
    return dash < 0 ? text : text.left(dash);
}

QByteArray vectorMessage(const QString& cell) {
    const qsizetype times = cell.indexOf(QStringLiteral(" ×"));
    const QString quoted = times < 0 ? cell : cell.left(times);
    // The first and last characters, taken to be the quotes, are dropped: `"abc"` gives abc and
    // `""` gives nothing.
    const QByteArray text = quoted.mid(1, quoted.size() - 2).toLatin1();
    // For `"a" ×1000000`, the count is the text after the two-character " ×" marker. A count that
    // does not parse becomes 0 and yields an empty message.
    return times < 0 ? text : text.repeated(cell.mid(times + 2).toInt());
}

int vectorParameter(const QString& notes, const QString& name) {
    // The name must open the notes or follow a non-letter, so "r" does not match inside "ptr=12".
    // Only the first match counts, and only unsigned digits are taken.
    const QRegularExpression pattern(
        QStringLiteral("(?:^|[^A-Za-z])%1=([0-9]+)").arg(QRegularExpression::escape(name)));
    const QRegularExpressionMatch match = pattern.match(notes);
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
