#pragma once

#include <QString>
#include <functional>

#include "control/measurement_session.h"
#include "control/program.h"
#include "data/clock.h"
#include "support/recording_window.h"
#include "support/scripted_operator.h"

// The program without a Bluetooth platform, over a scripted operator and the test's kind of clock,
// with a window that records what the session's screen sends. Saves are counted and answered with
// saveResult (a good one marks the record saved); autoOff says which sensors take the automatic
// power-off field.
template <class TestClock = ManualClock>
struct SessionRig {
  ConnectionChoices choices;
  ScriptedOperator op;
  TestClock clock;
  int saves = 0;
  SaveOutcome saveResult = SaveOutcome::savedAs(QStringLiteral("Data/rec.csv"));
  std::function<bool(const QString &id)> autoOff = [](const QString &) { return true; };
  Program program{nullptr, clock, op,
                  [this] {
                    ++saves;
                    if (saveResult.saved) program.store().saved = true;
                    return saveResult;
                  },
                  [this](const QString &id) { return autoOff(id); }};
  Recording &store = program.store();
  MeasurementActivity &activity = program.activity();
  AcquisitionSettings &settings = program.settings();
  ViewState &view = program.view();
  MeasurementSession &session = program.session();
  RecordingWindow window{session.screen};
};
