// The top-ten file's reader over any file contents: damaged lines, lines of
// any length, names of any bytes, numbers of any form.
//
// Input: the bytes of TOP10.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/disk.h"
#include "platform/headless/headless.h"
#include "rapido/top_ten.h"

namespace {

namespace rapido = qw::rapido;

void CheckLists(const rapido::Lists& lists) {
  for (const rapido::List& list : lists) {
    for (std::size_t rank = 0; rank < list.size(); ++rank) {
      const rapido::Place& place = list[rank];
      // Fit for the top-ten page and for the file: short, of the characters
      // a registration gives, a finite score in order.
      FUZZ_CHECK(place.name.size() <=
                 static_cast<std::size_t>(rapido::kLongestName));
      for (char c : place.name) {
        FUZZ_CHECK(rapido::NameCharacter(static_cast<unsigned char>(c)));
      }
      FUZZ_CHECK(std::isfinite(place.score));
      if (rank > 0) {
        FUZZ_CHECK(list[rank - 1].score >= place.score);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  qw::headless::MemoryDisk disk;
  disk.Put(rapido::kTopTenFile,
           std::string_view(reinterpret_cast<const char*>(data), size));
  std::vector<std::string> lines;
  FUZZ_CHECK(qw::ReadLines(disk, "top10", lines, 30) == qw::DiskResult::kOk);
  const rapido::Lists lists = rapido::ListsFromLines(lines);
  CheckLists(lists);
  // Written, the lists read back as written, and writing them again gives
  // the same file.
  const std::vector<std::string> written = rapido::LinesOf(lists);
  FUZZ_CHECK(written.size() == 30);
  const rapido::Lists again = rapido::ListsFromLines(written);
  CheckLists(again);
  FUZZ_CHECK(rapido::LinesOf(again) == written);
  // An offer keeps every list in order.
  rapido::Lists offered = again;
  rapido::OfferScore(offered[0], "Ace", 42.5f);
  CheckLists(offered);
  return 0;
}
