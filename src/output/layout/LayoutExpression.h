#pragma once

#include "output/layout/ReportFields.h"

#include <QDateTime>
#include <QHash>
#include <QString>

namespace rezori {

// What the expressions of a text can refer to while a page is prepared.
struct ExpressionContext {
    const ReportFields& fields;
    QDateTime now;
    int page = 1;
    int totalPages = 1;
    int line = 1;  // the list's row being printed, from 1
    // How many rows each master-data band prints, by its lower-case name.
    const QHash<QString, int>* bandRows = nullptr;
};

// A memo's text with every "[expression]" replaced by its value. The
// expressions layouts use: fields (db."name", also as <db."name">), Date,
// Time, Now, Page#, TotalPages#, Line#, string and number literals, "+", the
// functions Copy, Pos, UpperCase, LowerCase, Trim, Length, IntToStr,
// DateToStr, TimeToStr and FormatDateTime, and COUNT(band) of a master-data
// band: the number of rows it prints. An expression that cannot be
// evaluated (an unknown name, a missing field, a syntax error) gives an
// empty text and is logged; nothing is ever run as a script. A "[" without
// its "]" is kept as text.
QString expandExpressions(const QString& text, const ExpressionContext& context);

// Whether the text refers to the page count, which needs a second pass.
bool refersToTotalPages(const QString& text);

}  // namespace rezori
