#pragma once

#include <QString>

// What the upload panel over the chart shows.
// What the panel's button does when pressed: cancel the running upload, or close the panel
// once the upload has ended.
enum class UploadButton { Ok, Cancel };

struct UploadPanelState {
  bool visible = false;
  QString stateText;     // state line
  QString progressText;  // counts and percentage
  QString createdText;   // the file created + " Created."; empty until a save succeeded
  int barValue = 0;      // 0..100
  bool barVisible = false;
  UploadButton button = UploadButton::Ok;
  QString buttonCaption;
  bool buttonEnabled = true;

  bool operator==(const UploadPanelState &) const = default;
};
