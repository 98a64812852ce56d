#pragma once

#include <QString>

namespace rezori {

// Qt's PDF engine writes each embedded font's ToUnicode map by looking up,
// for every glyph, the lowest code point of the font's character map that
// reaches it. The CJK fonts draw a radical and its ideograph with one glyph,
// so the text layer of "人民医院" reads "⼈⺠医院". This corrects the maps of a
// PDF file Qt wrote: a radical or stroke becomes the ideograph it stands for,
// unless `drawnText` (what was painted into the file) holds that radical
// itself. The correction is appended as an incremental update; a file that
// needs none is left untouched. Throws Error when the file cannot be read,
// parsed or written.
void correctPdfTextLayer(const QString& path, const QString& drawnText);

}  // namespace rezori
