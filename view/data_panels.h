#pragma once

#include "data/activity.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "view/chart_widgets.h"

// The read-outs beside the chart, the message bars over it and the battery panels, filled from the
// store and the chart's view whenever the chart is asked to draw again.
class DataPanels {
 public:
  DataPanels(const ChartWidgets &widgets, const Recording &store, const MeasurementActivity &activity,
             const ViewState &view);

  // Colours, haemoglobin title and visibility for the current selection and highlighted channel.
  void styleReadouts();
  void updateReadouts();
  void updateMessageBars();
  void updateBatteryReadouts();
  // What the chart about to be drawn goes with: nothing during an upload, the message bars and the
  // battery panels only once there are samples.
  void followChart();

 private:
  const ChartWidgets &w;
  const Recording &store;
  const MeasurementActivity &activity;
  const ViewState &view;
};
