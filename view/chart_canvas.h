#pragma once

#include <QWidget>

// A plain drawing surface: whoever owns it paints through `paint` and hears its mouse.
class ChartCanvas : public QWidget {
  Q_OBJECT
 public:
  explicit ChartCanvas(QWidget *parent = nullptr);

 signals:
  void paint(QPainter &painter);
  void mouseDown(Qt::MouseButton button, int x, int y);
  void mouseMove(Qt::MouseButtons buttons, int x, int y);
  void mouseUp(Qt::MouseButton button, int x, int y, Qt::KeyboardModifiers modifiers);
  void doubleClick();
  // The wheel turned by `angle` eighths of a degree (positive away from the user) over x.
  void wheel(int x, int angle, Qt::KeyboardModifiers modifiers);

 protected:
  void paintEvent(QPaintEvent *event) override;
  void mousePressEvent(QMouseEvent *event) override;
  void mouseMoveEvent(QMouseEvent *event) override;
  void mouseReleaseEvent(QMouseEvent *event) override;
  void mouseDoubleClickEvent(QMouseEvent *event) override;
  void wheelEvent(QWheelEvent *event) override;
};
