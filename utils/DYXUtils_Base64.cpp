/*
 * Forwards each of TDYXUtils's base64 and bytes-to-file helpers unchanged to the function of the
 * same purpose in utils::base64. No method here adds checks, state or conversions of its own.
 * Results, and what happens on empty or unreadable input, are whatever the utils::base64 function
 * gives.
 */
#include "DYXUtils.h"
#include "utils/Base64.h"

QString TDYXUtils::StreamToBase64(QIODevice& lIn) {
    return utils::base64::streamToBase64(lIn);
}

QString TDYXUtils::FileToBase64(const QString& lIn) {
    return utils::base64::fileToBase64(lIn);
}

// The two Base64Stream overloads differ only in input type, and each hands back a new buffer that
// the caller owns through the unique_ptr.
std::unique_ptr<QBuffer> TDYXUtils::Base64Stream(const QString& lIn) {
    return utils::base64::base64Stream(lIn);
}

std::unique_ptr<QBuffer> TDYXUtils::Base64Stream(const QByteArray& lIn) {
    return utils::base64::base64Stream(lIn);
}

QString TDYXUtils::Base64Str(const QString& lIn) {
    return utils::base64::base64Str(lIn);
}

QString TDYXUtils::Base64StrEnc(const QString& lIn) {
    return utils::base64::base64StrEnc(lIn);
}

bool TDYXUtils::Base64StreamToFile(const QString& lIn, const QString& lFileName) {
    return utils::base64::base64StreamToFile(lIn, lFileName);
}

bool TDYXUtils::Base64StreamBytesToFile(const QByteArray& lIn, const QString& lFileName) {
    return utils::base64::base64StreamBytesToFile(lIn, lFileName);
}

bool TDYXUtils::StreamBytesToFile(const QByteArray& lIn, const QString& lFileName) {
    return utils::base64::streamBytesToFile(lIn, lFileName);
}

bool TDYXUtils::StringBytesToFile(const QString& lIn, const QString& lFileName) {
    return utils::base64::stringBytesToFile(lIn, lFileName);
}
