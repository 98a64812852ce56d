/*
 * Implements the record's view over the main window. Patient fields go to and from PatientPage,
 * and report texts go to ReportPage and, once setMeasurementPage has attached one, to the
 * measurement page. Images come from StripAndSlots. WindowContent presents the same pages to the
 * record as a ReportContent, so reading the report and showing it use the same widgets. Each
 * question the record asks is a modal message box kept on top, and each returns the user's answer
 * as a bool or LeaveChoice. The changed handler and the password check are optional callbacks.
 * Without a password check, no password is ever accepted.
 */
#include "ui/record/MainRecordView.h"

#include "ui/report/measurement/MeasurementPage.h"

#include "capture/strip/StripAndSlots.h"
#include "core/log/DailyLog.h"
#include "ui/common/MessageText.h"
#include "ui/record/PatientPage.h"
#include "ui/report/ReportPage.h"

#include <QMessageBox>

namespace rezori {

namespace {

// Runs a modal box on the stack with `preselected` as the Enter default and returns the clicked
// standard button. Every question in this file goes through it, so all of them stay above other
// windows.
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton preselected)
{
    QMessageBox box(icon, title, displayedMessage(text), buttons, parent);
    box.setDefaultButton(preselected);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    return QMessageBox::StandardButton(box.exec());
}

}  // namespace

MainRecordView::MainRecordView(QWidget& window, PatientPage& patient, ReportPage& report, StripAndSlots& images)
    : window_(window), patient_(patient), report_(report), images_(images), content_(report, images)
{
}

ReportTexts MainRecordView::WindowContent::texts() const
{
    // Measurements come from the attached measurement page when there is one. With no page,
    // whatever report_.texts() holds is kept.
    ReportTexts texts = report_.texts();
    if (measurement_)
        texts.measurements = measurement_->texts();
    return texts;
}

void MainRecordView::WindowContent::writeMeasurementFiles(const QString& folder) const
{
    // With no measurement page attached, no measurement files are written to `folder`.
    if (measurement_)
        measurement_->writeFiles(folder);
}

void MainRecordView::setMeasurementPage(MeasurementPage* page, std::function<QString()> folder)
{
    // May be null, in which case the measurement parts of showing, clearing and reading are
    // skipped.
    content_.measurement_ = page;
    measurementFolder_ = std::move(folder);
}

std::array<QImage, 6> MainRecordView::WindowContent::reportSlots() const
{
    return images_.reportSlots();
}

int MainRecordView::WindowContent::stripImageCount() const
{
    return images_.stripImageCount();
}

QStringList MainRecordView::WindowContent::filesMarkedForDeletion() const
{
    return images_.filesMarkedForDeletion();
}

PatientFields MainRecordView::fields() const
{
    return patient_.fields();
}

void MainRecordView::showFields(const PatientFields& fields)
{
    patient_.setFields(fields);
}

void MainRecordView::showTexts(const ReportTexts& texts)
{
    report_.showTexts(texts);
    // The folder callback is asked at each show, so it reflects the examination being shown. With
    // no callback the page gets an empty folder.
    if (MeasurementPage* page = content_.measurement_) {
        if (!texts.measurements) {
            page->clear();
            // Returning here also skips the parts-table choice below, leaving a cleared page.
            return;
        }
        page->show(*texts.measurements, measurementFolder_ ? measurementFolder_() : QString());
        // An examination without a grid of its own gets its parts' table.
        if (page->gridModel().isEmpty())
            page->chooseByParts(patient_.fields().parts);
    }
}

void MainRecordView::clearReport()
{
    // Showing a default ReportTexts empties the editors rather than keeping the last report.
    report_.showTexts(ReportTexts());
    if (content_.measurement_)
        content_.measurement_->clear();
    images_.clear();
    // The next examination starts its marker-change count from zero.
    patient_.resetMarkerChangeCount();
}

RecordView::LeaveChoice MainRecordView::askLeaveUnsaved()
{
    // Two steps: Yes saves at once, No only discards after the second box confirms, and anything
    // else (Cancel, or a close that returns neither) cancels. Example: No then OK gives Discard,
    // and No then Cancel gives Cancel.
    const auto answer = ask(&window_, QMessageBox::Question, QStringLiteral("病例保存"),
        QStringLiteral("  当前病例操作尚未保存，请选择需要的操作:\r\n\r\n〖 是 〗  保存当前病人记录的修改!\r\n\r\n〖 否 〗  "
                       "不保存当前病人记录的修改!\r\n\r\n〖 取消 〗 不作任何操作，返回当前记录！\r\n"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes);
    if (answer == QMessageBox::Yes)
        return LeaveChoice::Save;
    if (answer != QMessageBox::No)
        return LeaveChoice::Cancel;
    // Cancel is preselected here, so pressing Enter never discards changes by accident.
    const auto confirmed = ask(&window_, QMessageBox::Question, QStringLiteral("提示"),
        QStringLiteral("真的要不保存病例的修改吗?\r\n\r\n〖 确定 〗  不保存当前病人记录的修改!继续下一步操作!\r\n\r\n〖 取消 〗  "
                       "不保存当前病人记录的修改!返回当前工作状态,不进行任何操作!"),
        QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel);
    return confirmed == QMessageBox::Ok ? LeaveChoice::Discard : LeaveChoice::Cancel;
}

void MainRecordView::examinationChanged()
{
    if (changedHandler_)
        changedHandler_();
}

bool MainRecordView::continueBeyondEditLimit(int limitMinutes)
{
    // No is preselected, so Enter keeps the edit limit; only an explicit Yes continues past
    // `limitMinutes`.
    return ask(&window_, QMessageBox::Warning, QStringLiteral("管理员提示"),
               QStringLiteral("系统检测到此病人报告发布后，再次尝试修改报告！\r\n不符合") + QString::number(limitMinutes)
                   + QStringLiteral("分钟后禁止修改报告的规则设定") + QStringLiteral("\r\n\r\n") + QStringLiteral("是否继续？"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

bool MainRecordView::administratorPasswordAccepted()
{
    // False when no check was installed.
    return passwordCheck_ && passwordCheck_();
}

bool MainRecordView::scanMissingRequestForm(const QString& number, const QString& name, const QString& sex)
{
    // The number, name and sex are shown inside braces so that an empty value is still visible to
    // the user.
    return ask(&window_, QMessageBox::Question, QStringLiteral("补扫申请单"),
               QStringLiteral("系统检测到超声号：{") + number + QStringLiteral("}  姓名：{") + name + QStringLiteral("} 性别：{") + sex
                   + QStringLiteral("}的记录没有扫描申请请单！") + QStringLiteral("\r\n\r\n") + QStringLiteral("要补扫申请单吗？"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

bool MainRecordView::requestFormScanned()
{
    return ask(&window_, QMessageBox::Question, QStringLiteral("申请单扫描"), QStringLiteral("申请单是否扫描完成？"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void MainRecordView::tell(const QString& title, const QString& message)
{
    // Every auto-save message is logged. It is shown only when it differs from the previous
    // auto-save message. Example: auto-save refusal A shows, A again is only logged, any message
    // outside auto-save clears the memory, and the next A shows again.
    if (autoSaving_) {
        // The auto-save runs every few minutes: the same refusal is shown once.
        WriteLog(QStringLiteral("自动保存"), message);
        if (message == lastAutoSaveMessage_)
            return;
        lastAutoSaveMessage_ = message;
    } else {
        lastAutoSaveMessage_.clear();
    }
    QMessageBox::information(&window_, title, displayedMessage(message));
}

}  // namespace rezori
