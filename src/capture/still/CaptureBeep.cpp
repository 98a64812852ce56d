/*
 * Plays the capture sound by starting aplay as a child process. It plays either a wave file from
 * the program directory or a sine tone built in memory and fed on standard input. Each process
 * deletes itself when done and is killed after a fixed time, so play() returns at once.
 */
#include "capture/still/CaptureBeep.h"

#include "capture/still/StillKeys.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>
#include <QtEndian>
#include <cmath>
#include <numbers>

namespace rezori {

namespace {

const QString kPlayer = QStringLiteral("aplay");

void appendLe32(QByteArray& bytes, quint32 value)
{
    const quint32 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 4);
}

void appendLe16(QByteArray& bytes, quint16 value)
{
    const quint16 le = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&le), 2);
}

}  // namespace

CaptureBeep::CaptureBeep(TSystemParams& params, QString programDirectory, QObject* parent)
    : QObject(parent), params_(params), programDirectory_(std::move(programDirectory))
{
}

void CaptureBeep::play()
{
    if (!readBool(params_, keys::CaptureBeep))
        return;
    const QString wave = QDir(programDirectory_).filePath(QStringLiteral("beep.wav"));
    // With the speaker key on but no beep.wav present, nothing plays.
    if (readBool(params_, keys::BeepUseSpeaker)) {
        if (QFileInfo::exists(wave))
            start({QStringLiteral("-q"), wave}, {}, kWaveMs);
        return;
    }
    // "-" makes aplay read the WAV from standard input; the process is killed after 1000 ms (4 ×
    // 250).
    start({QStringLiteral("-q"), QStringLiteral("-")}, toneWave(kToneHz, kToneMs), kToneMs * 4);
}

void CaptureBeep::start(const QStringList& arguments, const QByteArray& input, int stopAfterMs)
{
    auto* player = new QProcess(this);
    // A process that fails to start never emits finished, so that case deletes it separately.
    connect(player, &QProcess::finished, player, &QObject::deleteLater);
    connect(player, &QProcess::errorOccurred, player, [player](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            player->deleteLater();
    });
    player->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player->start(kPlayer, arguments);
    if (!input.isEmpty()) {
        player->write(input);
        // Closing the write channel gives aplay end of input after the single WAV.
        player->closeWriteChannel();
    }
    // The player is the timer's context, so a process already deleted is not killed.
    QTimer::singleShot(stopAfterMs, player, [player] { player->kill(); });
}

QByteArray CaptureBeep::toneWave(int hertz, int milliseconds, int sampleRate)
{
    // At 22050 Hz and 250 ms this gives 5512 samples, 11024 data bytes and a RIFF size of 11060.
    const quint32 samples = quint32(qint64(sampleRate) * milliseconds / 1000);
    QByteArray bytes;
    bytes.reserve(44 + int(samples) * 2);
    bytes.append("RIFF");
    appendLe32(bytes, 36 + samples * 2);
    bytes.append("WAVEfmt ");
    appendLe32(bytes, 16);
    appendLe16(bytes, 1);  // PCM
    appendLe16(bytes, 1);  // mono
    appendLe32(bytes, quint32(sampleRate));
    appendLe32(bytes, quint32(sampleRate) * 2);
    appendLe16(bytes, 2);
    appendLe16(bytes, 16);
    bytes.append("data");
    appendLe32(bytes, samples * 2);
    for (quint32 i = 0; i < samples; ++i)
        appendLe16(bytes, quint16(qint16(12000 * std::sin(2 * std::numbers::pi * hertz * i / sampleRate))));
    return bytes;
}

}  // namespace rezori
