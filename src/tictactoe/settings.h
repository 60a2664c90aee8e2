#pragma once

#include "tictactoe/tictactoe.h"

// How each program's game differs, one entry per program.
namespace qw::tictactoe::settings {

// Unit 2's test: the first key is read once, and its losses are marked in
// bright white.
inline constexpr Settings kLesson6{
    .label_column = 45,
    .pause_after_drawing = 0.8,
    .prompt_colour = 2,
    .skill_line_colour = 2,
    .sentence_colour = 14,
    .first_key = FirstKey::kReadOnce,
    .wrong_key_echo_colour = 15,
    .wrong_key_message_colour = 15,
    .out_of_time = {.score_card = 6, .zarkel_mark = 15},
    .wrong_key = {.score_card = 6, .zarkel_mark = 15},
    .player_won = {20,
                   15,
                   {0, 7},
                   " * * * * *  CONGRATULATIONS!  YOU WON  * * * * * "},
    .zarkel_won = {20,
                   19,
                   {7, 0},
                   "SORRY.... ZARKEL THE COMPUTER IS A WINNER!"},
};

// The NOUGHTS program: a wrong first key only beeps; a lost turn's score
// card line and Zarkel's mark keep the colour of the loss message that came
// before them.
inline constexpr Settings kNoughts{
    .label_column = 50,
    .pause_after_drawing = 0,
    .prompt_colour = 7,
    .skill_line_colour = 2,
    .sentence_colour = 15,
    .first_key = FirstKey::kWaitForCorrect,
    .wrong_key_echo_colour = 14,
    .wrong_key_message_colour = 6,
    .out_of_time = {.score_card = 15, .zarkel_mark = 15},
    .wrong_key = {.score_card = 7, .zarkel_mark = 7},
    .player_won = {20,
                   12,
                   {14, 1},
                   " * * * * *  Congratulations ",
                   /*names_player=*/true,
                   ", YOU WON  * * * * * "},
    .zarkel_won = {20,
                   19,
                   {4, 0},
                   "SORRY.... ZARKEL THE COMPUTER IS A WINNER!"},
};

}  // namespace qw::tictactoe::settings
