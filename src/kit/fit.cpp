#include "kit/fit.h"

#include "platform/cp437.h"

namespace qw::kit {

std::string FitToCells(std::string_view utf8, int cells) {
  std::size_t end = 0;
  for (int taken = 0; taken < cells && end < utf8.size(); ++taken) {
    char32_t character;
    end += static_cast<std::size_t>(DecodeUtf8(utf8.substr(end), character));
  }
  return std::string(utf8.substr(0, end));
}

}  // namespace qw::kit
