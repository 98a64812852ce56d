#pragma once

#include <QString>

namespace rezori {

// The examination the main window works on, and the state of this run.
struct OpenExamination {
    int id = 0;                 // id of the open patient row; 0 before the first
    QString number;             // its csid as stored
    QString openedRoom;         // the row's WorkRoomName when it was opened
    QString imageSubPath;       // imagepath without the server root
    QString recordingSubPath;   // RecordPath
    QString imageFolder;        // local folder of the images
    QString recordingFolder;    // local folder of the recordings
    bool clean = true;          // no unsaved change
    bool readOnly = false;      // printed and locked, or another doctor's
    int saveCount = 0;          // saves since created or opened
    bool firstExamination = true;  // none created or opened yet in this run
    int runCounter = 0;         // examinations created or opened in this run
    QString rememberedReportingDoctor;

    bool isOpen() const { return id != 0; }
};

}  // namespace rezori
