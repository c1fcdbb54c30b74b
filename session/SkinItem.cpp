#include "session/SkinItem.h"

#include "core/LeadingInt.h"

#include <algorithm>

namespace zq {

namespace {

// One "%d" of a formatted scan: optional blanks, optional sign, digits, held to the skin coordinate range.
// Advances pos past what it read.
bool ScanInt(QStringView text, qsizetype& pos, std::int32_t& out)
{
    qsizetype end = 0;
    const std::optional<int> value =
        LeadingInt(text.sliced(pos), {.blanks = LeadingIntRules::Blanks::SpacesAndTabs}, &end);
    if (!value)
        return false;
    out = std::clamp(*value, -kSkinCoordinateLimit, kSkinCoordinateLimit);
    pos += end;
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
