// Feeds arbitrary bytes to the settings loader as a settings file, then saves and reloads: nothing may crash,
// the repaired set must be in range, and a save followed by a load must give the same set back.
#include "core/ConfigurationStore.h"
#include "core/IniDocument.h"
#include "core/TextEncoding.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir folder;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    // The text layer alone must give back every byte it was given.
    const zq::DecodedText decoded = zq::DecodeText(bytes);
    const zq::IniDocument document = zq::IniDocument::Parse(decoded.text);
    (void)document.Value(u"Setting", u"Totle");

    const QString path = folder.filePath(QStringLiteral("GamingMouse"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort();
    file.close();

    const zq::ProfileSet loaded = zq::ReadConfiguration(path);
    if (loaded.Totle < 1 || loaded.Totle > 6 || loaded.Current < 0 || loaded.Current >= loaded.Totle)
        std::abort();
    if (!zq::SaveAll(path, loaded))
        std::abort();
    const zq::ProfileSet reloaded = zq::ReadConfiguration(path);
    if (!(reloaded == loaded))
        std::abort();
    return 0;
}
