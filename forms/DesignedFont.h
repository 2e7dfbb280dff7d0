// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The fonts the windows were laid out for, with the faces that stand in for
// them where they are missing.
#pragma once

#include <QFont>
#include <QStringList>

namespace frekvia {

// The first of families that the system has, at a fixed pixel size, so that
// fixed-size captions and columns come out as designed; then whatever face
// of the style the system has.
inline QFont DesignedFont(const QStringList& families, int pixelSize, QFont::StyleHint style) {
  QFont font;
  font.setFamilies(families);
  font.setStyleHint(style);
  font.setFixedPitch(style == QFont::TypeWriter);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace frekvia
