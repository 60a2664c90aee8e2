#pragma once

#include "typing/course.h"
#include "typing/hand_overs.h"

// How each course program's copy of the shared routines behaves: its
// highlight-bar menu, its "Press SPACEBAR to continue..." prompt and its
// status save, one row per program.
namespace qw::typing::variant {

namespace form {
// UNIT1, UNIT2 and UNIT3: Esc takes the bar to the last item, a rejected key
// back to the item it started on.
inline constexpr kit::MenuForm kUnitMenu{};

// The notice of UNIT1 and UNIT2 before a lesson whose earlier lessons are not
// done.
inline constexpr kit::NoticeForm kUnitNotice{
    .box_colour = 7,
    .double_lines = true,
    .lines = {"You  have  not  completed  all  the",
              "previous lessons.    This may affect",
              "your ability to complete the required",
              "exercises.   Do you wish to continue?"},
    .answer = "(Y or N)",
};
}  // namespace form

inline constexpr CourseVariant kUnit1{
    .menu = form::kUnitMenu,
    .spacebar = {.column = 25, .sets_background = true},
    .save = {.notice = "  One Moment Please...    "},
    .unit = 1,
};

// A key pressed during the prompt's pause answers it: the flush comes first.
inline constexpr CourseVariant kUnit2{
    .menu = form::kUnitMenu,
    .spacebar = {.column = 26,
                 .order = kit::SpacebarForm::Order::kFlushPausePrompt},
    .save = {.notice = "  One Moment Please...     "},
    .unit = 2,
};

inline constexpr CourseVariant kUnit3{
    .menu = form::kUnitMenu,
    .spacebar = {.column = 25, .releases_caps_lock = true},
    .save = {.notice = "  One Moment Please...       ",
             .drive_line = "Be sure both diskettes are in the correct "
                           "drives... and the doors are closed."},
    .unit = 3,
};

// Esc at UNIT4's prompt leaves the unit.
inline constexpr CourseVariant kUnit4{
    .menu = {},
    .spacebar = {.column = 25,
                 .esc = kit::SpacebarForm::Esc::kHandOver,
                 .esc_hand_over = hand_over::kFourDotsToCourseMenu,
                 .releases_caps_lock = true},
    .save = {.notice = "  One Moment Please...      "},
    .unit = 4,
};

// INTRO's menu beeps at Esc like any other key; Esc at its prompt leaves for
// the selection page.
inline constexpr CourseVariant kIntro{
    .menu = {.foreground = 6, .esc = kit::MenuForm::Esc::kRejected},
    .spacebar = {.column = 26,
                 .sets_background = true,
                 .esc = kit::SpacebarForm::Esc::kHandOver,
                 .esc_hand_over = hand_over::kIntroToSelectionPage},
    .save = {.notice = "   One Moment Please...          "},
};

// The course menu's own loop: no number keys, so "2" and "8" move the bar.
// Its rejected key goes back to DefaultChoice, the item it starts on.
inline constexpr CourseVariant kSyllabus{
    .menu = {.digit_keys = false},
    .spacebar = {},
    .save = {},
};

inline constexpr CourseVariant kFinal{
    .menu = {},
    .spacebar = {.prompt = "  Press SPACEBAR to continue...",
                 .column = 25,
                 .esc = kit::SpacebarForm::Esc::kHandOver,
                 .esc_hand_over = hand_over::kFinalToCourseMenu,
                 .releases_caps_lock = true},
    .save = {.notice = "  One Moment Please...   "},
    .program = "FINAL",
};

// ADMIN's own any-key pause, where Esc continues like any other key. ADMIN
// saves no student's status; its retry screens take the drive line.
inline constexpr CourseVariant kAdmin{
    .menu = {.foreground = 2,
             .rejected = kit::MenuForm::Rejected::kKeepCurrent,
             .flushes_first = true},
    .spacebar = {.prompt = "Press any key to continue...",
                 .column = 25,
                 .sets_background = true,
                 .pause = 1.5,
                 .esc = kit::SpacebarForm::Esc::kContinues},
    .save = {},
};

}  // namespace qw::typing::variant
