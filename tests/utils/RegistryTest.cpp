/*
 * Checks the registry readers in TDYXUtils against a TRegistry whose store is a JSON file in a
 * temporary folder. SetUp writes one key with values of three types through writer_. Each test
 * then reads them back through a second TRegistry built on the same file, so a value only counts
 * if it reached the store. The tests pin down loosely matched key and value names, defaults for
 * missing values, exceptions on a type mismatch, separate keys and roots, and deletion.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/Registry.h"
#include "utils/DYXUtils.h"

using platform::ERegistryException;
using platform::TRegistry;

namespace {

class Registry : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(tmp_.isValid());
        // The cfg folder does not exist yet in the fresh temporary folder, so the tests expect the
        // store to manage without it.
        store_ = tmp_.filePath(QStringLiteral("cfg/registry.json"));
        writer_ = std::make_unique<TRegistry>(store_);
        // Passing true creates the key; every write below needs an open key, as
        // KeysAreSeparateAndMustBeOpen shows.
        ASSERT_TRUE(writer_->OpenKey(QStringLiteral("Software\\Publisher\\Program"), true));
        writer_->WriteInteger(QStringLiteral("Count"), -7);
        writer_->WriteBool(QStringLiteral("Enabled"), true);
        writer_->WriteInteger(QStringLiteral("Five"), 5);
        writer_->WriteInteger(QStringLiteral("Zero"), 0);
        writer_->WriteString(QStringLiteral("Name"), QStringLiteral("Zażółć"));
        writer_->WriteString(QStringLiteral("Digits"), QStringLiteral("12"));
    }

    // A fresh accessor, so the values come from the store, not from memory.
    TRegistry& reader() {
        reader_ = std::make_unique<TRegistry>(store_);
        // Lower case, forward slashes and a trailing slash still reach the key written with
        // backslashes, and the test expects the open to succeed; each call replaces the previous
        // reader.
        EXPECT_TRUE(reader_->OpenKey(QStringLiteral("software/publisher/program/"), false));
        return *reader_;
    }

    QTemporaryDir tmp_;
    QString store_;
    std::unique_ptr<TRegistry> writer_;
    std::unique_ptr<TRegistry> reader_;
};

}  // namespace

TEST_F(Registry, ReadersReturnStoredValuesOrTheDefault) {
    TRegistry& reg = reader();
    EXPECT_EQ(TDYXUtils::ReadIntFromReg(reg, QStringLiteral("Count"), 1), -7);
    // Value names are matched regardless of case.
    EXPECT_EQ(TDYXUtils::ReadIntFromReg(reg, QStringLiteral("count"), 1), -7);
    EXPECT_EQ(TDYXUtils::ReadIntFromReg(reg, QStringLiteral("Missing"), 42), 42);
    EXPECT_TRUE(TDYXUtils::ReadBoolFromReg(reg, QStringLiteral("Enabled"), false));
    // An integer reads as a bool by being non-zero: 5 gives true, 0 gives false.
    EXPECT_TRUE(TDYXUtils::ReadBoolFromReg(reg, QStringLiteral("Five"), false));
    EXPECT_FALSE(TDYXUtils::ReadBoolFromReg(reg, QStringLiteral("Zero"), true));
    EXPECT_TRUE(TDYXUtils::ReadBoolFromReg(reg, QStringLiteral("Missing"), true));
    EXPECT_EQ(TDYXUtils::ReadStringFromReg(reg, QStringLiteral("Name"), QString()),
              QStringLiteral("Zażółć"));
    EXPECT_EQ(TDYXUtils::ReadStringFromReg(reg, QStringLiteral("Missing"), QStringLiteral("d")),
              QStringLiteral("d"));
}

TEST_F(Registry, ReadingAnotherTypeRaises) {
    TRegistry& reg = reader();
    // A stored string of digits is not converted; the reader raises rather than returning the
    // default.
    EXPECT_THROW(TDYXUtils::ReadIntFromReg(reg, QStringLiteral("Digits"), 0), ERegistryException);
    EXPECT_THROW(TDYXUtils::ReadBoolFromReg(reg, QStringLiteral("Name"), false),
                 ERegistryException);
    EXPECT_THROW(TDYXUtils::ReadStringFromReg(reg, QStringLiteral("Five"), QString()),
                 ERegistryException);
}

TEST_F(Registry, KeysAreSeparateAndMustBeOpen) {
    TRegistry reg(store_);
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Other"), false));
    // The failed open leaves no key current, so nothing is found and writing raises.
    EXPECT_FALSE(reg.ValueExists(QStringLiteral("Count")));
    EXPECT_THROW(reg.WriteInteger(QStringLiteral("x"), 1), ERegistryException);

    ASSERT_TRUE(reg.OpenKey(QStringLiteral("Software\\Other"), true));
    // The value name exists under Program, but this new key is empty, so the default 3 comes back.
    EXPECT_EQ(TDYXUtils::ReadIntFromReg(reg, QStringLiteral("Count"), 3), 3);

    // The same path under another root is a different key.
    reg.setRootKey(TRegistry::RootKey::LocalMachine);
    EXPECT_FALSE(reg.OpenKey(QStringLiteral("Software\\Publisher\\Program"), false));
}

TEST_F(Registry, DeletedValueFallsBackToTheDefault) {
    EXPECT_TRUE(writer_->DeleteValue(QStringLiteral("Count")));
    // The second delete finds nothing and returns false.
    EXPECT_FALSE(writer_->DeleteValue(QStringLiteral("Count")));
    // reader() opens the store afresh, so the deletion must have reached the file.
    EXPECT_EQ(TDYXUtils::ReadIntFromReg(reader(), QStringLiteral("Count"), 9), 9);
}
