#include <QAction>
#include <QTabWidget>

#include "app/app_context.h"
#include "app/tform1.h"
#include "files/csv_save.h"
#include "files/save_target.h"
#include "ui/operator.h"
#include "view/analysis_panel.h"
#include "view/chart_controller.h"
#include "view/record_report.h"

void TForm1::buildAnalysisTab() {
  Analysis = new AnalysisPanel(Context.Store, Context.Acq, Chart->view());
  PageControl1->addTab(Analysis, tr("Analysis"));
  Analysis->showFittedCurve = [this](const std::optional<FittedCurve> &curve) {
    Chart->painter().setFittedCurve(curve);
    Chart->requestRepaint();
  };
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
    if (PageControl1->widget(index) == Analysis) Analysis->refresh();
  });
  connect(R1, &QAction::triggered, this, &TForm1::R1Click);
  setAnalysisAvailable(false);
}

void TForm1::setAnalysisAvailable(bool noMeasurement) {
  const bool available = noMeasurement && Context.Store.length() > 0;
  const int tab = PageControl1->indexOf(Analysis);
  if (!available && PageControl1->currentIndex() == tab) PageControl1->setCurrentIndex(0);
  PageControl1->setTabVisible(tab, available);
  R1->setEnabled(available);
  // A new record or a measurement makes the results stale; the tab computes them again when shown.
  Chart->painter().setFittedCurve(std::nullopt);
  if (available && PageControl1->currentIndex() == tab) Analysis->refresh();
}

void TForm1::R1Click() {
  const QString path = chooseFileToWrite(*Context.Op, [this] {
    return Context.Op->chooseExportFile(Context.Files.DataDir, proposedRecordName(Context.Store) + ".pdf",
                                        QStringLiteral("pdf"));
  });
  if (path.isEmpty()) return;
  Context.Op->setBusyCursor(true);
  const Outcome result = writeRecordReport(path, Context.Store, Context.Acq, Chart->view().SelectedCh,
                                           Context.Store.Saved ? Context.Store.RecordFile : QString());
  Context.Op->setBusyCursor(false);
  if (result.ok()) return;
  Context.Op->beep();
  Context.Op->showError(result.message);
}
