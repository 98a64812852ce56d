/*
 * Reads and writes the patient-source list through the named-parameter store, turning the stored
 * "|"-joined text into a list and back.
 */
#include "workflow/settings/PatientSources.h"

#include "core/database/NamedParameters.h"

namespace rezori::settings {

namespace {

QString parameterName()
{
    return QStringLiteral("病人来源");
}

}  // namespace

QStringList PatientSources::split(const QString& stored)
{
    // Empty pieces are dropped: "A||B|" gives A and B, and an empty parameter gives an empty list.
    return stored.split(QLatin1Char('|'), Qt::SkipEmptyParts);
}

QString PatientSources::join(const QStringList& sources)
{
    return sources.join(QLatin1Char('|'));
}

QStringList PatientSources::read() const
{
    return split(parameters_.ReadNamedParam(parameterName()));
}

QStringList PatientSources::write(const QStringList& sources) const
{
    parameters_.WriteNamedParam(parameterName(), join(sources));
    return read();
}

}  // namespace rezori::settings
