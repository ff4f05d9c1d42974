#pragma once

#include <QFont>
#include <QFrame>
#include <QScrollBar>
#include <QWidget>

// The windows' font: Tahoma at 11 pixels where it exists, the platform's sans font otherwise.
// Text is always measured with the font actually used.
inline QFont programFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                    QStringLiteral("Sans Serif")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

// A part keeps the size it was designed at while its text fits, and grows for a language or a font
// that needs more. Called once the part is in its window, so that it measures with the window's font.
inline void keepDesignSize(QWidget *part, QSize design) {
  part->setMinimumSize(design.expandedTo(part->minimumSizeHint()));
}

// A sunken panel with a white face, such as the chart's and the About box's picture's.
inline QFrame *whitePanel() {
  auto *frame = new QFrame;
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setAutoFillBackground(true);
  QPalette white = frame->palette();
  white.setColor(QPalette::Window, Qt::white);
  frame->setPalette(white);
  return frame;
}

// The chart's scroll bar: a grey thumb on a light trough, at least 32 pixels long, so that where it
// sits in an hours-long record shows at a glance.
inline void emphasiseThumb(QScrollBar *bar) {
  bar->setStyleSheet(QStringLiteral(
      "QScrollBar:horizontal { background: #ececec; height: 16px; margin: 0 16px; }"
      "QScrollBar::handle:horizontal { background: #8a8a8a; min-width: 32px; margin: 3px 0; border-radius: "
      "4px; }"
      "QScrollBar::handle:horizontal:hover { background: #6e6e6e; }"
      "QScrollBar::add-line:horizontal { width: 16px; subcontrol-origin: margin; subcontrol-position: right; "
      "}"
      "QScrollBar::sub-line:horizontal { width: 16px; subcontrol-origin: margin; subcontrol-position: left; }"
      "QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
}
