/*
 * Forwards TDYXUtils's URL helpers unchanged to utils::urls. These split a URL into its path, name
 * and extension, change the extension, percent-encode and decode, and append query parameters.
 */
#include "DYXUtils.h"
#include "utils/Urls.h"

QString TDYXUtils::URLExtractFilePath(const QString& S) {
    return utils::urls::extractFilePath(S);
}

QString TDYXUtils::URLExtractFileName(const QString& S) {
    return utils::urls::extractFileName(S);
}

QString TDYXUtils::URLExtractFileExt(const QString& S) {
    return utils::urls::extractFileExt(S);
}

QString TDYXUtils::URLExtractFileNameNoExt(const QString& S) {
    return utils::urls::extractFileNameNoExt(S);
}

QString TDYXUtils::URLChangeFileExt(const QString& S, const QString& lExt) {
    return utils::urls::changeFileExt(S, lExt);
}

QString TDYXUtils::URLDecode(const QString& S) {
    return utils::urls::decode(S);
}

QString TDYXUtils::URLEncode(const QString& S) {
    return utils::urls::encode(S);
}

// S is the parameter text to add to URL; how it is joined is decided in utils::urls.
QString TDYXUtils::URLAddParams(const QString& URL, const QString& S) {
    return utils::urls::addParams(URL, S);
}
