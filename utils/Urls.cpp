/*
 * Splits and edits paths and addresses as plain text by scanning for slashes, backslashes, dots,
 * colons and "?". The helpers find the last separator and tell whether a query starts.
 */
#include "Urls.h"

#include "utils/Strings.h"

namespace utils::urls {

namespace {

bool isSlash(QChar c) {
    return c == u'/' || c == u'\\';
}

// Index of the last slash or backslash, or -1.
qsizetype lastSlash(const QString& text) {
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (isSlash(text[i])) {
            return i;
        }
    }
    return -1;
}

// A "?" in the first place is no query start.
bool hasQuery(const QString& url) {
    return url.indexOf(u'?') > 0;
}

}  // namespace

QString extractFilePath(const QString& url) {
    // With no slash, lastSlash gives -1, so left(0) is empty, while mid(0) in extractFileName
    // keeps the whole text.
    return url.left(lastSlash(url) + 1);
}

QString extractFileName(const QString& url) {
    return url.mid(lastSlash(url) + 1);
}

QString extractFileExt(const QString& url) {
    // Only the part before the first "?" is searched, unless that "?" is the first character.
    QString rest = hasQuery(url) ? url.left(url.indexOf(u'?')) : url;
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        // Only a backslash or ":" cuts here; a forward slash is met in the next scan, where it
        // ends the search.
        if (rest[i] == u'\\' || rest[i] == u':') {
            rest = rest.mid(i + 1);
            break;
        }
    }
    for (qsizetype i = rest.size() - 1; i >= 0; --i) {
        if (rest[i] == u'.') {
            // The extension keeps its dot: "a/b.tar.gz" gives ".gz".
            return rest.mid(i);
        }
        if (isSlash(rest[i])) {
            break;
        }
    }
    return {};
}

QString extractFileNameNoExt(const QString& url) {
    const QString name = extractFileName(url);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A ":" after the dot means there is no extension: "host.name:8080" stays whole.
    if (dot < 0 || name.indexOf(u':', dot) >= 0) {
        return name;
    }
    return name.left(dot);
}

QString changeFileExt(const QString& url, const QString& ext) {
    // Example: "a/b.txt" with "md" gives "a/b.md", and with "" it gives "a/b".
    const QString dotted = ext.isEmpty() || ext.startsWith(u'.') ? ext : u'.' + ext;
    return extractFilePath(url) + extractFileNameNoExt(url) + dotted;
}

QString decode(const QString& url) {
    return strings::trimBlanks(QString(url).replace(QStringLiteral("%20"), QStringLiteral(" ")));
}

QString encode(const QString& url) {
    return strings::trimBlanks(QString(url).replace(u' ', QStringLiteral("%20")));
}

QString addParams(const QString& url, const QString& params) {
    // An existing query is only appended to; nothing in it is parsed or encoded.
    return url + (hasQuery(url) ? u'&' : u'?') + params;
}

}  // namespace utils::urls
