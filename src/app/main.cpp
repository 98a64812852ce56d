#include "app/Localisation.h"
#include "app/Workstation.h"
#include "app/WorkstationApplication.h"
#include "core/Error.h"
#include "core/log/DailyLog.h"
#include "core/process/LocalTimeZone.h"
#include "core/station/StationFolder.h"
#include "ui/shell/WheelScrollFilter.h"

#include <QApplication>
#include <QMessageBox>

// Pins the local time zone, creates the application, and installs the Chinese localisation and the
// wheel filter. It then builds and runs the workstation. An Error from construction or run is
// logged and shown with no parent window, and the process exits with 1.
int main(int argc, char* argv[])
{
    rezori::pinLocalTimeZone();
    const QString title = QStringLiteral("Rezori医学影像归像管理系统〖超声医学学影像工作站〗");
    rezori::WorkstationApplication app(argc, argv);
    QApplication::setApplicationName(title);
    rezori::installChineseLocalisation(app);
    // Installed on the application object, so the filter sees the events of every object.
    app.installEventFilter(new rezori::WheelScrollFilter(&app));

    try {
        rezori::Workstation workstation(rezori::stationFolderLocation());
        return workstation.run();
    } catch (const rezori::Error& e) {
        rezori::WriteLog(QStringLiteral("启动"), e.message());
        QMessageBox::critical(nullptr, title, e.message());
        return 1;
    }
}
