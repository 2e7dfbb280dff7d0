// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "JpegPicture.h"

// jpeglib.h needs size_t and FILE declared before it.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace frekvia {
namespace {

// A picture larger than this on either side cannot be a logo; refusing it keeps
// a damaged header from asking for a huge buffer.
constexpr JDIMENSION MaxSide = 8192;

// libjpeg's default error handler ends the process. This one records the
// message and jumps back to the step that was running, so that a damaged picture
// becomes an error of this program instead. Everything libjpeg touches is plain
// C data: no destructor may be skipped by the jump.
struct JumpingErrorManager {
  jpeg_error_mgr pub;  // first, so libjpeg's pointer to it is also ours
  std::jmp_buf resume;
  char message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JumpingErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->resume, 1);
}

// Warnings are libjpeg's reports of corrupt or missing data that it papers
// over with grey; for a fixed logo they mean the picture is damaged.
void FailOnWarning(j_common_ptr info, int level) {
  if (level < 0) JumpOnError(info);
}

struct DecoderState {
  jpeg_decompress_struct info;
  JumpingErrorManager errors;
};

// Each step returns false when libjpeg reported an error; the message is then
// in state.errors.message. Only trivially destructible locals live here.
bool StartDecoding(DecoderState& state, const unsigned char* data, unsigned long size) {
  if (setjmp(state.errors.resume)) return false;
  jpeg_create_decompress(&state.info);
  jpeg_mem_src(&state.info, data, size);
  jpeg_read_header(&state.info, TRUE);
  state.info.out_color_space =
      state.info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&state.info);
  return true;
}

bool ReadScanlines(DecoderState& state, unsigned char* pixels, qsizetype bytesPerLine) {
  if (setjmp(state.errors.resume)) return false;
  while (state.info.output_scanline < state.info.output_height) {
    JSAMPROW row = pixels + state.info.output_scanline * bytesPerLine;
    jpeg_read_scanlines(&state.info, &row, 1);
  }
  jpeg_finish_decompress(&state.info);
  return true;
}

// Owns the libjpeg decompressor for one decode and releases it on every path.
class Decompressor {
 public:
  Decompressor() {
    state_.info.err = jpeg_std_error(&state_.errors.pub);
    state_.errors.pub.error_exit = JumpOnError;
    state_.errors.pub.emit_message = FailOnWarning;
  }
  ~Decompressor() { jpeg_destroy_decompress(&state_.info); }
  Decompressor(const Decompressor&) = delete;
  Decompressor& operator=(const Decompressor&) = delete;

  void Start(QByteArrayView data) {
    Check(StartDecoding(state_, reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<unsigned long>(data.size())));
  }
  void ReadInto(QImage& image) { Check(ReadScanlines(state_, image.bits(), image.bytesPerLine())); }
  const jpeg_decompress_struct& Info() const { return state_.info; }

 private:
  void Check(bool stepSucceeded) const {
    if (!stepSucceeded) throw JpegError(state_.errors.message);
  }

  DecoderState state_{};
};

QImage::Format ImageFormatFor(const jpeg_decompress_struct& info) {
  if (info.out_color_space == JCS_GRAYSCALE && info.output_components == 1)
    return QImage::Format_Grayscale8;
  if (info.out_color_space == JCS_RGB && info.output_components == 3) return QImage::Format_RGB888;
  throw JpegError("Unexpected JPEG colour layout");
}

}  // namespace

QImage DecodeJpeg(QByteArrayView data) {
  Decompressor decompressor;
  decompressor.Start(data);
  const jpeg_decompress_struct& info = decompressor.Info();
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > MaxSide ||
      info.output_height > MaxSide)
    throw JpegError("JPEG picture size out of range");
  QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
               ImageFormatFor(info));
  if (image.isNull()) throw JpegError("Not enough memory for the JPEG picture");
  decompressor.ReadInto(image);
  return image;
}

}  // namespace frekvia
