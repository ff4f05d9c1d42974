#pragma once

#include <QObject>

#include "feed/live_feed.h"
#include "files/settings/settings_file.h"

struct AppContext;
class Operator;
class Program;
class QAction;
class QLabel;
class QMainWindow;
class QMenu;

// The live feed in the main window: it owns the feed, adds Live feed… to the window's Settings
// menu and the feed's address and client count to its status line, and keeps the choice in the
// settings file.
class LiveFeedControls : public QObject {
  Q_OBJECT
 public:
  LiveFeedControls(Program &program, const AppContext &context, QMenu &settingsMenu, QMainWindow &window);

  // Starts the feed when the settings file has it switched on; a port that cannot be used is told
  // in the status line.
  void startFromSettings();
  // Settings > Live feed…: the dialog, then the choice saved and the feed started or stopped.
  void editSettings();

  LiveFeed &feed() { return liveFeed; }

 private:
  // Starts or stops the feed as `enabled` says; the outcome of a start.
  Outcome apply(const LiveFeedSettings &settings);

  LiveFeed liveFeed;
  Operator &op;
  const AppContext &context;
  QMainWindow &window;
  QAction *liveFeedAction;
  QLabel *liveFeedLabel;
};
