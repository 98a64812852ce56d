/*
 * Reads RTF tokens and builds the document through the builder. groups_ is a stack of group
 * states: each { copies the current one, and each } pops it and, when that group set a
 * destination, finishes it, for example by committing a font, inserting a picture or storing list
 * levels. Text bytes wait in pendingBytes_ until something else comes and are decoded in the
 * current font's code page. The decoded text collects in run_ while the character state and table
 * flag stay the same. Every paragraph, cell, row and picture flushes the run first. The font,
 * colour and list tables fill maps that charFormat and listItem use later.
 */
#include "report/rtf/RtfReader.h"

#include "report/rtf/RtfUnits.h"

#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace rezori::rtf {

namespace {

// Word nests a few levels; deeper groups are skipped whole.
constexpr size_t kMaxDepth = 256;
constexpr int kMaxHalfPoints = 3276;  // 1638 points
constexpr int kMaxUnicodeSkip = 64;
constexpr int kMaxListLevels = 9;

bool isAscii(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

bool flag(const RtfToken& token)
{
    return !token.hasParameter || token.parameter != 0;
}

}  // namespace

// groups_ starts with one group, the state outside the outermost brace. So the group that \rtf1
// opens is at depth 2, which is why endGroup and skipGroup end the document at size 2 or less.
RtfReader::RtfReader(QByteArrayView rtf, QTextDocument& document)
    : tokenizer_(rtf), groups_(1), builder_(document, colours_)
{
}

void RtfReader::read()
{
    for (;;) {
        const RtfToken token = tokenizer_.next();
        switch (token.kind) {
        case RtfToken::Kind::End:
            finish();
            return;
        case RtfToken::Kind::GroupStart: {
            // Bytes are decoded before the group changes the font, so they use the code page they
            // were written in.
            flushBytes();
            skipCount_ = 0;
            // Past kMaxDepth the group is not pushed; the tokenizer drops everything up to its
            // matching brace.
            if (groups_.size() > kMaxDepth) {
                tokenizer_.skipRestOfGroup();
                break;
            }
            // The inner group inherits the character, paragraph and destination state. Only the
            // destination-ending duty and the \* marker stay with the outer group.
            Group inner = group();
            inner.ownsDestination = false;
            inner.ignorable = false;
            groups_.push_back(std::move(inner));
            break;
        }
        case RtfToken::Kind::GroupEnd:
            if (endGroup())
                return;
            break;
        case RtfToken::Kind::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            controlSymbol(token.symbol);
            break;
        case RtfToken::Kind::HexByte:
            hexByte(token.byte);
            break;
        case RtfToken::Kind::Text:
            textBytes(token.text);
            break;
        case RtfToken::Kind::Binary:
            flushBytes();
            if (skipCount_ > 0)
                --skipCount_;
            else if (group().destination == Destination::Picture)
                picture_.data.append(token.text);
            break;
        }
        // skipGroup clears groups_ when the skipped group is the outermost one, and that ends
        // reading here.
        if (groups_.empty())
            return;
    }
}

// Returns true when the group was the outermost one: the document ends.
bool RtfReader::endGroup()
{
    flushBytes();
    skipCount_ = 0;
    // Closing the \rtf1 group, or a stray brace at the top, ends the document; any tokens after it
    // are never read.
    if (groups_.size() <= 2) {
        finish();
        groups_.clear();
        return true;
    }
    // The group is popped before finishDestination, so group() there is the enclosing group. The
    // picture is inserted only when that group is Text, and \pn numbering is copied into it.
    const Group closed = std::move(groups_.back());
    groups_.pop_back();
    if (closed.ownsDestination)
        finishDestination(closed);
    return false;
}

void RtfReader::skipGroup()
{
    // Skipping the outermost group ends the document, just as its closing brace would.
    if (groups_.size() <= 2) {
        finish();
        groups_.clear();
        return;
    }
    // A skipped group is popped without finishDestination, so nothing it collected is committed.
    tokenizer_.skipRestOfGroup();
    groups_.pop_back();
}

void RtfReader::finishDestination(const Group& closed)
{
    switch (closed.destination) {
    case Destination::FontTable:
        commitFont();
        break;
    case Destination::Picture:
        // A picture is inserted only when the group it sits in holds running text; a picture in
        // any other destination is dropped. The run is flushed first so the picture follows the
        // text before it. The closed group's own character state formats it.
        if (group().destination == Destination::Text) {
            flushRun();
            builder_.insertPicture(picture_, charFormat(closed.character), closed.paragraph.inTable);
        }
        picture_ = {};
        break;
    case Destination::List:
        // The list's levels move into the map under its \listid, and levels_ is left empty for the
        // next list.
        listLevels_[listId_] = std::exchange(levels_, {});
        break;
    case Destination::ListLevel:
        // Levels after the first kMaxListLevels of a list are dropped.
        if (levels_.size() < kMaxListLevels)
            levels_.push_back(levelStyle_);
        break;
    case Destination::ListOverride:
        listOverrides_[overrideNumber_] = overrideListId_;
        break;
    case Destination::ParagraphNumbering: {
        // \pn words are set inside their own group, so without this copy the numbering would be
        // lost when that group closes.
        ListMembership& list = group().paragraph.list;
        list.numbering = closed.paragraph.list.numbering;
        list.level = closed.paragraph.list.level;
        break;
    }
    case Destination::Text:
    case Destination::Skip:
    case Destination::ColourTable:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
        break;
    }
}

void RtfReader::controlWord(const RtfToken& token)
{
    flushBytes();
    // The \* marker applies only to the first control word after it, whatever that word is.
    const bool ignorable = std::exchange(group().ignorable, false);
    const ControlWord* word = findControlWord(token.text);
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    // Under \*, an unknown word or a word that is not a destination means the whole group is
    // skipped. A known destination opens normally.
    if (ignorable && (!word || word->action != Action::Destination)) {
        skipGroup();
        return;
    }
    if (word)
        apply(*word, token);
}

void RtfReader::controlSymbol(char symbol)
{
    flushBytes();
    // \* sets the marker before the skip count is checked, so it never takes up a skipped unit.
    if (symbol == '*') {
        group().ignorable = true;
        return;
    }
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    // Escaped braces and backslashes are literal text, so they take the code-page path like any
    // other byte.
    if (symbol == '\\' || symbol == '{' || symbol == '}') {
        textBytes(QByteArrayView(&symbol, 1));
    } else if (symbol == '\n') {
        // Backslash-newline acts as \par. The empty token has no parameter.
        apply(*findControlWord("par"), RtfToken {});
    } else if (const char16_t character = symbolCharacter(symbol)) {
        text(character);
    }
}

void RtfReader::apply(const ControlWord& word, const RtfToken& token)
{
    using Apply = bool (RtfReader::*)(Action, int, const RtfToken&);
    // Each handler returns false for actions it does not take, and the first one that returns true
    // wins. The order matters: \f is a font definition only inside the font table and otherwise
    // falls to applyCharacter. \ls is an override number only inside \listoverride and otherwise
    // falls to applyParagraph.
    static constexpr Apply kKinds[] = {&RtfReader::applyDocument, &RtfReader::applyCharacter,
        &RtfReader::applyParagraph, &RtfReader::applyTable, &RtfReader::applyPicture};
    for (const Apply kind : kKinds) {
        if ((this->*kind)(word.action, word.value, token))
            return;
    }
}

// Destinations, code pages and the font, colour and list tables.
bool RtfReader::applyDocument(Action action, int value, const RtfToken& token)
{
    const int p = token.parameter;
    switch (action) {
    case Action::Destination:
        setDestination(static_cast<Destination>(value));
        return true;
    // A missing or zero \ansicpg keeps the current document code page.
    case Action::AnsiCodePage:
        if (p > 0)
            documentCodePage_ = p;
        return true;
    case Action::DocumentCodePage:
        documentCodePage_ = value;
        return true;
    case Action::DefaultFont:
        defaultFont_ = p;
        return true;
    case Action::Font:
        if (group().destination != Destination::FontTable)
            return false;
        commitFont();
        fontNumber_ = p;
        // A new font starts with the document code page until \fcharset or \cpg changes it. The
        // previous font is committed first, so a table that leaves out ';' still keeps each font.
        font_ = Font {QString(), documentCodePage_};
        fontPending_ = true;
        return true;
    case Action::FontCharset:
        font_.codePage = codePageOfCharset(p, documentCodePage_);
        return true;
    case Action::FontCodePage:
        if (p > 0)
            font_.codePage = p;
        return true;
    case Action::Red:
    case Action::Green:
    case Action::Blue:
        (action == Action::Red ? red_ : action == Action::Green ? green_ : blue_) = std::clamp(p, 0, 255);
        colourSet_ = true;
        return true;
    case Action::ListId:
        (group().destination == Destination::ListOverride ? overrideListId_ : listId_) = p;
        return true;
    case Action::LevelNumbering:
        levelStyle_ = styleOfLevelNumbering(p);
        return true;
    case Action::ListOverride:
        if (group().destination != Destination::ListOverride)
            return false;
        overrideNumber_ = p;
        return true;
    default:
        return false;
    }
}

bool RtfReader::applyCharacter(Action action, int value, const RtfToken& token)
{
    CharacterState& character = group().character;
    const int p = token.parameter;
    switch (action) {
    case Action::Font:
        character.font = p;
        break;
    case Action::Unicode: {
        const int unit = p < 0 ? p + 0x10000 : p;
        text(unit >= 0 && unit <= 0xFFFF ? char16_t(unit) : char16_t(0xFFFD));
        skipCount_ = group().unicodeSkip;
        break;
    }
    case Action::UnicodeSkip:
        group().unicodeSkip = std::clamp(p, 0, kMaxUnicodeSkip);
        break;
    case Action::Character:
        text(char16_t(value));
        break;
    case Action::Plain:
        character = CharacterState {};
        break;
    case Action::Bold:
        character.bold = flag(token);
        break;
    case Action::Italic:
        character.italic = flag(token);
        break;
    case Action::Strike:
        character.strike = flag(token);
        break;
    case Action::Underline:
        character.underline
            = flag(token) ? static_cast<QTextCharFormat::UnderlineStyle>(value) : QTextCharFormat::NoUnderline;
        break;
    case Action::FontSize:
        // A zero or negative size goes back to the default instead of being kept.
        character.halfPoints = p > 0 ? std::min(p, kMaxHalfPoints) : CharacterState {}.halfPoints;
        break;
    case Action::Foreground:
        character.foreground = p;
        break;
    case Action::Background:
        character.background = p;
        break;
    case Action::Up:
    case Action::Down: {
        // Without a value the offset is 3 points, as Word has it.
        const int offset = token.hasParameter ? std::clamp(p, 0, kMaxHalfPoints) : 6;
        // \dn stores its offset as a negative value, so \dn6 gives −6 half-points.
        character.offsetHalfPoints = action == Action::Up ? offset : -offset;
        break;
    }
    case Action::VerticalAlignment:
        character.verticalAlignment = static_cast<QTextCharFormat::VerticalAlignment>(value);
        break;
    case Action::Hidden:
        character.hidden = flag(token);
        break;
    case Action::DoubleByte:
        character.doubleByte = value != 0;
        break;
    case Action::RightToLeft:
        character.rightToLeft = value != 0;
        break;
    case Action::AssociatedFont:
    case Action::AssociatedFontSize:
    case Action::AssociatedBold:
    case Action::AssociatedItalic:
        // The associated words apply only in a double-byte run that is not right-to-left; anywhere
        // else they are ignored.
        if (!character.doubleByte || character.rightToLeft)
            break;
        if (action == Action::AssociatedFont)
            character.doubleByteFont = p;
        else if (action == Action::AssociatedFontSize)
            character.doubleByteHalfPoints = p > 0 ? std::min(p, kMaxHalfPoints) : 0;
        else
            (action == Action::AssociatedBold ? character.doubleByteBold : character.doubleByteItalic) = flag(token);
        break;
    default:
        return false;
    }
    return true;
}

bool RtfReader::applyParagraph(Action action, int value, const RtfToken& token)
{
    ParagraphState& paragraph = group().paragraph;
    const int p = token.parameter;
    switch (action) {
    case Action::ParagraphEnd:
        // \par outside running text, for example in a table definition group, ends no paragraph.
        if (group().destination == Destination::Text) {
            flushRun();
            builder_.endParagraph(paragraphEnd());
        }
        break;
    case Action::ParagraphDefault:
        paragraph = ParagraphState {};
        break;
    case Action::Alignment:
        paragraph.alignment = static_cast<Qt::Alignment>(value);
        break;
    case Action::LeftIndent:
        paragraph.leftIndent = clampTwips(p);
        break;
    case Action::RightIndent:
        paragraph.rightIndent = clampTwips(p);
        break;
    case Action::FirstLineIndent:
        paragraph.firstLineIndent = clampTwips(p);
        break;
    case Action::SpaceBefore:
        // Negative spacing before or after is read as zero.
        paragraph.spaceBefore = std::max(0, clampTwips(p));
        break;
    case Action::SpaceAfter:
        paragraph.spaceAfter = std::max(0, clampTwips(p));
        break;
    case Action::LineSpacing:
        paragraph.lineSpacing = clampTwips(p);
        break;
    case Action::LineSpacingMultiple:
        paragraph.lineSpacingMultiple = flag(token);
        break;
    case Action::InTable:
        paragraph.inTable = true;
        break;
    case Action::ListOverride:
        paragraph.list.listOverride = p;
        break;
    case Action::ListLevel:
        // Levels are clamped to 0–8, the range the list tables keep.
        paragraph.list.level = std::clamp(p, 0, kMaxListLevels - 1);
        break;
    case Action::Numbering: {
        // \pnlvlbody numbers in the style the other words give, decimal by
        // default; the other words name the style.
        QTextListFormat::Style& numbering = paragraph.list.numbering;
        const auto style = static_cast<QTextListFormat::Style>(value);
        if (style != QTextListFormat::ListStyleUndefined)
            numbering = style;
        else if (numbering == QTextListFormat::ListStyleUndefined || numbering == QTextListFormat::ListDisc)
            numbering = QTextListFormat::ListDecimal;
        break;
    }
    case Action::NumberingLevel:
        // \pnlvl counts from 1, so \pnlvl3 is level 2. A level without a style gets decimal
        // numbering.
        paragraph.list.level = std::clamp(p - 1, 0, kMaxListLevels - 1);
        if (paragraph.list.numbering == QTextListFormat::ListStyleUndefined)
            paragraph.list.numbering = QTextListFormat::ListDecimal;
        break;
    default:
        return false;
    }
    return true;
}

bool RtfReader::applyTable(Action action, int value, const RtfToken& token)
{
    // The row definition lives in the builder and carries over to later rows until \trowd resets
    // it.
    RowDefinition& row = builder_.row();
    const int p = token.parameter;
    switch (action) {
    case Action::Cell:
        if (group().destination == Destination::Text) {
            flushRun();
            builder_.endCell(paragraphEnd());
        }
        break;
    case Action::Row:
        if (group().destination == Destination::Text) {
            flushRun();
            builder_.endRow();
        }
        break;
    case Action::RowDefaults:
        row = RowDefinition {};
        // After \trowd no border is selected, so border attributes that follow are dropped until a
        // border word selects a side.
        border_ = nullptr;
        break;
    case Action::RowGap:
        row.gap = clampTwips(p);
        break;
    case Action::RowLeft:
        row.leftEdge = clampTwips(p);
        break;
    case Action::RowAlignment:
        row.alignment = static_cast<Qt::Alignment>(value);
        break;
    case Action::CellEdge:
        // \cellx closes the cell being defined: it gets its right edge and joins the row. Cells
        // past kMaxTableColumns are dropped, but the next definition and the border selection
        // still reset.
        row.next.rightEdge = clampTwips(p);
        if (row.cells.size() < kMaxTableColumns)
            row.cells.push_back(row.next);
        row.next = CellDefinition {};
        border_ = nullptr;
        break;
    case Action::CellMerge:
        (static_cast<CellMerge>(value) == CellMerge::WithPrevious ? row.next.mergeWithPrevious
                                                                  : row.next.verticalMergeWithAbove)
            = true;
        break;
    case Action::CellBorder: {
        // The border word chooses which side the later style, width and colour words change.
        BorderDefinition* sides[] = {&row.next.top, &row.next.left, &row.next.bottom, &row.next.right};
        border_ = sides[value];
        break;
    }
    case Action::RowBorder: {
        BorderDefinition* sides[]
            = {&row.top, &row.left, &row.bottom, &row.right, &row.insideHorizontal, &row.insideVertical};
        border_ = sides[value];
        break;
    }
    case Action::ParagraphBorder:
        // Paragraph borders are not drawn, so their attributes go nowhere.
        border_ = nullptr;
        break;
    case Action::BorderStyle:
        if (border_)
            border_->style = static_cast<QTextFrameFormat::BorderStyle>(value);
        break;
    case Action::BorderWidth:
        // Widths are clamped to 0–255 twips.
        if (border_)
            border_->widthTwips = std::clamp(p, 0, 255);
        break;
    case Action::BorderColour:
        if (border_)
            border_->colour = p;
        break;
    case Action::CellBackground:
        row.next.background = p;
        break;
    default:
        return false;
    }
    return true;
}

bool RtfReader::applyPicture(Action action, int value, const RtfToken& token)
{
    const int p = token.parameter;
    switch (action) {
    case Action::PictureKind:
        picture_.kind = static_cast<PictureKind>(value);
        break;
    case Action::PictureWidth:
        // Negative sizes become 0, which pictureDisplaySize treats as no size.
        picture_.width = std::max(0, p);
        break;
    case Action::PictureHeight:
        picture_.height = std::max(0, p);
        break;
    case Action::PictureGoalWidth:
        picture_.goalWidth = std::max(0, clampTwips(p));
        break;
    case Action::PictureGoalHeight:
        picture_.goalHeight = std::max(0, clampTwips(p));
        break;
    case Action::PictureScaleX:
        // Scales are stored as given; scaled clamps them when the size is worked out.
        picture_.scaleX = p;
        break;
    case Action::PictureScaleY:
        picture_.scaleY = p;
        break;
    default:
        return false;
    }
    return true;
}

void RtfReader::setDestination(Destination destination)
{
    // An unwanted destination drops its whole group at once.
    if (destination == Destination::Skip) {
        skipGroup();
        return;
    }
    // Text before the destination word belongs to the old destination, so it goes out now.
    flushRun();
    group().destination = destination;
    // Only the group that named the destination finishes it at its end; inner groups inherit the
    // destination without owning it.
    group().ownsDestination = true;
    switch (destination) {
    case Destination::Picture:
        // Each destination's collecting state starts empty, so nothing from an earlier table or
        // picture leaks into it.
        picture_ = {};
        break;
    case Destination::List:
        levels_.clear();
        listId_ = 0;
        break;
    case Destination::ListLevel:
        levelStyle_ = QTextListFormat::ListDisc;
        break;
    case Destination::ListOverride:
        overrideListId_ = 0;
        overrideNumber_ = 0;
        break;
    case Destination::ParagraphNumbering:
        group().paragraph.list = ListMembership {};
        break;
    default:
        break;
    }
}

void RtfReader::textBytes(QByteArrayView bytes)
{
    if (skipCount_ > 0) {
        // Each byte is one skipped unit. For example, with 1 left to skip, "ab" keeps only "b".
        const qsizetype skipped = std::min<qsizetype>(skipCount_, bytes.size());
        skipCount_ -= static_cast<int>(skipped);
        bytes = bytes.sliced(skipped);
    }
    if (bytes.isEmpty())
        return;
    switch (group().destination) {
    case Destination::Picture:
        picture_.appendHex(bytes);
        break;
    case Destination::ColourTable:
        // In the colour table, each ';' ends an entry. Its components come from \red, \green and
        // \blue, so other characters are ignored.
        for (const char c : bytes) {
            if (c == ';')
                commitColour();
        }
        break;
    case Destination::Text:
    case Destination::FontTable:
        appendBytes(bytes);
        break;
    // Text in any other destination is dropped.
    default:
        break;
    }
}

void RtfReader::hexByte(unsigned char byte)
{
    if (skipCount_ > 0) {
        --skipCount_;
        return;
    }
    const Destination destination = group().destination;
    // A hex byte in a picture or colour table is dropped; picture data comes only as hexadecimal
    // text or \bin.
    if (destination == Destination::Text || destination == Destination::FontTable)
        appendBytes(QByteArrayView(reinterpret_cast<const char*>(&byte), 1));
}

// Bytes are kept until something other than text comes, so that the two
// bytes of a double-byte character, written as \'xx\'xx or literally,
// decode together.
void RtfReader::appendBytes(QByteArrayView bytes)
{
    const int page = codePage();
    // When the code page changes, the pending bytes are decoded first, so each part decodes in its
    // own page.
    if (!pendingBytes_.isEmpty() && pendingCodePage_ != page)
        flushBytes();
    // ASCII skips the decoder only when nothing is pending, because an ASCII byte can be the
    // second byte of a double-byte character.
    if (pendingBytes_.isEmpty() && isAscii(bytes)) {
        text(QString::fromLatin1(bytes));
        return;
    }
    pendingBytes_.append(bytes);
    pendingCodePage_ = page;
}

void RtfReader::flushBytes()
{
    if (pendingBytes_.isEmpty())
        return;
    const QString decoded = decoder_.decode(pendingCodePage_, pendingBytes_);
    pendingBytes_.clear();
    text(decoded);
}

void RtfReader::text(char16_t character)
{
    text(QStringView(&character, 1));
}

void RtfReader::text(QStringView text)
{
    switch (group().destination) {
    case Destination::Text: {
        const Group& current = group();
        // Hidden text never reaches the document.
        if (current.character.hidden)
            return;
        const CharacterState state = effective(current.character);
        // A run ends where the effective character state or the table flag changes, so each run
        // has one format and one place.
        if (!run_.isEmpty() && (runState_ != state || runInTable_ != current.paragraph.inTable))
            flushRun();
        if (run_.isEmpty()) {
            runState_ = state;
            runInTable_ = current.paragraph.inTable;
        }
        run_ += text;
        break;
    }
    case Destination::FontTable: {
        // In the font table, ';' ends the name of the font being defined and commits it.
        const qsizetype end = text.indexOf(u';');
        if (end < 0) {
            font_.name += text;
            break;
        }
        font_.name += text.left(end);
        commitFont();
        break;
    }
    default:
        break;
    }
}

void RtfReader::flushRun()
{
    if (run_.isEmpty())
        return;
    // The run goes out with the format of the state it started with, even though the group may
    // have changed since.
    builder_.insertText(run_, charFormat(runState_), runInTable_);
    run_.clear();
}

void RtfReader::finish()
{
    // Decoded bytes go into the run before the run goes out, and only then does the builder close
    // the last paragraph.
    flushBytes();
    flushRun();
    builder_.finish(paragraphEnd());
}

int RtfReader::codePage() const
{
    // Inside the font table, a font's own name is decoded in the code page that font declares.
    if (group().destination == Destination::FontTable)
        return font_.codePage;
    const int number = effective(group().character).font;
    // A font number below zero means the default font. A font not in the table falls back to the
    // document code page.
    const auto font = fonts_.find(number < 0 ? defaultFont_ : number);
    return font == fonts_.end() ? documentCodePage_ : font->second.codePage;
}

void RtfReader::commitFont()
{
    // Only a font that \f started is committed, so a second ';' or the table's end adds nothing.
    if (!fontPending_)
        return;
    font_.name = font_.name.trimmed();
    fonts_[fontNumber_] = std::exchange(font_, Font {QString(), documentCodePage_});
    fontPending_ = false;
}

void RtfReader::commitColour()
{
    // A colour's index is the count of ';' before it, so an entry with no components still takes
    // its place.
    colours_.push_back(colourSet_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    colourSet_ = false;
}

QColor RtfReader::colour(int index) const
{
    // An index outside the table gives an invalid colour, which charFormat leaves unset.
    return index >= 0 && index < static_cast<int>(colours_.size()) ? colours_[index] : QColor();
}

CharacterState RtfReader::effective(const CharacterState& state) const
{
    CharacterState result = state;
    // In a double-byte run, the associated font, size, bold and italic replace the main ones. An
    // associated font that is not in the table is ignored, and a bold or italic of −1 means none
    // was given.
    if (state.doubleByte) {
        if (fonts_.count(state.doubleByteFont))
            result.font = state.doubleByteFont;
        if (state.doubleByteHalfPoints > 0)
            result.halfPoints = state.doubleByteHalfPoints;
        if (state.doubleByteBold >= 0)
            result.bold = state.doubleByteBold;
        if (state.doubleByteItalic >= 0)
            result.italic = state.doubleByteItalic;
    }
    // The associated fields are cleared so that two states which format alike compare equal. Run
    // splitting and the format cache both rely on that.
    result.doubleByte = result.rightToLeft = false;
    result.doubleByteFont = -1;
    result.doubleByteHalfPoints = 0;
    result.doubleByteBold = result.doubleByteItalic = -1;
    return result;
}

const QTextCharFormat& RtfReader::charFormat(const CharacterState& raw)
{
    const CharacterState state = effective(raw);
    // Only the last state is cached. The returned reference is to format_ and changes at the next
    // call with a different state.
    if (formatState_ == state)
        return format_;
    QTextCharFormat format;
    const auto font = fonts_.find(state.font < 0 ? defaultFont_ : state.font);
    if (font != fonts_.end() && !font->second.name.isEmpty())
        format.setFontFamilies({font->second.name});
    // The size is in half-points, so \fs24 gives 12 points.
    format.setFontPointSize(state.halfPoints / 2.0);
    format.setFontWeight(state.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(state.italic);
    format.setUnderlineStyle(state.underline);
    format.setFontStrikeOut(state.strike);
    if (const QColor foreground = colour(state.foreground); foreground.isValid())
        format.setForeground(foreground);
    if (const QColor background = colour(state.background); background.isValid())
        format.setBackground(background);
    if (state.verticalAlignment != QTextCharFormat::AlignNormal)
        format.setVerticalAlignment(state.verticalAlignment);
    if (state.offsetHalfPoints != 0)
        format.setBaselineOffset(state.offsetHalfPoints * 100.0 / state.halfPoints);
    formatState_ = state;
    format_ = format;
    return format_;
}

const QTextBlockFormat& RtfReader::blockFormat(const ParagraphState& paragraph)
{
    // Like charFormat, this caches only the last paragraph state and returns a reference to a
    // member.
    if (blockState_ == paragraph)
        return blockFormat_;
    blockState_ = paragraph;
    QTextBlockFormat& format = blockFormat_;
    format = QTextBlockFormat();
    // Only properties that differ from the defaults are set, so a plain paragraph gets an empty
    // format.
    if (paragraph.alignment != Qt::AlignLeft)
        format.setAlignment(paragraph.alignment);
    if (paragraph.leftIndent != 0)
        format.setLeftMargin(twipsToPixels(paragraph.leftIndent));
    if (paragraph.rightIndent != 0)
        format.setRightMargin(twipsToPixels(paragraph.rightIndent));
    if (paragraph.firstLineIndent != 0)
        format.setTextIndent(twipsToPixels(paragraph.firstLineIndent));
    if (paragraph.spaceBefore != 0)
        format.setTopMargin(twipsToPixels(paragraph.spaceBefore));
    if (paragraph.spaceAfter != 0)
        format.setBottomMargin(twipsToPixels(paragraph.spaceAfter));
    // A negative \sl is an exact height. With \slmult1 the value counts in 240ths of a line, so
    // 360 gives 150 %. Otherwise the value is a minimum height.
    if (paragraph.lineSpacing < 0)
        format.setLineHeight(twipsToPixels(-paragraph.lineSpacing), QTextBlockFormat::FixedHeight);
    else if (paragraph.lineSpacing > 0 && paragraph.lineSpacingMultiple)
        format.setLineHeight(paragraph.lineSpacing * 100.0 / 240, QTextBlockFormat::ProportionalHeight);
    else if (paragraph.lineSpacing > 0)
        format.setLineHeight(twipsToPixels(paragraph.lineSpacing), QTextBlockFormat::MinimumHeight);
    return format;
}

// A list of the list tables (\ls) comes before the old numbering (\pn) of
// the same paragraph, which is there for readers without list tables.
std::optional<ListItem> RtfReader::listItem(const ListMembership& list) const
{
    const auto listOverride = listOverrides_.find(list.listOverride);
    // With a known override, the style comes from that list's level. It falls back to a disc when
    // the list or the level is not defined, and the override number is kept as the identity.
    if (list.listOverride > 0 && listOverride != listOverrides_.end()) {
        ListItem item {QTextListFormat::ListDisc, list.level, list.listOverride};
        const auto levels = listLevels_.find(listOverride->second);
        if (levels != listLevels_.end() && list.level < static_cast<int>(levels->second.size()))
            item.style = levels->second[list.level];
        return item;
    }
    if (list.numbering != QTextListFormat::ListStyleUndefined)
        return ListItem {list.numbering, list.level, 0};
    // An override that is not in the table, with no \pn numbering, still makes a disc item, so its
    // paragraphs group together.
    if (list.listOverride > 0)
        return ListItem {QTextListFormat::ListDisc, list.level, list.listOverride};
    return std::nullopt;
}

ParagraphEnd RtfReader::paragraphEnd()
{
    // Everything comes from the current group, the one in which \par, \cell or the end arrived.
    const Group& current = group();
    return ParagraphEnd {blockFormat(current.paragraph), charFormat(current.character),
        listItem(current.paragraph.list), current.paragraph.inTable};
}

}  // namespace rezori::rtf
