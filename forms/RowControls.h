// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// The controls of the main window's rows that are more than Qt's own: the
// entry field that knows its row, and the count that grows to the left.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QRect>

namespace frekvia {

// An entry field of the translation column; it knows the row it stands in.
// Its menu is the rows area's, which holds the field's own edit actions too.
class TSpecEdit : public QLineEdit {
  Q_OBJECT
 public:
  TSpecEdit(int rowIndex, QWidget* parent);

  int RowIndex;

 signals:
  // The focus moved to another control of the window.
  void Exited(TSpecEdit* sender);

 protected:
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// A count of the distribution, right-aligned: its right edge stays where it
// was laid out, and it grows to the left as far as its text needs.
class TCountLabel : public QLabel {
  Q_OBJECT
 public:
  TCountLabel(const QRect& geometry, QWidget* parent);

  void SetCount(const QString& text);

 private:
  int right_;
  int minimumWidth_;
};

}  // namespace frekvia
