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
  int chartPoints = 0;         // samples across the detail chart, set from the plot's width when it changes

  // The newest data is on screen: neither scrolled back nor the overview.
  bool following() const { return !scrolledBack && !overviewMode; }
  void clearCursors() { cursorIndex = secondCursorIndex = -1; }
  // A new record: the first channel highlighted, no cursor, the detail chart at the newest data.
  void startRecord() {
    selectedChannel = 0;
    clearCursors();
    showNewest();
  }
  void showNewest() { scrolledBack = overviewMode = false; }
};
