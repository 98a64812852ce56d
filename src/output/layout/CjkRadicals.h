#pragma once

namespace rezori {

// The unified ideograph a CJK radical or stroke stands for (⼈ U+2F08 → 人
// U+4EBA, ⻅ U+2EC5 → 见 U+89C1); 0 for any other character. CJK fonts often
// draw both with one glyph.
char32_t unifiedIdeographOf(char32_t character);

}  // namespace rezori
