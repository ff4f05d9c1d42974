#pragma once

// How the chart looks at the record. The chart controller owns the one the window shows; the core
// reads it (repaint pacing, the scroll-bar set-up after a recording) and sets it back when a new
// record starts or is read in. The CLI and the tests make their own.
struct ViewState {
  int selectedChannel = 0;     // the highlighted channel
  int cursorIndex = -1;        // sample under the cursor, -1 none
  int secondCursorIndex = -1;  // set by a shift-click; with the cursor it bounds an interval to review
  bool scrolledBack = false;   // a measurement runs and the chart was scrolled away from the newest data
  bool overviewMode = false;   // the whole record is shown at once
  int overviewLength = 0;      // length() when the overview was last entered
  int chartPoints = 0;         // samples across the detail chart: the zoom's, else plotPoints
  int plotPoints = 0;          // samples across the plot at two pixels each, set when its width changes
  int zoomPoints = 0;          // samples across chosen by zooming; 0 none, two pixels a sample

  // The newest data is on screen: neither scrolled back nor the overview.
  bool following() const { return !scrolledBack && !overviewMode; }
  void clearCursors() { cursorIndex = secondCursorIndex = -1; }
  // A new record: the first channel highlighted, no cursor, no zoom, the detail chart at the newest data.
  void startRecord() {
    selectedChannel = 0;
    clearCursors();
    clearZoom();
    showNewest();
  }
  void showNewest() { scrolledBack = overviewMode = false; }

  // Samples across a plot that holds `points` samples at two pixels each.
  int samplesAcross(int points) const { return zoomPoints > 0 ? zoomPoints : points; }
  // Samples across the plot at two pixels each, also for a view whose owner set only chartPoints.
  int twoPixelPoints() const { return zoomPoints > 0 ? plotPoints : chartPoints; }
  void setPlotPoints(int points) {
    plotPoints = points;
    chartPoints = samplesAcross(points);
  }
  // Another record: its samples are drawn two pixels each again.
  void clearZoom() {
    if (zoomPoints != 0) zoomTo(0);
  }
  // Zooms to `points` samples across; the plot's own two pixels a sample is no zoom.
  void zoomTo(int points) {
    zoomPoints = points == plotPoints ? 0 : points;
    chartPoints = samplesAcross(plotPoints);
  }
};
