#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <memory>

#include "platform/DateTime.h"
#include "platform/Registry.h"
#include "platform/StringList.h"
#include "utils/Colours.h"
#include "utils/Zip.h"

class QObject;

// How the utility class grows, one topic at a time:
//  1. The work is free functions in namespace utils::<topic>, declared in utils/<Topic>.h and
//     defined in utils/<Topic>.cpp (more files named after what they hold when a topic grows).
//     What differs by host system sits behind a small header and is defined in <Name>Posix.cpp
//     and <Name>Win.cpp, which utils/CMakeLists.txt picks; no #ifdef in the shared files.
//  2. The public operations are declared below in one commented block per topic, in the names
//     and parameters the other programs call.
//  3. Each operation is defined in utils/DYXUtils_<Topic>.cpp as one line that forwards to its
//     function.
//  4. The functions are tested in tests/utils/<Topic>Test.cpp, as tables where cases repeat.

// The two colour layouts, 0x00BBGGRR (system colours negative) and 0xAARRGGBB.
using TColor = utils::colours::TColor;
using TAlphaColor = utils::colours::TAlphaColor;

// Progress of ZIPFolder, one call per file added.
using TDYXZipProgressEvent = utils::zip::ProgressEvent;

// The publisher's utility class: class-level operations only.
class TDYXUtils {
  public:
    TDYXUtils() = delete;

    // Text files: plain UTF-8 or sealed writing, UTF-8 or ANSI reading (utils::textfiles).
    static QString SaveTextToUTF8File(const QString& lContent, const QString& lFileName,
                                      const QString& lPassword);
    static platform::TStringList& LoadLinesFromFile(const QString& nFile, platform::TStringList& L);
    static std::unique_ptr<platform::TStringList> LoadLinesFromFile(const QString& nFile);
    static QString LoadTextFromFile(const QString& nFile);
    static bool FileMayBeUTF8(const QString& FileName);

    // Folder archive (utils::zip).
    static void ZIPFolder(const QString& aFile, const QString& aPath, bool lInFolder,
                          const TDYXZipProgressEvent& lEvent, QObject* lObject);
    static void UnzipFile(const QString& aFile, const QString& aPath);

    // Files, folders and system locations (utils::files).
    static qint64 FileSize(const QString& aFile);
    static bool FileExists(const QString& aFile);
    static bool DirectoryExists(const QString& aDirectory);
    static bool FileCopy(const QString& aSource, const QString& aDestination);
    static bool FileRename(const QString& aSource, const QString& aDestination);
    static bool FileDelete(const QString& aFile);
    static void CreateDirectory(const QString& aDirectory);
    static void CopyDirectory(const QString& aSource, const QString& aDest);
    static void MoveDirectory(const QString& aSource, const QString& aDest);
    static void DeleteDirectory(const QString& aDirectory, bool lRecursive);
    static QString GetAppDir();
    static QString GetMyDocumentsDir();
    static QString GetTempDir();

    // Registry values with a default (utils::registry).
    static int ReadIntFromReg(const platform::TRegistry& Reg, const QString& Name, int Def);
    static bool ReadBoolFromReg(const platform::TRegistry& Reg, const QString& Name, bool Def);
    static QString ReadStringFromReg(const platform::TRegistry& Reg, const QString& Name,
                                     const QString& Def);

    // String cleanup and small conversions (utils::strings).
    static bool isHex(const QString& S);
    static QString IntToStrFill(int L, int F, const QString& C);

    // Dates and times on local wall-clock values (utils::dates).
    static platform::TDateTime getDate(const QString& S, platform::TDateTime D);
    static QString getDateS(const QString& S, platform::TDateTime D);
    static QString dateToFriendlyString(platform::TDateTime ds);
    static int timeStrToInt(const QString& timeS);
    static double timeStrToFloat(const QString& timeS);
    static platform::TDateTime timeStrToOrvelTime(const QString& timeS);
    static QString timeIntervalToStr(double timeInterval, bool withMS);
    static QString orvelTimeIntervalToStr(platform::TDateTime timeInterval, bool withMS);
    static int DaysBetween(platform::TDateTime Start, platform::TDateTime Stop);
    static int DaysInMonth(platform::TDateTime D);
    static int AgeCalc(platform::TDateTime D1, platform::TDateTime D2);
    static std::int32_t DateTimeToUnix(platform::TDateTime ConvDate);
    static platform::TDateTime UnixToDateTime(std::int32_t USec);
    static std::int32_t CFAbsoluteTimeToUnix(double D);
    static platform::TDateTime CFAbsoluteTimeToDateTime(double D);
    static QString CFAbsoluteTimeToDateTimeStr(double D);
    static QString CFAbsoluteTimeToDateStr(double D);
    static QString DateTimeToIso8601(platform::TDateTime Value);
    static platform::TDateTime DateTimeFromIso8601(const QString& Value);

    // Base64 in MIME lines, and bytes straight to files (utils::base64). A returned buffer is
    // the caller's.
    static QString StreamToBase64(QIODevice& lIn);
    static QString FileToBase64(const QString& lIn);
    static std::unique_ptr<QBuffer> Base64Stream(const QString& lIn);
    static std::unique_ptr<QBuffer> Base64Stream(const QByteArray& lIn);
    static QString Base64Str(const QString& lIn);
    static QString Base64StrEnc(const QString& lIn);
    static bool Base64StreamToFile(const QString& lIn, const QString& lFileName);
    static bool Base64StreamBytesToFile(const QByteArray& lIn, const QString& lFileName);
    static bool StreamBytesToFile(const QByteArray& lIn, const QString& lFileName);
    static bool StringBytesToFile(const QString& lIn, const QString& lFileName);

    // Addresses and paths as text (utils::urls).
    static QString URLExtractFilePath(const QString& S);
    static QString URLExtractFileName(const QString& S);
    static QString URLExtractFileExt(const QString& S);
    static QString URLExtractFileNameNoExt(const QString& S);
    static QString URLChangeFileExt(const QString& S, const QString& lExt);
    static QString URLDecode(const QString& S);
    static QString URLEncode(const QString& S);
    static QString URLAddParams(const QString& URL, const QString& S);

    // Colours: channels, texts, steps (utils::colours).
    static void ColorToRGB(TColor Color, std::uint8_t& R, std::uint8_t& G, std::uint8_t& B);
    static void ColorToRGB(TAlphaColor Color, std::uint8_t& A, std::uint8_t& R, std::uint8_t& G,
                           std::uint8_t& B);
    static TColor RGBToColor(std::uint8_t R, std::uint8_t G, std::uint8_t B);
    static TAlphaColor RGBToColor(std::uint8_t A, std::uint8_t R, std::uint8_t G, std::uint8_t B);
    static TAlphaColor StrToColor(const QString& S);
    static TColor StrToColorOld(const QString& S);
    static TColor ChangeColor(TColor Kolor, int Skok);
    static TAlphaColor ChangeAlphaColor(TAlphaColor Kolor, int Skok);
    static TAlphaColor ChangeAlpha(TAlphaColor Kolor, std::uint8_t lAlpha);
    static QString ColorToRGBColor(TAlphaColor C);

    // Shell helpers: each passes straight on to TDYXWinUtils (utils::shell).
    static void Execute(const QString& S);
    static void OpenURL(const QString& S);
    static void Open(const QString& S);
    static bool SelectDirectory(QObject* Form, const QString& ATitle, QString& ADir);
};
