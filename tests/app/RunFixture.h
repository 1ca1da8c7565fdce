#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <memory>

#include "FakeView.h"
#include "app/Converter.h"

// A converter over a FakeView whose temporary folder is a fresh folder of the test's own, so
// that what a run leaves behind can be seen.
class RunFixture : public ::testing::Test {
  protected:
    // Every document of these tests is begun at 2017-05-04 13:07:09.
    static inline const platform::TDateTime kClock =
        *platform::encodeDate(2017, 5, 4) + *platform::encodeTime(13, 7, 9, 0);

    void SetUp() override {
        ASSERT_TRUE(temp_.isValid() && source_.isValid() && out_.isValid());
        hadTmp_ = qEnvironmentVariableIsSet("TMPDIR");
        oldTmp_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temp_.path()));
        converter_ = std::make_unique<app::Converter>(view_, [] { return kClock; });
        root_ = source_.path() + QDir::separator();
    }

    void TearDown() override {
        converter_.reset();
        if (hadTmp_) {
            qputenv("TMPDIR", oldTmp_);
        } else {
            qunsetenv("TMPDIR");
        }
    }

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
    QString root_;
    FakeView view_;
    std::unique_ptr<app::Converter> converter_;

  private:
    bool hadTmp_ = false;
    QByteArray oldTmp_;
};
