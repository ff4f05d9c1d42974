#include "app/print_layout.h"

#include <cmath>

QRect printRect(QSize picture, QSize page) {
  int w = static_cast<int>(std::floor(0.8 * page.width()));
  int h = static_cast<int>(std::floor(0.8 * page.height()));
  if (picture.isEmpty()) return {};
  const double sv = static_cast<double>(h) / picture.height();
  const double sh = static_cast<double>(w) / picture.width();
  if (sv > sh)
    h = static_cast<int>(std::floor(sh * picture.height()));
  else
    w = static_cast<int>(std::floor(sv * picture.width()));
  return QRect(page.width() / 10, page.height() / 10, w, h);
}
