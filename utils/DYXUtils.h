#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>

#include "platform/Registry.h"
#include "platform/StringList.h"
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

    // Shell helpers: each passes straight on to TDYXWinUtils (utils::shell).
    static void Execute(const QString& S);
    static void OpenURL(const QString& S);
    static void Open(const QString& S);
    static bool SelectDirectory(QObject* Form, const QString& ATitle, QString& ADir);
};
