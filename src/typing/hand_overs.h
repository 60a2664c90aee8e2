#pragma once

#include "typing/course.h"

// The "One Moment Please" screens of the course programs' hand-overs, with
// the program each starts. The course menu's own two-line screen names the
// item chosen and stands with the course menu.
namespace qw::typing::hand_over {

inline constexpr kit::HandOverScreen kIntroToCourseMenu{
    10, 20, "One Moment Please... Going to Course Menu", "SYLLABUS.OVL"};
inline constexpr kit::HandOverScreen kIntroToSelectionPage{
    10, 20, "One Moment Please... Returning to Selection Page", "select.exe"};
// UNIT1 and UNIT2.
inline constexpr kit::HandOverScreen kUnitToCourseMenu{
    10, 20, "One Moment Please... Returning to Course Menu", "SYLLABUS.OVL"};
// UNIT3, UNIT4, and FINAL after a failed or refused test: four dots, as
// those programs have always had it.
inline constexpr kit::HandOverScreen kFourDotsToCourseMenu{
    10, 20, "One Moment Please.... Returning to Course Menu", "SYLLABUS.OVL"};
// FINAL on Esc, or on its closing menu's choice 1.
inline constexpr kit::HandOverScreen kFinalToCourseMenu{
    10, 20, "One Moment Please... Returning to Course Menu", "SYLLABUS.OVL",
    /*hides_cursor=*/true};
inline constexpr kit::HandOverScreen kAdminToSelectionPage{
    10, 15, "One Moment Please... Returning to Selection Page", "SELECT"};

}  // namespace qw::typing::hand_over
