/*
 * Builds the About dialog at a fixed size from hand-placed children and draws its small trace
 * picture at run time instead of loading an image. The constructor does all the work; the children
 * belong to the dialog or to its frame, so Qt deletes them with it.
 */
#include "app/tform2.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

#include "app/main_window_style.h"

namespace {

// A tissue-oxygen trace: saturation in fuchsia over haemoglobin in red and blue.
QPixmap tracePicture(QSize size) {
  QPixmap picture(size);
  // A new pixmap holds undefined pixels, and the fill has to come before a painter is active on
  // it.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  const auto trace = [&](QColor colour, double base, double depth, double phase) {
    QPainterPath path;
    for (int x = 0; x < size.width(); ++x) {
      const double t = x / double(size.width());
      // A half sine between 35% and 65% of the width, reaching 1 in the middle. As y grows
      // downwards, the fuchsia line sinks there from about 12 to 26, while the negative depth
      // lifts the blue one from about 36 to 28.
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

TForm2::TForm2(QWidget *parent) : QDialog(parent) {
  setWindowTitle(tr("About Kelvra_win"));
  setFont(programFont());
  setFixedSize(283, 196);
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);

  Label1 = new QLabel(tr("Kelvra Measurement Program"), this);
  QFont title = font();
  // Set in pixels because the loop below reads pixelSize(), which is -1 for a font sized in
  // points.
  title.setPixelSize(16);
  title.setBold(true);
  // The title keeps to one line of the box even where the fallback face is wider than Tahoma.
  while (title.pixelSize() > 11 && QFontMetrics(title).horizontalAdvance(Label1->text()) > 257)
    title.setPixelSize(title.pixelSize() - 1);
  Label1->setFont(title);
  Label1->setGeometry(16, 24, 257, 22);
  Label1->setAlignment(Qt::AlignCenter);

  VersionLabel = new QLabel(this);
  VersionLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The right edge is at 262, in line with the OK button's (187 + 75).
  VersionLabel->setGeometry(262 - 120, 72, 120, 16);
  VersionLabel->setText(QStringLiteral("Ver ") + QLatin1String(VersionText));

  Label2 = new QLabel(tr("Kelvra engineering team"), this);
  Label2->setGeometry(16, 96, 257, 16);

  auto *frame = new QFrame(this);
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setGeometry(16, 125, 153, 52);
  frame->setAutoFillBackground(true);
  QPalette white = frame->palette();
  white.setColor(QPalette::Window, Qt::white);
  frame->setPalette(white);
  Image1 = new QLabel(frame);
  Image1->setGeometry(2, 2, 149, 48);
  Image1->setAlignment(Qt::AlignCenter);
  Image1->setPixmap(tracePicture(QSize(140, 44)));

  OkButton = new QPushButton(QStringLiteral("OK"), this);
  OkButton->setGeometry(187, 152, 75, 25);
  OkButton->setDefault(true);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
}
