#pragma once

#include "report/templates/TemplateLibrary.h"

#include <QStringList>

namespace rezori {

class Connection;

// "正常部位": one findings and one conclusion text made of the normal
// templates of the organs, in the organs' order, each text followed by CR
// LF. An organ without a normal template (DefaultMod -1 or empty, or a
// template that no longer exists) contributes nothing.
TemplateTexts combineNormalTemplates(const Connection& templates, const QStringList& organs);

// The organs the "正常部位" panel offers: the record's parts text split at
// "|", "," and blanks.
QStringList normalTemplateOrgans(const QString& partsText);

}  // namespace rezori
