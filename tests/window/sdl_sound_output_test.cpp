// The tone player's output through SDL's audio, on SDL's disk driver: a
// device that plays at its own pace into a file, so what it was given can be
// read back. The queue stays as short as a device's buffer, drops and
// drains; every sample written reaches the device in order.
#include "platform/window/sdl_sound_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qw {
namespace {

constexpr unsigned kRate = 44100;

class SdlSoundOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
  }
  void TearDown() override { std::filesystem::remove(file_); }

  std::vector<std::int16_t> Played() const {
    std::ifstream in(file_, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in),
                            std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::copy_n(bytes.data(), samples.size() * 2,
                reinterpret_cast<char*>(samples.data()));
    return samples;
  }

  const std::string file_ = (std::filesystem::temp_directory_path() /
                             ("qw-sdl-sound-" + std::to_string(getpid())))
                                .string();
};

TEST_F(SdlSoundOutputTest, WritesReachTheDeviceInOrderThroughAShortQueue) {
  std::vector<std::int16_t> samples(kRate / 5);  // 200 ms
  for (std::size_t i = 0; i < samples.size(); ++i) {
    samples[i] = static_cast<std::int16_t>(1 + i % 1000);
  }
  {
    SdlSoundOutput output;
    const long chunk = output.Open(kRate).chunk;
    ASSERT_GT(chunk, 0);
    // Written a chunk at a time, as the player writes: the queue never
    // holds more than its buffer (30 ms) and a chunk.
    for (std::size_t at = 0; at < samples.size();
         at += static_cast<std::size_t>(chunk)) {
      const std::size_t count =
          std::min(samples.size() - at, static_cast<std::size_t>(chunk));
      ASSERT_TRUE(output.Write(std::span(samples).subspan(at, count)));
      EXPECT_LE(output.Queued(), kRate * 30 / 1000 + chunk);
    }
    output.Drain();
    EXPECT_EQ(output.Queued(), 0);
  }
  const std::vector<std::int16_t> played = Played();
  const auto found =
      std::search(played.begin(), played.end(), samples.begin(), samples.end());
  EXPECT_NE(found, played.end()) << "played " << played.size() << " samples";
}

TEST_F(SdlSoundOutputTest, DropEmptiesTheQueueAtOnce) {
  SdlSoundOutput output;
  ASSERT_GT(output.Open(kRate).chunk, 0);
  const std::vector<std::int16_t> samples(kRate / 100, 1000);
  ASSERT_TRUE(output.Write(samples));
  output.Drop();
  EXPECT_EQ(output.Queued(), 0);
}

TEST_F(SdlSoundOutputTest, NoDeviceIsNoOutput) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SdlSoundOutput output;
  EXPECT_EQ(output.Open(kRate).chunk, 0);
}

}  // namespace
}  // namespace qw
