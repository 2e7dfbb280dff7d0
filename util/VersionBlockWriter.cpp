// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VersionBlockWriter.h"

#include <stdexcept>

#include "VersionLayout.h"

namespace frekvia {
namespace {

// Values of the wType field. The reader in this program does not look at them.
constexpr std::uint16_t BinaryNodeType = 0;
constexpr std::uint16_t TextNodeType = 1;
// The fixed file information starts with this signature and this structure version.
constexpr std::uint32_t FixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t FixedInfoStructVersion = 0x00010000;
constexpr std::uint32_t FileFlagsMask = 0x3F;
constexpr std::uint32_t FileOsWindows32 = 0x00040004;  // VOS_NT_WINDOWS32
constexpr std::uint32_t FileTypeApplication = 1;       // VFT_APP

// The writer appends little-endian bytes to one buffer. Padding counts from the start of that
// buffer, so every node and value sits on a 4-byte boundary of the block.
class TBlockWriter {
 public:
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  // Writes the node's header, key and value; the children follow through
  // further calls, and EndNode fills in the node's length.
  std::size_t BeginNode(const std::u16string& key, std::uint16_t type,
                        const std::vector<std::uint8_t>& value, std::uint16_t valueLength) {
    // This pads before the header so that each node, including a sibling after a child, starts on
    // a 4-byte boundary.
    PadTo4();
    const std::size_t start = bytes_.size();
    // This is a placeholder for wLength, patched by EndNode once the children have been written.
    PutU16(0);
    PutU16(valueLength);
    PutU16(type);
    static_assert(VersionNodeHeaderSize == 3 * sizeof(std::uint16_t));
    PutText(key);
    // The value starts on a 4-byte boundary after the zero-terminated key, which is where the
    // reader looks for it.
    PadTo4();
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    return start;
  }

  // This must run after all of the node's children, so that the length covers them. Nodes
  // therefore have to be ended innermost first.
  void EndNode(std::size_t start) {
    const std::size_t length = bytes_.size() - start;
    // wLength is a 16-bit field, so a longer node cannot be written and the whole write fails.
    if (length > 0xFFFF) throw std::length_error("version block node longer than 65535 bytes");
    bytes_[start] = static_cast<std::uint8_t>(length);
    bytes_[start + 1] = static_cast<std::uint8_t>(length >> 8);
  }

  // The text is written as UTF-16LE with a terminating zero, without padding.
  static std::vector<std::uint8_t> TextValue(const std::u16string& text) {
    TBlockWriter writer;
    writer.PutText(text);
    return writer.Take();
  }

  void PutU16(std::uint16_t value) {
    bytes_.push_back(static_cast<std::uint8_t>(value));
    bytes_.push_back(static_cast<std::uint8_t>(value >> 8));
  }

  void PutU32(std::uint32_t value) {
    PutU16(static_cast<std::uint16_t>(value));
    PutU16(static_cast<std::uint16_t>(value >> 16));
  }

 private:
  void PutText(const std::u16string& text) {
    for (char16_t unit : text) PutU16(unit);
    PutU16(0);
  }

  void PadTo4() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }

  std::vector<std::uint8_t> bytes_;
};

// The value is thirteen 32-bit fields, 52 bytes in all. The file flags, subtype and date are
// written as zero.
std::vector<std::uint8_t> FixedFileInfo(const TVersionContent& content) {
  const auto high = [](const TFixedVersion& v) { return std::uint32_t{v[0]} << 16 | v[1]; };
  const auto low = [](const TFixedVersion& v) { return std::uint32_t{v[2]} << 16 | v[3]; };
  TBlockWriter info;
  for (std::uint32_t field :
       {FixedInfoSignature, FixedInfoStructVersion, high(content.FileVersion),
        low(content.FileVersion), high(content.ProductVersion), low(content.ProductVersion),
        FileFlagsMask, 0u, FileOsWindows32, FileTypeApplication, 0u, 0u, 0u}) {
    info.PutU32(field);
  }
  return info.Take();
}

// Each translation takes 4 bytes, the language followed by the code page. For example, two
// translations give 8 bytes.
std::vector<std::uint8_t> TranslationValue(const std::vector<TVersionTranslation>& translations) {
  TBlockWriter value;
  for (const TVersionTranslation& translation : translations) {
    value.PutU16(translation.Language);
    value.PutU16(translation.CodePage);
  }
  return value.Take();
}

}  // namespace

std::u16string StringTableKey(TVersionTranslation translation) {
  const std::string key = StringTableKeyText(translation.Language, translation.CodePage);
  // Each char of the key becomes one 16-bit unit.
  return std::u16string(key.begin(), key.end());
}

std::vector<std::uint8_t> WriteVersionBlock(const TVersionContent& content) {
  TBlockWriter block;
  const std::vector<std::uint8_t> fixedInfo = FixedFileInfo(content);
  // The root's value length counts bytes, here the 52 of the fixed information.
  const std::size_t root = block.BeginNode(u"VS_VERSION_INFO", BinaryNodeType, fixedInfo,
                                           static_cast<std::uint16_t>(fixedInfo.size()));

  // StringFileInfo is written even when there are no tables, so it can be empty.
  const std::size_t stringFileInfo = block.BeginNode(u"StringFileInfo", TextNodeType, {}, 0);
  for (const TVersionStringTable& table : content.Tables) {
    const std::size_t tableNode = block.BeginNode(table.Key, TextNodeType, {}, 0);
    for (const TVersionString& string : table.Strings) {
      // A string's value length counts 16-bit words, its terminating zero included.
      const std::size_t node =
          block.BeginNode(string.Name, TextNodeType, TBlockWriter::TextValue(string.Value),
                          static_cast<std::uint16_t>(string.Value.size() + 1));
      block.EndNode(node);
    }
    block.EndNode(tableNode);
  }
  block.EndNode(stringFileInfo);

  // VarFileInfo is written only when there is a translation to list.
  if (!content.Translations.empty()) {
    const std::size_t varFileInfo = block.BeginNode(u"VarFileInfo", TextNodeType, {}, 0);
    const std::vector<std::uint8_t> translations = TranslationValue(content.Translations);
    // A binary value's length counts bytes, not 16-bit words as a string's length does.
    const std::size_t var = block.BeginNode(u"Translation", BinaryNodeType, translations,
                                            static_cast<std::uint16_t>(translations.size()));
    block.EndNode(var);
    block.EndNode(varFileInfo);
  }
  // The root is ended last, so its length spans every node written after it.
  block.EndNode(root);
  return block.Take();
}

}  // namespace frekvia
