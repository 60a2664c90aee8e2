#pragma once

#include "tmux_session.h"

namespace qw::e2e {

// At the game's square prompt: chooses `square`, then types the sentence
// shown on row 21 (in `sentence_colour` on black) a few keys at a time, each
// part echoed before the next goes in.
::testing::AssertionResult WinSquare(const TmuxSession& session,
                                     int square,
                                     int sentence_colour);

}  // namespace qw::e2e
