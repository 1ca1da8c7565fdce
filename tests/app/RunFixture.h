#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "FakeView.h"
#include "app/Converter.h"
#include "support/ScopedEnvironment.h"

// A converter over a FakeView whose temporary folder is a fresh folder of the test's own, so
// that what a run leaves behind can be seen.
class RunFixture : public ::testing::Test {
  protected:
    // Every document of these tests is begun at 2017-05-04 13:07:09.
    static inline const platform::TDateTime kClock =
        *platform::encodeDate(2017, 5, 4) + *platform::encodeTime(13, 7, 9, 0);

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid() && source_.isValid() && out_.isValid());
        converter_ = std::make_unique<app::Converter>(view_, [] { return kClock; });
        root_ = source_.path() + QDir::separator();
    }

    void TearDown() override { converter_.reset(); }

    // What is left in the temporary folder.
    QStringList leftovers() const {
        return QDir(temp_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QString target(const QString& name = QStringLiteral("out.dyxfit")) const {
        return QDir(out_.path()).filePath(name);
    }

    QTemporaryDir temp_;
    QTemporaryDir source_;
    QTemporaryDir out_;
    // After the folders above, which are made in the usual temporary folder.
    const support::ScopedTempFolder tempFolder_{temp_.path()};
    QString root_;
    FakeView view_;
    std::unique_ptr<app::Converter> converter_;
};
