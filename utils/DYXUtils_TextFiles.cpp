/*
 * Forwards TDYXUtils's text-file helpers unchanged to utils::textfiles. This covers saving UTF-8
 * text with an optional password, loading lines or whole text, and the UTF-8 guess.
 */
#include "DYXUtils.h"
#include "utils/TextFiles.h"

using platform::TStringList;

QString TDYXUtils::SaveTextToUTF8File(const QString& lContent, const QString& lFileName,
                                      const QString& lPassword) {
    return utils::textfiles::saveTextToUtf8File(lContent, lFileName, lPassword);
}

TStringList& TDYXUtils::LoadLinesFromFile(const QString& nFile, TStringList& L) {
    return utils::textfiles::loadLinesFromFile(nFile, L);
}

// Unlike the overload above, which fills a list the caller passes in, this one returns a new list
// that the caller owns.
std::unique_ptr<TStringList> TDYXUtils::LoadLinesFromFile(const QString& nFile) {
    return utils::textfiles::loadLinesFromFile(nFile);
}

QString TDYXUtils::LoadTextFromFile(const QString& nFile) {
    return utils::textfiles::loadTextFromFile(nFile);
}

bool TDYXUtils::FileMayBeUTF8(const QString& FileName) {
    return utils::textfiles::fileMayBeUtf8(FileName);
}
