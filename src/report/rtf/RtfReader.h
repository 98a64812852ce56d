#pragma once

#include "report/rtf/RtfCodePages.h"
#include "report/rtf/RtfControlWords.h"
#include "report/rtf/RtfDocumentBuilder.h"
#include "report/rtf/RtfPicture.h"
#include "report/rtf/RtfState.h"
#include "report/rtf/RtfTokenizer.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <optional>
#include <unordered_map>
#include <vector>

class QTextDocument;

namespace rezori::rtf {

// Reads RTF into a QTextDocument: keeps the group stack with the character
// and paragraph properties, the font, colour and list tables, and decodes
// text in the code page of its font; the builder places what it finds.
//
// Made for hostile input: the group depth is bounded (deeper groups are
// skipped), lengths and sizes are clamped, and every token is handled in
// constant time, so any input is read in time linear in its size.
class RtfReader {
public:
    RtfReader(QByteArrayView rtf, QTextDocument& document);

    void read();

private:
    struct Group {
        Destination destination = Destination::Text;
        bool ownsDestination = false;  // the destination was named in this group, not inherited
        bool ignorable = false;  // \* came first: an unknown destination is skipped
        CharacterState character;
        ParagraphState paragraph;
        int unicodeSkip = 1;  // \uc
    };

    struct Font {
        QString name;
        int codePage = kCodePageGbk;
    };

    Group& group() { return groups_.back(); }
    const Group& group() const { return groups_.back(); }

    bool endGroup();
    void skipGroup();
    void finishDestination(const Group& closed);
    void controlWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void apply(const ControlWord& word, const RtfToken& token);
    // Each applies the words of its kind and returns whether it did.
    bool applyDocument(Action action, int value, const RtfToken& token);
    bool applyCharacter(Action action, int value, const RtfToken& token);
    bool applyParagraph(Action action, int value, const RtfToken& token);
    bool applyTable(Action action, int value, const RtfToken& token);
    bool applyPicture(Action action, int value, const RtfToken& token);
    void setDestination(Destination destination);

    void textBytes(QByteArrayView bytes);
    void hexByte(unsigned char byte);
    void appendBytes(QByteArrayView bytes);
    void flushBytes();
    void text(QStringView text);
    void text(char16_t character);
    void flushRun();
    void finish();

    int codePage() const;
    void commitFont();
    void commitColour();
    QColor colour(int index) const;
    CharacterState effective(const CharacterState& state) const;
    const QTextCharFormat& charFormat(const CharacterState& state);
    const QTextBlockFormat& blockFormat(const ParagraphState& paragraph);
    std::optional<ListItem> listItem(const ListMembership& list) const;
    ParagraphEnd paragraphEnd();

    RtfTokenizer tokenizer_;
    std::vector<Group> groups_;
    CodePageDecoder decoder_;
    QByteArray pendingBytes_;  // text bytes not yet decoded
    int pendingCodePage_ = 0;
    int skipCount_ = 0;  // fallback characters after \u still to skip

    int documentCodePage_ = kCodePageGbk;
    int defaultFont_ = 0;
    std::unordered_map<int, Font> fonts_;
    int fontNumber_ = 0;  // the font table entry being read
    Font font_;
    bool fontPending_ = false;
    std::vector<QColor> colours_;  // an invalid colour is the automatic one
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool colourSet_ = false;
    std::unordered_map<int, std::vector<QTextListFormat::Style>> listLevels_;  // by \listid
    std::unordered_map<int, int> listOverrides_;  // \ls to \listid
    int listId_ = 0;
    std::vector<QTextListFormat::Style> levels_;
    QTextListFormat::Style levelStyle_ = QTextListFormat::ListDisc;
    int overrideListId_ = 0;
    int overrideNumber_ = 0;
    Picture picture_;
    BorderDefinition* border_ = nullptr;  // the border \brdr* words describe

    RtfDocumentBuilder builder_;
    QString run_;  // text with one format, not yet inserted
    CharacterState runState_;
    bool runInTable_ = false;
    std::optional<CharacterState> formatState_;
    QTextCharFormat format_;
    std::optional<ParagraphState> blockState_;
    QTextBlockFormat blockFormat_;
};

}  // namespace rezori::rtf
