/*
 * Shows the patient sources read through settings::PatientSources in a list, with a field and two
 * buttons to edit them. Clicking an entry copies its text into the field. add and remove build the
 * whole new list from what the list widget shows and pass it to store, which writes it and refills
 * the widget from the list the write returns. Each read and write goes through reported, so a
 * failure shows a warning and leaves the widget as it was.
 */
#include "ui/settings/PatientSourcesBox.h"

#include "ui/settings/Reported.h"
#include "workflow/settings/PatientSources.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace rezori {

PatientSourcesBox::PatientSourcesBox(const NamedParameters& parameters, QWidget* parent)
    : QGroupBox(QStringLiteral("病人来源"), parent), parameters_(parameters)
{
    setObjectName(QStringLiteral("GB_PatientSources"));
    auto* grid = new QGridLayout(this);
    sources_ = new QListWidget(this);
    sources_->setObjectName(QStringLiteral("LB_PatientSources"));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("E_PatientSource"));
    auto* add = new QPushButton(QStringLiteral("添加"), this);
    add->setObjectName(QStringLiteral("B_AddPatientSource"));
    auto* remove = new QPushButton(QStringLiteral("删除"), this);
    remove->setObjectName(QStringLiteral("B_DeletePatientSource"));
    grid->addWidget(sources_, 0, 0, 1, 2);
    grid->addWidget(field_, 1, 0, 1, 2);
    grid->addWidget(add, 2, 0);
    grid->addWidget(remove, 2, 1);
    connect(
        sources_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { field_->setText(item->text()); });
    connect(add, &QPushButton::clicked, this, &PatientSourcesBox::add);
    connect(remove, &QPushButton::clicked, this, &PatientSourcesBox::remove);
}

void PatientSourcesBox::reload()
{
    QStringList sources;
    if (!reported(this, title(), [&] { sources = settings::PatientSources(parameters_).read(); }))
        return;
    sources_->clear();
    sources_->addItems(sources);
}

void PatientSourcesBox::store(const QStringList& sources)
{
    QStringList stored;
    if (!reported(this, title(), [&] { stored = settings::PatientSources(parameters_).write(sources); }))
        return;
    // The widget shows the list that write returns, not the one passed in, so any change the write
    // makes to the list appears here.
    sources_->clear();
    sources_->addItems(stored);
}

void PatientSourcesBox::add()
{
    // An empty field adds nothing. An entry already in the list is not checked for here and goes
    // to write as a duplicate.
    if (field_->text().isEmpty())
        return;
    QStringList sources;
    for (int i = 0; i < sources_->count(); ++i)
        sources << sources_->item(i)->text();
    store(sources << field_->text());
}

void PatientSourcesBox::remove()
{
    const int chosen = sources_->currentRow();
    // currentRow is -1 when no entry is selected, and then nothing is removed.
    if (chosen < 0)
        return;
    QStringList sources;
    for (int i = 0; i < sources_->count(); ++i)
        if (i != chosen)
            sources << sources_->item(i)->text();
    // The field may still hold the removed entry's text from the click that selected it, so it is
    // emptied first.
    field_->clear();
    store(sources);
}

}  // namespace rezori
