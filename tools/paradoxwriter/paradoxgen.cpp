// paradoxgen OUT.db ROWS [CODEPAGE]: writes a mixed-kind Paradox table (and its .mb) for
// benchmarks and end-to-end runs.
#include <QString>
#include <cstdio>
#include <exception>

#include "paradoxwriter/MixedTable.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: paradoxgen OUT.db ROWS [852|1250]\n");
        return 2;
    }
    bool ok = false;
    const int rows = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    const int codePage = argc > 3 ? QString::fromLocal8Bit(argv[3]).toInt() : 852;
    if (!ok || rows < 0 || (codePage != 852 && codePage != 1250)) {
        std::fprintf(stderr, "paradoxgen: bad row count or code page\n");
        return 2;
    }
    try {
        paradoxwriter::writeMixedTable(QString::fromLocal8Bit(argv[1]), rows, codePage);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "paradoxgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
