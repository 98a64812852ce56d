/*
 * Implements name lookups and guarded edits on a layout, plus the millimetre-to-pixel conversion.
 * Lookups walk pages, then bands, then objects in stored order and return the first match,
 * ignoring case. Each setter first resolves its object through findOfKind, so a wrong name or a
 * wrong kind leaves the layout unchanged.
 */
#include "output/layout/LayoutModel.h"

#include <QImageReader>

namespace rezori {

// 96 pixels per inch and 25.4 mm per inch, so 210 mm gives about 793.7 px.
double millimetresToPixels(double mm)
{
    return mm * 96.0 / 25.4;
}

double LayoutPage::bandWidth() const
{
    // A4 with 10 mm side margins leaves 190 mm, which is about 718.1 px.
    return millimetresToPixels(paperMm.width() - marginsMm.left() - marginsMm.right());
}

const LayoutObject* Layout::find(const QString& name) const
{
    // The first match in page, band and object order wins, so a later object with the same name
    // cannot be reached by name.
    for (const LayoutPage& page : pages)
        for (const LayoutBand& band : page.bands)
            for (const LayoutObject& object : band.objects)
                if (object.name.compare(name, Qt::CaseInsensitive) == 0)
                    return &object;
    return nullptr;
}

LayoutObject* Layout::find(const QString& name)
{
    // Reuses the const search; casting away const is valid because *this is non-const here.
    return const_cast<LayoutObject*>(std::as_const(*this).find(name));
}

LayoutBand* Layout::findBand(const QString& name)
{
    for (LayoutPage& page : pages)
        for (LayoutBand& band : page.bands)
            if (band.name.compare(name, Qt::CaseInsensitive) == 0)
                return &band;
    return nullptr;
}

namespace {

// Gives null both for an unknown name and for an object of another kind; it does not look for a
// later object that has the same name.
LayoutObject* findOfKind(Layout& layout, const QString& name, std::initializer_list<LayoutObjectKind> kinds)
{
    LayoutObject* object = layout.find(name);
    if (!object)
        return nullptr;
    for (LayoutObjectKind kind : kinds)
        if (object->kind == kind)
            return object;
    return nullptr;
}

constexpr std::initializer_list<LayoutObjectKind> kTextKinds = {LayoutObjectKind::Memo, LayoutObjectKind::RichText};

}  // namespace

bool Layout::setText(const QString& name, const QString& text)
{
    LayoutObject* object = findOfKind(*this, name, {LayoutObjectKind::Memo});
    if (!object)
        return false;
    // The bound field is cleared so that the object shows this text instead of its field.
    object->text = text;
    object->dataField.clear();
    return true;
}

bool Layout::setPicture(const QString& name, const QImage& picture)
{
    LayoutObject* object = findOfKind(*this, name, {LayoutObjectKind::Picture});
    if (!object)
        return false;
    object->picture = picture;
    return true;
}

bool Layout::loadPicture(const QString& name, const QString& path)
{
    LayoutObject* object = findOfKind(*this, name, {LayoutObjectKind::Picture});
    if (!object)
        return false;
    QImageReader reader(path);
    // Applies the orientation stored in the image file, so photos appear upright.
    reader.setAutoTransform(true);
    const QImage picture = reader.read();
    if (picture.isNull())
        return false;
    object->picture = picture;
    return true;
}

bool Layout::setFont(const QString& name, const QFont& font)
{
    LayoutObject* object = findOfKind(*this, name, kTextKinds);
    if (!object)
        return false;
    object->font = font;
    return true;
}

bool Layout::setFontSize(const QString& name, double points)
{
    LayoutObject* object = findOfKind(*this, name, kTextKinds);
    if (!object || points <= 0)
        return false;
    // Points become pixels at 96 dpi, so 12 pt gives 16 px, with at least 1 px.
    object->font.setPixelSize(qMax(1, qRound(points * 96.0 / 72.0)));
    return true;
}

bool Layout::showBandOf(const QString& objectName)
{
    // Only the first band holding an object of that name is shown, whatever the object's kind.
    for (LayoutPage& page : pages)
        for (LayoutBand& band : page.bands)
            for (const LayoutObject& object : band.objects)
                if (object.name.compare(objectName, Qt::CaseInsensitive) == 0) {
                    band.visible = true;
                    return true;
                }
    return false;
}

bool Layout::setBandTag(const QString& name, int tag)
{
    LayoutBand* band = findBand(name);
    if (!band)
        return false;
    band->tag = tag;
    return true;
}

}  // namespace rezori
