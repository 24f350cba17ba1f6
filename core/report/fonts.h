#pragma once

#include "core/report/pagemodel.h"

#include <QFont>

namespace report {

/// Horizontal room left between a text and the sides of its cell, in millimetres.
constexpr double kTextInsetMm = 0.5;
/// Room above top-aligned and below bottom-aligned text (and around wrapped text), in millimetres.
constexpr double kTextPadMm = 0.3;

/// The Qt font for a report font, with metric-compatible Debian fallbacks (Arial: Liberation
/// Sans, Tahoma: DejaVu Sans) and hinting off, so text measures alike at every resolution.
/// `pointScale` multiplies the size (painting at a zoom the device does not know about).
QFont toQFont(const Font& font, double pointScale = 1.0);

} // namespace report
