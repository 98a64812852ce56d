#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace rezori {

class TSystemParams;

// The sound after a capture, when "Cap_Beep" is on: "beep.wav" of the station
// folder for 1250 ms ("B_BeepUseSpeaker", when the file exists) or a 2080 Hz
// tone of 250 ms. Played by the ALSA player started with an argument list;
// never waits for it.
class CaptureBeep : public QObject {
    Q_OBJECT

public:
    static constexpr int kWaveMs = 1250;
    static constexpr int kToneHz = 2080;
    static constexpr int kToneMs = 250;

    CaptureBeep(TSystemParams& params, QString programDirectory, QObject* parent = nullptr);

    void play();

    // A mono 16-bit WAV of a sine tone.
    static QByteArray toneWave(int hertz, int milliseconds, int sampleRate = 22050);

private:
    void start(const QStringList& arguments, const QByteArray& input, int stopAfterMs);

    TSystemParams& params_;
    const QString programDirectory_;
};

}  // namespace rezori
