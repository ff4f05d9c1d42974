#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "files/csv/csv_writer.h"
#include "support/comma_locales.h"
#include "tests/cli/cli_files_fixture.h"
#include "tests/support/synthetic_record.h"

namespace {

// The program under `locale` (C, or one of the comma locales built for the test), as a user's
// environment would give it.
QProcessEnvironment environmentFor(const QString &locale) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  for (const char *name : {"LC_ALL", "LANG", "LC_NUMERIC"}) environment.insert(QLatin1String(name), locale);
  environment.insert(QStringLiteral("LOCPATH"), commaLocalesPath());
  return environment;
}

// Every line a strict JSON document.
QList<QJsonDocument> parsedLines(const QByteArray &output) {
  QList<QJsonDocument> documents;
  for (const QByteArray &line : output.split('\n')) {
    if (line.isEmpty()) continue;
    QJsonParseError error{};
    documents << QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << ": " << line.left(200).toStdString();
  }
  return documents;
}

}  // namespace

using CliLocale = CliFilesTest;

// QCoreApplication sets the C library's locale from the environment; numbers formatted through it
// came out as "70,84497" under German or French settings, which is not JSON.
TEST_F(CliLocale, JsonIsTheSameUnderADecimalComma) {
  ASSERT_FALSE(commaLocalesPath().isEmpty()) << "localedef failed (the package locales has the sources)";
  Recording store;
  AcquisitionSettings settings;
  settings.rateIndex = 1;
  synthetic::fillChannel(store, settings, 0, 6000, synthetic::Occlusion{});
  synthetic::fillChannel(store, settings, 1, 6000, [](double t) { return 66.07266 - t / 7.0; });
  store.addEvent(OperatorEvents, 600);
  const QString path = folder.filePath(QStringLiteral("occlusion.csv"));
  ASSERT_TRUE(csv::writeMeasurementCsvFile(path, store, settings).ok());

  for (const char *locale : CommaLocales) {
    // The locale is really there: the C library writes its decimal comma.
    QProcess decimalPoint;
    decimalPoint.setProcessEnvironment(environmentFor(QLatin1String(locale)));
    decimalPoint.start(QStringLiteral("locale"), {QStringLiteral("decimal_point")});
    ASSERT_TRUE(decimalPoint.waitForFinished());
    ASSERT_EQ(decimalPoint.readAllStandardOutput().trimmed(), ",") << locale;
  }

  const QStringList commands[] = {
      {"stats", path},
      {"events", path},
      {"stats", path, "--channel", "2", "--from", "12.5", "--to", "433.3"},
      {"kinetics", path, "--occlusion", "60,240"},
      {"breakpoint", path, "--channel", "2", "--from", "100.5", "--to", "500.25"},
      {"quality", path},
      {"info", path, "--records"},
      {"scan", "--simulate", "--seconds", "0.5"},
  };
  for (const QStringList &command : commands) {
    const std::string shown = command.join(u' ').toStdString();
    ASSERT_EQ(run(command, environmentFor(QStringLiteral("C"))), 0) << shown << ": " << errors.toStdString();
    const QByteArray inC = output;
    const QList<QJsonDocument> documents = parsedLines(inC);
    ASSERT_FALSE(documents.isEmpty()) << shown;
    for (const char *locale : CommaLocales) {
      ASSERT_EQ(run(command, environmentFor(QLatin1String(locale))), 0) << shown << " " << locale;
      // The scan's sensors change from one second to the next; the record does not.
      if (command[0] == QStringLiteral("scan"))
        EXPECT_EQ(parsedLines(output).size(), documents.size()) << locale;
      else
        EXPECT_EQ(output, inC) << shown << " " << locale;
    }
  }
}
