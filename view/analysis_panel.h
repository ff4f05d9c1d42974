#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "data/acquisition.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "view/analysis_overlay.h"
#include "view/analysis_tables.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The Analysis tab: interval statistics per channel (between events, between the cursor and the
// second cursor, or one interval picked by the labels of its marks), the kinetics of an occlusion and the
// breakpoint of a ramp whose ends the operator picks among the events and the chart's cursors, and the signal
// quality of the chosen channel. Reads the record and the view; draws nothing itself: the fitted curve, the
// ramp's lines and, with Quality on, the flagged intervals go to the chart through `showOverlay`.
class AnalysisPanel : public QWidget {
  Q_OBJECT
 public:
  AnalysisPanel(const Recording &store, const AcquisitionSettings &settings, const ViewState &view,
                QWidget *parent = nullptr);

  // Reads the events and cursors again and recomputes both tables; the first call makes the controls.
  void refresh();

  // The occlusion and ramp chosen, for the report; the first events before the tab is first shown.
  AnalysisChoice choice() const;

  std::function<void(const AnalysisOverlay &)> showOverlay = [](const auto &) {};

 private:
  void build();
  void updateStats();
  void updateQuality();
  void updateKinetics();
  void updateRamp();
  void fillIntervals();
  void fillMarks(QComboBox *box, int preferred);
  std::vector<RowInterval> chosenIntervals() const;
  // The rows of the chosen channel, with what its quality flags for motion or out of range left out.
  ChannelRows measuredRows() const;

  // Null until the first refresh; each carries its member's name as object name.
  QComboBox *intervalBox = nullptr, *signalBox = nullptr;
  QTableWidget *statsView = nullptr;
  QPushButton *copyStatsButton = nullptr;
  QComboBox *channelBox = nullptr;
  QCheckBox *qualityBox = nullptr;
  QLabel *usableLabel = nullptr;
  QComboBox *inflatedBox = nullptr, *releasedBox = nullptr;
  QTableWidget *kineticsView = nullptr;
  QPushButton *copyKineticsButton = nullptr;
  QComboBox *rampFromBox = nullptr, *rampToBox = nullptr;
  QTableWidget *rampView = nullptr;

  const Recording &store;
  const AcquisitionSettings &settings;
  const ViewState &view;
  TextTable stats, kinetics;
  ChannelQuality quality;  // of the chosen channel
  AnalysisOverlay overlay;
};
