/*
 * Keeps a single process-wide bubble factory in a function-local static. CreateValueBubble returns
 * null until a factory has been set.
 */
#include "ui/controls/ValueBubble.h"

namespace zq {

namespace {
ValueBubbleFactory& Factory()
{
    static ValueBubbleFactory factory;
    return factory;
}
} // namespace

void SetValueBubbleFactory(ValueBubbleFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<ValueBubble> CreateValueBubble()
{
    return Factory() ? Factory()() : nullptr;
}

} // namespace zq
