// A control line of a skin file: whatever it holds, the rectangle stays within the skin coordinate limit, the short
// parse is the whole one cut to its fields' sizes, and the line written back from what was read parses the same.
#include "core/TextEncoding.h"
#include "session/SkinItem.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

bool WithinLimit(int value)
{
    return value >= -zq::kSkinCoordinateLimit && value <= zq::kSkinCoordinateLimit;
}

// "name,x,y,w,h,text," with the single-image mark after the last comma; neither the name nor the text holds a comma.
QString Written(const zq::SkinLine& line)
{
    const zq::SkinRect& r = line.rect;
    return QStringLiteral("%1,%2,%3,%4,%5,%6,%7")
        .arg(line.name, QString::number(r.left), QString::number(r.top), QString::number(r.width()),
             QString::number(r.height()), line.text, line.singleImage ? QStringLiteral("TRUE") : QString());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace zq;
    const QString text = DecodeText(fuzz::Bytes(data, size)).text;
    const SkinLine whole = ParseSkinLineWhole(text);
    const SkinRect& r = whole.rect;
    ZQ_FUZZ_CHECK(WithinLimit(r.left) && WithinLimit(r.top) && WithinLimit(r.width()) && WithinLimit(r.height()));

    const SkinItem item = ParseSkinLine(text);
    ZQ_FUZZ_CHECK(item.name == FixedString<40>(whole.name) && item.text == FixedString<100>(whole.text));
    ZQ_FUZZ_CHECK(item.rect == whole.rect && item.singleImage == (whole.singleImage ? 1 : 0));

    const SkinLine again = ParseSkinLineWhole(Written(whole));
    ZQ_FUZZ_CHECK(again.name == whole.name && again.rect == whole.rect && again.text == whole.text &&
                  again.singleImage == whole.singleImage);
    return 0;
}
