#pragma once

#include <QString>

namespace rezori {

// The storage paths: the image and recording roots of the station and of the
// storage server (from the ServerImagePath rows "CSServer1" and
// "RecordServer1"), and the open examination's sub-paths and folders. The
// roots keep the Windows form stored in the database; the path map turns
// them into local folders where files are touched.
struct TSavePath {
    QString localImageRoot;
    QString serverImageRoot;
    QString localRecordingRoot;
    QString serverRecordingRoot;
    QString recordingSubPath;
    QString imageSubPath;
    QString imageFolder;
    QString recordingFolder;
};

}  // namespace rezori
