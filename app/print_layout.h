#pragma once

#include <QRect>
#include <QSize>

// Where the picture of the window goes on the page: at most 80 % of the page in each direction,
// proportions kept, its top left corner one tenth of the page in from the left and the top.
QRect printRect(QSize picture, QSize page);
