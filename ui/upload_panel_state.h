#pragma once

#include <QString>

// What the upload panel over the chart shows.
struct UploadPanelState {
  bool visible = false;
  QString stateText;  // state line
  QString progressText;  // counts and percentage
  QString createdText;  // the file created + " Created."; empty until a save succeeded
  int barValue = 0;      // 0..100
  bool barVisible = false;
  int ButtonTag = 0;  // 1 = upload running ("Cancel"), 0 = finished ("OK")
  QString buttonCaption;
  bool buttonEnabled = true;

  bool operator==(const UploadPanelState &) const = default;
};
