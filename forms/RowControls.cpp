// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "RowControls.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <algorithm>
#include <array>

namespace frekvia {
namespace {

// What a field does with a key held with Alt, Ctrl or Meta: its editing
// commands. Any other such key is a menu's or the desktop's, and typed into
// the field it would change a byte the user never meant to edit.
constexpr std::array EditingCommands = {
    QKeySequence::Undo,
    QKeySequence::Redo,
    QKeySequence::Cut,
    QKeySequence::Copy,
    QKeySequence::Paste,
    QKeySequence::SelectAll,
    QKeySequence::Deselect,
    QKeySequence::Delete,
    QKeySequence::DeleteStartOfWord,
    QKeySequence::DeleteEndOfWord,
    QKeySequence::DeleteEndOfLine,
    QKeySequence::DeleteCompleteLine,
    QKeySequence::MoveToNextChar,
    QKeySequence::MoveToPreviousChar,
    QKeySequence::MoveToNextWord,
    QKeySequence::MoveToPreviousWord,
    QKeySequence::MoveToStartOfLine,
    QKeySequence::MoveToEndOfLine,
    QKeySequence::MoveToStartOfBlock,
    QKeySequence::MoveToEndOfBlock,
    QKeySequence::MoveToStartOfDocument,
    QKeySequence::MoveToEndOfDocument,
    QKeySequence::SelectNextChar,
    QKeySequence::SelectPreviousChar,
    QKeySequence::SelectNextWord,
    QKeySequence::SelectPreviousWord,
    QKeySequence::SelectStartOfLine,
    QKeySequence::SelectEndOfLine,
    QKeySequence::SelectStartOfBlock,
    QKeySequence::SelectEndOfBlock,
    QKeySequence::SelectStartOfDocument,
    QKeySequence::SelectEndOfDocument,
};

bool HeldWithAModifier(const QKeyEvent& event) {
  return event.modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
}

bool IsEditingCommand(QKeyEvent& event) {
  return std::any_of(EditingCommands.begin(), EditingCommands.end(),
                     [&](QKeySequence::StandardKey command) { return event.matches(command); });
}

// The keys that open a context menu from the keyboard.
bool IsMenuKey(const QKeyEvent& event) {
  const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
  return (event.key() == Qt::Key_Menu && modifiers == Qt::NoModifier) ||
         (event.key() == Qt::Key_F10 && modifiers == Qt::ShiftModifier);
}

}  // namespace

TSpecEdit::TSpecEdit(int rowIndex, QWidget* parent) : QLineEdit(parent), RowIndex(rowIndex) {
  // A file dropped on a field is counted, as anywhere else on the window.
  setAcceptDrops(false);
}

void TSpecEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window or a menu taking over is no move to another control.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    emit Exited(this);
  }
}

void TSpecEdit::keyPressEvent(QKeyEvent* event) {
  if (IsMenuKey(*event)) {
    // As a right click at the text cursor.
    const QPoint position = cursorRect().center();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, position, mapToGlobal(position),
                              event->modifiers());
    QCoreApplication::sendEvent(this, &request);
    return;
  }
  if (HeldWithAModifier(*event) && !IsEditingCommand(*event)) {
    // On to the window, where no shortcut takes it.
    event->ignore();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TSpecEdit::contextMenuEvent(QContextMenuEvent* event) {
  // The rows area, which the request goes on to, shows the menu.
  event->ignore();
}

TCountLabel::TCountLabel(const QRect& geometry, QWidget* parent)
    : QLabel(parent), right_(geometry.x() + geometry.width()), minimumWidth_(geometry.width()) {
  setGeometry(geometry);
}

void TCountLabel::SetCount(const QString& text) {
  setText(text);
  // The widest count a 64-bit size allows is 25 characters, more than the
  // laid-out width holds; the bar it then covers lies under it.
  const int needed =
      contentsMargins().left() + contentsMargins().right() + fontMetrics().horizontalAdvance(text);
  const int width = std::max(minimumWidth_, needed);
  if (width != this->width()) setGeometry(right_ - width, y(), width, height());
}

}  // namespace frekvia
