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
struct TJumpingErrorManager {
  jpeg_error_mgr Public;  // first, so libjpeg's pointer to it is also ours
  std::jmp_buf Resume;
  char Message[JMSG_LENGTH_MAX];
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<TJumpingErrorManager*>(info->err);
  (*info->err->format_message)(info, errors->Message);
  std::longjmp(errors->Resume, 1);
}

// Warnings are libjpeg's reports of corrupt or missing data that it papers
// over with grey; for a fixed logo they mean the picture is damaged.
void FailOnWarning(j_common_ptr info, int level) {
  if (level < 0) JumpOnError(info);
}

struct TDecoderState {
  jpeg_decompress_struct Info;
  TJumpingErrorManager Errors;
};

// Each step returns false when libjpeg reported an error; the message is then
// in state.Errors.Message. Only trivially destructible locals live here.
bool StartDecoding(TDecoderState& state, const unsigned char* data, unsigned long size) {
  if (setjmp(state.Errors.Resume)) return false;
  jpeg_create_decompress(&state.Info);
  jpeg_mem_src(&state.Info, data, size);
  jpeg_read_header(&state.Info, TRUE);
  state.Info.out_color_space =
      state.Info.jpeg_color_space == JCS_GRAYSCALE ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_start_decompress(&state.Info);
  return true;
}

bool ReadScanlines(TDecoderState& state, unsigned char* pixels, qsizetype bytesPerLine) {
  if (setjmp(state.Errors.Resume)) return false;
  while (state.Info.output_scanline < state.Info.output_height) {
    JSAMPROW row = pixels + state.Info.output_scanline * bytesPerLine;
    jpeg_read_scanlines(&state.Info, &row, 1);
  }
  jpeg_finish_decompress(&state.Info);
  return true;
}

// Owns the libjpeg decompressor for one decode and releases it on every path.
class TDecompressor {
 public:
  TDecompressor() {
    state_.Info.err = jpeg_std_error(&state_.Errors.Public);
    state_.Errors.Public.error_exit = JumpOnError;
    state_.Errors.Public.emit_message = FailOnWarning;
  }
  ~TDecompressor() { jpeg_destroy_decompress(&state_.Info); }
  TDecompressor(const TDecompressor&) = delete;
  TDecompressor& operator=(const TDecompressor&) = delete;

  void Start(QByteArrayView data) {
    Check(StartDecoding(state_, reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<unsigned long>(data.size())));
  }
  void ReadInto(QImage& image) { Check(ReadScanlines(state_, image.bits(), image.bytesPerLine())); }
  const jpeg_decompress_struct& Info() const { return state_.Info; }

 private:
  void Check(bool stepSucceeded) const {
    if (!stepSucceeded) throw EJpegError(state_.Errors.Message);
  }

  TDecoderState state_{};
};

QImage::Format ImageFormatFor(const jpeg_decompress_struct& info) {
  if (info.out_color_space == JCS_GRAYSCALE && info.output_components == 1)
    return QImage::Format_Grayscale8;
  if (info.out_color_space == JCS_RGB && info.output_components == 3) return QImage::Format_RGB888;
  throw EJpegError("Unexpected JPEG colour layout");
}

}  // namespace

QImage DecodeJpeg(QByteArrayView data) {
  TDecompressor decompressor;
  decompressor.Start(data);
  const jpeg_decompress_struct& info = decompressor.Info();
  if (info.output_width == 0 || info.output_height == 0 || info.output_width > MaxSide ||
      info.output_height > MaxSide)
    throw EJpegError("JPEG picture size out of range");
  QImage image(static_cast<int>(info.output_width), static_cast<int>(info.output_height),
               ImageFormatFor(info));
  if (image.isNull()) throw EJpegError("Not enough memory for the JPEG picture");
  decompressor.ReadInto(image);
  return image;
}

}  // namespace frekvia
