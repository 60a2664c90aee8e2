#include "kit/tune.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/headless/headless.h"

namespace qw::kit {
namespace {

TEST(TuneTest, PlaysEachNoteInTurnAndRestsTakeTheirTimeSilently) {
  headless::HeadlessMachine box;
  box.machine.speaker.Tune(Tune{{500, 5}, Rest(0.5), {600, 2}});
  const std::vector<ToneRecord>& tones = box.tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_EQ(tones[0].hertz, 500);
  EXPECT_EQ(tones[0].ticks, 5);
  EXPECT_EQ(tones[1].hertz, 600);
  EXPECT_EQ(tones[1].ticks, 2);
  // The second tone starts after the first and the rest between them.
  EXPECT_NEAR(tones[1].start - tones[0].start, 5 / kTicksPerSecond + 0.5, 1e-9);
  EXPECT_NEAR(box.backend.Now(), 7 / kTicksPerSecond + 0.5, 1e-9);
}

TEST(TuneTest, MusicStringsKeepTheirLengthFromOnePieceToTheNext) {
  headless::HeadlessMachine box;
  // Sixteenth notes at 120 quarter notes a minute: an eighth of a second
  // from one note to the next, the second piece taking the first's length.
  box.machine.speaker.Play("L16N30");
  box.machine.speaker.Play("N33");
  const std::vector<ToneRecord>& tones = box.tones();
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[1].start - tones[0].start, 0.125, 1e-9);
  // Note 33 lies three semitones above note 30.
  EXPECT_NEAR(tones[1].hertz / tones[0].hertz, std::pow(2.0, 3.0 / 12), 1e-9);
  // Middle C is note 37.
  box.machine.speaker.Play("N37");
  EXPECT_NEAR(box.tones().back().hertz, 261.63, 0.01);
}

}  // namespace
}  // namespace qw::kit
