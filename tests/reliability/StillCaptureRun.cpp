/*
 * Files still pictures through writeStill until killed, and checks the folder afterwards. The loop
 * writes the same noisy frame, cut to 960x720, each time, and journals each file name once it is
 * filed. The check requires every journaled file to exist and every file named c*.jpg to be a
 * whole 960x720 JPEG. Hidden .part files left over are only counted.
 */
#include "CrashRuns.h"
#include "Journal.h"
#include "WholeJpeg.h"

#include "capture/still/CaptureName.h"
#include "capture/still/StillWriter.h"

#include <QDir>
#include <QRandomGenerator>
#include <cstdio>

namespace rezori::reliability {

void loopStillCaptures(const QString& folder, const QString& journalFile)
{
    // A noisy frame, so that each JPEG takes a while to encode and write.
    QImage frame(1024, 768, QImage::Format_RGB32);
    // The fixed seed gives the same frame in every run.
    QRandomGenerator random(7);
    for (int y = 0; y < frame.height(); ++y) {
        auto* line = reinterpret_cast<quint32*>(frame.scanLine(y));
        for (int x = 0; x < frame.width(); ++x)
            line[x] = 0xFF000000u | random.generate();
    }
    CaptureNameGenerator names;
    Journal journal(journalFile);
    // The cut starts at (16, 8) and stays inside the 1024x768 frame. The check expects exactly its
    // 960x720 size.
    const QRect cut(16, 8, 960, 720);
    for (;;) {
        const StillFile still = writeStill(frame, cut, folder, names);
        if (!still)
            throw std::runtime_error(still.failure.toStdString());
        journal.append(QFileInfo(still.path).fileName());
    }
}

bool checkStillCaptures(const QString& folder, const QString& journalFile)
{
    int faults = 0;
    const QStringList committed = Journal::read(journalFile);
    for (const QString& name : committed)
        if (!QFileInfo::exists(QDir(folder).filePath(name))) {
            std::printf("FAULT still: %s was filed and is gone\n", qPrintable(name));
            ++faults;
        }
    // Every file with a final name is checked, including ones not journaled, because the kill can
    // fall after filing and before the journal line.
    const QStringList finals = QDir(folder).entryList({QStringLiteral("c*.jpg")}, QDir::Files);
    for (const QString& name : finals)
        if (wholeJpeg(QDir(folder).filePath(name)).size() != QSize(960, 720)) {
            std::printf("FAULT still: %s has a capture's name and is not a whole capture\n", qPrintable(name));
            ++faults;
        }
    // Leftover temporaries are counted and printed but are not faults.
    const QStringList temporaries = QDir(folder).entryList({QStringLiteral(".*.part")}, QDir::Files | QDir::Hidden);
    std::printf("stills: %lld filed, %lld with final names, %lld temporary twins left, %d faults\n",
        qlonglong(committed.size()), qlonglong(finals.size()), qlonglong(temporaries.size()), faults);
    return faults == 0;
}

}  // namespace rezori::reliability
