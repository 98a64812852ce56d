#pragma once

class QApplication;

namespace rezori {

// Qt's own texts (standard buttons, file and print dialogs) in Chinese, and
// the Windows font names found in settings and layouts ("宋体", "黑体" …)
// resolved to installed CJK fonts.
void installChineseLocalisation(QApplication& app);

}  // namespace rezori
