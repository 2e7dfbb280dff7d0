// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "PathLabel.h"

#include <QPainter>
#include <QStyle>

namespace frekvia {

TPathLabel::TPathLabel(QWidget* parent) : QLabel(parent) {
  // Plain text, so a path holding '<' or '&' is shown as it stands rather than read as markup.
  setTextFormat(Qt::PlainText);
}

void TPathLabel::SetPath(const QString& path) {
  setText(path);
  setToolTip(path);
}

QRect TPathLabel::TextArea() const {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  // A negative indent() asks for QLabel's own default: half an 'x' when framed (an advance of 7
  // gives 3 pixels), else none.
  const int indent = this->indent() >= 0 ? this->indent()
                     : frameWidth() > 0  ? fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2
                                         : 0;
  return area.adjusted(indent, 0, 0, 0);
}

QString TPathLabel::ShownText() const {
  return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextArea().width());
}

void TPathLabel::paintEvent(QPaintEvent* event) {
  // The frame as QLabel draws it, and the text shortened in its place.
  QFrame::paintEvent(event);
  QPainter painter(this);
  style()->drawItemText(&painter, TextArea(),
                        QStyle::visualAlignment(layoutDirection(), alignment()), palette(),
                        isEnabled(), ShownText(), foregroundRole());
}

}  // namespace frekvia
