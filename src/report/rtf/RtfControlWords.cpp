/*
 * Holds the fixed tables that link RTF control words, list-level numberings and control symbols to
 * the actions that reading and writing apply, and looks entries up in both directions.
 * findControlWord is the reading side: a hash index over kControlWords, built on first use, maps a
 * word's name to its entry. controlWordFor is the writing side: it scans the table in order for
 * the first entry with a given action and value. Where several words share a meaning, the one
 * listed first is the one written. The level-numbering and control-symbol tables are scanned
 * linearly both ways, with a fixed fallback when nothing matches.
 */
#include "report/rtf/RtfControlWords.h"

#include <QTextCharFormat>
#include <QTextFrameFormat>
#include <QTextListFormat>

#include <algorithm>
#include <unordered_map>

namespace rezori::rtf {

namespace {

// Shorthand for the value of destinations whose groups are read past. Because nonshppict, fldinst,
// header, footer and similar groups take this value, only a picture's shppict form and a field's
// fldrslt result reach the document text.
constexpr int skip = static_cast<int>(Destination::Skip);

// Turns an enumerator of any of the enums used in the table into the int that ControlWord::value
// holds. It does so at compile time, so the table can stay constexpr.
template <typename Enum> constexpr int v(Enum value)
{
    return static_cast<int>(value);
}

// clang-format off
constexpr ControlWord kControlWords[] = {
    // Destinations. Unknown destinations marked with \* are skipped as well.
    {"fonttbl", Action::Destination, v(Destination::FontTable)},
    {"colortbl", Action::Destination, v(Destination::ColourTable)},
    {"pict", Action::Destination, v(Destination::Picture)},
    {"listtable", Action::Destination, v(Destination::ListTable)},
    {"list", Action::Destination, v(Destination::List)},
    {"listlevel", Action::Destination, v(Destination::ListLevel)},
    {"listoverridetable", Action::Destination, v(Destination::ListOverrideTable)},
    {"listoverride", Action::Destination, v(Destination::ListOverride)},
    {"pn", Action::Destination, v(Destination::ParagraphNumbering)},
    {"fldrslt", Action::Destination, v(Destination::Text)},
    {"shppict", Action::Destination, v(Destination::Text)},
    {"info", Action::Destination, skip}, {"stylesheet", Action::Destination, skip},
    {"header", Action::Destination, skip}, {"headerl", Action::Destination, skip},
    {"headerr", Action::Destination, skip}, {"headerf", Action::Destination, skip},
    {"footer", Action::Destination, skip}, {"footerl", Action::Destination, skip},
    {"footerr", Action::Destination, skip}, {"footerf", Action::Destination, skip},
    {"footnote", Action::Destination, skip}, {"annotation", Action::Destination, skip},
    {"atnid", Action::Destination, skip}, {"atnauthor", Action::Destination, skip},
    {"fldinst", Action::Destination, skip}, {"nonshppict", Action::Destination, skip},
    {"pntext", Action::Destination, skip}, {"listtext", Action::Destination, skip},
    {"pntxta", Action::Destination, skip}, {"pntxtb", Action::Destination, skip},
    {"leveltext", Action::Destination, skip}, {"levelnumbers", Action::Destination, skip},
    {"listname", Action::Destination, skip}, {"xe", Action::Destination, skip},
    {"tc", Action::Destination, skip}, {"txe", Action::Destination, skip},
    {"rxe", Action::Destination, skip}, {"template", Action::Destination, skip},
    {"private", Action::Destination, skip}, {"revtbl", Action::Destination, skip},
    {"rsidtbl", Action::Destination, skip}, {"filetbl", Action::Destination, skip},
    {"objdata", Action::Destination, skip}, {"objclass", Action::Destination, skip},
    {"bkmkstart", Action::Destination, skip}, {"bkmkend", Action::Destination, skip},
    {"shpinst", Action::Destination, skip}, {"datafield", Action::Destination, skip},
    {"ftnsep", Action::Destination, skip}, {"ftnsepc", Action::Destination, skip},
    {"ftncn", Action::Destination, skip}, {"aftnsep", Action::Destination, skip},
    {"aftnsepc", Action::Destination, skip}, {"aftncn", Action::Destination, skip},
    {"pgdsctbl", Action::Destination, skip}, {"userprops", Action::Destination, skip},
    {"docvar", Action::Destination, skip}, {"xmlnstbl", Action::Destination, skip},
    {"themedata", Action::Destination, skip}, {"colorschememapping", Action::Destination, skip},
    {"latentstyles", Action::Destination, skip}, {"datastore", Action::Destination, skip},
    {"generator", Action::Destination, skip}, {"fchars", Action::Destination, skip},
    {"lchars", Action::Destination, skip}, {"do", Action::Destination, skip},
    {"pnseclvl", Action::Destination, skip}, {"listpicture", Action::Destination, skip},
    {"picprop", Action::Destination, skip}, {"blipuid", Action::Destination, skip},
    {"falt", Action::Destination, skip}, {"panose", Action::Destination, skip},
    {"comment", Action::Destination, skip}, {"formfield", Action::Destination, skip},

    // Document and font table.
    {"ansicpg", Action::AnsiCodePage},
    {"mac", Action::DocumentCodePage, 10000}, {"pc", Action::DocumentCodePage, 437},
    {"pca", Action::DocumentCodePage, 850},
    {"deff", Action::DefaultFont},
    {"f", Action::Font},
    {"fcharset", Action::FontCharset},
    {"cpg", Action::FontCodePage},

    // Colour table.
    {"red", Action::Red}, {"green", Action::Green}, {"blue", Action::Blue},

    // Characters.
    {"plain", Action::Plain},
    {"b", Action::Bold},
    {"i", Action::Italic},
    {"strike", Action::Strike}, {"striked", Action::Strike},
    {"ul", Action::Underline, v(QTextCharFormat::SingleUnderline)},
    {"ulnone", Action::Underline, v(QTextCharFormat::NoUnderline)},
    {"uld", Action::Underline, v(QTextCharFormat::DotLine)},
    {"uldash", Action::Underline, v(QTextCharFormat::DashUnderline)},
    {"uldashd", Action::Underline, v(QTextCharFormat::DashDotLine)},
    {"uldashdd", Action::Underline, v(QTextCharFormat::DashDotDotLine)},
    {"ulwave", Action::Underline, v(QTextCharFormat::WaveUnderline)},
    {"uldb", Action::Underline, v(QTextCharFormat::SingleUnderline)},
    {"ulth", Action::Underline, v(QTextCharFormat::SingleUnderline)},
    {"ulw", Action::Underline, v(QTextCharFormat::SingleUnderline)},
    {"ulhwave", Action::Underline, v(QTextCharFormat::WaveUnderline)},
    {"ululdbwave", Action::Underline, v(QTextCharFormat::WaveUnderline)},
    {"ulldash", Action::Underline, v(QTextCharFormat::DashUnderline)},
    {"ulthd", Action::Underline, v(QTextCharFormat::DotLine)},
    {"ulthdash", Action::Underline, v(QTextCharFormat::DashUnderline)},
    {"ulthldash", Action::Underline, v(QTextCharFormat::DashUnderline)},
    {"ulthdashd", Action::Underline, v(QTextCharFormat::DashDotLine)},
    {"ulthdashdd", Action::Underline, v(QTextCharFormat::DashDotDotLine)},
    {"fs", Action::FontSize},
    {"cf", Action::Foreground},
    {"highlight", Action::Background}, {"chcbpat", Action::Background}, {"cb", Action::Background},
    {"up", Action::Up},
    {"dn", Action::Down},
    {"super", Action::VerticalAlignment, v(QTextCharFormat::AlignSuperScript)},
    {"sub", Action::VerticalAlignment, v(QTextCharFormat::AlignSubScript)},
    {"nosupersub", Action::VerticalAlignment, v(QTextCharFormat::AlignNormal)},
    {"v", Action::Hidden},
    {"loch", Action::DoubleByte, 0}, {"hich", Action::DoubleByte, 0}, {"dbch", Action::DoubleByte, 1},
    {"ltrch", Action::RightToLeft, 0}, {"rtlch", Action::RightToLeft, 1},
    {"af", Action::AssociatedFont}, {"afs", Action::AssociatedFontSize},
    {"ab", Action::AssociatedBold}, {"ai", Action::AssociatedItalic},
    {"u", Action::Unicode},
    {"uc", Action::UnicodeSkip},
    {"tab", Action::Character, u'\t'},
    {"line", Action::Character, 0x2028},
    {"emdash", Action::Character, 0x2014}, {"endash", Action::Character, 0x2013},
    {"bullet", Action::Character, 0x2022},
    {"lquote", Action::Character, 0x2018}, {"rquote", Action::Character, 0x2019},
    {"ldblquote", Action::Character, 0x201C}, {"rdblquote", Action::Character, 0x201D},
    {"emspace", Action::Character, 0x2003}, {"enspace", Action::Character, 0x2002},
    {"qmspace", Action::Character, 0x2005},
    {"zwj", Action::Character, 0x200D}, {"zwnj", Action::Character, 0x200C},
    {"ltrmark", Action::Character, 0x200E}, {"rtlmark", Action::Character, 0x200F},

    // Paragraphs. Cells of nested tables become paragraphs of the outer cell.
    {"par", Action::ParagraphEnd}, {"sect", Action::ParagraphEnd}, {"page", Action::ParagraphEnd},
    {"nestcell", Action::ParagraphEnd}, {"nestrow", Action::ParagraphEnd},
    {"pard", Action::ParagraphDefault},
    {"ql", Action::Alignment, v(Qt::AlignLeft)},
    {"qc", Action::Alignment, v(Qt::AlignHCenter)},
    {"qr", Action::Alignment, v(Qt::AlignRight)},
    {"qj", Action::Alignment, v(Qt::AlignJustify)},
    {"qd", Action::Alignment, v(Qt::AlignJustify)},
    {"li", Action::LeftIndent}, {"lin", Action::LeftIndent},
    {"ri", Action::RightIndent}, {"rin", Action::RightIndent},
    {"fi", Action::FirstLineIndent},
    {"sb", Action::SpaceBefore},
    {"sa", Action::SpaceAfter},
    {"sl", Action::LineSpacing},
    {"slmult", Action::LineSpacingMultiple},
    {"intbl", Action::InTable},
    {"ls", Action::ListOverride},
    {"ilvl", Action::ListLevel},

    // Paragraph numbering (\pn) and list tables. "pnlvlbody" numbers the
    // paragraph in the style its other words give, decimal by default.
    {"pnlvlblt", Action::Numbering, v(QTextListFormat::ListDisc)},
    {"pnlvlbody", Action::Numbering, v(QTextListFormat::ListStyleUndefined)},
    {"pndec", Action::Numbering, v(QTextListFormat::ListDecimal)},
    {"pnucltr", Action::Numbering, v(QTextListFormat::ListUpperAlpha)},
    {"pnlcltr", Action::Numbering, v(QTextListFormat::ListLowerAlpha)},
    {"pnucrm", Action::Numbering, v(QTextListFormat::ListUpperRoman)},
    {"pnlcrm", Action::Numbering, v(QTextListFormat::ListLowerRoman)},
    {"pnlvl", Action::NumberingLevel},
    {"listid", Action::ListId},
    {"levelnfc", Action::LevelNumbering}, {"levelnfcn", Action::LevelNumbering},

    // Tables.
    {"cell", Action::Cell},
    {"row", Action::Row},
    {"trowd", Action::RowDefaults},
    {"trgaph", Action::RowGap},
    {"trleft", Action::RowLeft},
    {"trql", Action::RowAlignment, v(Qt::AlignLeft)},
    {"trqc", Action::RowAlignment, v(Qt::AlignHCenter)},
    {"trqr", Action::RowAlignment, v(Qt::AlignRight)},
    {"cellx", Action::CellEdge},
    {"clmrg", Action::CellMerge, v(CellMerge::WithPrevious)},
    {"clvmrg", Action::CellMerge, v(CellMerge::WithAbove)},
    {"clbrdrt", Action::CellBorder, v(BorderSide::Top)},
    {"clbrdrl", Action::CellBorder, v(BorderSide::Left)},
    {"clbrdrb", Action::CellBorder, v(BorderSide::Bottom)},
    {"clbrdrr", Action::CellBorder, v(BorderSide::Right)},
    {"trbrdrt", Action::RowBorder, v(BorderSide::Top)},
    {"trbrdrl", Action::RowBorder, v(BorderSide::Left)},
    {"trbrdrb", Action::RowBorder, v(BorderSide::Bottom)},
    {"trbrdrr", Action::RowBorder, v(BorderSide::Right)},
    {"trbrdrh", Action::RowBorder, v(BorderSide::InsideHorizontal)},
    {"trbrdrv", Action::RowBorder, v(BorderSide::InsideVertical)},
    {"brdrt", Action::ParagraphBorder}, {"brdrl", Action::ParagraphBorder},
    {"brdrb", Action::ParagraphBorder}, {"brdrr", Action::ParagraphBorder},
    {"box", Action::ParagraphBorder}, {"brdrbtw", Action::ParagraphBorder},
    {"brdrbar", Action::ParagraphBorder},
    {"brdrs", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Solid)},
    {"brdrth", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Solid)},
    {"brdrsh", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Solid)},
    {"brdrdb", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Double)},
    {"brdrdot", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Dotted)},
    {"brdrdash", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Dashed)},
    {"brdrdashsm", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Dashed)},
    {"brdrdashd", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_DotDash)},
    {"brdrdashdd", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_DotDotDash)},
    {"brdrengrave", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Groove)},
    {"brdremboss", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Ridge)},
    {"brdrinset", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Inset)},
    {"brdroutset", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_Outset)},
    {"brdrnone", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_None)},
    {"brdrnil", Action::BorderStyle, v(QTextFrameFormat::BorderStyle_None)},
    {"brdrw", Action::BorderWidth},
    {"brdrcf", Action::BorderColour},
    {"clcbpat", Action::CellBackground},

    // Pictures.
    {"pngblip", Action::PictureKind, v(PictureKind::Png)},
    {"jpegblip", Action::PictureKind, v(PictureKind::Jpeg)},
    {"dibitmap", Action::PictureKind, v(PictureKind::DeviceIndependentBitmap)},
    {"wbitmap", Action::PictureKind, v(PictureKind::Unknown)},
    {"wmetafile", Action::PictureKind, v(PictureKind::Metafile)},
    {"emfblip", Action::PictureKind, v(PictureKind::Metafile)},
    {"macpict", Action::PictureKind, v(PictureKind::Metafile)},
    {"pmmetafile", Action::PictureKind, v(PictureKind::Metafile)},
    {"picw", Action::PictureWidth},
    {"pich", Action::PictureHeight},
    {"picwgoal", Action::PictureGoalWidth},
    {"pichgoal", Action::PictureGoalHeight},
    {"picscalex", Action::PictureScaleX},
    {"picscaley", Action::PictureScaleY},
};
// clang-format on

struct LevelNumbering {
    // The \levelnfc number of a list level.
    int numbering;
    // The Qt list style that number reads as.
    QTextListFormat::Style style;
};

// Read in both directions. Each number and each style appears only once here, so both lookups find
// at most one match. Number 23 reads as a disc bullet.
constexpr LevelNumbering kLevelNumberings[] = {
    {0, QTextListFormat::ListDecimal},
    {1, QTextListFormat::ListUpperRoman},
    {2, QTextListFormat::ListLowerRoman},
    {3, QTextListFormat::ListUpperAlpha},
    {4, QTextListFormat::ListLowerAlpha},
    {23, QTextListFormat::ListDisc},
};
// What levelNumberingOf returns for a style not in the table. For example, ListSquare, ListCircle
// or ListStyleUndefined are written as the bullet numbering.
constexpr int kBulletNumbering = 23;

// Pairs an RTF control symbol, the character after a backslash, with the Unicode character it
// stands for.
struct ControlSymbol {
    char symbol;
    char16_t character;
};

// Only these three symbols map to characters. symbolCharacter and symbolFor return 0 for anything
// else.
constexpr ControlSymbol kControlSymbols[] = {
    {'~', 0x00A0},  // no-break space
    {'-', 0x00AD},  // soft hyphen
    {'_', 0x2011},  // non-breaking hyphen
};

}  // namespace

// The index is built once, on the first call, by a static local initialiser, which C++ runs only
// once even across threads. Its keys are views of the names in the static table, so they stay
// valid for the life of the program.
const ControlWord* findControlWord(QByteArrayView name)
{
    static const auto index = [] {
        std::unordered_map<std::string_view, const ControlWord*> words;
        // Room for four times the number of words, so filling the map never rehashes and the
        // buckets stay sparse.
        words.reserve(std::size(kControlWords) * 4);
        // emplace keeps the first entry under a name and ignores any later entry with the same
        // name.
        for (const ControlWord& word : kControlWords)
            words.emplace(word.name, &word);
        return words;
    }();
    // The name is matched byte for byte and case-sensitively. A name with its numeric parameter
    // still attached, such as "fs24", finds nothing.
    const auto found = index.find(std::string_view(name.data(), static_cast<size_t>(name.size())));
    return found == index.end() ? nullptr : found->second;
}

// A linear scan in table order, so ties go to the word listed first. For example, Underline with
// SingleUnderline gives "ul" rather than "uldb" or "ulw", Alignment with AlignJustify gives "qj"
// rather than "qd", and BorderStyle Solid gives "brdrs". Entries without a value hold 0, so
// ParagraphEnd with 0 gives "par" and Strike with 0 gives "strike". An action and value that no
// entry pairs gives an empty view.
std::string_view controlWordFor(Action action, int value)
{
    const auto* found = std::find_if(std::begin(kControlWords), std::end(kControlWords),
        [&](const ControlWord& word) { return word.action == action && word.value == value; });
    return found == std::end(kControlWords) ? std::string_view() : found->name;
}

// Any number outside the table, negative numbers included, reads as ListDecimal. Only the six
// listed numbers give another style.
QTextListFormat::Style styleOfLevelNumbering(int numbering)
{
    for (const LevelNumbering& entry : kLevelNumberings) {
        if (entry.numbering == numbering)
            return entry.style;
    }
    return QTextListFormat::ListDecimal;
}

// Inverse of styleOfLevelNumbering for the six listed styles, so those survive a write and read
// unchanged. Any other style becomes 23, and so ListSquare is written as 23 and reads back as
// ListDisc.
int levelNumberingOf(QTextListFormat::Style style)
{
    for (const LevelNumbering& entry : kLevelNumberings) {
        if (entry.style == style)
            return entry.numbering;
    }
    return kBulletNumbering;
}

// Returns 0 for every symbol other than '~', '-' and '_', including '\\', '{' and '}'.
char16_t symbolCharacter(char symbol)
{
    for (const ControlSymbol& entry : kControlSymbols) {
        if (entry.symbol == symbol)
            return entry.character;
    }
    return 0;
}

// The inverse for writing: U+00A0 gives '~', U+00AD gives '-', U+2011 gives '_', and every other
// character gives 0.
char symbolFor(char16_t character)
{
    for (const ControlSymbol& entry : kControlSymbols) {
        if (entry.character == character)
            return entry.symbol;
    }
    return 0;
}

}  // namespace rezori::rtf
