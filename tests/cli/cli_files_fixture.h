#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

// The JSON object a command printed.
inline QJsonObject parsedJson(const QByteArray &output) {
  QJsonParseError error{};
  const QJsonDocument document = QJsonDocument::fromJson(output, &error);
  EXPECT_EQ(error.error, QJsonParseError::NoError) << output.left(200).toStdString();
  return document.object();
}

// Runs the built kelvra-cli on files in a temporary folder.
class CliFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    program = qEnvironmentVariable("KELVRA_BINARY_DIR") + QStringLiteral("/kelvra-cli");
    if (!QFile::exists(program)) GTEST_SKIP() << "kelvra-cli is not built";
  }

  QString file(const QString &name, const QByteArray &text) const {
    const QString path = folder.filePath(name);
    QFile out(path);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(text);
    return path;
  }
  QByteArray contents(const QString &path) const {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  }

  // Exit status; the standard output lands in `output`, the standard error in `errors`. The
  // program runs in `environment` when one is given.
  int run(const QStringList &args, const QProcessEnvironment &environment = {}) {
    QProcess process;
    if (!environment.isEmpty()) process.setProcessEnvironment(environment);
    process.start(program, args);
    EXPECT_TRUE(process.waitForFinished(60000));
    output = process.readAllStandardOutput();
    errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  }

  QString program;
  QTemporaryDir folder;
  QByteArray output;
  QByteArray errors;
};
