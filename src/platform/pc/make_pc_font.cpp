// make_pc_font OUTPUT FONT.psf...
// Writes the C++ source of kPcFont: each code page 437 code's glyph from the
// first console font that draws it. Fails, saying why, when a font cannot be
// read or some code has no glyph.
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "platform/pc/psf_font.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_pc_font OUTPUT FONT.psf...\n";
    return 2;
  }
  std::vector<qw::PsfFont> fonts;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::cerr << "make_pc_font: " << argv[i] << ": cannot be opened\n";
      return 1;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<qw::PsfFont> font = qw::ReadPsf(bytes, error);
    if (!font) {
      std::cerr << "make_pc_font: " << argv[i] << ": " << error << "\n";
      return 1;
    }
    fonts.push_back(std::move(*font));
  }
  std::string error;
  const std::optional<qw::Cp437Font> table = qw::BuildCp437Font(fonts, error);
  if (!table) {
    std::cerr << "make_pc_font: " << error << "\n";
    return 1;
  }
  std::ofstream out(argv[1]);
  out << "// Made by make_pc_font from the console fonts.\n"
         "#include \"platform/pc/pc_font.h\"\n\n"
         "namespace qw {\n\n"
         "const Cp437Font kPcFont = {{\n";
  static constexpr char kHex[] = "0123456789abcdef";
  for (const qw::Glyph8x16& glyph : *table) {
    out << "    {{";
    for (std::size_t row = 0; row < glyph.size(); ++row) {
      out << (row == 0 ? "" : ", ") << "0x" << kHex[glyph[row] >> 4]
          << kHex[glyph[row] & 15];
    }
    out << "}},\n";
  }
  out << "}};\n\n}  // namespace qw\n";
  out.close();
  if (!out) {
    std::cerr << "make_pc_font: cannot write " << argv[1] << "\n";
    return 1;
  }
  return 0;
}
