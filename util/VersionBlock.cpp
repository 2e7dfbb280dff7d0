// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Every node is wLength, wValueLength, wType, a zero-terminated UTF-16LE key,
// padding to a multiple of 4 bytes from the start of the block, the value,
// padding, then the children up to wLength. Lengths are cut to the enclosing
// node, so a corrupt length can at worst hide values. wType is not looked at:
// writers disagree on it for the container nodes. Whether a value is text
// follows from where it sits: only the entries of a string table hold text.
#include "VersionBlock.h"

#include <algorithm>
#include <span>

#include "ByteSource.h"
#include "Cp1252.h"
#include "VersionLayout.h"

namespace frekvia {
namespace {

constexpr std::string_view StringFileInfoKey = "StringFileInfo";
// StringFileInfo, the string table, the string.
constexpr std::size_t StringPathDepth = 3;

struct TNode {
  std::size_t End;
  std::size_t KeyStart;
  std::size_t KeyUnits;
  std::size_t ValueStart;
  std::uint16_t ValueLength;  // in bytes, but in 16-bit words for strings
};

std::size_t AlignTo4(std::size_t offset) {
  return (offset + 3) & ~std::size_t{3};
}

class TNodeReader {
 public:
  explicit TNodeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint16_t UnitAt(std::size_t offset) const { return LoadU16(&bytes_[offset]); }

  // The node at offset, inside a parent that ends at limit.
  std::optional<TNode> Read(std::size_t offset, std::size_t limit) const {
    if (offset > limit || limit - offset < VersionNodeHeaderSize) return std::nullopt;
    const std::uint16_t length = UnitAt(offset);
    if (length < VersionNodeHeaderSize) return std::nullopt;
    TNode node;
    node.End = std::min(offset + length, limit);
    node.ValueLength = UnitAt(offset + 2);
    node.KeyStart = offset + VersionNodeHeaderSize;
    std::size_t keyEnd = node.KeyStart;
    while (keyEnd + 2 <= node.End && UnitAt(keyEnd) != 0) keyEnd += 2;
    if (keyEnd + 2 > node.End) return std::nullopt;  // a key without its terminating zero
    node.KeyUnits = (keyEnd - node.KeyStart) / 2;
    node.ValueStart = std::min(AlignTo4(keyEnd + 2), node.End);
    return node;
  }

  std::size_t BinaryLength(const TNode& node) const {
    return std::min<std::size_t>(node.ValueLength, node.End - node.ValueStart);
  }

  std::size_t FirstChild(const TNode& node) const {
    return std::min(AlignTo4(node.ValueStart + BinaryLength(node)), node.End);
  }

  std::optional<TNode> FindChild(const TNode& parent, std::string_view key) const {
    std::size_t offset = FirstChild(parent);
    while (std::optional<TNode> child = Read(offset, parent.End)) {
      if (KeyMatches(*child, key)) return child;
      offset = AlignTo4(child->End);
    }
    return std::nullopt;
  }

  // Keys are compared the way Windows does, ignoring case; they are plain
  // ASCII names in every block that matters, so ASCII folding suffices.
  bool KeyMatches(const TNode& node, std::string_view key) const {
    if (node.KeyUnits != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
      const char32_t wanted = Cp1252ToUnicode(static_cast<std::uint8_t>(key[i]));
      if (FoldAscii(UnitAt(node.KeyStart + 2 * i)) != FoldAscii(wanted)) return false;
    }
    return true;
  }

  // The string value over its stated length, zeros included, in
  // Windows-1252; a character that code page cannot hold becomes "?", as in
  // the ANSI version API.
  std::string Text(const TNode& node) const {
    const std::size_t end = std::min(node.ValueStart + std::size_t{node.ValueLength} * 2, node.End);
    std::string text;
    for (std::size_t at = node.ValueStart; at + 2 <= end;) {
      const std::uint16_t unit = UnitAt(at);
      at += 2;
      char32_t ch = unit;
      if (IsHighSurrogate(unit) && at + 2 <= end && IsLowSurrogate(UnitAt(at))) {
        at += 2;  // the pair is one character, and none that Windows-1252 holds
        ch = 0x10000;
      }
      text += static_cast<char>(UnicodeToCp1252(ch).value_or('?'));
    }
    return text;
  }

 private:
  static char32_t FoldAscii(char32_t ch) { return ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch; }
  static bool IsHighSurrogate(std::uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
  static bool IsLowSurrogate(std::uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

  std::span<const std::uint8_t> bytes_;
};

std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> keys;
  while (!path.empty()) {
    const std::size_t separator = path.find('\\');
    std::string_view key = path.substr(0, separator);
    if (!key.empty()) keys.push_back(key);
    if (separator == std::string_view::npos) break;
    path.remove_prefix(separator + 1);
  }
  return keys;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto fold = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    return fold(x) == fold(y);
  });
}

}  // namespace

std::optional<TVersionValue> TVersionBlock::Query(std::string_view path) {
  const TNodeReader reader(bytes_);
  std::optional<TNode> node = reader.Read(0, bytes_.size());
  const std::vector<std::string_view> keys = SplitPath(path);
  for (std::string_view key : keys) {
    if (!node) return std::nullopt;
    node = reader.FindChild(*node, key);
  }
  if (!node) return std::nullopt;

  const bool isText =
      keys.size() == StringPathDepth && EqualIgnoringAsciiCase(keys.front(), StringFileInfoKey);
  if (!isText) return TVersionValue{bytes_.data() + node->ValueStart, reader.BinaryLength(*node)};
  const std::string& text = texts_.try_emplace(node->ValueStart, reader.Text(*node)).first->second;
  return TVersionValue{text.c_str(), text.size()};
}

}  // namespace frekvia
