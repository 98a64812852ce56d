/*
 * Opens the station's fee INI file. When the file is missing, it is first created with one GBK
 * comment line through QSaveFile, and a failed open, write or commit throws FileUnwritable.
 */
#include "report/parts/FeeSettings.h"

#include "core/Error.h"
#include "core/text/GbkCodec.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace rezori {

IniFile openFeeSettings(const QString& stationFolder)
{
    const QString path = QDir(stationFolder).filePath(QStringLiteral("费用.ini"));
    if (!QFileInfo::exists(path)) {
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(encodeGbk(QStringLiteral(";费用计算单元\r\n"))) < 0
            || !file.commit())
            throw Error(ErrorCode::FileUnwritable, QStringLiteral("无法创建费用设置文件 ") + path);
    }
    return IniFile::load(path);
}

}  // namespace rezori
