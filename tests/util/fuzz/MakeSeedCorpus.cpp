// SPDX-FileCopyrightText: 2026 Korvanth
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the fuzzer's seed corpus: the test fixtures in every container.
//
//   make-seed-corpus <directory>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "VersionFixtures.h"

namespace {

using namespace frekvia;
using fixtures::TBytes;

// Creates or overwrites directory/name with the raw bytes.
void Write(const std::filesystem::path& directory, const std::string& name, const TBytes& bytes) {
  std::ofstream out(directory / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <directory>\n";
    // A wrong argument count exits with 2.
    return 2;
  }
  const std::filesystem::path directory = argv[1];
  // Creates the directory and any missing parents; an existing directory is kept.
  std::filesystem::create_directories(directory);

  // Three blocks: the sample, the sample without translations, and the sample plus strings holding
  // non-ASCII characters, one outside the Basic Multilingual Plane, and an empty value.
  TVersionContent withoutTranslation = fixtures::SampleContent();
  withoutTranslation.Translations.clear();
  TVersionContent odd = fixtures::SampleContent();
  odd.Tables[0].Strings.push_back({u"Comments", u"\u00A9 \u20AC \u0101 \U0001F600"});
  odd.Tables[0].Strings.push_back({u"LegalTrademarks", u""});
  const TBytes blocks[] = {fixtures::SampleBlock(), WriteVersionBlock(withoutTranslation),
                           WriteVersionBlock(odd)};

  // Each block N is written as block-N and as <container>-N for each of the four containers.
  int index = 0;
  for (const TBytes& block : blocks) {
    const std::string suffix = std::to_string(index++);
    Write(directory, "block-" + suffix, block);
    for (auto container : {fixtures::TContainer::Pe32, fixtures::TContainer::Pe32Plus,
                           fixtures::TContainer::Elf32, fixtures::TContainer::Elf64}) {
      Write(directory, fixtures::ContainerName(container) + "-" + suffix,
            fixtures::Wrap(container, block));
    }
  }
  // One PE holding 0x0807, 0x0C09 and neutral under name ID 1, plus 0x0409 under name ID 2.
  Write(
      directory, "pe-languages",
      fixtures::WrapInPe(
          false,
          {{0x0807, blocks[0]}, {0x0C09, blocks[2]}, {0x0000, blocks[1]}, {0x0409, blocks[0], 2}}));
  return 0;
}
