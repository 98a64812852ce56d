// The configuration store and the INI reader against outside yardsticks:
// reading every core key through TSystemParams against the same look-ups
// made directly in pugixml, and reading an INI file with IniFile against
// reading, decoding and splitting the same file into lines.

#include "core/config/CoreKeys.h"
#include "core/text/GbkCodec.h"
#include "core/text/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kStationConfig = QStringLiteral(REZORI_SOURCE_DATA_DIR "/config.xml");

void ReadCoreKeysThroughStore(benchmark::State& state)
{
    rezori::TSystemParams params(kStationConfig);
    for (auto _ : state) {
        for (const rezori::ConfigKey& key : rezori::keys::coreKeys())
            benchmark::DoNotOptimize(rezori::readString(params, key));
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(rezori::keys::coreKeys().size()));
}
BENCHMARK(ReadCoreKeysThroughStore);

void ReadCoreKeysWithPugixmlDirectly(benchmark::State& state)
{
    pugi::xml_document document;
    document.load_file(kStationConfig.toLocal8Bit().constData());
    for (auto _ : state) {
        for (const rezori::ConfigKey& key : rezori::keys::coreKeys()) {
            pugi::xml_node node = document;
            for (const QByteArray& piece : QByteArray(key.section).split('/')) {
                if (!piece.isEmpty())
                    node = node.child(piece.constData());
            }
            benchmark::DoNotOptimize(QString::fromUtf8(node.attribute(key.attribute).value()));
        }
    }
    state.SetItemsProcessed(state.iterations() * qsizetype(rezori::keys::coreKeys().size()));
}
BENCHMARK(ReadCoreKeysWithPugixmlDirectly);

// An INI file of `sections` sections with 20 keys each, Chinese names, GBK.
QString writeIniFile(const QTemporaryDir& dir, int sections)
{
    QString text;
    for (int s = 0; s < sections; ++s) {
        text += QStringLiteral("[查询条件%1]\r\n").arg(s);
        for (int k = 0; k < 20; ++k)
            text += QStringLiteral("字段%1=值%2\r\n").arg(k).arg(s * 20 + k);
    }
    const QString path = dir.filePath(QStringLiteral("Select.ini"));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(rezori::encodeGbk(text));
    return path;
}

void LoadIniWithIniFile(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeIniFile(dir, int(state.range(0)));
    for (auto _ : state) {
        const rezori::IniFile ini = rezori::IniFile::load(path);
        benchmark::DoNotOptimize(ini.readString(QStringLiteral("查询条件0"), QStringLiteral("字段19"), QString()));
    }
}
BENCHMARK(LoadIniWithIniFile)->Arg(10)->Arg(500);

// The least any reader of the file does: read it, decode GBK, split lines.
void ReadDecodeAndSplitLines(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = writeIniFile(dir, int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(rezori::decodeGbk(file.readAll()).split(QStringLiteral("\r\n")));
    }
}
BENCHMARK(ReadDecodeAndSplitLines)->Arg(10)->Arg(500);

}  // namespace
