#pragma once

// How the chart looks at the store: shared by the chart, its interaction and repaint pacing.
struct ViewState {
  bool ScrollBack = false;    // a measurement runs and the chart was scrolled away from the newest data
  bool OverviewMode = false;  // the whole record is shown at once
  int OverviewLength = 0;     // DataLength when the overview was last entered
  int ChartPoints = 0;        // samples across the detail chart, rewritten by every detail paint
};
