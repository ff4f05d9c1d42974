#include "app/about_dialog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>

#include "view/window_style.h"

namespace {

// A tissue-oxygen trace: saturation in fuchsia over haemoglobin in red and blue.
QPixmap tracePicture(QSize size) {
  QPixmap picture(size);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto trace = [&](QColor colour, double base, double depth, double phase) {
    QPainterPath path;
    for (int x = 0; x < size.width(); ++x) {
      const double t = x / double(size.width());
      const double dip = t > 0.35 && t < 0.65 ? std::sin((t - 0.35) / 0.3 * 3.14159) : 0.0;
      const double y = base + depth * dip + 2.0 * std::sin(t * 18 + phase);
      x == 0 ? path.moveTo(x, y) : path.lineTo(x, y);
    }
    painter.setPen(QPen(colour, 2));
    painter.drawPath(path);
  };
  trace(QColor(255, 0, 255), 12, 14, 0.0);
  trace(QColor(255, 0, 0), 26, 6, 1.0);
  trace(QColor(0, 0, 255), 36, -8, 2.0);
  return picture;
}

}  // namespace

AboutDialog::AboutDialog(QWidget *parent) : QDialog(parent) {
  setWindowTitle(tr("About Kelvra_win"));
  setFont(programFont());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  titleLabel = new QLabel(tr("Kelvra Measurement Program"));
  QFont title = font();
  title.setPixelSize(16);
  title.setBold(true);
  // The title keeps to one line of the box's design width even where the fallback face is wider
  // than Tahoma; a translation longer than that widens the box.
  while (title.pixelSize() > 11 && QFontMetrics(title).horizontalAdvance(titleLabel->text()) > 257)
    title.setPixelSize(title.pixelSize() - 1);
  titleLabel->setFont(title);
  titleLabel->setAlignment(Qt::AlignCenter);

  versionLabel = new QLabel(QStringLiteral("Ver ") + QLatin1String(VersionText));
  versionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  publisherLabel = new QLabel(tr("Kelvra engineering team"));

  QFrame *frame = whitePanel();
  picture = new QLabel;
  picture->setAlignment(Qt::AlignCenter);
  picture->setPixmap(tracePicture(QSize(140, 44)));
  auto *framed = new QVBoxLayout(frame);
  framed->setContentsMargins(4, 2, 4, 2);
  framed->addWidget(picture);

  okButton = new QPushButton(QStringLiteral("OK"));
  okButton->setDefault(true);
  connect(okButton, &QPushButton::clicked, this, &QDialog::accept);

  auto *bottom = new QHBoxLayout;
  bottom->setSpacing(18);
  bottom->addWidget(frame);
  bottom->addStretch(1);
  bottom->addWidget(okButton, 0, Qt::AlignBottom);

  auto *layout = new QVBoxLayout(this);
  layout->setContentsMargins(16, 20, 10, 16);
  layout->setSpacing(8);
  layout->addWidget(titleLabel);
  layout->addSpacing(16);
  layout->addWidget(versionLabel);
  layout->addWidget(publisherLabel);
  layout->addStretch(1);
  layout->addLayout(bottom);
  // The box keeps its design size while its texts fit in it, and grows for a language or a font
  // that needs more room.
  keepDesignSize(okButton, {75, 25});
  setFixedSize(sizeHint().expandedTo(QSize(283, 196)));
}
