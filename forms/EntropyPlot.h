// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The entropy along an input, plotted over the offset: on the screen, and as
// a picture to save.
#pragma once

#include <QByteArray>
#include <QWidget>

#include "ByteStatistics.h"

class QPainter;

namespace frekvia {

enum class TPictureFormat { Svg, Png };

class TEntropyPlot : public QWidget {
  Q_OBJECT
 public:
  explicit TEntropyPlot(QWidget* parent = nullptr);

  void SetProfile(const TEntropyProfile& profile);
  const TEntropyProfile& Profile() const { return profile_; }

  // The plot as a file of that format holds it, at a size of its own that
  // does not depend on the window's, without the pointer's mark.
  QByteArray Picture(TPictureFormat format) const;

  // The block drawn at a point of the widget, or -1 outside the curve.
  int BlockAt(const QPoint& point) const;

  QSize sizeHint() const override { return {560, 240}; }
  QSize minimumSizeHint() const override { return {240, 120}; }

 signals:
  // The block under the pointer changed; -1 when it left the curve.
  void BlockHovered(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  // hovered: the block to mark, or -1; a saved picture marks none. A
  // curveWidth of 0 is one pixel whatever the painter's scale.
  void Render(QPainter& painter, const QSize& size, int hovered, double curveWidth) const;
  void Hover(int index);

  TEntropyProfile profile_;
  int hovered_ = -1;
};

}  // namespace frekvia
