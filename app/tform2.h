#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: product name, version and publisher.
class TForm2 : public QDialog {
  Q_OBJECT
 public:
  explicit TForm2(QWidget *parent = nullptr);

  QLabel *Label1;
  QLabel *VersionLabel;
  QLabel *Label2;
  QLabel *Image1;
  QPushButton *OkButton;
};

inline constexpr char VersionText[] = "1.0.3";
