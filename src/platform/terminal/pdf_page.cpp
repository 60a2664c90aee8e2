#include "platform/terminal/pdf_page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/cp437.h"

namespace qw {
namespace {

// The printer's pitch: pica columns, six lines to the inch. At 12 points
// DejaVu Sans Mono's letters are as wide as a pica column.
constexpr double kColumnWidth = 72.0 / 10;
constexpr double kLinePitch = 72.0 / 6;
constexpr double kFontSize = 12;
constexpr double kBaseline = 9.5;  // from the top of a line
constexpr double kFormWidth = kPrinterColumns * kColumnWidth;
constexpr double kFormHeight = kPrinterLinesPerPage * kLinePitch;
// Kept clear at the paper's edges, which many printers cannot reach.
constexpr double kMargin = 18;

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

struct NamedPaper {
  const char* name;
  PaperSize size;
};

constexpr std::array<NamedPaper, 8> kPapers = {{
    {"a3", {842, 1191}},
    {"a4", kA4},
    {"a5", {420, 595}},
    {"b5", {499, 709}},
    {"letter", {612, 792}},
    {"legal", {612, 1008}},
    {"executive", {522, 756}},
    {"tabloid", {792, 1224}},
}};

struct ConfigDeleter {
  void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
using Config = std::unique_ptr<FcConfig, ConfigDeleter>;

struct PatternDeleter {
  void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;

struct FaceDeleter {
  void operator()(cairo_font_face_t* face) const {
    cairo_font_face_destroy(face);
  }
};
using Face = std::unique_ptr<cairo_font_face_t, FaceDeleter>;

// Whether fontconfig's `match` is the face asked for, not a stand-in.
bool IsDejaVuMono(FcPattern* match, bool bold) {
  FcChar8* family = nullptr;
  int weight = 0;
  return FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
         std::string_view(reinterpret_cast<const char*>(family)) ==
             kFontFamily &&
         FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch &&
         (weight >= FC_WEIGHT_BOLD) == bold;
}

// DejaVu Sans Mono as fontconfig finds it with `config`, else from Debian's
// font directory, else the monospaced face fontconfig offers in its place.
Face MonospaceFace(FcConfig* config, bool bold) {
  Pattern wanted(FcPatternCreate());
  FcPatternAddString(wanted.get(), FC_FAMILY,
                     reinterpret_cast<const FcChar8*>(kFontFamily));
  FcPatternAddInteger(wanted.get(), FC_WEIGHT,
                      bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(wanted.get(), FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(config, wanted.get(), FcMatchPattern);
  FcDefaultSubstitute(wanted.get());
  FcResult result = FcResultNoMatch;
  Pattern match(FcFontMatch(config, wanted.get(), &result));
  if (!match || !IsDejaVuMono(match.get(), bold)) {
    const std::string file =
        std::string(kFontDirectory) +
        (bold ? "DejaVuSansMono-Bold.ttf" : "DejaVuSansMono.ttf");
    if (std::filesystem::exists(file)) {
      match.reset(FcPatternCreate());
      FcPatternAddString(match.get(), FC_FILE,
                         reinterpret_cast<const FcChar8*>(file.c_str()));
      FcPatternAddInteger(match.get(), FC_INDEX, 0);
    }
  }
  if (!match) {
    return nullptr;
  }
  Face face(cairo_ft_font_face_create_for_pattern(match.get()));
  if (cairo_font_face_status(face.get()) != CAIRO_STATUS_SUCCESS) {
    return nullptr;
  }
  return face;
}

cairo_status_t AppendTo(void* closure,
                        const unsigned char* data,
                        unsigned int length) {
  static_cast<std::string*>(closure)->append(
      reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

// Draws `run` with each letter at its own column, so the columns hold
// whatever the face's advance; the text goes with the glyphs, one letter to
// a cluster, so that the PDF's text reads as printed.
void DrawRun(cairo_t* cr, const PrintedRun& run, cairo_font_face_t* face) {
  const double scale = run.double_width ? 2 : 1;
  cairo_set_font_face(cr, face);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, kFontSize * scale, kFontSize);
  cairo_set_font_matrix(cr, &matrix);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);

  const double y = run.line * kLinePitch + kBaseline;
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  for (std::size_t k = 0; k < run.text.size(); ++k) {
    std::string letter;
    AppendUtf8(letter, Cp437ToUnicode(static_cast<unsigned char>(run.text[k])));
    const double x =
        (run.column + static_cast<double>(k) * scale) * kColumnWidth;
    cairo_glyph_t* letter_glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(
            font, x, y, letter.data(), static_cast<int>(letter.size()),
            &letter_glyphs, &count, nullptr, nullptr,
            nullptr) != CAIRO_STATUS_SUCCESS) {
      continue;
    }
    glyphs.insert(glyphs.end(), letter_glyphs, letter_glyphs + count);
    cairo_glyph_free(letter_glyphs);
    clusters.push_back({static_cast<int>(letter.size()), count});
    utf8 += letter;
  }
  cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()),
                         glyphs.data(), static_cast<int>(glyphs.size()),
                         clusters.data(), static_cast<int>(clusters.size()),
                         cairo_text_cluster_flags_t{});
}

}  // namespace

PaperSize ReadPaperSize(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    std::string name;
    for (const char c : line) {
      if (!std::isspace(static_cast<unsigned char>(c))) {
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      }
    }
    if (name.empty() || name.front() == '#') {
      continue;
    }
    for (const NamedPaper& paper : kPapers) {
      if (name == paper.name) {
        return paper.size;
      }
    }
    break;
  }
  return kA4;
}

std::optional<std::string> RenderPdf(const PrintedJob& job,
                                     const PaperSize& paper) {
  // A configuration of its own, not fontconfig's process-wide one: that one
  // is never freed (LeakSanitizer reports it), and this one is read afresh,
  // so a font installed since the last print is found.
  const Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    return std::nullopt;
  }
  const Face regular = MonospaceFace(config.get(), false);
  const Face bold = MonospaceFace(config.get(), true);
  if (!regular || !bold) {
    return std::nullopt;
  }
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendTo, &pdf, paper.width, paper.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 "Quillowick");
  cairo_t* cr = cairo_create(surface);

  const double scale = std::min({1.0, (paper.width - 2 * kMargin) / kFormWidth,
                                 (paper.height - 2 * kMargin) / kFormHeight});
  for (int page = 0; page < job.pages; ++page) {
    cairo_save(cr);
    cairo_translate(cr, (paper.width - kFormWidth * scale) / 2,
                    (paper.height - kFormHeight * scale) / 2);
    cairo_scale(cr, scale, scale);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const PrintedRun& run : job.runs) {
      if (run.page == page) {
        const bool heavy = run.emphasized || run.double_strike;
        DrawRun(cr, run, heavy ? bold.get() : regular.get());
      }
    }
    cairo_restore(cr);
    cairo_show_page(cr);
  }
  const bool drawn = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const bool written =
      drawn && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  if (!written) {
    return std::nullopt;
  }
  return pdf;
}

}  // namespace qw
