#pragma once
// Arabic text made ready for a left-to-right text renderer: letters joined into their contextual
// presentation forms (FriBidi) and each line put in visual order. Marks and digits stay as
// they are; lines are shaped one by one.
#include <string>

namespace eng {

std::string ShapeArabicForDisplay(const std::string& utf8);

}  // namespace eng
