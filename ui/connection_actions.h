#pragma once

#include "ui/connection_choices.h"

// What the Connection Settings dialog asks of the main window.
class ConnectionActions {
 public:
  virtual ~ConnectionActions() = default;
  // mode 0: real-time measurement, 1: upload of stored data, 2: resolve the sensors for "Set";
  // the request is what the operator chose, and its Status comes back with the outcome.
  virtual bool start(int mode, ConnectionChoices &request) = 0;
  virtual void sendSettings(int ch) = 0;
  virtual void disconnectChannel(int ch) = 0;
};
