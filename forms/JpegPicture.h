// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Decoding JPEG pictures held in memory, such as the About box logo compiled
// into the program's resources.
#pragma once

#include <QByteArrayView>
#include <QImage>
#include <stdexcept>

namespace frekvia {

// Raised when the data is not a complete, sound JPEG picture; carries
// libjpeg's own message.
class EJpegError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Grayscale pictures come back as Format_Grayscale8, all others as
// Format_RGB888. Damaged data, including a picture that ends early, raises
// EJpegError rather than giving a partly grey picture.
QImage DecodeJpeg(QByteArrayView data);

}  // namespace frekvia
