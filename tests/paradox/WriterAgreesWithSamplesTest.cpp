// The fixture writer earns trust here: a real sample read by the engine and written back by the
// writer gives the same record bytes as the original file.
#include "SharedData.h"
#include "WriterTestSupport.h"

namespace {

using paradox::Table;

// Path of one sample below paradox/samples in the shared data.
struct SampleCase {
    const char* sample;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.sample;
}

// Reads a field as the Value kind the writer takes for its letter: text for 'A', a double for 'N',
// '$' and '@', a bool for 'L', bytes for 'M', 'B' and 'Y', and an integer for any other letter.
// Null fields become std::monostate before any accessor is dereferenced.
Value valueOf(const Table& t, int f) {
    if (t.isNull(f)) {
        return std::monostate{};
    }
    switch (t.fieldDefs()[static_cast<std::size_t>(f)].ParadoxType) {
        case 'A':
            return t.asString(f);
        case 'N':
        case '$':
        case '@':
            return *t.asFloat(f);
        case 'L':
            return *t.asBoolean(f);
        case 'M':
        case 'B':
        case 'Y':
            return *t.asBytes(f);
        default:
            return *t.asInteger(f);
    }
}

class WriterAgreesWithSamples : public WrittenTables,
                                public ::testing::WithParamInterface<SampleCase> {};

TEST_P(WriterAgreesWithSamples, RecordBytesAreIdentical) {
    const QString rel = QStringLiteral("paradox/samples/") + QLatin1String(GetParam().sample);
    DYX_REQUIRE_SHARED(rel);
    const QByteArray original = support::readFile(sharedPath(rel));
    auto table = open(sharedPath(rel));
    TableLayout layout;
    layout.versionId = table->versionId();
    layout.codePage = table->codePage();
    layout.textCodePage = 1252;
    // Byte 5 of the original file gives the block size code copied into the layout.
    layout.blockSizeCode = static_cast<std::uint8_t>(original[5]);
    for (const auto& d : table->fieldDefs()) {
        layout.fields.push_back({d.Name, d.ParadoxType, d.Size});
    }
    std::vector<std::vector<Value>> rows;
    for (; !table->eof(); table->next()) {
        std::vector<Value> row;
        for (int f = 0; f < table->fieldCount(); ++f) {
            row.push_back(valueOf(*table, f));
        }
        rows.push_back(row);
    }
    const QByteArray written = support::readFile(write(QStringLiteral("copy.db"), layout, rows));
    // Record size is where the last field ends.
    const int recordSize = table->fieldDefs().back().Offset + table->fieldDefs().back().Width;
    // Header size, low byte first in bytes 2 and 3. The written file's first two bytes, read the
    // same way, must equal the record size.
    const int headerSize =
        static_cast<std::uint8_t>(original[2]) | (static_cast<std::uint8_t>(original[3]) << 8);
    ASSERT_EQ(static_cast<std::uint8_t>(written[0]) | (static_cast<std::uint8_t>(written[1]) << 8),
              recordSize);
    // One block in these samples: its header and every record.
    const qsizetype used = 6 + static_cast<qsizetype>(rows.size()) * recordSize;
    const QByteArray writtenHeaderSize = written.mid(2, 2);
    const int wh = static_cast<std::uint8_t>(writtenHeaderSize[0]) |
                   (static_cast<std::uint8_t>(writtenHeaderSize[1]) << 8);
    // Each file is compared from its own header size, so headers of different length still line up
    // on the data.
    EXPECT_EQ(written.mid(wh, used).toHex(), original.mid(headerSize, used).toHex());
    // Field descriptors too.
    const int n = table->fieldCount();
    // The descriptor area starts at one offset for version 5 and above and at another below; 2 * n
    // bytes from there are compared.
    const int base = table->versionId() >= 5 ? 0x78 : 0x58;
    EXPECT_EQ(written.mid(base, 2 * n).toHex(), original.mid(base, 2 * n).toHex());
}

const SampleCase kSamples[] = {
    {"paradoxdriver/fields/long.db"},    {"paradoxdriver/fields/date7.db"},
    {"paradoxdriver/fields/time.db"},    {"paradoxdriver/fields/timestamp.db"},
    {"paradoxdriver/fields/logical.db"}, {"paradoxdriver/fields/memo.db"},
    {"paradoxdriver/db/DECIMAL.DB"},     {"paradoxdriver/db/GENERAL.DB"},
    {"paradoxdriver/fields/date35.db"},  {"paradoxdriver/joins/joina.db"},
};

INSTANTIATE_TEST_SUITE_P(Samples, WriterAgreesWithSamples, ::testing::ValuesIn(kSamples));

}  // namespace
