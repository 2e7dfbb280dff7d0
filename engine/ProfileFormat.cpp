// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ProfileFormat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "OutputFields.h"

namespace frekvia {
namespace {

// Places after the point for each entropy in the TSV, CSV and JSON texts; the plot's coordinates
// use two instead, through Pixels.
constexpr int Decimals = 6;

// The input's size is taken as the end of the last block. For example, a last block at Offset 4096
// with Length 100 gives 4196. No blocks give 0.
std::int64_t SizeOf(const TEntropyProfile& profile) {
  return profile.Blocks.empty() ? 0 : profile.Blocks.back().Offset + profile.Blocks.back().Length;
}

// The plot's frame in pixels: the plotting area and the margins for the
// title, the ticks' labels and the axes' names.
constexpr int Width = 1000;
constexpr int Height = 400;
constexpr int Left = 70;
constexpr int Right = 20;
constexpr int Top = 40;
constexpr int Bottom = 50;
// The plotting area is 1000 - 70 - 20 = 910 pixels wide and 400 - 40 - 50 = 310 pixels high.
constexpr int PlotWidth = Width - Left - Right;
constexpr int PlotHeight = Height - Top - Bottom;
// The top of the y axis, in bits per byte, and the number of whole-bit grid lines above zero.
constexpr int MaxEntropy = 8;
// OffsetStep keeps doubling its step until this many steps cover the span.
constexpr int TargetOffsetTicks = 8;

// A unit's size in bytes and the suffix written after a label in that unit.
struct TOffsetUnit {
  std::int64_t Bytes;
  const char* Suffix;
};
// The units are in ascending order, so OffsetLabel's scan ends on the largest one that fits.
constexpr std::array<TOffsetUnit, 4> OffsetUnits = {
    {{1, ""}, {1 << 10, "K"}, {1 << 20, "M"}, {std::int64_t{1} << 30, "G"}}};

std::string Pixels(double value) {
  return Fixed(value, 2);
}

// Builds the whole document as one string, in this order: frame and title, grid, entropy labels,
// offset ticks, axis names, axes, and then the curve drawn over them.
std::string Svg(const TEntropyProfile& profile, std::string_view fileName) {
  // At least 1, so x() never divides by zero. An empty profile still gets ticks at 0 and 1.
  const std::int64_t span = std::max<std::int64_t>(1, SizeOf(profile));
  // Maps offsets 0..span onto Left..Left+PlotWidth. For example, half the span gives 70 + 455 =
  // "525.00".
  auto x = [&](std::int64_t offset) {
    return Pixels(Left + static_cast<double>(offset) / static_cast<double>(span) * PlotWidth);
  };
  // Flips the axis so that entropy 0 sits at the bottom (350) and 8 at the top (40). For example,
  // entropy 4 gives 40 + 310 - 155 = "195.00".
  auto y = [&](double entropy) {
    return Pixels(Top + PlotHeight - entropy / MaxEntropy * PlotHeight);
  };
  const std::string bottom = std::to_string(Top + PlotHeight);
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" +
      std::to_string(Width) + "\" height=\"" + std::to_string(Height) + "\" viewBox=\"0 0 " +
      std::to_string(Width) + " " + std::to_string(Height) +
      "\" font-family=\"sans-serif\" font-size=\"12\">\n";
  // The name is escaped for XML once and then used both as the document's title and as the visible
  // heading.
  const std::string title = XmlText(fileName);
  svg += "<title>" + title + "</title>\n";
  svg += "<rect width=\"" + std::to_string(Width) + "\" height=\"" + std::to_string(Height) +
         "\" fill=\"white\"/>\n";
  svg += "<text x=\"" + std::to_string(Width / 2) +
         "\" y=\"24\" text-anchor=\"middle\" font-size=\"16\">" + title + "</text>\n";

  // One light horizontal line for each whole bit from 0 to 8, nine in all.
  svg += "<g stroke=\"#dddddd\">\n";
  for (int e = 0; e <= MaxEntropy; ++e) {
    svg += "<line x1=\"" + std::to_string(Left) + "\" x2=\"" + std::to_string(Left + PlotWidth) +
           "\" y1=\"" + y(e) + "\" y2=\"" + y(e) + "\"/>\n";
  }
  svg += "</g>\n<g text-anchor=\"end\" dominant-baseline=\"middle\">\n";
  // The entropy labels are right-aligned 6 pixels left of the plotting area, each on its grid
  // line.
  for (int e = 0; e <= MaxEntropy; ++e) {
    svg += "<text x=\"" + std::to_string(Left - 6) + "\" y=\"" + y(e) + "\">" + std::to_string(e) +
           "</text>\n";
  }
  svg += "</g>\n<g text-anchor=\"middle\">\n";
  // Ticks fall on multiples of the step up to span, so a tick lands on the end only when span is a
  // multiple of the step. For example, span 1000 gets step 128 and ticks 0 through 896.
  const std::int64_t step = OffsetStep(span);
  for (std::int64_t offset = 0; offset <= span; offset += step) {
    svg += "<line x1=\"" + x(offset) + "\" x2=\"" + x(offset) + "\" y1=\"" + bottom + "\" y2=\"" +
           std::to_string(Top + PlotHeight + 5) + "\" stroke=\"black\"/>\n";
    svg += "<text x=\"" + x(offset) + "\" y=\"" + std::to_string(Top + PlotHeight + 18) + "\">" +
           OffsetLabel(offset) + "</text>\n";
  }
  svg += "<text x=\"" + std::to_string(Left + PlotWidth / 2) + "\" y=\"" +
         std::to_string(Height - 10) + "\">offset (bytes)</text>\n";
  svg += "<text transform=\"translate(20 " + std::to_string(Top + PlotHeight / 2) +
         ") rotate(-90)\">entropy (bits per byte)</text>\n</g>\n";
  // A single path draws the y axis from the top down to the bottom line and then the x axis along
  // it.
  svg += "<path fill=\"none\" stroke=\"black\" d=\"M" + std::to_string(Left) + " " +
         std::to_string(Top) + " V" + bottom + " H" + std::to_string(Left + PlotWidth) + "\"/>\n";

  if (!profile.Blocks.empty()) {
    svg += "<path fill=\"none\" stroke=\"#1f5fbf\" stroke-width=\"1.5\" d=\"";
    // Each block a level line, joined by the rises and falls between them.
    svg += 'M' + x(0) + ' ' + y(profile.Blocks.front().Entropy);
    // For each block, V rises or falls to its entropy at the current x, and H runs to the block's
    // end, where the next block's V continues.
    for (const TEntropyBlock& block : profile.Blocks) {
      svg += " V" + y(block.Entropy);
      svg += " H" + x(block.Offset + block.Length);
    }
    svg += "\"/>\n";
  }
  return svg + "</svg>\n";
}

}  // namespace

std::string ProfileText(TProfileFormat format, const TEntropyProfile& profile,
                        std::string_view fileName) {
  std::string text;
  switch (format) {
    case TProfileFormat::Tsv:
    case TProfileFormat::Csv: {
      // CSV differs from TSV only in its comma and CRLF line ends. Every field here is a number,
      // so nothing needs quoting.
      const bool csv = format == TProfileFormat::Csv;
      const char separator = csv ? ',' : '\t';
      const char* lineEnd = csv ? "\r\n" : "\n";
      text += std::string("offset") + separator + "length" + separator + "entropy" + lineEnd;
      for (const TEntropyBlock& block : profile.Blocks) {
        text += std::to_string(block.Offset) + separator + std::to_string(block.Length) +
                separator + Fixed(block.Entropy, Decimals) + lineEnd;
      }
      break;
    }
    case TProfileFormat::Json: {
      text += "{\"file\": " + JsonString(fileName) +
              ", \"size\": " + std::to_string(SizeOf(profile)) +
              ", \"block_size\": " + std::to_string(profile.BlockSize) + ", \"blocks\": [";
      // The first entry is preceded by a line break alone and every later one by a comma and a
      // line break. No blocks give "[\n]}".
      bool first = true;
      for (const TEntropyBlock& block : profile.Blocks) {
        text += std::string(first ? "\n" : ",\n") +
                "  {\"offset\": " + std::to_string(block.Offset) +
                ", \"length\": " + std::to_string(block.Length) +
                ", \"entropy\": " + Fixed(block.Entropy, Decimals) + "}";
        first = false;
      }
      text += "\n]}\n";
      break;
    }
    case TProfileFormat::Svg:
      text = Svg(profile, fileName);
      break;
  }
  return text;
}

// Gives the smallest power of two whose eight steps reach span. For example, span 1000 gives 128
// (128 * 8 = 1024), and any span up to 8 gives 1.
std::int64_t OffsetStep(std::int64_t span) {
  std::int64_t step = 1;
  while (step * TargetOffsetTicks < span) step *= 2;
  return step;
}

// Keeps the last unit not above offset, so 0 stays in bytes. For example, 1572864 becomes 1.5 in M
// and 524288 becomes 512 in K.
std::string OffsetLabel(std::int64_t offset) {
  TOffsetUnit unit = OffsetUnits[0];
  for (const TOffsetUnit& u : OffsetUnits) {
    if (u.Bytes <= offset) unit = u;
  }
  char text[32];
  // Without a format, to_chars writes the shortest text that reads back as the same double, so
  // labels come out as "512K" rather than "512.000000K".
  const auto end = std::to_chars(text, text + sizeof text,
                                 static_cast<double>(offset) / static_cast<double>(unit.Bytes));
  return std::string(text, end.ptr) + unit.Suffix;
}

}  // namespace frekvia
