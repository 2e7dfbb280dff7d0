// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// A status bar panel showing a path: whole where it fits, else with its middle
// left out, so that both the folder it starts with and the file name stay in
// sight; its tooltip always holds the whole path.
#pragma once

#include <QLabel>
#include <QString>

namespace frekvia {

class TPathLabel : public QLabel {
  Q_OBJECT
 public:
  explicit TPathLabel(QWidget* parent);

  // text() stays the whole path.
  void SetPath(const QString& path);

  // The path as painted at the panel's present width.
  QString ShownText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Where QLabel would put a line of text: inside the frame and margin, a
  // half 'x' in from the left edge of a framed label.
  QRect TextArea() const;
};

}  // namespace frekvia
