#pragma once

#include "control/activity.h"
#include "data/recording.h"
#include "view/chart_painter.h"
#include "view/chart_widgets.h"

// The read-outs beside the chart, the message bars over it and the battery panels, filled from the
// store at the fixed points of every chart paint.
class DataPanels : public ChartPanels {
 public:
  DataPanels(const ChartWidgets &widgets, const Recording &store, const MeasurementActivity &activity);

  // Colours, haemoglobin title and visibility for the current selection and highlighted channel.
  void SetDataPanel();
  void UpdateDataPanel() override;
  void UpdateMessagePanel() override;
  void UpdateBattPanel() override;
  // Keeps the message bars and the upload panel centred in the chart area.
  void Panel1Resize();

 private:
  const ChartWidgets &w;
  const Recording &store;
  const MeasurementActivity &activity;
};
