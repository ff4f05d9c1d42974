// A measurement file dropped on the main window opens as File > Open opens the file chosen, with the
// same question before unsaved data goes; another kind of file is refused with a message. Nothing is
// taken while Open is not available (a measurement or an upload runs) or a save writes.
#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QTimer>

#include "app/main_window.h"
#include "control/program.h"
#include "ui/operator.h"

namespace {

// The one local file a drag carries; empty for several, none or a remote one.
QString draggedFile(const QMimeData *data) {
  const QList<QUrl> urls = data->urls();
  return urls.size() == 1 && urls[0].isLocalFile() ? urls[0].toLocalFile() : QString();
}

}  // namespace

void MainWindow::dragEnterEvent(QDragEnterEvent *event) {
  if (openAction->isEnabled() && !program.files().saving && !draggedFile(event->mimeData()).isEmpty())
    event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event) {
  const QString path = draggedFile(event->mimeData());
  if (path.isEmpty() || !openAction->isEnabled() || program.files().saving) return;
  event->acceptProposedAction();
  // After the drop has ended: the drag's source waits for it, and the open may ask a question.
  QTimer::singleShot(0, this, [this, path] {
    if (QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0) {
      openMeasurementFile(path);
      return;
    }
    showFailure(program.op(),
                Outcome::failure(tr("%1 is not a measurement file (.csv).").arg(QFileInfo(path).fileName())));
  });
}
