#pragma once

#include <QByteArrayView>
#include <QTextListFormat>

#include <string_view>

namespace rezori::rtf {

// Where the text of a group goes.
enum class Destination : unsigned char {
    Text,  // the document (also field results and shape pictures)
    Skip,  // read past: info, style sheet, headers, field instructions, bullet texts ...
    FontTable,
    ColourTable,
    Picture,
    ListTable,
    List,
    ListLevel,
    ListOverrideTable,
    ListOverride,
    ParagraphNumbering,  // \pn: the numbering of the paragraph around it
};

// What a control word does. The value of the table entry says which variant
// (the destination, the underline style, the character ...).
enum class Action : unsigned char {
    Destination,
    // document and font table
    AnsiCodePage,
    DocumentCodePage,
    DefaultFont,
    Font,
    FontCharset,
    FontCodePage,
    // colour table
    Red,
    Green,
    Blue,
    // characters
    Plain,
    Bold,
    Italic,
    Strike,
    Underline,
    FontSize,
    Foreground,
    Background,
    Up,
    Down,
    VerticalAlignment,
    Hidden,
    DoubleByte,
    RightToLeft,
    AssociatedFont,
    AssociatedFontSize,
    AssociatedBold,
    AssociatedItalic,
    Unicode,
    UnicodeSkip,
    Character,
    // paragraphs
    ParagraphEnd,
    ParagraphDefault,
    Alignment,
    LeftIndent,
    RightIndent,
    FirstLineIndent,
    SpaceBefore,
    SpaceAfter,
    LineSpacing,
    LineSpacingMultiple,
    InTable,
    ListOverride,
    ListLevel,
    // paragraph numbering and list tables
    Numbering,
    NumberingLevel,
    ListId,
    LevelNumbering,
    // tables
    Cell,
    Row,
    RowDefaults,
    RowGap,
    RowLeft,
    RowAlignment,
    CellEdge,
    CellMerge,
    CellBorder,
    RowBorder,
    ParagraphBorder,
    BorderStyle,
    BorderWidth,
    BorderColour,
    CellBackground,
    // pictures
    PictureKind,
    PictureWidth,
    PictureHeight,
    PictureGoalWidth,
    PictureGoalHeight,
    PictureScaleX,
    PictureScaleY,
};

// Variants of CellMerge.
enum class CellMerge : int { WithPrevious, WithAbove };
// Sides of CellBorder and RowBorder.
enum class BorderSide : int { Top, Left, Bottom, Right, InsideHorizontal, InsideVertical };
// Variants of PictureKind.
enum class PictureKind : int { Unknown, Png, Jpeg, DeviceIndependentBitmap, Metafile };

struct ControlWord {
    std::string_view name;
    Action action;
    int value = 0;
};

// The entry of a control word, or nullptr for a word the reader ignores.
const ControlWord* findControlWord(QByteArrayView name);

// The first word in the table with this action and value (for example "ul"
// for a single underline): what the writer writes. Empty when there is none.
std::string_view controlWordFor(Action action, int value);

// The numbering of a list level (\levelnfc) and back. Word's many other
// numberings, the Chinese counting ones among them, read as decimal.
QTextListFormat::Style styleOfLevelNumbering(int numbering);
int levelNumberingOf(QTextListFormat::Style style);

// The character of the control symbols \~ \- \_ and the symbol of a
// character, 0 when it has none.
char16_t symbolCharacter(char symbol);
char symbolFor(char16_t character);

}  // namespace rezori::rtf
