/*
 * Loads known-answer vectors for sealed text files from the shared markdown table and from the key
 * list in the same file. readSealedTextAnswers takes rows from readVectorRows: the row id carries
 * the quoted password, and the cells hold the quoted document, the digest text, the file length
 * and the file as hex. readSealedTextKeys scans the whole text for lines of one fixed shape. Both
 * pass quoted passwords and documents through unquotePython, and PrintTo gives gtest a readable
 * description of a failing row.
 */
#include "SealedTextAnswers.h"

#include <QFile>
#include <QRegularExpression>

#include "CryptoVectors.h"

namespace {

// A Python string literal as the table writes it ('...' with backslash escapes).
QString unquotePython(const QString& literal) {
    // Drops the first and last character as the quotes, without checking what they are.
    const QString body = literal.mid(1, literal.size() - 2);
    QString out;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar c = body[i];
        // A backslash as the last character has nothing to escape, so it is kept as it stands.
        if (c != QLatin1Char('\\') || i + 1 >= body.size()) {
            out += c;
            continue;
        }
        const QChar e = body[++i];
        if (e == QLatin1Char('r')) {
            out += QLatin1Char('\r');
        } else if (e == QLatin1Char('n')) {
            out += QLatin1Char('\n');
        } else if (e == QLatin1Char('t')) {
            out += QLatin1Char('\t');
        } else if (e == QLatin1Char('x') || e == QLatin1Char('u')) {
            const int digits = e == QLatin1Char('x') ? 2 : 4;
            out += QChar(static_cast<char16_t>(body.mid(i + 1, digits).toUInt(nullptr, 16)));
            i += digits;
        } else {
            // Any other escaped character, such as a quote or a backslash, stands for itself.
            out += e;
        }
    }
    return out;
}

}  // namespace

void PrintTo(const SealedTextAnswer& answer, std::ostream* os) {
    *os << "row " << answer.row << ", password \"" << answer.password.toStdString()
        << "\", document \"" << answer.document.toStdString() << '"';
}

std::vector<SealedTextAnswer> readSealedTextAnswers(const QString& path) {
    std::vector<SealedTextAnswer> answers;
    for (const VectorRow& row : readVectorRows(path, QStringLiteral("'"))) {
        // Rows with fewer than four cells are skipped and use up no row number.
        if (row.cells.size() < 4) {
            continue;
        }
        SealedTextAnswer answer;
        // Numbered from the answers kept, so the first accepted row is 1 and its test is named
        // Row1.
        answer.row = static_cast<int>(answers.size()) + 1;
        answer.password = unquotePython(QString::fromStdString(row.id));
        answer.document = unquotePython(row.cells[0]);
        answer.digestText = row.cells[1];
        answer.fileLength = row.cells[2].toInt();
        answer.file = QByteArray::fromHex(row.cells[3].toLatin1());
        answers.push_back(answer);
    }
    return answers;
}

std::vector<SealedTextKey> readSealedTextKeys(const QString& path) {
    std::vector<SealedTextKey> keys;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return keys;
    }
    // MultilineOption makes ^ and $ match at each line, so every whole line must have this shape:
    // the quoted password, 40 hex digits of key (20 bytes) and 16 of IV (8 bytes); other lines are
    // ignored.
    static const QRegularExpression line(
        QStringLiteral("^- ('[^']*'): key ([0-9A-F]{40}), IV ([0-9A-F]{16})$"),
        QRegularExpression::MultilineOption);
    const QString text = QString::fromUtf8(file.readAll());
    for (auto it = line.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        keys.push_back({unquotePython(m.captured(1)), QByteArray::fromHex(m.captured(2).toLatin1()),
                        QByteArray::fromHex(m.captured(3).toLatin1())});
    }
    return keys;
}
