#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

// Where the main window goes for the bounds read from the settings file: their size raised to
// `minimum`, then onto the screen area (of `screens`) that holds most of them, shrunk to fit it
// and moved inside it. Nothing when the bounds touch no screen; the window then keeps its place.
std::optional<QRect> placeOnScreens(const QRect &stored, const QList<QRect> &screens, QSize minimum);
