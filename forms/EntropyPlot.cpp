// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "EntropyPlot.h"

#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "ProfileFormat.h"

namespace frekvia {

namespace {

constexpr QSize PictureSize(800, 360);
constexpr int MaxEntropy = 8;  // bits per byte
// The height of the plot area in bits per byte: room above the top grid
// line, so that a random input's curve is not hidden by the frame.
constexpr double ShownEntropy = 8.5;
// Room around the plot area for the scales and their titles.
constexpr int LeftMargin = 48;
constexpr int RightMargin = 16;
constexpr int TopMargin = 12;
constexpr int BottomMargin = 36;
constexpr int TickLength = 4;
// A picture in pixels gets a curve one pixel thin: such a pen is drawn line
// by line, where a wider one is filled as one outline, which takes seconds
// for a long input's curve that crosses itself in every column. A drawing
// in lengths leaves that to its reader and gets a stronger line.
constexpr double SvgCurveWidth = 1.5;

// A picture: the same colours on every desktop, and in the saved files.
const QColor Background(Qt::white);
const QColor Axes(Qt::black);
const QColor Grid(0xD8, 0xD8, 0xD8);
const QColor Curve(0x1F, 0x4E, 0xB4);
const QColor Hovered(0xF0, 0xA0, 0x30, 0x60);

QRect PlotArea(const QSize& size) {
  return QRect(LeftMargin, TopMargin, std::max(1, size.width() - LeftMargin - RightMargin),
               std::max(1, size.height() - TopMargin - BottomMargin));
}

std::int64_t EndOffset(const TEntropyProfile& profile) {
  if (profile.Blocks.empty()) return 0;
  return profile.Blocks.back().Offset + profile.Blocks.back().Length;
}

class TScale {
 public:
  TScale(const QRect& area, std::int64_t end) : area_(area), end_(std::max<std::int64_t>(1, end)) {}

  double X(std::int64_t offset) const {
    return area_.left() + static_cast<double>(offset) * area_.width() / static_cast<double>(end_);
  }
  double Y(double entropy) const {
    return area_.bottom() + 1 - entropy * area_.height() / ShownEntropy;
  }

 private:
  QRect area_;
  std::int64_t end_;
};

// Each block is a level from its first byte to its last. Where blocks are
// narrower than the pixels they fall on, each column of pixels gets the range
// of its blocks instead: a curve of a few points per column, however long the
// input, where one of two points per block took seconds to paint.
QPolygonF CurveOf(const TEntropyProfile& profile, const TScale& scale, const QRect& area) {
  QPolygonF curve;
  if (profile.Blocks.size() * 2 <= static_cast<std::size_t>(area.width())) {
    curve.reserve(static_cast<qsizetype>(profile.Blocks.size()) * 2);
    for (const TEntropyBlock& block : profile.Blocks) {
      curve << QPointF(scale.X(block.Offset), scale.Y(block.Entropy))
            << QPointF(scale.X(block.Offset + block.Length), scale.Y(block.Entropy));
    }
    return curve;
  }
  struct TColumn {
    double First, Last, Min, Max;
  };
  std::vector<std::optional<TColumn>> columns(static_cast<std::size_t>(area.width()));
  for (const TEntropyBlock& block : profile.Blocks) {
    const int column =
        std::clamp(static_cast<int>(scale.X(block.Offset)) - area.left(), 0, area.width() - 1);
    std::optional<TColumn>& seen = columns[static_cast<std::size_t>(column)];
    if (!seen) {
      seen = TColumn{block.Entropy, block.Entropy, block.Entropy, block.Entropy};
    } else {
      seen->Last = block.Entropy;
      seen->Min = std::min(seen->Min, block.Entropy);
      seen->Max = std::max(seen->Max, block.Entropy);
    }
  }
  curve.reserve(static_cast<qsizetype>(columns.size()) * 4);
  for (std::size_t column = 0; column < columns.size(); ++column) {
    if (!columns[column]) continue;
    const double x = area.left() + static_cast<double>(column) + 0.5;
    for (double entropy : {columns[column]->First, columns[column]->Min, columns[column]->Max,
                           columns[column]->Last}) {
      curve << QPointF(x, scale.Y(entropy));
    }
  }
  return curve;
}

}  // namespace

TEntropyPlot::TEntropyPlot(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
}

void TEntropyPlot::SetProfile(const TEntropyProfile& profile) {
  profile_ = profile;
  hovered_ = -1;
  emit BlockHovered(-1);
  update();
}

void TEntropyPlot::Render(QPainter& painter, const QSize& size, int hovered,
                          double curveWidth) const {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.fillRect(QRect(QPoint(), size), Background);
  const QRect area = PlotArea(size);
  const std::int64_t end = EndOffset(profile_);
  const TScale scale(area, end);
  const QFontMetrics metrics = painter.fontMetrics();

  // Entropy scale: a grid line every 2 bits per byte.
  for (int entropy = 0; entropy <= MaxEntropy; entropy += 2) {
    const int y = std::lround(scale.Y(entropy));
    painter.setPen(Grid);
    if (entropy > 0) painter.drawLine(area.left() + 1, y, area.right(), y);
    painter.setPen(Axes);
    painter.drawLine(area.left() - TickLength, y, area.left(), y);
    const QRect label(0, y - metrics.height() / 2, area.left() - TickLength - 2, metrics.height());
    painter.drawText(label, Qt::AlignRight | Qt::AlignVCenter, QString::number(entropy));
  }
  painter.save();
  painter.translate(metrics.height() / 2 + 2, area.center().y());
  painter.rotate(-90);
  painter.drawText(
      QRect(-area.height() / 2, -metrics.height() / 2, area.height(), metrics.height()),
      Qt::AlignCenter, QStringLiteral("bits per byte"));
  painter.restore();

  // Offset scale.
  const std::int64_t step = OffsetStep(end);
  for (std::int64_t offset = 0; offset <= end; offset += step) {
    const int x = std::lround(scale.X(offset));
    painter.drawLine(x, area.bottom() + 1, x, area.bottom() + TickLength);
    const int width = metrics.horizontalAdvance(QString::fromStdString(OffsetLabel(offset))) + 4;
    painter.drawText(QRect(x - width / 2, area.bottom() + TickLength + 1, width, metrics.height()),
                     Qt::AlignCenter, QString::fromStdString(OffsetLabel(offset)));
  }
  painter.drawText(
      QRect(area.left(), size.height() - metrics.height() - 2, area.width(), metrics.height()),
      Qt::AlignCenter, QStringLiteral("offset (bytes)"));

  if (hovered >= 0) {
    const TEntropyBlock& block = profile_.Blocks[hovered];
    const double left = scale.X(block.Offset);
    painter.fillRect(
        QRectF(left, area.top(), std::max(1.0, scale.X(block.Offset + block.Length) - left),
               area.height()),
        Hovered);
  }

  painter.setPen(QPen(Curve, curveWidth));
  painter.drawPolyline(CurveOf(profile_, scale, area));

  painter.setPen(Axes);
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);
}

QByteArray TEntropyPlot::Picture(TPictureFormat format) const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (format == TPictureFormat::Svg) {
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Lengths as a browser reads them, so that the picture shows at its size in pixels.
    svg.setResolution(96);
    svg.setSize(PictureSize);
    svg.setViewBox(QRect(QPoint(), PictureSize));
    svg.setTitle(QStringLiteral("Entropy"));
    QPainter painter(&svg);
    painter.setFont(font());
    Render(painter, PictureSize, -1, SvgCurveWidth);
  } else {
    QImage image(PictureSize, QImage::Format_RGB32);
    {
      QPainter painter(&image);
      painter.setFont(font());
      Render(painter, PictureSize, -1, 0);
    }
    image.save(&buffer, "PNG");
  }
  return bytes;
}

int TEntropyPlot::BlockAt(const QPoint& point) const {
  const QRect area = PlotArea(size());
  if (profile_.Blocks.empty() || !area.contains(point)) return -1;
  const std::int64_t end = EndOffset(profile_);
  const auto offset = static_cast<std::int64_t>(static_cast<double>(point.x() - area.left()) *
                                                static_cast<double>(end) / area.width());
  // The last block that begins at or before the offset.
  const auto after =
      std::partition_point(profile_.Blocks.begin(), profile_.Blocks.end(),
                           [offset](const TEntropyBlock& block) { return block.Offset <= offset; });
  return after == profile_.Blocks.begin() ? 0
                                          : static_cast<int>(after - profile_.Blocks.begin() - 1);
}

void TEntropyPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  Render(painter, size(), hovered_, 0);
}

void TEntropyPlot::mouseMoveEvent(QMouseEvent* event) {
  Hover(BlockAt(event->position().toPoint()));
  QWidget::mouseMoveEvent(event);
}

void TEntropyPlot::leaveEvent(QEvent* event) {
  Hover(-1);
  QWidget::leaveEvent(event);
}

void TEntropyPlot::Hover(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  update();
  emit BlockHovered(index);
}

}  // namespace frekvia
