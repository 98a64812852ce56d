#pragma once

#include <QTextCharFormat>
#include <QTextFrameFormat>
#include <QTextListFormat>

#include <vector>

namespace rezori::rtf {

// The character properties RTF sets with \f, \fs, \b ... as the reader keeps
// them: tables are referred to by index and resolved when text is inserted.
struct CharacterState {
    int font = -1;  // \f; -1 until set: the document's \deff
    int halfPoints = 24;  // \fs
    bool bold = false;
    bool italic = false;
    bool strike = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    int foreground = 0;  // \cf: colour table index, 0 the automatic colour
    int background = 0;  // \highlight, \cb, \chcbpat: colour table index, 0 none
    int offsetHalfPoints = 0;  // \up (positive) and \dn (negative)
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;  // \super, \sub
    bool hidden = false;  // \v
    // Double-byte text (\dbch last of \loch, \hich, \dbch) takes the
    // associated properties \af, \afs, \ab, \ai given for it, where set;
    // those given after \rtlch are for right-to-left text and not kept.
    bool doubleByte = false;
    bool rightToLeft = false;
    int doubleByteFont = -1;
    int doubleByteHalfPoints = 0;
    int doubleByteBold = -1;  // -1 unset, else 0 or 1
    int doubleByteItalic = -1;

    bool operator==(const CharacterState&) const = default;
};

// Which list a paragraph belongs to: the old paragraph numbering (\pn) gives
// the style directly, the list tables (\ls, \ilvl) by reference.
struct ListMembership {
    QTextListFormat::Style numbering = QTextListFormat::ListStyleUndefined;  // from \pn
    int listOverride = 0;  // \ls
    int level = 0;  // \ilvl, \pnlvlN

    bool operator==(const ListMembership&) const = default;
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;  // twips: \li
    int rightIndent = 0;  // \ri
    int firstLineIndent = 0;  // \fi
    int spaceBefore = 0;  // \sb
    int spaceAfter = 0;  // \sa
    int lineSpacing = 0;  // \sl: 0 single; > 0 at least; < 0 exactly; with \slmult1 in 240ths of a line
    bool lineSpacingMultiple = false;
    bool inTable = false;  // \intbl
    ListMembership list;

    bool operator==(const ParagraphState&) const = default;
};

struct BorderDefinition {
    QTextFrameFormat::BorderStyle style = QTextFrameFormat::BorderStyle_None;
    int widthTwips = 0;  // \brdrw
    int colour = 0;  // \brdrcf
};

// Word's limit, kept for hostile input.
inline constexpr size_t kMaxTableColumns = 63;

// One cell of a row definition, as \cellx ends it.
struct CellDefinition {
    int rightEdge = 0;  // twips: \cellx
    BorderDefinition top, left, bottom, right;
    int background = 0;  // \clcbpat
    // Merged cells: \clmgf and \clvmgf start them, \clmrg and \clvmrg
    // continue them.
    bool mergeWithPrevious = false;  // \clmrg
    bool verticalMergeWithAbove = false;  // \clvmrg
};

// The row properties from \trowd up to the \row that uses them.
struct RowDefinition {
    int leftEdge = 0;  // \trleft
    int gap = 0;  // \trgaph: half the space between cells
    Qt::Alignment alignment = Qt::AlignLeft;
    BorderDefinition top, left, bottom, right, insideHorizontal, insideVertical;  // \trbrdr*
    std::vector<CellDefinition> cells;
    CellDefinition next;  // the cell that the next \cellx ends
};

}  // namespace rezori::rtf
