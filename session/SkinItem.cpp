#include "session/SkinItem.h"

#include <algorithm>
#include <limits>

namespace zq {

namespace {

// One "%d" of a formatted scan: optional blanks, optional sign, digits, held to the skin coordinate range.
// Advances pos past what it read.
bool ScanInt(QStringView text, qsizetype& pos, std::int32_t& out)
{
    qsizetype i = pos;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    const qsizetype digits = i;
    qint64 value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (value <= std::numeric_limits<std::int32_t>::max())
            value = value * 10 + (text[i].unicode() - u'0');
    }
    if (i == digits)
        return false;
    value = negative ? -value : value;
    out = static_cast<std::int32_t>(std::clamp<qint64>(value, -kSkinCoordinateLimit, kSkinCoordinateLimit));
    pos = i;
    return true;
}

} // namespace

SkinLine ParseSkinLineWhole(const QString& line)
{
    SkinLine parsed;
    const qsizetype firstComma = line.indexOf(u',');
    parsed.name = firstComma < 0 ? QString() : line.left(firstComma);
    const QStringView rest = firstComma < 0 ? QStringView(line) : QStringView(line).sliced(firstComma + 1);

    // "%d,%d,%d,%d": stops at the first field that is not a number.
    std::int32_t fields[4] = {0, 0, 0, 0};
    qsizetype pos = 0;
    for (int f = 0; f < 4; ++f) {
        if (f > 0) {
            if (pos >= rest.size() || rest[pos] != u',')
                break;
            ++pos;
        }
        if (!ScanInt(rest, pos, fields[f]))
            break;
    }
    // Every field is within the limit, so the edges, the sizes and whatever the windows add to them stay far
    // from the int range.
    parsed.rect = {fields[0], fields[1], fields[0] + fields[2], fields[1] + fields[3]};
    parsed.singleImage = rest.contains(u"TRUE");

    const qsizetype lastComma = rest.lastIndexOf(u',');
    const QStringView cut = lastComma < 0 ? QStringView() : rest.first(lastComma);
    const qsizetype textComma = cut.lastIndexOf(u',');
    parsed.text = (textComma < 0 ? cut : cut.sliced(textComma + 1)).toString();
    return parsed;
}

SkinItem ParseSkinLine(const QString& line)
{
    const SkinLine whole = ParseSkinLineWhole(line);
    SkinItem item;
    item.name = whole.name;
    item.rect = whole.rect;
    item.text = whole.text;
    item.singleImage = whole.singleImage ? 1 : 0;
    return item;
}

} // namespace zq
