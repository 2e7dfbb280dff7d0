// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// An executable that carries nothing but the product's version resource, so
// that the embedding can be tested where the program itself is not built.
int main() {
  return 0;
}
