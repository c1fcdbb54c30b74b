/*
 * Checks the path's metadata first, then reads it through IniFile and keeps it only when it holds
 * text.
 */
#include "core/ExchangeFile.h"

#include <QFileInfo>

namespace zq {

std::optional<IniFile> ReadExchangeFile(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > kMaxExchangeFileSize)
        return std::nullopt;
    IniFile file(path);
    if (!file.isText())
        return std::nullopt;
    return file;
}

} // namespace zq
