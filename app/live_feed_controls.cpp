/*
 * Joins the live feed to the main window's menu, status line and settings file. Both ways in, the
 * start-up call and the settings dialog, load LiveFeedSettings from the file and end in apply,
 * which alone starts and stops the feed.
 */
#include "app/live_feed_controls.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

#include "app/app_context.h"
#include "control/program.h"
#include "dialogs/live_feed_dialog.h"
#include "files/settings/settings_file.h"
#include "ui/object_names.h"
#include "ui/operator.h"

namespace {

// How long a note of the feed stays in the status line.
constexpr int NoteMs = 10000;

}  // namespace

LiveFeedControls::LiveFeedControls(Program &program, const AppContext &context, QMenu &settingsMenu,
                                   QMainWindow &window)
    : QObject(&window), liveFeed(program), op(program.op()), context(context), window(window) {
  liveFeedAction = settingsMenu.addAction(tr("Live feed…(&L)"));
  liveFeedLabel = new QLabel(window.statusBar());
  liveFeedLabel->hide();
  window.statusBar()->addPermanentWidget(liveFeedLabel);
  nameObjects({{&settingsMenu, "settingsMenu"},
               {liveFeedAction, "liveFeedAction"},
               {liveFeedLabel, "liveFeedLabel"}});

  connect(liveFeedAction, &QAction::triggered, this, &LiveFeedControls::editSettings);
  // The status bar and its label go before this object when the window is destroyed.
  connect(&liveFeed, &LiveFeed::statusChanged, liveFeedLabel, [label = liveFeedLabel](const QString &text) {
    label->setText(text);
    label->setVisible(!text.isEmpty());
  });
  QStatusBar *statusBar = window.statusBar();
  // With the status bar as context, the connection ends with it. The note is a temporary message,
  // so the permanent address label stays visible beside it.
  connect(&liveFeed, &LiveFeed::noted, statusBar,
          [statusBar](const QString &note) { statusBar->showMessage(note, NoteMs); });
}

// A failure goes to the status line rather than a dialog, so that it does not hold up the
// program's start.
void LiveFeedControls::startFromSettings() {
  const Outcome started = apply(settings_file::loadLiveFeedSettings(context.iniFileName));
  if (!started.ok()) window.statusBar()->showMessage(started.message, NoteMs);
}

void LiveFeedControls::editSettings() {
  LiveFeedDialog dialog(&window);
  dialog.setSettings(settings_file::loadLiveFeedSettings(context.iniFileName));
  // Cancelling leaves both the file and the running feed untouched.
  if (dialog.exec() != QDialog::Accepted) return;
  const LiveFeedSettings chosen = dialog.settings();
  // The choice is applied even if saving fails; it then holds for this run, and each failure is
  // reported by itself.
  showFailure(op, settings_file::saveLiveFeedSettings(context.iniFileName, chosen));
  showFailure(op, apply(chosen));
}

Outcome LiveFeedControls::apply(const LiveFeedSettings &settings) {
  const bool same = liveFeed.isRunning() && liveFeed.port() == settings.port;
  if (settings.enabled && same) return {};
  // The feed has to let go of its old port before it is started on another.
  liveFeed.stop();
  if (!settings.enabled) return {};
  return liveFeed.start(static_cast<quint16>(settings.port), settings.allowedOrigins);
}
