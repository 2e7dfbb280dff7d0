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

namespace frekvia {
namespace {

constexpr std::size_t kNodeHeaderSize = 6;
constexpr std::string_view kStringFileInfo = "StringFileInfo";
// StringFileInfo, the string table, the string.
constexpr std::size_t kStringPathDepth = 3;

struct Node {
  std::size_t end;
  std::size_t keyStart;
  std::size_t keyUnits;
  std::size_t valueStart;
  std::uint16_t valueLength;  // in bytes, but in 16-bit words for strings
};

std::size_t AlignTo4(std::size_t offset) {
  return (offset + 3) & ~std::size_t{3};
}

class NodeReader {
 public:
  explicit NodeReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  std::uint16_t UnitAt(std::size_t offset) const { return LoadU16(&bytes_[offset]); }

  // The node at offset, inside a parent that ends at limit.
  std::optional<Node> Read(std::size_t offset, std::size_t limit) const {
    if (offset > limit || limit - offset < kNodeHeaderSize) return std::nullopt;
    const std::uint16_t length = UnitAt(offset);
    if (length < kNodeHeaderSize) return std::nullopt;
    Node node;
    node.end = std::min(offset + length, limit);
    node.valueLength = UnitAt(offset + 2);
    node.keyStart = offset + kNodeHeaderSize;
    std::size_t keyEnd = node.keyStart;
    while (keyEnd + 2 <= node.end && UnitAt(keyEnd) != 0) keyEnd += 2;
    if (keyEnd + 2 > node.end) return std::nullopt;  // a key without its terminating zero
    node.keyUnits = (keyEnd - node.keyStart) / 2;
    node.valueStart = std::min(AlignTo4(keyEnd + 2), node.end);
    return node;
  }

  std::size_t BinaryLength(const Node& node) const {
    return std::min<std::size_t>(node.valueLength, node.end - node.valueStart);
  }

  std::size_t FirstChild(const Node& node) const {
    return std::min(AlignTo4(node.valueStart + BinaryLength(node)), node.end);
  }

  std::optional<Node> FindChild(const Node& parent, std::string_view key) const {
    std::size_t offset = FirstChild(parent);
    while (std::optional<Node> child = Read(offset, parent.end)) {
      if (KeyMatches(*child, key)) return child;
      offset = AlignTo4(child->end);
    }
    return std::nullopt;
  }

  // Keys are compared the way Windows does, ignoring case; they are plain
  // ASCII names in every block that matters, so ASCII folding suffices.
  bool KeyMatches(const Node& node, std::string_view key) const {
    if (node.keyUnits != key.size()) return false;
    for (std::size_t i = 0; i < key.size(); ++i) {
      const char32_t wanted = Cp1252ToUnicode(static_cast<std::uint8_t>(key[i]));
      if (FoldAscii(UnitAt(node.keyStart + 2 * i)) != FoldAscii(wanted)) return false;
    }
    return true;
  }

  // The string value up to its first zero, in Windows-1252; a character that
  // code page cannot hold becomes "?", as in the ANSI version API.
  std::string Text(const Node& node) const {
    const std::size_t end = std::min(node.valueStart + std::size_t{node.valueLength} * 2, node.end);
    std::string text;
    for (std::size_t at = node.valueStart; at + 2 <= end;) {
      const std::uint16_t unit = UnitAt(at);
      if (unit == 0) break;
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

std::optional<VersionValue> VersionBlock::Query(std::string_view path) {
  const NodeReader reader(bytes_);
  std::optional<Node> node = reader.Read(0, bytes_.size());
  const std::vector<std::string_view> keys = SplitPath(path);
  for (std::string_view key : keys) {
    if (!node) return std::nullopt;
    node = reader.FindChild(*node, key);
  }
  if (!node) return std::nullopt;

  const bool isText =
      keys.size() == kStringPathDepth && EqualIgnoringAsciiCase(keys.front(), kStringFileInfo);
  if (!isText) return VersionValue{bytes_.data() + node->valueStart, reader.BinaryLength(*node)};
  const std::string& text = texts_.try_emplace(node->valueStart, reader.Text(*node)).first->second;
  return VersionValue{text.c_str(), text.size() + 1};
}

}  // namespace frekvia
