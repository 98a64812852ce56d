/*
 * Maps a toolbar line-spacing entry to one of four line-height rules and applies it to every
 * paragraph. The entry is clamped into the table's range before indexing, so any integer picks a
 * valid rule.
 */
#include "report/editor/LineSpacing.h"

#include "report/rtf/RtfUnits.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace rezori {

namespace {

struct SpacingRule {
    QTextBlockFormat::LineHeightTypes type;
    // For example, 150 means one and a half lines.
    qreal height;  // percent for proportional heights, pixels otherwise
};

const SpacingRule kSpacingRules[kMaxLineSpacingRule + 1] = {
    {QTextBlockFormat::SingleHeight, 0},
    {QTextBlockFormat::ProportionalHeight, 150},
    {QTextBlockFormat::ProportionalHeight, 200},
    {QTextBlockFormat::MinimumHeight, 1 / rtf::kTwipsPerPixel},
};

}  // namespace

int lineSpacingRule(int entry)
{
    // For example, entry 7 gives rule 3 and entry -2 gives rule 0.
    return entry > 2 ? kMaxLineSpacingRule : std::max(entry, 0);
}

void applyLineSpacing(QTextDocument& document, int rule)
{
    const SpacingRule& spacing = kSpacingRules[lineSpacingRule(rule)];
    QTextBlockFormat format;
    format.setLineHeight(spacing.height, spacing.type);
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // Merging changes only the line height and keeps each paragraph's other block properties, such
    // as alignment. It is a single edit, so it undoes in one step.
    cursor.mergeBlockFormat(format);
}

}  // namespace rezori
