#pragma once

#include "ui/connection_choices.h"

// What a start from the Connection Settings dialog asks for.
enum class StartMode {
  Measurement,  // a real-time measurement, or a sensor check when the choices ask for one
  Upload,       // an upload of the sensor's stored records
  ResolveOnly,  // the chosen sensors resolved, for the storage settings of "Set"
};

// What the Connection Settings dialog asks of the main window.
class ConnectionActions {
 public:
  virtual ~ConnectionActions() = default;
  // The request is what the operator chose, and its status comes back with the outcome.
  virtual bool start(StartMode mode, ConnectionChoices &request) = 0;
  virtual void sendSettings(int ch) = 0;
  virtual void disconnectChannel(int ch) = 0;
};
