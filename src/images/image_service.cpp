#include "images/image_service.h"

#include <string>
#include <utility>
#include <vector>

#include "images/picture_format.h"
#include "images/picture_sources.h"
#include "platform/disk.h"

namespace qw::images {
namespace {

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  for (;;) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) {
      return words;
    }
    text.remove_prefix(start);
    const std::size_t end = text.find(' ');
    words.push_back(text.substr(0, end));
    text.remove_prefix(end == std::string_view::npos ? text.size() : end);
  }
}

// Page "1" or "2" as an index into the pages, or -1.
int PageIndex(std::string_view page) {
  if (page == "1") {
    return 0;
  }
  if (page == "2") {
    return 1;
  }
  // Callers must test for -1 before they index the pages with it.
  return -1;
}

}  // namespace

void ImageService::OnScreenCommand(std::string_view command) {
  const std::vector<std::string_view> words = Words(command);
  if (words.size() == 3 && SameFileName(words[0], "*fp")) {
    const int page = PageIndex(words[1]);
    std::optional<Grid> picture = Picture(words[2]);
    // Both checks come before the move, so a failed load leaves the page's earlier picture in
    // place.
    if (page >= 0 && picture) {
      pages_[page] = std::move(picture);
    }
  } else if (words.size() == 2 && SameFileName(words[0], "*dp")) {
    const int page = PageIndex(words[1]);
    if (page >= 0 && pages_[page]) {
      screen_.PutCells(*pages_[page]);
    }
  } else if (words.size() == 1) {
    if (const std::optional<Grid> picture = Picture(words[0])) {
      screen_.PutCells(*picture);
    }
  }
}

// Parsed each time it is asked for: a start shows two of the pictures, and
// parsing one is quick, so the others' texts are never read and no parsed
// copy is kept. A malformed one counts as unknown; the picture tests make
// sure there is none.
std::optional<Grid> Picture(std::string_view name) {
  for (const PictureSource& source : PictureSources()) {
    if (SameFileName(source.name, name)) {
      std::string error;
      return ParsePicture(source.text, error);
    }
  }
  return std::nullopt;
}

// Reads the sources without parsing them, so a malformed picture is listed although Picture()
// returns nothing for it.
std::vector<std::string_view> PictureNames() {
  std::vector<std::string_view> names;
  for (const PictureSource& source : PictureSources()) {
    names.push_back(source.name);
  }
  return names;
}

}  // namespace qw::images
