#pragma once

#include <QString>
#include <span>

namespace rezori {

// How a list column's values are shown and exported.
enum class CaseColumnKind { Text, DateTime, Number };

// A column of the found-cases list: the `patient` column and its title.
struct CaseColumn {
    const char* column;
    const char* title;
    CaseColumnKind kind = CaseColumnKind::Text;
};

// The visible columns of the found-cases list, in order. The list also
// reads the row's id and folders (`caseKeyColumns`).
std::span<const CaseColumn> caseColumns();

// The columns every list row carries besides the visible ones.
inline constexpr const char* caseKeyColumns = "id, imagepath, RecordPath";

}  // namespace rezori
