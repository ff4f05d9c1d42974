#pragma once

#include <QString>
#include <functional>

#include "control/measurement_session.h"
#include "data/clock.h"
#include "support/recording_window.h"
#include "support/scripted_operator.h"

// A measurement session wired as the program wires it, over its own record, a scripted operator
// and the test's kind of clock, with a window that records what the session's screen sends. Saves are counted
// and answered with saveResult (a good one marks the record saved); autoOff says which sensors take the
// automatic power-off field.
template <class TestClock = ManualClock>
struct SessionRig {
  Recording store;
  MeasurementActivity activity;
  AcquisitionSettings settings;
  ViewState view;
  ConnectionChoices choices;
  ScriptedOperator op;
  TestClock clock;
  int saves = 0;
  SaveOutcome saveResult = SaveOutcome::savedAs(QStringLiteral("Data/rec.csv"));
  std::function<bool(const QString &id)> autoOff = [](const QString &) { return true; };
  MeasurementSession session{store,
                             activity,
                             settings,
                             view,
                             op,
                             clock,
                             [this] {
                               ++saves;
                               if (saveResult.saved) store.Saved = true;
                               return saveResult;
                             },
                             [this](const QString &id) { return autoOff(id); }};
  RecordingWindow window{session.screen};
};
