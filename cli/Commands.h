#pragma once

#include <QStringList>
#include <cstdio>

#include "app/Converter.h"

namespace cli {

inline constexpr int kExitConverted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitStopped = 130;

int exitCodeFor(app::RunOutcome outcome);

// The whole command line without the program name; returns the exit code.
int run(const QStringList& args, std::FILE* out, std::FILE* err);

// The window's run, headless: messages to out, the error box to err.
int convert(const QString& source, const QString& target, std::FILE* out, std::FILE* err);

// The table's exported-table document, UTF-8 and unsealed, to out.
int dump(const QString& table, std::FILE* out, std::FILE* err);

QString usage();

}  // namespace cli
