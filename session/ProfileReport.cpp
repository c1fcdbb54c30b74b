/*
 * Turns a ProfileRecord into readable text. Describe walks the profile field table once, in report
 * order, and formats each shown field by its report style. Most fields give one line through
 * LineText, while DPI stages pair each stage's value with its colour. Each button gives a line
 * from DescribeButton followed by indented lines from DescribeEvents, which decodes macro events
 * through DescribeEvent and recoil blocks through BulletStep. ColourText, DpiText and CurrentDpi
 * are public too, so other code formats colours and DPI the same way.
 */
#include "session/ProfileReport.h"

#include "core/FunctionCatalogue.h"
#include "macro/EventCode.h"
#include "macro/KeyNames.h"
#include "recoil/BulletStep.h"

#include <QTextStream>

#include <algorithm>
#include <vector>

namespace zq {

namespace {

QString OnOff(int value)
{
    return value ? QStringLiteral("on") : QStringLiteral("off");
}

QString CodeText(std::uint8_t code)
{
    // The number is padded to two hex digits and upper-cased afterwards, so code 10 reads "0x0A".
    return QStringLiteral("0x") + QStringLiteral("%1").arg(code, 2, 16, QLatin1Char('0')).toUpper();
}

// Names come from a file anyone can edit; a control character must not break the one-line-per-key layout.
QString SingleLine(QString text)
{
    for (QChar& ch : text) {
        // Tabs, line breaks and DEL become spaces one for one, so the text keeps its length.
        if (ch.unicode() < 0x20 || ch.unicode() == 0x7F)
            ch = u' ';
    }
    return text;
}

QString ColourList(const ProfileRecord& profile, const FieldMember& member)
{
    QStringList texts;
    for (int d = 0; d < member.count; ++d)
        texts << ProfileReport::ColourText(static_cast<ColorRef>(member.number(profile, d)));
    return texts.join(u' ');
}

QString EffectText(int lightType)
{
    const auto effects = LightingEffects();
    // An effect outside the effects table is still shown with its number instead of indexing past
    // the table.
    if (lightType < 0 || lightType >= static_cast<int>(effects.size()))
        return QStringLiteral("%1 unknown").arg(lightType);
    return QStringLiteral("%1 %2").arg(lightType).arg(QLatin1String(effects[lightType].id));
}

QString CurrentStageText(const ProfileRecord& profile, int stage)
{
    if (stage < 0 || stage >= kDpiStages)
        return QStringLiteral("%1 (no such stage)").arg(stage);
    return QStringLiteral("%1 (%2)").arg(stage).arg(ProfileReport::DpiText(profile.DPI_Value[stage]));
}

QString PollRateText(int index)
{
    if (index < 0 || index >= static_cast<int>(PollRateTable.size()))
        return QStringLiteral("invalid (%1)").arg(index);
    return QStringLiteral("%1 Hz").arg(PollRateTable[index]);
}

QString LibraryText(std::int32_t index)
{
    return index < 0 ? QStringLiteral("library none") : QStringLiteral("library %1").arg(index);
}

int BulletCount(const MacroEventBlock& block)
{
    // A recoil block holds one move per bullet, which is how the tool counts bullets of a stored profile too.
    return std::min(BulletStep::CountMoves(block), BulletStep::kMaxBullets);
}

// The value of a field shown on a single line.
QString LineText(const ProfileRecord& p, const ProfileField& field)
{
    const FieldMember& member = field.member;
    switch (field.report.style) {
    case ReportStyle::Text:
        return SingleLine(member.text(p, 0));
    case ReportStyle::Number:
        return QString::number(member.number(p, 0));
    case ReportStyle::Switch:
        return OnOff(member.number(p, 0));
    case ReportStyle::Colours:
        return ColourList(p, member);
    case ReportStyle::CurrentStage:
        return CurrentStageText(p, member.number(p, 0));
    case ReportStyle::PollRate:
        return PollRateText(member.number(p, 0));
    case ReportStyle::Effect:
        return EffectText(member.number(p, 0));
    // Hidden fields are filtered out before this point, and DPI stages and buttons take their own
    // branches in Describe, so these cases return empty text.
    case ReportStyle::Hidden:
    case ReportStyle::DpiStage:
    case ReportStyle::Button:
        break;
    }
    return QString();
}

// The fields the report shows, in the order of their lines.
const std::vector<const ProfileField*>& ShownFields()
{
    // The list is built once, on the first call, and reused for every report after that.
    static const std::vector<const ProfileField*> shown = [] {
        std::vector<const ProfileField*> fields;
        for (const ProfileField& field : ProfileFields()) {
            if (field.report.style != ReportStyle::Hidden)
                fields.push_back(&field);
        }
        // A stable sort keeps fields with the same order value in their table order.
        std::stable_sort(fields.begin(), fields.end(), [](const ProfileField* a, const ProfileField* b) {
            return a->report.order < b->report.order;
        });
        return fields;
    }();
    return shown;
}

} // namespace

QString ProfileReport::Describe(const ProfileRecord& p)
{
    QString text;
    QTextStream out(&text);
    for (const ProfileField* field : ShownFields()) {
        const FieldMember& member = field->member;
        const QLatin1String label(field->report.label);
        if (field->report.style == ReportStyle::DpiStage) {
            // A stage's colour has no line of its own: it stands beside the stage's DPI.
            for (int d = 0; d < member.count; ++d)
                out << label << d << ": " << DpiText(member.number(p, d)) << ' ' << ColourText(p.DPI_Color[d]) << '\n';
        } else if (field->report.style == ReportStyle::Button) {
            for (int d = 0; d < member.count; ++d) {
                const ButtonAssignment button = member.button(p, d);
                // Buttons are numbered from one while DPI stages start at zero, which matches the
                // keys button-1..7 and dpi-stage-0..3.
                out << label << d + 1 << ": " << DescribeButton(button) << '\n';
                for (const QString& line : DescribeEvents(button))
                    out << "  " << line << '\n';
            }
        } else {
            out << label << ": " << LineText(p, *field) << '\n';
        }
    }
    out.flush();
    return text;
}

QString ProfileReport::DescribeButton(const ButtonAssignment& button)
{
    const std::uint8_t code = button.functionCode;
    const FunctionInfo* info = FindButtonFunction(code);
    // The catalogue is consulted first, so "none" and "unknown" appear only for codes it does not
    // hold.
    const QString id = info                         ? QLatin1String(info->id)
                       : code == FunctionCode::None ? QStringLiteral("none")
                                                    : QStringLiteral("unknown");
    QString text = CodeText(code) + u' ' + id;
    if (code == FunctionCode::Macro) {
        const int events = button.EventCount();
        text += QStringLiteral(", %1, repeat type %2 count %3, %4 %5")
                    .arg(LibraryText(button.libraryIndex))
                    .arg(button.repeatType)
                    .arg(button.repeatCount)
                    .arg(events)
                    .arg(events == 1 ? QStringLiteral("event") : QStringLiteral("events"));
    } else if (code == FunctionCode::Recoil) {
        // The same capped count is used here and for decoding in DescribeEvents, so the line's
        // count matches the number of bullet lines below it.
        const int bullets = BulletCount(button.events);
        text += QStringLiteral(", %1, %2 %3")
                    .arg(LibraryText(button.libraryIndex))
                    .arg(bullets)
                    .arg(bullets == 1 ? QStringLiteral("bullet") : QStringLiteral("bullets"));
    }
    return text;
}

QStringList ProfileReport::DescribeEvents(const ButtonAssignment& button)
{
    QStringList lines;
    if (button.functionCode == FunctionCode::Macro) {
        const int count = button.EventCount();
        for (int i = 0; i < count; ++i)
            lines << DescribeEvent(button.events.events[i]);
    } else if (button.functionCode == FunctionCode::Recoil) {
        const std::vector<BulletStep> bullets = BulletStep::DecodeAll(button.events, BulletCount(button.events));
        for (std::size_t k = 0; k < bullets.size(); ++k) {
            lines << QStringLiteral("bullet %1: delay %2 ms, horizontal %3, vertical %4")
                         .arg(k + 1)
                         .arg(bullets[k].delay)
                         .arg(bullets[k].horizontal)
                         .arg(bullets[k].vertical);
        }
    }
    return lines;
}

QString ProfileReport::DescribeEvent(const MacroEvent& event)
{
    if (event.code == EventCode::Delay)
        return QStringLiteral("delay %1 ms").arg(event.value);
    QString name = EventName(event.code);
    if (name.isEmpty())
        name = QStringLiteral("key ") + CodeText(event.code);
    // Only 1 and 0 have words; any other value is printed as a raw number.
    switch (event.value) {
    case 1:
        return name + QStringLiteral(" press");
    case 0:
        return name + QStringLiteral(" release");
    default:
        return name + QStringLiteral(" value %1").arg(event.value);
    }
}

QString ProfileReport::ColourText(ColorRef colour)
{
    const unsigned r = colour & 0xFF;
    const unsigned g = (colour >> 8) & 0xFF;
    const unsigned b = (colour >> 16) & 0xFF;
    // The channel bytes are swapped into display order. For example, colour 0x0000FF00 has green
    // in its second byte, so r is 0, g is 0xFF and b is 0, and it prints "#00FF00".
    return QStringLiteral("#%1").arg((r << 16) | (g << 8) | b, 6, 16, QLatin1Char('0')).toUpper();
}

QString ProfileReport::DpiText(int dpiIndex)
{
    if (dpiIndex < 0 || dpiIndex >= static_cast<int>(DpiValueTable.size()))
        return QStringLiteral("invalid");
    return dpiIndex == 0 ? QStringLiteral("off") : QString::number(DpiValueTable[dpiIndex]);
}

int ProfileReport::CurrentDpi(const ProfileRecord& profile)
{
    const int stage = profile.DPI_Cur;
    // A stage outside 0 to kDpiStages-1, or an index outside the table, gives 0 without reading
    // the table.
    if (stage < 0 || stage >= kDpiStages)
        return 0;
    const int index = profile.DPI_Value[stage];
    return index < 0 || index >= static_cast<int>(DpiValueTable.size()) ? 0 : DpiValueTable[index];
}

} // namespace zq
