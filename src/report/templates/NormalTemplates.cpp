/*
 * Joins the normal templates of the given organs into one findings and one conclusion text. Each
 * template is turned to plain text and followed by CR LF. Organs without a template id, and nodes
 * that read as folders, add nothing.
 */
#include "report/templates/NormalTemplates.h"

#include "report/parts/OrganTable.h"
#include "report/parts/PartsText.h"

namespace rezori {

TemplateTexts combineNormalTemplates(const Connection& templates, const QStringList& organs)
{
    const OrganTable organTable(templates);
    const TemplateLibrary library(templates);
    const QString lineBreak = QStringLiteral("\r\n");
    TemplateTexts combined;
    for (const QString& organ : organs) {
        const int zid = organTable.normalTemplate(organ);
        if (zid < 0)
            continue;
        const TemplateTexts texts = library.texts(zid);
        if (texts.isFolder())
            continue;
        // Both texts get their line break for each organ taken, so findings and conclusion stay
        // aligned organ by organ.
        combined.findings += plainTemplateText(texts.findings) + lineBreak;
        combined.conclusion += plainTemplateText(texts.conclusion) + lineBreak;
    }
    return combined;
}

QStringList normalTemplateOrgans(const QString& partsText)
{
    return splitParts(partsText);
}

}  // namespace rezori
