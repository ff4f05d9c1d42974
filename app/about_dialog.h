#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: product name, version and publisher.
class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  explicit AboutDialog(QWidget *parent = nullptr);

  QLabel *titleLabel;
  QLabel *versionLabel;
  QLabel *publisherLabel;
  QLabel *picture;
  QPushButton *okButton;
};

inline constexpr char VersionText[] = "1.0.3";
