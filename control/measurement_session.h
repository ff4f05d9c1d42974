#pragma once

#include <utility>

#include "control/measurement_control.h"
#include "control/packet_receiver.h"
#include "control/record_journal.h"
#include "control/sample_acceptance.h"
#include "control/upload_progress.h"
#include "data/acquisition.h"
#include "data/clock.h"
#include "data/recording.h"
#include "data/view_state.h"
#include "protocol/device_commands.h"
#include "protocol/link_state.h"
#include "ui/measurement_screen_state.h"
#include "ui/operator.h"

// The device protocol and measurement control wired together over the process-wide values. The
// main window owns one and forwards the platform's link-up and notification events and its buttons
// to it; the command-line replay and the tests build their own.
struct MeasurementSession {
  MeasurementSession(Recording &store, MeasurementActivity &activity, AcquisitionSettings &settings,
                     ViewState &view, Operator &op, const Clock &clock, RecordSaveFunction save,
                     AutoOffSupportFunction supportsAutoOff)
      : journal(store, settings, clock, screen),
        commands(links, store, settings, clock),
        upload(store, activity, view, commands, screen, op, endingJournal(save)),
        acceptance(store, activity, settings, view, screen, upload),
        receiver(store, activity, settings, links, clock, acceptance, upload),
        control(store, activity, settings, view, links, commands, receiver, upload, screen, op, journal,
                endingJournal(std::move(save)), std::move(supportsAutoOff)) {}

  // What the measurement tab shows; the window (or a command-line run) subscribes to it.
  MeasurementScreenState screen;
  LinkState links;
  RecordJournal journal;  // writes nothing until given a folder
  DeviceCommands commands;
  UploadProgress upload;
  SampleAcceptance acceptance;
  PacketReceiver receiver;
  MeasurementControl control;

 private:
  // The automatic save comes when the record is complete (an upload has no End): a saved record
  // needs its journal no more, an unsaved one keeps it closed.
  RecordSaveFunction endingJournal(RecordSaveFunction save) {
    return [this, save = std::move(save)]() -> SaveOutcome {
      const SaveOutcome result = save ? save() : SaveOutcome{};
      if (result.saved) {
        journal.remove();
      } else {
        journal.close();
      }
      return result;
    };
  }
};
