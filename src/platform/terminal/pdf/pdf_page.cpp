#include "platform/terminal/pdf/pdf_page.h"

#include <cairo-ft.h>
#include <cairo-pdf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <filesystem>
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
// Kept clear at the paper's edges, which many printers cannot reach.
constexpr double kMargin = 18;

constexpr const char* kFontFamily = "DejaVu Sans Mono";
constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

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

// A run's letters as glyphs, each at its own column on the form (so the
// columns hold whatever the face's advance), and its text.
struct LaidRun {
  cairo_font_face_t* face = nullptr;
  bool double_width = false;
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
};

// Makes `face` the font of `cr`, twice as wide for double width.
void SetFont(cairo_t* cr, cairo_font_face_t* face, bool double_width) {
  cairo_set_font_face(cr, face);
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, kFontSize * (double_width ? 2 : 1),
                          kFontSize);
  cairo_set_font_matrix(cr, &matrix);
}

LaidRun LayRun(cairo_t* cr, const PrintedRun& run, cairo_font_face_t* face) {
  LaidRun laid{
      .face = face, .double_width = run.double_width, .utf8 = {}, .glyphs = {}};
  SetFont(cr, face, run.double_width);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  const double width = run.double_width ? 2 : 1;
  const double y = run.line * kLinePitch + kBaseline;
  for (std::size_t k = 0; k < run.text.size(); ++k) {
    std::string letter;
    AppendUtf8(letter, Cp437ToUnicode(static_cast<unsigned char>(run.text[k])));
    const double x =
        (run.column + static_cast<double>(k) * width) * kColumnWidth;
    cairo_glyph_t* letter_glyphs = nullptr;
    int count = 0;
    if (cairo_scaled_font_text_to_glyphs(
            font, x, y, letter.data(), static_cast<int>(letter.size()),
            &letter_glyphs, &count, nullptr, nullptr,
            nullptr) != CAIRO_STATUS_SUCCESS) {
      continue;
    }
    laid.glyphs.insert(laid.glyphs.end(), letter_glyphs, letter_glyphs + count);
    cairo_glyph_free(letter_glyphs);
    laid.utf8 += letter;
  }
  return laid;
}

// Where ink falls on the form, in its points.
struct InkBox {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
  bool empty = true;

  void Add(double x, double y, double width, double height) {
    if (width <= 0 || height <= 0) {
      return;
    }
    if (empty) {
      *this = {x, y, x + width, y + height, false};
      return;
    }
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x + width);
    bottom = std::max(bottom, y + height);
  }
};

void AddInk(cairo_t* cr, const LaidRun& laid, InkBox& box) {
  if (laid.glyphs.empty()) {
    return;
  }
  SetFont(cr, laid.face, laid.double_width);
  cairo_text_extents_t extents;
  cairo_glyph_extents(cr, laid.glyphs.data(),
                      static_cast<int>(laid.glyphs.size()), &extents);
  // The bearings are from the first glyph's origin.
  box.Add(laid.glyphs.front().x + extents.x_bearing,
          laid.glyphs.front().y + extents.y_bearing, extents.width,
          extents.height);
}

// The run's glyphs with its whole text as one cluster: a reader of the PDF
// then takes the run as one piece of text, its blanks as blanks, instead
// of guessing words from the wide gaps between double-width letters.
void DrawRun(cairo_t* cr, const LaidRun& laid) {
  SetFont(cr, laid.face, laid.double_width);
  const cairo_text_cluster_t cluster{static_cast<int>(laid.utf8.size()),
                                     static_cast<int>(laid.glyphs.size())};
  cairo_show_text_glyphs(cr, laid.utf8.data(),
                         static_cast<int>(laid.utf8.size()), laid.glyphs.data(),
                         static_cast<int>(laid.glyphs.size()), &cluster, 1,
                         cairo_text_cluster_flags_t{});
}

// Draws one page's runs with their ink centred on `paper`, scaled down
// where it would come nearer an edge than the margin.
void DrawPage(cairo_t* cr,
              const std::vector<LaidRun>& runs,
              const PaperSize& paper) {
  InkBox ink;
  for (const LaidRun& laid : runs) {
    AddInk(cr, laid, ink);
  }
  if (ink.empty) {
    return;
  }
  const double scale =
      std::min({1.0, (paper.width - 2 * kMargin) / (ink.right - ink.left),
                (paper.height - 2 * kMargin) / (ink.bottom - ink.top)});
  cairo_save(cr);
  cairo_translate(cr, paper.width / 2, paper.height / 2);
  cairo_scale(cr, scale, scale);
  cairo_translate(cr, -(ink.left + ink.right) / 2, -(ink.top + ink.bottom) / 2);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (const LaidRun& laid : runs) {
    DrawRun(cr, laid);
  }
  cairo_restore(cr);
}

}  // namespace

std::optional<std::string> RenderPdf(const PrintJob& job) {
  // A configuration of its own, not fontconfig's process-wide one: that one
  // is never freed (LeakSanitizer reports it).
  const Config config(FcInitLoadConfigAndFonts());
  if (!config) {
    return std::nullopt;
  }
  const Face regular = MonospaceFace(config.get(), false);
  const Face bold = MonospaceFace(config.get(), true);
  if (!regular || !bold) {
    return std::nullopt;
  }
  const PaperSize& paper = job.paper;
  std::string pdf;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(
      AppendTo, &pdf, paper.width, paper.height);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR,
                                 "Quillowick");
  if (!job.title.empty()) {
    cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_TITLE,
                                   job.title.c_str());
  }
  cairo_t* cr = cairo_create(surface);
  // The letters' metrics as the outlines have them, not rounded to a
  // screen's pixels, so that the ink measured is the ink on paper.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  for (int page = 0; page < job.printed.pages; ++page) {
    std::vector<LaidRun> runs;
    for (const PrintedRun& run : job.printed.runs) {
      if (run.page == page) {
        const bool heavy = run.emphasized || run.double_strike;
        runs.push_back(LayRun(cr, run, heavy ? bold.get() : regular.get()));
      }
    }
    DrawPage(cr, runs, paper);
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
