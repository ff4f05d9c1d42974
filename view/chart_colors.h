#pragma once

#include <QRgb>

// The chart's palette. Trace colours come in a bright form for the highlighted channel and a dim
// form (BrightDown) for the other.
namespace ChartColor {
inline constexpr QRgb Black = qRgb(0, 0, 0);
inline constexpr QRgb DarkGrey = qRgb(64, 64, 64);
inline constexpr QRgb Silver = qRgb(192, 192, 192);
inline constexpr QRgb Red = qRgb(255, 0, 0);
inline constexpr QRgb Maroon = qRgb(128, 0, 0);
inline constexpr QRgb Blue = qRgb(0, 0, 255);
inline constexpr QRgb Navy = qRgb(0, 0, 128);
inline constexpr QRgb Lime = qRgb(0, 255, 0);
inline constexpr QRgb Green = qRgb(0, 128, 0);
inline constexpr QRgb Fuchsia = qRgb(255, 0, 255);
inline constexpr QRgb Purple = qRgb(128, 0, 128);
inline constexpr QRgb Teal = qRgb(0, 128, 128);
inline constexpr QRgb Yellow = qRgb(255, 255, 0);
inline constexpr QRgb Orange = qRgb(255, 140, 0);
}  // namespace ChartColor

// The dim partner of a bright trace colour; black for any other colour.
constexpr QRgb BrightDown(QRgb colour) {
  using namespace ChartColor;
  if (colour == Red) return Maroon;
  if (colour == Lime) return Green;
  if (colour == Blue) return Navy;
  if (colour == Fuchsia) return Purple;
  return Black;
}

// Bright colour of the haemoglobin quantity at a quantityBox index: OXHb, DXHb, TOHb.
constexpr QRgb hbBrightColour(int dataIndex) {
  constexpr QRgb colours[3] = {ChartColor::Red, ChartColor::Blue, ChartColor::Lime};
  return colours[dataIndex >= 0 && dataIndex < 3 ? dataIndex : 0];
}

// A trace or read-out colour: bright on the highlighted channel, dimmed on the other.
constexpr QRgb channelColour(QRgb bright, bool highlighted) {
  return highlighted ? bright : BrightDown(bright);
}
