#include "VersionBlockWriter.h"

#include <cstdio>
#include <stdexcept>

namespace frekvia {
namespace {

constexpr std::uint16_t kBinaryNode = 0;
constexpr std::uint16_t kTextNode = 1;
constexpr std::uint32_t kFixedInfoSignature = 0xFEEF04BD;
constexpr std::uint32_t kFixedInfoStructVersion = 0x00010000;
constexpr std::uint32_t kFileFlagsMask = 0x3F;
constexpr std::uint32_t kFileOsWindows32 = 0x00040004;  // VOS_NT_WINDOWS32
constexpr std::uint32_t kFileTypeApplication = 1;       // VFT_APP

class BlockWriter {
 public:
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

  // Writes the node's header, key and value; the children follow through
  // further calls, and EndNode fills in the node's length.
  std::size_t BeginNode(const std::u16string& key, std::uint16_t type,
                        const std::vector<std::uint8_t>& value, std::uint16_t valueLength) {
    PadTo4();
    const std::size_t start = bytes_.size();
    PutU16(0);
    PutU16(valueLength);
    PutU16(type);
    PutText(key);
    PadTo4();
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    return start;
  }

  void EndNode(std::size_t start) {
    const std::size_t length = bytes_.size() - start;
    if (length > 0xFFFF) throw std::length_error("version block node longer than 65535 bytes");
    bytes_[start] = static_cast<std::uint8_t>(length);
    bytes_[start + 1] = static_cast<std::uint8_t>(length >> 8);
  }

  static std::vector<std::uint8_t> TextValue(const std::u16string& text) {
    BlockWriter writer;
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

std::vector<std::uint8_t> FixedFileInfo(const VersionContent& content) {
  const auto high = [](const FixedVersion& v) { return std::uint32_t{v[0]} << 16 | v[1]; };
  const auto low = [](const FixedVersion& v) { return std::uint32_t{v[2]} << 16 | v[3]; };
  BlockWriter info;
  for (std::uint32_t field :
       {kFixedInfoSignature, kFixedInfoStructVersion, high(content.fileVersion),
        low(content.fileVersion), high(content.productVersion), low(content.productVersion),
        kFileFlagsMask, 0u, kFileOsWindows32, kFileTypeApplication, 0u, 0u, 0u}) {
    info.PutU32(field);
  }
  return info.Take();
}

std::vector<std::uint8_t> TranslationValue(const std::vector<VersionTranslation>& translations) {
  BlockWriter value;
  for (const VersionTranslation& translation : translations) {
    value.PutU16(translation.language);
    value.PutU16(translation.codePage);
  }
  return value.Take();
}

}  // namespace

std::u16string StringTableKey(VersionTranslation translation) {
  char key[9];
  std::snprintf(key, sizeof key, "%04X%04X", unsigned{translation.language},
                unsigned{translation.codePage});
  return std::u16string(key, key + 8);
}

std::vector<std::uint8_t> WriteVersionBlock(const VersionContent& content) {
  BlockWriter block;
  const std::vector<std::uint8_t> fixedInfo = FixedFileInfo(content);
  const std::size_t root = block.BeginNode(u"VS_VERSION_INFO", kBinaryNode, fixedInfo,
                                           static_cast<std::uint16_t>(fixedInfo.size()));

  const std::size_t stringFileInfo = block.BeginNode(u"StringFileInfo", kTextNode, {}, 0);
  for (const VersionStringTable& table : content.tables) {
    const std::size_t tableNode = block.BeginNode(table.key, kTextNode, {}, 0);
    for (const VersionString& string : table.strings) {
      // A string's value length counts 16-bit words, its terminating zero included.
      const std::size_t node =
          block.BeginNode(string.name, kTextNode, BlockWriter::TextValue(string.value),
                          static_cast<std::uint16_t>(string.value.size() + 1));
      block.EndNode(node);
    }
    block.EndNode(tableNode);
  }
  block.EndNode(stringFileInfo);

  if (!content.translations.empty()) {
    const std::size_t varFileInfo = block.BeginNode(u"VarFileInfo", kTextNode, {}, 0);
    const std::vector<std::uint8_t> translations = TranslationValue(content.translations);
    const std::size_t var = block.BeginNode(u"Translation", kBinaryNode, translations,
                                            static_cast<std::uint16_t>(translations.size()));
    block.EndNode(var);
    block.EndNode(varFileInfo);
  }
  block.EndNode(root);
  return block.Take();
}

}  // namespace frekvia
