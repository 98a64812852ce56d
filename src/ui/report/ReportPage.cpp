#include "ui/report/ReportPage.h"

#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTextEdit>

namespace rezori {

namespace {

QLabel* verticalLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(28);
    label->setStyleSheet(QStringLiteral("QLabel { font-weight: bold; color: #1F3F7F; }"));
    return label;
}

QString linesFromCaption(QString caption)
{
    return caption.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

}  // namespace

ReportPage::ReportPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPage"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(2, 2, 2, 2);
    grid->setSpacing(3);

    measurement_ = new QTextEdit(this);
    measurement_->setObjectName(QStringLiteral("re_CeLiangText"));
    findings_ = new QTextEdit(this);
    findings_->setObjectName(QStringLiteral("r_t"));
    conclusion_ = new QTextEdit(this);
    conclusion_->setObjectName(QStringLiteral("r_bgts"));

    grid->addWidget(verticalLabel("Lbl_CeLiang", this), 0, 0);
    grid->addWidget(measurement_, 0, 1);
    grid->addWidget(verticalLabel("Lbl_SuoJian", this), 1, 0);
    grid->addWidget(findings_, 1, 1);
    grid->addWidget(verticalLabel("Lbl_JieLun", this), 2, 0);
    grid->addWidget(conclusion_, 2, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 4);
    grid->setRowStretch(2, 2);

    auto* adviceLabel = new QLabel(QStringLiteral("建议"), this);
    advice_ = new QPlainTextEdit(this);
    advice_->setObjectName(QStringLiteral("R_JY_memo"));
    advice_->setMaximumHeight(60);
    auto* criticalLabel = new QLabel(QStringLiteral(" 危机值"), this);
    criticalValue_ = new QPlainTextEdit(this);
    criticalValue_->setObjectName(QStringLiteral("Memo_Other1"));
    criticalValue_->setMaximumHeight(44);
    grid->addWidget(adviceLabel, 3, 0);
    grid->addWidget(advice_, 3, 1);
    grid->addWidget(criticalLabel, 4, 0);
    grid->addWidget(criticalValue_, 4, 1);

    for (QTextEdit* editor : {findings_, conclusion_, measurement_})
        connect(editor, &QTextEdit::textChanged, this, &ReportPage::changed);
    for (QPlainTextEdit* memo : {advice_, criticalValue_})
        connect(memo, &QPlainTextEdit::textChanged, this, &ReportPage::changed);
}

namespace {

QString withWindowsLineBreaks(const QString& text)
{
    QString joined = text;
    return joined.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
}

QString withoutCarriageReturns(const QString& text)
{
    QString plain = text;
    return plain.remove(QLatin1Char('\r'));
}

}  // namespace

ReportTexts ReportPage::texts() const
{
    ReportTexts texts;
    texts.findings = withWindowsLineBreaks(findings_->toPlainText());
    texts.conclusion = withWindowsLineBreaks(conclusion_->toPlainText());
    texts.advice = withWindowsLineBreaks(advice_->toPlainText());
    texts.criticalValue = withWindowsLineBreaks(criticalValue_->toPlainText());
    return texts;
}

void ReportPage::showTexts(const ReportTexts& texts)
{
    const QSignalBlocker blockFindings(findings_);
    const QSignalBlocker blockConclusion(conclusion_);
    const QSignalBlocker blockAdvice(advice_);
    const QSignalBlocker blockCritical(criticalValue_);
    findings_->setPlainText(withoutCarriageReturns(texts.findings));
    conclusion_->setPlainText(withoutCarriageReturns(texts.conclusion));
    advice_->setPlainText(withoutCarriageReturns(texts.advice));
    if (!texts.criticalValue.isEmpty())
        criticalValue_->setPlainText(withoutCarriageReturns(texts.criticalValue));
    else
        criticalValue_->clear();
}

void ReportPage::setEditable(bool editable)
{
    for (QTextEdit* editor : {measurement_, findings_, conclusion_})
        editor->setReadOnly(!editable);
    advice_->setReadOnly(!editable);
    criticalValue_->setReadOnly(!editable);
}

void ReportPage::setVerticalLabels(const QString& measurement, const QString& findings, const QString& conclusion)
{
    findChild<QLabel*>(QStringLiteral("Lbl_CeLiang"))->setText(linesFromCaption(measurement));
    findChild<QLabel*>(QStringLiteral("Lbl_SuoJian"))->setText(linesFromCaption(findings));
    findChild<QLabel*>(QStringLiteral("Lbl_JieLun"))->setText(linesFromCaption(conclusion));
}

}  // namespace rezori
