#pragma once

#include <QString>

// What the upload panel over the chart shows.
struct UploadPanelState {
  bool Visible = false;
  QString UploadLabel1;  // state line
  QString UploadLabel2;  // counts and percentage
  QString UploadLabel3;  // the file created + " Created."; empty until a save succeeded
  int BarValue = 0;      // 0..100
  bool BarVisible = false;
  int ButtonTag = 0;  // 1 = upload running ("Cancel"), 0 = finished ("OK")
  QString ButtonCaption;
  bool ButtonEnabled = true;

  bool operator==(const UploadPanelState &) const = default;
};
