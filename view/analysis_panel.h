#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "view/analysis_tables.h"
#include "view/fitted_curve.h"

class QComboBox;
class QPushButton;
class QTableWidget;

// The Analysis tab: interval statistics per channel (between events, or between the cursor and
// the second cursor) and the kinetics of an occlusion whose start and release the operator picks
// among the events and the chart's cursors. Reads the record and the view; draws nothing itself: the fitted
// curve goes to the chart through `showFittedCurve`.
class AnalysisPanel : public QWidget {
  Q_OBJECT
 public:
  AnalysisPanel(const Recording &store, const AcquisitionSettings &settings, const ViewState &view,
                QWidget *parent = nullptr);

  // Reads the events and cursors again and recomputes both tables; the first call makes the controls.
  void refresh();

  std::function<void(const std::optional<FittedCurve> &)> showFittedCurve = [](const auto &) {};

 private:
  void build();
  void updateStats();
  void updateKinetics();
  void fillMarks(QComboBox *box);
  std::vector<RowInterval> chosenIntervals() const;

  // Null until the first refresh; each carries its member's name as object name.
  QComboBox *intervalBox = nullptr, *signalBox = nullptr;
  QTableWidget *statsView = nullptr;
  QPushButton *copyStatsButton = nullptr;
  QComboBox *channelBox = nullptr, *inflatedBox = nullptr, *releasedBox = nullptr;
  QTableWidget *kineticsView = nullptr;
  QPushButton *copyKineticsButton = nullptr;

  const Recording &store;
  const AcquisitionSettings &settings;
  const ViewState &view;
  TextTable stats, kinetics;
};
