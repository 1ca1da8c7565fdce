// Damaged and foreign files: refused with a reason, or (for blob damage) opened with only the
// affected values unreadable. Never a crash, a hang or a read out of bounds.
#include <QDir>
#include <functional>

#include "SharedData.h"
#include "WriterTestSupport.h"

namespace {

using support::PrintTo;

using paradox::Table;

// Layout of the table written in SetUp. The header takes the first 2048 bytes and data blocks
// follow.
constexpr int kHeaderSize = 2048;
constexpr int kBlockSize = 1024;
constexpr int kRecordSize = 4 + 40 + 20;  // I, A40, M20
// Each block has 6 bytes before its records: (1024 - 6) / 64 = 15 records per block. So 40 rows
// fill blocks of 15, 15 and 10.
constexpr int kRecordsPerBlock = (kBlockSize - 6) / kRecordSize;

// Little-endian store at a byte offset, which must already lie inside the array.
void putU16(QByteArray& d, int at, int v) {
    d[at] = static_cast<char>(v & 0xFF);
    d[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void putU32(QByteArray& d, int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        d[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
}
// Blocks are numbered from 1 and follow the header directly. For example, block 3 starts at 2048 +
// 2 * 1024 = 4096.
int blockAt(int n) {
    return kHeaderSize + (n - 1) * kBlockSize;
}
int recordAt(int row) {  // 0-based row, first block
    // For example, row 2 starts at 2048 + 6 + 2 * 64 = 2182.
    return blockAt(1) + 6 + row * kRecordSize;
}

// 40 rows over three 1 KiB blocks; row 0's memo sits in a slot, row 1's in a block of its own,
// row 2's in the record.
class DamagedTables : public WrittenTables {
  protected:
    void SetUp() override {
        WrittenTables::SetUp();
        TableLayout layout;
        layout.blockSizeCode = 1;
        layout.fields = {{"Id", 'I'}, {"Name", 'A', 40}, {"Memo", 'M', 20}};
        std::vector<std::vector<Value>> rows;
        for (int i = 0; i < 40; ++i) {
            const QString memo = i == 0   ? QString(100, u's')
                                 : i == 1 ? QString(5000, u'b')
                                          : QStringLiteral("inline %1").arg(i);
            rows.push_back({qint64(i), QStringLiteral("name %1").arg(i), memo});
        }
        db_ = write(QStringLiteral("Tab.DB"), layout, rows);
        mb_ = path(QStringLiteral("Tab.mb"));
        good_ = support::readFile(db_);
        goodMb_ = support::readFile(mb_);
    }

    // Reads everything the table gives; returns the rows delivered.
    static int readEverything(Table& t) {
        // Each field error is swallowed, so one unreadable value cannot stop the count; only eof
        // ends the loop. The values are read and discarded, so what is exercised is that reading
        // completes.
        int rows = 0;
        for (; !t.eof(); t.next()) {
            ++rows;
            for (int f = 0; f < t.fieldCount(); ++f) {
                try {
                    (void)t.isNull(f);
                    (void)t.asString(f);
                } catch (const paradox::Error&) {
                }
            }
        }
        return rows;
    }

    QString db_;
    QString mb_;
    QByteArray good_;
    QByteArray goodMb_;
};

struct Damage {
    const char* label;
    std::function<void(QByteArray&)> apply;
    const char* reason;  // a part of the error message
};

// Each entry spoils a copy of the good table in one way. The test requires only that the error
// message contain the reason fragment.
const Damage kDamages[] = {
    {"empty file", [](QByteArray& d) { d.clear(); }, "not a Paradox table"},
    {"truncated header", [](QByteArray& d) { d.truncate(40); }, "not a Paradox table"},
    {"header longer than the file", [](QByteArray& d) { d.truncate(1500); }, "truncated"},
    {"field count beyond the header", [](QByteArray& d) { putU16(d, 0x21, 1000); },
     "do not fit in a header"},
    {"field count zero", [](QByteArray& d) { putU16(d, 0x21, 0); }, "impossible field count"},
    {"huge record size", [](QByteArray& d) { putU16(d, 0x00, 0xFFFF); }, "impossible record size"},
    {"record size not the sum of the fields",
     [](QByteArray& d) { putU16(d, 0x00, kRecordSize - 1); }, "add up to"},
    {"header size below the fixed part", [](QByteArray& d) { putU16(d, 0x02, 0x40); },
     "impossible header size"},
    {"block size code zero", [](QByteArray& d) { d[0x05] = 0; }, "block size code"},
    {"block size code huge", [](QByteArray& d) { d[0x05] = static_cast<char>(200); },
     "block size code"},
    {"index file", [](QByteArray& d) { d[0x04] = 1; }, "file type 1"},
    {"unknown version", [](QByteArray& d) { d[0x39] = 2; }, "version id 2"},
    {"unknown field type", [](QByteArray& d) { d[0x78] = 0x0B; }, "unknown type code 0b"},
    {"alpha of width zero",
     [](QByteArray& d) {
         // Zeroing the Name width also shrinks the record size by 40, so the record-size check
         // still agrees and the width check is the one reached.
         d[0x78 + 3] = 0;
         putU16(d, 0x00, kRecordSize - 40);
     },
     "width 0"},
    {"blob field narrower than its control data", [](QByteArray& d) { d[0x78 + 5] = 9; },
     "below 10"},
    {"key fields beyond the fields", [](QByteArray& d) { putU16(d, 0x23, 4); }, "key fields"},
    {"password-protected", [](QByteArray& d) { putU32(d, 0x5C, 0x0A25E09A); }, "password"},
    {"field name runs past the header",
     [](QByteArray& d) {
         // Fills every byte from the field names to the end of the header with 'x', so no name can
         // end inside the header.
         const int names = 0x78 + 2 * 3 + 4 + 4 * 3 + 261;
         for (int i = names; i < kHeaderSize; ++i) {
             d[i] = 'x';
         }
     },
     "runs past the header"},
    {"looping block chain", [](QByteArray& d) { putU16(d, blockAt(2), 1); },
     "loops back to block 1"},
    {"chain to itself", [](QByteArray& d) { putU16(d, blockAt(1), 1); }, "loops back to block 1"},
    {"chain leaving the file", [](QByteArray& d) { putU16(d, blockAt(1), 500); },
     "leaves the file: block 500"},
    {"first block beyond the file", [](QByteArray& d) { putU16(d, 0x0E, 9); }, "leaves the file"},
    {"records cut off by the file end",
     [](QByteArray& d) { d.truncate(blockAt(3) + 6 + kRecordSize); }, "truncated table: block 3"},
    {"Windows thumbnail cache",
     [](QByteArray& d) {
         // The whole file is replaced by the opening bytes of another format plus zero padding,
         // 4096 bytes in all. It must be refused as not a table, not misread.
         d = QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(4088, '\0');
         putU16(d, 0x1A, 0x3E);
     },
     "not a Paradox table"},
    {"SQLite database",
     [](QByteArray& d) { d = QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x01'); },
     "not a Paradox table"},
};

class Refused : public DamagedTables, public ::testing::WithParamInterface<Damage> {};

TEST_P(Refused, WithTheReason) {
    QByteArray data = good_;
    GetParam().apply(data);
    support::writeFile(db_, data);
    // Opening must throw. If it succeeds instead, the failure reports how many records the chain
    // held.
    try {
        auto t = open(db_);
        ADD_FAILURE() << "opened, " << t->chainRecordCount() << " records";
    } catch (const paradox::Error& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String(GetParam().reason))) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, Refused, ::testing::ValuesIn(kDamages), support::rowName);

TEST_F(DamagedTables, GoodTableReadsCompletely) {
    auto t = open(db_);
    EXPECT_TRUE(t->hasBlobFile());
    EXPECT_EQ(t->recordCount(), 40);
    EXPECT_EQ(t->asString(2), QString(100, u's'));
    t->next();
    EXPECT_EQ(t->asString(2), QString(5000, u'b'));
    // After one next() the cursor is on row 1, so rows 1 to 39 remain, 39 in all.
    EXPECT_EQ(readEverything(*t), 39);
}

TEST_F(DamagedTables, CompanionFoundWhateverItsLetterCase) {
    // After the blob file is renamed to a different letter case, it is still found and read.
    ASSERT_TRUE(QFile::rename(mb_, path(QStringLiteral("TAB.mB"))));
    auto t = open(db_);
    EXPECT_TRUE(t->hasBlobFile());
    EXPECT_EQ(t->asString(2), QString(100, u's'));
}

TEST_F(DamagedTables, FreeBlockOutsideTheChainIsNotRead) {
    // Unlink block 2: the chain runs 1 -> 3, and block 2's records are stale.
    QByteArray data = good_;
    // Block 1's first word now names block 3 as its next block, which cuts block 2 out of the
    // chain.
    putU16(data, blockAt(1), 3);
    putU16(data, blockAt(3) + 2, 1);
    support::writeFile(db_, data);
    auto t = open(db_);
    // The chain gives 40 - 15 = 25 records while the header still counts 40. After skipping block
    // 1's 15 rows, the cursor is on row 30 (2 * 15), the first row of block 3.
    EXPECT_EQ(t->chainRecordCount(), 40 - kRecordsPerBlock);
    EXPECT_EQ(t->recordCount(), 40);
    for (int i = 0; i < kRecordsPerBlock; ++i) {
        t->next();
    }
    EXPECT_EQ(t->asString(0), QString::number(2 * kRecordsPerBlock));
}

TEST_F(DamagedTables, LastRecordOffsetPastTheBlockIsClamped) {
    QByteArray data = good_;
    // The word at offset 4 of block 1 is pushed far past the block's end. The count stays at 40,
    // so the reader bounds it by the block.
    putU16(data, blockAt(1) + 4, 0x7FF0);
    support::writeFile(db_, data);
    auto t = open(db_);
    EXPECT_EQ(t->chainRecordCount(), 40);
}

struct BlobDamage {
    const char* label;
    std::function<void(QByteArray& db, QByteArray& mb)> apply;
    int row;  // the row whose memo becomes unreadable
};

// The memo field spans bytes 44 to 63 of a record, so its pointer starts 10 bytes into the field.
constexpr int kMemoControl = 4 + 40 + 10;  // offset of the memo's pointer in a record

// In the blob file, offset 0x1000 pairs with row 0, whose memo is in a slot, and 0x2000 pairs with
// row 1, whose memo has a block of its own. Row 2's damage goes into the record, where its memo is
// stored.
const BlobDamage kBlobDamages[] = {
    {"single-blob block of the wrong type", [](QByteArray&, QByteArray& mb) { mb[0x2000] = 4; }, 1},
    {"single-blob length disagrees",
     [](QByteArray&, QByteArray& mb) { putU32(mb, 0x2000 + 3, 4999); }, 1},
    {"single blob runs past the file",
     [](QByteArray&, QByteArray& mb) { mb.truncate(0x2000 + 100); }, 1},
    {"slot block of the wrong type", [](QByteArray&, QByteArray& mb) { mb[0x1000] = 2; }, 0},
    {"unused slot", [](QByteArray&, QByteArray& mb) { mb[0x1000 + 12 + 5 * 63] = 0; }, 0},
    {"slot length disagrees", [](QByteArray&, QByteArray& mb) { mb[0x1000 + 12 + 5 * 63 + 1] = 9; },
     0},
    {"slot data beyond its block",
     [](QByteArray&, QByteArray& mb) { mb[0x1000 + 12 + 5 * 63] = static_cast<char>(0xFF); }, 0},
    {"slot beyond the 64 slots",
     [](QByteArray& db, QByteArray&) { db[recordAt(0) + kMemoControl] = 0x50; }, 0},
    {"pointer beyond the blob file",
     [](QByteArray& db, QByteArray&) { putU32(db, recordAt(1) + kMemoControl, 0x7FFF00FF); }, 1},
    {"length beyond the leader without a pointer",
     [](QByteArray& db, QByteArray&) { putU32(db, recordAt(2) + kMemoControl + 4, 11); }, 2},
    {"blob file cut to its header", [](QByteArray&, QByteArray& mb) { mb.truncate(4096); }, 0},
};

class BlobDamaged : public DamagedTables, public ::testing::WithParamInterface<BlobDamage> {};

TEST_P(BlobDamaged, OnlyThatValueIsUnreadable) {
    QByteArray db = good_;
    QByteArray mb = goodMb_;
    GetParam().apply(db, mb);
    support::writeFile(db_, db);
    support::writeFile(mb_, mb);
    auto t = open(db_);
    // Positions with row + 1, which lands on the damaged row because asString(1) there gives that
    // row's name. The memo is not null but throws, the other fields still read, and rows after it
    // still read. For example, for row 1, 38 rows remain after moving past it.
    ASSERT_TRUE(seekRow(*t, GetParam().row + 1));
    EXPECT_FALSE(t->isNull(2));
    EXPECT_THROW(t->asString(2), paradox::Error);
    EXPECT_EQ(t->asString(1), QStringLiteral("name %1").arg(GetParam().row));
    t->next();
    EXPECT_EQ(readEverything(*t), 39 - GetParam().row);
}

INSTANTIATE_TEST_SUITE_P(Files, BlobDamaged, ::testing::ValuesIn(kBlobDamages), support::rowName);

TEST_F(DamagedTables, MissingBlobFileCostsOnlyValuesStoredThere) {
    // Rows 0 and 1 keep their memos in the blob file, so those values throw. Row 2's memo sits in
    // the record and still reads.
    ASSERT_TRUE(QFile::remove(mb_));
    auto t = open(db_);
    EXPECT_FALSE(t->hasBlobFile());
    EXPECT_THROW(t->asString(2), paradox::Error);
    EXPECT_EQ(t->asString(1), QStringLiteral("name 0"));
    t->next();
    EXPECT_THROW(t->asString(2), paradox::Error);
    t->next();
    EXPECT_EQ(t->asString(2), QStringLiteral("inline 2"));
}

TEST_F(DamagedTables, MissingFileAndFolderAreRefused) {
    EXPECT_THROW(open(path(QStringLiteral("nothing.db"))), paradox::Error);
    // A folder named like a table is refused too.
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.db")));
    EXPECT_THROW(open(path(QStringLiteral("folder.db"))), paradox::Error);
}

TEST_F(DamagedTables, CursorMisuseIsAnError) {
    auto t = open(db_);
    // Index 3 and index -1 are outside the three fields. asFloat on the integer field and
    // asBoolean on the alpha field are type mismatches. next() and isNull() past eof also throw.
    EXPECT_THROW(t->asString(3), paradox::Error);
    EXPECT_THROW(t->asString(-1), paradox::Error);
    EXPECT_THROW(t->asFloat(0), paradox::Error);
    EXPECT_THROW(t->asBoolean(1), paradox::Error);
    while (!t->eof()) {
        t->next();
    }
    EXPECT_THROW(t->next(), paradox::Error);
    EXPECT_THROW(t->isNull(0), paradox::Error);
}

// Every prefix of a good table either opens and reads (what it delivers is all there) or is
// refused; the same for every prefix of its blob file. Each prefix gets files of its own, with
// the untouched companion linked beside it.
TEST_F(DamagedTables, TruncationSweepReadsOrRefuses) {
    int opened = 0;
    int refused = 0;
    // Steps by 1 up to 4096 and by 13 after that, covering the header and first blocks byte by
    // byte while keeping the sweep short.
    for (qsizetype len = 0; len <= good_.size(); len += (len < 4096 ? 1 : 13)) {
        const QString db = path(QStringLiteral("cut%1.db").arg(len));
        support::writeFile(db, good_.left(len));
        // Links the untouched blob file under the name that goes with this prefix, so each prefix
        // has its companion.
        QFile::link(mb_, path(QStringLiteral("cut%1.mb").arg(len)));
        try {
            auto t = open(db);
            EXPECT_LE(readEverything(*t), 40);
            ++opened;
        } catch (const paradox::Error&) {
            ++refused;
        }
    }
    // Both outcomes must occur, so the sweep crosses the border between refused and readable
    // prefixes.
    EXPECT_GT(opened, 0);
    EXPECT_GT(refused, 0);
    for (qsizetype len = 0; len <= goodMb_.size(); len += 7) {
        const QString db = path(QStringLiteral("mbcut%1.db").arg(len));
        QFile::link(db_, db);
        support::writeFile(path(QStringLiteral("mbcut%1.mb").arg(len)), goodMb_.left(len));
        auto t = open(db);
        // Every blob-file prefix still gives all 40 rows, because a damaged blob costs only its
        // own values, which readEverything swallows.
        EXPECT_EQ(readEverything(*t), 40);
    }
}

TEST_F(DamagedTables, TruncationSweepOfARealSample) {
    DYX_REQUIRE_SHARED("paradox/samples/Rparadox/biolife.db");
    const QByteArray db = support::readFile(sharedPath("paradox/samples/Rparadox/biolife.db"));
    // A prefix of the blob file keeps the sweep quick: the first rows' blobs read, later ones fail.
    const QString mb = path(QStringLiteral("biolife-part.mb"));
    support::writeFile(
        mb, support::readFile(sharedPath("paradox/samples/Rparadox/biolife.mb")).left(200000));
    for (qsizetype len = 0; len <= db.size(); len += (len < 4096 ? 1 : 11)) {
        const QString dbPath = path(QStringLiteral("bio%1.db").arg(len));
        support::writeFile(dbPath, db.left(len));
        QFile::link(mb, path(QStringLiteral("bio%1.mb").arg(len)));
        try {
            auto t = open(dbPath);
            // No prefix may deliver more than 28 rows. A refusal is accepted without a check.
            EXPECT_LE(readEverything(*t), 28);
        } catch (const paradox::Error&) {
        }
    }
}

}  // namespace
